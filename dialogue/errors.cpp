/*
 * Copies a text byte by byte, swapping control bytes for visible escapes; a tab becomes \x09.
 */
#include "dialogue/errors.h"

#include <cstdio>

namespace rec {

std::string printable(std::string_view t) {
    std::string s;
    for (char c : t) {
        // Where char is signed, bytes from 0x80 up would be negative and wrongly count as below
        // 0x20.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02X", unsigned(u));
            s += b;
        } else {
            s += c;
        }
    }
    return s;
}

}  // namespace rec
