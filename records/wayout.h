// Every way out of a run that an error or a signal ends, in one call.
#pragma once

namespace rec {

class Console;
class Report;

// The report keeps every whole record written so far, the console shows
// what it still holds wherever it can, and `line` (the error's message, or
// nullptr after a signal) follows on standard error. A signal caught on the
// way (while the report waits for its reader, say) ends the run by that
// signal, its message after the error's. Returns `status` when no signal
// ends the run. Never throws.
int wayOut(Console& con, Report& rep, const char* line, int status) noexcept;

}  // namespace rec
