// The sweep's row count and its row loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dialogue/road.h"

namespace {

struct RowsCase {
    float start, stop, step;
    std::int32_t rows;
};

TEST(SweepRows, RangesAsTheDesignerTypesThem) {
    const RowsCase cases[] = {
        {0, 10, 1, 11},          // whole number of steps: START to STOP inclusive
        {10, 0, -1, 11},         // downwards
        {0, 10, -1, 0},          // against the sign of STEP
        {0, 10, 0, 0},           // STEP 0: the quotient is infinite
        {0, 0, 0, 0},            // 0/0
        {5, 5, 2, 1},            // START equal to STOP
        {0, 0.55f, 1, 1},        // 1.95 rows: the constant is 1.4 (1.5 would make 2)
        {0, 1, 0.1f, 11},        // rounding leaves q just short of 10
        {0, 11, 3, 5},           // a remainder of two thirds adds a row beyond STOP
        {0, 10, 3, 4},           // a remainder of one third does not
        {1, 0.7f, 1, 1},         // slightly against STEP still gives one row
        {0, 2147483647.0f, 1, 0},  // 2147483648 or more rows: none
        {0, 2147483520.0f, 1, 2147483521},
        {1.6f, 2147483648.0f, 1, 2147483647},  // the most rows a sweep can have
    };
    for (const RowsCase& c : cases) {
        EXPECT_EQ(sweepRows(c.start, c.stop, c.step), c.rows)
            << c.start << " to " << c.stop << " by " << c.step;
    }
}

// The row loop's bounds, without running two thousand million rows: the
// loop started near the top of the 32-bit range stops at its last row.
TEST(SweepRows, RowLoopEndsAtTheLargestRowCount) {
    const std::int32_t MAX = INT32_MAX;
    const struct {
        std::int32_t first, nstep;
        std::vector<std::int32_t> rows;
    } cases[] = {
        {MAX - 2, MAX, {MAX - 2, MAX - 1, MAX}},
        {MAX, MAX, {MAX}},
        {1, 3, {1, 2, 3}},
        {1, 1, {1}},
        {1, 0, {}},
        {1, -5, {}},
    };
    for (const auto& c : cases) {
        std::int32_t I = -7;
        std::vector<std::int32_t> seen;
        forRows(I, c.first, c.nstep, [&] { seen.push_back(I); });
        EXPECT_EQ(seen, c.rows) << c.first << " to " << c.nstep;
    }
}

}  // namespace
