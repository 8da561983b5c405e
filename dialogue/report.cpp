#include "dialogue/report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dialogue/signals.h"

namespace rec {

namespace {

// Records are held up to this many bytes; a sweep writes out one piece of
// this size at a time, and every prompt writes out what is held.
constexpr std::size_t CAPACITY = 1 << 16;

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
    name_ = name;
    written_ = false;
    failed_ = false;
    used_ = 0;
    if (name.find('\0') != std::string::npos) {
        name_ = printable(name);
        throw InputError("cannot open report file '" + name_ + "': the name holds a NUL character");
    }
    // Created when missing; an existing file keeps its contents until the
    // first record. Writing starts at its beginning.
    for (;;) {
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd_ >= 0) return;
        const int err = errno;
        if (err == EINTR) {
            // A FIFO waits for its reader; a caught signal ends the run.
            sig::check();
            continue;
        }
        fail("open", err);
    }
}

// The old contents go when the first record is written. Only a regular file
// can be cut off; a device or a pipe (/dev/null) takes the records as they come.
void Report::begin() {
    written_ = true;
    struct stat st;
    if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd_, 0) != 0) fail("empty", errno);
}

void Report::writeAll(const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t k = ::write(fd_, p, n);
        if (k > 0) {
            p += k;
            n -= std::size_t(k);
            continue;
        }
        const int err = k < 0 ? errno : EIO;
        if (err == EINTR && !sig::caught()) continue;
        if (err == EINTR) {
            // A signal while a pipe's reader does not take the report: what
            // has not been written is left out.
            throw sig::Interrupted(sig::caught());
        }
        fail("write", err);
    }
}

void Report::record(std::string_view r) {
    if (fd_ < 0 || failed_) return;
    if (!written_) begin();
    const std::size_t n = r.size() + 2;
    if (used_ + n > CAPACITY) flush();
    if (n > CAPACITY) {
        writeAll(r.data(), r.size());
        writeAll("\r\n", 2);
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

void Report::save() noexcept {
    try {
        flush();
    } catch (...) {
        // Ending on an error already: the first error is the one reported.
    }
}

std::string reportName(Console& con, std::string_view typed, int argc, char** argv) {
    std::string name = trim(typed);
    if (name.empty() && argc > 1 && argv != nullptr && argv[1] != nullptr) name = trim(argv[1]);
    while (name.empty()) {
        con.prompt(" Enter a name for the output file ");
        name = trim(con.line(70));
    }
    return name;
}

}  // namespace rec
