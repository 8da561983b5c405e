#include "dialogue/console.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <limits>
#include <ostream>

namespace rec {

// ---------------------------------------------------------------------------
// Console output

Console::Console(std::istream& in, std::ostream& out, bool inputIsTerminal)
    : in_(in), out_(out), terminal_(inputIsTerminal) {}

// Writes whatever ends the current line: the line end a record still owes,
// or the end of a prompt's line that no answer ended.
void Console::endPending() {
    if (pendingLineEnd_ || midLine_) out_.put('\n');
    pendingLineEnd_ = false;
    midLine_ = false;
}

void Console::carriage(char cc) {
    if (cc == '+') {
        // Over the current line: its line end becomes a return to its start.
        if (pendingLineEnd_ || midLine_) out_.put('\r');
        pendingLineEnd_ = false;
        midLine_ = false;
        return;
    }
    endPending();
    if (cc == '0') out_.put('\n');
    else if (cc == '1') out_.put('\f');
}

void Console::record(std::string_view r) {
    carriage(r.empty() ? ' ' : r[0]);
    if (r.size() > 1) out_.write(r.data() + 1, std::streamsize(r.size() - 1));
    pendingLineEnd_ = true;
}

void Console::prompt(std::string_view r) {
    carriage(r.empty() ? ' ' : r[0]);
    if (r.size() > 1) {
        out_.write(r.data() + 1, std::streamsize(r.size() - 1));
        midLine_ = true;
    }
}

void Console::plain(std::string_view r) {
    endPending();
    out_.write(r.data(), std::streamsize(r.size()));
    pendingLineEnd_ = true;
}

void Console::write(const Records& recs) {
    for (std::size_t k = 0; k < recs.records.size(); ++k) {
        if (recs.prompt && k + 1 == recs.records.size()) prompt(recs.records[k]);
        else record(recs.records[k]);
    }
}

void Console::stop() {
    endPending();
    out_ << "Stop - Program terminated.\n";
    out_.flush();
}

void Console::finish() {
    endPending();
    out_.flush();
}

// ---------------------------------------------------------------------------
// Console input

// Before a read waits, everything written so far is shown, a record's line
// end included.
void Console::beforeRead() {
    if (pendingLineEnd_) {
        out_.put('\n');
        pendingLineEnd_ = false;
    }
    out_.flush();
}

bool Console::nextLine(std::string& out) {
    if (!std::getline(in_, out)) return false;
    if (!out.empty() && out.back() == '\r') out.pop_back();
    std::replace(out.begin(), out.end(), '\t', ' ');
    // The answer's line end ends the prompt's line; typed on a terminal it
    // echoes by itself, otherwise the console writes it.
    if (midLine_) {
        if (!terminal_) out_.put('\n');
        midLine_ = false;
    }
    return true;
}

std::string Console::line(std::size_t n) {
    beforeRead();
    std::string s;
    if (!nextLine(s)) throw InputError("input error: end of input");
    s.resize(n, ' ');
    return s;
}

namespace {

// The text of a malformed value for a one-line message.
std::string shown(std::string_view t) {
    std::string s;
    for (char c : t) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02X", unsigned(u));
            s += b;
        } else {
            s += c;
        }
    }
    return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::int32_t parseInt(std::string_view t) {
    std::size_t k = 0;
    bool neg = false;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) neg = t[k++] == '-';
    if (k == t.size()) throw InputError("input error: '" + shown(t) + "' is not an integer");
    std::int64_t v = 0;
    for (; k < t.size(); ++k) {
        if (!isDigit(t[k])) throw InputError("input error: '" + shown(t) + "' is not an integer");
        v = v * 10 + (t[k] - '0');
        if (v > std::int64_t(1) << 31)
            throw InputError("input error: '" + shown(t) + "' is out of the integer range");
    }
    if (neg) v = -v;
    if (v > std::numeric_limits<std::int32_t>::max())
        throw InputError("input error: '" + shown(t) + "' is out of the integer range");
    return std::int32_t(v);
}

float parseReal(std::string_view t) {
    auto bad = [&] { return InputError("input error: '" + shown(t) + "' is not a number"); };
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

}  // namespace

// List-directed read: values separated by commas, blanks or line ends; an
// empty place between commas (or a leading comma) is a null value; r*v
// repeats a value, r* gives r nulls; a slash ends the read. Whatever is left
// on the last line taken is dropped.
void Console::read(std::initializer_list<Var> vars) {
    beforeRead();
    const Var* var = vars.begin();
    const std::size_t n = vars.size();
    std::size_t k = 0;
    std::string ln;
    std::size_t pos = 0;
    bool haveLine = false;
    bool afterComma = true;  // the start of the read counts as a comma
    auto blank = [](char c) { return c == ' '; };

    if (n == 0) {
        // A read of nothing still takes its line.
        if (!nextLine(ln)) throw InputError("input error: end of input");
        return;
    }
    while (k < n) {
        if (!haveLine || pos >= ln.size()) {
            if (!nextLine(ln)) throw InputError("input error: end of input");
            haveLine = true;
            pos = 0;
            continue;
        }
        const char c = ln[pos];
        if (blank(c)) {
            ++pos;
            continue;
        }
        if (c == ',') {
            if (afterComma) ++k;  // null value
            afterComma = true;
            ++pos;
            continue;
        }
        if (c == '/') return;
        std::size_t end = pos;
        while (end < ln.size() && !blank(ln[end]) && ln[end] != ',' && ln[end] != '/') ++end;
        const std::string_view tok = std::string_view(ln).substr(pos, end - pos);
        pos = end;
        afterComma = false;

        const std::size_t star = tok.find('*');
        if (star == std::string_view::npos) {
            assign(var[k++], tok);
            continue;
        }
        const std::string_view rep = tok.substr(0, star);
        const std::string_view val = tok.substr(star + 1);
        std::int64_t r = 0;
        bool ok = !rep.empty();
        for (char d : rep) {
            if (!isDigit(d)) { ok = false; break; }
            r = r * 10 + (d - '0');
            if (r > std::numeric_limits<std::int32_t>::max()) { ok = false; break; }
        }
        if (!ok || r == 0) throw InputError("input error: '" + shown(tok) + "' has no valid repeat count");
        const std::size_t count = std::min<std::size_t>(std::size_t(r), n - k);
        if (val.empty()) {
            k += count;  // r null values
        } else {
            for (std::size_t j = 0; j < count; ++j) assign(var[k++], val);
        }
    }
}

}  // namespace rec
