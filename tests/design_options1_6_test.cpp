#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "design/numeric.h"
#include "design/oddesign.h"
#include "tests/design_support.h"

namespace {

using design_support::failingFunction;

constexpr float DTR = 0.0174532924f;
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

using Option = void (*)(ODDESIGN&, const float&);

// The example design: a 100 unit main reflector, F 80, offset 70, tilt 20
// degrees and a subreflector 12 units across in the plane of symmetry.
ODDESIGN example() {
    ODDESIGN d;
    d.DM = 100;
    d.F = 80;
    d.H = 70;
    d.BETA = 20 * DTR;
    d.DSX = 12;
    return d;
}


TEST(Option1, ExampleCassegrain) {
    ODDESIGN d = example();
    ODUGEO1(d, -1.0f);
    EXPECT_NEAR(d.THO / DTR, -47.259, 5e-4);
    EXPECT_NEAR(d.E, 3.1227, 5e-5);
    EXPECT_NEAR(d.A, 1.2512, 5e-5);
    EXPECT_NEAR(d.FS, 3.9071, 5e-5);
    EXPECT_NEAR(d.THE / DTR, 19.780, 5e-4);
    EXPECT_NEAR(d.ALPHA / DTR, 37.809, 5e-4);
    // The hyperboloid lies between focus and main reflector: the centre of
    // the subreflector is on the main reflector's side (positive x, z < 0).
    EXPECT_GT(d.SRC_MR.x, 0);
    EXPECT_LT(d.SRC_MR.z, 0);
    EXPECT_GT(d.DSY, 0);
}

TEST(Option1, ExampleGregorian) {
    ODDESIGN d = example();
    ODUGEO1(d, 1.0f);
    EXPECT_NEAR(d.THO / DTR, -47.259, 5e-4);
    EXPECT_NEAR(d.E, 0.32024, 5e-6);
    EXPECT_NEAR(d.A, 23.289, 5e-4);
    EXPECT_NEAR(d.FS, 7.4580, 5e-5);
    EXPECT_NEAR(d.THE / DTR, 19.780, 5e-4);
    EXPECT_NEAR(d.ALPHA / DTR, -37.809, 5e-4);
    EXPECT_LT(d.SRC_MR.x, 0);
    EXPECT_GT(d.SRC_MR.z, 0);
    EXPECT_GT(d.DSY, 0);
}

// The computed lengths must measure what they claim on the characteristic
// points, which are computed by independent formulas.
TEST(Option1, LengthsAgreeWithThePoints) {
    for (float type : {-1.0f, 1.0f}) {
        SCOPED_TRACE(type);
        ODDESIGN d = example();
        ODUGEO1(d, type);
        ODXYZ src, srin, srout, mrc, mrin, mrout, feed;
        ODPOINT(d.DM, d.F, d.H, d.THO, d.THU, d.THL, d.BETA, d.E, d.A, d.FS, d.LS, type, src,
                srin, srout, mrc, mrin, mrout, feed);
        const double tol = 1e-4 * d.DM;
        const double cb = std::cos(double(d.BETA)), sb = std::sin(double(d.BETA));
        auto srX = [&](const ODXYZ& p) { return cb * p.x - sb * p.z; };  // SR frame x
        auto dist = [](const ODXYZ& p, const ODXYZ& q) { return std::hypot(p.x - q.x, p.z - q.z); };

        // The edge on the ray THU is the top for Cassegrain, the bottom for Gregorian.
        const ODXYZ& nearEdge = type < 0 ? srout : srin;  // closest to the MR inner edge in x
        const ODXYZ& farEdge = type < 0 ? srin : srout;
        EXPECT_NEAR(d.DSX, -type * (srX(srout) - srX(srin)), tol);
        EXPECT_NEAR(d.LS, dist(feed, src), tol);
        EXPECT_NEAR(d.LM, dist(src, mrc), tol);
        EXPECT_NEAR(d.DFMR, mrin.x - feed.x, tol);
        EXPECT_NEAR(d.DSRMR, mrin.x - nearEdge.x, tol);
        EXPECT_NEAR(d.LT, nearEdge.z - mrin.z, tol);
        EXPECT_NEAR(d.HT, mrout.x - farEdge.x, tol);
        // The feed is the second focus: the feed and focus distances of a
        // subreflector point differ by 2A (hyperboloid) or add up to it.
        const ODXYZ focus;
        EXPECT_NEAR(dist(feed, src) + type * dist(focus, src), 2 * d.A, tol);
        EXPECT_NEAR(std::hypot(feed.x, feed.z), 2 * d.FS, tol);
        // The subreflector centre of S7/S9 lies on the surface between the
        // two edges.
        EXPECT_NEAR(dist(feed, d.SRC_MR) + type * dist(focus, d.SRC_MR), 2 * d.A, tol);
        EXPECT_EQ(d.SRC_SR.y, 0);
        EXPECT_EQ(d.SRC_MR.y, 0);
    }
}

// Options 2 to 6, given option 1's value of their own fifth member,
// reproduce option 1's design.
TEST(Options2To6, ReproduceOption1) {
    struct Case {
        const char* name;
        Option option;
        float ODDESIGN::*fifth;
    };
    const Case cases[] = {
        {"ODUGEO2", ODUGEO2, &ODDESIGN::LS},   {"ODUGEO3", ODUGEO3, &ODDESIGN::DFMR},
        {"ODUGEO4", ODUGEO4, &ODDESIGN::LT},   {"ODUGEO5", ODUGEO5, &ODDESIGN::HT},
        {"ODUGEO6", ODUGEO6, &ODDESIGN::DSRMR},
    };
    float ODDESIGN::*const lengths[] = {&ODDESIGN::A,   &ODDESIGN::FS,   &ODDESIGN::DSX,
                                        &ODDESIGN::DSY, &ODDESIGN::LS,   &ODDESIGN::LM,
                                        &ODDESIGN::DSRMR, &ODDESIGN::DFMR, &ODDESIGN::LT,
                                        &ODDESIGN::HT};
    float ODDESIGN::*const fixedByTilt[] = {&ODDESIGN::E,   &ODDESIGN::THO,  &ODDESIGN::THU,
                                         &ODDESIGN::THL, &ODDESIGN::THE,  &ODDESIGN::ALPHA};
    for (float type : {-1.0f, 1.0f}) {
        ODDESIGN ref = example();
        ODUGEO1(ref, type);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (type < 0 ? " Cassegrain" : " Gregorian"));
            ODDESIGN d;
            d.DM = ref.DM;
            d.BETA = ref.BETA;
            d.F = ref.F;
            d.H = ref.H;
            d.*c.fifth = ref.*c.fifth;
            c.option(d, type);
            const double tol = 1e-4 * ref.DM;
            for (auto m : lengths) EXPECT_NEAR(d.*m, ref.*m, tol);
            EXPECT_NEAR(d.SRC_SR.x, ref.SRC_SR.x, tol);
            EXPECT_NEAR(d.SRC_SR.z, ref.SRC_SR.z, tol);
            EXPECT_NEAR(d.SRC_MR.x, ref.SRC_MR.x, tol);
            EXPECT_NEAR(d.SRC_MR.z, ref.SRC_MR.z, tol);
            // The angles and E come before the scale step and do not depend
            // on the fifth member at all: bit for bit the same.
            for (auto m : fixedByTilt) EXPECT_EQ(d.*m, ref.*m);
        }
    }
}

