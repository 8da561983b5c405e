// Design options 7 to 12: THO prescribed in place of F and H.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "design/numeric.h"
#include "design/oddesign.h"
#include "tests/design_support.h"

namespace {

using namespace design_support;

const std::vector<OptionDef> OPTIONS = {
    {7, ODUGEO7, PRESCRIBED[7]},
    {8, ODUGEO8, PRESCRIBED[8]},
    {9, ODUGEO9, PRESCRIBED[9]},
    {10, ODUGEO10, PRESCRIBED[10]},
    {11, ODUGEO11, PRESCRIBED[11]},
    {12, ODUGEO12, PRESCRIBED[12]},
};

// The first design: option 7, Gregorian.
ODDESIGN gregorian7() {
    ODDESIGN d = poisoned();
    d.DM = 100;
    d.BETA = 20 * DTR;
    d.THO = -45 * DTR;
    d.DFMR = 30;
    d.LS = 60;
    ODUGEO7(d, 1.0f);
    return d;
}

// The second design: option 8, Cassegrain.
ODDESIGN cassegrain8() {
    ODDESIGN d = poisoned();
    d.DM = 100;
    d.BETA = 10 * DTR;
    d.THO = -40 * DTR;
    d.THE = 12 * DTR;
    d.LS = 30;
    ODUGEO8(d, -1.0f);
    return d;
}

bool angleMember(Member m) {
    return m == &ODDESIGN::THO || m == &ODDESIGN::THU || m == &ODDESIGN::THL || m == &ODDESIGN::BETA ||
           m == &ODDESIGN::THE || m == &ODDESIGN::ALPHA;
}

TEST(Options7To12, WorkedDesigns) {
    struct Row {
        Member m;
        double gregorian7, cassegrain8;  // angles in degrees
    };
    const Row rows[] = {
        {&ODDESIGN::THE, 19.23, 12},     {&ODDESIGN::DFMR, 30, 33.96},  {&ODDESIGN::LS, 60, 30},
        {&ODDESIGN::F, 83.76, 106.42},   {&ODDESIGN::H, 69.39, 77.47},  {&ODDESIGN::THU, -70.95, -61.83},
        {&ODDESIGN::THL, -13.20, -14.71}, {&ODDESIGN::A, 49.95, 7.40},   {&ODDESIGN::FS, 15.51, 18.71},
        {&ODDESIGN::DSX, 25.74, 16.14},  {&ODDESIGN::DSY, 38.93, 13.14}, {&ODDESIGN::ALPHA, -37.06, 22.84},
        {&ODDESIGN::LM, 138.03, 105.32}, {&ODDESIGN::DSRMR, 27.57, 7.79}, {&ODDESIGN::LT, 117.52, 94.11},
        {&ODDESIGN::HT, 162.27, 124.39},
    };
    const ODDESIGN g = gregorian7();
    const ODDESIGN c = cassegrain8();
    for (const auto& r : rows) {
        const double scale = angleMember(r.m) ? DTR : 1.0;
        EXPECT_NEAR(g.*r.m / scale, r.gregorian7, 0.01);
        EXPECT_NEAR(c.*r.m / scale, r.cassegrain8, 0.01);
    }
    EXPECT_NEAR(g.E, 0.3105, 1e-4);
    EXPECT_NEAR(c.E, 2.5283, 1e-4);
    const double points[][4] = {{-32.49, 20.91, -23.38, 30.76}, {13.13, -9.40, 11.30, -11.53}};
    const ODDESIGN* designs[] = {&g, &c};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(designs[i]->SRC_SR.x, points[i][0], 0.01);
        EXPECT_NEAR(designs[i]->SRC_SR.z, points[i][1], 0.01);
        EXPECT_NEAR(designs[i]->SRC_MR.x, points[i][2], 0.01);
        EXPECT_NEAR(designs[i]->SRC_MR.z, points[i][3], 0.01);
        EXPECT_EQ(designs[i]->SRC_SR.y, 0);
        EXPECT_EQ(designs[i]->SRC_MR.y, 0);
    }
}

