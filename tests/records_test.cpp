// The record layer: fixed-point fields, record layouts, console bytes,
// free-format and line reads, the report file and its name.
#include "records/records.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace {

using rec::Console;
using rec::InputError;

// Expected values for the edit and overflow cases below; 1e39 read into a float must compare equal
// to this one.
constexpr float INF = std::numeric_limits<float>::infinity();
// Only const, since std::nanf is not a constexpr function. NaN differs even from itself, so the
// cases below check it through the text it produces.
const float NaN = std::nanf("");

// ---------------------------------------------------------------------------
// Fixed-point fields

struct FieldCase {
    float value;
    // Field width in characters and digits after the point: 12.3456 with w 8 and d 3 rounds to
    // 12.346 and gets two leading blanks to make eight characters.
    int w, d;
    // The exact result, leading blanks included; its length equals w in every case, also when the
    // field is filled with asterisks.
    const char* text;
};

// A value that does not fit turns the whole field into asterisks instead of losing digits. Ties
// are decided on the binary value: 0.0625 is exact in a float and lies midway between 0.062 and
// 0.063, so it takes the even 0.062, while 0.1875 takes 0.188.
TEST(FixedField, EditsRoundsAndOverflows) {
    const FieldCase cases[] = {
        {12.3456f, 8, 3, "  12.346"},
        {0.5f, 8, 3, "   0.500"},
        {-0.5f, 8, 3, "  -0.500"},
        {0.0f, 8, 3, "   0.000"},
        {-0.0f, 8, 3, "  -0.000"},   // the sign bit shows, as for any negative zero
        {10000.0f, 8, 3, "********"},
        {-999.9999f, 8, 3, "********"},   // rounds to -1000.000: nine characters
        {9999.999f, 8, 3, "9999.999"},    // fills the field, no leading blank
        {-999.0f, 8, 3, "-999.000"},
        {-1000.0f, 9, 3, "-1000.000"},
        {10000.0f, 9, 3, "10000.000"},
        {-0.5f, 8, 5, "-0.50000"},
        {123.0f, 8, 5, "********"},
        {1.0f, 8, 2, "    1.00"},
        {-1234.5678f, 10, 3, " -1234.568"},
        {3e38f, 10, 3, "**********"},
        // Ties on the exact binary value go to even; other values round to
        // the nearest of their exact binary value.
        {0.0625f, 8, 3, "   0.062"},
        {0.1875f, 8, 3, "   0.188"},
        {2.5f, 4, 0, "  2."},
        {3.5f, 4, 0, "  4."},
        {0.125f, 5, 2, " 0.12"},
        {1.005f, 8, 2, "    1.00"},  // 1.005f lies just below 1.005
        // A negative value that rounds to zero keeps its sign.
        {-0.0001f, 8, 3, "  -0.000"},
        {-0.0004f, 5, 3, "-.000"},
        // Short of room the 0 before the point goes first, then the field.
        {-0.5f, 5, 3, "-.500"},
        {0.5f, 4, 3, ".500"},
        {0.5f, 5, 3, "0.500"},
        {-0.5f, 4, 3, "****"},
        {-0.5f, 6, 3, "-0.500"},
        // Not-a-number and the infinities as words where they fit.
        {NaN, 8, 3, "     NaN"},
        {NaN, 3, 1, "NaN"},
        {NaN, 2, 1, "**"},
        {INF, 8, 3, "Infinity"},
        {INF, 10, 3, "  Infinity"},
        {INF, 7, 3, "    Inf"},
        {INF, 2, 1, "**"},
        {-INF, 9, 3, "-Infinity"},
        {-INF, 8, 3, "    -Inf"},
        {-INF, 3, 1, "***"},
    };
    // The value and its width and digits go into the message, because a wrong text alone would not
    // tell which row of the table failed.
    for (const FieldCase& c : cases)
        EXPECT_EQ(rec::fixedField(c.value, c.w, c.d), c.text) << c.value << " in F" << c.w << '.' << c.d;
}

// ---------------------------------------------------------------------------
// Record layouts

TEST(Layout, LiteralsFieldsAndBreaks) {
    // The seven characters of the literal, a field of eight and one of ten make a first record of
    // 25 characters; the break then starts the second record.
    const rec::Elem l[] = {rec::lit(" Point:"), rec::fld(8, 3), rec::fld(10, 3), rec::brk(), rec::lit(" Next")};
    // Only fields take values, in order: 1.0 goes to the first, -2.5 to the second. Literals and
    // breaks use none.
    const float v[] = {1.0f, -2.5f};
    const rec::Records r = rec::layout(l, v);
    EXPECT_EQ(r.records, (std::vector<std::string>{" Point:   1.000    -2.500", " Next"}));
    EXPECT_FALSE(r.prompt);
}

