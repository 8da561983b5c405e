// kolvane: geometric design of classical offset dual-reflector antennas.
#include <unistd.h>

#include <iostream>

#include "design/numeric.h"
#include "dialogue/records.h"
#include "dialogue/road.h"

namespace {

RunState state;  // the run's static state, zero at the start

// Keeps every report record written so far; a failing flush cannot change
// the outcome of a run that is already ending on an error.
void saveReport(rec::Report& rep) {
    try {
        rep.flush();
    } catch (const rec::InputError&) {
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    rec::Console con(std::cin, std::cout, isatty(0) != 0);
    rec::Report rep;
    try {
        runDialogue(state, con, rep, argc, argv);
        rep.close();
        con.finish();
        return 0;
    } catch (const MathError& e) {
        saveReport(rep);
        con.finish();
        std::cerr << e.what() << std::endl;
        return 3;
    } catch (const rec::InputError& e) {
        saveReport(rep);
        con.finish();
        std::cerr << e.what() << std::endl;
        return 2;
    }
}
