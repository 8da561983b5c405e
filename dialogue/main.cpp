// kolvane: geometric design of classical offset dual-reflector antennas.
#include <unistd.h>

#include <exception>
#include <new>

#include "design/numeric.h"
#include "dialogue/road.h"
#include "records/records.h"
#include "records/signals.h"
#include "records/streamio.h"

namespace {

RunState state;  // the run's static state, zero at the start

}  // namespace

int main(int argc, char** argv) {
    rec::io::holdStandardStreams();
    rec::sig::install();
    rec::Report rep;  // outlives the console, which writes it out before every wait
    rec::Console con(STDIN_FILENO, STDOUT_FILENO, rec::answersEcho(STDIN_FILENO, STDOUT_FILENO), rep);
    try {
        // The dialogue closes the report and ends the console at its stop.
        runDialogue(state, con, rep, argc, argv);
        return 0;
    } catch (const MathError& e) {
        return rec::wayOut(con, rep, e.what(), 3);
    } catch (const rec::IoError& e) {
        return rec::wayOut(con, rep, e.what(), 2);
    } catch (const rec::sig::Interrupted&) {
        return rec::wayOut(con, rep, nullptr, 128 + rec::sig::caught());
    } catch (const std::bad_alloc&) {
        return rec::wayOut(con, rep, "out of memory", 2);
    } catch (const std::exception& e) {
        return rec::wayOut(con, rep, e.what(), 2);
    }
}
