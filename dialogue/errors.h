// The errors of the record layer that end a run with exit status 2.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace rec {

// A malformed number, the end of console input, or a report file that cannot
// be opened or written. The main program reports it and exits 2.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text for a one-line message: control characters as \xNN escapes.
std::string printable(std::string_view t);

}  // namespace rec
