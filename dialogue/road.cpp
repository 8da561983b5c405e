#include "dialogue/road.h"

#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/nyes.h"
#include "dialogue/tables.h"

using rec::brk;
using rec::fld;
using rec::lit;
using rec::promptMark;
using rec::rfld;

namespace {

using DesignOption = void (*)(ODDESIGN&, const float&);
constexpr std::array<DesignOption, 17> DESIGN_OPTIONS = {
    ODUGEO1,  ODUGEO2,  ODUGEO3,  ODUGEO4,  ODUGEO5,  ODUGEO6,  ODUGEO7,  ODUGEO8, ODUGEO9,
    ODUGEO10, ODUGEO11, ODUGEO12, ODUGEO13, ODUGEO14, ODUGEO15, ODUGEO16, ODUGEO17};

// Reads one real into `member`; a null value leaves it as it was.
// Returns whether a value was typed.
bool readMember(rec::Console& con, float& member) { return (con.readValues({&member}) & 1u) != 0; }

// A labelled record of one value in F8.d.
rec::Records labelled(std::string_view label, float value, int decimals) {
    const rec::Elem e[] = {lit(label), fld(8, decimals)};
    const float v[] = {value};
    return rec::layout(e, v);
}

// A labelled record of a point: x in F8.3, z in F10.3.
rec::Records pointRecord(std::string_view label, const ODXYZ& p) {
    const rec::Elem e[] = {lit(label), fld(8, 3), fld(10, 3)};
    const float v[] = {p.x, p.z};
    return rec::layout(e, v);
}

float degrees(float radians, float DTR) { return float(double(radians) / DTR); }

class Road {
public:
    Road(RunState& s, rec::Console& con, rec::Report& rep) : s_(s), con_(con), rep_(rep) {}

    void run(int argc, char** argv) {
        s_.DTR = float(std::numbers::pi / 180);
        writeBanner(Target::Console);
        con_.prompt(" Enter output file ");
        bool longer = false;
        const std::string OUTFILE = con_.line(rec::NAME_LENGTH, &longer);
        rec::openReport(con_, rep_, OUTFILE, longer, argc, argv);

        for (;;) {
            con_.record(" Offset Dual Reflector");
            con_.prompt(" Enter type -1 Cassegrain, 1 Gregorian ");
            con_.readValues({&s_.TYPE});
            if (s_.TYPE == 0) break;
            reportHeading();
            showMenu(tables::MENU);
            con_.readValues({&s_.OPTION});
            if (s_.OPTION < 1 || s_.OPTION > 17) break;
            firstInput();
            innerLoop();
        }
        // The report is complete on disk before the console says the run is over.
        rep_.close();
        con_.stop();
    }

private:
    enum class Target { Console, Report };

    const tables::OptionTable& table() const { return tables::option(s_.OPTION); }

    void design() { DESIGN_OPTIONS[s_.OPTION - 1](s_.d, s_.TYPE); }

    void writeBanner(Target t) {
        for (std::string_view r : tables::BANNER) {
            if (t == Target::Console) con_.record(r); else rep_.record(r);
        }
    }

    void reportHeading() {
        writeBanner(Target::Report);
        if (s_.TYPE == -1) {
            rep_.record("");
            rep_.record(" Offset Cassegrain Dual Reflector");
        } else if (s_.TYPE == 1) {
            rep_.record("");
            rep_.record(" Offset Gregorian Dual Reflector");
        }
    }

    // A menu: one write of its records, the last a prompt record.
    template <std::size_t N>
    void showMenu(const std::array<std::string_view, N>& records) {
        std::vector<rec::Elem> e;
        for (std::string_view r : records) {
            if (!e.empty()) e.push_back(brk());
            e.push_back(lit(r));
        }
        e.push_back(promptMark());
        con_.show(rec::layout(e));
    }

    // A member's prompt (the first-input prompt, or a re-entry prompt of its
    // own), its read, its echo record and, for an angle, the conversion to
    // radians. A null value keeps the member; an angle kept that way already
    // holds radians, so it is echoed in degrees and not converted again.
    void ask(const tables::PromptRow& row, std::string_view prompt) {
        float& m = s_.d.*row.member;
        con_.prompt(prompt);
        const bool typed = readMember(con_, m);
        const bool keptRadians = row.angle && !typed;
        rep_.store(labelled(tables::label(row.member), keptRadians ? degrees(m, s_.DTR) : m, row.decimals));
        if (row.angle && typed) m = float(double(m) * s_.DTR);
    }