// An option reads only its prescribed members: whatever the others hold,
// two calls give the same record bit for bit, and the prescribed members
// are left as given.
TEST(Options1To6, ResultsIndependentOfStaleMembers) {
    const Option options[] = {ODUGEO1, ODUGEO2, ODUGEO3, ODUGEO4, ODUGEO5, ODUGEO6};
    for (float type : {-1.0f, 1.0f}) {
        ODDESIGN sound = example();
        ODUGEO1(sound, type);
        for (int n = 0; n < 6; ++n) {
            SCOPED_TRACE(n + 1);
            ODDESIGN a = sound;  // every member holds a sensible value
            ODDESIGN b = sound;
            // Spoil every member of b that option n does not prescribe.
            float ODDESIGN::*const others[] = {&ODDESIGN::THO, &ODDESIGN::THU, &ODDESIGN::THL,
                                               &ODDESIGN::THE, &ODDESIGN::E,   &ODDESIGN::A,
                                               &ODDESIGN::FS,  &ODDESIGN::DSY, &ODDESIGN::ALPHA,
                                               &ODDESIGN::LM};
            for (auto m : others) b.*m = NaN;
            float ODDESIGN::*const fifths[] = {&ODDESIGN::DSX, &ODDESIGN::LS,  &ODDESIGN::DFMR,
                                               &ODDESIGN::LT,  &ODDESIGN::HT,  &ODDESIGN::DSRMR};
            for (int k = 0; k < 6; ++k)
                if (k != n) b.*fifths[k] = NaN;
            b.SRC_SR = {NaN, NaN, NaN};
            b.SRC_MR = {NaN, NaN, NaN};
            options[n](a, type);
            options[n](b, type);
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
            EXPECT_EQ(a.DM, sound.DM);
            EXPECT_EQ(a.BETA, sound.BETA);
            EXPECT_EQ(a.F, sound.F);
            EXPECT_EQ(a.H, sound.H);
            EXPECT_EQ(a.*fifths[n], sound.*fifths[n]);
            EXPECT_EQ(b.SRC_SR.y, 0);
            EXPECT_EQ(b.SRC_MR.y, 0);
        }
    }
}

