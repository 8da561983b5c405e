// Design options 13 to 17: a subreflector constant (E, FS, A) prescribed.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "design/numeric.h"
#include "design/oddesign.h"
#include "tests/design_support.h"

namespace {

using namespace design_support;

const std::vector<OptionDef> OPTIONS = {
    {13, ODUGEO13, PRESCRIBED[13]},
    {14, ODUGEO14, PRESCRIBED[14]},
    {15, ODUGEO15, PRESCRIBED[15]},
    {16, ODUGEO16, PRESCRIBED[16]},
    {17, ODUGEO17, PRESCRIBED[17]},
};

// The two reference designs, to six significant digits, angles in radians.
ODDESIGN gregorian() {
    ODDESIGN d;
    d.DM = 100, d.F = 60, d.H = 60, d.THO = -0.927295f, d.THU = -1.48389f, d.THL = -0.166282f;
    d.BETA = 0.349066f, d.THE = 0.438435f, d.E = 0.344472f, d.A = 33.3067f, d.FS = 11.4732f;
    d.DSX = 20, d.DSY = 33.0338f, d.ALPHA = -0.694017f, d.LS = 39.9267f, d.LM = 101.687f;
    d.DSRMR = 13.7382f, d.DFMR = 17.8481f, d.LT = 81.8568f, d.HT = 142.110f;
    d.SRC_SR = {-21.1308f, 0, 13.0769f};
    d.SRC_MR = {-15.3838f, 0, 19.5155f};
    return d;
}

ODDESIGN cassegrain() {
    ODDESIGN d;
    d.DM = 100, d.F = 60, d.H = 70, d.THO = -1.05615f, d.THU = -1.57080f, d.THL = -0.330297f;
    d.BETA = 0.174533f, d.THE = 0.306512f, d.E = 2.08547f, d.A = 3.26260f, d.FS = 6.80406f;
    d.DSX = 15, d.DSY = 9.46219f, d.ALPHA = 0.487486f, d.LS = 12.9692f, d.LM = 73.9727f;
    d.DSRMR = 2.86917f, d.DFMR = 22.3630f, d.LT = 58.3333f, d.HT = 118.746f;
    d.SRC_SR = {9.37060f, 0, -0.732630f};
    d.SRC_MR = {9.10101f, 0, -2.34869f};
    return d;
}

bool sameBits(const ODDESIGN& a, const ODDESIGN& b) {
    for (const auto& n : MEMBERS)
        if (std::bit_cast<std::uint32_t>(a.*n.m) != std::bit_cast<std::uint32_t>(b.*n.m)) return false;
    for (auto p : {&ODDESIGN::SRC_SR, &ODDESIGN::SRC_MR})
        for (auto c : {&ODXYZ::x, &ODXYZ::y, &ODXYZ::z})
            if (std::bit_cast<std::uint32_t>(a.*p.*c) != std::bit_cast<std::uint32_t>(b.*p.*c)) return false;
    return true;
}

// Each option, given its five members of a reference design in an otherwise
// poisoned record, gives back every other member to within 0.001; that
// includes SRC_MR = (-15.3838, 0, 19.5155) of the Gregorian from every one.
TEST(Options13To17, EachOptionReproducesBothDesigns) {
    const struct {
        const char* name;
        ODDESIGN design;
        float type;
    } designs[] = {{"gregorian", gregorian(), 1.0f}, {"cassegrain", cassegrain(), -1.0f}};
    for (const auto& col : designs) {
        for (const auto& opt : OPTIONS) {
            SCOPED_TRACE(std::string(col.name) + " option " + std::to_string(opt.number));
            ODDESIGN d = poisoned();
            for (Member m : opt.prescribed) d.*m = col.design.*m;
            opt.run(d, col.type);
            for (const auto& n : MEMBERS) EXPECT_NEAR(d.*n.m, col.design.*n.m, 0.001) << n.name;
            for (Member m : opt.prescribed)
                EXPECT_EQ(std::bit_cast<std::uint32_t>(d.*m), std::bit_cast<std::uint32_t>(col.design.*m));
            EXPECT_NEAR(d.SRC_SR.x, col.design.SRC_SR.x, 0.001);
            EXPECT_NEAR(d.SRC_SR.z, col.design.SRC_SR.z, 0.001);
            EXPECT_NEAR(d.SRC_MR.x, col.design.SRC_MR.x, 0.001);
            EXPECT_NEAR(d.SRC_MR.z, col.design.SRC_MR.z, 0.001);
            EXPECT_EQ(d.SRC_SR.y, 0);
            EXPECT_EQ(d.SRC_MR.y, 0);
        }
    }
}

// Option 17 takes E from FS/A before anything reads it.
TEST(Options13To17, Option17IgnoresTheRecordsEccentricity) {
    for (float type : {1.0f, -1.0f}) {
        const ODDESIGN base = type > 0 ? gregorian() : cassegrain();
        ODDESIGN ref = base;
        ODUGEO17(ref, type);
        for (float e : {0.0f, 1.0f, -1.0f, 5.0f, NaN, std::numeric_limits<float>::infinity()}) {
            ODDESIGN d = base;
            d.E = e;
            ODUGEO17(d, type);
            EXPECT_TRUE(sameBits(d, ref)) << "E before the call " << e;
        }
    }
}

// Options 13, 15 and 16 with BETA = 0: THO = 0 and H = 0, and only LM (whose
// H/sin(THO) is 0/0) is not a number.
TEST(Options13To17, ZeroTiltGivesAnOnAxisCentre) {
    for (float type : {1.0f, -1.0f}) {
        for (const auto& opt : OPTIONS) {
            if (opt.number == 14 || opt.number == 17) continue;
            SCOPED_TRACE("option " + std::to_string(opt.number) + (type > 0 ? " TYPE +1" : " TYPE -1"));
            ODDESIGN d = poisoned();
            const ODDESIGN base = type > 0 ? gregorian() : cassegrain();
            for (Member m : opt.prescribed) d.*m = base.*m;
            d.BETA = 0;
            opt.run(d, type);
            EXPECT_EQ(d.THO, 0);
            EXPECT_EQ(d.H, 0);
            EXPECT_TRUE(std::isnan(d.LM));
            for (const auto& n : MEMBERS) {
                if (n.m == &ODDESIGN::LM) continue;
                EXPECT_TRUE(std::isfinite(d.*n.m)) << n.name;
            }
            EXPECT_TRUE(std::isfinite(d.SRC_MR.x) && std::isfinite(d.SRC_MR.z));
        }
    }
}

// Option 17 with THO = 0: T1 = 0 and the root divides by it. Where the
// stored discriminant has a square root exactly equal to C (E = 3 or 1/3,
// C = 0.75) the quotient is 0/0 and the arctangent ends the run; otherwise the
// numerator is a tiny non-zero number, BETA comes out as +-pi and the design
// completes (LM is 0/0 at THO = 0).
TEST(Options13To17, Option17OnAxisCentre) {
    const float pi = std::numbers::pi_v<float>;
    const struct {
        float FS, A;
        const char* function;
        float beta;
    } cases[] = {
        {30, 10, "atan", 0}, {10, 30, "atan", 0}, {10, 40, "none", pi}, {20, 10, "none", -pi},
    };
    for (const auto& c : cases) {
        for (float type : {1.0f, -1.0f}) {
            ODDESIGN d = poisoned();
            d.DM = 100, d.F = 60, d.THO = 0, d.FS = c.FS, d.A = c.A;
            EXPECT_EQ(failingFunction([&] { ODUGEO17(d, type); }), c.function) << "FS " << c.FS << " A " << c.A;
            if (std::string(c.function) == "none") {
                EXPECT_EQ(d.BETA, c.beta);
                EXPECT_TRUE(std::isnan(d.LM));
                EXPECT_TRUE(std::isfinite(d.DSY));
                EXPECT_TRUE(std::isfinite(d.SRC_MR.x) && std::isfinite(d.SRC_MR.z));
            }
        }
    }
}

// Where the options end the run, and in which function.
TEST(Options13To17, MathematicsErrors) {
    const struct {
        const char* what;
        int option;
        float type;
        std::function<void(ODDESIGN&)> change;
        const char* function;
    } cases[] = {
        // The eccentricity is 1: the tilt's arctangent receives 0/0.
        {"BETA 0", 14, 1.0f, [](ODDESIGN& d) { d.BETA = 0; }, "atan"},
        {"BETA 0", 14, -1.0f, [](ODDESIGN& d) { d.BETA = 0; }, "atan"},
        {"BETA 0, THO 0", 14, 1.0f, [](ODDESIGN& d) { d.BETA = 0; d.THO = 0; }, "sqrt"},
        // E = 1: G3 takes the arctangent of an infinity without error, and
        // the subreflector centre's square root receives a not-a-number.
        {"E 1", 13, 1.0f, [](ODDESIGN& d) { d.E = 1; }, "sqrt"},
        {"E 1", 15, 1.0f, [](ODDESIGN& d) { d.E = 1; }, "sqrt"},
        {"FS = A", 16, 1.0f, [](ODDESIGN& d) { d.FS = d.A; }, "sqrt"},
        {"FS = A", 16, -1.0f, [](ODDESIGN& d) { d.FS = d.A; }, "sqrt"},
        // E = 1 in option 17 gives BETA = 0, and the tilt's 0/0.
        {"FS = A", 17, 1.0f, [](ODDESIGN& d) { d.FS = d.A; }, "atan"},
        {"FS = A", 17, -1.0f, [](ODDESIGN& d) { d.FS = d.A; }, "atan"},
        // A negative discriminant: DISC = -1.0304 for E = 0.25.
        {"THO -90, FS 10, A 40", 17, 1.0f, [](ODDESIGN& d) { d.THO = -90 * DTR; d.FS = 10; d.A = 40; }, "sqrt"},
        {"THO -90, FS 30, A 10", 17, -1.0f, [](ODDESIGN& d) { d.THO = -90 * DTR; d.FS = 30; d.A = 10; }, "sqrt"},
    };
    for (const auto& c : cases) {
        ODDESIGN d = c.type > 0 ? gregorian() : cassegrain();
        c.change(d);
        const Option run = OPTIONS[c.option - 13].run;
        EXPECT_EQ(failingFunction([&] { run(d, c.type); }), c.function) << "option " << c.option << ": " << c.what;
    }
}

}  // namespace
