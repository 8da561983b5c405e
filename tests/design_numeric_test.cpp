#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
    EXPECT_TRUE(std::signbit(sqrt_(-0.0)));
    EXPECT_EQ(sqrt_(-0.0), 0.0);
    EXPECT_EQ(sqrt_(inf), inf);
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

TEST(Numeric, DivisionByZeroIsNotTrapped) {
    volatile double zero = 0.0;
    EXPECT_EQ(1.0 / zero, inf);
    EXPECT_TRUE(std::isnan(zero / zero));
}

}  // namespace
