// Checked double-precision elementary functions. An argument outside the
// function's domain ends the run with a mathematics error; divisions by zero
// are not trapped and infinities and not-a-numbers travel on.
//
// The functions are defined here, inline, so that the compiler sees each
// check and each library call where an equation uses it: the sine and the
// cosine of one argument then become a single sincos call, which gives
// exactly the bits of the two separate calls. Each check stays where its
// call stands in the equation, so a bad argument names the function that
// the equation calls first.
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

// Raised by the checked functions; the main program reports it and exits 3.
class MathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws the MathError that names `function` and what is wrong with `x`
// (not-a-number, infinite or negative). Kept out of line: it is the cold path.
[[noreturn]] void domainError(const char* function, double x);

// sqrt of a negative number or a not-a-number is an error; sqrt(-0) = -0.
inline double sqrt_(double x) {
    if (std::isnan(x) || x < 0) domainError("sqrt", x);
    return std::sqrt(x);
}

// sin, cos, tan of a not-a-number or an infinity are errors.
inline double sin_(double x) {
    if (!std::isfinite(x)) domainError("sin", x);
    return std::sin(x);
}

inline double cos_(double x) {
    if (!std::isfinite(x)) domainError("cos", x);
    return std::cos(x);
}

inline double tan_(double x) {
    if (!std::isfinite(x)) domainError("tan", x);
    return std::tan(x);
}

// atan of a not-a-number is an error; atan(+-inf) = +-pi/2.
inline double atan_(double x) {
    if (std::isnan(x)) domainError("atan", x);
    return std::atan(x);
}