TEST(Layout, LeadingBreakWritesAnEmptyRecordFirst) {
    // A break ends the record being built even when nothing is in it yet, which is how a layout
    // gets a blank line before its text. No values are passed, as no element needs one.
    const rec::Elem l[] = {rec::brk(), rec::lit(" Option 1 Outputs:")};
    const rec::Records r = rec::layout(l);
    EXPECT_EQ(r.records, (std::vector<std::string>{"", " Option 1 Outputs:"}));
}

TEST(Layout, RepeatedFieldEndsWhereTheValuesEnd) {
    // Up to seven fields of width 9 with three decimals. The literal behind them shows whether the
    // layout went on after the repeated field or stopped inside it.
    const rec::Elem l[] = {rec::rfld(7, 9, 3), rec::lit(" never")};
    const std::vector<float> seven = {1, 2, 3, 4, 5, 6, 7};
    const std::vector<float> eight = {1, 2, 3, 4, 5, 6, 7, 8};

    // Six values leave the seventh repetition without one, so the layout stops there: 6 * 9 = 54
    // characters and no literal.
    const rec::Records six = rec::layout(l, std::span(seven).first(6));
    ASSERT_EQ(six.records.size(), 1u);
    EXPECT_EQ(six.records[0].size(), 54u);
    // The sixth field starts at 5 * 9 = 45, and nothing may follow it.
    EXPECT_EQ(six.records[0].substr(45), "    6.000");

    // Seven values: the row is full and the literal after it is written.
    const rec::Records full = rec::layout(l, seven);
    ASSERT_EQ(full.records.size(), 1u);
    // Seven fields of nine characters, then the six of the literal with its leading blank.
    EXPECT_EQ(full.records[0].size(), 63u + 6u);
    EXPECT_EQ(full.records[0].substr(54), "    7.000 never");

    const rec::Elem row[] = {rec::rfld(7, 9, 3)};
    // With no element after the row, running out of values and reaching the end of the layout give
    // the same record.
    EXPECT_EQ(rec::layout(row, seven).records[0].size(), 63u);
    EXPECT_EQ(rec::layout(row, eight).records[0].size(), 63u);  // extra values unused
}

// The layout stops at the first field that finds no value, not at the end of the values: with one
// value the literal before the second field is still written, and everything from that field on is
// dropped.
TEST(Layout, RunningOutOfValuesStopsTheRestOfTheLayout) {
    const rec::Elem l[] = {rec::lit(" a"), rec::fld(8, 3), rec::brk(), rec::lit(" b"), rec::fld(8, 3),
                           rec::lit(" c"), rec::brk(), rec::lit(" d"), rec::promptMark()};
    const float one[] = {1.0f};
    const rec::Records r = rec::layout(l, one);
    EXPECT_EQ(r.records, (std::vector<std::string>{" a   1.000", " b"}));
    EXPECT_FALSE(r.prompt);  // the closing mark was never reached

    const float two[] = {1.0f, 2.0f};
    const rec::Records all = rec::layout(l, two);
    EXPECT_EQ(all.records, (std::vector<std::string>{" a   1.000", " b   2.000 c", " d"}));
    EXPECT_TRUE(all.prompt);
}

TEST(Layout, PromptMarkOnlyCountsAtTheEnd) {
    const rec::Elem p[] = {rec::lit(" Enter option "), rec::promptMark()};
    const rec::Records r = rec::layout(p);
    EXPECT_EQ(r.records, (std::vector<std::string>{" Enter option "}));
    EXPECT_TRUE(r.prompt);

    // A mark with an element after it adds neither text nor a break, so the two literals join into
    // one record and the prompt flag stays off.
    const rec::Elem mid[] = {rec::lit(" x"), rec::promptMark(), rec::lit("y")};
    EXPECT_FALSE(rec::layout(mid).prompt);
    EXPECT_EQ(rec::layout(mid).records, (std::vector<std::string>{" xy"}));
}

TEST(Trim, BlanksAndTabsAtBothEnds) {
    // The blank inside the text stays; only the ends are cut. Text made up of blanks and tabs
    // alone becomes empty.
    EXPECT_EQ(rec::trim("  a b \t"), "a b");
    EXPECT_EQ(rec::trim("\t \t"), "");
    EXPECT_EQ(rec::trim(""), "");
}

