// The report file: report records, each ended by CR LF, and its name.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "dialogue/console.h"
#include "dialogue/errors.h"
#include "dialogue/fields.h"

namespace rec {

// The report file: one descriptor, opened once by name and never reached by
// the name again, and a buffer of its own that is written out in whole
// records, so that the file ends after a complete record whenever a write
// has finished.
class Report {
public:
    Report();
    ~Report();  // writes out what is held and closes; never throws
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Opens (creating when missing, not emptying) the named file; the first
    // record written cuts off the old contents. Throws InputError naming the
    // file and the system's reason.
    void open(const std::string& name);
    void record(std::string_view r);  // the record, then CR LF
    void write(const Records& recs);
    // Writes out every record held; throws InputError when a write failed.
    void flush();
    void close();
    // The way out after an error: writes out what it can, never throws.
    void save() noexcept;
    bool isOpen() const { return fd_ >= 0; }

private:
    [[noreturn]] void fail(const char* what, int err);
    void writeAll(const char* p, std::size_t n);
    void begin();  // the first record: cut off the old contents

    std::string name_;
    int fd_ = -1;
    bool written_ = false;
    bool failed_ = false;
    std::unique_ptr<char[]> buf_;
    std::size_t used_ = 0;
};

// The report file name: the typed 70-character line trimmed; when empty, the
// first command-line argument trimmed; when that is missing or blank, asks on
// the console until a name is given.
std::string reportName(Console& con, std::string_view typed, int argc, char** argv);

}  // namespace rec
