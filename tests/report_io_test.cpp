// The report on every way out: the built program is started with pipes that
// stay open, so that the test can look at the report while the program
// waits, send it signals during a sweep, or close the console under it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The answers of an option 1 design up to " Vary one parameter? ".
const std::string DESIGN = "1\n1\n100\n20\n80\n70\n12\n";
// A sweep of DSX that would run for a very long time.
const std::string LONG_SWEEP = "y\n5\n10,100000,0.0001\n";

// The program, run in its own directory with standard input and output on
// pipes (or output on a named file) and standard error in a file.
class Program {
public:
    Program(const fs::path& dir, const char* stdoutPath = nullptr) : dir_(dir) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            // Started as a shell starts a job in the foreground, whatever the
            // test runner inherited: the signals at their defaults, none blocked.
            for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) ::signal(s, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            if (chdir(dir.c_str()) != 0) _exit(120);
            dup2(in[0], 0);
            if (stdoutPath) {
                const int fd = ::open(stdoutPath, O_WRONLY);
                if (fd < 0) _exit(121);
                dup2(fd, 1);
            } else {
                dup2(out[1], 1);
            }
            const int err = ::open("stderr.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, 2);
            for (int fd = 3; fd < 256; ++fd) ::close(fd);
            execl(KOLVANE_EXE, KOLVANE_EXE, static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        in_ = in[1];
        out_ = out[0];
        fcntl(out_, F_SETFL, O_NONBLOCK);
    }
    ~Program() {
        closeInput();
        closeConsole();
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    void send(const std::string& s) {
        ASSERT_EQ(::write(in_, s.data(), s.size()), ssize_t(s.size()));
    }
    void closeInput() {
        if (in_ >= 0) ::close(in_);
        in_ = -1;
    }
    void closeConsole() {
        if (out_ >= 0) ::close(out_);
        out_ = -1;
    }

    // Reads the console until `done` holds for what it has shown, or the
    // time runs out.
    template <class Pred>
    bool readUntil(Pred done, std::chrono::milliseconds limit = 10s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done(console)) {
            if (std::chrono::steady_clock::now() > end) return false;
            pollfd p{out_, POLLIN, 0};
            poll(&p, 1, 50);
            char buf[1 << 14];
            const ssize_t k = ::read(out_, buf, sizeof buf);
            if (k > 0) console.append(buf, std::size_t(k));
            else if (k == 0) return done(console);
        }
        return true;
    }
    bool shows(const std::string& text) {
        return readUntil([&](const std::string& c) { return c.find(text) != std::string::npos; });
    }

    // The wait status, or -1 when the program has not ended in time.
    int wait(std::chrono::milliseconds limit = 10s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (status_ < 0) {
            int st = 0;
            if (waitpid(pid_, &st, WNOHANG) == pid_) {
                status_ = st;
                break;
            }
            if (std::chrono::steady_clock::now() > end) return -1;
            std::this_thread::sleep_for(10ms);
        }
        return status_;
    }
    void signal(int s) { kill(pid_, s); }
    std::string errors() const { return slurp(dir_ / "stderr.out"); }

    std::string console;

private:
    fs::path dir_;
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int status_ = -1;
};

std::string statusText(int st) {
    if (st < 0) return "still running";
    if (WIFEXITED(st)) return "exit " + std::to_string(WEXITSTATUS(st));
    if (WIFSIGNALED(st)) return std::string("signal ") + strsignal(WTERMSIG(st));
    return "status " + std::to_string(st);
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
    fs::path dir;
    void SetUp() override {
        ASSERT_TRUE(fs::exists(KOLVANE_EXE)) << KOLVANE_EXE;
        dir = fs::temp_directory_path() /
              ("kolvane_wayout_" + std::to_string(std::random_device{}()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
        else std::cout << "run kept in " << dir << "\n";
    }
    std::string golden(const char* scenario) {
        return slurp(fs::path(KOLVANE_GOLDEN) / scenario / "out.txt");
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
// wait for: the input stays open, so a run that waited would time out.
TEST_F(ReportOnEveryWayOut, FileErrorsEndTheRunAtOnce) {
    const struct {
        const char* what;
        std::string answers;
        const char* stdoutPath;
        const char* message;
    } cases[] = {
        {"report on a full disk", "/dev/full\n1\n", nullptr, "'/dev/full'"},
        {"NUL in the report name", std::string("ab\0cd.txt\n", 10), nullptr, "NUL"},
        {"console on a full disk", "out.txt\n1\n", "/dev/full", "console"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        Program p(dir, c.stdoutPath);
        p.send(c.answers);
        const int st = p.wait();
        EXPECT_TRUE(st >= 0 && WIFEXITED(st) && WEXITSTATUS(st) == 2) << statusText(st);
        const std::string err = p.errors();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    // The NUL case: no file of any part of the name.
    EXPECT_FALSE(fs::exists(dir / "ab"));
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
        fs::remove_all(dir);
        fs::create_directories(dir);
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
        if (c.readConsole && c.signal) p.readUntil([](const std::string&) { return false; }, 200ms);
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

}  // namespace
