#include "dialogue/fields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace rec {

// ---------------------------------------------------------------------------
// Fixed-point fields and record layouts

std::string fixedField(float value, int w, int d) {
    if (w <= 0) return {};
    if (d < 0) d = 0;
    const std::size_t width = std::size_t(w);
    auto fit = [width](std::string text) {
        if (text.size() > width) return std::string(width, '*');
        return std::string(width - text.size(), ' ') + text;
    };

    if (std::isnan(value)) return fit("NaN");
    if (std::isinf(value)) {
        if (value > 0) return fit(w >= 8 ? "Infinity" : "Inf");
        return fit(w >= 9 ? "-Infinity" : "-Inf");
    }

    // printf rounds the exact binary value to nearest, ties to even, and
    // keeps the sign of a negative value that rounds to zero. The largest
    // float has 39 integer digits, so the buffer holds any text.
    const double v = double(value);
    char buf[160];
    const int dd = std::min(d, 100);
    std::snprintf(buf, sizeof buf, "%.*f", dd, v);
    std::string text = buf;
    if (dd < d) text.append(std::size_t(d - dd), '0');
    if (d == 0) text += '.';

    if (text.size() > width) {
        // No room for everything: a lone 0 before the point is the first
        // thing to go (a value below 1 in magnitude).
        const bool neg = text[0] == '-';
        const std::size_t zero = neg ? 1 : 0;
        if (d > 0 && text.size() > zero + 1 && text[zero] == '0' && text[zero + 1] == '.')
            text.erase(zero, 1);
    }
    return fit(std::move(text));
}

Records layout(std::span<const Elem> elems, std::span<const float> values) {
    Records out;
    std::string cur;
    std::size_t next = 0;
    for (std::size_t k = 0; k < elems.size(); ++k) {
        const Elem& e = elems[k];
        switch (e.kind) {
        case Elem::Kind::Literal:
            cur += e.text;
            break;
        case Elem::Kind::Field:
            for (int r = 0; r < e.repeat; ++r) {
                if (next >= values.size()) {
                    // Out of values: the write ends with what is there.
                    out.records.push_back(std::move(cur));
                    return out;
                }
                cur += fixedField(values[next++], e.w, e.d);
            }
            break;
        case Elem::Kind::Break:
            out.records.push_back(std::move(cur));
            cur.clear();
            break;
        case Elem::Kind::Prompt:
            if (k + 1 == elems.size()) out.prompt = true;
            break;
        }
    }
    out.records.push_back(std::move(cur));
    return out;
}

std::string trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

}  // namespace rec
