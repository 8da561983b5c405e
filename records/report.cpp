#include "records/report.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "records/signals.h"

namespace rec {

namespace {

// Records are held up to this many bytes; a sweep writes out one piece of
// this size at a time, and every prompt writes out what is held.
constexpr std::size_t CAPACITY = 1 << 16;

// The longest run of whole records at `p` that fits in PIPE_BUF bytes; a
// record longer than that goes in PIPE_BUF pieces.
std::size_t wholePiece(const char* p, std::size_t n) {
    if (n <= PIPE_BUF) return n;
    const std::string_view head(p, PIPE_BUF);
    const std::size_t lastEnd = head.rfind('\n');
    return lastEnd == std::string_view::npos ? PIPE_BUF : lastEnd + 1;
}

// Which standard stream, if any, is the regular file that `st` describes.
const char* standardStreamOf(const struct stat& st) {
    static const char* const names[] = {"standard input", "standard output", "standard error"};
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        struct stat s;
        if (::fstat(fd, &s) == 0 && S_ISREG(s.st_mode) && s.st_dev == st.st_dev && s.st_ino == st.st_ino)
            return names[fd];
    }
    return nullptr;
}

}  // namespace

Report::Report() : buf_(new char[CAPACITY]) {}

Report::~Report() {
    save();
    if (fd_ >= 0) ::close(fd_);
}

void Report::fail(const char* what, int err) {
    failed_ = true;
    throw InputError(std::string("cannot ") + what + " report file '" + name_ + "': " +
                     std::strerror(err ? err : EIO));
}

void Report::open(const std::string& name) {
    if (fd_ >= 0) close();
    name_ = printable(name);
    written_ = false;
    failed_ = false;
    used_ = 0;
    size_ = 0;
    if (name.find('\0') != std::string::npos)
        throw InputError("cannot open report file '" + name_ + "': the name holds a NUL character");
    // Created when missing; an existing file keeps its contents until the
    // first record. Writing starts at its beginning.
    for (;;) {
        int err = 0;
        {
            // Nothing is written yet, so a signal while a FIFO waits for its
            // reader ends the run at once.
            sig::Waiting waiting;
            sig::check();
            fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
            err = errno;
        }
        if (fd_ >= 0) break;
        if (err == EINTR) {
            sig::check();
            continue;
        }
        fail("open", err);
    }
    struct stat st;
    regular_ = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
    // A report that is the console's own file (/dev/stdout with the console
    // in a file, or the answers' file) would overwrite it: it is refused
    // before anything in it changes.
    if (regular_) {
        if (const char* stream = standardStreamOf(st)) {
            ::close(fd_);
            fd_ = -1;
            throw InputError("cannot open report file '" + name_ + "': it is the file of " + stream);
        }
    }
    // The descriptor is the program's own, so non-blocking writes change
    // nothing for anyone else who has the device or pipe open.
    if (!regular_) ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

// The old contents go when the first record is written. Only a regular file
// can be cut off; a device or a pipe (/dev/null) takes the records as they come.
void Report::begin() {
    written_ = true;
    if (regular_ && ::ftruncate(fd_, 0) != 0) fail("empty", errno);
}

// Writes whole records. A regular file never waits for a reader, so its write
// runs to the end, and a signal is seen after it. Any other report (a pipe,
// a FIFO) is written in pieces that end at a record end and hold at most
// PIPE_BUF bytes, which a pipe takes whole or not at all: a signal, seen
// after each piece and in the wait for the reader, leaves the reader with
// whole records.
void Report::writeAll(const char* p, std::size_t n) {
    const char* const start = p;
    while (n > 0) {
        const std::size_t piece = regular_ ? n : wholePiece(p, n);
        const ssize_t k = ::write(fd_, p, piece);
        if (k > 0) {
            p += k;
            n -= std::size_t(k);
            // A signal is honoured where a record ends.
            if (n > 0 && !regular_ && p[-1] == '\n') sig::check();
            continue;
        }
        const int err = k < 0 ? errno : EIO;
        if (!regular_ && (err == EAGAIN || err == EWOULDBLOCK)) {
            sig::waitFor(fd_, POLLOUT);
            continue;
        }
        if (err == EINTR) {
            if (!regular_) sig::check();
            continue;
        }
        if (regular_) cutBack(start, p);
        fail("write", err);
    }
    size_ += std::size_t(p - start);
}

// After a write that failed part-way: the file ends after the last whole
// record that reached it. Records hold no line ends of their own, so the
// last line feed written ends the last whole record. The file only shrinks,
// which a file-size limit allows.
void Report::cutBack(const char* start, const char* end) noexcept {
    const std::string_view written(start, std::size_t(end - start));
    const std::size_t lastEnd = written.rfind('\n');
    const std::size_t whole = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
    if (!written.empty()) (void)::ftruncate(fd_, off_t(size_ + whole));
}

void Report::record(std::string_view r) {
    if (fd_ < 0 || failed_) return;
    if (!written_) begin();
    const std::size_t n = r.size() + 2;
    if (used_ + n > CAPACITY) flush();
    if (n > CAPACITY) {
        std::string whole(r);
        whole += "\r\n";
        writeAll(whole.data(), whole.size());
        return;
    }
    std::memcpy(buf_.get() + used_, r.data(), r.size());
    buf_[used_ + r.size()] = '\r';
    buf_[used_ + r.size() + 1] = '\n';
    used_ += n;
}

void Report::write(const Records& recs) {
    for (const std::string& r : recs.records) record(r);
}

void Report::flush() {
    if (fd_ < 0 || failed_ || used_ == 0) return;
    const std::size_t n = used_;
    used_ = 0;
    writeAll(buf_.get(), n);
}

void Report::close() {
    if (fd_ < 0) return;
    flush();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) fail("close", errno);
}

int Report::save() noexcept {
    try {
        flush();
    } catch (const sig::Interrupted& e) {
        return e.signal();
    } catch (...) {
        // Ending on an error already: the first error is the one reported.
    }
    return 0;
}

namespace {

// A typed line that goes on past the name's 70 bytes would name a file
// the designer did not name (perhaps an existing one, which then loses its
// contents): it names none.
std::string typedName(std::string_view typed, bool longer) {
    if (longer)
        throw InputError("cannot open report file '" + printable(typed) +
                         "...': a typed name is at most " + std::to_string(NAME_LENGTH) +
                         " bytes long");
    return trim(typed);
}

}  // namespace

std::string reportName(Console& con, std::string_view typed, bool longer, int argc, char** argv) {
    std::string name = typedName(typed, longer);
    if (name.empty() && argc > 1 && argv != nullptr && argv[1] != nullptr) name = trim(argv[1]);
    while (name.empty()) {
        con.prompt(" Enter a name for the output file ");
        const std::string line = con.line(NAME_LENGTH, &longer);
        name = typedName(line, longer);
    }
    return name;
}

}  // namespace rec
