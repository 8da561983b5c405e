#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "design/numeric.h"
#include "design/oddesign.h"
#include "tests/design_support.h"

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

// The SR centre of every option is the centre of the subreflector's rim:
// its SR x is the midpoint of the SR x of the two edge points, it lies on
// the subreflector, and SRC_MR is the same point in MR coordinates. Each
// option rebuilds a design from its own prescribed members of a sound
// option 1 design, for both types.
TEST(Odpoint, EveryOptionCentresItsSubreflector) {
    using namespace design_support;
    const struct {
        float DM, BETA, F, H, DSX;  // BETA in degrees
    } bases[] = {{100, 20, 80, 70, 12}, {100, 10, 80, 70, 12}, {120, 15, 100, 90, 20}};
    for (const auto& b : bases) {
        for (float type : {-1.0f, 1.0f}) {
            ODDESIGN ref;
            ref.DM = b.DM, ref.BETA = b.BETA * DTR, ref.F = b.F, ref.H = b.H, ref.DSX = b.DSX;
            ODUGEO1(ref, type);
            for (int n = 1; n <= 17; ++n) {
                SCOPED_TRACE("base DM " + std::to_string(b.DM) + " BETA " + std::to_string(b.BETA) +
                             " TYPE " + std::to_string(type) + " option " + std::to_string(n));
                ODDESIGN d = poisoned();
                for (Member m : PRESCRIBED[n]) d.*m = ref.*m;
                RUN[n](d, type);
                const Points r = points({d.DM, d.F, d.H, d.THO, d.THU, d.THL, d.BETA, d.E, d.A, d.FS, d.LS},
                                        type);
                const ODXYZ &in = r.p[1], &out = r.p[2];
                const double cb = std::cos(double(d.BETA)), sb = std::sin(double(d.BETA));
                const double tol = 2e-7 * d.DM;

                // The middle of the rim, in SR coordinates.
                auto srX = [&](const ODXYZ& p) { return cb * p.x - sb * p.z; };
                EXPECT_NEAR(d.SRC_SR.x, (srX(in) + srX(out)) / 2, tol);
                EXPECT_NEAR(std::fabs(srX(in) - srX(out)), d.DSX, tol);

                // On the conic with foci at the focus and at the feed,
                // (0, -2FS) in SR coordinates: the distances from the two
                // foci add up to 2A (ellipsoid) or differ by it (hyperboloid).
                const ODXYZ& c = d.SRC_SR;
                const double toFeed = std::hypot(double(c.x), c.z + 2 * double(d.FS));
                EXPECT_NEAR(toFeed + type * std::hypot(double(c.x), double(c.z)), 2 * double(d.A), tol);

                // The same point turned into MR coordinates.
                EXPECT_NEAR(d.SRC_MR.x, cb * c.x + sb * c.z, tol);
                EXPECT_NEAR(d.SRC_MR.z, -sb * c.x + cb * c.z, tol);
                EXPECT_EQ(c.y, 0);
                EXPECT_EQ(d.SRC_MR.y, 0);
            }
        }
    }
}

// A sound design of either type: the eccentricity on the type's side of 1,
// a positive scale and every subreflector point at a positive distance from
// the focus, K(t) > 0 on the three rays.
bool sound(const ODDESIGN& d, float type) {
    const bool eccentricity = type > 0 ? d.E > 0 && d.E < 1 : d.E > 1;
    if (!eccentricity || !(d.A > 0) || !(d.FS > 0)) return false;
    for (float t : {d.THO, d.THU, d.THL})
        if (!(std::cos(double(d.BETA) - t) * d.E + 1 > 0)) return false;
    return std::isfinite(d.SRC_MR.x) && std::isfinite(d.SRC_MR.z) && std::isfinite(d.DSY);
}

// At high tilt the ellipsoid's arc can reach the half of the ellipse below
// its centre, where the centre record must follow it. Over Beta 40 to 85
// degrees, for every option and both types, each sound design puts its
// centre on the conic and, seen from the focus, between the two edges of
// its points. The designs come from option 2 (scaled by LS, which keeps A
// positive) and are rebuilt by each option from its own prescribed members.
TEST(Odpoint, HighTiltCentresLieOnTheSubreflectorBetweenItsEdges) {
    using namespace design_support;
    // Seen from the focus, the signed sine of the turn from p to q.
    auto turn = [](const ODXYZ& p, const ODXYZ& q) {
        return (double(p.x) * q.z - double(p.z) * q.x) /
               (std::hypot(double(p.x), double(p.z)) * std::hypot(double(q.x), double(q.z)));
    };
    int checked[2] = {0, 0}, lowerHalf = 0, bad = 0;
    for (float beta = 40; beta <= 85; beta += 5) {
        for (float F : {60.0f, 80.0f, 100.0f, 150.0f, 250.0f}) {
            for (float H : {55.0f, 70.0f, 90.0f}) {
                for (float LS : {15.0f, 30.0f, 60.0f}) {
                    for (float type : {-1.0f, 1.0f}) {
                        ODDESIGN ref;
                        ref.DM = 100, ref.BETA = beta * DTR, ref.F = F, ref.H = H, ref.LS = LS;
                        ODUGEO2(ref, type);
                        if (!sound(ref, type)) continue;
                        for (int n = 1; n <= 17; ++n) {
                            ODDESIGN d = poisoned();
                            for (Member m : PRESCRIBED[n]) d.*m = ref.*m;
                            RUN[n](d, type);
                            if (!sound(d, type)) continue;
                            const Points r = points(
                                {d.DM, d.F, d.H, d.THO, d.THU, d.THL, d.BETA, d.E, d.A, d.FS, d.LS}, type);
                            const ODXYZ &in = r.p[1], &out = r.p[2], &feed = r.p[6], &c = d.SRC_MR;

                            // On the conic whose foci are the focus and the
                            // feed: the distances add up to 2A (ellipsoid) or
                            // differ by it (hyperboloid).
                            const double toFeed = std::hypot(double(c.x) - feed.x, double(c.z) - feed.z);
                            const double toFocus = std::hypot(double(c.x), double(c.z));
                            const double onConic = toFeed + type * toFocus - 2 * double(d.A);
                            // Between the edges: the turns from the inner edge
                            // to the centre and from the centre to the outer
                            // edge go the same way as the one from edge to edge.
                            const double w = turn(in, out);
                            const bool between = w * turn(in, c) >= -1e-6 && w * turn(c, out) >= -1e-6;
                            if ((std::fabs(onConic) > 2e-6 * d.DM || !between) && ++bad <= 5)
                                ADD_FAILURE() << "option " << n << " TYPE " << type << " BETA " << beta << " F "
                                              << F << " H " << H << " LS " << LS << ": centre (" << c.x << ", "
                                              << c.z << "), edges (" << in.x << ", " << in.z << ") and ("
                                              << out.x << ", " << out.z << "), " << (between ? "between them" : "not between them")
                                              << ", off the conic by " << onConic;
                            ++checked[type > 0];
                            if (d.SRC_SR.z < -d.FS) ++lowerHalf;
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(bad, 0) << "designs with the centre off the subreflector";
    // The grid holds sound designs of both types, and Gregorians whose
    // centre lies below the ellipse's centre (z' < -FS).
    EXPECT_GT(checked[0], 1000);
    EXPECT_GT(checked[1], 1000);
    EXPECT_GT(lowerHalf, 1000);
}

}  // namespace
