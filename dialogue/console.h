// The console: console records with their carriage-control character,
// prompt records, the free-format read and the line read.
#pragma once

#include <cstdint>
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
class Console {
public:
    // `inputIsTerminal` tells whether the designer's typing echoes the answer
    // (and its line end) on the screen.
    Console(std::istream& in, std::ostream& out, bool inputIsTerminal);

    // Console records: the first character is the carriage control
    // (blank: own line, '0': empty line first, '1': form feed first,
    // '+': over the current line); the rest is shown.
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
    // Ends any pending line and flushes (on every way out).
    void finish();

private:
    bool nextLine(std::string& out);  // false at end of input
    void beforeRead();
    void endPending();
    void carriage(char cc);           // the effect of a carriage-control character

    std::istream& in_;
    std::ostream& out_;
    bool terminal_;
    bool pendingLineEnd_ = false;  // a record's line end not yet written
    bool midLine_ = false;         // cursor after a prompt's last character
};

}  // namespace rec
