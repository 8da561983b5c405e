/*
 * Checks the wrappers sqrt_, sin_, cos_, tan_ and atan_ at the edges of their domains: a bad
 * argument must raise MathError with a fixed text, and a valid extreme must give its usual result.
 * A bulk comparison then demands that sine and cosine have the same bits whether computed side by
 * side or separately. The last test shows that plain division keeps its infinities and NaNs, so
 * errors come from the wrappers and not from the arithmetic.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "design/numeric.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(Numeric, DomainErrorsEndTheRun) {
    EXPECT_THROW(sqrt_(-1.0), MathError);
    EXPECT_THROW(sqrt_(nan), MathError);
    EXPECT_THROW(sqrt_(-inf), MathError);
    EXPECT_THROW(atan_(nan), MathError);
    for (double x : {nan, inf, -inf}) {
        EXPECT_THROW(sin_(x), MathError);
        EXPECT_THROW(cos_(x), MathError);
        EXPECT_THROW(tan_(x), MathError);
    }
}

TEST(Numeric, EdgeValuesWithoutError) {
    // -0.0 == 0.0 is true, so the equality below accepts either zero; only the sign bit shows that
    // the sign survives.
    EXPECT_TRUE(std::signbit(sqrt_(-0.0)));
    EXPECT_EQ(sqrt_(-0.0), 0.0);
    EXPECT_EQ(sqrt_(inf), inf);
    // Doubling is exact in binary, so this is pi/2 without a further rounding and exact equality
    // can be asked for.
    EXPECT_EQ(atan_(inf), std::atan(1.0) * 2);
    EXPECT_EQ(atan_(-inf), -std::atan(1.0) * 2);
    EXPECT_EQ(sqrt_(4.0), 2.0);
}

TEST(Numeric, MessageNamesTheFunction) {
    try {
        sqrt_(-2.0);
        FAIL();
    } catch (const MathError& e) {
        EXPECT_NE(std::string(e.what()).find("sqrt"), std::string::npos);
    }
}

// The message names the function and what is wrong with the argument.
TEST(Numeric, MessagesOfTheDomainErrors) {
    struct Case {
        double (*f)(double);
        double x;
        const char* message;
    };
    // The -inf row of sqrt expects "infinite", not "negative": the infinity takes precedence over
    // the sign.
    const Case cases[] = {
        {sqrt_, -1.0, "mathematics error: sqrt of a negative argument"},
        {sqrt_, -inf, "mathematics error: sqrt of an infinite argument"},
        {sqrt_, nan, "mathematics error: sqrt of a not-a-number argument"},
        {sin_, nan, "mathematics error: sin of a not-a-number argument"},
        {sin_, -inf, "mathematics error: sin of an infinite argument"},
        {cos_, inf, "mathematics error: cos of an infinite argument"},
        {cos_, nan, "mathematics error: cos of a not-a-number argument"},
        {tan_, inf, "mathematics error: tan of an infinite argument"},
        {atan_, nan, "mathematics error: atan of a not-a-number argument"},
    };
    for (const Case& c : cases) {
        try {
            c.f(c.x);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const MathError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// The sine and cosine of one argument, where g++ at -O2 makes one sincos
// call of them (as in the design equations), and each on its own through
// pointers that the compiler cannot see through.
struct SinCos {
    double s, c;
};
[[gnu::noinline]] SinCos together(double x) { return {sin_(x), cos_(x)}; }
// The volatile belongs to the pointer, not the function: each call must reload it, so the target
// cannot be inlined or merged with the other call.
double (*volatile sinAlone)(double) = sin_;
double (*volatile cosAlone)(double) = cos_;

TEST(Numeric, SineAndCosineTogetherGiveTheBitsOfEachAlone) {
    std::vector<double> args = {0.0, -0.0, 1e-310, -1e-310, 1e-20, 0.5, 1.0, 2.0, 3.0, 1e22, -1e300,
                                std::numeric_limits<double>::max(), std::numeric_limits<double>::min()};
    // Near the multiples of pi/4, where the reduction of the argument matters.
    for (int k = -4000; k <= 4000; ++k) {
        const double x = k * std::atan(1.0);
        // The neighbours one step below and above put arguments on both sides of each multiple; at
        // k = 0 they are the smallest subnormals.
        args.insert(args.end(), {x, std::nextafter(x, -inf), std::nextafter(x, inf)});
    }
    std::mt19937_64 gen(11u);
    std::uniform_real_distribution<double> turn(-7.0, 7.0);
    std::uniform_real_distribution<double> wide(-1e6, 1e6);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_int_distribution<std::uint32_t> floatBits;
    for (int k = 0; k < 300000; ++k) {
        args.push_back(turn(gen));
        args.push_back(wide(gen));
        const double any = std::bit_cast<double>(bits(gen));
        // Random bits can form an infinity or a NaN, for which sin_ would throw and end the test,
        // so those draws are dropped.
        if (std::isfinite(any)) args.push_back(any);
        // The design equations take the sines and cosines of stored floats.
        const float f = std::bit_cast<float>(floatBits(gen));
        if (std::isfinite(f)) args.push_back(f);
    }
    int differ = 0;
    for (const double x : args) {
        const SinCos both = together(x);
        // Comparing bits also tells 0.0 from -0.0, which == would not.
        const bool same = std::bit_cast<std::uint64_t>(both.s) == std::bit_cast<std::uint64_t>(sinAlone(x)) &&
                          std::bit_cast<std::uint64_t>(both.c) == std::bit_cast<std::uint64_t>(cosAlone(x));
        // Every mismatch is counted, but only the first ten are printed.
        if (!same && differ++ < 10) ADD_FAILURE() << "sin and cos of " << x << " differ when taken together";
    }
    EXPECT_EQ(differ, 0) << "of " << args.size() << " arguments";
}

TEST(Numeric, DivisionByZeroIsNotTrapped) {
    // Reading a volatile keeps the compiler from folding the divisions, so they happen at run
    // time.
    volatile double zero = 0.0;
    EXPECT_EQ(1.0 / zero, inf);
    EXPECT_TRUE(std::isnan(zero / zero));
}

}  // namespace
