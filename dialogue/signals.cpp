#include "dialogue/signals.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace rec::sig {

namespace {

volatile std::sig_atomic_t caughtSignal = 0;
volatile std::sig_atomic_t waiting = 0;
bool errorsOnTerminal = false;  // standard error is a terminal

constexpr int HANDLED[] = {SIGINT, SIGTERM, SIGHUP};

// Async-signal-safe. A message to standard error that could not be written
// at once (a pipe whose reader waits, perhaps the console's own pipe) is left
// out, so that the way out never blocks on it.
void writeMessage(const char* m) {
    pollfd p{STDERR_FILENO, POLLOUT, 0};
    if (::poll(&p, 1, 0) != 1 || (p.revents & POLLOUT) == 0) return;
    std::size_t n = std::strlen(m);
    while (n > 0) {
        const ssize_t k = ::write(STDERR_FILENO, m, n);
        if (k <= 0) return;
        m += k;
        n -= std::size_t(k);
    }
}

// Async-signal-safe: only flags, write, sigaction, sigprocmask, raise, _exit.
[[noreturn]] void defaultAction(int s) {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(s, &sa, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, s);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(s);
    _exit(128 + s);
}

void handler(int s) {
    if (caughtSignal == 0) caughtSignal = s;
    if (waiting) {
        // Waiting for the designer: everything is on disk already.
        tell(s);
        defaultAction(s);
    }
}

}  // namespace

void install() {
    errorsOnTerminal = isatty(STDERR_FILENO) != 0;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    for (int s : HANDLED) sigaddset(&sa.sa_mask, s);
    sa.sa_flags = 0;  // no SA_RESTART: a blocked read or write returns EINTR
    for (int s : HANDLED) {
        // A signal ignored when the run starts (nohup, a background job)
        // stays ignored.
        struct sigaction old;
        if (sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        sigaction(s, &sa, nullptr);
    }

    struct sigaction ign;
    std::memset(&ign, 0, sizeof ign);
    ign.sa_handler = SIG_IGN;
    sigemptyset(&ign.sa_mask);
    sigaction(SIGPIPE, &ign, nullptr);
    sigaction(SIGXFSZ, &ign, nullptr);
}

void check() {
    if (const int s = caughtSignal) throw Interrupted(s);
}

Waiting::Waiting() { waiting = 1; }
Waiting::~Waiting() { waiting = 0; }

void waitWritable(int fd) {
    sigset_t handled, old;
    sigemptyset(&handled);
    for (int s : HANDLED) sigaddset(&handled, s);
    sigprocmask(SIG_BLOCK, &handled, &old);
    // The mask during the wait: as before, with the handled signals let in.
    sigset_t during = old;
    for (int s : HANDLED) sigdelset(&during, s);
    struct Restore {
        const sigset_t& mask;
        ~Restore() { sigprocmask(SIG_SETMASK, &mask, nullptr); }
    } restore{old};
    for (;;) {
        check();
        pollfd p{fd, POLLOUT, 0};
        const int r = ::ppoll(&p, 1, nullptr, &during);
        if (r > 0) return;
        if (r < 0 && errno != EINTR) return;  // the write that follows reports it
    }
}

const char* Interrupted::what() const noexcept { return message(signal_); }

const char* message(int signal) {
    switch (signal) {
    case SIGINT: return "interrupted by SIGINT\n";
    case SIGTERM: return "terminated by SIGTERM\n";
    case SIGHUP: return "ended by SIGHUP\n";
    default: return "ended by a signal\n";
    }
}

void tell(int signal) {
    // On a terminal the message starts a line of its own, after the ^C
    // that the terminal shows.
    if (errorsOnTerminal) writeMessage("\n");
    writeMessage(message(signal));
}

void endBy(int signal) { defaultAction(signal); }

}  // namespace rec::sig
