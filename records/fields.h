// Record layouts and fixed-point fields: pure text, no input or output.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rec {

// One element of a record layout.
struct Elem {
    enum class Kind { Literal, Field, Break, Prompt };
    Kind kind;
    std::string_view text{};  // Literal
    int repeat = 1;           // Field: rFw.d
    int w = 0;
    int d = 0;
};
constexpr Elem lit(std::string_view t) { return {Elem::Kind::Literal, t}; }
constexpr Elem fld(int w, int d) { return {Elem::Kind::Field, {}, 1, w, d}; }
constexpr Elem rfld(int r, int w, int d) { return {Elem::Kind::Field, {}, r, w, d}; }
constexpr Elem brk() { return {Elem::Kind::Break}; }
constexpr Elem promptMark() { return {Elem::Kind::Prompt}; }

// The records one write makes of a layout and its values. A write ends where
// a field finds no value left. `prompt` is set when the layout closes with
// the prompt mark and was written to its end: the last record is then a
// prompt record.
struct Records {
    std::vector<std::string> records;
    bool prompt = false;
};
Records layout(std::span<const Elem> elems, std::span<const float> values = {});

// The fixed-point field Fw.d: rounded to nearest (ties to even on the exact
// binary value), right-aligned, asterisks when it does not fit; NaN and the
// infinities as words when they fit. A negative value keeps its sign when it
// rounds to zero; the 0 before the point goes first when room is short.
std::string fixedField(float value, int w, int d);

// The same field written into out[0, w), with no string in between; w >= 1.
void putField(char* out, float value, int w, int d);

// One record of a repeated field rFw.d (the sweep row), laid out in a buffer
// that the row keeps from one record to the next: nothing is allocated per
// record or per field. As in layout(), the record ends after the last value
// given; values beyond r are not used. The text stays valid until the next
// record is laid out.
class FieldRow {
public:
    explicit FieldRow(const Elem& field);
    std::string_view operator()(std::span<const float> values);

private:
    std::size_t repeat_;
    int w_;
    int d_;
    std::string buf_;
};

// Leading and trailing blanks (and tabs) removed.
std::string trim(std::string_view s);

}  // namespace rec
