#include "design/numeric.h"

#include <cmath>

namespace {

[[noreturn]] void domainError(const char* function, double x) {
    std::string what = std::isnan(x) ? "not-a-number" : (std::isinf(x) ? "infinite" : "negative");
    throw MathError(std::string("mathematics error: ") + function + " of a " + what + " argument");
}

}  // namespace

double sqrt_(double x) {
    if (std::isnan(x) || x < 0) domainError("sqrt", x);
    return std::sqrt(x);
}

double sin_(double x) {
    if (!std::isfinite(x)) domainError("sin", x);
    return std::sin(x);
}

double cos_(double x) {
    if (!std::isfinite(x)) domainError("cos", x);
    return std::cos(x);
}

double tan_(double x) {
    if (!std::isfinite(x)) domainError("tan", x);
    return std::tan(x);
}

double atan_(double x) {
    if (std::isnan(x)) domainError("atan", x);
    return std::atan(x);
}
