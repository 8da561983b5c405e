// The error of the record layer that ends a run with exit status 2, and the
// quoting of outside text in its one-line messages.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace rec {

// A run ended by its input or its output: a malformed answer, the end of
// console input, a console that cannot be read or written, a report file
// that cannot be opened or written. The way out reports it; the status is 2.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text quoted in a one-line message, shown as it stands where it is
// printable: control characters (C0, DEL and C1), the format characters of
// Unicode (category Cf: the bidirectional controls, the zero-width
// characters, the soft hyphen, the byte-order mark, the tags...), the line
// and paragraph separators U+2028 and U+2029 and bytes that are not
// well-formed UTF-8 become \xNN escapes of their bytes, so that nothing in
// it can end the line, hide text or steer the terminal. Beyond `limit`
// bytes it is cut off, with "...".
std::string printable(std::string_view t, std::size_t limit = 256);

}  // namespace rec
