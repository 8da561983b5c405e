// The record layer: record layouts and fixed-point fields, console records
// with their carriage-control character, prompt records, report records
// ended by CR LF, the free-format read, the line read and the report file.
// It is the only place where the dialogue touches the console and files.
#pragma once

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iosfwd>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rec {

// A malformed number, the end of console input, or a report file that cannot
// be opened or written. The main program reports it and exits 2.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One element of a record layout.
struct Elem {
    enum class Kind { Literal, Field, Break, Prompt };
    Kind kind;
    std::string_view text{};  // Literal
    int repeat = 1;           // Field: rFw.d
    int w = 0;
    int d = 0;
};
constexpr Elem lit(std::string_view t) { return {Elem::Kind::Literal, t}; }
constexpr Elem fld(int w, int d) { return {Elem::Kind::Field, {}, 1, w, d}; }
constexpr Elem rfld(int r, int w, int d) { return {Elem::Kind::Field, {}, r, w, d}; }
constexpr Elem brk() { return {Elem::Kind::Break}; }
constexpr Elem promptMark() { return {Elem::Kind::Prompt}; }

// The records one write makes of a layout and its values. A write ends where
// a field finds no value left. `prompt` is set when the layout closes with
// the prompt mark and was written to its end: the last record is then a
// prompt record.
struct Records {
    std::vector<std::string> records;
    bool prompt = false;
};
Records layout(std::span<const Elem> elems, std::span<const float> values = {});

// The fixed-point field Fw.d: rounded to nearest (ties to even on the exact
// binary value), right-aligned, asterisks when it does not fit; NaN and the
// infinities as words when they fit.
std::string fixedField(float value, int w, int d);

// Leading and trailing blanks (and tabs) removed.
std::string trim(std::string_view s);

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

// The report file.
class Report {
public:
    // Opens (creating when missing, not emptying) the named file; the first
    // record written cuts off the old contents. Throws InputError naming the
    // file and the system's reason.
    void open(const std::string& name);
    void record(std::string_view r);  // the record, then CR LF
    void write(const Records& recs);
    void flush();                     // throws InputError when a write failed
    void close();
    bool isOpen() const { return file_.is_open(); }

private:
    void check(const char* what);
    void openAs(std::ios::openmode mode);  // throws InputError naming the file
    std::string name_;
    std::fstream file_;
    bool written_ = false;
};

// The report file name: the typed 70-character line trimmed; when empty, the
// first command-line argument trimmed; when that is missing or blank, asks on
// the console until a name is given.
std::string reportName(Console& con, std::string_view typed, int argc, char** argv);

}  // namespace rec
