// The system calls that may wait, in one place: every read of the console,
// every write of the console, the report and standard error, and the open of
// the report go through here. What a call does when it is interrupted, cut
// short or would block, and what a signal does meanwhile, is written here
// once, as the modes below; the console and the report only say which mode
// they need.
#pragma once

#include <cstddef>
#include <string_view>

namespace rec::io {

// What a caught signal (SIGINT, SIGTERM, SIGHUP) does while a call is made.
enum class OnSignal {
    // Nothing is held that a signal could still lose: the report is written
    // out and the console holds nothing but what this call writes. The run
    // ends from the signal handler at once, and a signal caught before the
    // call ends it too. For the waits of the dialogue: the console's reads
    // and writes, the open of a FIFO report, the error line.
    EndRun,
    // Records are held, and the reader must get whole ones (a pipe, a FIFO,
    // a terminal): a caught signal throws sig::Interrupted to the way out,
    // between two pieces or in a wait, once the bytes written end at a record
    // end. A terminal may take part of a piece: the rest of that record is
    // written first, waiting at most SHORT_WAIT_MS for it.
    AtRecordEnd,
    // The signal is left to whoever looks next: the call cannot wait for
    // long (a regular file), or it is made on the way out, or from the
    // signal handler itself. Never throws.
    Later,
};

// How long a write may wait for a descriptor that takes no more for now.
enum class Wait {
    Forever,  // as long as its reader needs (a pager, a stream left non-blocking)
    Briefly,  // SHORT_WAIT in all: then what it has not taken is left unwritten
    Never,    // not at all: what it does not take at once is left unwritten
};

// The longest that a write waits on the way out after a signal: for the
// console, and for the rest of a record that a terminal took only part of.
// Long enough for a terminal or a pipe that is read to take a screenful,
// short enough that the run still ends promptly when nobody reads.
constexpr int SHORT_WAIT_MS = 250;

struct WriteMode {
    OnSignal onSignal;
    // Pieces of at most PIPE_BUF bytes that end at a record end (a line
    // feed), which a pipe takes whole or not at all, so that its reader never
    // sees half a record.
    bool wholeRecords = false;
    Wait wait = Wait::Forever;
    // Kept up to date with the number of bytes written, for a signal handler
    // that must write the rest (the error line); or null.
    volatile std::size_t* progress = nullptr;
};

// What a call did: `done` bytes, and the error (errno) that stopped it, or 0.
// A write stopped by Wait::Never gives EAGAIN, by Wait::Briefly ETIMEDOUT.
struct Result {
    std::size_t done = 0;
    int error = 0;
};

// Writes `bytes` to `fd` as `mode` says. Async-signal-safe in OnSignal::Later
// with Wait::Never; throws sig::Interrupted only in OnSignal::AtRecordEnd.
// A standard stream that was closed when the run started (its slot held by
// /dev/null) cannot be written: EBADF, as the closed stream would give.
Result writeOut(int fd, std::string_view bytes, const WriteMode& mode);

// Reads at most `n` bytes from `fd` into `buf`, waiting for them
// (OnSignal::EndRun); done 0 without an error is the end of input.
Result readIn(int fd, char* buf, std::size_t n);

// Opens `name` for writing, created when missing (0666 less the umask) and not
// emptied, not as a controlling terminal, closed on exec. A FIFO waits here
// for its reader (OnSignal::EndRun). Returns the descriptor, or -1 with the
// error in `error`.
int openForWriting(const char* name, int& error);

// Opens /dev/null on any of the standard descriptors 0, 1 and 2 that is
// closed, so that no file the program opens later takes its place (and, say,
// receives the error messages), and remembers that it was closed: a write to
// it fails (writeOut), while a read gives the end of input.
void holdStandardStreams();

}  // namespace rec::io