// Quoted in a message: one line, nothing that steers the terminal.
TEST(Printable, EscapesControlsAndBytesThatAreNotUtf8) {
    // Some literals are written in two pieces, such as the byte 9b followed by 31m, because a hex
    // escape takes in every hex digit after it. The text with a zero byte gives its length, as a
    // string built from a plain literal would end at that byte.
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
    // The message shows the escaped form, since the raw text holds controls that would act on the
    // terminal of whoever runs the test.
    for (const auto& c : cases) EXPECT_EQ(rec::printable(c.text), c.shown) << c.shown;
    // Long text is cut: of 300 characters the first 256 stay and three points mark the cut.
    EXPECT_EQ(rec::printable(std::string(300, 'x')), std::string(256, 'x') + "...");
}

// Encodes one character in one to four bytes by its size. U+20AC takes the three-byte form: 0xe0 |
// 2, 0x80 | 2 and 0x80 | 0x2c give e2 82 ac, the euro sign of the table above. Surrogates are not
// told apart here, so the caller has to leave them out.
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
    // First and last character of each range, both included. The gaps matter as much as the
    // ranges: U+2065 lies between two of them and must come out unchanged.
    const std::pair<char32_t, char32_t> format[] = {
        {0x00ad, 0x00ad},   {0x0600, 0x0605},   {0x061c, 0x061c},   {0x06dd, 0x06dd},
        {0x070f, 0x070f},   {0x0890, 0x0891},   {0x08e2, 0x08e2},   {0x180e, 0x180e},
        {0x200b, 0x200f},   {0x202a, 0x202e},   {0x2060, 0x2064},   {0x2066, 0x206f},
        {0xfeff, 0xfeff},   {0xfff9, 0xfffb},   {0x110bd, 0x110bd}, {0x110cd, 0x110cd},
        {0x13430, 0x1343f}, {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a}, {0xe0001, 0xe0001},
        {0xe0020, 0xe007f},
    };
    // The expected answer, worked out from the table and not from the function under test, so that
    // the two can disagree.
    const auto hidden = [&](char32_t cp) {
        // The controls are those below 0x20 and the run from 0x7f to 0x9f, which joins DEL to the
        // C1 controls. They and the two separators are not of category Cf, so the table lacks
        // them.
        if (cp < 0x20 || (cp >= 0x7f && cp <= 0x9f) || cp == 0x2028 || cp == 0x2029) return true;
        for (const auto& [first, last] : format)
            if (cp >= first && cp <= last) return true;
        return false;
    };
    // Collects the failing characters instead of checking each one, and the loop ends at twenty,
    // so a broken range gives a short list and not thousands of messages.
    std::vector<std::string> wrong;
    for (char32_t cp = 0; cp <= 0x10ffff && wrong.size() < 20; ++cp) {
        // Surrogates have no valid UTF-8 form; their bytes are covered as malformed input in the
        // table test.
        if (cp >= 0xd800 && cp <= 0xdfff) continue;
        const std::string text = utf8(cp);
        std::string escaped;
        // The bytes are taken as unsigned char because a plain char may be signed: 0xc2 would then
        // widen to 0xffffffc2 and print as eight digits.
        for (const unsigned char b : text) {
            char x[8];
            std::snprintf(x, sizeof x, "\\x%02X", unsigned(b));
            escaped += x;
        }
        // Either all bytes of the character are escaped or none: U+00AD must give both \xC2 and
        // \xAD, never just one of them.
        if (rec::printable(text) != (hidden(cp) ? escaped : text)) {
            char u[16];
            std::snprintf(u, sizeof u, "U+%04X", unsigned(cp));
            wrong.push_back(u);
        }
    }
    // Comparing with an empty list makes a failure print the code points that were collected.
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

// ---------------------------------------------------------------------------
// Console bytes

struct Io {
    // The streams are declared before the console because members are built in declaration order
    // and the console's constructor is given both of them.
    std::istringstream in;
    std::ostringstream out;
    Console con;
    // The terminal flag defaults to false, the case in which typed answers do not show on the
    // output and the console has to end prompt lines itself.
    explicit Io(const std::string& input, bool terminal = false) : in(input), con(in, out, terminal) {}
};

