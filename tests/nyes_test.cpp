// The yes/no answer: the first deciding letter from the left.
#include <gtest/gtest.h>

#include <cstdint>

#include "dialogue/nyes.h"

namespace {

TEST(Nyes, FirstDecidingLetterFromTheLeft) {
    const struct {
        const char* answer;
        std::int32_t result;
    } cases[] = {
        {"y", 1}, {"Y", 1}, {"yes", 1}, {"Yes", 1},
        {"n", -1}, {"N", -1}, {"no", -1}, {"No", -1},
        {"s", 1}, {"si", 1}, {"d", 1}, {"da", 1}, {"j", 1}, {"ja", 1},
        {"S", 1}, {"SI", 1}, {"D", 1}, {"DA", 1}, {"J", 1}, {"JA", 1},
        {"   y", 1}, {"", 0}, {"0", 0}, {"1", 0}, {"ok", 0}, {"quit", 0},
        {"maybe", 1}, {"okay", 1}, {"nope", -1}, {"stop", 1}, {"undo", -1},
        {"12345678901234567890y", 0},   // beyond the 20th character
        {"1234567890123456789y", 1},    // the 20th character itself
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classifyAnswer(c.answer), c.result) << '"' << c.answer << '"';
    }
}

}  // namespace
