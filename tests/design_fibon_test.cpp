#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "design/numeric.h"
#include "design/oddesign.h"

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Test objectives: each counts its calls and remembers the last abscissa.
int calls = 0;
float lastX = 0;

float peakAtThird(float* x) {  // single peak at 0.3
    ++calls;
    lastX = x[0];
    return float(-(double(x[0]) - 0.3) * (double(x[0]) - 0.3));
}
float valleyAtThird(float* x) {
    ++calls;
    lastX = x[0];
    return float((double(x[0]) - 0.3) * (double(x[0]) - 0.3));
}
float constant(float* x) {
    ++calls;
    lastX = x[0];
    return 7.0f;
}
float notANumber(float* x) {
    ++calls;
    lastX = x[0];
    return NaN;
}
float identity(float* x) {
    ++calls;
    lastX = x[0];
    return x[0];
}
float countedSumdia(float* par) {
    ++calls;
    return SUMDIA(par);
}

struct Result {
    float XA, XB, FXA, FXB, X0;
    int calls;
};

Result search(FIBFUNC f, float xlo, float xhi, float tol, float sense = 1,
              float preset = -99.0f) {
    float xvec[5] = {preset, 11, 12, 13, 14};
    Result r{0, 0, preset, preset, 0, 0};
    calls = 0;
    FIBON(xvec, xlo, xhi, tol, r.XA, r.XB, r.FXA, r.FXB, f, sense);
    r.X0 = xvec[0];
    r.calls = calls;
    // Only the first element is the search's to write.
    EXPECT_EQ(xvec[1], 11);
    EXPECT_EQ(xvec[4], 14);
    return r;
}

// The resolution alone fixes the number of calls and the final width
// (the interval over FIB(N0), or half of it when only the final step runs).
TEST(Fibon, ResolutionSetsCallsAndWidth) {
    const struct {
        float tol;
        int calls;
        double divisor;
    } cases[] = {
        {1e-5f, 27, 121393},  // R exactly 100000, N0 = 25
        {0.0f, 27, 121393},   // R infinite: end of the table
        {5e-6f, 27, 121393},  // R beyond the table
        {0.1f, 8, 13},        // R = 10, N0 = 6
        {0.4f, 3, 2},         // only the final step
        {0.5f, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tol);
        const Result r = search(peakAtThird, 0, 1, c.tol);
        EXPECT_EQ(r.calls, c.calls);
        EXPECT_NEAR(r.XB - r.XA, 1 / c.divisor, 1e-6 / c.divisor + 1e-7);
        EXPECT_LE(r.XA, 0.3f + 1e-6f);
        if (c.divisor > 2) {
            EXPECT_GE(r.XB, 0.3f - 1e-6f);
        }
    }
}

TEST(Fibon, CoarseOrNegativeResolutionSearchesNothing) {
    for (float tol : {0.6f, -1e-5f}) {
        SCOPED_TRACE(tol);
        const Result r = search(peakAtThird, 0.25f, 0.75f, tol);
        EXPECT_EQ(r.calls, 0);
        EXPECT_EQ(r.XA, 0.25f);
        EXPECT_EQ(r.XB, 0.75f);
        EXPECT_EQ(r.FXA, -99.0f);
        EXPECT_EQ(r.FXB, -99.0f);
        EXPECT_EQ(r.X0, -99.0f);
    }
}

// Ties keep the upper part in the loop but the lower half at the end; a
// not-a-number does the reverse.
TEST(Fibon, TiesAndNotANumbers) {
    const float w = float(1.0 / 121393);
    Result r = search(constant, 0, 1, 1e-5f);
    EXPECT_NEAR(r.XA, 1 - 2 * w, 1e-6);
    EXPECT_NEAR(r.XB, 1 - w, 1e-6);
    EXPECT_EQ(r.FXA, 7.0f);
    EXPECT_EQ(r.FXB, 7.0f);

    r = search(notANumber, 0, 1, 1e-5f);
    EXPECT_NEAR(r.XA, w, 1e-9);
    EXPECT_NEAR(r.XB, 2 * w, 1e-9);
    EXPECT_TRUE(std::isnan(r.FXA));
    EXPECT_TRUE(std::isnan(r.FXB));
    EXPECT_EQ(r.calls, 27);
}

TEST(Fibon, MonotoneFunctionEndsAtTheUpperEnd) {
    const Result r = search(identity, 0, 1, 1e-5f);
    EXPECT_EQ(r.XB, 1.0f);
    EXPECT_EQ(r.FXB, 1.0f);
    EXPECT_EQ(r.XA, float(1 - 1.0 / 121393));
    // The last evaluation is at the end the final step left in place.
    EXPECT_EQ(r.X0, 1.0f);
    EXPECT_EQ(lastX, 1.0f);
}

TEST(Fibon, SenseMinusOneSeeksTheValley) {
    const Result r = search(valleyAtThird, 0, 1, 1e-5f, -1);
    EXPECT_EQ(r.calls, 27);
    EXPECT_LE(r.XA, 0.3f);
    EXPECT_GE(r.XB, 0.3f);
    EXPECT_LT(r.XB - r.XA, 1e-5f);
    EXPECT_LT(std::fmin(r.FXA, r.FXB), 1e-9f);
}

// The search the design options make, on a small ellipsoid.
TEST(Sumdia, DesignSearchExample) {
    float par[5] = {0, 0.5f, 1, 0.3f, 0.2f};
    float xa = 0, xb = 0, fxa = 0, fxb = 0;
    calls = 0;
    FIBON(par, 0.0f, 6.2831855f, 1e-5f, xa, xb, fxa, fxb, countedSumdia, 1.0f);
    EXPECT_EQ(calls, 27);
    EXPECT_NEAR(xa, 1.62617, 5e-6);
    EXPECT_NEAR(xb, 1.62622, 5e-6);
    EXPECT_NEAR(fxa, 0.834736, 5e-7);
    EXPECT_LE(fxb, fxa);
    EXPECT_EQ(par[1], 0.5f);  // the record copies are left alone
    EXPECT_EQ(par[4], 0.2f);
}

TEST(Sumdia, ZeroInThePlaneAndForAParaboloid) {
    float inPlane[5] = {0, 0.5f, 1, 0.3f, 0.2f};
    EXPECT_EQ(SUMDIA(inPlane), 0);
    float unitE[5] = {1.2f, 1, 1, 0.3f, 0.2f};
    EXPECT_EQ(SUMDIA(unitE), 0);
    // Symmetric about the plane: the opposite azimuth gives the opposite sign.
    float up[5] = {1.0f, 0.5f, 1, 0.3f, 0.2f};
    float down[5] = {-1.0f, 0.5f, 1, 0.3f, 0.2f};
    EXPECT_GT(SUMDIA(up), 0);
    EXPECT_EQ(SUMDIA(down), -SUMDIA(up));
}

TEST(Sumdia, NotANumberAngleEndsTheRunInACosine) {
    for (int k : {0, 3, 4}) {  // PHI, THE, ALPHA
        SCOPED_TRACE(k);
        float par[5] = {1.0f, 0.5f, 1, 0.3f, 0.2f};
        par[k] = NaN;
        try {
            SUMDIA(par);
            ADD_FAILURE() << "no error";
        } catch (const MathError& e) {
            EXPECT_NE(std::string(e.what()).find("cos"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