TEST(ConsoleOutput, CarriageControl) {
    // The first character of a record chooses what goes out before its text and is not shown
    // itself: blank one line end, 0 two, 1 a line end and a form feed, + a carriage return. An
    // empty record counts as a blank line, and the very first record gets no line end before it.
    Io io("");
    io.con.record(" A");
    io.con.record("0B");
    io.con.record("1C");
    io.con.record("+D");
    io.con.record("");
    io.con.record("x");   // any other character: own line
    io.con.record("+");   // empty overprint
    // A record's line stays open until the next one, which lets + return to its start; finish
    // therefore has to write the last line end.
    io.con.finish();
    EXPECT_EQ(io.out.str(), "A\n\nB\n\fC\rD\n\n\r\n");
}

TEST(ConsoleOutput, PlainShowsTheWholeRecord) {
    Io io("");
    io.con.record(" head");
    // A number that fills its field puts a digit first. As a record this one would lose its 1 and
    // start a new page; plain keeps the character and only starts a new line.
    io.con.plain("10000.000    1.000");
    io.con.plain("1nothing special");
    io.con.finish();
    EXPECT_EQ(io.out.str(), "head\n10000.000    1.000\n1nothing special\n");
}

TEST(ConsoleOutput, PromptThenReadEndsTheLineOnlyWithoutATerminal) {
    // On a terminal the user's Enter moves the cursor to the next line, so the output needs no
    // line end of its own and the next record follows the prompt directly in the captured bytes.
    // From a file nothing echoes, and the console writes the line end.
    for (bool terminal : {false, true}) {
        Io io("5\n", terminal);
        float x = 0;
        io.con.record(" Offset Dual Reflector");
        io.con.prompt(" Enter type ");
        io.con.read({&x});
        io.con.record(" next");
        io.con.finish();
        EXPECT_EQ(x, 5.0f);
        EXPECT_EQ(io.out.str(), terminal ? "Offset Dual Reflector\nEnter type next\n"
                                         : "Offset Dual Reflector\nEnter type \nnext\n");
    }
}

TEST(ConsoleOutput, FailedReadLeavesTheLineForFinish) {
    for (bool terminal : {false, true}) {
        Io io("", terminal);
        float x = 0;
        io.con.prompt(" Enter type ");
        // No line was entered, so nothing has ended the prompt's line. The read leaves it open in
        // both modes and finish adds exactly one line end.
        EXPECT_THROW(io.con.read({&x}), InputError);
        io.con.finish();
        EXPECT_EQ(io.out.str(), "Enter type \n");
    }
}

TEST(ConsoleOutput, WriteOfRecordsAndStop) {
    Io io("");
    const rec::Elem l[] = {rec::brk(), rec::lit(" Vary one parameter? "), rec::promptMark()};
    // The layout's leading break gives an empty record, seen here as the first line end; the
    // prompt's line is still open when stop comes and is ended before the closing message.
    io.con.write(rec::layout(l));
    io.con.stop();
    EXPECT_EQ(io.out.str(), "\nVary one parameter? \nStop - Program terminated.\n");

    Io io2("");
    io2.con.record(" last");
    io2.con.stop();
    // After stop no line is open any more, so a finish that follows adds nothing.
    io2.con.finish();
    EXPECT_EQ(io2.out.str(), "last\nStop - Program terminated.\n");
}

// An output buffer that only shows its bytes when flushed, and an input
// buffer that notes what had been shown when the read asked for input.
class HeldOutput : public std::streambuf {
public:
    std::string shown;
    HeldOutput() { setp(buf_, buf_ + sizeof buf_); }
protected:
    // Moves the waiting bytes to shown and empties the buffer; a flush of the stream ends up here.
    int sync() override {
        shown.append(pbase(), pptr());
        setp(buf_, buf_ + sizeof buf_);
        return 0;
    }
    // Called when the buffer is full: sync makes room, then the character that did not fit is
    // stored. The result 0 differs from eof and so means success.
    int_type overflow(int_type c) override {
        sync();
        if (c != traits_type::eof()) { *pptr() = char(c); pbump(1); }
        return 0;
    }
private:
    // Far larger than the text of the test, so bytes reach shown through a flush and not because
    // the buffer ran full.
    char buf_[4096];
};

class WatchingInput : public std::streambuf {
public:
    WatchingInput(std::string data, std::function<void()> onWait) : data_(std::move(data)), onWait_(std::move(onWait)) {}
protected:
    // The stream calls this when it has no characters left, the moment at which a real read would
    // wait. The callback runs before any data is handed over; a second call reports the end of
    // input. The data must not be empty, since its first character is returned.
    int_type underflow() override {
        if (done_) return traits_type::eof();
        onWait_();
        done_ = true;
        setg(data_.data(), data_.data(), data_.data() + data_.size());
        return traits_type::to_int_type(data_[0]);
    }
private:
    std::string data_;
    std::function<void()> onWait_;
    bool done_ = false;
};

