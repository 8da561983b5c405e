// Design options 7 to 12: the main reflector offset angle THO is prescribed
// in place of F and H. BETA and THO fix the eccentricity and the feed tilt
// first; the main reflector then follows from DFMR (option 7, G1) or from
// the prescribed THE (options 8 to 12, G2), and a fifth length sets the scale.

#include "design/equations.h"

// DM, BETA, THO, DFMR, LS.
void ODUGEO7(ODDESIGN& d, const float& TYPE) {
    S2(d, TYPE);
    S3(d);
    A2(d);
    S5_FS(d);
    G1(d);
    S1_THU(d);  // THO stays as prescribed
    S1_THL(d);
    S4(d, TYPE);
    S6_LM(d);
    S6_DSX(d, TYPE);
    S6_DSRMR(d, TYPE);
    S6_LT(d, TYPE);
    S6_HT(d, TYPE);
    S7(d, TYPE);
    S8(d);
    S9(d);
}

// DM, BETA, THO, THE, LS.
void ODUGEO8(ODDESIGN& d, const float& TYPE) {
    S2(d, TYPE);
    S3(d);
    A2(d);
    S5_FS(d);
    G2(d, TYPE);
    S6_DSX(d, TYPE);
    S6_LM(d);
    S6_DSRMR(d, TYPE);
    S6_DFMR(d);
    S6_LT(d, TYPE);
    S6_HT(d, TYPE);
    S7(d, TYPE);
    S8(d);
    S9(d);
}

// DM, BETA, THO, THE, DSX.
void ODUGEO9(ODDESIGN& d, const float& TYPE) {
    S2(d, TYPE);
    S3(d);
    G2(d, TYPE);
    A1(d, TYPE);
    S5_FS(d);
    S6_LS(d);
    S6_LM(d);
    S6_DSRMR(d, TYPE);
    S6_DFMR(d);
    S6_LT(d, TYPE);
    S6_HT(d, TYPE);
    S7(d, TYPE);
    S8(d);
    S9(d);
}

// DM, BETA, THO, THE, DSRMR.
void ODUGEO10(ODDESIGN& d, const float& TYPE) {
    S2(d, TYPE);
    S3(d);
    G2(d, TYPE);
    A6(d, TYPE);
    S5_FS(d);
    S6_DSX(d, TYPE);
    S6_LS(d);
    S6_LM(d);
    S6_DFMR(d);
    S6_LT(d, TYPE);
    S6_HT(d, TYPE);
    S7(d, TYPE);
    S8(d);
    S9(d);
}

// DM, BETA, THO, THE, LT.
void ODUGEO11(ODDESIGN& d, const float& TYPE) {
    S2(d, TYPE);
    S3(d);
    G2(d, TYPE);
    A4(d, TYPE);
    S5_FS(d);
    S6_DSX(d, TYPE);
    S6_LS(d);
    S6_LM(d);
    S6_DSRMR(d, TYPE);
    S6_DFMR(d);
    S6_HT(d, TYPE);
    S7(d, TYPE);
    S8(d);
    S9(d);
}

// DM, BETA, THO, THE, HT.
void ODUGEO12(ODDESIGN& d, const float& TYPE) {
    S2(d, TYPE);
    S3(d);
    G2(d, TYPE);
    A5(d, TYPE);
    S5_FS(d);
    S6_DSX(d, TYPE);
    S6_LS(d);
    S6_LM(d);
    S6_DSRMR(d, TYPE);
    S6_DFMR(d);
    S6_LT(d, TYPE);
    S7(d, TYPE);
    S8(d);
    S9(d);
}
