// The dialogue road: banner, report file, the outer loop over designs (type,
// report heading, option menu, first-input prompts) and the inner loop
// (design, Outputs and Points blocks, the Vary question and the sweep).
#pragma once

#include <cstdint>

#include "design/oddesign.h"
#include "records/records.h"

// The state of one run: static storage, zero at the start, never reset.
struct RunState {
    ODDESIGN d;
    float TYPE = 0;
    std::int32_t OPTION = 0;
    float DTR = 0;
    ODXYZ P_SRC, P_SRIN, P_SROUT, P_MRC, P_MRIN, P_MROUT, P_FEED;
    std::int32_t CHOICE = 0;
    float START = 0, STOP = 0, STEP = 0;
    std::int32_t NSTEP = 0;
    std::int32_t I = 0;
    float VALUE = 0;
};

// The number of sweep rows for a range: the integer part of
// (STOP - START)/STEP + 1.4, formed in double precision; no rows when that
// is not finite, below 1, or 2147483648 or more.
std::int32_t sweepRows(float START, float STOP, float STEP);

// The row loop of a sweep: I runs from `first` to NSTEP, `row` is called
// once for each value, and I never steps past NSTEP, so the loop ends also
// when NSTEP is the largest 32-bit integer. No pass when NSTEP < first.
template <class Row>
void forRows(std::int32_t& I, std::int32_t first, std::int32_t NSTEP, Row row) {
    if (NSTEP < first) return;
    for (I = first;; ++I) {
        row();
        if (I == NSTEP) return;
    }
}

// Walks the whole dialogue up to one of its two stop points. Mathematics and
// input and output errors leave by exception (MathError, rec::IoError).
void runDialogue(RunState& s, rec::Console& con, rec::Report& rep, int argc, char** argv);