TEST(ConsoleOutput, PromptIsShownBeforeTheReadWaits) {
    HeldOutput held;
    std::ostream out(&held);
    std::string seen;
    // Takes a copy of what is visible at the first request for input; looking after the read would
    // not show whether the flush came before it.
    WatchingInput watch("1\n", [&] { seen = held.shown; });
    std::istream in(&watch);
    Console con(in, out, true);
    con.record(" banner");
    con.prompt(" Enter output file ");
    (void)con.line(70);
    // The prompt is there without a line end: the read had not returned when the copy was made.
    EXPECT_EQ(seen, "banner\nEnter output file ");
}

// Whether the answers echo on the console's output: one and the same
// terminal, also when input was opened as /dev/tty, whose own device number
// is not that of the terminal. Run in a child that makes a new pseudo-
// terminal its controlling terminal, so that /dev/tty names it.
TEST(ConsoleOutput, AnswersEchoOnlyOnTheSameTerminal) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child leaves through _exit on every path, so it neither goes on with the other tests nor
    // writes out buffers copied from the parent. Its exit status carries the result.
    if (pid == 0) {
        auto openPty = [](int& master) {
            master = posix_openpt(O_RDWR | O_NOCTTY);
            if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) _exit(10);
            // Copied into a string at once, because ptsname returns a static buffer that the call
            // for the second terminal may overwrite.
            return std::string(ptsname(master));
        };
        // A new session starts without a controlling terminal, which the open below needs in order
        // to acquire one. A forked child is no process group leader, so setsid is allowed.
        if (setsid() < 0) _exit(11);
        int m1, m2;
        const std::string first = openPty(m1), second = openPty(m2);
        // Opened without O_NOCTTY on purpose, and before /dev/tty, which can only be opened once
        // the session has a controlling terminal.
        const int term = ::open(first.c_str(), O_RDWR);  // the controlling terminal
        const int other = ::open(second.c_str(), O_RDWR | O_NOCTTY);
        const int tty = ::open("/dev/tty", O_RDWR);
        const int file = ::open("/dev/null", O_RDWR);
        if (term < 0 || other < 0 || tty < 0 || file < 0) _exit(12);
        // One bit for each check, so that a single exit status names all that failed: 6 would mean
        // that both checks with /dev/tty on one side went wrong.
        int fails = 0;
        if (!rec::answersEcho(term, term)) fails |= 1;
        if (!rec::answersEcho(tty, term)) fails |= 2;   // input opened as /dev/tty
        if (!rec::answersEcho(term, tty)) fails |= 4;
        if (rec::answersEcho(tty, other)) fails |= 8;   // another terminal
        if (rec::answersEcho(term, file) || rec::answersEcho(file, term)) fails |= 16;
        _exit(fails);
    }
    int st = 0;
    ASSERT_EQ(waitpid(pid, &st, 0), pid);
    // A child ended by a signal has no exit status to look at and fails here.
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 0) << "failed checks (bits): " << WEXITSTATUS(st);
}

// ---------------------------------------------------------------------------
// Free-format reads

struct ReadCase {
    const char* input;
    // What the three variables hold after the read. They start as 7, 8 and 9, so one of these
    // numbers in its own place means that the variable was left alone.
    float expect[3];
};

