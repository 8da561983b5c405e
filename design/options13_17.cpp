// Design options 13 to 17: at least one of the subreflector constants E, FS
// and A is prescribed. Options 13, 15 and 16 find THO from BETA and E (G3),
// option 17 finds BETA from THO and E (G4), and option 14 finds F and H from
// the angles (G2).

#include "design/equations.h"

// The seven derived lengths, in the order options 14, 16 and 17 compute them.
static void allLengths(ODDESIGN& d, const float& TYPE) {
    S6_DSX(d, TYPE);
    S6_LS(d);
    S6_LM(d);
    S6_DFMR(d);
    S6_DSRMR(d, TYPE);
    S6_LT(d, TYPE);
    S6_HT(d, TYPE);
}

// DM, BETA, F, LS, E.
void ODUGEO13(ODDESIGN& d, const float& TYPE) {
    G3(d);
    S3(d);
    S4(d, TYPE);
    A2(d);
    S5_FS(d);
    S6_LM(d);
    S6_DFMR(d);
    S6_DSRMR(d, TYPE);
    S6_LT(d, TYPE);
    S6_HT(d, TYPE);
    S6_DSX(d, TYPE);
    S7(d, TYPE);
    S8(d);
    S9(d);
}

// DM, BETA, THO, THE, FS.
void ODUGEO14(ODDESIGN& d, const float& TYPE) {
    S2(d, TYPE);
    S3(d);
    d.A = float(double(d.FS) / d.E);  // FS stays as prescribed
    G2(d, TYPE);
    allLengths(d, TYPE);
    S7(d, TYPE);
    S8(d);
    S9(d);
}

// DM, BETA, F, DSX, E.
void ODUGEO15(ODDESIGN& d, const float& TYPE) {
    G3(d);
    S3(d);
    S4(d, TYPE);
    A1(d, TYPE);
    S5_FS(d);
    S6_LS(d);
    S6_LM(d);
    S6_DFMR(d);
    S6_DSRMR(d, TYPE);
    S6_LT(d, TYPE);
    S6_HT(d, TYPE);
    S7(d, TYPE);
    S8(d);
    S9(d);
}

// DM, BETA, F, FS, A.
void ODUGEO16(ODDESIGN& d, const float& TYPE) {
    d.E = float(double(d.FS) / d.A);
    G3(d);
    S3(d);
    S4(d, TYPE);
    allLengths(d, TYPE);
    S7(d, TYPE);
    S8(d);
    S9(d);
}

// DM, F, THO, FS, A. The eccentricity comes from FS and A before anything
// reads it, so whatever E the record held has no effect.
void ODUGEO17(ODDESIGN& d, const float& TYPE) {
    d.E = float(double(d.FS) / d.A);
    G4(d);
    S3(d);
    S4(d, TYPE);
    allLengths(d, TYPE);
    S7(d, TYPE);
    S8(d);
    S9(d);
}
