// The geometry equations that find the main reflector (and, in G4, the tilt)
// when the options prescribe angles or subreflector constants instead of the
// focal length and the offset.
//
// Each member is rounded to float where it is stored and read back stored;
// the partial terms noted below are stored to float before they are used.

#include "design/equations.h"
#include "design/numeric.h"

// H from the feed-to-inner-edge offset DFMR (the DFMR formula solved for H),
// then F from H and the prescribed THO (the THO formula solved for F).
void G1(ODDESIGN& d) {
    const float twoFS = float(2 * double(d.FS));
    d.H = float(double(d.DM) / 2 + d.DFMR - sin_(d.BETA) * twoFS);
    d.F = float(double(d.H) / 2 / tan_(-(double(d.THO) / 2)));
}

// THU from the prescribed half subtended angle (the THE equation solved for
// THU), then F and H from the ray angles of the outer edge and the centre,
// and THL from them as in the ray angle equations.
void G2(ODDESIGN& d, const float& TYPE) {
    d.THU = float(2 * atan_((double(d.E) + 1) * tan_((double(d.ALPHA) - double(TYPE) * d.THE) / 2) /
                            (1 - double(d.E))) +
                  d.BETA);
    const float tanTHO = float(tan_(-(double(d.THO) / 2)));
    d.F = float(double(d.DM) / 4 / (tan_(-(double(d.THU) / 2)) - tanTHO));
    const float twoF = float(2 * double(d.F));
    d.H = float(tan_(-(double(d.THO) / 2)) * twoF);
    S1_THL(d);
}

// THO from the tilt and the eccentricity (the eccentricity equation solved
// for THO), then H, THU and THL from F and DM.
void G3(ODDESIGN& d) {
    const double ratio = (double(d.E) + 1) / (double(d.E) - 1);
    const float QR = float(ratio * ratio);
    d.THO = float(double(d.BETA) - 2 * atan_(tan_(double(d.BETA) / 2) * QR));
    const float twoF = float(2 * double(d.F));
    d.H = float(tan_(-(double(d.THO) / 2)) * twoF);
    S1_THU(d);
    S1_THL(d);
}

// H, THU and THL from the prescribed THO, then the tilt as the root nearer 0
// of T1*t*t + C*t + D = 0 with t = tan(BETA/2). The discriminant is taken as
// it comes: a negative one ends the run at the square root.
void G4(ODDESIGN& d) {
    const float twoF = float(2 * double(d.F));
    d.H = float(tan_(-(double(d.THO) / 2)) * twoF);

    const float dm4f = float(double(d.DM) / 4 / d.F);
    d.THU = float(-(2 * atan_(tan_(-(double(d.THO) / 2)) + dm4f)));
    d.THL = float(-(2 * atan_(tan_(-(double(d.THO) / 2)) - dm4f)));

    const float T1 = float(tan_(double(d.THO) / 2));
    const double ratio = (double(d.E) - 1) / (double(d.E) + 1);
    const float C = float(1 - ratio * ratio);
    const float square = float(ratio * ratio);
    const float D = float(tan_(double(d.THO) / 2) * square);
    const float DISC = float(double(C) * C - double(T1) * 4 * D);
    d.BETA = float(2 * atan_((-double(C) + sqrt_(DISC)) / 2 / T1));
}
