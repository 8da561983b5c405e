// The labelled equations shared by the design options. Each step reads the
// stored (single-precision) members it names and stores its results back
// into the record; the arithmetic between two stores is double precision.
#pragma once

#include "design/oddesign.h"

// S1: ray angles of the main reflector centre and edges from F, H and DM.
void S1_THO(ODDESIGN& d);
void S1_THU(ODDESIGN& d);
void S1_THL(ODDESIGN& d);
void S1(ODDESIGN& d);  // THO, THU, THL in this order

// S2: eccentricity from BETA, THO and TYPE (through the working value SQ).
void S2(ODDESIGN& d, const float& TYPE);
// S3: feed axis tilt ALPHA.
void S3(ODDESIGN& d);
// S4: half subtended angle THE.
void S4(ODDESIGN& d, const float& TYPE);

// Scale equations: A from the option's fifth prescribed length (A3 gives FS
// first, then A = FS/E).
void A1(ODDESIGN& d, const float& TYPE);  // from DSX
void A2(ODDESIGN& d);                     // from LS
void A3(ODDESIGN& d);                     // from DFMR: FS, then A
void A4(ODDESIGN& d, const float& TYPE);  // from LT
void A5(ODDESIGN& d, const float& TYPE);  // from HT
void A6(ODDESIGN& d, const float& TYPE);  // from DSRMR
// S5 after a scale equation that gives A: FS = A*E.
void S5_FS(ODDESIGN& d);

// S6: derived lengths.
void S6_DSX(ODDESIGN& d, const float& TYPE);
void S6_LS(ODDESIGN& d);
void S6_LM(ODDESIGN& d);
void S6_DFMR(ODDESIGN& d);
void S6_DSRMR(ODDESIGN& d, const float& TYPE);
void S6_LT(ODDESIGN& d, const float& TYPE);
void S6_HT(ODDESIGN& d, const float& TYPE);

// S7: subreflector centre in subreflector coordinates (through RL and RU).
void S7(ODDESIGN& d, const float& TYPE);
// S8: cross-plane extent DSY by the Fibonacci search over SUMDIA.
void S8(ODDESIGN& d);
// S9: subreflector centre turned into main reflector coordinates.
void S9(ODDESIGN& d);

// G1: H from DFMR, then F from H and THO (option 7).
void G1(ODDESIGN& d);
// G2: THU from THE, then F, H and THL (options 8 to 12 and 14).
void G2(ODDESIGN& d, const float& TYPE);
// G3: THO, H, THU, THL from BETA, E, F and DM (options 13, 15, 16).
void G3(ODDESIGN& d);
// G4: H, THU, THL, then BETA from THO and E (option 17).
void G4(ODDESIGN& d);
