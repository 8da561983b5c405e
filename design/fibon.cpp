// Fibonacci search for the peak (or valley) of a single-precision function,
// and its objective in the design options: the cross-plane width of the
// subreflector rim seen from the feed at a given azimuth.
#include <cmath>

#include "design/numeric.h"
#include "design/oddesign.h"

namespace {

// The search's working values. They outlive a call, but every value a call
// reads is set earlier in that same call. FIB[0] holds R = 1/TOL; FIB[K]
// for K >= 1 holds 1, 2, 3, 5, 8, ... as far as a call needs.
float FIB[26];
int N;
int K;
float DX, T, X1, X2, F1, F2;

// Writes the abscissa into the first element and evaluates the function.
float evaluate(float* XVEC, FIBFUNC FUNC, float x) {
    XVEC[0] = x;
    return FUNC(XVEC);
}

}  // namespace

void FIBON(float* XVEC, const float& XLO, const float& XHI, const float& TOL,
           float& XA, float& XB, float& FXA, float& FXB, FIBFUNC FUNC,
           const float& SENSE) {
    XA = XLO;
    XB = XHI;

    FIB[1] = 1;
    FIB[2] = 2;
    FIB[0] = float(1 / double(TOL));
    const float R = FIB[0];

    // A resolution coarser than half the interval (or a negative one) asks
    // for no search at all. A not-a-number R fails this test and goes on.
    if (R < 2) return;

    N = 2;
    if (!(R < 3)) {
        // Fill the table up to the first entry that reaches R; an infinite
        // or not-a-number R runs to the end of the table.
        N = 25;
        for (K = 3; K <= 25; ++K) {
            FIB[K] = float(double(FIB[K - 1]) + FIB[K - 2]);
            if (R <= FIB[K]) {
                N = K;
                break;
            }
        }

        DX = float(double(XB) - XA);
        T = float(double(FIB[N - 2]) / FIB[N] * DX);
        X1 = float(double(XA) + T);
        X2 = float(double(XB) - T);
        F1 = evaluate(XVEC, FUNC, X1);
        F2 = evaluate(XVEC, FUNC, X2);

        // Reduction: a tie keeps the upper part, a not-a-number the lower.
        for (;;) {
            if ((double(F2) - F1) * SENSE >= 0) {
                XA = X1;
                F1 = F2;
                N = N - 1;
                if (N == 2) break;
                X1 = X2;
                X2 = float(double(XB) - (double(XB) - XA) * FIB[N - 2] / FIB[N]);
                F2 = evaluate(XVEC, FUNC, X2);
            } else {
                XB = X2;
                F2 = F1;
                N = N - 1;
                if (N == 2) break;
                X2 = X1;
                X1 = float(double(XA) + (double(XB) - XA) * FIB[N - 2] / FIB[N]);
                F1 = evaluate(XVEC, FUNC, X1);
            }
        }
    }

    // Final step: halve the bracket. Here a tie keeps the lower half and a
    // not-a-number the upper one, the reverse of the loop.
    const float factor = 0.495f;
    X1 = float(double(XA) + (double(XB) - XA) * factor);
    X2 = float(double(XB) - (double(XB) - XA) * factor);
    F1 = evaluate(XVEC, FUNC, X1);
    F2 = evaluate(XVEC, FUNC, X2);
    const double p = (double(F2) - F1) * SENSE;
    if (p > 0 || std::isnan(p)) {
        XA = float((double(XA) + XB) / 2);
        FXA = float((double(F1) + F2) / 2);
        FXB = evaluate(XVEC, FUNC, XB);
    } else {
        XB = float((double(XA) + XB) / 2);
        FXB = float((double(F1) + F2) / 2);
        FXA = evaluate(XVEC, FUNC, XA);
    }
}

float SUMDIA(float* PAR) {
    const double PHI = PAR[0];
    const double E = PAR[1];
    const double A = PAR[2];
    const double THE = PAR[3];
    const double ALPHA = PAR[4];

    // Denominator: E times the cosine of the ray's angle to the subreflector
    // axis, minus 1.
    const float cosThe = float(cos_(THE));
    const float cc = float(cosThe * cos_(ALPHA));
    const float sinThe = float(sin_(THE));
    const float ss = float(sinThe * sin_(ALPHA));
    const float den = float((cc - cos_(PHI) * ss) * E - 1);

    // Numerator: the cross-plane component of the ray times twice the
    // distance scale of the conic.
    const float scale = float((E * E - 1) * (2 * A));
    const float num = float(float(sin_(THE)) * scale);

    return float(sin_(PHI) * num / den);
}
