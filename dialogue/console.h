// The console: console records with their carriage-control character,
// prompt records, the free-format read and the line read.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

#include "dialogue/errors.h"
#include "dialogue/fields.h"

namespace rec {

// A variable of a free-format read.
using Var = std::variant<std::int32_t*, float*>;

// The console: standard input and output, or any pair of streams for tests.
// Output is held in a buffer of the console's own and written out when it
// fills, before every read and at the end; a write that fails ends the run.
class Console {
public:
    // `inputIsTerminal` tells whether the designer's typing echoes the answer
    // (and its line end) on the screen.
    Console(std::istream& in, std::ostream& out, bool inputIsTerminal);
    // The program's console: descriptors for input and output. A signal
    // caught while a read waits ends the run (see signals.h).
    Console(int inFd, int outFd, bool inputIsTerminal);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Called before every read waits for input, after the console's own
    // output is complete: the report is flushed there, so that it is
    // current whenever the designer is asked something.
    void beforeWait(std::function<void()> f) { beforeWait_ = std::move(f); }

    // Console records: the first character is the carriage control
    // (blank: own line, '0': empty line first, '1': form feed first,
    // '+': over the current line); the rest is shown. A caught signal ends
    // the run at the next record.
    void record(std::string_view r);
    // A prompt record: shown without a line end; the answer follows on its line.
    void prompt(std::string_view r);
    // A record shown whole, with no carriage-control effect.
    void plain(std::string_view r);
    void write(const Records& recs);

    // Free-format read of the variables in order; a null value leaves its
    // variable unchanged. Throws InputError on malformed input or end of input.
    void read(std::initializer_list<Var> vars);
    // Line read: the first n characters of the next line, padded with blanks.
    std::string line(std::size_t n);

    // The normal end: "Stop - Program terminated." on a line of its own.
    void stop();
    // Ends any pending line and writes out everything; throws InputError
    // when the console cannot be written.
    void finish();
    // The same on a way out after an error: never throws, and writes nothing
    // more to a console that has failed. With `terminalOnly`, output that is
    // not a terminal (a pipe whose reader may be stalled) is left unwritten.
    void finishQuietly(bool terminalOnly) noexcept;

private:
    bool nextLine(std::string& out);  // false at end of input
    bool nextLineFd(std::string& out);
    void beforeRead();
    void endPending();
    void carriage(char cc);           // the effect of a carriage-control character
    void put(char c);
    void put(std::string_view s);
    void flushOut();
    void writeOut(const char* p, std::size_t n);

    std::istream* in_ = nullptr;
    std::ostream* out_ = nullptr;
    int inFd_ = -1;
    int outFd_ = -1;
    bool terminal_;
    bool outTerminal_ = false;
    bool failed_ = false;          // the console could not be written
    bool pendingLineEnd_ = false;  // a record's line end not yet written
    bool midLine_ = false;         // cursor after a prompt's last character
    std::string buf_;              // output not yet written
    std::string inBuf_;            // input read from the descriptor, not yet taken
    std::size_t inPos_ = 0;
    bool inEnd_ = false;
    std::function<void()> beforeWait_;
};

}  // namespace rec
