// Turns SIGINT, SIGTERM and SIGHUP into a flag that the record layer looks
// at, so that an interrupted run still leaves whole records in its report.
// While the program waits for console input the report is already on disk,
// and a signal then ends the run at once. Waiting on a descriptor lives here
// too, beside the flag, so that every wait honours the signals the same way.
#pragma once

#include <exception>

namespace rec::sig {

// Installs the handlers (without restarting interrupted calls, so that a
// blocked read or write returns) and ignores SIGPIPE and SIGXFSZ, so that a
// closed console pipe or a file-size limit shows as a write error instead of
// killing the run. A signal that is ignored or blocked when the run starts
// stays so for the whole run, in every wait.
void install();

// Throws Interrupted when a signal has been caught.
void check();
// The signal caught so far, or 0.
int caught();

// While an object of this type lives the program is inside a call that may
// block (a console read or write, the open of a report that is a FIFO) at a
// point where nothing is left unwritten that could still be saved: a signal
// then ends the run from the handler itself. Construct it before the last
// check and the blocking call, so that no signal is lost between them.
class Waiting {
public:
    Waiting();
    ~Waiting();
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;
};

// Waits until `fd` is ready for `events` (POLLIN or POLLOUT), or has an
// error or hang-up that the next read or write will report. The handled
// signals are blocked until the wait lets them in atomically, so one that
// comes just before the wait is not lost: a caught signal throws Interrupted,
// before the wait or during it (or, inside Waiting, ends the run at once).
void waitFor(int fd, short events);

// A run ended by a signal; the main program saves the report and ends.
class Interrupted : public std::exception {
public:
    explicit Interrupted(int signal) : signal_(signal) {}
    int signal() const { return signal_; }
    const char* what() const noexcept override;

private:
    int signal_;
};

// The one-line message for a signal, ended by a line end.
const char* message(int signal);
// Writes that message to standard error (async-signal-safe), after the
// error line set by lastWords when there is one.
void tell(int signal);

// On the way out after an error: `line` (which must stay alive) is the
// error's message, which a signal that ends the run from the handler writes
// before its own. nullptr: none.
void lastWords(const char* line) noexcept;
// Writes the error line (its line end added) to standard error, waiting for
// a stream that cannot take it at once; a signal during that wait ends the
// run. Clears lastWords first, so that the line is never written twice.
void sayError(const char* line) noexcept;

// Ends the process by the signal itself (default action), or with status
// 128 + the signal number when that does not end it.
[[noreturn]] void endBy(int signal);

}  // namespace rec::sig
