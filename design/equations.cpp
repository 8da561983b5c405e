// The labelled design equations shared by the design options. Each step
// reads the stored single-precision members it names, evaluates its formula
// in double precision exactly as written (operand order and signs included)
// and rounds the result to single precision where it is stored.
#include "design/equations.h"

#include "design/numeric.h"

namespace {

// Q = E*E - 1, from the stored eccentricity.
double Q(const ODDESIGN& d) { return double(d.E) * d.E - 1; }

// K(t) = cos(BETA - t)*E + 1, for t one of THO, THU, THL.
double K(const ODDESIGN& d, float t) { return cos_(double(d.BETA) - t) * d.E + 1; }

}  // namespace

// ---- S1: ray angles of the main reflector centre and edges ----

void S1_THO(ODDESIGN& d) { d.THO = float(-2 * atan_(double(d.H) / 2 / d.F)); }

void S1_THU(ODDESIGN& d) { d.THU = float(-2 * atan_((2 * double(d.H) + d.DM) / 4 / d.F)); }

void S1_THL(ODDESIGN& d) { d.THL = float(-2 * atan_((2 * double(d.H) - d.DM) / 4 / d.F)); }

void S1(ODDESIGN& d) {
    S1_THO(d);
    S1_THU(d);
    S1_THL(d);
}

// ---- S2: eccentricity, through the stored working value SQ ----

void S2(ODDESIGN& d, const float& TYPE) {
    const double tanBeta = tan_(double(d.BETA) / 2);
    const double tanBetaTho = tan_((double(d.BETA) - d.THO) / 2);
    const float SQ = float(sqrt_(tanBeta / tanBetaTho));
    d.E = float((1 - double(SQ) * TYPE) / (double(SQ) * TYPE + 1));
}

// ---- S3: feed axis tilt ----

void S3(ODDESIGN& d) {
    d.ALPHA = float(2 * atan_((double(d.E) + 1) * tan_(double(d.BETA) / 2) / (double(d.E) - 1)));
}

// ---- S4: half angle subtended at the feed ----

void S4(ODDESIGN& d, const float& TYPE) {
    const double half = tan_((double(d.THU) - d.BETA) / 2);
    d.THE = float(-((2 * atan_((1 - double(d.E)) * half / (double(d.E) + 1)) - d.ALPHA) * TYPE));
}

// ---- Scale equations ----

void A1(ODDESIGN& d, const float& TYPE) {
    const double q = Q(d);
    const double kU = K(d, d.THU);
    const double kL = K(d, d.THL);
    const double sU = sin_(double(d.BETA) - d.THU);
    const double sL = sin_(double(d.BETA) - d.THL);
    d.A = float(-(double(TYPE) * d.DSX / (q * sU / kU - q * sL / kL)));
}

void A2(ODDESIGN& d) {
    const double kO = K(d, d.THO);
    d.A = float(d.LS / (Q(d) / kO + 2));
}

void A3(ODDESIGN& d) {
    d.FS = float((double(d.DFMR) - d.H + double(d.DM) / 2) / 2 / sin_(d.BETA));
    d.A = float(double(d.FS) / d.E);
}

void A4(ODDESIGN& d, const float& TYPE) {
    const double q = Q(d);
    const double t = 2 * double(d.H) - d.DM;
    const double cU = cos_(d.THU);
    const double kU = K(d, d.THU);
    const double cL = cos_(d.THL);
    const double kL = K(d, d.THL);
    d.A = float((t * t / 16 / d.F + d.LT - d.F) /
                (cU * ((double(TYPE) - 1) / 2 * q) / kU - cL * ((double(TYPE) + 1) / 2 * q) / kL));
}

void A5(ODDESIGN& d, const float& TYPE) {
    const double q = Q(d);
    const double sU = sin_(d.THU);
    const double kU = K(d, d.THU);
    const double sL = sin_(d.THL);
    const double kL = K(d, d.THL);
    d.A = float((double(d.HT) - d.H - double(d.DM) / 2) /
                (sU * ((double(TYPE) + 1) / 2 * q) / kU - sL * ((double(TYPE) - 1) / 2 * q) / kL));
}

void A6(ODDESIGN& d, const float& TYPE) {
    const double q = Q(d);
    const double sL = sin_(d.THL);
    const double kL = K(d, d.THL);
    const double sU = sin_(d.THU);
    const double kU = K(d, d.THU);
    d.A = float((double(d.DSRMR) - d.H + double(d.DM) / 2) /
                (sL * ((double(TYPE) + 1) / 2 * q) / kL - sU * ((double(TYPE) - 1) / 2 * q) / kU));
}

void S5_FS(ODDESIGN& d) { d.FS = float(double(d.A) * d.E); }

// ---- S6: derived lengths ----

void S6_DSX(ODDESIGN& d, const float& TYPE) {
    const double q = Q(d);
    const double sU = sin_(double(d.BETA) - d.THU);
    const double kU = K(d, d.THU);
    const double sL = sin_(double(d.BETA) - d.THL);
    const double kL = K(d, d.THL);
    d.DSX = float(-(double(TYPE) * d.A * (sU * q / kU - sL * q / kL)));
}

void S6_LS(ODDESIGN& d) {
    const double kO = K(d, d.THO);
    d.LS = float((Q(d) / kO + 2) * d.A);
}

void S6_LM(ODDESIGN& d) {
    const double kO = K(d, d.THO);
    const double sO = sin_(d.THO);
    d.LM = float(-(Q(d) * d.A / kO) - d.H / sO);
}

void S6_DFMR(ODDESIGN& d) {
    d.DFMR = float(double(d.H) - double(d.DM) / 2 + sin_(d.BETA) * (2 * double(d.FS)));
}

