// The list-directed read of a fixed list of variables: pure parsing of the
// lines it is given, one at a time, no input of its own.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

namespace rec {

// A variable of a list-directed read.
using Var = std::variant<std::int32_t*, float*>;

// Values are separated by commas, blanks or line ends; an empty place between
// two commas, or a comma before the first value, is a null value, which
// leaves its variable as it was; r*v stands for r copies of v, and r* for r
// null values; a slash ends the read, leaving the variables not yet given as
// they were. A line that holds no value is passed over.
class ListRead {
public:
    // At most 32 variables.
    explicit ListRead(std::span<const Var> vars) : vars_(vars) {}

    // Takes the next line (its line end removed); true when the read is
    // complete: every variable given, or a slash. The rest of the line that
    // completes it is dropped. A read of no variables is complete with its
    // first line. Throws IoError on a value that is not a number of its
    // variable's kind.
    bool take(std::string_view line);

    // Bit k set when variable k received a typed value (not a null value).
    std::uint32_t given() const { return given_; }

private:
    std::span<const Var> vars_;
    std::size_t next_ = 0;    // the variable the next value goes to
    bool afterComma_ = true;  // the start of the read counts as a comma
    std::uint32_t given_ = 0;
};

}  // namespace rec
