#include "records/errors.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace rec {

namespace {

// The format characters of Unicode 17.0 (general category Cf), sorted and
// apart: the soft hyphen, the Arabic, Syriac and Mongolian marks, the
// zero-width characters, the bidirectional controls, the invisible
// operators, the byte-order mark, the interlinear annotation marks, the
// Egyptian and shorthand format controls, the musical beam and slur marks,
// and the tags. They show nothing themselves, yet can hide or reorder the
// text around them.
struct Range {
    std::uint32_t first, last;
};
constexpr Range formatCharacters[] = {
    {0x00ad, 0x00ad},   {0x0600, 0x0605},   {0x061c, 0x061c},   {0x06dd, 0x06dd},
    {0x070f, 0x070f},   {0x0890, 0x0891},   {0x08e2, 0x08e2},   {0x180e, 0x180e},
    {0x200b, 0x200f},   {0x202a, 0x202e},   {0x2060, 0x2064},   {0x2066, 0x206f},
    {0xfeff, 0xfeff},   {0xfff9, 0xfffb},   {0x110bd, 0x110bd}, {0x110cd, 0x110cd},
    {0x13430, 0x1343f}, {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a}, {0xe0001, 0xe0001},
    {0xe0020, 0xe007f},
};
constexpr bool sortedAndApart() {
    for (std::size_t k = 0; k < std::size(formatCharacters); ++k) {
        const Range r = formatCharacters[k];
        if (r.first > r.last) return false;
        if (k + 1 < std::size(formatCharacters) && r.last + 1 >= formatCharacters[k + 1].first)
            return false;
    }
    return true;
}
static_assert(sortedAndApart());

bool isFormatCharacter(std::uint32_t cp) {
    const auto r = std::ranges::lower_bound(formatCharacters, cp, {}, &Range::last);
    return r != std::end(formatCharacters) && r->first <= cp;
}

// Characters that a terminal does not show as themselves but that end the
// line or hide, reorder or steer the text around them: the C1 controls,
// the line and paragraph separators and the format characters.
bool steersText(std::uint32_t cp) {
    return (cp >= 0x80 && cp <= 0x9f) || cp == 0x2028 || cp == 0x2029 || isFormatCharacter(cp);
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
