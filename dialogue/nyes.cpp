/*
 * Reads a console answer and reduces it to a sign by scanning for its first deciding letter.
 */
#include "dialogue/nyes.h"

#include <string>

std::int32_t classifyAnswer(std::string_view ans) {
    std::int32_t result = 0;
    const std::size_t n = ans.size() < 20 ? ans.size() : 20;
    // Other letters are skipped, not rejected: "maybe" gives 1 at its y, "unsure" -1 at its n.
    for (std::size_t k = 0; k < n; ++k) {
        const char c = ans[k];
        if (c == 'y' || c == 'Y') { result = 1; break; }
        if (c == 'n' || c == 'N') { result = -1; break; }
        if (c == 's' || c == 'S') { result = 1; break; }
        if (c == 'd' || c == 'D') { result = 1; break; }
        if (c == 'j' || c == 'J') { result = 1; break; }
    }
    return result;
}

std::int32_t NYES(rec::Console& con, std::int32_t& /*unused*/) {
    // An empty answer comes back as blanks and classifies as 0.
    const std::string ANS = con.line(20);
    return classifyAnswer(ANS);
}
