#include "records/console.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <span>

#include "records/report.h"
#include "records/signals.h"
#include "records/streamio.h"

namespace rec {

// ---------------------------------------------------------------------------
// Console output

namespace {

// Output is written out in pieces of this size at most between reads.
constexpr std::size_t OUT_CAPACITY = 1 << 15;

}  // namespace

Console::Console(int inFd, int outFd, bool answerEchoed, Report& report)
    : inFd_(inFd), outFd_(outFd), report_(report), echoed_(answerEchoed) {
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

Console::~Console() { finishQuietly(); }

// Writes out what is held. The write may wait as long as the console's
// reader does (a pager that waits, a stopped terminal, a stream left
// non-blocking that is full); the report has been written out before it, so
// a signal during the wait ends the run from the handler. A signal caught
// before it is taken to the way out, which gives the console only a short
// wait.
void Console::drain() {
    if (failed_) {
        buf_.clear();
        return;
    }
    if (buf_.empty()) return;
    sig::check();
    const io::Result r = io::writeOut(outFd_, buf_, {io::OnSignal::EndRun});
    buf_.erase(0, r.done);
    if (r.error != 0) {
        failed_ = true;
        buf_.clear();
        throw IoError(std::string("cannot write the console: ") + std::strerror(r.error));
    }
}

void Console::flush() {
    report_.flush();
    drain();
}

void Console::put(char c) {
    if (buf_.size() >= OUT_CAPACITY && !leaving_) flush();
    buf_ += c;
}

void Console::put(std::string_view s) {
    if (buf_.size() + s.size() > OUT_CAPACITY && !leaving_) flush();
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

void Console::show(const Records& recs) {
    for (std::size_t k = 0; k < recs.records.size(); ++k) {
        if (recs.prompt && k + 1 == recs.records.size()) prompt(recs.records[k]);
        else record(recs.records[k]);
    }
}

void Console::stop() {
    endPending();
    put("Stop - Program terminated.\n");
    flush();
}

void Console::finish() {
    endPending();
    flush();
}

void Console::finishQuietly() noexcept {
    if (failed_ || leaving_) return;
    // The report has been saved by the caller: nothing else is written
    // before the console's own text.
    leaving_ = true;
    endPending();
    // After a signal the console gets only what it takes within the short
    // wait, in pieces that a pipe takes whole: a reader who does not read (a
    // pipe, a terminal stopped by Ctrl-S) cannot hold the run's end.
    const io::WriteMode afterSignal{io::OnSignal::Later, true, io::Wait::Briefly};
    const io::WriteMode saved{io::OnSignal::EndRun};
    if (!buf_.empty()) io::writeOut(outFd_, buf_, sig::caught() != 0 ? afterSignal : saved);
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
    flush();
    if (!takeLine(out)) return false;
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
// run (from the handler, or at the check before the read). A line longer
// than LINE_LIMIT ends the run, its input read only as far as the limit.
bool Console::takeLine(std::string& out) {
    constexpr std::size_t CHUNK = 1 << 14;
    const auto tooLong = [] {
        return IoError("input error: a line of input is longer than the limit of " +
                       std::to_string(LINE_LIMIT >> 20) + " MiB");
    };
    for (;;) {
        // Only the bytes not yet searched: a long line costs time in
        // proportion to its length.
        const std::size_t nl = inBuf_.find('\n', std::max(inPos_, inScanned_));
        if (nl != std::string::npos) {
            if (nl - inPos_ > LINE_LIMIT) throw tooLong();
            out.assign(inBuf_, inPos_, nl - inPos_);
            inPos_ = nl + 1;
            return true;
        }
        inScanned_ = inBuf_.size();
        if (inBuf_.size() - inPos_ > LINE_LIMIT) throw tooLong();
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
        // The buffer grows by doubling, up to what a line of the limit and
        // one more piece need, and no further.
        if (inBuf_.capacity() - inBuf_.size() < CHUNK) {
            std::size_t grown = 2 * inBuf_.capacity();
            if (grown >= LINE_LIMIT) grown = LINE_LIMIT + 2 * CHUNK;
            inBuf_.reserve(std::max(grown, inBuf_.size() + CHUNK));
        }
        const std::size_t at = inBuf_.size();
        inBuf_.resize(at + CHUNK);
        sig::check();
        const io::Result r = io::readIn(inFd_, inBuf_.data() + at, CHUNK);
        inBuf_.resize(at + r.done);
        if (r.error != 0)
            throw IoError(std::string("input error: cannot read the console: ") + std::strerror(r.error));
        if (r.done == 0) inEnd_ = true;
    }
}

std::string Console::line(std::size_t n, bool* longer) {
    beforeRead();
    std::string s;
    if (!nextLine(s)) throw IoError("input error: end of input");
    if (longer) *longer = s.size() > n && s.find_first_not_of(' ', n) != std::string::npos;
    s.resize(n, ' ');
    return s;
}

std::uint32_t Console::readValues(std::initializer_list<Var> vars) {
    beforeRead();
    ListRead r(std::span<const Var>(vars.begin(), vars.size()));
    std::string ln;
    do {
        if (!nextLine(ln)) throw IoError("input error: end of input");
    } while (!r.take(ln));
    return r.given();
}

}  // namespace rec
