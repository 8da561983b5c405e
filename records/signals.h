// The signal flag: SIGINT, SIGTERM and SIGHUP become a flag that the record
// layer looks at, so that an interrupted run still leaves whole records in
// its report. Where the program waits with nothing left to save, a signal
// ends the run from the handler at once (Waiting); elsewhere it is seen at
// the next check and taken to the way out.
#pragma once

#include <signal.h>

namespace rec::sig {

// Installs the handlers (without restarting interrupted calls, so that a
// blocked read or write returns) and ignores SIGPIPE and SIGXFSZ, so that a
// closed console pipe or a file-size limit shows as a write error instead of
// killing the run. A signal that is ignored or blocked when the run starts
// stays so for the whole run, in every wait.
void install();

// The signal caught so far, or 0.
int caught();

// A run ended by a signal: thrown by check() and by the waits of
// io::OnSignal::AtRecordEnd, taken to the way out. The signal is caught().
struct Interrupted {};

// Throws Interrupted when a signal has been caught.
void check();

// While an object of this type lives the program is inside a call that may
// wait at a point where nothing is left unwritten that could still be saved:
// a signal then ends the run from the handler itself.
class Waiting {
public:
    Waiting();
    ~Waiting();
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;
};

// While an object of this type lives the handled signals are blocked, so
// that a wait can let them in atomically (ppoll with startMask()).
class Blocked {
public:
    Blocked();
    ~Blocked();
    Blocked(const Blocked&) = delete;
    Blocked& operator=(const Blocked&) = delete;

private:
    sigset_t old_;
};

// The signals blocked when the run started: the mask of every wait.
const sigset_t& startMask();

// On the way out after an error: `line` is the error's message, which a
// signal that ends the run writes before its own (nullptr: none).
void lastWords(const char* line) noexcept;
// Writes that line, its line end added, to standard error, waiting for a
// stream that cannot take it at once; a signal meanwhile ends the run after
// what is left of the line.
void sayLastWords() noexcept;

// Ends the run by `signal`: the rest of the last words and the signal's
// message on standard error (what it takes without waiting), then the
// signal's default action, or exit status 128 + its number when that does
// not end the process. Async-signal-safe.
[[noreturn]] void endRun(int signal) noexcept;

}  // namespace rec::sig
