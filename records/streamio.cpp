#include "records/streamio.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <optional>

#include "records/signals.h"

namespace rec::io {

namespace {

// The standard descriptors that were closed when the run started (bit fd).
volatile unsigned heldSlots = 0;

bool held(int fd) { return fd >= 0 && fd <= STDERR_FILENO && (heldSlots >> fd & 1u) != 0; }

// The longest run of whole records at `p` that fits in PIPE_BUF bytes; a
// record longer than that goes in PIPE_BUF pieces.
std::size_t wholePiece(const char* p, std::size_t n) {
    if (n <= PIPE_BUF) return n;
    const std::string_view head(p, PIPE_BUF);
    const std::size_t lastEnd = head.rfind('\n');
    return lastEnd == std::string_view::npos ? PIPE_BUF : lastEnd + 1;
}

bool wouldBlock(int err) { return err == EAGAIN || err == EWOULDBLOCK; }

// Whether `fd` can take a write (or has an error that the write reports)
// right now. Async-signal-safe.
bool readyNow(int fd) {
    pollfd p{fd, POLLOUT, 0};
    return ::poll(&p, 1, 0) == 1;
}

// A point SHORT_WAIT_MS from when it is made.
class Deadline {
public:
    // The time left until it, for ppoll, or false when it has passed.
    bool left(timespec& t) const {
        const auto rest = at_ - std::chrono::steady_clock::now();
        if (rest < rest.zero()) return false;
        const auto s = std::chrono::duration_cast<std::chrono::seconds>(rest);
        t.tv_sec = time_t(s.count());
        t.tv_nsec = long(std::chrono::duration_cast<std::chrono::nanoseconds>(rest - s).count());
        return true;
    }

private:
    std::chrono::steady_clock::time_point at_ =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(SHORT_WAIT_MS);
};

// While it lives, SIGALRM comes every 10 ms, with a handler that does
// nothing and does not restart the call it interrupts: a write that blocks
// on a descriptor that takes nothing more (a terminal stopped by Ctrl-S)
// then returns, with the part it took or EINTR, and a write with a deadline
// can give up. Our own descriptors never block, and need none.
class Alarm {
public:
    Alarm() {
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sa.sa_handler = [](int) {};
        sigemptyset(&sa.sa_mask);
        sigaction(SIGALRM, &sa, &oldAction_);
        sigset_t alarm;
        sigemptyset(&alarm);
        sigaddset(&alarm, SIGALRM);
        sigprocmask(SIG_UNBLOCK, &alarm, &oldMask_);
        const itimerval every{{0, 10000}, {0, 10000}};
        setitimer(ITIMER_REAL, &every, nullptr);
    }
    ~Alarm() {
        const itimerval off{};
        setitimer(ITIMER_REAL, &off, nullptr);
        sigprocmask(SIG_SETMASK, &oldMask_, nullptr);
        sigaction(SIGALRM, &oldAction_, nullptr);
    }
    Alarm(const Alarm&) = delete;
    Alarm& operator=(const Alarm&) = delete;

private:
    struct sigaction oldAction_;
    sigset_t oldMask_;
};

// Waits until `fd` is ready for `events`, or has an error or a hang-up that
// the next call reports (true), or until `until` has passed or, in
// OnSignal::AtRecordEnd, a signal has been caught (false). The handled
// signals are blocked until ppoll lets them in atomically, with the mask the
// run started with, so that one that comes just before the wait is not lost
// and one blocked when the run started stays blocked. In OnSignal::EndRun
// the handler ends the run.
bool waitFor(int fd, short events, OnSignal onSignal, const Deadline* until) {
    const sig::Blocked blocked;
    for (;;) {
        if (onSignal == OnSignal::AtRecordEnd && sig::caught() != 0) return false;
        timespec left{};
        if (until && !until->left(left)) return false;
        pollfd p{fd, events, 0};
        const int r = ::ppoll(&p, 1, until ? &left : nullptr, &sig::startMask());
        if (r > 0) return true;
        if (r < 0 && errno != EINTR) return true;  // the call that follows reports it
    }
}

// A caught signal, honoured in OnSignal::AtRecordEnd once what has gone out
// ends at a record end: a terminal may have taken part of the last piece, and
// the rest of that record is written first, within the short wait.
[[noreturn]] void honour(int fd, std::string_view bytes, std::size_t done) {
    if (done > 0 && bytes[done - 1] != '\n') {
        const std::size_t end = bytes.find('\n', done);
        const std::size_t stop = end == std::string_view::npos ? bytes.size() : end + 1;
        writeOut(fd, bytes.substr(done, stop - done), {OnSignal::Later, false, Wait::Briefly});
    }
    throw sig::Interrupted{};
}

}  // namespace

// Short writes go on from where they stopped. EINTR comes from a signal that
// the handler let return, or from the alarm of a short wait. EAGAIN comes
// from a stream left non-blocking by another program, whose flag is not ours
// to change, or from the report's own non-blocking descriptor: the write
// waits for it, as long as its mode allows.
Result writeOut(int fd, std::string_view bytes, const WriteMode& mode) {
    Result r;
    if (bytes.empty()) return r;
    if (held(fd)) return {0, EBADF};
    std::optional<sig::Waiting> waiting;
    if (mode.onSignal == OnSignal::EndRun) {
        waiting.emplace();
        if (const int s = sig::caught()) sig::endRun(s);
    }
    const bool atRecordEnds = mode.onSignal == OnSignal::AtRecordEnd;
    std::optional<Deadline> until;
    std::optional<Alarm> alarm;
    if (mode.wait == Wait::Briefly) {
        until.emplace();
        if ((::fcntl(fd, F_GETFL) & O_NONBLOCK) == 0) alarm.emplace();
    }
    const Deadline* deadline = until ? &*until : nullptr;
    timespec left;
    while (r.done < bytes.size()) {
        const char* p = bytes.data() + r.done;
        std::size_t n = bytes.size() - r.done;
        if (mode.wholeRecords) n = wholePiece(p, n);
        if (mode.wait == Wait::Never && !readyNow(fd)) return {r.done, EAGAIN};
        const ssize_t k = ::write(fd, p, n);
        if (k > 0) {
            r.done += std::size_t(k);
            if (mode.progress) *mode.progress = r.done;
            if (atRecordEnds && r.done < bytes.size() && sig::caught() != 0) honour(fd, bytes, r.done);
            continue;
        }
        const int err = k < 0 ? errno : EIO;
        if (err == EINTR) {
            if (atRecordEnds && sig::caught() != 0) honour(fd, bytes, r.done);
            if (deadline && !deadline->left(left)) return {r.done, ETIMEDOUT};
            continue;
        }
        if (wouldBlock(err) && mode.wait != Wait::Never) {
            if (!waitFor(fd, POLLOUT, mode.onSignal, deadline)) {
                if (atRecordEnds && sig::caught() != 0) honour(fd, bytes, r.done);
                return {r.done, ETIMEDOUT};
            }
            continue;
        }
        r.error = err;
        return r;
    }
    return r;
}

Result readIn(int fd, char* buf, std::size_t n) {
    const sig::Waiting waiting;
    if (const int s = sig::caught()) sig::endRun(s);
    for (;;) {
        const ssize_t k = ::read(fd, buf, n);
        if (k >= 0) return {std::size_t(k), 0};
        const int err = errno;
        if (err == EINTR) continue;  // a signal the program does not handle
        if (wouldBlock(err)) {
            waitFor(fd, POLLIN, OnSignal::EndRun, nullptr);
            continue;
        }
        return {0, err};
    }
}

int openForWriting(const char* name, int& error) {
    const sig::Waiting waiting;
    if (const int s = sig::caught()) sig::endRun(s);
    for (;;) {
        const int fd = ::open(name, O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0) return fd;
        error = errno;
        if (error != EINTR) return -1;
    }
}

void holdStandardStreams() {
    unsigned closed = 0;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        closed |= 1u << fd;
        // The lowest free descriptor: fd itself, since those below it are open.
        const int n = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (n >= 0 && n != fd) {
            ::dup2(n, fd);
            ::close(n);
        }
    }
    heldSlots = closed;
}

}  // namespace rec::io
