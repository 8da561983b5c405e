// The report and the console on every way out: the built program is started
// with pipes that stay open, so that the test can look at the report while the program
// waits, send it signals during a sweep, or close the console under it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/program.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using kt::Launch;
using kt::Program;
using kt::slurp;
using kt::statusText;

// The answers of an option 1 design up to " Vary one parameter? ".
const std::string DESIGN = "1\n1\n100\n20\n80\n70\n12\n";
// A sweep of DSX that would run for a very long time.
const std::string LONG_SWEEP = "y\n5\n10,100000,0.0001\n";

Launch consoleTo(const std::string& path) {
    Launch l;
    l.stdoutPath = path;
    return l;
}
Launch withArgs(std::vector<std::string> args) {
    Launch l;
    l.args = std::move(args);
    return l;
}

// The message of a run ended by a signal.
std::string rec_message(int signal) {
    switch (signal) {
    case SIGINT: return "interrupted by SIGINT\n";
    case SIGTERM: return "terminated by SIGTERM\n";
    default: return "ended by SIGHUP\n";
    }
}

// Splits the report into its records, each of which must end in CR LF.
std::vector<std::string> reportRecords(const std::string& report) {
    std::vector<std::string> recs;
    std::size_t pos = 0;
    while (pos < report.size()) {
        const std::size_t e = report.find("\r\n", pos);
        if (e == std::string::npos) {
            ADD_FAILURE() << "report ends inside a record: \"" << report.substr(pos) << "\"";
            break;
        }
        recs.push_back(report.substr(pos, e - pos));
        pos = e + 2;
    }
    return recs;
}

// Where the rows begin on the console: after the second heading line.
std::size_t headingEnd(const std::string& c) {
    const std::size_t h = c.find("Y dia.");
    if (h == std::string::npos) return h;
    const std::size_t e = c.find('\n', h);
    return e == std::string::npos ? e : e + 1;
}

bool rowsShown(const std::string& c) {
    const std::size_t h = headingEnd(c);
    return h != std::string::npos && c.size() > h + 20 * 55;
}

class ReportOnEveryWayOut : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fs::exists(KOLVANE_EXE)) << KOLVANE_EXE; }
    kt::TempDir tmp;
    const fs::path& dir = tmp.path();
    std::string golden(const char* scenario) {
        return slurp(fs::path(KOLVANE_GOLDEN) / scenario / "out.txt");
    }

    // What the reader of a report (a FIFO, a terminal) got of a sweep
    // interrupted while running: more than the design, ending in CR LF,
    // and after the design and the heading whole rows only.
    void expectWholeRowsRead(const std::string& got) {
        ASSERT_GT(got.size(), golden("o1_design").size());
        EXPECT_EQ(got.substr(got.size() - 2), "\r\n") << got.substr(got.size() - 80);
        const std::vector<std::string> recs = reportRecords(got);
        const std::vector<std::string> design = reportRecords(golden("o1_design"));
        ASSERT_GT(recs.size(), design.size() + 3);
        for (std::size_t k = design.size() + 3; k < recs.size(); ++k)
            ASSERT_EQ(recs[k].size(), 54u) << "row " << k << ": \"" << recs[k] << "\"";
    }

    // The rows of a sweep interrupted while running: the report holds whole
    // records only, every row the console showed, and rows only after the
    // heading.
    void expectWholeRows(const Program& p) {
        const std::vector<std::string> recs = reportRecords(slurp(dir / "out.txt"));
        const std::vector<std::string> design = reportRecords(golden("o1_design"));
        ASSERT_GT(recs.size(), design.size() + 3);
        std::size_t first = design.size() + 3;  // the empty record and two heading lines
        EXPECT_EQ(recs[design.size() + 1].rfind("  Subref    Z-axis", 0), 0u) << recs[design.size() + 1];
        std::size_t shown = 0;
        std::size_t lineStart = headingEnd(p.console);
        ASSERT_NE(lineStart, std::string::npos);
        for (std::size_t k = first; k < recs.size(); ++k) {
            ASSERT_EQ(recs[k].size(), 54u) << "row " << k - first << ": \"" << recs[k] << "\"";
            const std::size_t e = p.console.find('\n', lineStart);
            if (e == std::string::npos) continue;
            EXPECT_EQ(p.console.substr(lineStart, e - lineStart), recs[k].substr(1)) << "row " << k - first;
            lineStart = e + 1;
            ++shown;
        }
        EXPECT_EQ(p.console.find('\n', lineStart), std::string::npos)
            << "the console showed rows that the report lacks";
        EXPECT_GT(shown, 0u);
    }
};