TEST(FreeFormat, ThreeRealsFromOneOrMoreLines) {
    // Values are separated by blanks, tabs, line ends or a comma, and r*c stands for c given r
    // times: "1 2*5" fills the variables with 1, 5 and 5, and repetitions beyond the last variable
    // are dropped. Size is no error for a real: 1e39 becomes infinity, 1e-50 becomes 0, and
    // 16777217, which a float cannot hold, becomes 16777216.
    const ReadCase cases[] = {
        {"1 2 3\n", {1, 2, 3}},
        {"0,,5\n", {0, 8, 5}},          // null value between two commas
        {"0/\n", {0, 8, 9}},            // slash ends the read
        {"/\n", {7, 8, 9}},
        {"1 2/ 3\n", {1, 2, 9}},
        {"3*2\n", {2, 2, 2}},
        {"5*1\n", {1, 1, 1}},
        {"1 2*5\n", {1, 5, 5}},
        {"2*,4\n", {7, 8, 4}},          // r* gives r null values
        {"2* 4\n", {7, 8, 4}},
        {"1*,2*/\n", {7, 8, 9}},
        {"0 10\n1\n", {0, 10, 1}},
        {",5,6\n", {7, 5, 6}},          // a leading comma is a null value
        {" , , 6\n", {7, 8, 6}},
        {"1,\n,3\n", {1, 8, 3}},        // a line end between commas is a blank
        {"1,\n2\n3\n", {1, 2, 3}},
        {"\n\n   \n1 2 3\n", {1, 2, 3}}, // empty lines are passed over
        {"  1 ,  2 , 3  \n", {1, 2, 3}},
        {"1\t2\t3\r\n", {1, 2, 3}},
        {"1 2 3", {1, 2, 3}},           // last line without a line end
        {"1,2,3,4,x\n", {1, 2, 3}},     // the rest of the line is dropped
        {"2.5E3 2.5d3 1e-2\n", {2500, 2500, 0.01f}},
        {"-2.5D-1 +3.E+1 4e0\n", {-0.25f, 30, 4}},
        {".5 -.5 +3.\n", {0.5f, -0.5f, 3}},
        {"0.1 16777217 -0\n", {0.1f, 16777216.0f, -0.0f}},
        {"1e39 -1e39 1e-50\n", {INF, -INF, 0}},
        {"1e-40 1 1\n", {1e-40f, 1, 1}},
    };
    for (const ReadCase& c : cases) {
        Io io(c.input);
        float a = 7, b = 8, x = 9;
        io.con.read({&a, &b, &x});
        EXPECT_EQ(a, c.expect[0]) << '"' << c.input << '"';
        EXPECT_EQ(b, c.expect[1]) << '"' << c.input << '"';
        EXPECT_EQ(x, c.expect[2]) << '"' << c.input << '"';
    }
}

TEST(FreeFormat, NextReadStartsOnANewLine) {
    // The first read drops the 4 with its line. In the second the slash ends the read before the
    // third variable, which keeps its 3 although a 7 follows on the line.
    Io io("1 2 3 4\n5 6/ 7\n8,9\n");
    float a = 0, b = 0, c = 0;
    io.con.read({&a, &b, &c});
    EXPECT_EQ(c, 3.0f);
    io.con.read({&a, &b, &c});
    EXPECT_EQ(a, 5.0f);
    EXPECT_EQ(b, 6.0f);
    EXPECT_EQ(c, 3.0f);
    io.con.read({&a});
    EXPECT_EQ(a, 8.0f);
    EXPECT_THROW(io.con.read({&a}), InputError);  // 9 went with its line
}

TEST(FreeFormat, IntegersAndMixedVariables) {
    // The smallest integer is written as -2147483647 - 1 because the literal 2147483648 does not
    // fit a 32-bit int.
    struct { const char* input; std::int32_t value; } ints[] = {
        {"17\n", 17}, {"+7\n", 7}, {"-0\n", 0}, {"0017\n", 17},
        {"2147483647\n", 2147483647}, {"-2147483648\n", -2147483647 - 1},
    };
    for (const auto& c : ints) {
        Io io(c.input);
        // Starts at 99, which no case expects, so a read that stores nothing is noticed.
        std::int32_t n = 99;
        io.con.read({&n});
        EXPECT_EQ(n, c.value) << c.input;
    }
    Io io("3 2.5\n2*4\n");
    std::int32_t n = 0;
    float x = 0;
    io.con.read({&n, &x});
    EXPECT_EQ(n, 3);
    EXPECT_EQ(x, 2.5f);
    // One repeated value serves variables of different types, each converting it for itself: 4 for
    // the integer, 4.0 for the real.
    io.con.read({&n, &x});
    EXPECT_EQ(n, 4);
    EXPECT_EQ(x, 4.0f);
}

