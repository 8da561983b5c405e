// Checked double-precision elementary functions. An argument outside the
// function's domain ends the run with a mathematics error; divisions by zero
// are not trapped and infinities and not-a-numbers travel on.
#pragma once

#include <stdexcept>
#include <string>

// Raised by the checked functions; the main program reports it and exits 3.
class MathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// sqrt of a negative number or a not-a-number is an error; sqrt(-0) = -0.
double sqrt_(double x);
// sin, cos, tan of a not-a-number or an infinity are errors.
double sin_(double x);
double cos_(double x);
double tan_(double x);
// atan of a not-a-number is an error; atan(+-inf) = +-pi/2.
double atan_(double x);
