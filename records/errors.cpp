#include "records/errors.h"

#include <cstdint>
#include <cstdio>

namespace rec {

namespace {

// Characters that steer how a terminal lays out the text around them
// without showing themselves: the C1 controls, the bidirectional controls,
// the line and paragraph separators and the byte-order mark.
bool steersText(std::uint32_t cp) {
    return (cp >= 0x80 && cp <= 0x9f) || cp == 0x061c || cp == 0x200e || cp == 0x200f ||
           (cp >= 0x2028 && cp <= 0x202e) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xfeff;
}

// The length of the well-formed UTF-8 sequence at the start of `t` that
// encodes a printable character (none that steersText), or 0.
std::size_t printableSequence(std::string_view t) {
    const unsigned char b0 = static_cast<unsigned char>(t[0]);
    std::size_t n;
    std::uint32_t cp;
    if (b0 >= 0xc2 && b0 <= 0xdf) n = 2, cp = b0 & 0x1fu;
    else if (b0 >= 0xe0 && b0 <= 0xef) n = 3, cp = b0 & 0x0fu;
    else if (b0 >= 0xf0 && b0 <= 0xf4) n = 4, cp = b0 & 0x07u;
    else return 0;
    if (t.size() < n) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const unsigned char b = static_cast<unsigned char>(t[k]);
        if ((b & 0xc0) != 0x80) return 0;
        cp = cp << 6 | (b & 0x3fu);
    }
    const bool shortest = (n == 2) || (n == 3 && cp >= 0x800) || (n == 4 && cp >= 0x10000);
    const bool valid = shortest && cp <= 0x10ffff && !(cp >= 0xd800 && cp <= 0xdfff);
    return valid && !steersText(cp) ? n : 0;
}

}  // namespace

std::string printable(std::string_view t, std::size_t limit) {
    std::string s;
    const bool cut = t.size() > limit;
    if (cut) t = t.substr(0, limit);
    for (std::size_t k = 0; k < t.size();) {
        const unsigned char u = static_cast<unsigned char>(t[k]);
        if (u >= 0x20 && u < 0x7f) {
            s += t[k++];
            continue;
        }
        if (const std::size_t n = u >= 0x80 ? printableSequence(t.substr(k)) : 0) {
            s.append(t.substr(k, n));
            k += n;
            continue;
        }
        char b[8];
        std::snprintf(b, sizeof b, "\\x%02X", unsigned(u));
        s += b;
        ++k;
    }
    if (cut) s += "...";
    return s;
}

}  // namespace rec
