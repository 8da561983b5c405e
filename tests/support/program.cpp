/*
 * Forks and execs KOLVANE_EXE with its streams, signals and limits arranged, then lets a test
 * drive it from outside. The constructor leaves the test with in_ and out_, the far ends of the
 * program's input and console, or -1 where a file or a closed stream took their place. The read
 * calls collect output into console, and wait caches the ended child's status in status_, which
 * the destructor consults. wait does not read the console, so a program blocked on a full pipe
 * ends only if the test reads, closes or signals.
 */
#include "tests/support/program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "tests/support/files.h"

namespace kt {

namespace {

// A new pseudo-terminal: its master, and the path of its other side.
int openTerminal(std::string& path) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) throw std::runtime_error("pty");
    // ptsname returns static storage, so the path is copied before another call can overwrite it.
    path = ptsname(master);
    return master;
}

}  // namespace

Program::Program(const fs::path& dir, const Launch& how) : dir_(dir) {
    int in[2] = {-1, -1}, out[2] = {-1, -1};
    std::string inTerminal, outTerminal;
    // With a terminal only the master is stored, so in[0] stays -1 and the child opens the other
    // side by path.
    if (how.terminalInput) in[1] = openTerminal(inTerminal);
    else if (how.stdinPath.empty() && pipe(in) != 0) throw std::runtime_error("pipe");
    if (how.terminalOutput) out[0] = openTerminal(outTerminal);
    else if (how.stdoutPath.empty() && !how.closeStdout && pipe(out) != 0) throw std::runtime_error("pipe");

    std::vector<std::string> argStore{KOLVANE_EXE};
    argStore.insert(argStore.end(), how.args.begin(), how.args.end());
    // argv points into argStore, which must not grow or change after this.
    std::vector<char*> argv;
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
        // Started as a shell starts a job in the foreground, whatever the
        // test runner inherited: the signals at their defaults, none blocked.
        for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ, SIGALRM}) ::signal(s, SIG_DFL);
        // Ignored signals and the signal mask both survive execv; this comes after the loop above,
        // which would undo it.
        if (how.ignoredSignal) ::signal(how.ignoredSignal, SIG_IGN);
        sigset_t mask;
        sigemptyset(&mask);
        if (how.blockedSignal) sigaddset(&mask, how.blockedSignal);
        sigprocmask(SIG_SETMASK, &mask, nullptr);
        // Comes before the opens, so relative paths and stderr.out resolve in dir. Setup failures
        // leave by _exit with codes from 120 up, without running the test runner's exit handlers.
        if (chdir(dir.c_str()) != 0) _exit(120);
        if (how.terminalInput) {
            const int t = ::open(inTerminal.c_str(), O_RDWR | O_NOCTTY);
            if (t < 0) _exit(122);
            dup2(t, 0);
        } else if (!how.stdinPath.empty()) {
            const int fd = ::open(how.stdinPath.c_str(), O_RDONLY);
            if (fd < 0) _exit(123);
            dup2(fd, 0);
        } else {
            // The flag is on the pipe's open file, which the program shares.
            if (how.nonBlockingInput) fcntl(in[0], F_SETFL, O_NONBLOCK);
            dup2(in[0], 0);
        }
        if (how.terminalOutput) {
            const int t = ::open(outTerminal.c_str(), O_RDWR | O_NOCTTY);
            if (t < 0) _exit(124);
            dup2(t, 1);
        } else if (!how.stdoutPath.empty()) {
            const int fd = ::open(how.stdoutPath.c_str(),
                                  O_WRONLY | O_CREAT | (how.appendStdout ? O_APPEND : O_TRUNC), 0644);
            if (fd < 0) _exit(121);
            dup2(fd, 1);
        } else if (!how.closeStdout) {
            if (how.nonBlockingOutput) fcntl(out[1], F_SETFL, O_NONBLOCK);
            dup2(out[1], 1);
        }
        if (how.stderrFd >= 0) {
            dup2(how.stderrFd, 2);
        } else {
            const int err = ::open("stderr.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, 2);
        }
        // Drops the child's copies of the pipe ends. If it kept in[1], closeInput would never give
        // it an end of input.
        for (int fd = 3; fd < 256; ++fd) ::close(fd);
        if (how.closeStdout) ::close(1);
        if (how.closeStderr) ::close(2);
        const rlimit fsize{how.fileSizeLimit, how.fileSizeLimit};
        if (how.fileSizeLimit != RLIM_INFINITY) setrlimit(RLIMIT_FSIZE, &fsize);
        const rlimit as{how.addressSpaceLimit, how.addressSpaceLimit};
        if (how.addressSpaceLimit != RLIM_INFINITY) setrlimit(RLIMIT_AS, &as);
        execv(KOLVANE_EXE, argv.data());
        _exit(127);
    }
    // The console reaches its end only when no write end is left, so the test gives up its own.
    if (in[0] >= 0) ::close(in[0]);
    if (out[1] >= 0) ::close(out[1]);
    in_ = in[1];
    out_ = out[0];
    // Lets readSome return when poll times out with nothing to read. The program's own end keeps
    // its mode.
    if (out_ >= 0) fcntl(out_, F_SETFL, fcntl(out_, F_GETFL) | O_NONBLOCK);
    if (how.consolePipeSize && out_ >= 0) fcntl(out_, F_SETPIPE_SZ, how.consolePipeSize);
}