    void firstInput() {
        for (const tables::PromptRow& row : tables::PROMPTS) {
            if (row.asks(s_.OPTION)) ask(row, row.prompt);
        }
    }

    void innerLoop() {
        for (;;) {
            design();
            writeOutputs();
            points();
            con_.prompt(" Vary one parameter? ");
            std::int32_t answer = 0;
            if (NYES(con_, answer) != 1) return;
            sweep();
        }
    }

    void writeOutputs() {
        const tables::OptionTable& t = table();
        rep_.record("");
        rep_.record(t.header);
        for (const tables::OutEntry& e : t.outputs) {
            const float v = s_.d.*e.member;
            rep_.store(labelled(tables::label(e.member), e.degrees ? degrees(v, s_.DTR) : v, e.decimals));
        }
        rep_.store(pointRecord(tables::LABEL_SRC_SR, s_.d.SRC_SR));
        rep_.store(pointRecord(tables::LABEL_SRC_MR, s_.d.SRC_MR));
    }

    void points() {
        const ODDESIGN& d = s_.d;
        ODPOINT(d.DM, d.F, d.H, d.THO, d.THU, d.THL, d.BETA, d.E, d.A, d.FS, d.LS, s_.TYPE,
                s_.P_SRC, s_.P_SRIN, s_.P_SROUT, s_.P_MRC, s_.P_MRIN, s_.P_MROUT, s_.P_FEED);
        rep_.record(" Points:");
        const ODXYZ* pts[] = {&s_.P_SRC, &s_.P_SRIN, &s_.P_SROUT, &s_.P_MRC,
                              &s_.P_MRIN, &s_.P_MROUT, &s_.P_FEED};
        for (std::size_t k = 0; k < 7; ++k) rep_.store(pointRecord(tables::POINT_LABELS[k], *pts[k]));
    }

    void sweep() {
        const tables::OptionTable& t = table();
        showMenu(t.vary);
        con_.readValues({&s_.CHOICE});

        const tables::Choice* c = s_.CHOICE >= 1 && s_.CHOICE <= 5 ? &t.choices[s_.CHOICE - 1] : nullptr;
        if (c) con_.prompt(tables::rangePrompt(c->member));
        con_.readValues({&s_.START, &s_.STOP, &s_.STEP});
        s_.NSTEP = sweepRows(s_.START, s_.STOP, s_.STEP);

        if (c) {
            const rec::Elem e[] = {brk(), lit(c->head1), brk(), lit(c->head2)};
            const rec::Records heading = rec::layout(e);
            rep_.store(heading);
            con_.show(heading);
        }

        // The row 7F9.3: VALUE, then the option's 5 or 6 columns. Its values
        // and its text live in buffers that serve every row; the one text
        // goes to the console and to the report.
        std::array<float, 7> values{};
        const std::span<const float> row(values.data(), 1 + t.columns.size());
        rec::FieldRow rowText(rfld(7, 9, 3));
        forRows(s_.I, 1, s_.NSTEP, [&] {
            s_.VALUE = float(double(s_.I - 1) * s_.STEP + s_.START);
            if (c) {
                float& m = s_.d.*c->member;
                m = c->angle ? float(double(s_.VALUE) * s_.DTR) : s_.VALUE;
            }
            design();
            values[0] = s_.VALUE;
            for (std::size_t k = 0; k < t.columns.size(); ++k) values[k + 1] = s_.d.*t.columns[k];
            const std::string_view text = rowText(row);
            // A row whose first field is full would lose its first character to
            // the console's carriage control: show such a row whole.
            if (!text.empty() && text[0] != ' ') con_.plain(text); else con_.record(text);
            rep_.record(text);
        });

        if (c) ask(tables::promptRow(c->member), c->reentry);
    }

    RunState& s_;
    rec::Console& con_;
    rec::Report& rep_;
};

}  // namespace

std::int32_t sweepRows(float START, float STOP, float STEP) {
    const double q = (double(STOP) - START) / STEP;
    const double sum = q + double(1.4f);
    if (!std::isfinite(q) || !std::isfinite(sum) || sum >= 2147483648.0 || sum < 1) return 0;
    return std::int32_t(std::trunc(sum));
}

void runDialogue(RunState& s, rec::Console& con, rec::Report& rep, int argc, char** argv) {
    Road(s, con, rep).run(argc, argv);
}
