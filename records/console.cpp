#include "records/console.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <limits>
#include <ostream>

#include "records/signals.h"

namespace rec {

// ---------------------------------------------------------------------------
// Console output

namespace {

// Output is written out in pieces of this size at most between reads.
constexpr std::size_t OUT_CAPACITY = 1 << 15;

}  // namespace

Console::Console(std::istream& in, std::ostream& out, bool answerEchoed)
    : in_(&in), out_(&out), echoed_(answerEchoed) {
    buf_.reserve(OUT_CAPACITY);
}

Console::Console(int inFd, int outFd, bool answerEchoed)
    : inFd_(inFd), outFd_(outFd), echoed_(answerEchoed) {
    struct stat st;
    // A terminal or a regular file takes the output without a reader that
    // may stall; a pipe, a FIFO or a socket may not.
    outNeverStalls_ = isatty(outFd) != 0 || (::fstat(outFd, &st) == 0 && S_ISREG(st.st_mode));
    buf_.reserve(OUT_CAPACITY);
}

namespace {

// The device of the terminal behind `fd`: the terminal itself, also when it
// was opened as /dev/tty, whose own device number names no terminal.
bool terminalDevice(int fd, unsigned long long& dev) {
    if (!isatty(fd)) return false;
#ifdef TIOCGDEV
    unsigned int d = 0;
    if (::ioctl(fd, TIOCGDEV, &d) == 0) {
        dev = d;
        return true;
    }
#endif
    struct stat st;
    if (::fstat(fd, &st) != 0) return false;
    dev = (unsigned long long)st.st_rdev;
    return true;
}

}  // namespace

bool answersEcho(int inFd, int outFd) {
    unsigned long long in = 0, out = 0;
    return terminalDevice(inFd, in) && terminalDevice(outFd, out) && in == out;
}

void openStandardStreams() {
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

Console::~Console() { finishQuietly(false); }

// Writes out what is held, removing from the buffer what has been written.
// The write may wait as long as the console's reader does (a pager that
// waits, a stopped terminal, a stream left non-blocking that is full). The
// report has been written out before it (beforeWait), so a signal during
// the wait ends the run from the handler; the check closes the gap before
// the wait. `leaving`: on the way out after a signal, where output that may
// stall gets only what it takes at once, in pieces that a pipe takes whole.
void Console::drain(bool leaving) {
    if (failed_) {
        buf_.clear();
        return;
    }
    if (buf_.empty()) return;
    if (out_) {
        out_->write(buf_.data(), std::streamsize(buf_.size()));
        out_->flush();
        buf_.clear();
        if (!out_->good()) {
            failed_ = true;
            throw InputError("cannot write the console");
        }
        return;
    }
    std::size_t done = 0;
    struct Erase {
        std::string& b;
        const std::size_t& done;
        ~Erase() { b.erase(0, done); }
    } erase{buf_, done};
    sig::Waiting waiting;
    if (!leaving) sig::check();
    while (done < buf_.size()) {
        std::size_t n = buf_.size() - done;
        if (leaving && !outNeverStalls_) {
            pollfd p{outFd_, POLLOUT, 0};
            if (::poll(&p, 1, 0) != 1 || (p.revents & POLLOUT) == 0) return;
            n = std::min<std::size_t>(n, PIPE_BUF);
        }
        const ssize_t k = ::write(outFd_, buf_.data() + done, n);
        if (k > 0) {
            done += std::size_t(k);
            continue;
        }
        const int err = k < 0 ? errno : EIO;
        if (err == EINTR) continue;  // by a signal that the program does not handle
        if (err == EAGAIN || err == EWOULDBLOCK) {
            // A stream left non-blocking by another program: its flag is
            // not ours to change, so the console waits for it.
            if (leaving) return;
            sig::waitFor(outFd_, POLLOUT);
            continue;
        }
        failed_ = true;
        done = buf_.size();
        throw InputError(std::string("cannot write the console: ") + std::strerror(err));
    }
}

void Console::flushOut() {
    if (beforeWait_) beforeWait_();
    drain(false);
}

void Console::put(char c) {
    if (buf_.size() >= OUT_CAPACITY && !leaving_) flushOut();
    buf_ += c;
}

void Console::put(std::string_view s) {
    if (buf_.size() + s.size() > OUT_CAPACITY && !leaving_) flushOut();
    buf_ += s;
}

// Writes whatever ends the current line: the line end a record still owes,
// or the end of a prompt's line that no answer ended.
void Console::endPending() {
    if (pendingLineEnd_ || midLine_) put('\n');
    pendingLineEnd_ = false;
    midLine_ = false;
}

void Console::carriage(char cc) {
    if (cc == '+') {
        // Over the current line: its line end becomes a return to its start.
        if (pendingLineEnd_ || midLine_) put('\r');
        pendingLineEnd_ = false;
        midLine_ = false;
        return;
    }
    endPending();
    if (cc == '0') put('\n');
    else if (cc == '1') put('\f');
}

void Console::record(std::string_view r) {
    sig::check();
    carriage(r.empty() ? ' ' : r[0]);
    if (r.size() > 1) put(r.substr(1));
    pendingLineEnd_ = true;
}

void Console::prompt(std::string_view r) {
    sig::check();
    carriage(r.empty() ? ' ' : r[0]);
    if (r.size() > 1) {
        put(r.substr(1));
        midLine_ = true;
    }
}

void Console::plain(std::string_view r) {
    sig::check();
    endPending();
    put(r);
    pendingLineEnd_ = true;
}

void Console::write(const Records& recs) {
    for (std::size_t k = 0; k < recs.records.size(); ++k) {
        if (recs.prompt && k + 1 == recs.records.size()) prompt(recs.records[k]);
        else record(recs.records[k]);
    }
}

void Console::stop() {
    endPending();
    put("Stop - Program terminated.\n");
    flushOut();
}

void Console::finish() {
    endPending();
    flushOut();
}

void Console::finishQuietly(bool afterSignal) noexcept {
    if (failed_ || leaving_) return;
    // The report has been saved by the caller: nothing else is written
    // before the console's own text.
    leaving_ = true;
    try {
        endPending();
        drain(afterSignal);
    } catch (...) {
        // The run is ending on an error already; the console has no more to say.
    }
    buf_.clear();
}

// ---------------------------------------------------------------------------
// Console input

// The line end a record still owes is written before a read.
void Console::beforeRead() {
    if (pendingLineEnd_) {
        put('\n');
        pendingLineEnd_ = false;
    }
}

bool Console::nextLine(std::string& out) {
    // Whatever the designer is asked is on the screen, and the report on
    // disk, before the read can wait.
    flushOut();
    const bool got = in_ ? bool(std::getline(*in_, out)) : nextLineFd(out);
    if (!got) return false;
    if (!out.empty() && out.back() == '\r') out.pop_back();
    std::replace(out.begin(), out.end(), '\t', ' ');
    // The answer's line end ends the prompt's line; typed on the terminal
    // that shows the console it echoes by itself, otherwise the console
    // writes it.
    if (midLine_) {
        if (!echoed_) put('\n');
        midLine_ = false;
    }
    return true;
}

// One line from the input descriptor, its line end removed; a last line
// without one is a line too. A signal caught while the read waits ends the
// run (from the handler, or at the check before the read).
bool Console::nextLineFd(std::string& out) {
    for (;;) {
        // Only the bytes not yet searched: a long line costs time in
        // proportion to its length.
        const std::size_t nl = inBuf_.find('\n', std::max(inPos_, inScanned_));
        if (nl != std::string::npos) {
            out.assign(inBuf_, inPos_, nl - inPos_);
            inPos_ = nl + 1;
            return true;
        }
        inScanned_ = inBuf_.size();
        if (inEnd_) {
            if (inPos_ >= inBuf_.size()) return false;
            out.assign(inBuf_, inPos_, std::string::npos);
            inPos_ = inBuf_.size();
            return true;
        }
        if (inPos_ > 0) {
            inBuf_.erase(0, inPos_);
            inScanned_ -= inPos_;
            inPos_ = 0;
        }
        char chunk[1 << 14];
        ssize_t k;
        int err = 0;
        {
            sig::Waiting waiting;
            sig::check();
            k = ::read(inFd_, chunk, sizeof chunk);
            err = errno;
            if (k < 0 && (err == EAGAIN || err == EWOULDBLOCK)) {
                // Input left non-blocking by another program: its flag is
                // not ours to change, so the read waits for the next answer.
                sig::waitFor(inFd_, POLLIN);
                continue;
            }
        }
        if (k > 0) {
            inBuf_.append(chunk, std::size_t(k));
        } else if (k == 0) {
            inEnd_ = true;
        } else if (err == EINTR) {
            sig::check();
        } else {
            throw InputError(std::string("input error: cannot read the console: ") + std::strerror(err));
        }
    }
}

std::string Console::line(std::size_t n, bool* longer) {
    beforeRead();
    std::string s;
    if (!nextLine(s)) throw InputError("input error: end of input");
    if (longer) *longer = s.size() > n && s.find_first_not_of(' ', n) != std::string::npos;
    s.resize(n, ' ');
    return s;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::int32_t parseInt(std::string_view t) {
    std::size_t k = 0;
    bool neg = false;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) neg = t[k++] == '-';
    if (k == t.size()) throw InputError("input error: '" + printable(t) + "' is not an integer");
    std::int64_t v = 0;
    for (; k < t.size(); ++k) {
        if (!isDigit(t[k])) throw InputError("input error: '" + printable(t) + "' is not an integer");
        v = v * 10 + (t[k] - '0');
        if (v > std::int64_t(1) << 31)
            throw InputError("input error: '" + printable(t) + "' is out of the integer range");
    }
    if (neg) v = -v;
    if (v > std::numeric_limits<std::int32_t>::max())
        throw InputError("input error: '" + printable(t) + "' is out of the integer range");
    return std::int32_t(v);
}

float parseReal(std::string_view t) {
    auto bad = [&] { return InputError("input error: '" + printable(t) + "' is not a number"); };
    std::size_t k = 0;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
    std::size_t digits = 0;
    while (k < t.size() && isDigit(t[k])) ++k, ++digits;
    if (k < t.size() && t[k] == '.') {
        ++k;
        while (k < t.size() && isDigit(t[k])) ++k, ++digits;
    }
    if (digits == 0) throw bad();
    if (k < t.size()) {
        const char c = t[k];
        if (c != 'e' && c != 'E' && c != 'd' && c != 'D') throw bad();
        ++k;
        if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
        std::size_t exp = 0;
        while (k < t.size() && isDigit(t[k])) ++k, ++exp;
        if (exp == 0 || k != t.size()) throw bad();
    }
    std::string s(t);
    for (char& c : s)
        if (c == 'd' || c == 'D') c = 'E';
    // Out of the float range reads as an infinity, tiny values as zero or
    // a subnormal: neither stops the run.
    return std::strtof(s.c_str(), nullptr);
}

void assign(const Var& v, std::string_view t) {
    if (auto p = std::get_if<std::int32_t*>(&v)) **p = parseInt(t);
    else **std::get_if<float*>(&v) = parseReal(t);
}

}  // namespace

// List-directed read: values separated by commas, blanks or line ends; an
// empty place between commas (or a leading comma) is a null value; r*v
// repeats a value, r* gives r nulls; a slash ends the read. Whatever is left
// on the last line taken is dropped.
void Console::read(std::initializer_list<Var> vars) {
    beforeRead();
    const Var* var = vars.begin();
    const std::size_t n = vars.size();
    std::size_t k = 0;
    std::string ln;
    std::size_t pos = 0;
    bool haveLine = false;
    bool afterComma = true;  // the start of the read counts as a comma
    auto blank = [](char c) { return c == ' '; };

    if (n == 0) {
        // A read of nothing still takes its line.
        if (!nextLine(ln)) throw InputError("input error: end of input");
        return;
    }
    while (k < n) {
        if (!haveLine || pos >= ln.size()) {
            if (!nextLine(ln)) throw InputError("input error: end of input");
            haveLine = true;
            pos = 0;
            continue;
        }
        const char c = ln[pos];
        if (blank(c)) {
            ++pos;
            continue;
        }
        if (c == ',') {
            if (afterComma) ++k;  // null value
            afterComma = true;
            ++pos;
            continue;
        }
        if (c == '/') return;
        std::size_t end = pos;
        while (end < ln.size() && !blank(ln[end]) && ln[end] != ',' && ln[end] != '/') ++end;
        const std::string_view tok = std::string_view(ln).substr(pos, end - pos);
        pos = end;
        afterComma = false;

        const std::size_t star = tok.find('*');
        if (star == std::string_view::npos) {
            assign(var[k++], tok);
            continue;
        }
        const std::string_view rep = tok.substr(0, star);
        const std::string_view val = tok.substr(star + 1);
        std::int64_t r = 0;
        bool ok = !rep.empty();
        for (char d : rep) {
            if (!isDigit(d)) { ok = false; break; }
            r = r * 10 + (d - '0');
            if (r > std::numeric_limits<std::int32_t>::max()) { ok = false; break; }
        }
        if (!ok || r == 0) throw InputError("input error: '" + printable(tok) + "' has no valid repeat count");
        const std::size_t count = std::min<std::size_t>(std::size_t(r), n - k);
        if (val.empty()) {
            k += count;  // r null values
        } else {
            for (std::size_t j = 0; j < count; ++j) assign(var[k++], val);
        }
    }
}

}  // namespace rec
