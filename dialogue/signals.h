// Turns SIGINT, SIGTERM and SIGHUP into a flag that the record layer looks
// at, so that an interrupted run still leaves whole records in its report.
// While the program waits for console input the report is already on disk,
// and a signal then ends the run at once.
#pragma once

#include <exception>

namespace rec::sig {

// Installs the handlers (without restarting interrupted calls, so that a
// blocked read or write returns) and ignores SIGPIPE and SIGXFSZ, so that a
// closed console pipe or a file-size limit shows as a write error instead of
// killing the run.
void install();

// Throws Interrupted when a signal has been caught.
void check();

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

// Waits until `fd`, a descriptor of the program's own in non-blocking mode,
// can take a write (or has an error or hang-up that the write will report).
// The signals are blocked until the wait unblocks them atomically, so one
// that comes just before the wait is not lost: a caught signal throws
// Interrupted, before the wait or during it.
void waitWritable(int fd);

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
// Writes that message to standard error (async-signal-safe).
void tell(int signal);

// Ends the process by the signal itself (default action), or with status
// 128 + the signal number when that does not end it.
[[noreturn]] void endBy(int signal);

}  // namespace rec::sig
