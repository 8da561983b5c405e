// kolvane: geometric design of classical offset dual-reflector antennas.
#include <unistd.h>

#include <exception>
#include <new>

#include "design/numeric.h"
#include "records/records.h"
#include "dialogue/road.h"
#include "records/signals.h"

namespace {

RunState state;  // the run's static state, zero at the start

// Every way out: the report keeps every whole record written so far, the
// console shows what it still holds wherever it can, and the error's line
// follows on standard error. A signal caught on the way (while the report
// waits for its reader, say) ends the run by that signal, its message after
// the error's. `signal` is the one that ended the run, or 0. Nothing here
// throws.
int wayOut(rec::Console& con, rec::Report& rep, const char* text, int status, int signal = 0) noexcept {
    rec::sig::lastWords(text);
    if (const int s = rep.save(); s != 0 && signal == 0) signal = s;
    if (signal == 0) signal = rec::sig::caught();
    con.finishQuietly(signal != 0);
    if (signal != 0) {
        rec::sig::tell(signal);
        rec::sig::endBy(signal);
    }
    // A signal caught since ends the run there, after the error's line.
    rec::sig::sayError(text);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    rec::openStandardStreams();
    rec::sig::install();
    rec::Report rep;  // outlives the console, which flushes it
    rec::Console con(STDIN_FILENO, STDOUT_FILENO, rec::answersEcho(STDIN_FILENO, STDOUT_FILENO));
    // Whenever the designer is asked something, or the console may wait for
    // its reader, the report is on disk.
    con.beforeWait([&rep] { rep.flush(); });
    try {
        // The dialogue closes the report and ends the console at its stop.
        runDialogue(state, con, rep, argc, argv);
        return 0;
    } catch (const MathError& e) {
        return wayOut(con, rep, e.what(), 3);
    } catch (const rec::InputError& e) {
        return wayOut(con, rep, e.what(), 2);
    } catch (const rec::sig::Interrupted& e) {
        return wayOut(con, rep, nullptr, 128 + e.signal(), e.signal());
    } catch (const std::bad_alloc&) {
        return wayOut(con, rep, "out of memory", 2);
    } catch (const std::exception& e) {
        return wayOut(con, rep, e.what(), 2);
    }
}
