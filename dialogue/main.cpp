// kolvane: geometric design of classical offset dual-reflector antennas.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <new>

#include "design/numeric.h"
#include "dialogue/records.h"
#include "dialogue/road.h"
#include "dialogue/signals.h"

namespace {

RunState state;  // the run's static state, zero at the start

// One line on standard error.
void message(const char* text) noexcept {
    std::fputs(text, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

// The way out after an error: the report keeps every record written so far,
// the console ends its line, the message follows. Nothing here throws.
int failed(rec::Console& con, rec::Report& rep, const char* text, int status) noexcept {
    rep.save();
    con.finishQuietly(false);
    message(text);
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
        return failed(con, rep, e.what(), 3);
    } catch (const rec::InputError& e) {
        return failed(con, rep, e.what(), 2);
    } catch (const rec::sig::Interrupted& e) {
        // A pipe whose reader waits could hold the console forever: only a
        // terminal gets the rest of the console's output.
        rep.save();
        con.finishQuietly(true);
        rec::sig::tell(e.signal());
        rec::sig::endBy(e.signal());
    } catch (const std::bad_alloc&) {
        return failed(con, rep, "out of memory", 2);
    } catch (const std::exception& e) {
        return failed(con, rep, e.what(), 2);
    }
}
