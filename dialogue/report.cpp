#include "dialogue/report.h"

#include <cerrno>
#include <cstring>

namespace rec {

// ---------------------------------------------------------------------------
// The report file

void Report::check(const char* what) {
    if (!file_.good()) {
        const int err = errno;
        throw InputError(std::string("cannot ") + what + " report file '" + name_ + "': " +
                         std::strerror(err ? err : EIO));
    }
}

void Report::open(const std::string& name) {
    if (file_.is_open()) close();
    name_ = name;
    written_ = false;
    file_.clear();
    // Appending creates a missing file and leaves an existing one as it is;
    // the first record reopens it from its start, cut off.
    openAs(std::ios::app);
}

void Report::openAs(std::ios::openmode mode) {
    errno = 0;
    file_.open(name_, std::ios::out | mode | std::ios::binary);
    if (!file_.is_open()) {
        const int err = errno;
        throw InputError("cannot open report file '" + name_ + "': " + std::strerror(err ? err : EIO));
    }
}

void Report::record(std::string_view r) {
    if (!written_) {
        written_ = true;
        file_.close();
        file_.clear();
        openAs(std::ios::trunc);
    }
    file_.write(r.data(), std::streamsize(r.size()));
    file_.write("\r\n", 2);
    if (!file_.good()) check("write");
}

void Report::write(const Records& recs) {
    for (const std::string& r : recs.records) record(r);
}

void Report::flush() {
    if (!file_.is_open()) return;
    errno = 0;
    file_.flush();
    check("write");
}

void Report::close() {
    if (!file_.is_open()) return;
    errno = 0;
    file_.flush();
    check("write");
    file_.close();
    check("close");
}

std::string reportName(Console& con, std::string_view typed, int argc, char** argv) {
    std::string name = trim(typed);
    if (name.empty() && argc > 1 && argv != nullptr && argv[1] != nullptr) name = trim(argv[1]);
    while (name.empty()) {
        con.prompt(" Enter a name for the output file ");
        name = trim(con.line(70));
    }
    return name;
}

}  // namespace rec
