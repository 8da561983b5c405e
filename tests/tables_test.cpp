// The dialogue's constant data: record lengths, and the structural rules that
// tie the per-option tables to the prescribed members of each design option.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/tables.h"
#include "tests/design_support.h"

namespace {

using tables::Member;
using D = ODDESIGN;
using design_support::MEMBERS;
using design_support::Named;
using design_support::PRESCRIBED;

// Searches MEMBERS for the same pointer to member and returns its name, so failed comparisons
// print words instead of raw pointers. Two members that are both absent from the list would each
// give "?" and compare equal, so a name match proves something only for listed members.
std::string nameOf(Member m) {
    for (const Named& n : MEMBERS)
        if (n.m == m) return n.name;
    return "?";
}

// Gives the position in MEMBERS, or -1 when the member is not listed. SweepRowColumns relies on
// the -1 to reject a column that MEMBERS does not know.
int indexOf(Member m) {
    for (size_t i = 0; i < std::size(MEMBERS); ++i)
        if (MEMBERS[i].m == m) return int(i);
    return -1;
}

// The tests' own list of angular members. The angle and degrees flags of the tables, and the
// choice of decimals in the Outputs test, are checked against it, so a new angle must be added
// here as well.
bool isAngle(Member m) {
    return m == &D::THO || m == &D::THU || m == &D::THL || m == &D::BETA || m == &D::THE ||
           m == &D::ALPHA;
}

bool contains(const std::vector<Member>& v, Member m) {
    return std::find(v.begin(), v.end(), m) != v.end();
}

TEST(Tables, MenuRecordsHaveTheirLengthsAndNoTrailingBlanks) {
    // Records 0 to 2 stand above the options, 3 to 19 are options 1 to 17, and 20 is the input
    // prompt.
    const int lengths[21] = {15, 38, 52, 45, 44, 46, 44, 44, 47, 50, 44,
                             45, 47, 44, 44, 49, 44, 49, 49, 49, 14};
    for (int i = 0; i < 21; ++i) {
        std::string_view r = tables::MENU[i];
        EXPECT_EQ(int(r.size()), lengths[i]) << "menu record " << i + 1 << ": '" << r << "'";
        EXPECT_EQ(r.front(), ' ');
        // The last record is left out because it is a prompt and ends with a blank on purpose, as
        // the exact comparison further down shows.
        if (i < 20) {
            EXPECT_NE(r.back(), ' ') << "menu record " << i + 1;
        }
    }
    // Each option row starts with its number, right-aligned in three columns.
    for (int n = 1; n <= 17; ++n) {
        // Option n sits at index n + 2. Option 7 is MENU[9] and must begin with two blanks and
        // "7"; option 12 is MENU[14] and must begin with one blank and "12".
        std::string num = std::to_string(n);
        EXPECT_EQ(tables::MENU[n + 2].substr(0, 3), std::string(3 - num.size(), ' ') + num);
    }
    EXPECT_EQ(tables::MENU[20], " Enter option ");
    for (std::string_view b : tables::BANNER) EXPECT_EQ(b.front(), ' ');
    EXPECT_TRUE(tables::BANNER[2].starts_with(" Geometric parameters  ("));
}

// Every label is 43 characters: a blank, the words, a colon, blanks. The
// words of a member's label end with the member's own abbreviation.
TEST(Tables, LabelsAreFortyThreeCharactersAndNameTheirMember) {
    // The ASSERT macros return from this lambda, not from the test, so one malformed label is
    // reported and the remaining labels are still examined. The colon has to be found before the
    // search for anything but blanks after it can start.
    auto shape = [](std::string_view l) {
        ASSERT_EQ(l.size(), 43u) << "'" << l << "'";
        EXPECT_EQ(l.front(), ' ');
        size_t colon = l.find(':');
        ASSERT_NE(colon, std::string_view::npos) << l;
        EXPECT_EQ(l.find_first_not_of(' ', colon + 1), std::string_view::npos) << l;
    };
    std::vector<std::string_view> seen;
    for (const Named& n : MEMBERS) {
        std::string_view l = tables::label(n.m);
        shape(l);
        // Takes the text before the colon and keeps its last word. Upper-casing lets an
        // abbreviation written in mixed case, such as Beta, match the member name BETA.
        std::string words(l.substr(0, l.find(':')));
        std::string tail = words.substr(words.rfind(' ') + 1);
        std::transform(tail.begin(), tail.end(), tail.begin(), ::toupper);
        EXPECT_EQ(tail, n.name) << "'" << l << "'";
        // Counted before the label is added to seen, so a label is compared with earlier ones and
        // not with itself. Two members sharing one label fail here.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), l), 0) << l;
        seen.push_back(l);
    }
    // These labels belong to no entry of MEMBERS, so their shape is checked but not their last
    // word.
    shape(tables::LABEL_SRC_SR);
    shape(tables::LABEL_SRC_MR);
    for (std::string_view l : tables::POINT_LABELS) shape(l);
}

// Each option asks its prescribed members, in the order of the prompt table,
// which for option 7 puts LS before DFMR; option 17 also asks E.
TEST(Tables, PromptTableGivesEachOptionItsPromptsInOrder) {
    // Row 0 is empty so that the option number is the index. The lists are written out here
    // instead of being taken from PRESCRIBED, because the prompts follow another order in option 7
    // and option 17 has six prompts, where the other options have five.
    const std::vector<Member> asked[18] = {
        {},
        {&D::DM, &D::BETA, &D::F, &D::H, &D::DSX},
        {&D::DM, &D::BETA, &D::F, &D::H, &D::LS},
        {&D::DM, &D::BETA, &D::F, &D::H, &D::DFMR},
        {&D::DM, &D::BETA, &D::F, &D::H, &D::LT},
        {&D::DM, &D::BETA, &D::F, &D::H, &D::HT},
        {&D::DM, &D::BETA, &D::F, &D::H, &D::DSRMR},
        {&D::DM, &D::BETA, &D::THO, &D::LS, &D::DFMR},
        {&D::DM, &D::BETA, &D::THO, &D::THE, &D::LS},
        {&D::DM, &D::BETA, &D::THO, &D::THE, &D::DSX},
        {&D::DM, &D::BETA, &D::THO, &D::THE, &D::DSRMR},
        {&D::DM, &D::BETA, &D::THO, &D::THE, &D::LT},
        {&D::DM, &D::BETA, &D::THO, &D::THE, &D::HT},
        {&D::DM, &D::BETA, &D::F, &D::LS, &D::E},
        {&D::DM, &D::BETA, &D::THO, &D::THE, &D::FS},
        {&D::DM, &D::BETA, &D::F, &D::DSX, &D::E},
        {&D::DM, &D::BETA, &D::F, &D::FS, &D::A},
        {&D::DM, &D::F, &D::THO, &D::FS, &D::E, &D::A},
    };
    for (int n = 1; n <= 17; ++n) {
        std::vector<Member> got;
        for (const tables::PromptRow& r : tables::PROMPTS)
            if (r.asks(n)) got.push_back(r.member);
        // Must stop the test on a mismatch: the loop below indexes asked[n] with positions from
        // got, and a longer got would read past its end.
        ASSERT_EQ(got.size(), asked[n].size()) << "option " << n;
        for (size_t k = 0; k < got.size(); ++k)
            EXPECT_EQ(nameOf(got[k]), nameOf(asked[n][k])) << "option " << n << " prompt " << k + 1;
    }
    // Numbers on either side of 1 to 17, including a negative one, must match no prompt row.
    for (int n : {0, 18, -1}) {
        for (const tables::PromptRow& r : tables::PROMPTS) EXPECT_FALSE(r.asks(n));
    }
    for (const tables::PromptRow& r : tables::PROMPTS) {
        EXPECT_EQ(r.angle, isAngle(r.member)) << nameOf(r.member);
        EXPECT_TRUE(r.decimals >= 2 && r.decimals <= 5) << nameOf(r.member);
        EXPECT_TRUE(r.prompt.starts_with(" Enter ")) << r.prompt;
        // Exactly one trailing blank, which separates the prompt from the typed answer.
        EXPECT_TRUE(r.prompt.ends_with(" ") && !r.prompt.ends_with("  ")) << r.prompt;
        // Compares addresses, so the lookup has to return the table's own row and not a copy. It
        // also rules out two rows for one member, since the lookup could return only one of them.
        EXPECT_EQ(&tables::promptRow(r.member), &r);
        std::string_view range = tables::rangePrompt(r.member);
        EXPECT_TRUE(range.starts_with(" Enter ") && range.ends_with(" start,stop,step "))
            << range;
    }
    EXPECT_EQ(tables::promptRow(&D::BETA).decimals, 2);
    EXPECT_EQ(tables::promptRow(&D::THE).decimals, 3);
    EXPECT_EQ(tables::promptRow(&D::E).decimals, 5);
    // DSY is prompted for in no option and ALPHA has no range prompt, so both lookups must throw
    // instead of returning some default row.
    EXPECT_THROW(tables::promptRow(&D::DSY), std::out_of_range);
    EXPECT_THROW(tables::rangePrompt(&D::ALPHA), std::out_of_range);
}

// The Outputs block lists the members the option computes, in record order,
// without the prescribed ones; options 13 to 17 also leave out LS and DFMR,
// and option 17 puts BETA first. Fields follow one rule per member, with
// the three exceptions of options 1, 12 and 17.
TEST(Tables, OutputsBlocksFollowTheRecordAndTheFieldRule) {
    for (int n = 1; n <= 17; ++n) {
        SCOPED_TRACE("option " + std::to_string(n));
        const tables::OptionTable& t = tables::option(n);
        EXPECT_EQ(t.header, " Option " + std::to_string(n) + " Outputs:");
        // One digit gives " Option 9 Outputs:" with 18 characters; a second digit makes it 19.
        EXPECT_EQ(t.header.size(), n < 10 ? 18u : 19u);

        // Builds the expected list by walking MEMBERS, whose order is the record order, and
        // dropping what the option does not print. In option 17 E stays in this list although it
        // is prompted for, because PRESCRIBED does not hold it there.
        std::vector<Member> want;
        for (const Named& m : MEMBERS) {
            if (contains(PRESCRIBED[n], m.m)) continue;
            if (n >= 13 && (m.m == &D::LS || m.m == &D::DFMR)) continue;
            want.push_back(m.m);
        }
        if (n == 17) {
            // BETA is not prescribed in option 17, so it is present in want and find cannot return
            // end(), which erase would not accept.
            want.erase(std::find(want.begin(), want.end(), &D::BETA));
            want.insert(want.begin(), &D::BETA);
        }
        // Five prescribed members out of 20 leave 15. Option 13 loses one more, DFMR, since its LS
        // is already prescribed; options 14 to 17 lose both LS and DFMR, which leaves 13.
        const size_t count = n <= 12 ? 15 : n == 13 ? 14 : 13;
        // Both sizes are asserted because the loop below indexes both lists up to count.
        ASSERT_EQ(t.outputs.size(), count);
        ASSERT_EQ(want.size(), count);

        for (size_t k = 0; k < count; ++k) {
            const tables::OutEntry& e = t.outputs[k];
            std::string name = nameOf(e.member);
            EXPECT_EQ(name, nameOf(want[k])) << "entry " << k + 1;
            EXPECT_EQ(e.degrees, isAngle(e.member)) << name;
            // The general rule comes first: 5 decimals for E, 4 for angles and the listed lengths,
            // 3 for the rest. The option exceptions then overwrite it, so they must stay below. In
            // option 1, for example, THO drops from 4 to 2 while ALPHA keeps 4.
            int dec;
            if (e.member == &D::E) dec = 5;
            else if (isAngle(e.member) || e.member == &D::A || e.member == &D::FS ||
                     e.member == &D::LS || e.member == &D::DSRMR || e.member == &D::DFMR)
                dec = 4;
            else dec = 3;
            if (n == 1 && e.member == &D::THO) dec = 2;
            if (n == 1 && (e.member == &D::THU || e.member == &D::THL || e.member == &D::THE))
                dec = 3;
            if (n == 12 && e.member == &D::DSY) dec = 4;
            if (n == 17 && e.member == &D::BETA) dec = 2;
            EXPECT_EQ(e.decimals, dec) << name;
        }
    }
    EXPECT_THROW(tables::option(0), std::out_of_range);
    EXPECT_THROW(tables::option(18), std::out_of_range);
}

// The Vary menu names the prescribed members in order; the stated record
// lengths pin the trailing blanks.
TEST(Tables, VaryMenusNameThePrescribedMembersInOrder) {
    // Holds the menu wording separately from the tables, so a changed text has to be changed in
    // both places. An unlisted member gives "?", which matches no menu record.
    auto varyName = [](Member m) -> std::string {
        struct { Member m; const char* text; } names[] = {
            {&D::DM, "Main reflector diameter DM"},
            {&D::BETA, "Tilt between SR Z-axis and MR axis Beta"},
            {&D::F, "Main focal length"},
            {&D::H, "Offset of Main Center h"},
            {&D::THO, "Offset angle of main reflector THO"},
            {&D::THE, "Half subtended angle of SR THE"},
            {&D::DSX, "Major axis of SR ellipse DSX"},
            {&D::LS, "Feed to center of SR LS"},
            {&D::DFMR, "Offset distance feed to MR edge DFMR"},
            {&D::LT, "Maximum Z-axis length of system LT"},
            {&D::HT, "Maximum distance along offset HT"},
            {&D::DSRMR, "Gap between SR edge and MR edge DSRMR"},
            {&D::FS, "SR half interfocal distance FS"},
            {&D::E, "Subreflector eccentricity E"},
            {&D::A, "Subreflector dimension A"},
        };
        for (auto& n : names)
            if (n.m == m) return n.text;
        return "?";
    };
    // Lengths include trailing blanks, which the text comparison below strips. "Main focal length"
    // has 17 characters and follows a lead of 8, so the stated 26 demands one trailing blank; the
    // DM record is 8 + 26 = 34 and has none.
    const int lengths[18][5] = {
        {},
        {34, 47, 26, 31, 37}, {34, 47, 26, 31, 32}, {34, 47, 26, 31, 45},
        {34, 47, 26, 31, 43}, {34, 47, 26, 31, 41}, {34, 47, 26, 31, 46},
        {34, 47, 43, 44, 32}, {34, 47, 43, 38, 32}, {34, 47, 43, 38, 37},
        {34, 47, 43, 38, 46}, {34, 47, 43, 38, 43}, {34, 47, 43, 38, 41},
        {34, 47, 26, 32, 36}, {34, 47, 43, 38, 39}, {34, 47, 26, 37, 36},
        {34, 47, 26, 39, 33}, {34, 26, 43, 39, 33},
    };
    for (int n = 1; n <= 17; ++n) {
        const tables::OptionTable& t = tables::option(n);
        for (int k = 0; k < 5; ++k) {
            std::string_view r = t.vary[k];
            EXPECT_EQ(int(r.size()), lengths[n][k]) << "option " << n << " record " << k + 1;
            // Both forms of the lead are eight characters long, which keeps the texts of the five
            // records in one column.
            std::string lead = k == 0 ? " Vary 1 " : "      " + std::to_string(k + 1) + " ";
            std::string_view trimmed = r.substr(0, r.find_last_not_of(' ') + 1);
            EXPECT_EQ(trimmed, lead + varyName(PRESCRIBED[n][k]))
                << "option " << n << " record " << k + 1;
        }
        EXPECT_TRUE(t.vary[4].ends_with(" ")) << "option " << n;  // a prompt record
    }
}

// The choices vary the prescribed members in the order of the Vary menu
// (option 7: DFMR then LS; option 17: F then THO), and each heading's first
// column names the varied member.
TEST(Tables, ChoicesVaryThePrescribedMembersWithMatchingHeadings) {
    // Heading line lengths, choices 1 to 5, line 1 and line 2.
    auto headLength = [](int n, int k, int line) {
        if (n == 1) return k == 5 ? 57 : 54;
        if (n == 3 && k == 3 && line == 1) return 64;
        if (n == 13 && (k == 3 || k == 4)) return 61;
        if (n == 2 || n == 3 || n == 8 || n == 9) return 63;
        if (n >= 4 && n <= 6) return 54;
        return 62;
    };
    // from and to are inclusive option numbers; w1 and w2 are the words expected at the start of
    // the first and second heading line.
    struct First {
        int from, to;
        Member m;
        const char* w1;
        const char* w2;
    };
    // A member may have several entries when its wording changes between options, as LS does for
    // 2, 7 to 8 and 13. Their ranges must not overlap, because the search below keeps the last
    // match. A range may span options that do not vary the member; those entries are simply not
    // looked up.
    const First firsts[] = {
        {1, 17, &D::DM, "Main", "Dia."},       {1, 16, &D::BETA, "Axis", "Tilt"},
        {1, 17, &D::F, "Focal", "Length"},     {1, 6, &D::H, "Main", "Offset"},
        {1, 1, &D::DSX, "Subref", "X Dia."},   {2, 2, &D::LS, "Feed t", "Subref"},
        {3, 3, &D::DFMR, "Feed t", "Main"},    {4, 4, &D::LT, "Z-axis", "Length"},
        {5, 5, &D::HT, "Offset", "Height"},    {6, 6, &D::DSRMR, "Subr t", "Main"},
        {7, 17, &D::THO, "Offset", "Angle"},   {8, 14, &D::THE, "Feed", "Sub/2"},
        {7, 7, &D::DFMR, "Feed t", "MR edge"}, {7, 8, &D::LS, "Feed t", "Subref"},
        {9, 9, &D::DSX, "Subref", "X dia."},   {10, 10, &D::DSRMR, "Subref", "t Main"},
        {11, 11, &D::LT, "Z-axis", "Length"},  {12, 12, &D::HT, "Offset", "Height"},
        {13, 13, &D::LS, "Feed t", "Subr."},   {13, 15, &D::E, "Subrfl", "eccent"},
        {14, 14, &D::FS, "Subref", "Focus/2"}, {15, 15, &D::DSX, "Subref", "X dia."},
        {16, 17, &D::FS, "Subref", "Foc./2"},  {16, 17, &D::A, "Subrfl", "const a"},
    };
    // The first group of words of a heading line: after the leading blanks,
    // the word itself, then a blank not followed by a lower-case letter (so
    // that "Feed" does not match "Feed t").
    auto startsWithWord = [](std::string_view h, std::string_view w) {
        // For an all-blank heading the search yields npos; min reduces it to the length, which
        // remove_prefix requires.
        h.remove_prefix(std::min(h.find_first_not_of(' '), h.size()));
        // Demands at least two characters after the word, so that the look at the one behind the
        // blank stays inside the heading.
        if (!h.starts_with(w) || h.size() <= w.size() + 1 || h[w.size()] != ' ') return false;
        return !std::islower(static_cast<unsigned char>(h[w.size() + 1]));
    };
    for (int n = 1; n <= 17; ++n) {
        const tables::OptionTable& t = tables::option(n);
        for (int k = 1; k <= 5; ++k) {
            SCOPED_TRACE("option " + std::to_string(n) + " choice " + std::to_string(k));
            const tables::Choice& c = t.choices[k - 1];
            EXPECT_EQ(nameOf(c.member), nameOf(PRESCRIBED[n][k - 1]));
            EXPECT_EQ(c.angle, c.member == &D::BETA || c.member == &D::THO || c.member == &D::THE);
            EXPECT_EQ(int(c.head1.size()), headLength(n, k, 1)) << "'" << c.head1 << "'";
            EXPECT_EQ(int(c.head2.size()), headLength(n, k, 2)) << "'" << c.head2 << "'";
            // The 57 characters of this heading are the 54 of the option's other choices plus
            // three, and both lines must end in three blanks.
            if (n == 1 && k == 5) {
                EXPECT_TRUE(c.head1.ends_with("Subref   ") && c.head2.ends_with("Y dia.   "));
            }
            // Constant A has its own re-entry text in these two options; elsewhere the re-entry
            // prompt must equal the original prompt word for word.
            if ((n == 16 || n == 17) && c.member == &D::A) {
                EXPECT_EQ(c.reentry, " Enter Subreflector constant A ");
            } else {
                EXPECT_EQ(c.reentry, tables::promptRow(c.member).prompt);
            }
            const First* f = nullptr;
            for (const First& x : firsts)
                if (x.m == c.member && n >= x.from && n <= x.to) f = &x;
            // Ends the test when no entry fits, before f is dereferenced. A new member or option
            // range therefore needs a row in firsts.
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(startsWithWord(c.head1, f->w1)) << "'" << c.head1 << "'";
            EXPECT_TRUE(startsWithWord(c.head2, f->w2)) << "'" << c.head2 << "'";
        }
    }
}

// The sweep row carries 5 or 6 result columns, none of them the option's
// prescribed members (option 3 alone keeps DFMR), and never an angle.
TEST(Tables, SweepRowColumns) {
    for (int n = 1; n <= 17; ++n) {
        SCOPED_TRACE("option " + std::to_string(n));
        const tables::OptionTable& t = tables::option(n);
        // These are the options whose headings are basically 54 characters wide; the six-column
        // options have headings of 61 to 64.
        bool five = n == 1 || (n >= 4 && n <= 6);
        EXPECT_EQ(t.columns.size(), five ? 5u : 6u);
        for (size_t k = 0; k < t.columns.size(); ++k) {
            Member m = t.columns[k];
            EXPECT_GE(indexOf(m), 0);
            EXPECT_FALSE(isAngle(m)) << nameOf(m);
            EXPECT_EQ(std::count(t.columns.begin(), t.columns.end(), m), 1) << nameOf(m);
            // DFMR is exempt in option 3, where it is both prescribed and shown as a result
            // column.
            if (!(n == 3 && m == &D::DFMR)) {
                EXPECT_FALSE(contains(PRESCRIBED[n], m)) << nameOf(m);
            }
        }
    }
    // The loop merely tolerates DFMR in option 3; this requires it, as the third column.
    EXPECT_EQ(tables::option(3).columns[2], &D::DFMR);
}

}  // namespace