// Each option, given only its own five members of a design (as computed, not
// as rounded) in an otherwise poisoned record, gives back the rest of it.
TEST(Options7To12, EachOptionReproducesBothDesigns) {
    const struct {
        const char* name;
        ODDESIGN design;
        float type;
    } designs[] = {{"gregorian7", gregorian7(), 1.0f}, {"cassegrain8", cassegrain8(), -1.0f}};
    for (const auto& col : designs) {
        for (const auto& opt : OPTIONS) {
            SCOPED_TRACE(std::string(col.name) + " option " + std::to_string(opt.number));
            ODDESIGN d = poisoned();
            for (Member m : opt.prescribed) d.*m = col.design.*m;
            opt.run(d, col.type);
            for (const auto& n : MEMBERS) {
                const float want = col.design.*n.m;
                EXPECT_NEAR(d.*n.m, want, 1e-5 * std::fabs(want)) << n.name;
            }
            for (Member m : opt.prescribed) EXPECT_EQ(std::bit_cast<std::uint32_t>(d.*m), std::bit_cast<std::uint32_t>(col.design.*m));
            const ODXYZ* got[] = {&d.SRC_SR, &d.SRC_MR};
            const ODXYZ* want[] = {&col.design.SRC_SR, &col.design.SRC_MR};
            for (int i = 0; i < 2; ++i) {
                EXPECT_NEAR(got[i]->x, want[i]->x, 1e-5 * std::fabs(want[i]->x));
                EXPECT_EQ(got[i]->y, 0);
                EXPECT_NEAR(got[i]->z, want[i]->z, 1e-5 * std::fabs(want[i]->z));
            }
            // E and ALPHA come from BETA, THO and TYPE alone; options 7 and
            // 8 take A and FS from LS alone.
            EXPECT_EQ(d.E, col.design.E);
            EXPECT_EQ(d.ALPHA, col.design.ALPHA);
            if (opt.number <= 8) {
                EXPECT_EQ(d.A, col.design.A);
                EXPECT_EQ(d.FS, col.design.FS);
            }
        }
    }
}

// THO = 0 with a Gregorian: E = 0 and FS = 0, and the divisions by zero
// travel on into the results without ending the run.
TEST(Options7To12, GregorianOnAxisCentreCompletes) {
    ODDESIGN d8 = poisoned();
    d8.DM = 100;
    d8.BETA = 20 * DTR;
    d8.THO = 0;
    d8.THE = 15 * DTR;
    d8.LS = 60;
    ODUGEO8(d8, 1.0f);
    EXPECT_EQ(d8.E, 0);
    EXPECT_EQ(d8.FS, 0);
    EXPECT_EQ(d8.A, 60);
    EXPECT_NEAR(d8.ALPHA / DTR, -20, 1e-4);
    EXPECT_NEAR(d8.THU / DTR, -15, 1e-4);
    EXPECT_NEAR(d8.THL / DTR, 15, 1e-4);
    EXPECT_EQ(d8.H, 0);
    EXPECT_TRUE(std::signbit(d8.H));  // tan(-0) times a positive 2F
    EXPECT_TRUE(std::isnan(d8.LM));   // H/sin(THO) is 0/0

    // Options 9 to 12 given the fifth length of that design behave alike.
    const struct {
        Option run;
        Member fifth;
    } others[] = {{ODUGEO9, &ODDESIGN::DSX}, {ODUGEO10, &ODDESIGN::DSRMR}, {ODUGEO11, &ODDESIGN::LT}, {ODUGEO12, &ODDESIGN::HT}};
    for (const auto& o : others) {
        ODDESIGN d = poisoned();
        d.DM = d8.DM;
        d.BETA = d8.BETA;
        d.THO = 0;
        d.THE = d8.THE;
        d.*o.fifth = d8.*o.fifth;
        o.run(d, 1.0f);
        EXPECT_EQ(d.E, 0);
        EXPECT_EQ(d.FS, 0);
        EXPECT_NEAR(d.A, 60, 60e-5);
        EXPECT_EQ(d.H, 0);
        EXPECT_NEAR(d.THL, -d.THU, 1e-6);
        EXPECT_TRUE(std::isnan(d.LM));
        EXPECT_TRUE(std::isfinite(d.DSY));
    }

    // Option 7 divides by tan(-0) in F: F is an infinity of H's opposite sign.
    ODDESIGN d7 = poisoned();
    d7.DM = 100;
    d7.BETA = 20 * DTR;
    d7.THO = 0;
    d7.DFMR = 30;
    d7.LS = 60;
    ODUGEO7(d7, 1.0f);
    EXPECT_EQ(d7.E, 0);
    EXPECT_EQ(d7.A, 60);
    EXPECT_EQ(d7.FS, 0);
    EXPECT_EQ(d7.H, 80);
    EXPECT_EQ(d7.F, -inf);
    EXPECT_EQ(d7.THU, 0);
    EXPECT_EQ(d7.THL, 0);
    EXPECT_EQ(d7.LM, -inf);
    EXPECT_EQ(d7.LT, -inf);
}

