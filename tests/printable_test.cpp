// Names and answers quoted in the one-line error messages.
#include "records/errors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Quoted in a message: one line, nothing that steers the terminal.
TEST(Printable, EscapesControlsAndBytesThatAreNotUtf8) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"plain name.txt", "plain name.txt"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"a\nb\rc\td", "a\\x0Ab\\x0Dc\\x09d"},
        {"\x1b[2J\x7f", "\\x1B[2J\\x7F"},
        {"r\xc3\xa9sum\xc3\xa9 \xe2\x82\xac", "r\xc3\xa9sum\xc3\xa9 \xe2\x82\xac"},  // UTF-8 stays
        {"\xc2\x9b" "31m", "\\xC2\\x9B31m"},  // C1 control (CSI) in UTF-8
        {"\x9b" "31m\xff", "\\x9B31m\\xFF"},  // bytes that are not UTF-8
        {"\xc0\xaf \xed\xa0\x80", "\\xC0\\xAF \\xED\\xA0\\x80"},  // overlong, surrogate
        {"\xe2\x82", "\\xE2\\x82"},  // cut short
        // Characters that reorder or break the text around them: the
        // bidirectional controls, the line and paragraph separators and
        // the byte-order mark. Their neighbours stay.
        {"a\xe2\x80\xaetxt.exe", "a\\xE2\\x80\\xAEtxt.exe"},                  // U+202E
        {"\xe2\x80\xa8\xe2\x80\xa9", "\\xE2\\x80\\xA8\\xE2\\x80\\xA9"},     // U+2028, U+2029
        {"\xef\xbb\xbfx", "\\xEF\\xBB\\xBFx"},                                // U+FEFF
        {"\xe2\x80\x8e\xe2\x80\x8f", "\\xE2\\x80\\x8E\\xE2\\x80\\x8F"},     // U+200E, U+200F
        {"\xe2\x80\xaa\xe2\x81\xa6\xe2\x81\xa9", "\\xE2\\x80\\xAA\\xE2\\x81\\xA6\\xE2\\x81\\xA9"},
        {"\xd8\x9c", "\\xD8\\x9C"},                                              // U+061C
        {"\xe2\x80\xa7\xe2\x80\xaf\xe2\x81\xa5", "\xe2\x80\xa7\xe2\x80\xaf\xe2\x81\xa5"},  // U+2027, U+202F, U+2065
        // The other format characters, which hide text: zero-width ones,
        // the soft hyphen, the annotation marks, the tags. Their printable
        // neighbours U+200A, U+2010, U+00AC, U+FFFC and U+E0100 stay.
        {"a\xe2\x80\x8b" "b", "a\\xE2\\x80\\x8Bb"},                                  // U+200B
        {"\xe2\x80\x8a\xe2\x81\xa0\xe2\x80\x90", "\xe2\x80\x8a\\xE2\\x81\\xA0\xe2\x80\x90"},  // U+2060
        {"\xc2\xac\xc2\xad", "\xc2\xac\\xC2\\xAD"},                                 // U+00AD
        {"\xef\xbf\xb9\xef\xbf\xba\xef\xbf\xbb\xef\xbf\xbc",
         "\\xEF\\xBF\\xB9\\xEF\\xBF\\xBA\\xEF\\xBF\\xBB\xef\xbf\xbc"},               // U+FFF9..U+FFFB
        {"\xf3\xa0\x80\x81\xf3\xa0\x84\x80", "\\xF3\\xA0\\x80\\x81\xf3\xa0\x84\x80"},   // U+E0001
        {"\xe2\x81\xaa", "\\xE2\\x81\\xAA"},                                        // U+206A
    };
    for (const auto& c : cases) EXPECT_EQ(rec::printable(c.text), c.shown) << c.shown;
    EXPECT_EQ(rec::printable(std::string(300, 'x')), std::string(256, 'x') + "...");
}

std::string utf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) s += char(cp);
    else if (cp < 0x800) s += {char(0xc0 | cp >> 6), char(0x80 | (cp & 0x3f))};
    else if (cp < 0x10000)
        s += {char(0xe0 | cp >> 12), char(0x80 | (cp >> 6 & 0x3f)), char(0x80 | (cp & 0x3f))};
    else
        s += {char(0xf0 | cp >> 18), char(0x80 | (cp >> 12 & 0x3f)), char(0x80 | (cp >> 6 & 0x3f)),
              char(0x80 | (cp & 0x3f))};
    return s;
}

// Every character, one at a time: the controls, the line and paragraph
// separators and each character of category Cf in Unicode 17.0 come out as
// the escapes of their bytes, and every other one, the neighbours of each
// range among them, as it stands.
TEST(Printable, EscapesEveryFormatCharacterAndNothingElse) {
    const std::pair<char32_t, char32_t> format[] = {
        {0x00ad, 0x00ad},   {0x0600, 0x0605},   {0x061c, 0x061c},   {0x06dd, 0x06dd},
        {0x070f, 0x070f},   {0x0890, 0x0891},   {0x08e2, 0x08e2},   {0x180e, 0x180e},
        {0x200b, 0x200f},   {0x202a, 0x202e},   {0x2060, 0x2064},   {0x2066, 0x206f},
        {0xfeff, 0xfeff},   {0xfff9, 0xfffb},   {0x110bd, 0x110bd}, {0x110cd, 0x110cd},
        {0x13430, 0x1343f}, {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a}, {0xe0001, 0xe0001},
        {0xe0020, 0xe007f},
    };
    const auto hidden = [&](char32_t cp) {
        if (cp < 0x20 || (cp >= 0x7f && cp <= 0x9f) || cp == 0x2028 || cp == 0x2029) return true;
        for (const auto& [first, last] : format)
            if (cp >= first && cp <= last) return true;
        return false;
    };
    std::vector<std::string> wrong;
    for (char32_t cp = 0; cp <= 0x10ffff && wrong.size() < 20; ++cp) {
        if (cp >= 0xd800 && cp <= 0xdfff) continue;
        const std::string text = utf8(cp);
        std::string escaped;
        for (const unsigned char b : text) {
            char x[8];
            std::snprintf(x, sizeof x, "\\x%02X", unsigned(b));
            escaped += x;
        }
        if (rec::printable(text) != (hidden(cp) ? escaped : text)) {
            char u[16];
            std::snprintf(u, sizeof u, "U+%04X", unsigned(cp));
            wrong.push_back(u);
        }
    }
    EXPECT_EQ(wrong, std::vector<std::string>{});
}


}  // namespace
