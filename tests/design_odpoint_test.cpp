#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "design/numeric.h"
#include "design/oddesign.h"

namespace {

// The inputs of the example: an ellipsoid with E 0.5, A 30 behind a 100
// unit main reflector of focal length 60 and offset 60, tilted 20 degrees.
struct Inputs {
    float DM = 100, F = 60, H = 60;
    float THO = float(-2 * std::atan(0.5));
    float THU = float(-2 * std::atan(220.0 / 240));
    float THL = float(-2 * std::atan(20.0 / 240));
    float BETA = 0.34906585f, E = 0.5f, A = 30, FS = 15, LS = 40;
};

struct Points {
    ODXYZ p[7];
};

Points points(const Inputs& in, float type) {
    Points r;
    for (ODXYZ& q : r.p) q = {-1, -1, -1};  // y must come back 0
    ODPOINT(in.DM, in.F, in.H, in.THO, in.THU, in.THL, in.BETA, in.E, in.A, in.FS, in.LS, type,
            r.p[0], r.p[1], r.p[2], r.p[3], r.p[4], r.p[5], r.p[6]);
    return r;
}

TEST(Odpoint, ExampleForBothTypes) {
    const double expected[7][2] = {
        {-16, 12},             // subreflector centre
        {-2.5951, 15.4625},    // subreflector inner edge
        {-25.7522, 2.2436},    // subreflector outer edge
        {60, -45},             // main reflector centre
        {10, -59.5833},        // main reflector inner edge
        {110, -9.5833},        // main reflector outer edge
        {-10.2606, -28.1908},  // feed
    };
    // The type sign cancels: both types give the same points.
    for (float type : {1.0f, -1.0f}) {
        SCOPED_TRACE(type);
        const Points r = points(Inputs{}, type);
        for (int k = 0; k < 7; ++k) {
            SCOPED_TRACE(k);
            EXPECT_NEAR(r.p[k].x, expected[k][0], 6e-5);
            EXPECT_EQ(r.p[k].y, 0);
            EXPECT_NEAR(r.p[k].z, expected[k][1], 6e-5);
        }
        EXPECT_EQ(r.p[3].x, 60.0f);  // a copy of H
    }
}

TEST(Odpoint, DegenerateSubreflectorsSitAtTheFocus) {
    Inputs centre;
    centre.LS = 2 * centre.A;  // feed-to-centre distance equal to the major axis
    Points r = points(centre, 1.0f);
    EXPECT_EQ(std::fabs(r.p[0].x), 0);
    EXPECT_EQ(std::fabs(r.p[0].z), 0);

    Inputs flat;
    flat.E = 1;  // E*E - 1 vanishes: both edges at the focus
    for (float type : {1.0f, -1.0f}) {
        r = points(flat, type);
        for (int k : {1, 2}) {
            EXPECT_EQ(std::fabs(r.p[k].x), 0);
            EXPECT_EQ(std::fabs(r.p[k].z), 0);
        }
        EXPECT_NE(r.p[0].x, 0);  // the centre still follows LS
    }
}

TEST(Odpoint, NotANumberAngleEndsTheRunInASine) {
    Inputs in;
    in.THO = std::numeric_limits<float>::quiet_NaN();
    try {
        points(in, 1.0f);
        FAIL() << "no error";
    } catch (const MathError& e) {
        EXPECT_NE(std::string(e.what()).find("sin"), std::string::npos) << e.what();
    }
    // A zero focal length is not trapped: the main reflector z is infinite.
    Inputs flat;
    flat.F = 0;
    const Points r = points(flat, 1.0f);
    EXPECT_TRUE(std::isinf(r.p[3].z));
    EXPECT_TRUE(std::isinf(r.p[5].z));
}

}  // namespace