// Where each option ends the run, and in which function. Every case starts
// from one of the two designs and changes a prescribed member or two.
TEST(Options7To12, MathematicsErrors) {
    const ODDESIGN greg = gregorian7();
    const ODDESIGN cass = cassegrain8();
    struct Case {
        std::string what;
        float type;
        std::function<void(ODDESIGN&)> change;
        const char* function;
    };
    std::vector<std::pair<Case, const OptionDef*>> cases;
    auto forAll = [&](const Case& c, int from = 7) {
        for (const auto& opt : OPTIONS)
            if (opt.number >= from) cases.push_back({c, &opt});
    };
    for (float type : {1.0f, -1.0f}) {
        const std::string t = type > 0 ? " TYPE +1" : " TYPE -1";
        // E comes out exactly 1 and the feed tilt divides 0 by 0.
        forAll({"BETA 0, THO -45" + t, type, [](ODDESIGN& d) { d.BETA = 0; d.THO = -45 * DTR; }, "atan"});
        forAll({"BETA 0, THO +30" + t, type, [](ODDESIGN& d) { d.BETA = 0; d.THO = 30 * DTR; }, "atan"});
        // The eccentricity's square root receives 0/0 first.
        forAll({"BETA 0, THO 0" + t, type, [](ODDESIGN& d) { d.BETA = 0; d.THO = 0; }, "sqrt"});
        // F = 0 and H = 0 leave THL's arctangent 0/0.
        forAll({"DM 0" + t, type, [](ODDESIGN& d) { d.DM = 0; }, "atan"}, 8);
        // BETA between THO and 0: the quotient under the square root is negative.
        forAll({"BETA -20, THO -45" + t, type, [](ODDESIGN& d) { d.BETA = -20 * DTR; d.THO = -45 * DTR; }, "sqrt"});
    }
    // Cassegrain with THO = 0: E is infinite and the feed tilt gets inf/inf.
    forAll({"THO 0 TYPE -1", -1.0f, [](ODDESIGN& d) { d.THO = 0; }, "atan"});
    // A zero scale reaches the square root of the subreflector centre.
    for (float type : {1.0f, -1.0f}) {
        cases.push_back({{"LS 0", type, [](ODDESIGN& d) { d.LS = 0; }, "sqrt"}, &OPTIONS[0]});
        cases.push_back({{"LS 0", type, [](ODDESIGN& d) { d.LS = 0; }, "sqrt"}, &OPTIONS[1]});
        cases.push_back({{"DSX 0", type, [](ODDESIGN& d) { d.DSX = 0; }, "sqrt"}, &OPTIONS[2]});
    }
    // Option 7, THO = 0 and H = 0: F is 0/(-0), a not-a-number, for S1.
    cases.push_back({{"THO 0, DFMR -DM/2", 1.0f, [](ODDESIGN& d) { d.THO = 0; d.DFMR = -d.DM / 2; }, "atan"}, &OPTIONS[0]});

    for (const auto& [c, opt] : cases) {
        ODDESIGN d = c.type > 0 ? greg : cass;
        c.change(d);
        // Structured bindings are captured through an init-capture: clang 14
        // does not capture them by [&].
        EXPECT_EQ(failingFunction([&d, opt = opt, type = c.type] { opt->run(d, type); }), c.function)
            << "option " << opt->number << ": " << c.what;
    }
}

}  // namespace
