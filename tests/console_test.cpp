// The console: console records and their carriage control, prompts, and
// the free-format and line reads of the designer's answers.
#include "records/console.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "records/report.h"
#include "tests/support/streams.h"

namespace {

using namespace std::chrono_literals;
using rec::Console;
using rec::IoError;

constexpr float INF = std::numeric_limits<float>::infinity();

// ---------------------------------------------------------------------------
// Console bytes

// The console as the program has it: answers from a pipe, output into a
// memory file; a report that is never opened.
struct Io {
    rec::Report rep;
    kt::Fd in, out;
    Console con;
    explicit Io(const std::string& input, bool terminal = false)
        : in(kt::inputOf(input)), out(kt::memoryFile()), con(in.get(), out.get(), terminal, rep) {}
    std::string shown() const { return kt::contents(out.get()); }
};

TEST(ConsoleOutput, CarriageControl) {
    Io io("");
    io.con.record(" A");
    io.con.record("0B");
    io.con.record("1C");
    io.con.record("+D");
    io.con.record("");
    io.con.record("x");   // any other character: own line
    io.con.record("+");   // empty overprint
    io.con.finish();
    EXPECT_EQ(io.shown(), "A\n\nB\n\fC\rD\n\n\r\n");
}

TEST(ConsoleOutput, PlainShowsTheWholeRecord) {
    Io io("");
    io.con.record(" head");
    io.con.plain("10000.000    1.000");
    io.con.plain("1nothing special");
    io.con.finish();
    EXPECT_EQ(io.shown(), "head\n10000.000    1.000\n1nothing special\n");
}

TEST(ConsoleOutput, PromptThenReadEndsTheLineOnlyWithoutATerminal) {
    for (bool terminal : {false, true}) {
        Io io("5\n", terminal);
        float x = 0;
        io.con.record(" Offset Dual Reflector");
        io.con.prompt(" Enter type ");
        io.con.readValues({&x});
        io.con.record(" next");
        io.con.finish();
        EXPECT_EQ(x, 5.0f);
        EXPECT_EQ(io.shown(), terminal ? "Offset Dual Reflector\nEnter type next\n"
                                         : "Offset Dual Reflector\nEnter type \nnext\n");
    }
}

TEST(ConsoleOutput, FailedReadLeavesTheLineForFinish) {
    for (bool terminal : {false, true}) {
        Io io("", terminal);
        float x = 0;
        io.con.prompt(" Enter type ");
        EXPECT_THROW(io.con.readValues({&x}), IoError);
        io.con.finish();
        EXPECT_EQ(io.shown(), "Enter type \n");
    }
}

TEST(ConsoleOutput, WriteOfRecordsAndStop) {
    Io io("");
    const rec::Elem l[] = {rec::brk(), rec::lit(" Vary one parameter? "), rec::promptMark()};
    io.con.show(rec::layout(l));
    io.con.stop();
    EXPECT_EQ(io.shown(), "\nVary one parameter? \nStop - Program terminated.\n");

    Io io2("");
    io2.con.record(" last");
    io2.con.stop();
    io2.con.finish();
    EXPECT_EQ(io2.shown(), "last\nStop - Program terminated.\n");
}

// The prompt is on the console before the read waits: the answer is typed
// only once the prompt shows (by a thread that watches the output), so a
// prompt still held in the buffer would leave the read waiting until the
// thread gives up.
TEST(ConsoleOutput, PromptIsShownBeforeTheReadWaits) {
    rec::Report rep;
    kt::Pipe answers;
    const kt::Fd out = kt::memoryFile();
    Console con(answers.read.get(), out.get(), true, rep);
    std::string seen;
    std::thread typist([&] {
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (kt::contents(out.get()).find("Enter output file") == std::string::npos &&
               std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(1ms);
        seen = kt::contents(out.get());
        (void)!::write(answers.write.get(), "1\n", 2);
    });
    con.record(" banner");
    con.prompt(" Enter output file ");
    const std::string answer = con.line(70);
    typist.join();
    EXPECT_EQ(seen, "banner\nEnter output file ");
    EXPECT_EQ(answer.substr(0, 2), "1 ");
}

// Whether the answers echo on the console's output: one and the same
// terminal, also when input was opened as /dev/tty, whose own device number
// is not that of the terminal. Run in a child that makes a new pseudo-
// terminal its controlling terminal, so that /dev/tty names it.
TEST(ConsoleOutput, AnswersEchoOnlyOnTheSameTerminal) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto openPty = [](int& master) {
            master = posix_openpt(O_RDWR | O_NOCTTY);
            if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) _exit(10);
            return std::string(ptsname(master));
        };
        if (setsid() < 0) _exit(11);
        int m1, m2;
        const std::string first = openPty(m1), second = openPty(m2);
        const int term = ::open(first.c_str(), O_RDWR);  // the controlling terminal
        const int other = ::open(second.c_str(), O_RDWR | O_NOCTTY);
        const int tty = ::open("/dev/tty", O_RDWR);
        const int file = ::open("/dev/null", O_RDWR);
        if (term < 0 || other < 0 || tty < 0 || file < 0) _exit(12);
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
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 0) << "failed checks (bits): " << WEXITSTATUS(st);
}

// ---------------------------------------------------------------------------
// Free-format reads

struct ReadCase {
    const char* input;
    float expect[3];
    std::uint32_t given;  // which of the three were typed, not left by a null value
};

