#include "records/fields.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace rec {

// ---------------------------------------------------------------------------
// Fixed-point fields and record layouts

namespace {

using Wide = unsigned __int128;

void stars(char* out, int w) { std::memset(out, '*', std::size_t(w)); }

// A word right-aligned in the field, or asterisks when it does not fit.
void word(char* out, int w, std::string_view text) {
    const std::size_t width = std::size_t(w);
    if (text.size() > width) return stars(out, w);
    std::memset(out, ' ', width - text.size());
    std::memcpy(out + (width - text.size()), text.data(), text.size());
}

// Where the part of a value beyond its last written decimal lies, against
// half a unit of that decimal.
enum class Rest { Below, Half, Above };

// The first d decimals of the fraction r / 2^k (r < 2^k) into out[0, d).
// A decimal is the integer part of ten times the fraction; ten times r/2^k
// is 5r/2^(k-1), so r grows by a factor 5 while k shrinks by one, and r
// stays within 2^k. U holds 5r: 64 bits do for k up to 60, and 128 bits for
// every float (r never exceeds 2^24 times 5 to the power of the decimals
// written, nor 2^k, so 5r stays below 2^115); while k is as wide as U or
// wider, the decimal is 0 and no bit of r is above the point.
template <class U>
Rest decimals(U r, int k, char* out, int d) {
    constexpr int BITS = int(sizeof(U)) * 8;
    for (int j = 0; j < d; ++j) {
        if (r == 0) {
            std::memset(out + j, '0', std::size_t(d - j));
            return Rest::Below;
        }
        r *= 5;
        --k;
        if (k < BITS) {
            out[j] = char('0' + int(r >> k));
            r &= (U(1) << k) - 1;
        } else {
            out[j] = '0';
        }
    }
    if (r == 0) return Rest::Below;
    if (k - 1 >= BITS) return Rest::Below;
    const U half = U(1) << (k - 1);
    return r < half ? Rest::Below : (r == half ? Rest::Half : Rest::Above);
}

}  // namespace

// The digits come from the exact binary value: |value| = m * 2^e, its integer
// part and its fraction taken apart by shifts, the decimals generated one by
// one, and the rest compared with half a unit of the last decimal. A tie goes
// to the even digit, as printf rounds. Everything is written in place, from
// the right: the decimals, the point, the integer digits, the sign, blanks.
void putField(char* out, float value, int w, int d) {
    if (std::isnan(value)) return word(out, w, "NaN");
    if (std::isinf(value)) {
        if (value > 0) return word(out, w, w >= 8 ? "Infinity" : "Inf");
        return word(out, w, w >= 9 ? "-Infinity" : "-Inf");
    }
    if (d < 0) d = 0;
    // The point and the decimals alone would not fit.
    if (d >= w) return stars(out, w);

    const auto bits = std::bit_cast<std::uint32_t>(value);
    const bool negative = (bits >> 31) != 0;
    const std::uint32_t biased = (bits >> 23) & 0xffu;
    const std::uint32_t m = biased != 0 ? (bits & 0x7fffffu) | 0x800000u : bits & 0x7fffffu;
    const int e = biased != 0 ? int(biased) - 150 : -149;

    // Integer part and the k bits of the fraction r / 2^k.
    Wide whole = 0;
    std::uint32_t r = 0;
    int k = 0;
    if (e >= 0) {
        whole = Wide(m) << e;
    } else {
        k = -e;
        whole = k < 24 ? m >> k : 0;
        r = k < 24 ? m & ((1u << k) - 1) : m;
    }

    // out[0, room) takes the blanks, the sign and the integer digits.
    const int room = w - d - 1;
    char* const point = out + room;
    char* const frac = point + 1;
    const Rest rest = k <= 60 ? decimals<std::uint64_t>(r, k, frac, d) : decimals<Wide>(r, k, frac, d);
    *point = '.';

    // The integer digits, leftwards from the point; an integer part of 0
    // has none yet. More digits than room is a full field, whatever the
    // rounding does.
    char* first = point;
    if (whole >> 64 == 0) {
        for (std::uint64_t n = std::uint64_t(whole); n != 0; n /= 10) {
            if (first == out) return stars(out, w);
            *--first = char('0' + int(n % 10));
        }
    } else {
        for (; whole != 0; whole /= 10) {
            if (first == out) return stars(out, w);
            *--first = char('0' + int(whole % 10));
        }
    }

    const int last = d > 0 ? frac[d - 1] - '0' : (first < point ? point[-1] - '0' : 0);
    if (rest == Rest::Above || (rest == Rest::Half && last % 2 != 0)) {
        // Round up: the carry runs through the decimals and the integer
        // digits and may need one digit more.
        char* q = out + w - 1;
        for (; q >= first; --q) {
            if (q == point) continue;
            if (*q != '9') break;
            *q = '0';
        }
        if (q >= first) {
            ++*q;
        } else {
            if (first == out) return stars(out, w);
            *--first = '1';
        }
    }

    if (first == point) {
        // An integer part of 0 shows its 0 when there is room for it
        // (beside the sign); short of room, it is the first thing to go.
        const bool roomForZero = point - out > (negative ? 1 : 0);
        if (roomForZero) *--first = '0';
        else if (d == 0) return stars(out, w);
    }
    if (negative) {
        if (first == out) return stars(out, w);
        *--first = '-';
    }
    while (first > out) *--first = ' ';
}

namespace {

void appendField(std::string& to, float value, int w, int d) {
    if (w <= 0) return;
    const std::size_t at = to.size();
    to.resize(at + std::size_t(w));
    putField(to.data() + at, value, w, d);
}

}  // namespace

std::string fixedField(float value, int w, int d) {
    std::string text;
    appendField(text, value, w, d);
    return text;
}

FieldRow::FieldRow(const Elem& field)
    : repeat_(std::size_t(std::max(field.repeat, 0))), w_(std::max(field.w, 0)), d_(field.d),
      buf_(repeat_ * std::size_t(w_), ' ') {}

std::string_view FieldRow::operator()(std::span<const float> values) {
    const std::size_t n = std::min(values.size(), repeat_);
    const std::size_t w = std::size_t(w_);
    if (w == 0) return {};
    for (std::size_t k = 0; k < n; ++k) putField(buf_.data() + k * w, values[k], w_, d_);
    return std::string_view(buf_.data(), n * w);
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
                appendField(cur, values[next++], e.w, e.d);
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
