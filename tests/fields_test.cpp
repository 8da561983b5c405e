// Record layouts and fixed-point fields: pure text.
#include "records/fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();
const float NaN = std::nanf("");

// ---------------------------------------------------------------------------
// Fixed-point fields

struct FieldCase {
    float value;
    int w, d;
    const char* text;
};

TEST(FixedField, EditsRoundsAndOverflows) {
    const FieldCase cases[] = {
        {12.3456f, 8, 3, "  12.346"},
        {0.5f, 8, 3, "   0.500"},
        {-0.5f, 8, 3, "  -0.500"},
        {0.0f, 8, 3, "   0.000"},
        {-0.0f, 8, 3, "  -0.000"},   // the sign bit shows, as for any negative zero
        {10000.0f, 8, 3, "********"},
        {-999.9999f, 8, 3, "********"},   // rounds to -1000.000: nine characters
        {9999.999f, 8, 3, "9999.999"},    // fills the field, no leading blank
        {-999.0f, 8, 3, "-999.000"},
        {-1000.0f, 9, 3, "-1000.000"},
        {10000.0f, 9, 3, "10000.000"},
        {-0.5f, 8, 5, "-0.50000"},
        {123.0f, 8, 5, "********"},
        {1.0f, 8, 2, "    1.00"},
        {-1234.5678f, 10, 3, " -1234.568"},
        {3e38f, 10, 3, "**********"},
        // Ties on the exact binary value go to even; other values round to
        // the nearest of their exact binary value.
        {0.0625f, 8, 3, "   0.062"},
        {0.1875f, 8, 3, "   0.188"},
        {2.5f, 4, 0, "  2."},
        {3.5f, 4, 0, "  4."},
        {0.125f, 5, 2, " 0.12"},
        {1.005f, 8, 2, "    1.00"},  // 1.005f lies just below 1.005
        // A negative value that rounds to zero keeps its sign.
        {-0.0001f, 8, 3, "  -0.000"},
        {-0.0004f, 5, 3, "-.000"},
        // Short of room the 0 before the point goes first, then the field.
        {-0.5f, 5, 3, "-.500"},
        {0.5f, 4, 3, ".500"},
        {0.5f, 5, 3, "0.500"},
        {-0.5f, 4, 3, "****"},
        {-0.5f, 6, 3, "-0.500"},
        // Not-a-number and the infinities as words where they fit.
        {NaN, 8, 3, "     NaN"},
        {NaN, 3, 1, "NaN"},
        {NaN, 2, 1, "**"},
        {INF, 8, 3, "Infinity"},
        {INF, 10, 3, "  Infinity"},
        {INF, 7, 3, "    Inf"},
        {INF, 2, 1, "**"},
        {-INF, 9, 3, "-Infinity"},
        {-INF, 8, 3, "    -Inf"},
        {-INF, 3, 1, "***"},
    };
    for (const FieldCase& c : cases)
        EXPECT_EQ(rec::fixedField(c.value, c.w, c.d), c.text) << c.value << " in F" << c.w << '.' << c.d;
}

// ---------------------------------------------------------------------------
// Record layouts

TEST(Layout, LiteralsFieldsAndBreaks) {
    const rec::Elem l[] = {rec::lit(" Point:"), rec::fld(8, 3), rec::fld(10, 3), rec::brk(), rec::lit(" Next")};
    const float v[] = {1.0f, -2.5f};
    const rec::Records r = rec::layout(l, v);
    EXPECT_EQ(r.records, (std::vector<std::string>{" Point:   1.000    -2.500", " Next"}));
    EXPECT_FALSE(r.prompt);
}

TEST(Layout, LeadingBreakWritesAnEmptyRecordFirst) {
    const rec::Elem l[] = {rec::brk(), rec::lit(" Option 1 Outputs:")};
    const rec::Records r = rec::layout(l);
    EXPECT_EQ(r.records, (std::vector<std::string>{"", " Option 1 Outputs:"}));
}

TEST(Layout, RepeatedFieldEndsWhereTheValuesEnd) {
    const rec::Elem l[] = {rec::rfld(7, 9, 3), rec::lit(" never")};
    const std::vector<float> seven = {1, 2, 3, 4, 5, 6, 7};
    const std::vector<float> eight = {1, 2, 3, 4, 5, 6, 7, 8};

    const rec::Records six = rec::layout(l, std::span(seven).first(6));
    ASSERT_EQ(six.records.size(), 1u);
    EXPECT_EQ(six.records[0].size(), 54u);
    EXPECT_EQ(six.records[0].substr(45), "    6.000");

    // Seven values: the row is full and the literal after it is written.
    const rec::Records full = rec::layout(l, seven);
    ASSERT_EQ(full.records.size(), 1u);
    EXPECT_EQ(full.records[0].size(), 63u + 6u);
    EXPECT_EQ(full.records[0].substr(54), "    7.000 never");

    const rec::Elem row[] = {rec::rfld(7, 9, 3)};
    EXPECT_EQ(rec::layout(row, seven).records[0].size(), 63u);
    EXPECT_EQ(rec::layout(row, eight).records[0].size(), 63u);  // extra values unused
}

TEST(Layout, RunningOutOfValuesStopsTheRestOfTheLayout) {
    const rec::Elem l[] = {rec::lit(" a"), rec::fld(8, 3), rec::brk(), rec::lit(" b"), rec::fld(8, 3),
                           rec::lit(" c"), rec::brk(), rec::lit(" d"), rec::promptMark()};
    const float one[] = {1.0f};
    const rec::Records r = rec::layout(l, one);
    EXPECT_EQ(r.records, (std::vector<std::string>{" a   1.000", " b"}));
    EXPECT_FALSE(r.prompt);  // the closing mark was never reached

    const float two[] = {1.0f, 2.0f};
    const rec::Records all = rec::layout(l, two);
    EXPECT_EQ(all.records, (std::vector<std::string>{" a   1.000", " b   2.000 c", " d"}));
    EXPECT_TRUE(all.prompt);
}

TEST(Layout, PromptMarkOnlyCountsAtTheEnd) {
    const rec::Elem p[] = {rec::lit(" Enter option "), rec::promptMark()};
    const rec::Records r = rec::layout(p);
    EXPECT_EQ(r.records, (std::vector<std::string>{" Enter option "}));
    EXPECT_TRUE(r.prompt);

    const rec::Elem mid[] = {rec::lit(" x"), rec::promptMark(), rec::lit("y")};
    EXPECT_FALSE(rec::layout(mid).prompt);
    EXPECT_EQ(rec::layout(mid).records, (std::vector<std::string>{" xy"}));
}

TEST(Trim, BlanksAndTabsAtBothEnds) {
    EXPECT_EQ(rec::trim("  a b \t"), "a b");
    EXPECT_EQ(rec::trim("\t \t"), "");
    EXPECT_EQ(rec::trim(""), "");
}


}  // namespace