TEST(FreeFormat, ThreeRealsFromOneOrMoreLines) {
    const ReadCase cases[] = {
        {"1 2 3\n", {1, 2, 3}, 7},
        {"7 8 9\n", {7, 8, 9}, 7},     // typed, though the values stay the same
        {"0,,5\n", {0, 8, 5}, 5},          // null value between two commas
        {"0/\n", {0, 8, 9}, 1},            // slash ends the read
        {"/\n", {7, 8, 9}, 0},
        {"1 2/ 3\n", {1, 2, 9}, 3},
        {"3*2\n", {2, 2, 2}, 7},
        {"5*1\n", {1, 1, 1}, 7},
        {"1 2*5\n", {1, 5, 5}, 7},
        {"2*,4\n", {7, 8, 4}, 4},          // r* gives r null values
        {"2* 4\n", {7, 8, 4}, 4},
        {"1*,2*/\n", {7, 8, 9}, 0},
        {"0 10\n1\n", {0, 10, 1}, 7},
        {",5,6\n", {7, 5, 6}, 6},          // a leading comma is a null value
        {" , , 6\n", {7, 8, 6}, 4},
        {"1,\n,3\n", {1, 8, 3}, 5},        // a line end between commas is a blank
        {"1,\n2\n3\n", {1, 2, 3}, 7},
        {"\n\n   \n1 2 3\n", {1, 2, 3}, 7}, // empty lines are passed over
        {"  1 ,  2 , 3  \n", {1, 2, 3}, 7},
        {"1\t2\t3\r\n", {1, 2, 3}, 7},
        {"1 2 3", {1, 2, 3}, 7},           // last line without a line end
        {"1,2,3,4,x\n", {1, 2, 3}, 7},     // the rest of the line is dropped
        {"2.5E3 2.5d3 1e-2\n", {2500, 2500, 0.01f}, 7},
        {"-2.5D-1 +3.E+1 4e0\n", {-0.25f, 30, 4}, 7},
        {".5 -.5 +3.\n", {0.5f, -0.5f, 3}, 7},
        {"0.1 16777217 -0\n", {0.1f, 16777216.0f, -0.0f}, 7},
        {"1e39 -1e39 1e-50\n", {INF, -INF, 0}, 7},
        {"1e-40 1 1\n", {1e-40f, 1, 1}, 7},
    };
    for (const ReadCase& c : cases) {
        Io io(c.input);
        float a = 7, b = 8, x = 9;
        EXPECT_EQ(io.con.readValues({&a, &b, &x}), c.given) << '"' << c.input << '"';
        EXPECT_EQ(a, c.expect[0]) << '"' << c.input << '"';
        EXPECT_EQ(b, c.expect[1]) << '"' << c.input << '"';
        EXPECT_EQ(x, c.expect[2]) << '"' << c.input << '"';
    }
}

TEST(FreeFormat, NextReadStartsOnANewLine) {
    Io io("1 2 3 4\n5 6/ 7\n8,9\n");
    float a = 0, b = 0, c = 0;
    io.con.readValues({&a, &b, &c});
    EXPECT_EQ(c, 3.0f);
    io.con.readValues({&a, &b, &c});
    EXPECT_EQ(a, 5.0f);
    EXPECT_EQ(b, 6.0f);
    EXPECT_EQ(c, 3.0f);
    io.con.readValues({&a});
    EXPECT_EQ(a, 8.0f);
    EXPECT_THROW(io.con.readValues({&a}), IoError);  // 9 went with its line
}

TEST(FreeFormat, IntegersAndMixedVariables) {
    struct { const char* input; std::int32_t value; } ints[] = {
        {"17\n", 17}, {"+7\n", 7}, {"-0\n", 0}, {"0017\n", 17},
        {"2147483647\n", 2147483647}, {"-2147483648\n", -2147483647 - 1},
    };
    for (const auto& c : ints) {
        Io io(c.input);
        std::int32_t n = 99;
        io.con.readValues({&n});
        EXPECT_EQ(n, c.value) << c.input;
    }
    Io io("3 2.5\n2*4\n");
    std::int32_t n = 0;
    float x = 0;
    io.con.readValues({&n, &x});
    EXPECT_EQ(n, 3);
    EXPECT_EQ(x, 2.5f);
    io.con.readValues({&n, &x});
    EXPECT_EQ(n, 4);
    EXPECT_EQ(x, 4.0f);
}

TEST(FreeFormat, MalformedValuesAndEndOfInput) {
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
            if (c.integer) io.con.readValues({&n});
            else io.con.readValues({&x});
            ADD_FAILURE() << "no error for \"" << c.input << '"';
        } catch (const IoError& e) {
            const std::string m = e.what();
            EXPECT_EQ(m.find_first_of("\r\n"), std::string::npos) << m;
            if (c.message) { EXPECT_EQ(m, c.message); }
        }
    }
    // The end of input part-way through a read.
    Io io("1 2\n");
    float a = 0, b = 0, x = 0;
    EXPECT_THROW(io.con.readValues({&a, &b, &x}), IoError);
}

// ---------------------------------------------------------------------------
// Line reads

TEST(LineRead, PadsCutsAndTakesOneLine) {
    Io io("abc\nabcdefgh\nrest\nab\r\na\tb\n\nlast");
    EXPECT_EQ(io.con.line(5), "abc  ");
    EXPECT_EQ(io.con.line(3), "abc");
    EXPECT_EQ(io.con.line(4), "rest");  // the cut-off rest of the line went with it
    EXPECT_EQ(io.con.line(3), "ab ");
    EXPECT_EQ(io.con.line(3), "a b");
    EXPECT_EQ(io.con.line(2), "  ");
    EXPECT_EQ(io.con.line(6), "last  ");
    EXPECT_THROW(io.con.line(6), IoError);
}


}  // namespace