TEST(FreeFormat, MalformedValuesAndEndOfInput) {
    // The flag picks the type of the variable read, as 1.5 is wrong only for an integer. A null
    // message means that any one-line text will do. Unlike a real, an integer out of range is an
    // error, and so is a repeat count of 0 or one too large.
    struct { const char* input; bool integer; const char* message; } cases[] = {
        {"1.5\n", true, "input error: '1.5' is not an integer"},
        {"1e3\n", true, nullptr},
        {"12a\n", true, nullptr},
        {"-\n", true, nullptr},
        {"2147483648\n", true, nullptr},
        {"-2147483649\n", true, nullptr},
        {"99999999999999999999\n", true, nullptr},
        {"abc\n", false, "input error: 'abc' is not a number"},
        {"1.2.3\n", false, nullptr},
        {"1e\n", false, nullptr},
        {"1e+\n", false, nullptr},
        {"e5\n", false, nullptr},
        {".\n", false, nullptr},
        {"+\n", false, nullptr},
        {"1.5x\n", false, nullptr},
        {"1+2\n", false, nullptr},
        {"inf\n", false, nullptr},
        {"nan\n", false, nullptr},
        {"0x10\n", false, nullptr},
        {"0*1\n", false, nullptr},
        {"*5\n", false, nullptr},
        {"-2*5\n", false, nullptr},
        {"2**5\n", false, nullptr},
        {"99999999999*1\n", false, nullptr},
        {"a\rb\n", false, "input error: 'a\\x0Db' is not a number"},
        {"", false, "input error: end of input"},
        {"\n\n  \n", true, "input error: end of input"},
    };
    for (const auto& c : cases) {
        Io io(c.input);
        std::int32_t n = 0;
        float x = 0;
        try {
            if (c.integer) io.con.read({&n});
            else io.con.read({&x});
            // Reached only if the read returned. An exception of another type is not caught below
            // and fails the test as well.
            ADD_FAILURE() << "no error for \"" << c.input << '"';
        } catch (const InputError& e) {
            const std::string m = e.what();
            EXPECT_EQ(m.find_first_of("\r\n"), std::string::npos) << m;
            // The braces keep the if from pairing with the if and else that the EXPECT_EQ macro
            // contains.
            if (c.message) { EXPECT_EQ(m, c.message); }
        }
    }
    // The end of input part-way through a read.
    Io io("1 2\n");
    float a = 0, b = 0, x = 0;
    // The line fills two of three variables, so the read asks for another line, and the end of
    // input there is an error even though some values came in.
    EXPECT_THROW(io.con.read({&a, &b, &x}), InputError);
}

// ---------------------------------------------------------------------------
// Line reads

TEST(LineRead, PadsCutsAndTakesOneLine) {
    // Each call uses up one whole line: the second takes abc from abcdefgh and the next already
    // sees rest. The carriage return before a line end is not part of the text, a tab becomes one
    // blank, an empty line is a valid answer of blanks, and the last line needs no line end.
    Io io("abc\nabcdefgh\nrest\nab\r\na\tb\n\nlast");
    EXPECT_EQ(io.con.line(5), "abc  ");
    EXPECT_EQ(io.con.line(3), "abc");
    EXPECT_EQ(io.con.line(4), "rest");  // the cut-off rest of the line went with it
    EXPECT_EQ(io.con.line(3), "ab ");
    EXPECT_EQ(io.con.line(3), "a b");
    EXPECT_EQ(io.con.line(2), "  ");
    EXPECT_EQ(io.con.line(6), "last  ");
    EXPECT_THROW(io.con.line(6), InputError);
}

// ---------------------------------------------------------------------------
// The report file

