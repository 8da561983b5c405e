#include "records/signals.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include "records/streamio.h"

namespace rec::sig {

namespace {

volatile std::sig_atomic_t caughtSignal = 0;
volatile std::sig_atomic_t waiting = 0;
bool errorsOnTerminal = false;  // standard error is a terminal
sigset_t startSignals;          // the signals blocked when the run started

constexpr int HANDLED[] = {SIGINT, SIGTERM, SIGHUP};

// The error line of the way out (lastWords), its line end included, and how
// much of it standard error has taken already: a signal that ends the run
// writes the rest before its own message. The messages quote at most 256
// bytes of a name or an answer, at most four characters each, so a line is
// far shorter than this.
char lastLine[PIPE_BUF];
volatile std::size_t lastLength = 0;
volatile std::size_t lastSaid = 0;

// What standard error takes at once: a message that could not be written
// without waiting (a pipe whose reader waits, perhaps the console's own
// pipe) is left out, so that the run's end never waits for it.
// Async-signal-safe.
void say(const char* m, std::size_t n) {
    io::writeOut(STDERR_FILENO, {m, n}, {io::OnSignal::Later, false, io::Wait::Never});
}

const char* message(int signal) {
    switch (signal) {
    case SIGINT: return "interrupted by SIGINT\n";
    case SIGTERM: return "terminated by SIGTERM\n";
    case SIGHUP: return "ended by SIGHUP\n";
    default: return "ended by a signal\n";
    }
}

void handler(int s) {
    const int savedErrno = errno;
    if (caughtSignal == 0) caughtSignal = s;
    // Waiting with nothing to save: the run ends here.
    if (waiting) endRun(s);
    errno = savedErrno;
}

sigset_t handledSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : HANDLED) sigaddset(&set, s);
    return set;
}

}  // namespace

void install() {
    errorsOnTerminal = isatty(STDERR_FILENO) != 0;
    sigprocmask(SIG_BLOCK, nullptr, &startSignals);
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = handler;
    sa.sa_mask = handledSet();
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

int caught() { return caughtSignal; }

void check() {
    if (caughtSignal != 0) throw Interrupted{};
}

Waiting::Waiting() { waiting = 1; }
Waiting::~Waiting() { waiting = 0; }

Blocked::Blocked() {
    const sigset_t handled = handledSet();
    sigprocmask(SIG_BLOCK, &handled, &old_);
}
Blocked::~Blocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

const sigset_t& startMask() { return startSignals; }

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

void sayLastWords() noexcept {
    io::writeOut(STDERR_FILENO, {lastLine, lastLength}, {io::OnSignal::EndRun, false, io::Wait::Forever, &lastSaid});
    // Said: a signal from now on has nothing of it left to write.
    lastLength = 0;
    lastSaid = 0;
}

void endRun(int s) noexcept {
    // On a terminal the message starts a line of its own, after the ^C that
    // the terminal shows.
    if (errorsOnTerminal) say("\n", 1);
    const std::size_t said = lastSaid, length = lastLength;
    if (said < length) say(lastLine + said, length - said);
    say(message(s), std::strlen(message(s)));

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

}  // namespace rec::sig
