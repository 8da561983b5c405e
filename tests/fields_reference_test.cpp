// The fixed-point field against the routine it replaced (printf's "%.*f"
// with the field's own rules around it), on a large table of floats in every
// form the dialogue writes; and the sweep row laid out in its reused buffer.
#include "records/fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The former field writer, kept here as the reference: printf rounds the
// exact binary value to nearest, ties to even, and keeps the sign of a
// negative value that rounds to zero.
std::string referenceField(float value, int w, int d) {
    if (w <= 0) return {};
    if (d < 0) d = 0;
    const std::size_t width = std::size_t(w);
    auto fit = [width](std::string text) {
        if (text.size() > width) return std::string(width, '*');
        return std::string(width - text.size(), ' ') + text;
    };

    if (std::isnan(value)) return fit("NaN");
    if (std::isinf(value)) {
        if (value > 0) return fit(w >= 8 ? "Infinity" : "Inf");
        return fit(w >= 9 ? "-Infinity" : "-Inf");
    }

    const double v = double(value);
    char buf[160];
    const int dd = std::min(d, 100);
    std::snprintf(buf, sizeof buf, "%.*f", dd, v);
    std::string text = buf;
    if (dd < d) text.append(std::size_t(d - dd), '0');
    if (d == 0) text += '.';

    if (text.size() > width) {
        const bool neg = text[0] == '-';
        const std::size_t zero = neg ? 1 : 0;
        if (d > 0 && text.size() > zero + 1 && text[zero] == '0' && text[zero + 1] == '.')
            text.erase(zero, 1);
    }
    return fit(std::move(text));
}

float fromBits(std::uint32_t b) { return std::bit_cast<float>(b); }

// Floats around v: the k floats below and above it, and v itself.
void around(std::vector<float>& out, float v, int k) {
    float lo = v, hi = v;
    out.push_back(v);
    for (int j = 0; j < k; ++j) {
        lo = std::nextafter(lo, -INFINITY);
        hi = std::nextafter(hi, INFINITY);
        out.push_back(lo);
        out.push_back(hi);
    }
}

// The table: special values, exact ties at every number of decimals, the
// floats next to each power of ten and next to each value where rounding
// carries into a new digit, subnormals, the largest floats, and random
// floats of every exponent and of the sizes a design gives. Each with its
// negative.
std::vector<float> valueTable() {
    std::vector<float> v = {0.0f, 1.0f, 0.5f, 0.0625f, 0.125f, 0.1875f, 2.5f, 3.5f, 1.005f,
                            12.3456f, 9999.999f, 999.9999f, 0.0001f, 0.0004f, 0.0005f,
                            FLT_MAX, std::nextafter(FLT_MAX, 0.0f), 0x1p127f, 3e38f, 1e38f,
                            0x1p64f, std::nextafter(0x1p64f, 0.0f), 0x1p63f, 0x1p53f, 0x1p24f,
                            std::nextafter(0x1p24f, 0.0f), FLT_MIN, std::nextafter(FLT_MIN, 0.0f),
                            FLT_TRUE_MIN, 2 * FLT_TRUE_MIN, 0x1p-60f, 0x1p-61f, 0x1p-100f, 0x1p-126f,
                            std::nanf(""), fromBits(0x7f800001u), INFINITY};
    // Exact ties at d decimals are the odd multiples of 2^-(d+1).
    for (int d = 0; d <= 6; ++d)
        for (int n = 1; n < 40000; n += 2) v.push_back(std::ldexp(float(n), -(d + 1)));
    for (int p = -10; p <= 12; ++p) {
        around(v, float(std::pow(10.0, p)), 4);
        // Where rounding to d decimals carries into a new integer digit.
        for (int d = 0; d <= 6; ++d) around(v, float(std::pow(10.0, p) - 0.5 * std::pow(10.0, -d)), 4);
    }
    std::mt19937 gen(110611u);
    std::uniform_int_distribution<std::uint32_t> anyBits;
    std::uniform_int_distribution<std::uint32_t> subnormal(1, 0x7fffffu);
    std::uniform_real_distribution<float> design(-20000.0f, 20000.0f);
    std::uniform_real_distribution<float> small(-1.0f, 1.0f);
    std::uniform_real_distribution<double> exponent(-12.0, 12.0);
    for (int k = 0; k < 40000; ++k) {
        v.push_back(fromBits(anyBits(gen)));
        v.push_back(fromBits(subnormal(gen)));
        v.push_back(design(gen));
        v.push_back(small(gen));
        v.push_back(float(std::pow(10.0, exponent(gen))));
    }
    const std::size_t n = v.size();
    for (std::size_t k = 0; k < n; ++k) v.push_back(-v[k]);
    return v;
}

