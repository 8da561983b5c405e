// Design options 1 to 6: the main reflector is fully prescribed (DM, F, H)
// together with the tilt BETA; a fifth length sets the subreflector scale.
// All six run the same steps and differ only in the scale equation and in
// which derived lengths they compute.
#include "design/equations.h"

// Option 1: scale from the in-plane subreflector extent DSX.
void ODUGEO1(ODDESIGN& d, const float& TYPE) {
    S1(d);
    S2(d, TYPE);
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

// Option 2: scale from the feed to subreflector distance LS.
void ODUGEO2(ODDESIGN& d, const float& TYPE) {
    S1(d);
    S2(d, TYPE);
    S3(d);
    S4(d, TYPE);
    A2(d);
    S5_FS(d);
    S6_DSX(d, TYPE);
    S6_LM(d);
    S6_DFMR(d);
    S6_DSRMR(d, TYPE);
    S6_LT(d, TYPE);
    S6_HT(d, TYPE);
    S7(d, TYPE);
    S8(d);
    S9(d);
}

// Option 3: scale from the feed to inner edge offset DFMR (FS first, then A).
void ODUGEO3(ODDESIGN& d, const float& TYPE) {
    S1(d);
    S2(d, TYPE);
    S3(d);
    S4(d, TYPE);
    A3(d);
    S6_DSX(d, TYPE);
    S6_LM(d);
    S6_LS(d);
    S6_DSRMR(d, TYPE);
    S6_LT(d, TYPE);
    S6_HT(d, TYPE);
    S7(d, TYPE);
    S8(d);
    S9(d);
}

// Option 4: scale from the z extent LT.
void ODUGEO4(ODDESIGN& d, const float& TYPE) {
    S1(d);
    S2(d, TYPE);
    S3(d);
    S4(d, TYPE);
    A4(d, TYPE);
    S5_FS(d);
    S6_DSX(d, TYPE);
    S6_LM(d);
    S6_LS(d);
    S6_DSRMR(d, TYPE);
    S6_DFMR(d);
    S6_HT(d, TYPE);
    S7(d, TYPE);
    S8(d);
    S9(d);
}

// Option 5: scale from the x extent HT.
void ODUGEO5(ODDESIGN& d, const float& TYPE) {
    S1(d);
    S2(d, TYPE);
    S3(d);
    S4(d, TYPE);
    A5(d, TYPE);
    S5_FS(d);
    S6_DSX(d, TYPE);
    S6_LM(d);
    S6_LS(d);
    S6_DSRMR(d, TYPE);
    S6_DFMR(d);
    S6_LT(d, TYPE);
    S7(d, TYPE);
    S8(d);
    S9(d);
}

// Option 6: scale from the gap DSRMR between subreflector and main reflector.
void ODUGEO6(ODDESIGN& d, const float& TYPE) {
    S1(d);
    S2(d, TYPE);
    S3(d);
    S4(d, TYPE);
    A6(d, TYPE);
    S5_FS(d);
    S6_DSX(d, TYPE);
    S6_LM(d);
    S6_LS(d);
    S6_DFMR(d);
    S6_LT(d, TYPE);
    S6_HT(d, TYPE);
    S7(d, TYPE);
    S8(d);
    S9(d);
}