class ReportFile : public ::testing::Test {
protected:
    // A directory for each test, named after it, so that tests of this fixture do not meet each
    // other's files.
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("kolvane_records_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left; an old file would change the tests that
        // expect a missing one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    static std::string slurp(const std::filesystem::path& p) {
        // Binary mode, so that the CR LF pairs reach the comparison byte for byte.
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    static void put(const std::filesystem::path& p, const std::string& s) {
        std::ofstream f(p, std::ios::binary);
        f << s;
    }
};

TEST_F(ReportFile, RecordsEndInCrLf) {
    const auto p = dir / "out.txt";
    rec::Report rep;
    rep.open(p.string());
    EXPECT_TRUE(rep.isOpen());
    const rec::Elem l[] = {rec::brk(), rec::lit(" Offset Gregorian Dual Reflector"), rec::promptMark()};
    // The file gets the records as they are: the leading blank stays, the break gives an empty
    // record, and the prompt mark has no effect. The 1 that begins the next record is likewise
    // plain text here.
    rep.write(rec::layout(l));
    rep.record("10000.000");
    rep.close();
    EXPECT_FALSE(rep.isOpen());
    EXPECT_EQ(slurp(p), "\r\n Offset Gregorian Dual Reflector\r\n10000.000\r\n");
}

TEST_F(ReportFile, ExistingFileKeptUntilTheFirstRecord) {
    const auto p = dir / "old.txt";
    put(p, "old contents that are longer\r\n");
    {
        // Opening and closing without a record must not empty the file, so a run that ends before
        // its first output leaves an earlier report intact.
        rec::Report rep;
        rep.open(p.string());
        rep.close();
    }
    EXPECT_EQ(slurp(p), "old contents that are longer\r\n");

    rec::Report rep;
    rep.open(p.string());
    // The first record replaces the old contents altogether; the new text is shorter, so a
    // remainder of the old would show behind it.
    rep.record(" new");
    // Looked at before close as well, to show that flush alone brings the record into the file.
    rep.flush();
    EXPECT_EQ(slurp(p), " new\r\n");
    rep.close();
    EXPECT_EQ(slurp(p), " new\r\n");
}

TEST_F(ReportFile, MissingFileIsCreated) {
    const auto p = dir / "new.txt";
    rec::Report rep;
    rep.open(p.string());
    // The file exists as soon as open returns, before any record is written.
    EXPECT_TRUE(std::filesystem::exists(p));
    rep.close();
    EXPECT_EQ(slurp(p), "");
}

TEST_F(ReportFile, OpenAndWriteFailuresNameTheFile) {
    // Neither directory exists and open creates none, so the system's reason is that there is no
    // such file or directory.
    const std::string name = (dir / "no" / "such" / "out.txt").string();
    rec::Report rep;
    try {
        rep.open(name);
        ADD_FAILURE() << "opened " << name;
    } catch (const InputError& e) {
        EXPECT_EQ(std::string(e.what()), "cannot open report file '" + name + "': No such file or directory");
    }

    // A Linux device that opens normally and refuses every write for lack of space; the check
    // passes over this part on systems without it.
    if (std::filesystem::exists("/dev/full")) {
        rec::Report full;
        full.open("/dev/full");
        try {
            // Records may wait in a buffer, so the error can come from a later record or only from
            // the flush. About 3 MB in all, 33 bytes a record, and either place satisfies the
            // test.
            for (int k = 0; k < 100000; ++k) full.record(" a record that fills the buffer");
            full.flush();
            ADD_FAILURE() << "write to /dev/full succeeded";
        } catch (const InputError& e) {
            EXPECT_NE(std::string(e.what()).find("'/dev/full'"), std::string::npos) << e.what();
        }
    }
}

// ---------------------------------------------------------------------------
// The report file name

TEST(ReportName, TypedThenArgumentThenAsked) {
    // Writable arrays, because the function takes its arguments in the form of main's argc and
    // argv, whose elements are char pointers.
    char prog[] = "kolvane";
    char arg[] = "  arg.txt ";
    char blank[] = "   ";
    char* withArg[] = {prog, arg, nullptr};
    char* withBlank[] = {prog, blank, nullptr};
    char* none[] = {prog, nullptr};

    {
        Io io("");
        // A typed name wins over the argument, loses the blanks around it and causes no question,
        // hence the empty output.
        EXPECT_EQ(rec::reportName(io.con, "  typed.txt   ", false, 2, withArg), "typed.txt");
        EXPECT_EQ(io.out.str(), "");
    }
    {
        Io io("");
        // An answer of 70 blanks counts as none, so the argument is used, trimmed in the same way.
        EXPECT_EQ(rec::reportName(io.con, std::string(70, ' '), false, 2, withArg), "arg.txt");
    }
    {
        // A blank argument counts as none too. The first two lines are blank and the question is
        // repeated after each, so it appears three times in the output.
        Io io("\n   \n asked.txt \n");
        EXPECT_EQ(rec::reportName(io.con, "", false, 2, withBlank), "asked.txt");
        io.con.finish();
        EXPECT_EQ(io.out.str(), "Enter a name for the output file \n"
                                "Enter a name for the output file \n"
                                "Enter a name for the output file \n");
    }
    {
        Io io("");
        // With no name from any source the end of input ends the asking; otherwise the loop would
        // go on forever.
        EXPECT_THROW(rec::reportName(io.con, "", false, 1, none), InputError);
    }
    // A typed name that goes on past 70 characters names no file, neither at
    // the first prompt nor when asked again; blanks after it do not count.
    {
        Io io("");
        // The flag says that the typed line went on past its 70 characters. That is an error even
        // with a usable argument at hand: the report must not go to a file other than the one
        // typed.
        EXPECT_THROW(rec::reportName(io.con, std::string(70, 'a'), true, 2, withArg), InputError);
    }
    {
        // 71 characters: cutting the name to 70 would quietly name another file.
        Io io(std::string(70, 'b') + "c\n");
        EXPECT_THROW(rec::reportName(io.con, "", false, 1, none), InputError);
    }
    {
        // 76 characters, but only blanks lie past the 70th, so the name is complete and accepted.
        Io io(std::string(70, 'b') + "      \n");
        EXPECT_EQ(rec::reportName(io.con, "", false, 1, none), std::string(70, 'b'));
    }
}

}  // namespace
