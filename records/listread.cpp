/*
 * Turns typed lines into values for a fixed list of variables. ListRead::take cuts a line into
 * tokens, expands repeat counts and hands each value to assign, which picks the integer or real
 * parser by the variable's type. The position in the list and the comma state live in the object,
 * so a read may run over several lines. Values are stored as they are parsed: when a later one
 * throws IoError, the earlier ones stay assigned.
 */
#include "records/listread.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "records/errors.h"

namespace rec {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::int32_t parseInt(std::string_view t) {
    std::size_t k = 0;
    bool neg = false;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) neg = t[k++] == '-';
    if (k == t.size()) throw IoError("input error: '" + printable(t) + "' is not an integer");
    std::int64_t v = 0;
    for (; k < t.size(); ++k) {
        if (!isDigit(t[k])) throw IoError("input error: '" + printable(t) + "' is not an integer");
        v = v * 10 + (t[k] - '0');
        // Tested after every digit, so v cannot overflow however long the text is. 2147483648
        // itself passes here because it is valid after a minus sign; the test after the negation
        // refuses it without one.
        if (v > std::int64_t(1) << 31)
            throw IoError("input error: '" + printable(t) + "' is out of the integer range");
    }
    if (neg) v = -v;
    if (v > std::numeric_limits<std::int32_t>::max())
        throw IoError("input error: '" + printable(t) + "' is out of the integer range");
    return std::int32_t(v);
}

// The syntax is checked by hand first, since strtof alone would accept "inf", "nan" and
// hexadecimal, and would stop silently at trailing text.
float parseReal(std::string_view t) {
    auto bad = [&] { return IoError("input error: '" + printable(t) + "' is not a number"); };
    std::size_t k = 0;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
    std::size_t digits = 0;
    while (k < t.size() && isDigit(t[k])) ++k, ++digits;
    if (k < t.size() && t[k] == '.') {
        ++k;
        while (k < t.size() && isDigit(t[k])) ++k, ++digits;
    }
    if (digits == 0) throw bad();
    if (k < t.size()) {
        const char c = t[k];
        if (c != 'e' && c != 'E' && c != 'd' && c != 'D') throw bad();
        ++k;
        if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
        std::size_t exp = 0;
        while (k < t.size() && isDigit(t[k])) ++k, ++exp;
        if (exp == 0 || k != t.size()) throw bad();
    }
    // strtof does not know the exponent letter d, so 1d3 becomes 1E3.
    std::string s(t);
    for (char& c : s)
        if (c == 'd' || c == 'D') c = 'E';
    // Out of the float range reads as an infinity, tiny values as zero or
    // a subnormal: neither stops the run.
    return std::strtof(s.c_str(), nullptr);
}

void assign(const Var& v, std::string_view t) {
    if (auto p = std::get_if<std::int32_t*>(&v)) **p = parseInt(t);
    else **std::get_if<float*>(&v) = parseReal(t);
}

// A tab does not separate values: it stays in the token, which then fails to parse.
bool blank(char c) { return c == ' '; }

}  // namespace

bool ListRead::take(std::string_view ln) {
    const std::size_t n = vars_.size();
    if (n == 0) return true;
    for (std::size_t pos = 0; pos < ln.size();) {
        const char c = ln[pos];
        if (blank(c)) {
            ++pos;
            continue;
        }
        if (c == ',') {
            // The comma right after a value only closes it; a further one skips a variable. With
            // three variables, "1,,3" sets the first and third, and given_ becomes binary 101.
            if (afterComma_ && ++next_ == n) return true;  // a null value
            afterComma_ = true;
            ++pos;
            continue;
        }
        if (c == '/') return true;
        std::size_t end = pos;
        while (end < ln.size() && !blank(ln[end]) && ln[end] != ',' && ln[end] != '/') ++end;
        const std::string_view tok = ln.substr(pos, end - pos);
        pos = end;
        afterComma_ = false;

        // v, r*v (r copies of v) or r* (r null values).
        std::size_t count = 1;
        std::string_view value = tok;
        if (const std::size_t star = tok.find('*'); star != std::string_view::npos) {
            const std::string_view rep = tok.substr(0, star);
            std::int64_t r = 0;
            bool ok = !rep.empty();
            for (std::size_t j = 0; ok && j < rep.size(); ++j) {
                ok = isDigit(rep[j]);
                r = r * 10 + (rep[j] - '0');
                if (r > std::numeric_limits<std::int32_t>::max()) ok = false;
            }
            if (!ok || r == 0) throw IoError("input error: '" + printable(tok) + "' has no valid repeat count");
            // Surplus copies are dropped: with three variables and next_ at 1, "5*2" stores two.
            count = std::min<std::size_t>(std::size_t(r), n - next_);
            value = tok.substr(star + 1);
        }
        for (std::size_t j = 0; j < count; ++j, ++next_) {
            // Only the form r* leaves value empty; next_ still advances, but no bit is set.
            if (value.empty()) continue;
            assign(vars_[next_], value);
            given_ |= 1u << next_;
        }
        if (next_ == n) return true;
    }
    return false;
}

}  // namespace rec