// Which elementary function ends the run for the degenerate inputs.
TEST(Options1To6, DegenerateInputsEndTheRun) {
    struct Case {
        const char* what;
        Option option;
        float type;
        float H, F, BETA, fifth;
        const char* function;  // named in the error message
    };
    const Case cases[] = {
        {"H and F zero: atan of 0/0 in S1", ODUGEO1, -1, 0, 0, 20 * DTR, 12, "atan"},
        {"BETA zero: E exactly 1, atan in S3", ODUGEO1, -1, 70, 80, 0, 12, "atan"},
        {"BETA zero, Gregorian", ODUGEO1, 1, 70, 80, 0, 12, "atan"},
        {"BETA and H zero: sqrt of 0/0 in S2", ODUGEO1, 1, 0, 80, 0, 12, "sqrt"},
        {"BETA between THO and 0: sqrt in S2", ODUGEO1, 1, 70, 80, -20 * DTR, 12, "sqrt"},
        {"H zero Cassegrain: E infinite, atan in S3", ODUGEO1, -1, 0, 80, 20 * DTR, 12, "atan"},
        {"DSX zero: A zero, sqrt in S7", ODUGEO1, -1, 70, 80, 20 * DTR, 0, "sqrt"},
        {"DSX zero, Gregorian", ODUGEO1, 1, 70, 80, 20 * DTR, 0, "sqrt"},
        {"LS zero: sqrt in S7", ODUGEO2, -1, 70, 80, 20 * DTR, 0, "sqrt"},
        {"DFMR = H - DM/2: sqrt in S7", ODUGEO3, 1, 70, 80, 20 * DTR, 20, "sqrt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ODDESIGN d;
        d.DM = 100;
        d.F = c.F;
        d.H = c.H;
        d.BETA = c.BETA;
        d.DSX = d.LS = d.DFMR = c.fifth;
        EXPECT_EQ(failingFunction([&, d]() mutable { c.option(d, c.type); }), c.function);
    }
}

// An odd Gregorian (A comes out negative) whose outer edge ray leaves the
// feed more than 90 degrees off the SR axis: the centre of the rim is still
// a point of the conic, and the design completes.
TEST(Option1, EdgeRayPastNinetyDegreesCompletes) {
    ODDESIGN d = example();
    d.BETA = 60 * DTR;
    d.H = 120;
    ASSERT_EQ(failingFunction([d]() mutable { ODUGEO1(d, 1.0f); }), "none");
    ODUGEO1(d, 1.0f);
    EXPECT_LT((d.ALPHA - d.THE) / DTR, -90);
    EXPECT_TRUE(std::isfinite(d.SRC_SR.z));
    EXPECT_TRUE(std::isfinite(d.SRC_MR.x) && std::isfinite(d.SRC_MR.z));
}

// With no offset a Gregorian design degenerates (E = 0, FS = 0) but runs
// to the end; only LM, whose H/sin(THO) is 0/0, is not a number.
TEST(Options1To6, GregorianWithoutOffsetCompletes) {
    ODDESIGN d = example();
    d.H = 0;
    ASSERT_EQ(failingFunction([d]() mutable { ODUGEO1(d, 1.0f); }), "none");
    ODUGEO1(d, 1.0f);
    EXPECT_EQ(d.THO, 0);
    EXPECT_EQ(d.E, 0);
    EXPECT_EQ(d.FS, 0);
    EXPECT_TRUE(std::isnan(d.LM));
    EXPECT_TRUE(std::isfinite(d.A));
    EXPECT_TRUE(std::isfinite(d.SRC_MR.x));
}

}  // namespace
