// The yes/no question: classifies the answer line after a prompt record.
#pragma once

#include <cstdint>
#include <string_view>

#include "records/records.h"

// The answer in the first 20 characters of `ans`: 1 for yes (y, s, d, j),
// -1 for no (n), 0 for neither; the first of those letters, from the left,
// in either case, decides.
std::int32_t classifyAnswer(std::string_view ans);

// Reads one answer line of 20 characters from the console and classifies it.
// The argument is not read; it is the caller's own variable for this call.
std::int32_t NYES(rec::Console& con, std::int32_t& unused);
