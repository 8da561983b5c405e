// The dialogue's constant texts and per-option data: the banner, the Design
// Options menu, the label and prompt tables, the range prompts, and for each
// design option its Outputs block, Vary menu, sweep choices and row columns.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "design/oddesign.h"

namespace tables {

using Member = float ODDESIGN::*;

extern const std::array<std::string_view, 3> BANNER;
// 21 console records; the last is the prompt record " Enter option ".
extern const std::array<std::string_view, 21> MENU;

// The 43-character label of a member's labelled records.
std::string_view label(Member m);

// The point labels (43 characters each).
extern const std::string_view LABEL_SRC_SR;
extern const std::string_view LABEL_SRC_MR;
// P_SRC, P_SRIN, P_SROUT, P_MRC, P_MRIN, P_MROUT, P_FEED in this order.
extern const std::array<std::string_view, 7> POINT_LABELS;

// One row of the first-input prompt table.
struct PromptRow {
    Member member;
    std::string_view prompt;  // prompt record
    int decimals;             // echo field F8.d
    bool angle;               // times DTR after the echo
    std::uint32_t options;    // bit n set when option n asks this row
    bool asks(int option) const { return option >= 1 && option <= 31 && (options >> option & 1u); }
};
// The fifteen rows, in the order they are asked.
extern const std::array<PromptRow, 15> PROMPTS;
// The prompt row of a member (every member a sweep can vary has one).
const PromptRow& promptRow(Member m);

// The range prompt of a member a sweep can vary.
std::string_view rangePrompt(Member m);

// One labelled record of an Outputs block: the member in F8.d, in degrees
// when `degrees` is set.
struct OutEntry {
    Member member;
    int decimals;
    bool degrees;
};

// One sweep choice.
struct Choice {
    Member member;           // the varied member
    bool angle;              // VALUE times DTR before it is stored
    std::string_view head1;  // heading line 1
    std::string_view head2;  // heading line 2
    std::string_view reentry;  // the re-entry prompt record
};

struct OptionTable {
    std::string_view header;               // " Option N Outputs:"
    std::span<const OutEntry> outputs;     // between header and the SR center records
    std::array<std::string_view, 5> vary;  // the Vary menu; the fifth is a prompt record
    std::array<Choice, 5> choices;         // CHOICE 1 to 5
    std::span<const Member> columns;       // sweep row columns after VALUE
};

// The data of design option 1 to 17.
const OptionTable& option(int n);

}  // namespace tables
