#include "records/signals.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

namespace rec::sig {

namespace {

volatile std::sig_atomic_t caughtSignal = 0;
volatile std::sig_atomic_t waiting = 0;
bool errorsOnTerminal = false;  // standard error is a terminal
sigset_t startMask;             // the signals blocked when the run started

constexpr int HANDLED[] = {SIGINT, SIGTERM, SIGHUP};

// The error line of the way out (lastWords), its line end included, and how
// much of it standard error has taken already. A signal that ends the run
// from the handler writes the rest before its own message. The messages
// quote at most 256 bytes of a name or an answer, at most four characters
// each, so a line is far shorter than this.
char lastLine[PIPE_BUF];
volatile std::size_t lastLength = 0;
volatile std::size_t lastSaid = 0;

// Async-signal-safe. A message to standard error that could not be written
// at once (a pipe whose reader waits, perhaps the console's own pipe) is left
// out, so that the way out never blocks on it.
void writeMessage(const char* m, std::size_t n) {
    pollfd p{STDERR_FILENO, POLLOUT, 0};
    if (::poll(&p, 1, 0) != 1 || (p.revents & POLLOUT) == 0) return;
    while (n > 0) {
        const ssize_t k = ::write(STDERR_FILENO, m, n);
        if (k <= 0) return;
        m += k;
        n -= std::size_t(k);
    }
}

void writeMessage(const char* m) { writeMessage(m, std::strlen(m)); }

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
    sigprocmask(SIG_BLOCK, nullptr, &startMask);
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

int caught() { return caughtSignal; }

Waiting::Waiting() { waiting = 1; }
Waiting::~Waiting() { waiting = 0; }

void waitFor(int fd, short events) {
    sigset_t handled, old;
    sigemptyset(&handled);
    for (int s : HANDLED) sigaddset(&handled, s);
    sigprocmask(SIG_BLOCK, &handled, &old);
    struct Restore {
        const sigset_t& mask;
        ~Restore() { sigprocmask(SIG_SETMASK, &mask, nullptr); }
    } restore{old};
    for (;;) {
        check();
        pollfd p{fd, events, 0};
        // Inside the wait the mask is the one the run started with: the
        // handled signals come in, unless they were blocked then.
        const int r = ::ppoll(&p, 1, nullptr, &startMask);
        if (r > 0) return;
        if (r < 0 && errno != EINTR) return;  // the read or write that follows reports it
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
    const std::size_t said = lastSaid, length = lastLength;
    if (said < length) writeMessage(lastLine + said, length - said);
    writeMessage(message(signal));
}

void lastWords(const char* line) noexcept {
    lastLength = 0;
    lastSaid = 0;
    if (line == nullptr) return;
    std::size_t n = std::strlen(line);
    if (n > sizeof lastLine - 2) n = sizeof lastLine - 2;
    std::memcpy(lastLine, line, n);
    lastLine[n] = '\n';
    lastLine[n + 1] = '\0';
    lastLength = n + 1;
}

void sayError(const char* line) noexcept {
    lastWords(line);
    // From here a signal ends the run from the handler, which writes what
    // is left of the line before its own message.
    Waiting waiting;
    if (const int s = caughtSignal) {
        tell(s);
        defaultAction(s);
    }
    while (lastSaid < lastLength) {
        const ssize_t k = ::write(STDERR_FILENO, lastLine + lastSaid, lastLength - lastSaid);
        if (k > 0) {
            lastSaid = lastSaid + std::size_t(k);
            continue;
        }
        if (k < 0 && errno == EINTR) continue;
        if (k < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Standard error left non-blocking by another program.
            pollfd p{STDERR_FILENO, POLLOUT, 0};
            ::poll(&p, 1, -1);
            continue;
        }
        break;  // standard error cannot take it: nothing more to say
    }
    lastLength = 0;
    lastSaid = 0;
}

void endBy(int signal) { defaultAction(signal); }

}  // namespace rec::sig