void S6_DSRMR(ODDESIGN& d, const float& TYPE) {
    const double q = Q(d);
    const double sU = sin_(d.THU);
    const double kU = K(d, d.THU);
    const double sL = sin_(d.THL);
    const double kL = K(d, d.THL);
    d.DSRMR = float(double(d.H) - double(d.DM) / 2 - sU * (q * ((double(TYPE) - 1) * d.A / 2)) / kU +
                    sL * (q * ((double(TYPE) + 1) * d.A / 2)) / kL);
}

void S6_LT(ODDESIGN& d, const float& TYPE) {
    const double q = Q(d);
    const double cL = cos_(d.THL);
    const double kL = K(d, d.THL);
    const double cU = cos_(d.THU);
    const double kU = K(d, d.THU);
    const double t = 2 * double(d.H) - d.DM;
    d.LT = float(-(cL * (q * ((double(TYPE) + 1) * d.A / 2)) / kL) +
                 cU * (q * ((double(TYPE) - 1) * d.A / 2)) / kU - t * t / 16 / d.F + d.F);
}

void S6_HT(ODDESIGN& d, const float& TYPE) {
    const double q = Q(d);
    const double sL = sin_(d.THL);
    const double kL = K(d, d.THL);
    const double sU = sin_(d.THU);
    const double kU = K(d, d.THU);
    d.HT = float(double(d.DM) / 2 + d.H - sL * (q * ((double(TYPE) - 1) * d.A / 2)) / kL +
                 sU * (q * ((double(TYPE) + 1) * d.A / 2)) / kU);
}

// ---- S7: subreflector centre in subreflector coordinates ----

namespace {

// A point of the plane of symmetry in SR coordinates, in double precision.
struct SRPoint {
    double x, z;
};

// The subreflector edge point on the ray t at the distance R from the focus:
// TYPE*R along the ray's direction, which makes the angle t - BETA with the
// SR z axis.
SRPoint edgePoint(const ODDESIGN& d, float t, float R, const float& TYPE) {
    return {-double(TYPE) * sin_(double(d.BETA) - t) * R, double(TYPE) * cos_(double(d.BETA) - t) * R};
}

// Whether (x, z), seen from the focus, lies between the edge points L and U:
// on U's side of the line from the focus through L, and on L's side of the
// line from the focus through U (the lines themselves included).
bool betweenEdges(const SRPoint& L, const SRPoint& U, double x, double z) {
    const double w = L.x * U.z - L.z * U.x;
    return w * (L.x * z - L.z * x) >= 0 && w * (x * U.z - z * U.x) >= 0;
}

// Which of the conic's two points at the abscissa of the centre is the
// subreflector's: +1 the upper one (z' above the conic's centre at -FS),
// -1 the lower. A highly tilted ellipsoid's arc can lie on the lower half;
// the lower point is taken exactly when the upper one is outside the edges
// and the lower one inside. The hyperboloid has the upper branch only.
double centreRoot(const SRPoint& L, const SRPoint& U, double x, double upper, double lower,
                  const float& TYPE) {
    if (TYPE > 0 && !betweenEdges(L, U, x, upper) && betweenEdges(L, U, x, lower)) return -1;
    return 1;
}

}  // namespace

// The centre of the subreflector's rim: half the sum of the SR x of the two
// edge points. RL and RU are the edges' distances from the focus, so each is
// paired with the sine of its ray's angle at the focus against the SR axis
// (the same terms whose difference is DSX). z is the point of the
// subreflector's own arc at that x.
void S7(ODDESIGN& d, const float& TYPE) {
    const double q = Q(d);
    const float RL = float(-(double(TYPE) * d.A * q) / K(d, d.THL));
    const float RU = float(-(double(TYPE) * d.A * q) / K(d, d.THU));
    const double sL = sin_(double(d.BETA) - d.THL);
    const double sU = sin_(double(d.BETA) - d.THU);
    d.SRC_SR.x = float(-double(TYPE) * (sL * RL + sU * RU) / 2);
    d.SRC_SR.y = 0;
    const double x = d.SRC_SR.x;
    const double A = d.A, FS = d.FS;
    const double root = sqrt_(1 + x * x / (FS * FS - A * A));
    const double s = centreRoot(edgePoint(d, d.THL, RL, TYPE), edgePoint(d, d.THU, RU, TYPE), x,
                                A * root - FS, -A * root - FS, TYPE);
    d.SRC_SR.z = float(s * A * root - FS);
}

// ---- S8: cross-plane extent by the Fibonacci search ----

void S8(ODDESIGN& d) {
    float PAR[5] = {0, d.E, d.A, d.THE, d.ALPHA};
    const float XLO = 0;
    const float XHI = 6.2831855f;
    const float TOL = 1e-5f;
    const float SENSE = 1;
    float XA = 0, XB = 0, FXA = 0, FXB = 0;
    FIBON(PAR, XLO, XHI, TOL, XA, XB, FXA, FXB, SUMDIA, SENSE);
    // A tie keeps FXA; a not-a-number on either side fails the test and gives FXB.
    d.DSY = FXA >= FXB ? FXA : FXB;
}

// ---- S9: subreflector centre in main reflector coordinates ----

void S9(ODDESIGN& d) {
    const double cB = cos_(d.BETA);
    const double sB = sin_(d.BETA);
    const double x = d.SRC_SR.x;
    const double z = d.SRC_SR.z;
    d.SRC_MR.x = float(cB * x + sB * z);
    d.SRC_MR.y = 0;
    d.SRC_MR.z = float(-(sB * x) + cB * z);
}
