#include "dialogue/records.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>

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

// ---------------------------------------------------------------------------
// The report file

void Report::check(const char* what) {
    if (!file_.good()) {
        const int err = errno;
        throw InputError(std::string("cannot ") + what + " report file '" + name_ + "': " +
                         std::strerror(err ? err : EIO));
    }
}

void Report::open(const std::string& name) {
    if (file_.is_open()) close();
    name_ = name;
    written_ = false;
    file_.clear();
    // Appending creates a missing file and leaves an existing one as it is;
    // the first record reopens it from its start, cut off.
    openAs(std::ios::app);
}

void Report::openAs(std::ios::openmode mode) {
    errno = 0;
    file_.open(name_, std::ios::out | mode | std::ios::binary);
    if (!file_.is_open()) {
        const int err = errno;
        throw InputError("cannot open report file '" + name_ + "': " + std::strerror(err ? err : EIO));
    }
}

void Report::record(std::string_view r) {
    if (!written_) {
        written_ = true;
        file_.close();
        file_.clear();
        openAs(std::ios::trunc);
    }
    file_.write(r.data(), std::streamsize(r.size()));
    file_.write("\r\n", 2);
    if (!file_.good()) check("write");
}

void Report::write(const Records& recs) {
    for (const std::string& r : recs.records) record(r);
}

void Report::flush() {
    if (!file_.is_open()) return;
    errno = 0;
    file_.flush();
    check("write");
}

void Report::close() {
    if (!file_.is_open()) return;
    errno = 0;
    file_.flush();
    check("write");
    file_.close();
    check("close");
}

std::string reportName(Console& con, std::string_view typed, int argc, char** argv) {
    std::string name = trim(typed);
    if (name.empty() && argc > 1 && argv != nullptr && argv[1] != nullptr) name = trim(argv[1]);
    while (name.empty()) {
        con.prompt(" Enter a name for the output file ");
        name = trim(con.line(70));
    }
    return name;
}

}  // namespace rec
