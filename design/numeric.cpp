/*
 * Builds and throws the checked functions' error.
 */
#include "design/numeric.h"

// Minus infinity is reported as infinite, not negative.
void domainError(const char* function, double x) {
    const char* what = std::isnan(x) ? "a not-a-number" : (std::isinf(x) ? "an infinite" : "a negative");
    throw MathError(std::string("mathematics error: ") + function + " of " + what + " argument");
}
