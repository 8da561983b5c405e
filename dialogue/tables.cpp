// The constant texts of the dialogue and the per-option data of the Outputs
// blocks, Vary menus, sweep choices and sweep row columns.
//
// Every literal is kept exactly as it is written: leading blank, runs of
// blanks and trailing blanks are part of the text. One literal per line so
// that the data reads (and diffs) as a table.
#include "dialogue/tables.h"

#include <stdexcept>

namespace tables {

namespace {

using D = ODDESIGN;

// Option sets of the prompt table: bit n stands for design option n.
constexpr std::uint32_t bit(int n) { return std::uint32_t{1} << n; }
// Both ends count, so bits(1, 6) sets bits 1 to 6 and gives 2 + 4 + 8 + 16 + 32 + 64 = 126. Being
// constexpr, it can be worked out at compile time, which lets the option sets in PROMPTS be
// written as ranges joined with |.
constexpr std::uint32_t bits(int from, int to) {
    // Starting from the empty set makes a reversed range such as bits(7, 6) give 0, a set that no
    // option belongs to. Bit 0 stays clear in the sets below, since design options count from 1.
    std::uint32_t s = 0;
    // The shift in bit() is defined for n from 0 to 31, so `to` must not pass 31; the highest
    // option, 17, leaves room within the 32 bits.
    for (int n = from; n <= to; ++n) s |= bit(n);
    // For the widest range used below, bits(1, 17), the result is 2^18 - 2 = 262142, a run of
    // seventeen set bits above a clear bit 0.
    return s;
}

}  // namespace

// The extent 3 must follow the number of literals: one too many does not compile, but one too few
// does and leaves an empty record at the end. The runs of two blanks inside the last line belong
// to the text.
const std::array<std::string_view, 3> BANNER = {
    " Design equations for Classical Offset Cassegrain or Gregorian",
    " Dual-Reflector Antennas from Combinations of Prescribed",
    " Geometric parameters  (classical closed-form design equations)",
};

// The 21 records are three heading lines, one row for each of the 17 options and the prompt, which
// ends in a blank. A row names the quantities its option takes as input, so it has to agree with
// the option bits in PROMPTS: row 7 lists Dm, Beta, To, Dfmr and Ls, and bit 7 is set for DM,
// BETA, THO, DFMR and LS. The number printed in a row is also the argument that option() expects.
const std::array<std::string_view, 21> MENU = {
    " Design Options",
    "     Main SR A Focal  Main Offset Feed",
    " No. Dia  Tilt  Lth  Offset Ang.  Subt/2 Other Other",
    "  1   Dm  Beta   F     h                  DSx",
    "  2   Dm  Beta   F     h                  Ls",
    "  3   Dm  Beta   F     h                  Dfmr",
    "  4   Dm  Beta   F     h                  Lt",
    "  5   Dm  Beta   F     h                  Ht",
    "  6   Dm  Beta   F     h                  Dsrmr",
    "  7   Dm  Beta               To           Dfmr  Ls",
    "  8   Dm  Beta               To    Te     Ls",
    "  9   Dm  Beta               To    Te     Dsx",
    " 10   Dm  Beta               To    Te     Dsrmr",
    " 11   Dm  Beta               To    Te     Lt",
    " 12   Dm  Beta               To    Te     Ht",
    " 13   Dm  Beta   F                        Ls    e",
    " 14   Dm  Beta               To    Te     fs",
    " 15   Dm  Beta   F                        Dsx   e",
    " 16   Dm  Beta   F                        fs    a",
    " 17   Dm         F           To           fs    a",
    " Enter option ",
};

namespace {

// One row of the label table. The key is a pointer to member, which names a field of the design
// record without needing a record, so one table serves whatever ODDESIGN object the value is later
// read from.
struct Labelled {
    // Must be unique within LABELS, because the search in label() stops at the first match and a
    // second row for the same member would have no effect.
    Member member;
    // A view of a string literal, which lives as long as the program, so the view can be handed
    // out freely. The trailing blanks pad the labels to one width and keep the values after them
    // in line: the DM text is 28 characters and 15 blanks, 43 in all.
    std::string_view text;
};

// The labels of the twenty single members, in the order of the record.
constexpr Labelled LABELS[] = {
    {&D::DM, " Main reflector diameter DM:               "},
    {&D::F, " MR focal length F:                        "},
    {&D::H, " Offset of Center of MR H:                 "},
    {&D::THO, " Offset angle of main reflector THO:       "},
    {&D::THU, " Offset angle of top of the MR THU:        "},
    {&D::THL, " Offset angle of bottom of the MR THL:     "},
    {&D::BETA, " Tilt between SR Z-axis and MR axis Beta:  "},
    {&D::THE, " Half subtended angle of SR THE:           "},
    {&D::E, " Subreflector ecentricity E:               "},
    {&D::A, " Subreflector dimension A:                 "},
    {&D::FS, " SR half interfocal distance FS:           "},
    {&D::DSX, " Major axis of SR ellipse DSX:             "},
    {&D::DSY, " Major axis of SR ellipse DSY:             "},
    {&D::ALPHA, " Tilt SR Z-axis and MR Z-axis ALPHA:       "},
    {&D::LS, " Feed to center of SR LS:                  "},
    {&D::LM, " SR center to MR center LM:                "},
    {&D::DSRMR, " Gap between SR edge and MR edge DSRMR:    "},
    {&D::DFMR, " Offset distance feed to MR edge DFMR:     "},
    {&D::LT, " Maximum Z-axis length of system LT:       "},
    {&D::HT, " Maximum distance along offset HT:         "},
};

}  // namespace

// Finds the text by a walk through LABELS, so the result depends on the member alone and not on
// the option in use. A member listed in an Outputs block needs a row in LABELS, or asking for its
// label ends in an exception. The view returned refers to a literal and stays valid after the
// call.
std::string_view label(Member m) {
    // Pointers to members can be compared for equality but have no order and cannot serve as case
    // labels, which is why the tables are searched in sequence. With twenty rows the cost does not
    // matter.
    for (const Labelled& l : LABELS)
        if (l.member == m) return l.text;
    // Reached for a member without a row in LABELS, and also for a null member pointer, which
    // equals none of the keys. Throwing makes a field that was added to the record but not to the
    // table show up at once, where an empty label would pass unnoticed into the report.
    throw std::out_of_range("tables::label: not a member of the design record");
}

// These two labels stand apart from LABELS because they introduce the coordinates of a point,
// while the rows of LABELS are keyed by a single member of the design record. They carry the same
// padding as those rows, so the column of values continues unbroken below the Outputs entries.
const std::string_view LABEL_SRC_SR = " SR center SR coordinates:                 ";
// Differs from the label above in two letters only, and both have the same width. If they were
// exchanged, the layout would look right while the coordinates stood under the name of the other
// reflector's system.
const std::string_view LABEL_SRC_MR = " SR center MR coordinates:                 ";

// The link between a text and its point is the position alone. The order is that in which RunState
// declares its points, from P_SRC to P_FEED, so a change of order here needs the same change
// wherever the points are gone through, or values appear under the wrong label.
const std::array<std::string_view, 7> POINT_LABELS = {
    " Subreflector Center:                      ",  // P_SRC
    " Subreflector inner edge:                  ",  // P_SRIN
    " Subreflector outer edge:                  ",  // P_SROUT
    " Main reflector center:                    ",  // P_MRC
    " Main reflector inner edge:                ",  // P_MRIN
    " Main reflector outer edge:                ",  // P_MROUT
    " Feed Location:                            ",  // P_FEED
};

// The first-input prompts, in the order they are asked: member, prompt
// record, decimals of the F8.d echo field, angle (times DTR after the echo),
// the options that ask the row.
const std::array<PromptRow, 15> PROMPTS = {{
    {&D::DM,
     " Enter main reflector diameter Dm ",
     3, false, bits(1, 17)},
    {&D::BETA,
     " Enter Tilt between SR Z-axis and MR axis Beta ",
     2, true, bits(1, 16)},
    {&D::F,
     " Enter main focal length ",
     3, false, bits(1, 6) | bit(13) | bit(15) | bit(16) | bit(17)},
    {&D::H,
     " Enter Offset of Main Center h ",
     3, false, bits(1, 6)},
    {&D::THO,
     " Enter Main Reflector Offset Angle (-) ",
     2, true, bits(7, 12) | bit(14) | bit(17)},
    {&D::THE,
     " Enter half subtended angle of SR THE ",
     3, true, bits(8, 12) | bit(14)},
    {&D::DSX,
     " Enter major axis of SR ellipse DSX ",
     3, false, bit(1) | bit(9) | bit(15)},
    {&D::LS,
     " Enter feed to center of SR LS ",
     4, false, bit(2) | bit(7) | bit(8) | bit(13)},
    {&D::DFMR,
     " Enter offset distance feed to MR edge DFMR ",
     4, false, bit(3) | bit(7)},
    {&D::LT,
     " Enter Maximum Z-axis length of system LT ",
     3, false, bit(4) | bit(11)},
    {&D::HT,
     " Enter Maximum distance along offset HT ",
     3, false, bit(5) | bit(12)},
    {&D::DSRMR,
     " Enter Gap between SR edge and MR edge DSRMR ",
     4, false, bit(6) | bit(10)},
    {&D::FS,
     " Enter SR half interfocal distance FS ",
     4, false, bit(14) | bit(16) | bit(17)},
    {&D::E,
     " Enter Subreflector ecentricity E ",
     5, false, bit(13) | bit(15) | bit(17)},
    {&D::A,
     " Enter Subreflector dimension A ",
     4, false, bit(16) | bit(17)},
}};

// Looks a prompt up by member only and does not consult the option set in the row: for &D::THO it
// returns the same row under option 1, which does not ask for THO, as under option 7, which does.
// A caller that cares about the option has to test the bit itself. The reference points into
// PROMPTS and stays valid for the rest of the run.
const PromptRow& promptRow(Member m) {
    // The loop variable has to be a reference. With a copy, the return below would hand out a
    // reference to a local object that is gone when the function ends.
    for (const PromptRow& r : PROMPTS)
        if (r.member == m) return r;
    // Five of the twenty labelled members have no row in PROMPTS: THU, THL, DSY, ALPHA and LM.
    // They appear in the tables as results and not as input, so promptRow(&D::THU), for instance,
    // ends here.
    throw std::out_of_range("tables::promptRow: member has no prompt");
}

namespace {

// Pairs a member with the question for its sweep range. It is kept apart from PROMPTS because the
// answer is three numbers instead of one, and it holds no option number because the wording is
// shared: LS is CHOICE 5 in options 2, 7 and 8 and CHOICE 4 in option 13, all with the same range
// prompt.
struct Ranged {
    // The search key, to be listed once; of two rows with the same member, rangePrompt() would
    // return the earlier one.
    Member member;
    // Ends in a blank that belongs to the record, as in the single-value prompts. Its wording need
    // not match the row in PROMPTS; for DM the two texts differ.
    std::string_view prompt;
};

// Holds the same fifteen members as PROMPTS in another order, which does no harm because the
// lookup goes by member. A member used in the sweep choices of an option table must have a row
// here. Adding a choice without one still compiles and fails only when rangePrompt() is called for
// it.
constexpr Ranged RANGE_PROMPTS[] = {
    {&D::DM,
     " Enter diameter  start,stop,step "},
    {&D::BETA,
     " Enter axis tilt Beta start,stop,step "},
    {&D::F,
     " Enter focal length  start,stop,step "},
    {&D::H,
     " Enter Offset of Center of MR H start,stop,step "},
    {&D::THO,
     " Enter main offset angle start,stop,step "},
    {&D::THE,
     " Enter half subt. angle of SR THE start,stop,step "},
    {&D::DFMR,
     " Enter offset distance feed to MR edge DFMR start,stop,step "},
    {&D::DSX,
     " Enter major axis of SR ellipse DSX start,stop,step "},
    {&D::LS,
     " Enter feed to center of SR LS start,stop,step "},
    {&D::LT,
     " Enter Maximum Z-axis length of system LT start,stop,step "},
    {&D::HT,
     " Enter Maximum distance along offset HT start,stop,step "},
    {&D::DSRMR,
     " Enter Gap from SR edge to MR edge DSRMR start,stop,step "},
    {&D::E,
     " Enter Subreflector eccentricity E start,stop,step "},
    {&D::A,
     " Enter Subreflector dimension A start,stop,step "},
    {&D::FS,
     " Enter SR half interfocal distance FS start,stop,step "},
};

}  // namespace

// Meant for the member of the chosen sweep: for option 4 and CHOICE 5 that member is LT, and the
// walk yields the LT question whatever the option. As with label(), the view refers to a literal
// and outlives the call.
std::string_view rangePrompt(Member m) {
    // Compares member pointers and not texts, so prompts can be reworded without touching the
    // lookup.
    for (const Ranged& r : RANGE_PROMPTS)
        if (r.member == m) return r.prompt;
    // Being printed in a sweep row does not make a member fit to be varied: DSY is a column in
    // many of the options, yet it has no range prompt and would end here.
    throw std::out_of_range("tables::rangePrompt: member cannot be varied");
}

namespace {

// ---- Option 1 ----

// Outputs block between the header and the two SR center records.
constexpr OutEntry OUT1[] = {
    {&D::THO, 2, true},
    {&D::THU, 3, true},
    {&D::THL, 3, true},
    {&D::THE, 3, true},
    {&D::E, 5, false},
    {&D::A, 4, false},
    {&D::FS, 4, false},
    {&D::DSY, 3, false},
    {&D::ALPHA, 4, true},
    {&D::LS, 4, false},
    {&D::LM, 3, false},
    {&D::DSRMR, 4, false},
    {&D::DFMR, 4, false},
    {&D::LT, 3, false},
    {&D::HT, 3, false},
};

// Sweep row columns after VALUE.
constexpr Member COLS1[] = {&D::LT, &D::HT, &D::DFMR, &D::DSRMR, &D::DSY};

// The initializer is positional: block heading, Outputs entries, five menu lines, five choices,
// row columns. CHOICE n is element n - 1 and must describe the menu line numbered n. A choice
// holds its member, the angle flag, two heading lines and the prompt for a single value. The
// headings name VALUE first and then the columns in order, so a change to COLS1 means editing all
// ten heading lines. OUT1 and COLS1 are arrays of their own because their lengths differ between
// options.
constexpr OptionTable OPTION1 = {
    " Option 1 Outputs:",
    OUT1,
    {
        " Vary 1 Main reflector diameter DM",
        "      2 Tilt between SR Z-axis and MR axis Beta",
        "      3 Main focal length ",
        "      4 Offset of Main Center h",
        "      5 Major axis of SR ellipse DSX ",
    },
    {{
        // CHOICE 1
        {&D::DM, false,
         "    Main    Z-axis   Offset   Feed t   Subr t   Subref",
         "    Dia.    Length   Height   Main     Main     Y dia.",
         " Enter main reflector diameter Dm "},
        // CHOICE 2
        {&D::BETA, true,
         "    Axis    Z-axis   Offset   Feed t   Subr t   Subref",
         "    Tilt    Length   Height   Main     Main     Y dia.",
         " Enter Tilt between SR Z-axis and MR axis Beta "},
        // CHOICE 3
        {&D::F, false,
         "   Focal    Z-axis   Offset   Feed t   Subr t   Subref",
         "   Length   Length   Height   Main     Main     Y dia.",
         " Enter main focal length "},
        // CHOICE 4
        {&D::H, false,
         "    Main    Z-axis   Offset   Feed t   Subr t   Subref",
         "   Offset   Length   Height   Main     Main     Y dia.",
         " Enter Offset of Main Center h "},
        // CHOICE 5
        {&D::DSX, false,
         "  Subref    Z-axis   Offset   Feed t   Subr t   Subref   ",
         "  X Dia.    Length   Height   Main     Main     Y dia.   ",
         " Enter major axis of SR ellipse DSX "},
    }},
    COLS1,
};

// ---- Option 2 ----

// Outputs block between the header and the two SR center records.
constexpr OutEntry OUT2[] = {
    {&D::THO, 4, true},
    {&D::THU, 4, true},
    {&D::THL, 4, true},
    {&D::THE, 4, true},
    {&D::E, 5, false},
    {&D::A, 4, false},
    {&D::FS, 4, false},
    {&D::DSX, 3, false},
    {&D::DSY, 3, false},
    {&D::ALPHA, 4, true},
    {&D::LM, 3, false},
    {&D::DSRMR, 4, false},
    {&D::DFMR, 4, false},
    {&D::LT, 3, false},
    {&D::HT, 3, false},
};

// Sweep row columns after VALUE.
constexpr Member COLS2[] = {&D::LT, &D::HT, &D::DFMR, &D::DSRMR, &D::DSX, &D::DSY};

// Shows how the Outputs list follows from the input. The option asks for DM, BETA, F, H and LS,
// and OUT2 holds the other fifteen of the twenty labelled members, so a value the designer typed
// is not listed again as a result. Since both DSX and DSY are now results, each row has six
// columns after VALUE, and the headings name seven.
constexpr OptionTable OPTION2 = {
    " Option 2 Outputs:",
    OUT2,
    {
        " Vary 1 Main reflector diameter DM",
        "      2 Tilt between SR Z-axis and MR axis Beta",
        "      3 Main focal length ",
        "      4 Offset of Main Center h",
        "      5 Feed to center of SR LS ",
    },
    {{
        // CHOICE 1
        {&D::DM, false,
         "    Main    Z-axis   Offset   Feed t   Subr t   Subref   Subref",
         "    Dia.    Length   Height   Main     Main     X dia.   Y dia.",
         " Enter main reflector diameter Dm "},
        // CHOICE 2
        {&D::BETA, true,
         "    Axis    Z-axis   Offset   Feed t   Subr t   Subref   Subref",
         "    Tilt    Length   Height   Main     Main     X dia.   Y dia.",
         " Enter Tilt between SR Z-axis and MR axis Beta "},
        // CHOICE 3
        {&D::F, false,
         "   Focal    Z-axis   Offset   Feed t   Subr t   Subref   Subref",
         "   Length   Length   Height   Main     Main     X dia.   Y dia.",
         " Enter main focal length "},
        // CHOICE 4
        {&D::H, false,
         "    Main    Z-axis   Offset   Feed t   Subr t   Subref   Subref",
         "   Offset   Length   Height   Main     Main     X dia.   Y dia.",
         " Enter Offset of Main Center h "},
        // CHOICE 5
        {&D::LS, false,
         "   Feed t   Z-axis   Offset   Feed t   Subr t   Subref   Subref",
         "   Subref   Length   Height   Main     Main     X dia.   Y dia.",
         " Enter feed to center of SR LS "},
    }},
    COLS2,
};

// ---- Option 3 ----

// Outputs block between the header and the two SR center records.
constexpr OutEntry OUT3[] = {
    {&D::THO, 4, true},
    {&D::THU, 4, true},
    {&D::THL, 4, true},
    {&D::THE, 4, true},
    {&D::E, 5, false},
    {&D::A, 4, false},
    {&D::FS, 4, false},
    {&D::DSX, 3, false},
    {&D::DSY, 3, false},
    {&D::ALPHA, 4, true},
    {&D::LS, 4, false},
    {&D::LM, 3, false},
    {&D::DSRMR, 4, false},
    {&D::LT, 3, false},
    {&D::HT, 3, false},
};

// Sweep row columns after VALUE.
constexpr Member COLS3[] = {&D::LT, &D::HT, &D::DFMR, &D::DSRMR, &D::DSX, &D::DSY};

// The one option whose varied quantity is also a row column. CHOICE 5 varies DFMR while COLS3
// still contains it, so its headings show Feed t / Main twice, once over VALUE and once over the
// third column after it. Removing DFMR from COLS3 would upset the other four choices, which share
// the same columns and need it there.
constexpr OptionTable OPTION3 = {
    " Option 3 Outputs:",
    OUT3,
    {
        " Vary 1 Main reflector diameter DM",
        "      2 Tilt between SR Z-axis and MR axis Beta",
        "      3 Main focal length ",
        "      4 Offset of Main Center h",
        "      5 Offset distance feed to MR edge DFMR ",
    },
    {{
        // CHOICE 1
        {&D::DM, false,
         "    Main    Z-axis   Offset   Feed t   Subr t   Subref   Subref",
         "    Dia.    Length   Height   Main     Main     X dia.   Y dia.",
         " Enter main reflector diameter Dm "},
        // CHOICE 2
        {&D::BETA, true,
         "    Axis    Z-axis   Offset   Feed t   Subr t   Subref   Subref",
         "    Tilt    Length   Height   Main     Main     X dia.   Y dia.",
         " Enter Tilt between SR Z-axis and MR axis Beta "},
        // CHOICE 3
        {&D::F, false,
         "    Focal    Z-axis   Offset   Feed t   Subr t   Subref   Subref",
         "   Length   Length   Height   Main     Main     X dia.   Y dia.",
         " Enter main focal length "},
        // CHOICE 4
        {&D::H, false,
         "    Main    Z-axis   Offset   Feed t   Subr t   Subref   Subref",
         "   Offset   Length   Height   Main     Main     X dia.   Y dia.",
         " Enter Offset of Main Center h "},
        // CHOICE 5
        {&D::DFMR, false,
         "   Feed t   Z-axis   Offset   Feed t   Subr t   Subref   Subref",
         "    Main    Length   Height   Main     Main     X dia.   Y dia.",
         " Enter offset distance feed to MR edge DFMR "},
    }},
    COLS3,
};

// ---- Option 4 ----

// Outputs block between the header and the two SR center records.
constexpr OutEntry OUT4[] = {
    {&D::THO, 4, true},
    {&D::THU, 4, true},
    {&D::THL, 4, true},
    {&D::THE, 4, true},
    {&D::E, 5, false},
    {&D::A, 4, false},
    {&D::FS, 4, false},
    {&D::DSX, 3, false},
    {&D::DSY, 3, false},
    {&D::ALPHA, 4, true},
    {&D::LS, 4, false},
    {&D::LM, 3, false},
    {&D::DSRMR, 4, false},
    {&D::DFMR, 4, false},
    {&D::HT, 3, false},
};

// Sweep row columns after VALUE.
constexpr Member COLS4[] = {&D::HT, &D::DFMR, &D::DSRMR, &D::DSX, &D::DSY};

// LT is typed in here, so it is missing from both OUT4 and COLS4 and HT moves up to the first
// place after VALUE. Rows have five columns, and the headings name six. In CHOICE 5 the title
// Z-axis / Length stands over VALUE itself, which is how LT still appears in that sweep.
constexpr OptionTable OPTION4 = {
    " Option 4 Outputs:",
    OUT4,
    {
        " Vary 1 Main reflector diameter DM",
        "      2 Tilt between SR Z-axis and MR axis Beta",
        "      3 Main focal length ",
        "      4 Offset of Main Center h",
        "      5 Maximum Z-axis length of system LT ",
    },
    {{
        // CHOICE 1
        {&D::DM, false,
         "    Main    Offset   Feed t   Subr t   Subref   Subref",
         "    Dia.    Height   Main     Main     X dia.   Y dia.",
         " Enter main reflector diameter Dm "},
        // CHOICE 2
        {&D::BETA, true,
         "    Axis    Offset   Feed t   Subr t   Subref   Subref",
         "    Tilt    Height   Main     Main     X dia.   Y dia.",
         " Enter Tilt between SR Z-axis and MR axis Beta "},
        // CHOICE 3
        {&D::F, false,
         "   Focal    Offset   Feed t   Subr t   Subref   Subref",
         "   Length   Height   Main     Main     X dia.   Y dia.",
         " Enter main focal length "},
        // CHOICE 4
        {&D::H, false,
         "    Main    Offset   Feed t   Subr t   Subref   Subref",
         "   Offset   Height   Main     Main     X dia.   Y dia.",
         " Enter Offset of Main Center h "},
        // CHOICE 5
        {&D::LT, false,
         "   Z-axis   Offset   Feed t   Subr t   Subref   Subref",
         "   Length   Height   Main     Main     X dia.   Y dia.",
         " Enter Maximum Z-axis length of system LT "},
    }},
    COLS4,
};

// ---- Option 5 ----

// Outputs block between the header and the two SR center records.
constexpr OutEntry OUT5[] = {
    {&D::THO, 4, true},
    {&D::THU, 4, true},
    {&D::THL, 4, true},
    {&D::THE, 4, true},
    {&D::E, 5, false},
    {&D::A, 4, false},
    {&D::FS, 4, false},
    {&D::DSX, 3, false},
    {&D::DSY, 3, false},
    {&D::ALPHA, 4, true},
    {&D::LS, 4, false},
    {&D::LM, 3, false},
    {&D::DSRMR, 4, false},
    {&D::DFMR, 4, false},
    {&D::LT, 3, false},
};

// Sweep row columns after VALUE.
constexpr Member COLS5[] = {&D::LT, &D::DFMR, &D::DSRMR, &D::DSX, &D::DSY};

// The counterpart of option 4 with LT and HT exchanged: HT is the input and LT the first column
// after VALUE. The two tables look much alike, and their rows both have five columns, so a heading
// copied from one to the other would line up perfectly and name the wrong length.
constexpr OptionTable OPTION5 = {
    " Option 5 Outputs:",
    OUT5,
    {
        " Vary 1 Main reflector diameter DM",
        "      2 Tilt between SR Z-axis and MR axis Beta",
        "      3 Main focal length ",
        "      4 Offset of Main Center h",
        "      5 Maximum distance along offset HT ",
    },
    {{
        // CHOICE 1
        {&D::DM, false,
         "    Main    Z-axis   Feed t   Subr t   Subref   Subref",
         "    Dia.    Length   Main     Main     X dia.   Y dia.",
         " Enter main reflector diameter Dm "},
        // CHOICE 2
        {&D::BETA, true,
         "    Axis    Z-axis   Feed t   Subr t   Subref   Subref",
         "    Tilt    Length   Main     Main     X dia.   Y dia.",
         " Enter Tilt between SR Z-axis and MR axis Beta "},
        // CHOICE 3
        {&D::F, false,
         "   Focal    Z-axis   Feed t   Subr t   Subref   Subref",
         "   Length   Length   Main     Main     X dia.   Y dia.",
         " Enter main focal length "},
        // CHOICE 4
        {&D::H, false,
         "    Main    Z-axis   Feed t   Subr t   Subref   Subref",
         "   Offset   Length   Main     Main     X dia.   Y dia.",
         " Enter Offset of Main Center h "},
        // CHOICE 5
        {&D::HT, false,
         "   Offset   Z-axis   Feed t   Subr t   Subref   Subref",
         "   Height   Length   Main     Main     X dia.   Y dia.",
         " Enter Maximum distance along offset HT "},
    }},
    COLS5,
};

// ---- Option 6 ----

// Outputs block between the header and the two SR center records.
constexpr OutEntry OUT6[] = {
    {&D::THO, 4, true},
    {&D::THU, 4, true},
    {&D::THL, 4, true},
    {&D::THE, 4, true},
    {&D::E, 5, false},
    {&D::A, 4, false},
    {&D::FS, 4, false},
    {&D::DSX, 3, false},
    {&D::DSY, 3, false},
    {&D::ALPHA, 4, true},
    {&D::LS, 4, false},
    {&D::LM, 3, false},
    {&D::DFMR, 4, false},
    {&D::LT, 3, false},
    {&D::HT, 3, false},
};

// Sweep row columns after VALUE.
constexpr Member COLS6[] = {&D::LT, &D::HT, &D::DFMR, &D::DSX, &D::DSY};

// With DSRMR as input, the title Subr t / Main is absent from the shared part of the headings and
// stands over VALUE in CHOICE 5. The columns therefore go straight from DFMR to DSX. Choices 1 to
// 4 vary the same members as in options 1 to 5, but their heading texts cannot be reused because
// the columns differ.
constexpr OptionTable OPTION6 = {
    " Option 6 Outputs:",
    OUT6,
    {
        " Vary 1 Main reflector diameter DM",
        "      2 Tilt between SR Z-axis and MR axis Beta",
        "      3 Main focal length ",
        "      4 Offset of Main Center h",
        "      5 Gap between SR edge and MR edge DSRMR ",
    },
    {{
        // CHOICE 1
        {&D::DM, false,
         "    Main    Z-axis   Offset   Feed t   Subref   Subref",
         "    Dia.    Length   Height   Main     X dia.   Y dia.",
         " Enter main reflector diameter Dm "},
        // CHOICE 2
        {&D::BETA, true,
         "    Axis    Z-axis   Offset   Feed t   Subref   Subref",
         "    Tilt    Length   Height   Main     X dia.   Y dia.",
         " Enter Tilt between SR Z-axis and MR axis Beta "},
        // CHOICE 3
        {&D::F, false,
         "   Focal    Z-axis   Offset   Feed t   Subref   Subref",
         "   Length   Length   Height   Main     X dia.   Y dia.",
         " Enter main focal length "},
        // CHOICE 4
        {&D::H, false,
         "    Main    Z-axis   Offset   Feed t   Subref   Subref",
         "   Offset   Length   Height   Main     X dia.   Y dia.",
         " Enter Offset of Main Center h "},
        // CHOICE 5
        {&D::DSRMR, false,
         "   Subr t   Z-axis   Offset   Feed t   Subref   Subref",
         "    Main    Length   Height   Main     X dia.   Y dia.",
         " Enter Gap between SR edge and MR edge DSRMR "},
    }},
    COLS6,
};

// ---- Option 7 ----

// Outputs block between the header and the two SR center records.
constexpr OutEntry OUT7[] = {
    {&D::F, 3, false},
    {&D::H, 3, false},
    {&D::THU, 4, true},
    {&D::THL, 4, true},
    {&D::THE, 4, true},
    {&D::E, 5, false},
    {&D::A, 4, false},
    {&D::FS, 4, false},
    {&D::DSX, 3, false},
    {&D::DSY, 3, false},
    {&D::ALPHA, 4, true},
    {&D::LM, 3, false},
    {&D::DSRMR, 4, false},
    {&D::LT, 3, false},
    {&D::HT, 3, false},
};

// Sweep row columns after VALUE.
constexpr Member COLS7[] = {&D::F, &D::LT, &D::HT, &D::DSRMR, &D::DSX, &D::DSY};

// From here to option 12 the offset angle THO replaces F and H as input, so F and H open the
// Outputs block and F is the first column. CHOICE 3 carries the angle flag because THO is an
// angle, as BETA is. The menu order is not the order of the first prompts: PROMPTS asks for LS
// before DFMR, while here DFMR is CHOICE 4 and LS is CHOICE 5.
constexpr OptionTable OPTION7 = {
    " Option 7 Outputs:",
    OUT7,
    {
        " Vary 1 Main reflector diameter DM",
        "      2 Tilt between SR Z-axis and MR axis Beta",
        "      3 Offset angle of main reflector THO ",
        "      4 Offset distance feed to MR edge DFMR",
        "      5 Feed to center of SR LS ",
    },
    {{
        // CHOICE 1
        {&D::DM, false,
         "    Main    Focal    Z-axis   Offset   Subr t   Subref  Subref",
         "    Dia.    Length   Length   Height   Main     X dia.  Y dia.",
         " Enter main reflector diameter Dm "},
        // CHOICE 2
        {&D::BETA, true,
         "    Axis    Focal    Z-axis   Offset   Subr t   Subref  Subref",
         "    Tilt    Length   Length   Height   Main     X dia.  Y dia.",
         " Enter Tilt between SR Z-axis and MR axis Beta "},
        // CHOICE 3
        {&D::THO, true,
         "   Offset   Focal    Z-axis   Offset   Subr t   Subref  Subref",
         "   Angle    Length   Length   Height   Main     X dia.  Y dia.",
         " Enter Main Reflector Offset Angle (-) "},
        // CHOICE 4
        {&D::DFMR, false,
         "   Feed t   Focal    Z-axis   Offset   Subr t   Subref  Subref",
         "   MR edge  Length   Length   Height   Main     X dia.  Y dia.",
         " Enter offset distance feed to MR edge DFMR "},
        // CHOICE 5
        {&D::LS, false,
         "   Feed t   Focal    Z-axis   Offset   Subr t   Subref  Subref",
         "   Subref   Length   Length   Height   Main     X dia.  Y dia.",
         " Enter feed to center of SR LS "},
    }},
    COLS7,
};

// ---- Option 8 ----

// Outputs block between the header and the two SR center records.
constexpr OutEntry OUT8[] = {
    {&D::F, 3, false},
    {&D::H, 3, false},
    {&D::THU, 4, true},
    {&D::THL, 4, true},
    {&D::E, 5, false},
    {&D::A, 4, false},
    {&D::FS, 4, false},
    {&D::DSX, 3, false},
    {&D::DSY, 3, false},
    {&D::ALPHA, 4, true},
    {&D::LM, 3, false},
    {&D::DSRMR, 4, false},
    {&D::DFMR, 4, false},
    {&D::LT, 3, false},
    {&D::HT, 3, false},
};

// Sweep row columns after VALUE.
constexpr Member COLS8[] = {&D::F, &D::LT, &D::HT, &D::DFMR, &D::DSRMR, &D::DSX};

// THE joins the input, which gives three angle choices, 2 to 4, and the flag must be true in each
// of them. No option uses more than six columns after VALUE. F takes one of them here, so DSX is
// shown in the sweep while DSY is found in the Outputs block alone.
constexpr OptionTable OPTION8 = {
    " Option 8 Outputs:",
    OUT8,
    {
        " Vary 1 Main reflector diameter DM",
        "      2 Tilt between SR Z-axis and MR axis Beta",
        "      3 Offset angle of main reflector THO ",
        "      4 Half subtended angle of SR THE",
        "      5 Feed to center of SR LS ",
    },
    {{
        // CHOICE 1
        {&D::DM, false,
         "    Main    Focal    Z-axis   Offset   Feed t   Subr t   Subref",
         "    Dia.    Length   Length   Height   MR edge  Main     X dia.",
         " Enter main reflector diameter Dm "},
        // CHOICE 2
        {&D::BETA, true,
         "    Axis    Focal    Z-axis   Offset   Feed t   Subr t   Subref",
         "    Tilt    Length   Length   Height   MR edge  Main     X dia.",
         " Enter Tilt between SR Z-axis and MR axis Beta "},
        // CHOICE 3
        {&D::THO, true,
         "   Offset   Focal    Z-axis   Offset   Feed t   Subr t   Subref",
         "   Angle    Length   Length   Height   MR edge  Main     X dia.",
         " Enter Main Reflector Offset Angle (-) "},
        // CHOICE 4
        {&D::THE, true,
         "    Feed    Focal    Z-axis   Offset   Feed t   Subr t   Subref",
         "    Sub/2   Length   Length   Height   MR edge  Main     X dia.",
         " Enter half subtended angle of SR THE "},
        // CHOICE 5
        {&D::LS, false,
         "   Feed t   Focal    Z-axis   Offset   Feed t   Subr t   Subref",
         "   Subref   Length   Length   Height   MR edge  Main     X dia.",
         " Enter feed to center of SR LS "},
    }},
    COLS8,
};

// ---- Option 9 ----

// Outputs block between the header and the two SR center records.
constexpr OutEntry OUT9[] = {
    {&D::F, 3, false},
    {&D::H, 3, false},
    {&D::THU, 4, true},
    {&D::THL, 4, true},
    {&D::E, 5, false},
    {&D::A, 4, false},
    {&D::FS, 4, false},
    {&D::DSY, 3, false},
    {&D::ALPHA, 4, true},
    {&D::LS, 4, false},
    {&D::LM, 3, false},
    {&D::DSRMR, 4, false},
    {&D::DFMR, 4, false},
    {&D::LT, 3, false},
    {&D::HT, 3, false},
};

// Sweep row columns after VALUE.
constexpr Member COLS9[] = {&D::F, &D::LT, &D::HT, &D::DFMR, &D::DSRMR, &D::DSY};

// Differs from option 8 in which axis is known: DSX is typed in, so the last column is DSY and the
// headings end in Y dia. where those of option 8 end in X dia. LS, an input there, is a result
// here and has its own entry in OUT9.
constexpr OptionTable OPTION9 = {
    " Option 9 Outputs:",
    OUT9,
    {
        " Vary 1 Main reflector diameter DM",
        "      2 Tilt between SR Z-axis and MR axis Beta",
        "      3 Offset angle of main reflector THO ",
        "      4 Half subtended angle of SR THE",
        "      5 Major axis of SR ellipse DSX ",
    },
    {{
        // CHOICE 1
        {&D::DM, false,
         "    Main    Focal    Z-axis   Offset   Feed t   Subr t   Subref",
         "    Dia.    Length   Length   Height   MR edge  Main     Y dia.",
         " Enter main reflector diameter Dm "},
        // CHOICE 2
        {&D::BETA, true,
         "    Axis    Focal    Z-axis   Offset   Feed t   Subr t   Subref",
         "    Tilt    Length   Length   Height   MR edge  Main     Y dia.",
         " Enter Tilt between SR Z-axis and MR axis Beta "},
        // CHOICE 3
        {&D::THO, true,
         "   Offset   Focal    Z-axis   Offset   Feed t   Subr t   Subref",
         "   Angle    Length   Length   Height   MR edge  Main     Y dia.",
         " Enter Main Reflector Offset Angle (-) "},
        // CHOICE 4
        {&D::THE, true,
         "    Feed    Focal    Z-axis   Offset   Feed t   Subr t   Subref",
         "    Sub/2   Length   Length   Height   MR edge  Main     Y dia.",
         " Enter half subtended angle of SR THE "},
        // CHOICE 5
        {&D::DSX, false,
         "   Subref   Focal    Z-axis   Offset   Feed t   Subr t   Subref",
         "   X dia.   Length   Length   Height   MR edge  Main     Y dia.",
         " Enter major axis of SR ellipse DSX "},
    }},
    COLS9,
};

// ---- Option 10 ----

// Outputs block between the header and the two SR center records.
constexpr OutEntry OUT10[] = {
    {&D::F, 3, false},
    {&D::H, 3, false},
    {&D::THU, 4, true},
    {&D::THL, 4, true},
    {&D::E, 5, false},
    {&D::A, 4, false},
    {&D::FS, 4, false},
    {&D::DSX, 3, false},
    {&D::DSY, 3, false},
    {&D::ALPHA, 4, true},
    {&D::LS, 4, false},
    {&D::LM, 3, false},
    {&D::DFMR, 4, false},
    {&D::LT, 3, false},
    {&D::HT, 3, false},
};

// Sweep row columns after VALUE.
constexpr Member COLS10[] = {&D::F, &D::LT, &D::HT, &D::DFMR, &D::DSX, &D::DSY};

// Because DSRMR is given, its column falls away and both DSX and DSY fit within the six. CHOICE 5
// puts Subref / t Main over VALUE, where option 6 words the title for the same quantity as Subr t
// / Main. The headings are thus particular to each table and cannot be generated from the member.
constexpr OptionTable OPTION10 = {
    " Option 10 Outputs:",
    OUT10,
    {
        " Vary 1 Main reflector diameter DM",
        "      2 Tilt between SR Z-axis and MR axis Beta",
        "      3 Offset angle of main reflector THO ",
        "      4 Half subtended angle of SR THE",
        "      5 Gap between SR edge and MR edge DSRMR ",
    },
    {{
        // CHOICE 1
        {&D::DM, false,
         "    Main    Focal    Z-axis   Offset   Feed t   Subref  Subref",
         "    Dia.    Length   Length   Height   MR edge  X dia.  Y dia.",
         " Enter main reflector diameter Dm "},
        // CHOICE 2
        {&D::BETA, true,
         "    Axis    Focal    Z-axis   Offset   Feed t   Subref  Subref",
         "    Tilt    Length   Length   Height   MR edge  X dia.  Y dia.",
         " Enter Tilt between SR Z-axis and MR axis Beta "},
        // CHOICE 3
        {&D::THO, true,
         "   Offset   Focal    Z-axis   Offset   Feed t   Subref  Subref",
         "   Angle    Length   Length   Height   MR edge  X dia.  Y dia.",
         " Enter Main Reflector Offset Angle (-) "},
        // CHOICE 4
        {&D::THE, true,
         "    Feed    Focal    Z-axis   Offset   Feed t   Subref  Subref",
         "    Sub/2   Length   Length   Height   MR edge  X dia.  Y dia.",
         " Enter half subtended angle of SR THE "},
        // CHOICE 5
        {&D::DSRMR, false,
         "   Subref   Focal    Z-axis   Offset   Feed t   Subref  Subref",
         "   t Main   Length   Length   Height   MR edge  X dia.  Y dia.",
         " Enter Gap between SR edge and MR edge DSRMR "},
    }},
    COLS10,
};

// ---- Option 11 ----

// Outputs block between the header and the two SR center records.
constexpr OutEntry OUT11[] = {
    {&D::F, 3, false},
    {&D::H, 3, false},
    {&D::THU, 4, true},
    {&D::THL, 4, true},
    {&D::E, 5, false},
    {&D::A, 4, false},
    {&D::FS, 4, false},
    {&D::DSX, 3, false},
    {&D::DSY, 3, false},
    {&D::ALPHA, 4, true},
    {&D::LS, 4, false},
    {&D::LM, 3, false},
    {&D::DSRMR, 4, false},
    {&D::DFMR, 4, false},
    {&D::HT, 3, false},
};

// Sweep row columns after VALUE.
constexpr Member COLS11[] = {&D::F, &D::HT, &D::DFMR, &D::DSRMR, &D::DSX, &D::DSY};

// LT is the input, so the columns go from F directly to HT. Without LT in COLS11, the heading
// lines of choices 1 to 4 have no Z-axis / Length title, and CHOICE 5 has it over VALUE. The
// Outputs block leaves out LT for the same reason and lists HT last.
constexpr OptionTable OPTION11 = {
    " Option 11 Outputs:",
    OUT11,
    {
        " Vary 1 Main reflector diameter DM",
        "      2 Tilt between SR Z-axis and MR axis Beta",
        "      3 Offset angle of main reflector THO ",
        "      4 Half subtended angle of SR THE",
        "      5 Maximum Z-axis length of system LT ",
    },
    {{
        // CHOICE 1
        {&D::DM, false,
         "    Main    Focal    Offset   Feed t   Subr t   Subref  Subref",
         "    Dia.    Length   Height   MR edge  Main     X dia.  Y dia.",
         " Enter main reflector diameter Dm "},
        // CHOICE 2
        {&D::BETA, true,
         "    Axis    Focal    Offset   Feed t   Subr t   Subref  Subref",
         "    Tilt    Length   Height   MR edge  Main     X dia.  Y dia.",
         " Enter Tilt between SR Z-axis and MR axis Beta "},
        // CHOICE 3
        {&D::THO, true,
         "   Offset   Focal    Offset   Feed t   Subr t   Subref  Subref",
         "   Angle    Length   Height   MR edge  Main     X dia.  Y dia.",
         " Enter Main Reflector Offset Angle (-) "},
        // CHOICE 4
        {&D::THE, true,
         "    Feed    Focal    Offset   Feed t   Subr t   Subref  Subref",
         "    Sub/2   Length   Height   MR edge  Main     X dia.  Y dia.",
         " Enter half subtended angle of SR THE "},
        // CHOICE 5
        {&D::LT, false,
         "   Z-axis   Focal    Offset   Feed t   Subr t   Subref  Subref",
         "   Length   Length   Height   MR edge  Main     X dia.  Y dia.",
         " Enter Maximum Z-axis length of system LT "},
    }},
    COLS11,
};

// ---- Option 12 ----

// Outputs block between the header and the two SR center records.
constexpr OutEntry OUT12[] = {
    {&D::F, 3, false},
    {&D::H, 3, false},
    {&D::THU, 4, true},
    {&D::THL, 4, true},
    {&D::E, 5, false},
    {&D::A, 4, false},
    {&D::FS, 4, false},
    {&D::DSX, 3, false},
    {&D::DSY, 4, false},
    {&D::ALPHA, 4, true},
    {&D::LS, 4, false},
    {&D::LM, 3, false},
    {&D::DSRMR, 4, false},
    {&D::DFMR, 4, false},
    {&D::LT, 3, false},
};

// Sweep row columns after VALUE.
constexpr Member COLS12[] = {&D::F, &D::LT, &D::DFMR, &D::DSRMR, &D::DSX, &D::DSY};

// The pair to option 11, with HT as input and LT as the second column. The number in an Outputs
// entry is set for each option separately: DSY has 4 here and 3 in the other blocks that list it,
// so a change to one block does not carry over to the rest.
constexpr OptionTable OPTION12 = {
    " Option 12 Outputs:",
    OUT12,
    {
        " Vary 1 Main reflector diameter DM",
        "      2 Tilt between SR Z-axis and MR axis Beta",
        "      3 Offset angle of main reflector THO ",
        "      4 Half subtended angle of SR THE",
        "      5 Maximum distance along offset HT ",
    },
    {{
        // CHOICE 1
        {&D::DM, false,
         "    Main    Focal    Z-axis   Feed t   Subr t   Subref  Subref",
         "    Dia.    Length   Length   MR edge  Main     X dia.  Y dia.",
         " Enter main reflector diameter Dm "},
        // CHOICE 2
        {&D::BETA, true,
         "    Axis    Focal    Z-axis   Feed t   Subr t   Subref  Subref",
         "    Tilt    Length   Length   MR edge  Main     X dia.  Y dia.",
         " Enter Tilt between SR Z-axis and MR axis Beta "},
        // CHOICE 3
        {&D::THO, true,
         "   Offset   Focal    Z-axis   Feed t   Subr t   Subref  Subref",
         "   Angle    Length   Length   MR edge  Main     X dia.  Y dia.",
         " Enter Main Reflector Offset Angle (-) "},
        // CHOICE 4
        {&D::THE, true,
         "    Feed    Focal    Z-axis   Feed t   Subr t   Subref  Subref",
         "    Sub/2   Length   Length   MR edge  Main     X dia.  Y dia.",
         " Enter half subtended angle of SR THE "},
        // CHOICE 5
        {&D::HT, false,
         "   Offset   Focal    Z-axis   Feed t   Subr t   Subref  Subref",
         "   Height   Length   Length   MR edge  Main     X dia.  Y dia.",
         " Enter Maximum distance along offset HT "},
    }},
    COLS12,
};

// ---- Option 13 ----

// Outputs block between the header and the two SR center records.
constexpr OutEntry OUT13[] = {
    {&D::H, 3, false},
    {&D::THO, 4, true},
    {&D::THU, 4, true},
    {&D::THL, 4, true},
    {&D::THE, 4, true},
    {&D::A, 4, false},
    {&D::FS, 4, false},
    {&D::DSX, 3, false},
    {&D::DSY, 3, false},
    {&D::ALPHA, 4, true},
    {&D::LM, 3, false},
    {&D::DSRMR, 4, false},
    {&D::LT, 3, false},
    {&D::HT, 3, false},
};

// Sweep row columns after VALUE.
constexpr Member COLS13[] = {&D::HT, &D::LT, &D::DFMR, &D::DSRMR, &D::DSX, &D::DSY};

// E is an input here, so it has no entry in OUT13, and its choice is not flagged as an angle. HT
// comes before LT in the columns, the reverse of options 1 to 3, and the headings follow with
// Offset / Height before Z-axis / Length. DFMR is a sweep column though OUT13 has no entry for it,
// so the columns are not simply a selection from the block.
constexpr OptionTable OPTION13 = {
    " Option 13 Outputs:",
    OUT13,
    {
        " Vary 1 Main reflector diameter DM",
        "      2 Tilt between SR Z-axis and MR axis Beta",
        "      3 Main focal length ",
        "      4 Feed to center of SR LS ",
        "      5 Subreflector eccentricity E ",
    },
    {{
        // CHOICE 1
        {&D::DM, false,
         "    Main    Offset   Z-axis   Feed t   Subr t   Subref  Subref",
         "    Dia.    Height   Length   MR edge  Main     X dia.  Y dia.",
         " Enter main reflector diameter Dm "},
        // CHOICE 2
        {&D::BETA, true,
         "    Axis    Offset   Z-axis   Feed t   Subr t   Subref  Subref",
         "    Tilt    Height   Length   MR edge  Main     X dia.  Y dia.",
         " Enter Tilt between SR Z-axis and MR axis Beta "},
        // CHOICE 3
        {&D::F, false,
         "   Focal   Offset   Z-axis   Feed t   Subr t   Subref  Subref",
         "   Length  Height   Length   MR edge  Main     X dia.  Y dia.",
         " Enter main focal length "},
        // CHOICE 4
        {&D::LS, false,
         "    Feed t Offset   Z-axis   Feed t   Subr t   Subref  Subref",
         "    Subr.  Height   Length   MR edge  Main     X dia.  Y dia.",
         " Enter feed to center of SR LS "},
        // CHOICE 5
        {&D::E, false,
         "   Subrfl   Offset   Z-axis   Feed t   Subr t   Subref  Subref",
         "   eccent   Height   Length   MR edge  Main     X dia.  Y dia.",
         " Enter Subreflector ecentricity E "},
    }},
    COLS13,
};

// ---- Option 14 ----

// Outputs block between the header and the two SR center records.
constexpr OutEntry OUT14[] = {
    {&D::F, 3, false},
    {&D::H, 3, false},
    {&D::THU, 4, true},
    {&D::THL, 4, true},
    {&D::E, 5, false},
    {&D::A, 4, false},
    {&D::DSX, 3, false},
    {&D::DSY, 3, false},
    {&D::ALPHA, 4, true},
    {&D::LM, 3, false},
    {&D::DSRMR, 4, false},
    {&D::LT, 3, false},
    {&D::HT, 3, false},
};

// Sweep row columns after VALUE.
constexpr Member COLS14[] = {&D::F, &D::LT, &D::DFMR, &D::DSRMR, &D::DSX, &D::HT};

// The columns end with HT after DSX, while other tables that show HT place it first or next to LT.
// The final title, Offset / Height, depends on that place. Choices 1 to 4 vary the same members as
// in options 8 to 12, and FS takes fifth place, leaving both OUT14 and the inputs of the block
// above it without overlap.
constexpr OptionTable OPTION14 = {
    " Option 14 Outputs:",
    OUT14,
    {
        " Vary 1 Main reflector diameter DM",
        "      2 Tilt between SR Z-axis and MR axis Beta",
        "      3 Offset angle of main reflector THO ",
        "      4 Half subtended angle of SR THE",
        "      5 SR half interfocal distance FS ",
    },
    {{
        // CHOICE 1
        {&D::DM, false,
         "    Main    Focal    Z-axis   Feed t   Subr t   Subref  Offset",
         "    Dia.    Length   Length   MR edge  Main     X dia.  Height",
         " Enter main reflector diameter Dm "},
        // CHOICE 2
        {&D::BETA, true,
         "    Axis    Focal    Z-axis   Feed t   Subr t   Subref  Offset",
         "    Tilt    Length   Length   MR edge  Main     X dia.  Height",
         " Enter Tilt between SR Z-axis and MR axis Beta "},
        // CHOICE 3
        {&D::THO, true,
         "   Offset   Focal    Z-axis   Feed t   Subr t   Subref  Offset",
         "   Angle    Length   Length   MR edge  Main     X dia.  Height",
         " Enter Main Reflector Offset Angle (-) "},
        // CHOICE 4
        {&D::THE, true,
         "    Feed    Focal    Z-axis   Feed t   Subr t   Subref  Offset",
         "    Sub/2   Length   Length   MR edge  Main     X dia.  Height",
         " Enter half subtended angle of SR THE "},
        // CHOICE 5
        {&D::FS, false,
         "   Subref   Focal    Z-axis   Feed t   Subr t   Subref  Offset",
         "   Focus/2  Length   Length   MR edge  Main     X dia.  Height",
         " Enter SR half interfocal distance FS "},
    }},
    COLS14,
};

// ---- Option 15 ----

// Outputs block between the header and the two SR center records.
constexpr OutEntry OUT15[] = {
    {&D::H, 3, false},
    {&D::THO, 4, true},
    {&D::THU, 4, true},
    {&D::THL, 4, true},
    {&D::THE, 4, true},
    {&D::A, 4, false},
    {&D::FS, 4, false},
    {&D::DSY, 3, false},
    {&D::ALPHA, 4, true},
    {&D::LM, 3, false},
    {&D::DSRMR, 4, false},
    {&D::LT, 3, false},
    {&D::HT, 3, false},
};

// Sweep row columns after VALUE.
constexpr Member COLS15[] = {&D::HT, &D::LT, &D::DFMR, &D::DSRMR, &D::H, &D::DSY};

// F and E are given but the offset H is a result, so H gets a column of its own, titled Main /
// Offset, between DSRMR and DSY. That title must not be confused with Offset / Height, the first
// column after VALUE, which is HT. DSX is CHOICE 4 here, whereas in options 1 and 9 it is CHOICE
// 5, so a choice number means nothing without its option.
constexpr OptionTable OPTION15 = {
    " Option 15 Outputs:",
    OUT15,
    {
        " Vary 1 Main reflector diameter DM",
        "      2 Tilt between SR Z-axis and MR axis Beta",
        "      3 Main focal length ",
        "      4 Major axis of SR ellipse DSX ",
        "      5 Subreflector eccentricity E ",
    },
    {{
        // CHOICE 1
        {&D::DM, false,
         "    Main    Offset   Z-axis   Feed t   Subr t   Main    Subref",
         "    Dia.    Height   Length   MR edge  Main     Offset  Y dia.",
         " Enter main reflector diameter Dm "},
        // CHOICE 2
        {&D::BETA, true,
         "    Axis    Offset   Z-axis   Feed t   Subr t   Main    Subref",
         "    Tilt    Height   Length   MR edge  Main     Offset  Y dia.",
         " Enter Tilt between SR Z-axis and MR axis Beta "},
        // CHOICE 3
        {&D::F, false,
         "   Focal   Offset    Z-axis   Feed t   Subr t   Main    Subref",
         "   Length  Height    Length   MR edge  Main     Offset  Y dia.",
         " Enter main focal length "},
        // CHOICE 4
        {&D::DSX, false,
         "    Subref Offset    Z-axis   Feed t   Subr t   Main    Subref",
         "    X dia. Height    Length   MR edge  Main     Offset  Y dia.",
         " Enter major axis of SR ellipse DSX "},
        // CHOICE 5
        {&D::E, false,
         "   Subrfl   Offset   Z-axis   Feed t   Subr t   Main    Subref",
         "   eccent   Height   Length   MR edge  Main     Offset  Y dia.",
         " Enter Subreflector ecentricity E "},
    }},
    COLS15,
};

// ---- Option 16 ----

// Outputs block between the header and the two SR center records.
constexpr OutEntry OUT16[] = {
    {&D::H, 3, false},
    {&D::THO, 4, true},
    {&D::THU, 4, true},
    {&D::THL, 4, true},
    {&D::THE, 4, true},
    {&D::E, 5, false},
    {&D::DSX, 3, false},
    {&D::DSY, 3, false},
    {&D::ALPHA, 4, true},
    {&D::LM, 3, false},
    {&D::DSRMR, 4, false},
    {&D::LT, 3, false},
    {&D::HT, 3, false},
};

// Sweep row columns after VALUE.
constexpr Member COLS16[] = {&D::HT, &D::LT, &D::DFMR, &D::DSRMR, &D::H, &D::DSX};

// CHOICE 5 shows why a choice carries its own prompt instead of taking it from PROMPTS: for A the
// text here says constant, while the first-input row says dimension. The remaining prompts in the
// choices repeat the PROMPTS wording exactly. Replacing this field by a call to promptRow() would
// therefore change what is shown for A in options 16 and 17.
constexpr OptionTable OPTION16 = {
    " Option 16 Outputs:",
    OUT16,
    {
        " Vary 1 Main reflector diameter DM",
        "      2 Tilt between SR Z-axis and MR axis Beta",
        "      3 Main focal length ",
        "      4 SR half interfocal distance FS ",
        "      5 Subreflector dimension A ",
    },
    {{
        // CHOICE 1
        {&D::DM, false,
         "    Main    Offset   Z-axis   Feed t   Subr t   Main    Subref",
         "    Dia.    Height   Length   MR edge  Main     Offset  X dia.",
         " Enter main reflector diameter Dm "},
        // CHOICE 2
        {&D::BETA, true,
         "    Axis    Offset   Z-axis   Feed t   Subr t   Main    Subref",
         "    Tilt    Height   Length   MR edge  Main     Offset  X dia.",
         " Enter Tilt between SR Z-axis and MR axis Beta "},
        // CHOICE 3
        {&D::F, false,
         "   Focal   Offset    Z-axis   Feed t   Subr t   Main    Subref",
         "   Length  Height    Length   MR edge  Main     Offset  X dia.",
         " Enter main focal length "},
        // CHOICE 4
        {&D::FS, false,
         "    Subref Offset    Z-axis   Feed t   Subr t   Main    Subref",
         "    Foc./2 Height    Length   MR edge  Main     Offset  X dia.",
         " Enter SR half interfocal distance FS "},
        // CHOICE 5
        {&D::A, false,
         "   Subrfl   Offset   Z-axis   Feed t   Subr t   Main    Subref",
         "   const a  Height   Length   MR edge  Main     Offset  X dia.",
         " Enter Subreflector constant A "},
    }},
    COLS16,
};

// ---- Option 17 ----

// Outputs block between the header and the two SR center records.
constexpr OutEntry OUT17[] = {
    {&D::BETA, 2, true},
    {&D::H, 3, false},
    {&D::THU, 4, true},
    {&D::THL, 4, true},
    {&D::THE, 4, true},
    {&D::E, 5, false},
    {&D::DSX, 3, false},
    {&D::DSY, 3, false},
    {&D::ALPHA, 4, true},
    {&D::LM, 3, false},
    {&D::DSRMR, 4, false},
    {&D::LT, 3, false},
    {&D::HT, 3, false},
};

// Sweep row columns after VALUE.
constexpr Member COLS17[] = {&D::HT, &D::LT, &D::DFMR, &D::DSRMR, &D::H, &D::DSX};

// The one option without BETA as input. BETA is a result and opens the Outputs block with its
// angle flag set, and the menu numbers shift: CHOICE 2 is F, which is no angle, and CHOICE 3 is
// THO, which is one. Code that took CHOICE 2 to be an angle would be right for options 1 to 16 and
// wrong here, so the flag has to be read from the choice. The columns are those of option 16.
constexpr OptionTable OPTION17 = {
    " Option 17 Outputs:",
    OUT17,
    {
        " Vary 1 Main reflector diameter DM",
        "      2 Main focal length ",
        "      3 Offset angle of main reflector THO ",
        "      4 SR half interfocal distance FS ",
        "      5 Subreflector dimension A ",
    },
    {{
        // CHOICE 1
        {&D::DM, false,
         "    Main    Offset   Z-axis   Feed t   Subr t   Main    Subref",
         "    Dia.    Height   Length   MR edge  Main     Offset  X dia.",
         " Enter main reflector diameter Dm "},
        // CHOICE 2
        {&D::F, false,
         "   Focal   Offset    Z-axis   Feed t   Subr t   Main    Subref",
         "   Length  Height    Length   MR edge  Main     Offset  X dia.",
         " Enter main focal length "},
        // CHOICE 3
        {&D::THO, true,
         "    Offset  Offset   Z-axis   Feed t   Subr t   Main    Subref",
         "    Angle   Height   Length   MR edge  Main     Offset  X dia.",
         " Enter Main Reflector Offset Angle (-) "},
        // CHOICE 4
        {&D::FS, false,
         "    Subref Offset    Z-axis   Feed t   Subr t   Main    Subref",
         "    Foc./2 Height    Length   MR edge  Main     Offset  X dia.",
         " Enter SR half interfocal distance FS "},
        // CHOICE 5
        {&D::A, false,
         "   Subrfl   Offset   Z-axis   Feed t   Subr t   Main    Subref",
         "   const a  Height   Length   MR edge  Main     Offset  X dia.",
         " Enter Subreflector constant A "},
    }},
    COLS17,
};

// The position is the only tie between an option number and its table, so the order must be kept:
// OPTION1 at index 0, OPTION17 at index 16. The extent is written out, and with one name missing
// the array would still compile and end in a null pointer that option() would follow. A further
// option needs a new extent, a new limit in option(), a menu row and its bits in PROMPTS.
constexpr const OptionTable* OPTIONS[17] = {
    &OPTION1, &OPTION2, &OPTION3, &OPTION4, &OPTION5, &OPTION6,
    &OPTION7, &OPTION8, &OPTION9, &OPTION10, &OPTION11, &OPTION12,
    &OPTION13, &OPTION14, &OPTION15, &OPTION16, &OPTION17,
};

}  // namespace

// The single way from an option number to its texts and columns. Numbers count from 1, as printed
// in MENU. The reference leads to a constant with static storage, so it may be held through the
// inner loop and a whole sweep without a copy.
const OptionTable& option(int n) {
    // The test has to come before the index is formed, because the array access below checks
    // nothing. It also refuses 0, the value RunState::OPTION holds before an option has been read,
    // which would otherwise reach for element -1.
    if (n < 1 || n > 17) throw std::out_of_range("tables::option: no such design option");
    // Option 14, for example, reads element 13, which points to OPTION14. The pointer is followed
    // here so that callers receive a reference and have no null case to handle.
    return *OPTIONS[n - 1];
}

}  // namespace tables
