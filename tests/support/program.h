// The built program, started as a designer's shell starts it, for every test
// that runs it whole: its standard streams on pipes that the test writes and
// reads while the program runs (or on files, a terminal, a descriptor of the
// test's own), its standard error in stderr.out of its directory.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace kt {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// How the program is started, beyond the defaults.
struct Launch {
    std::vector<std::string> args;  // command-line arguments
    std::string stdinPath;          // standard input from this file, not a pipe
    bool terminalInput = false;     // standard input on a pseudo-terminal the test writes
    bool nonBlockingInput = false;  // the input pipe left non-blocking
    std::string stdoutPath;         // the console into this file, not a pipe
    bool appendStdout = false;      // ... appended to it (>>), not replacing it
    bool terminalOutput = false;    // the console on a pseudo-terminal the test reads
    bool nonBlockingOutput = false; // the console pipe left non-blocking
    bool closeStdout = false;       // standard output closed (>&-)
    int consolePipeSize = 0;        // the console pipe's capacity, when not the default
    int stderrFd = -1;              // standard error on this descriptor, not stderr.out
    bool closeStderr = false;       // standard error closed (2>&-)
    int blockedSignal = 0;          // a signal blocked when the run starts
    int ignoredSignal = 0;          // a signal ignored when the run starts
    rlim_t fileSizeLimit = RLIM_INFINITY;
    rlim_t addressSpaceLimit = RLIM_INFINITY;
};

// The program, run in its own directory `dir`, until it ends or the object
// goes (which kills it).
class Program {
public:
    explicit Program(const fs::path& dir, const Launch& how = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Writes `s` to standard input: all of it, or the test fails.
    void send(const std::string& s);
    // Writes as much of `s` as the program takes before it ends.
    void offer(const std::string& s);
    void closeInput();
    void closeConsole();

    // Reads the console until `done` holds for what it has shown, or the
    // time runs out (false). A predicate that never holds reads for `limit`.
    template <class Pred>
    bool readUntil(Pred done, std::chrono::milliseconds limit = 10s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done(console)) {
            if (std::chrono::steady_clock::now() > end) return false;
            if (!readSome(50ms)) return done(console);
        }
        return true;
    }
    // Reads the console for `time`.
    void readFor(std::chrono::milliseconds time) {
        readUntil([](const std::string&) { return false; }, time);
    }
    bool shows(const std::string& text) {
        return readUntil([&](const std::string& c) { return c.find(text) != std::string::npos; });
    }

    // The wait status, or -1 when the program has not ended within `limit`.
    int wait(std::chrono::milliseconds limit = 10s);
    // The resource use of the ended program (after wait).
    const rusage& usage() const { return usage_; }
    void signal(int s);
    // Standard error, from stderr.out.
    std::string errors() const;
    // The test's end of the console: a pipe, or a pseudo-terminal's master.
    int consoleFd() const { return out_; }

    std::string console;  // what the console has shown so far

private:
    // Reads what the console has for up to `time`; false at its end.
    bool readSome(std::chrono::milliseconds time);

    fs::path dir_;
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int status_ = -1;
    rusage usage_{};
};

// The exit status as a shell shows it: the program's own, or 128 + the
// signal that ended it; -1 when it did not end.
int shellStatus(int waitStatus);
// The wait status in words, for messages.
std::string statusText(int waitStatus);

// A whole run with standard input from the file `stdinPath` (relative to
// `dir`), the console into console.out and standard error into stderr.out
// there; killed after `limit`.
struct Run {
    int status = -1;  // shellStatus
    std::string console;
    std::string errors;
};
Run runWhole(const fs::path& dir, const std::string& stdinPath, const std::vector<std::string>& args = {},
             std::chrono::milliseconds limit = 60s);

}  // namespace kt