Program::~Program() {
    closeInput();
    closeConsole();
    // A child already reaped by wait is skipped, since its pid may belong to another process by
    // now.
    if (pid_ > 0 && status_ < 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void Program::send(const std::string& s) {
    ASSERT_EQ(::write(in_, s.data(), s.size()), ssize_t(s.size()));
}

void Program::offer(const std::string& s) {
    for (std::size_t pos = 0; pos < s.size();) {
        const ssize_t k = ::write(in_, s.data() + pos, std::min<std::size_t>(s.size() - pos, 1 << 16));
        // Stopping early is no failure here. On a pipe, the test must ignore SIGPIPE for the write
        // to return an error once the program has gone.
        if (k <= 0) return;
        pos += std::size_t(k);
    }
}

void Program::closeInput() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
}

void Program::closeConsole() {
    if (out_ >= 0) ::close(out_);
    out_ = -1;
}

bool Program::readSome(std::chrono::milliseconds time) {
    if (out_ < 0) {
        // Without a console there is no end to report, so readUntil keeps its full time.
        std::this_thread::sleep_for(time);
        return true;
    }
    pollfd p{out_, POLLIN, 0};
    poll(&p, 1, int(time.count()));
    char buf[1 << 14];
    const ssize_t k = ::read(out_, buf, sizeof buf);
    if (k > 0) console.append(buf, std::size_t(k));
    // A terminal whose other side has closed reads as EIO.
    return !(k == 0 || (k < 0 && errno == EIO));
}

int Program::wait(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (status_ < 0) {
        int st = 0;
        // Tried before the clock is checked, so a limit of 0ms still polls once.
        if (wait4(pid_, &st, WNOHANG, &usage_) == pid_) {
            status_ = st;
            break;
        }
        if (std::chrono::steady_clock::now() > end) return -1;
        std::this_thread::sleep_for(5ms);
    }
    return status_;
}

void Program::signal(int s) { kill(pid_, s); }

std::string Program::errors() const { return slurp(dir_ / "stderr.out"); }

int shellStatus(int st) {
    if (st < 0) return -1;
    if (WIFEXITED(st)) return WEXITSTATUS(st);
    // SIGTERM, 15, gives 143.
    if (WIFSIGNALED(st)) return 128 + WTERMSIG(st);
    return -1;
}

std::string statusText(int st) {
    if (st < 0) return "still running";
    if (WIFEXITED(st)) return "exit " + std::to_string(WEXITSTATUS(st));
    if (WIFSIGNALED(st)) return std::string("signal ") + strsignal(WTERMSIG(st));
    return "status " + std::to_string(st);
}

Run runWhole(const fs::path& dir, const std::string& stdinPath, const std::vector<std::string>& args,
             std::chrono::milliseconds limit) {
    Launch how;
    how.stdinPath = stdinPath;
    how.stdoutPath = "console.out";
    how.args = args;
    Run r;
    {
        // The block destroys p, killing a run that overran its limit, before console.out is read.
        Program p(dir, how);
        r.status = shellStatus(p.wait(limit));
        r.errors = p.errors();
    }
    r.console = slurp(dir / "console.out");
    return r;
}

}  // namespace kt