TEST_F(ReportOnEveryWayOut, ReportIsOnDiskWhileTheProgramWaits) {
    Program p(dir);
    p.send("out.txt\n" + DESIGN);
    ASSERT_TRUE(p.shows("\nVary one parameter? ")) << p.console;
    EXPECT_EQ(slurp(dir / "out.txt"), golden("o1_design"));
    p.send("n\n0\n");
    p.closeInput();
    EXPECT_EQ(p.wait(), 0) << statusText(p.wait());
    EXPECT_EQ(slurp(dir / "out.txt"), golden("o1_design"));
}

TEST_F(ReportOnEveryWayOut, RenamedReportStillReceivesTheRun) {
    Program p(dir);
    p.send("out.txt\n");
    ASSERT_TRUE(p.shows("Enter type -1 Cassegrain, 1 Gregorian "));
    fs::rename(dir / "out.txt", dir / "moved.txt");
    p.send(DESIGN + "n\n0\n");
    p.closeInput();
    EXPECT_EQ(p.wait(), 0) << statusText(p.wait());
    EXPECT_EQ(slurp(dir / "moved.txt"), golden("o1_design"));
    EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

// Ways out that end the run with status 2 while it still has answers to
// wait for: the input stays open, so a run that waited would time out. The
// message is one line, whatever the name holds.
TEST_F(ReportOnEveryWayOut, FileErrorsEndTheRunAtOnce) {
    const std::string name75(75, 'a');
    std::string e40;
    for (int k = 0; k < 40; ++k) e40 += "\xc3\xa9";
    const struct {
        const char* what;
        std::string answers;
        Launch how;
        const char* message;
        bool createsNothing;  // no file but stderr.out in the directory
    } cases[] = {
        {"report on a full disk", "/dev/full\n1\n", {}, "'/dev/full'", false},
        {"NUL in the report name", std::string("ab\0cd.txt\n", 10), {}, "'ab\\x00cd.txt'", true},
        {"console on a full disk", "out.txt\n1\n", consoleTo("/dev/full"), "console", false},
        {"a line end in the name", "\n1\n", withArgs({"no-dir/a\nb.txt"}), "'no-dir/a\\x0Ab.txt'", true},
        {"an escape sequence in the name", "\x1b[2J\x1b]0;t\x07/x.txt\n1\n", {},
         "'\\x1B[2J\\x1B]0;t\\x07/x.txt'", true},
        {"a right-to-left override in the name", "no-dir/\xe2\x80\xaetxt.exe\n1\n", {},
         "'no-dir/\\xE2\\x80\\xAEtxt.exe'", true},
        {"a typed name of 75 characters", name75 + "\n1\n", {}, "at most 70 bytes", true},
        {"a typed name of 40 two-byte characters", e40 + "\n1\n", {}, "at most 70 bytes", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tmp.clear();
        Program p(dir, c.how);
        p.send(c.answers);
        const int st = p.wait();
        EXPECT_TRUE(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 2) << statusText(st);
        const std::string err = p.errors();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
        if (c.createsNothing) {
            std::vector<std::string> files;
            for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path().filename());
            EXPECT_EQ(files, std::vector<std::string>{"stderr.out"});
        }
    }
}

// Ending a long sweep: by a signal while the console is read, by a signal
// while the console is not read and the program is blocked writing it (a
// pager that waits), and by closing the console pipe.
TEST_F(ReportOnEveryWayOut, InterruptedSweepKeepsWholeRows) {
    const struct {
        const char* what;
        int signal;  // 0: close the console pipe instead
        bool readConsole;
    } cases[] = {
        {"SIGINT", SIGINT, true},
        {"SIGTERM", SIGTERM, true},
        {"SIGHUP", SIGHUP, true},
        {"SIGINT on a full console pipe", SIGINT, false},
        {"console pipe closed", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tmp.clear();
        Program p(dir);
        p.send("out.txt\n" + DESIGN + LONG_SWEEP);
        if (c.readConsole) {
            ASSERT_TRUE(p.readUntil(rowsShown));
        } else {
            // Let the program fill the pipe and block on it.
            std::this_thread::sleep_for(500ms);
        }
        if (c.signal) p.signal(c.signal);
        else p.closeConsole();
        const int st = p.wait();
        if (c.signal) {
            EXPECT_TRUE(st >= 0 && WIFSIGNALED(st) && WTERMSIG(st) == c.signal) << statusText(st);
        } else {
            EXPECT_TRUE(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 2) << statusText(st);
        }
        const std::string err = p.errors();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        if (c.readConsole && c.signal) p.readFor(200ms);
        if (c.readConsole) expectWholeRows(p);
        else reportRecords(slurp(dir / "out.txt"));
    }
}

TEST_F(ReportOnEveryWayOut, SignalAtAPromptEndsTheRunAtOnce) {
    Program p(dir);
    p.send("out.txt\n" + DESIGN);
    ASSERT_TRUE(p.shows("\nVary one parameter? "));
    p.signal(SIGINT);
    const int st = p.wait(3s);
    EXPECT_TRUE(st >= 0 && WIFSIGNALED(st) && WTERMSIG(st) == SIGINT) << statusText(st);
    EXPECT_EQ(slurp(dir / "out.txt"), golden("o1_design"));
    EXPECT_EQ(p.errors(), "interrupted by SIGINT\n");
}

// A file-size limit reached during a long sweep: a write error (not a kill
// by SIGXFSZ), one line, and a report that ends after a whole row.
TEST_F(ReportOnEveryWayOut, FileSizeLimitLeavesWholeRecords) {
    Launch how;
    how.fileSizeLimit = 100000;
    Program p(dir, how);
    p.send("out.txt\n" + DESIGN + LONG_SWEEP);
    p.readFor(2s);
    const int st = p.wait();
    EXPECT_TRUE(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 2) << statusText(st);
    const std::string err = p.errors();
    EXPECT_NE(err.find("cannot write report file 'out.txt'"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    const std::string report = slurp(dir / "out.txt");
    EXPECT_LE(report.size(), 100000u);
    EXPECT_GT(report.size(), 100000u - 56);
    const std::vector<std::string> recs = reportRecords(report);
    ASSERT_FALSE(recs.empty());
    EXPECT_EQ(recs.back().size(), 54u) << recs.back();
}

// A report that is a FIFO whose reader does not read, and one that has no
// reader yet: a signal ends the run by that signal within a second.
TEST_F(ReportOnEveryWayOut, SignalEndsTheRunOnAStalledFifo) {
    const struct {
        const char* what;
        bool reader;  // a reader that opens the FIFO and never reads
        std::string answers;
    } cases[] = {
        {"FIFO not read, during a sweep", true, "out.txt\n" + DESIGN + LONG_SWEEP},
        {"FIFO with no reader, at the open", false, "out.txt\n" + DESIGN},
    };
    for (const auto& c : cases) {
        for (int signal : {SIGINT, SIGTERM}) {
            SCOPED_TRACE(std::string(c.what) + ", " + strsignal(signal));
            tmp.clear();
            ASSERT_EQ(mkfifo((dir / "out.txt").c_str(), 0600), 0);
            const int reader = c.reader ? ::open((dir / "out.txt").c_str(), O_RDONLY | O_NONBLOCK) : -1;
            Program p(dir);
            p.send(c.answers);
            p.readFor(300ms);
            p.signal(signal);
            const int st = p.wait(1s);
            EXPECT_TRUE(st >= 0 && WIFSIGNALED(st) && WTERMSIG(st) == signal) << statusText(st);
            EXPECT_EQ(p.errors(), rec_message(signal));
            if (reader >= 0) ::close(reader);
        }
    }
}

// A signal that comes while the program is busy just before a call that
// blocks is not lost. Here the program goes through a long name line (its
// blanks after the name) and then opens a FIFO that has no reader: the
// signal, sent once the line is in the program's hands, ends the run.
TEST_F(ReportOnEveryWayOut, SignalJustBeforeABlockingOpenIsNotLost) {
    ASSERT_EQ(mkfifo((dir / "out.txt").c_str(), 0600), 0);
    Program p(dir);
    p.offer("out.txt" + std::string(std::size_t(48) << 20, ' ') + "\n");
    std::this_thread::sleep_for(5ms);
    p.signal(SIGINT);
    // Going through the line takes a while in an unoptimised build with the
    // sanitizers; a lost signal would leave the run waiting for good.
    const int st = p.wait(20s);
    EXPECT_TRUE(st >= 0 && WIFSIGNALED(st) && WTERMSIG(st) == SIGINT) << statusText(st);
}

// With standard error closed, the report is not opened in its place: no
// message goes into it.
TEST_F(ReportOnEveryWayOut, ClosedStandardErrorKeepsMessagesOutOfTheReport) {
    Launch how;
    how.closeStderr = true;
    {
        Program p(dir, how);
        p.send("out.txt\n" + DESIGN);
        p.closeInput();  // the end of input at " Vary one parameter? "
        const int st = p.wait();
        EXPECT_TRUE(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 2) << statusText(st);
        EXPECT_EQ(slurp(dir / "out.txt"), golden("o1_design"));
    }
    {
        Program p(dir, how);
        p.send("out.txt\n" + DESIGN);
        ASSERT_TRUE(p.shows("\nVary one parameter? "));
        p.signal(SIGINT);
        const int st = p.wait();
        EXPECT_TRUE(st >= 0 && WIFSIGNALED(st) && WTERMSIG(st) == SIGINT) << statusText(st);
        EXPECT_EQ(slurp(dir / "out.txt"), golden("o1_design"));
    }
}

// Answers typed on a terminal, console output into a file: the file gets
// the answers' line ends, so it reads as the console of a piped run.
TEST_F(ReportOnEveryWayOut, TypedAnswersEndTheirLinesInAConsoleFile) {
    Launch how;
    how.terminalInput = true;
    const std::string consoleFile = (dir / "console.txt").string();
    how.stdoutPath = consoleFile;
    Program p(dir, how);
    p.send(slurp(fs::path(KOLVANE_GOLDEN) / "o1_design" / "stdin"));
    const int st = p.wait();
    EXPECT_TRUE(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 0) << statusText(st);
    EXPECT_EQ(slurp(consoleFile), slurp(fs::path(KOLVANE_GOLDEN) / "o1_design" / "console"));
    EXPECT_EQ(slurp(dir / "out.txt"), golden("o1_design"));
}

// The time of a run whose type prompt is answered by one blank line of
// `length` characters, and then 0.
double secondsForALineOf(const fs::path& dir, std::size_t length) {
    double best = 1e9;
    for (int k = 0; k < 3; ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        Program p(dir);
        p.send("out.txt\n");
        p.offer(std::string(length, ' ') + "\n0\n");
        const int st = p.wait(60s);
        EXPECT_TRUE(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 0) << statusText(st);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

// A long input line costs time in proportion to its length: eight times the
// line, well under twenty times the time (searching it again from its start
// for every piece read made it about sixty).
TEST_F(ReportOnEveryWayOut, LongLinesReadInLinearTime) {
    const double small = secondsForALineOf(dir, 4 << 20);
    const double large = secondsForALineOf(dir, 32 << 20);
    EXPECT_LT(large, 20 * small + 0.05) << small << " s, then " << large << " s";
}

#if defined(__SANITIZE_ADDRESS__)
#define KOLVANE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOLVANE_ASAN 1
#endif
#endif

// Endless input (/dev/zero: a line that never ends), under a memory limit
// well above the line limit: the run ends at the limit with a message that
// names it, status 2, its memory near the limit.
TEST_F(ReportOnEveryWayOut, LineLongerThanTheLimitEndsTheRun) {
    Launch how;
    how.stdinPath = "/dev/zero";
#ifndef KOLVANE_ASAN
    how.addressSpaceLimit = rlim_t(1) << 30;
#endif
    Program p(dir, how);
    const int st = p.wait(20s);
    EXPECT_TRUE(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 2) << statusText(st);
    EXPECT_EQ(p.errors(), "input error: a line of input is longer than the limit of 64 MiB\n");
#ifndef KOLVANE_ASAN
    EXPECT_LT(p.usage().ru_maxrss, 120L << 10) << "peak memory in KiB";
#endif
    EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

// An answer within the line limit that the memory left cannot hold: one
// line, status 2, the report kept.
TEST_F(ReportOnEveryWayOut, OutOfMemoryEndsTheRunWithTheReportKept) {
#ifdef KOLVANE_ASAN
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#else
    ::signal(SIGPIPE, SIG_IGN);  // the program ends while the answer is still sent
    Launch how;
    how.addressSpaceLimit = rlim_t(96) << 20;
    Program p(dir, how);
    p.send("out.txt\n" + DESIGN);
    ASSERT_TRUE(p.shows("\nVary one parameter? "));
    p.offer(std::string(std::size_t(63) << 20, 'y') + "\n");
    const int st = p.wait();
    EXPECT_TRUE(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 2) << statusText(st);
    EXPECT_EQ(p.errors(), "out of memory\n");
    EXPECT_EQ(slurp(dir / "out.txt"), golden("o1_design"));
#endif
}

// Signals at random instants of a run, from the open of the report through
// a sweep into a console pipe that is read or not: each ends the run by the
// signal within a second.
TEST_F(ReportOnEveryWayOut, SignalAtAnyInstantEndsTheRunPromptly) {
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    for (int run = 0; run < 24; ++run) {
        const bool readConsole = run % 2 == 0;
        SCOPED_TRACE("run " + std::to_string(run));
        Program p(dir);
        p.send("out.txt\n" + DESIGN + LONG_SWEEP);
        const auto delay = std::chrono::microseconds(delayUs(rng));
        if (readConsole) p.readFor(std::chrono::duration_cast<std::chrono::milliseconds>(delay));
        else std::this_thread::sleep_for(delay);
        p.signal(SIGINT);
        const int st = p.wait(1s);
        ASSERT_TRUE(st >= 0 && WIFSIGNALED(st) && WTERMSIG(st) == SIGINT) << statusText(st);
        reportRecords(slurp(dir / "out.txt"));
    }
}

// Everything a FIFO's reader (non-blocking) gets until the program's end of
// the FIFO is closed, or the time runs out.
std::string readToEnd(int reader, std::chrono::milliseconds limit = 5s) {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{reader, POLLIN, 0};
        poll(&p, 1, 50);
        char buf[1 << 14];
        const ssize_t k = ::read(reader, buf, sizeof buf);
        if (k > 0) got.append(buf, std::size_t(k));
        else if (k == 0) break;
    }
    return got;
}

// A FIFO report whose reader takes 3000 bytes every 0.1 s, and a signal
// after a few of its reads: whatever the reader got ends after a whole
// record, since the program writes a pipe only in pieces of whole records
// that the pipe takes whole.
TEST_F(ReportOnEveryWayOut, SlowFifoReaderGetsWholeRecordsAfterASignal) {
    for (int reads : {2, 3, 5, 7, 11}) {
        SCOPED_TRACE(std::to_string(reads) + " reads");
        tmp.clear();
        ASSERT_EQ(mkfifo((dir / "out.txt").c_str(), 0600), 0);
        const int reader = ::open((dir / "out.txt").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        Program p(dir);
        p.send("out.txt\n" + DESIGN + LONG_SWEEP);
        std::string got;
        for (int k = 0; k < reads; ++k) {
            p.readFor(100ms);
            char buf[3000];
            const ssize_t n = ::read(reader, buf, sizeof buf);
            if (n > 0) got.append(buf, std::size_t(n));
        }
        p.signal(SIGINT);
        const int st = p.wait();
        EXPECT_TRUE(st >= 0 && WIFSIGNALED(st) && WTERMSIG(st) == SIGINT) << statusText(st);
        got += readToEnd(reader);
        ::close(reader);
        expectWholeRowsRead(got);
    }
}

// A sweep that ends in a mathematics error (Beta down through 0) while the
// program cannot write out what it holds: the reader of a FIFO report (a
// pipe of 4 KiB) has stopped reading, so the program waits in its last save,
// or the console's pipe (4 KiB too) is not read. A signal then ends the run
// by that signal, its message after the mathematics error's; the FIFO's
// reader has whole records, and a console that is read shows every row.
TEST_F(ReportOnEveryWayOut, SignalOnTheWayOutOfAnErrorEndsTheRunBySignal) {
    const struct {
        const char* what;
        bool stalledReport;  // else: a stalled console
        int signal;
    } cases[] = {
        {"report FIFO not read, SIGINT", true, SIGINT},
        {"report FIFO not read, SIGHUP", true, SIGHUP},
        {"console pipe not read, SIGTERM", false, SIGTERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tmp.clear();
        int reader = -1;
        if (c.stalledReport) {
            ASSERT_EQ(mkfifo((dir / "out.txt").c_str(), 0600), 0);
            reader = ::open((dir / "out.txt").c_str(), O_RDONLY | O_NONBLOCK);
            ASSERT_GE(reader, 0);
            ASSERT_GE(fcntl(reader, F_SETPIPE_SZ, 4096), 0);
        }
        Launch how;
        how.consolePipeSize = c.stalledReport ? 0 : 4096;
        Program p(dir, how);
        p.send("out.txt\n" + DESIGN + "y\n2\n0.5,0,-0.001\n");
        if (c.stalledReport) {
            ASSERT_TRUE(p.shows("Enter axis tilt Beta start,stop,step "));
            p.readFor(300ms);
        } else {
            std::this_thread::sleep_for(300ms);
        }
        EXPECT_EQ(p.wait(0ms), -1) << "the run did not wait";
        p.signal(c.signal);
        const int st = p.wait();
        EXPECT_TRUE(st >= 0 && WIFSIGNALED(st) && WTERMSIG(st) == c.signal) << statusText(st);
        EXPECT_EQ(p.errors(), "mathematics error: sqrt of a negative argument\n" + rec_message(c.signal));
        if (c.stalledReport) {
            p.readFor(200ms);
            EXPECT_NE(p.console.find("\n   0.001   88.228  134.407   20.037   22.407   12.021\n"),
                      std::string::npos)
                << p.console.substr(p.console.size() > 200 ? p.console.size() - 200 : 0);
            const std::string got = readToEnd(reader);
            ::close(reader);
            EXPECT_EQ(got.substr(0, golden("o1_design").size()), golden("o1_design"));
            reportRecords(got);
        } else {
            const std::vector<std::string> recs = reportRecords(slurp(dir / "out.txt"));
            ASSERT_FALSE(recs.empty());
            EXPECT_EQ(recs.back(), "    0.001   88.228  134.407   20.037   22.407   12.021");
        }
    }
}

// The report named so that it is the console's own file, a regular file:
// refused before anything in it changes. Into a pipe, /dev/stdout still
// takes the report.
TEST_F(ReportOnEveryWayOut, ReportThatIsAStandardStreamsFileIsRefused) {
    const std::string log = (dir / "log.txt").string();
    const std::string answers = (dir / "answers.txt").string();
    {
        SCOPED_TRACE("/dev/stdout, the console appended to a file");
        { std::ofstream(log, std::ios::binary) << "precious\n"; }
        Launch how = consoleTo(log);
        how.appendStdout = true;
        Program p(dir, how);
        p.send("/dev/stdout\n" + DESIGN + "n\n0\n");
        const int st = p.wait();
        EXPECT_TRUE(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 2) << statusText(st);
        EXPECT_EQ(p.errors(), "cannot open report file '/dev/stdout': it is the file of standard output\n");
        const std::string text = slurp(log);
        EXPECT_EQ(text.rfind("precious\nDesign equations for", 0), 0u) << text;
        EXPECT_NE(text.find("Enter output file \n"), std::string::npos) << text;
        EXPECT_EQ(text.find('\r'), std::string::npos) << text;
    }
    {
        SCOPED_TRACE("the answers' own file");
        const std::string input = "answers.txt\n" + DESIGN + "n\n0\n";
        { std::ofstream(answers, std::ios::binary) << input; }
        Launch how;
        how.stdinPath = answers;
        Program p(dir, how);
        const int st = p.wait();
        EXPECT_TRUE(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 2) << statusText(st);
        EXPECT_NE(p.errors().find("it is the file of standard input"), std::string::npos) << p.errors();
        EXPECT_EQ(slurp(answers), input);
    }
    {
        SCOPED_TRACE("standard error's own file");
        Program p(dir);
        p.send("stderr.out\n" + DESIGN);
        const int st = p.wait();
        EXPECT_TRUE(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 2) << statusText(st);
        EXPECT_EQ(p.errors(), "cannot open report file 'stderr.out': it is the file of standard error\n");
    }
    {
        SCOPED_TRACE("/dev/stdout into a pipe");
        Program p(dir);
        p.send("/dev/stdout\n" + DESIGN + "n\n0\n");
        p.closeInput();
        ASSERT_TRUE(p.shows("Stop - Program terminated.\n")) << p.console;
        const int st = p.wait();
        EXPECT_TRUE(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 0) << statusText(st);
        EXPECT_NE(p.console.find(" Option 1 Outputs:\r\n"), std::string::npos) << p.console;
    }
}

// The report named so that it is standard input's own pipe or FIFO: it
// would hold the write end of its own input, so that the run never saw the
// end of it, or read its own records as answers. Refused, status 2, at once.
TEST_F(ReportOnEveryWayOut, ReportThatIsStandardInputIsRefused) {
    for (const char* name : {"/dev/stdin", "/dev/fd/0", "/proc/self/fd/0", "fifo"}) {
        SCOPED_TRACE(name);
        tmp.clear();
        Launch how;
        int writer = -1;
        if (std::string(name) == "fifo") {
            // A FIFO that is both standard input and the report.
            ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
            writer = ::open((dir / "fifo").c_str(), O_RDWR | O_NONBLOCK);
            ASSERT_GE(writer, 0);
            const std::string answers = std::string(name) + "\n1\n";
            ASSERT_EQ(::write(writer, answers.data(), answers.size()), ssize_t(answers.size()));
            how.stdinPath = (dir / "fifo").string();
        }
        Program p(dir, how);
        if (writer < 0) p.send(std::string(name) + "\n1\n");
        const int st = p.wait(5s);
        EXPECT_TRUE(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 2) << statusText(st);
        EXPECT_EQ(p.errors(),
                  "cannot open report file '" + std::string(name) + "': it is the pipe of standard input\n");
        if (writer >= 0) ::close(writer);
    }
}

// Standard output closed (>&-): its slot is held, so the report never takes
// it, and the first console write ends the run as the closed stream would.
TEST_F(ReportOnEveryWayOut, ClosedStandardOutputIsAnError) {
    Launch how;
    how.closeStdout = true;
    Program p(dir, how);
    p.send("out.txt\n" + DESIGN + "n\n0\n");
    const int st = p.wait();
    EXPECT_TRUE(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 2) << statusText(st);
    EXPECT_EQ(p.errors(), "cannot write the console: Bad file descriptor\n");
    EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

// A new pseudo-terminal as a terminal window has it (output processed, so
// that it takes a piece only in part, and not at a record end): its master,
// and the path of its other side.
int newTerminal(std::string& path) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
    path = ptsname(master);
    return master;
}

// The console on a terminal that has stopped taking output (Ctrl-S), and a
// signal while the report waits for a FIFO reader who does not read: the way
// out gives the console a fraction of a second, and the run ends by the
// signal within a second.
TEST_F(ReportOnEveryWayOut, StoppedTerminalCannotHoldASignal) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        tmp.clear();
        ASSERT_EQ(mkfifo((dir / "out.txt").c_str(), 0600), 0);
        const int reader = ::open((dir / "out.txt").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        ASSERT_GE(fcntl(reader, F_SETPIPE_SZ, 4096), 0);
        Launch how;
        how.terminalOutput = true;
        Program p(dir, how);
        p.send("out.txt\n" + DESIGN + LONG_SWEEP);
        std::this_thread::sleep_for(300ms);  // the report waits for its reader
        const int terminal = ::open(ptsname(p.consoleFd()), O_RDWR | O_NOCTTY);
        ASSERT_GE(terminal, 0);
        ASSERT_EQ(tcflow(terminal, TCOOFF), 0);
        ASSERT_EQ(p.wait(0ms), -1) << "the run did not wait";
        p.signal(signal);
        const int st = p.wait(1s);
        EXPECT_TRUE(st >= 0 && WIFSIGNALED(st) && WTERMSIG(st) == signal) << statusText(st);
        tcflow(terminal, TCOON);
        ::close(terminal);
        ::close(reader);
    }
}

// A report on a terminal whose reader takes 997 bytes every 30 ms, and a
// signal after a few of its reads: the terminal takes part of a piece, and
// often not at a record end, yet the report it shows ends after a whole
// record, finished within a fraction of a second after the signal. (The
// terminal shows each line end as CR CR LF.)
TEST_F(ReportOnEveryWayOut, SlowTerminalReportEndsAtARecordEnd) {
    for (int reads = 2; reads < 14; ++reads) {
        SCOPED_TRACE(std::to_string(reads) + " reads");
        tmp.clear();
        std::string report;
        const int master = newTerminal(report);
        ASSERT_GE(master, 0);
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        Program p(dir);
        p.send(report + "\n" + DESIGN + LONG_SWEEP);
        std::string got;
        const auto take = [&] {
            char buf[997];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0) got.append(buf, std::size_t(n));
            return n > 0;
        };
        for (int k = 0; k < reads; ++k) {
            p.readFor(30ms);
            take();
        }
        p.signal(SIGTERM);
        // The terminal goes on as slowly until the program has ended, then
        // shows what it still holds.
        int st;
        while ((st = p.wait(30ms)) < 0) take();
        EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == SIGTERM) << statusText(st);
        for (int idle = 0; idle < 20;) {
            if (take()) idle = 0;
            else ++idle, std::this_thread::sleep_for(10ms);
        }
        ::close(master);
        for (std::size_t at; (at = got.find("\r\r\n")) != std::string::npos;) got.erase(at, 1);
        expectWholeRowsRead(got);
    }
}

// Standard input or output inherited as a non-blocking pipe (another
// program left it so): the console waits for the stream and the run ends
// normally, with the flag left as it was.
TEST_F(ReportOnEveryWayOut, NonBlockingConsoleStreamsAreWaitedFor) {
    {
        SCOPED_TRACE("standard output");
        Launch how;
        how.nonBlockingOutput = true;
        Program p(dir, how);
        p.send("out.txt\n" + DESIGN + "y\n5\n10,30,0.01\n12\nn\n0\n");
        p.closeInput();
        std::this_thread::sleep_for(300ms);  // the console pipe fills up meanwhile
        ASSERT_TRUE(p.shows("Stop - Program terminated.\n")) << p.console.size();
        const int st = p.wait();
        EXPECT_TRUE(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 0) << statusText(st) << p.errors();
        // The 2001 rows and 47 lines of dialogue, as in a run on a pipe that blocks.
        EXPECT_EQ(std::count(p.console.begin(), p.console.end(), '\n'), 2001 + 47);
        EXPECT_EQ(p.console.size(), 109899u);
    }
    {
        SCOPED_TRACE("standard input");
        fs::remove(dir / "out.txt");
        Launch how;
        how.nonBlockingInput = true;
        Program p(dir, how);
        p.send("out.txt\n");
        ASSERT_TRUE(p.shows("Enter type -1 Cassegrain, 1 Gregorian "));
        std::this_thread::sleep_for(100ms);
        p.send(DESIGN);
        ASSERT_TRUE(p.shows("Vary one parameter? "));
        std::this_thread::sleep_for(100ms);
        p.send("n\n0\n");
        p.closeInput();
        const int st = p.wait();
        EXPECT_TRUE(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 0) << statusText(st) << p.errors();
        EXPECT_EQ(slurp(dir / "out.txt"), golden("o1_design"));
    }
}

// A signal blocked or ignored by whoever started the run (a shell's nohup,
// a background job) stays so everywhere, also while the report waits for a
// FIFO's reader; the others still end it.
TEST_F(ReportOnEveryWayOut, SignalBlockedOrIgnoredAtTheStartStaysSo) {
    for (const bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "SIGINT ignored" : "SIGINT blocked");
        tmp.clear();
        ASSERT_EQ(mkfifo((dir / "out.txt").c_str(), 0600), 0);
        const int reader = ::open((dir / "out.txt").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        Launch how;
        (ignored ? how.ignoredSignal : how.blockedSignal) = SIGINT;
        Program p(dir, how);
        p.send("out.txt\n" + DESIGN + LONG_SWEEP);
        p.readFor(300ms);
        p.signal(SIGINT);
        p.readFor(500ms);
        EXPECT_EQ(p.wait(0ms), -1) << statusText(p.wait(0ms));
        p.signal(SIGTERM);
        const int st = p.wait();
        EXPECT_TRUE(st >= 0 && WIFSIGNALED(st) && WTERMSIG(st) == SIGTERM) << statusText(st);
        EXPECT_EQ(p.errors(), rec_message(SIGTERM));
        ::close(reader);
    }
}

// A signal while the report waits for a FIFO reader who does not read, and
// nobody reads the console either (both pipes of 4 KiB, full): the way out
// writes the console only what its pipe takes at once, and the run ends by
// the signal within a second.
TEST_F(ReportOnEveryWayOut, SignalWithReportAndConsoleBothStalledEndsTheRunPromptly) {
    ASSERT_EQ(mkfifo((dir / "out.txt").c_str(), 0600), 0);
    const int reader = ::open((dir / "out.txt").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_GE(fcntl(reader, F_SETPIPE_SZ, 4096), 0);
    Launch how;
    how.consolePipeSize = 4096;
    Program p(dir, how);
    p.send("out.txt\n" + DESIGN + LONG_SWEEP);
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(p.wait(0ms), -1) << "the run did not wait";
    p.signal(SIGTERM);
    const int st = p.wait(1s);
    EXPECT_TRUE(st >= 0 && WIFSIGNALED(st) && WTERMSIG(st) == SIGTERM) << statusText(st);
    EXPECT_EQ(p.errors(), rec_message(SIGTERM));
    ::close(reader);
}

// Standard error inherited as a non-blocking pipe that is full (its reader
// has not come to it yet): the error line waits for room and comes whole.
TEST_F(ReportOnEveryWayOut, FullNonBlockingStandardErrorIsWaitedFor) {
    int errPipe[2];
    ASSERT_EQ(pipe(errPipe), 0);
    fcntl(errPipe[1], F_SETFL, O_NONBLOCK);
    const std::string filler(4096, 'x');
    std::size_t filled = 0;
    for (ssize_t k; (k = ::write(errPipe[1], filler.data(), filler.size())) > 0;) filled += std::size_t(k);
    Launch how;
    how.stderrFd = errPipe[1];
    Program p(dir, how);
    ::close(errPipe[1]);
    p.send("out.txt\n" + DESIGN);
    p.closeInput();  // the end of input at " Vary one parameter? "
    p.readFor(300ms);
    EXPECT_EQ(p.wait(0ms), -1) << "the error line did not wait: " << statusText(p.wait(0ms));
    std::string got;
    char buf[1 << 14];
    for (ssize_t k; (k = ::read(errPipe[0], buf, sizeof buf)) > 0;) got.append(buf, std::size_t(k));
    ::close(errPipe[0]);
    const int st = p.wait();
    EXPECT_TRUE(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 2) << statusText(st);
    ASSERT_GE(got.size(), filled);
    EXPECT_EQ(got.substr(filled), "input error: end of input\n");
    EXPECT_EQ(slurp(dir / "out.txt"), golden("o1_design"));
}

}  // namespace
