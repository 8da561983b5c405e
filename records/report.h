// The report file: report records, each ended by CR LF, and its name.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "records/errors.h"
#include "records/fields.h"
#include "records/streamio.h"

namespace rec {

class Console;

// The report file: one descriptor, opened once by name and never reached by
// the name again, and a buffer of its own that is written out in whole
// records, so that the file ends after a complete record whenever a write
// has finished. A write that fails part-way (a full disk, a file-size limit)
// cuts a regular file back to its last whole record. A report that is not a
// regular file (a FIFO, a terminal) is written without blocking, in pieces
// of whole records that a pipe takes whole, waiting between them in a way
// that a signal ends at a record end. A regular file that is one of the
// standard streams, and the pipe of standard input, are refused.
class Report {
public:
    Report();
    ~Report();  // writes out what is held and closes; never throws
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Opens (creating when missing, not emptying) the named file; the first
    // record written cuts off the old contents. Throws IoError naming the
    // file and the system's reason. A FIFO waits here for its reader; a
    // signal then ends the run (see openReport).
    void openFile(const std::string& name);
    void record(std::string_view r);  // the record, then CR LF
    void store(const Records& recs);
    // Writes out every record held; throws IoError when a write failed, and
    // sig::Interrupted at a record end when a signal has been caught while a
    // pipe or a FIFO report is written.
    void flush();
    void close();
    // The way out: writes out what it can, never throws. A signal, caught
    // before or while it waits for a reader that does not read, stops it
    // after the last whole record that went out.
    void save() noexcept;
    bool isOpen() const { return fd_ >= 0; }

private:
    [[noreturn]] void fail(const char* what, int err);
    void writeAll(const char* p, std::size_t n);  // whole records
    void cutBack(const char* start, const char* end) noexcept;
    void begin();  // the first record: cut off the old contents

    std::string name_;  // as shown in messages
    int fd_ = -1;
    bool regular_ = false;      // a regular file: writes never wait for a reader
    io::WriteMode mode_{io::OnSignal::Later};
    bool written_ = false;
    bool failed_ = false;
    unsigned long long size_ = 0;  // bytes of whole records in the file
    std::unique_ptr<char[]> buf_;
    std::size_t used_ = 0;
};

// The longest report name that can be typed.
constexpr std::size_t NAME_LENGTH = 70;

// The report file name: the typed 70-character line trimmed; when empty, the
// first command-line argument trimmed; when that is missing or blank, asks on
// the console until a name is given. A typed line that goes on past its 70th
// character (`longer`, as Console::line tells it) names no file: IoError.
std::string reportName(Console& con, std::string_view typed, bool longer, int argc, char** argv);

// The report named so (reportName), opened once the console is written out:
// a FIFO's open waits for its reader, and a signal then ends the run with
// nothing left unshown.
void openReport(Console& con, Report& rep, std::string_view typed, bool longer, int argc, char** argv);

}  // namespace rec
