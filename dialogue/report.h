// The report file: report records, each ended by CR LF, and its name.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include "dialogue/console.h"
#include "dialogue/errors.h"
#include "dialogue/fields.h"

namespace rec {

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
