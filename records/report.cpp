#include "records/report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "records/console.h"
#include "records/signals.h"

namespace rec {

namespace {

// Records are held up to this many bytes; a sweep writes out one piece of
// this size at a time, and every prompt writes out what is held.
constexpr std::size_t CAPACITY = 1 << 16;

// Why the report that `st` describes is refused, or nullptr: a regular file
// that is a standard stream's would be overwritten under it (the console
// appended to a file, the answers' own file), and any file that is standard
// input's would feed the run its own records (a pipe named /dev/stdin, a FIFO
// that is both), or hold the write end of its input so that it never ends.
// A device is exempt: a terminal does not give back what is written to it,
// and /dev/stdout onto a pipe or a terminal takes the report.
const char* refusal(const struct stat& st) {
    static const char* const files[] = {"it is the file of standard input", "it is the file of standard output",
                                        "it is the file of standard error"};
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        struct stat s;
        if (::fstat(fd, &s) != 0 || s.st_dev != st.st_dev || s.st_ino != st.st_ino) continue;
        if (S_ISREG(st.st_mode)) return files[fd];
        if (fd == STDIN_FILENO && !S_ISCHR(st.st_mode) && !S_ISBLK(st.st_mode))
            return "it is the pipe of standard input";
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
    throw IoError(std::string("cannot ") + what + " report file '" + name_ + "': " +
                  std::strerror(err ? err : EIO));
}

void Report::openFile(const std::string& name) {
    if (fd_ >= 0) close();
    name_ = printable(name);
    written_ = false;
    failed_ = false;
    used_ = 0;
    size_ = 0;
    if (name.find('\0') != std::string::npos)
        throw IoError("cannot open report file '" + name_ + "': the name holds a NUL character");
    // Created when missing; an existing file keeps its contents until the
    // first record. Writing starts at its beginning. Nothing is written yet,
    // so a signal while a FIFO waits for its reader ends the run at once.
    sig::check();
    int err = 0;
    fd_ = io::openForWriting(name.c_str(), err);
    if (fd_ < 0) fail("open", err);
    struct stat st;
    const bool known = ::fstat(fd_, &st) == 0;
    regular_ = known && S_ISREG(st.st_mode);
    // Refused before anything in it changes.
    if (const char* why = known ? refusal(st) : nullptr) {
        ::close(fd_);
        fd_ = -1;
        throw IoError("cannot open report file '" + name_ + "': " + why);
    }
    // A regular file never waits for a reader, so its writes run to the end
    // and a signal is seen after them. Any other report (a pipe, a FIFO) is
    // written in pieces of whole records that a pipe takes whole, and a
    // signal is honoured where a record ends: its reader has whole records.
    // The descriptor is the program's own, so non-blocking writes change
    // nothing for anyone else who has the device or pipe open.
    mode_ = regular_ ? io::WriteMode{io::OnSignal::Later}
                     : io::WriteMode{io::OnSignal::AtRecordEnd, true, io::Wait::Forever};
    if (!regular_) ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

// The old contents go when the first record is written. Only a regular file
// can be cut off; a device or a pipe (/dev/null) takes the records as they come.
void Report::begin() {
    written_ = true;
    if (regular_ && ::ftruncate(fd_, 0) != 0) fail("empty", errno);
}

void Report::writeAll(const char* p, std::size_t n) {
    const io::Result r = io::writeOut(fd_, {p, n}, mode_);
    if (r.error != 0) {
        if (regular_) cutBack(p, p + r.done);
        fail("write", r.error);
    }
    size_ += r.done;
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

void Report::store(const Records& recs) {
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
        // Ending on an error or a signal already: the first is the one reported.
    }
}

namespace {

// A typed line that goes on past the name's 70 bytes would name a file
// the designer did not name (perhaps an existing one, which then loses its
// contents): it names none.
std::string typedName(std::string_view typed, bool longer) {
    if (longer)
        throw IoError("cannot open report file '" + printable(typed) +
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

void openReport(Console& con, Report& rep, std::string_view typed, bool longer, int argc, char** argv) {
    const std::string name = reportName(con, typed, longer, argc, argv);
    con.flush();
    rep.openFile(name);
}

}  // namespace rec
