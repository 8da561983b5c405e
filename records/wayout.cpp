#include "records/wayout.h"

#include "records/console.h"
#include "records/report.h"
#include "records/signals.h"

namespace rec {

// The order matters: the error line is registered first, so that a signal
// that ends the run from here on writes it before its own message; the
// report comes before the console, whose reader may stall; a signal caught
// by then ends the run; and the error line is written last, waiting for
// standard error if it must, where a signal ends the run after the line.
int wayOut(Console& con, Report& rep, const char* line, int status) noexcept {
    sig::lastWords(line);
    rep.save();
    con.finishQuietly();
    if (const int s = sig::caught()) sig::endRun(s);
    sig::sayLastWords();
    return status;
}

}  // namespace rec
