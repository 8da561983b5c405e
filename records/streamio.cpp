#include "records/streamio.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>

#include "records/signals.h"

namespace rec::io {

namespace {

// The longest run of whole records at `p` that fits in PIPE_BUF bytes; a
// record longer than that goes in PIPE_BUF pieces.
std::size_t wholePiece(const char* p, std::size_t n) {
    if (n <= PIPE_BUF) return n;
    const std::string_view head(p, PIPE_BUF);
    const std::size_t lastEnd = head.rfind('\n');
    return lastEnd == std::string_view::npos ? PIPE_BUF : lastEnd + 1;
}

// Whether `fd` can take a write (or has an error that the write reports)
// right now, without waiting.
bool readyNow(int fd, short events) {
    pollfd p{fd, events, 0};
    return ::poll(&p, 1, 0) == 1;
}

// Waits until `fd` is ready for `events`, or has an error or a hang-up that
// the next call reports. The handled signals are blocked until ppoll lets
// them in atomically, with the mask the run started with, so that one that
// comes just before the wait is not lost and one blocked when the run started
// stays blocked. In OnSignal::AtRecordEnd a caught signal throws, before the
// wait or during it; in OnSignal::EndRun the handler ends the run.
void waitFor(int fd, short events, OnSignal onSignal) {
    const sig::Blocked blocked;
    for (;;) {
        if (onSignal == OnSignal::AtRecordEnd) sig::check();
        pollfd p{fd, events, 0};
        const int r = ::ppoll(&p, 1, nullptr, &sig::startMask());
        if (r > 0) return;
        if (r < 0 && errno != EINTR) return;  // the call that follows reports it
    }
}

bool wouldBlock(int err) { return err == EAGAIN || err == EWOULDBLOCK; }

}  // namespace

// Short writes go on from where they stopped. EINTR comes from a signal
// that the handler let return: in AtRecordEnd it is honoured where a record
// ends, otherwise the write goes on. EAGAIN comes from a stream left
// non-blocking by another program, whose flag is not ours to change, or from
// the report's own non-blocking descriptor: the write waits for it, unless
// it must not wait.
Result writeOut(int fd, std::string_view bytes, const WriteMode& mode) {
    Result r;
    if (bytes.empty()) return r;
    std::optional<sig::Waiting> waiting;
    if (mode.onSignal == OnSignal::EndRun) {
        waiting.emplace();
        if (const int s = sig::caught()) sig::endRun(s);
    }
    const auto atRecordEnd = [&] { return r.done == 0 || bytes[r.done - 1] == '\n'; };
    while (r.done < bytes.size()) {
        const char* p = bytes.data() + r.done;
        std::size_t n = bytes.size() - r.done;
        if (mode.wholeRecords) n = wholePiece(p, n);
        if (mode.wait == Wait::Never && !readyNow(fd, POLLOUT)) {
            r.error = EAGAIN;
            return r;
        }
        const ssize_t k = ::write(fd, p, n);
        if (k > 0) {
            r.done += std::size_t(k);
            if (mode.progress) *mode.progress = r.done;
            // A signal is honoured where a record ends.
            if (mode.onSignal == OnSignal::AtRecordEnd && r.done < bytes.size() && atRecordEnd()) sig::check();
            continue;
        }
        const int err = k < 0 ? errno : EIO;
        if (err == EINTR) {
            if (mode.onSignal == OnSignal::AtRecordEnd && atRecordEnd()) sig::check();
            continue;
        }
        if (wouldBlock(err) && mode.wait == Wait::Forever) {
            waitFor(fd, POLLOUT, mode.onSignal);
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
            waitFor(fd, POLLIN, OnSignal::EndRun);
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
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor: fd itself, since those below it are open.
        const int n = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (n >= 0 && n != fd) {
            ::dup2(n, fd);
            ::close(n);
        }
    }
}

}  // namespace rec::io
