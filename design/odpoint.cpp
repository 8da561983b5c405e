// The seven characteristic points of a solved design, in main reflector
// coordinates: subreflector centre and edges, main reflector centre and
// edges, and the feed.
#include "design/numeric.h"
#include "design/oddesign.h"

void ODPOINT(const float& DM, const float& F, const float& H, const float& THO,
             const float& THU, const float& THL, const float& BETA, const float& E,
             const float& A, const float& FS, const float& LS, const float& TYPE,
             ODXYZ& P_SRC, ODXYZ& P_SRIN, ODXYZ& P_SROUT, ODXYZ& P_MRC,
             ODXYZ& P_MRIN, ODXYZ& P_MROUT, ODXYZ& P_FEED) {
    // Subreflector centre, on the ray through the main reflector centre, at
    // the signed distance RC*TYPE from the focus (the type sign cancels).
    const float RC = float((2 * double(A) - LS) * TYPE);
    const float RCT = float(double(RC) * TYPE);
    P_SRC.x = float(sin_(THO) * RCT);
    P_SRC.y = 0;
    P_SRC.z = float(cos_(THO) * RCT);

    // Subreflector edges, on the rays through the main reflector edges.
    const float scale = float(double(TYPE) * A * (double(E) * E - 1));
    const float RL = float(-double(scale) / (cos_(double(THL) - BETA) * E + 1));
    const float RLT = float(double(RL) * TYPE);
    P_SRIN.x = float(sin_(THL) * RLT);
    P_SRIN.y = 0;
    P_SRIN.z = float(cos_(THL) * RLT);

    const float RU = float(-double(scale) / (cos_(double(THU) - BETA) * E + 1));
    const float RUT = float(double(RU) * TYPE);
    P_SROUT.x = float(sin_(THU) * RUT);
    P_SROUT.y = 0;
    P_SROUT.z = float(cos_(THU) * RUT);

    // Main reflector centre and edges, on z = x*x/(4F) - F.
    P_MRC.x = H;
    P_MRC.y = 0;
    P_MRC.z = float(double(H) * H / 4 / F - F);

    const double inner = 2 * double(H) - DM;
    P_MRIN.x = float(double(H) - double(DM) / 2);
    P_MRIN.y = 0;
    P_MRIN.z = float(inner * inner / 16 / F - F);

    const double outer = 2 * double(H) + DM;
    P_MROUT.x = float(double(DM) / 2 + H);
    P_MROUT.y = 0;
    P_MROUT.z = float(outer * outer / 16 / F - F);

    // Feed: the second focus, 2*FS from the focus against the subreflector axis.
    const float FS2 = float(2 * double(FS));
    P_FEED.x = float(-(sin_(BETA) * FS2));
    P_FEED.y = 0;
    P_FEED.z = float(-(cos_(BETA) * FS2));
}
