// The design record, the point type and the routines of the reflector design
// equations: seventeen design options, the characteristic points and the
// Fibonacci search with its objective.
//
// Every member is single precision; every formula is evaluated in double
// precision and rounded to single precision where it is stored. Angles are
// radians throughout. Lengths share the designer's own unit.
#pragma once

// A point in the plane of symmetry (y is always written 0 and never read).
struct ODXYZ {
    float x = 0;
    float y = 0;
    float z = 0;
};

// The one design record, members in their fixed order.
struct ODDESIGN {
    float DM = 0;     // main reflector diameter
    float F = 0;      // focal length of the paraboloid
    float H = 0;      // offset of the main reflector centre
    float THO = 0;    // ray angle of the main reflector centre
    float THU = 0;    // ray angle of the outer (top) edge
    float THL = 0;    // ray angle of the inner (bottom) edge
    float BETA = 0;   // tilt of the subreflector axis
    float THE = 0;    // half angle the subreflector subtends at the feed
    float E = 0;      // eccentricity of the subreflector
    float A = 0;      // semi-axis of the subreflector
    float FS = 0;     // half interfocal distance, A*E
    float DSX = 0;    // subreflector extent in the plane of symmetry
    float DSY = 0;    // subreflector extent across the plane of symmetry
    float ALPHA = 0;  // feed axis direction in subreflector coordinates
    float LS = 0;     // feed to subreflector centre
    float LM = 0;     // subreflector centre to main reflector centre
    float DSRMR = 0;  // gap between subreflector edge and main reflector edge
    float DFMR = 0;   // main reflector inner edge x minus feed x
    float LT = 0;     // maximum z extent of the system
    float HT = 0;     // maximum x extent of the system
    ODXYZ SRC_SR;     // subreflector centre, subreflector coordinates
    ODXYZ SRC_MR;     // subreflector centre, main reflector coordinates
};

// The design options. Each reads its five prescribed members and TYPE
// (-1 Cassegrain, +1 Gregorian) and overwrites the other seventeen members.
void ODUGEO1(ODDESIGN& d, const float& TYPE);
void ODUGEO2(ODDESIGN& d, const float& TYPE);
void ODUGEO3(ODDESIGN& d, const float& TYPE);
void ODUGEO4(ODDESIGN& d, const float& TYPE);
void ODUGEO5(ODDESIGN& d, const float& TYPE);
void ODUGEO6(ODDESIGN& d, const float& TYPE);
void ODUGEO7(ODDESIGN& d, const float& TYPE);
void ODUGEO8(ODDESIGN& d, const float& TYPE);
void ODUGEO9(ODDESIGN& d, const float& TYPE);
void ODUGEO10(ODDESIGN& d, const float& TYPE);
void ODUGEO11(ODDESIGN& d, const float& TYPE);
void ODUGEO12(ODDESIGN& d, const float& TYPE);
void ODUGEO13(ODDESIGN& d, const float& TYPE);
void ODUGEO14(ODDESIGN& d, const float& TYPE);
void ODUGEO15(ODDESIGN& d, const float& TYPE);
void ODUGEO16(ODDESIGN& d, const float& TYPE);
void ODUGEO17(ODDESIGN& d, const float& TYPE);

// The seven characteristic points of a solved design, main reflector frame.
void ODPOINT(const float& DM, const float& F, const float& H, const float& THO,
             const float& THU, const float& THL, const float& BETA, const float& E,
             const float& A, const float& FS, const float& LS, const float& TYPE,
             ODXYZ& P_SRC, ODXYZ& P_SRIN, ODXYZ& P_SROUT, ODXYZ& P_MRC,
             ODXYZ& P_MRIN, ODXYZ& P_MROUT, ODXYZ& P_FEED);

// A single-precision function of an argument array whose first element is
// the abscissa the search writes.
using FIBFUNC = float (*)(float* XVEC);

// Fibonacci search for the largest (SENSE 1) or smallest (SENSE -1) value of
// FUNC between XLO and XHI, to the resolution TOL of the interval.
void FIBON(float* XVEC, const float& XLO, const float& XHI, const float& TOL,
           float& XA, float& XB, float& FXA, float& FXB, FIBFUNC FUNC,
           const float& SENSE);

// Twice the cross-plane distance of the subreflector rim point seen from the
// feed at azimuth PAR[0]; PAR[1..4] are E, A, THE, ALPHA.
float SUMDIA(float* PAR);