const std::vector<float>& table() {
    static const std::vector<float> v = valueTable();
    return v;
}

struct Form {
    int w, d;
};

std::string hexBits(float v) {
    char b[16];
    std::snprintf(b, sizeof b, "%08x", unsigned(std::bit_cast<std::uint32_t>(v)));
    return b;
}

class FieldForm : public ::testing::TestWithParam<Form> {};

TEST_P(FieldForm, SameTextAsTheFormerRoutineForEveryValue) {
    const auto [w, d] = GetParam();
    constexpr char GUARD = '#';
    std::vector<char> buf(std::size_t(w) + 2);
    std::ostringstream first;
    int mismatches = 0;
    for (const float v : table()) {
        const std::string want = referenceField(v, w, d);
        std::fill(buf.begin(), buf.end(), GUARD);
        rec::putField(buf.data() + 1, v, w, d);
        const std::string got(buf.data() + 1, std::size_t(w));
        const bool guarded = buf.front() == GUARD && buf.back() == GUARD;
        if (got != want || !guarded || rec::fixedField(v, w, d) != want) {
            if (mismatches++ < 10)
                first << "  " << hexBits(v) << " (" << v << "): '" << got << "' instead of '" << want << "'"
                      << (guarded ? "" : ", written outside the field") << '\n';
        }
    }
    EXPECT_EQ(mismatches, 0) << "in F" << w << '.' << d << " of " << table().size() << " values:\n"
                             << first.str();
}

// The forms the dialogue writes, then narrow fields where the sign, the 0 or
// everything must go, no decimals, and wide fields that show every integer
// digit of the largest floats and deep decimals of the smallest.
INSTANTIATE_TEST_SUITE_P(Forms, FieldForm,
                         ::testing::Values(Form{8, 2}, Form{8, 3}, Form{8, 4}, Form{8, 5}, Form{9, 3},
                                           Form{10, 3}, Form{4, 3}, Form{5, 3}, Form{6, 3}, Form{4, 0},
                                           Form{1, 0}, Form{45, 0}, Form{50, 6}, Form{60, 50}),
                         [](const auto& info) {
                             char name[24];
                             std::snprintf(name, sizeof name, "F%d_%d", info.param.w, info.param.d);
                             return std::string(name);
                         });

// ---------------------------------------------------------------------------
// The sweep row

TEST(FieldRow, SameRecordAsTheLayoutRowAfterRow) {
    const rec::Elem row[] = {rec::rfld(7, 9, 3)};
    rec::FieldRow text(row[0]);
    const std::vector<std::vector<float>> rows = {
        {10.0f, 92.098f, 137.077f, 24.251f, 23.39f, 15.531f, -3.25f},
        {10000.0f, -1000.0f, NAN, INFINITY, -0.0001f, 0.0625f},  // full fields first
        {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f},        // the eighth is not used
        {12.5f},
        {},
    };
    for (const std::vector<float>& r : rows) {
        const std::string_view got = text(r);
        const rec::Records want = rec::layout(row, r);
        ASSERT_EQ(want.records.size(), 1u);
        EXPECT_EQ(got, want.records[0]) << r.size() << " values";
        EXPECT_EQ(got.size(), 9 * std::min<std::size_t>(r.size(), 7));
    }
}

}  // namespace
