// The console: console records with their carriage-control character,
// prompt records, the free-format read and the line read.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "records/errors.h"
#include "records/fields.h"
#include "records/listread.h"

namespace rec {

class Report;

// The longest line of input: far longer than any answer, short enough that
// endless input (/dev/zero) cannot take the machine's memory.
constexpr std::size_t LINE_LIMIT = std::size_t(64) << 20;

// The console on two descriptors: the designer's answers come from the
// first, the dialogue goes to the second. Output is held in a buffer of the
// console's own and written out when it fills, before every read and at the
// end; a write that fails ends the run (IoError). Before the console waits
// for anything (a read, or the reader of its output) the report is written
// out, so that it is current whenever the designer is asked something and a
// signal that ends the run meanwhile finds nothing left to save.
class Console {
public:
    // `answerEchoed` tells whether the designer's typing, its line end
    // included, already shows in the console's output (input and output on
    // the same terminal); otherwise the console writes the answer's line end.
    Console(int inFd, int outFd, bool answerEchoed, Report& report);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Console records: the first character is the carriage control
    // (blank: own line, '0': empty line first, '1': form feed first,
    // '+': over the current line); the rest is shown. A caught signal ends
    // the run at the next record.
    void record(std::string_view r);
    // A prompt record: shown without a line end; the answer follows on its line.
    void prompt(std::string_view r);
    // A record shown whole, with no carriage-control effect.
    void plain(std::string_view r);
    void show(const Records& recs);

    // Free-format read of the variables in order (ListRead); a null value
    // leaves its variable unchanged. Returns which variables received a
    // value (bit k for variable k). Throws IoError on malformed input or at
    // the end of input.
    std::uint32_t readValues(std::initializer_list<Var> vars);
    // Both reads end the run (IoError) at a line longer than LINE_LIMIT.
    // Line read: the first n characters of the next line, padded with blanks.
    // When `longer` is given, it tells whether the line held anything but
    // blanks after its n-th character.
    std::string line(std::size_t n, bool* longer = nullptr);

    // Writes out the report, then what the console holds, with no line end
    // of its own.
    void flush();
    // The normal end: "Stop - Program terminated." on a line of its own.
    void stop();
    // Ends any pending line and writes out everything; throws IoError when
    // the console cannot be written.
    void finish();
    // The same on a way out, once the report is saved: never throws, writes
    // nothing more to a console that has failed, and is done after its first
    // call. After a signal it writes only what the console takes within a
    // fraction of a second.
    void finishQuietly() noexcept;

private:
    bool nextLine(std::string& out);  // false at the end of input
    bool takeLine(std::string& out);
    void beforeRead();
    void endPending();
    void carriage(char cc);  // the effect of a carriage-control character
    void put(char c);
    void put(std::string_view s);
    void drain();

    int inFd_;
    int outFd_;
    Report& report_;
    bool echoed_;                  // the answer's line end shows by itself
    bool failed_ = false;          // the console could not be written
    bool leaving_ = false;         // on the way out: the report is saved
    bool pendingLineEnd_ = false;  // a record's line end not yet written
    bool midLine_ = false;         // cursor after a prompt's last character
    std::string buf_;              // output not yet written
    std::string inBuf_;            // input read from the descriptor, not yet taken
    std::size_t inPos_ = 0;
    std::size_t inScanned_ = 0;    // inBuf_ holds no line end before this
    bool inEnd_ = false;
};

// Whether the designer's answers, typed on input `inFd`, echo on output
// `outFd`: both are one and the same terminal (also when one of them was
// opened as /dev/tty).
bool answersEcho(int inFd, int outFd);

}  // namespace rec
