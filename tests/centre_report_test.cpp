// The subreflector centre as the report prints it. Highly tilted designs of
// every option and both types are run through the built program, and the
// printed numbers must show the centre on the subreflector: on the conic
// whose foci are the focus and the Feed Location and, seen from the focus,
// between the two subreflector edges of the Points block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/program.h"

namespace fs = std::filesystem;

namespace {

// ---- Running the program ----

struct Result {
    int status;  // exit status, or 128 + the signal that ended the run
    std::string console;
    std::string report;
};

// Runs the program in a fresh directory with the answers on standard input,
// one a line; the first answer names the report.
Result run(const std::vector<std::string>& answers) {
    const kt::TempDir dir;
    std::string input;
    for (const std::string& a : answers) input += a + '\n';
    kt::put(dir / "stdin", input);
    const kt::Run r = kt::runWhole(dir.path(), "stdin");
    return {r.status, r.console, answers.empty() ? "" : kt::slurp(dir / answers[0])};
}

// ---- Reading the report ----

struct Point {
    double x, z;
};

// What one design's report says of its subreflector.
struct Design {
    int option = 0;
    double type = 0;
    double A = NAN, FS = NAN;
    Point srcSR{NAN, NAN}, srcMR{NAN, NAN};
    Point inner{NAN, NAN}, outer{NAN, NAN}, feed{NAN, NAN};
};

bool starts(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The value fields behind a 43-character label.
Point fields(const std::string& record) {
    std::istringstream in(record.substr(43));
    Point p{NAN, NAN};
    in >> p.x >> p.z;
    return p;
}

// Every design of a report, in order: the type from the report heading, A
// and FS as last printed (an echo or the Outputs block), then the centre
// records and the Points block.
std::vector<Design> designs(const std::string& report) {
    std::vector<Design> all;
    Design d;
    std::istringstream in(report);
    for (std::string r; std::getline(in, r);) {
        if (!r.empty() && r.back() == '\r') r.pop_back();
        if (r == " Offset Gregorian Dual Reflector") d.type = 1;
        if (r == " Offset Cassegrain Dual Reflector") d.type = -1;
        if (starts(r, " Option ")) d.option = std::atoi(r.c_str() + 8);
        if (starts(r, " Subreflector dimension A:")) d.A = fields(r).x;
        if (starts(r, " SR half interfocal distance FS:")) d.FS = fields(r).x;
        if (starts(r, " SR center SR coordinates:")) d.srcSR = fields(r);
        if (starts(r, " SR center MR coordinates:")) d.srcMR = fields(r);
        if (starts(r, " Subreflector inner edge:")) d.inner = fields(r);
        if (starts(r, " Subreflector outer edge:")) d.outer = fields(r);
        if (starts(r, " Feed Location:")) {
            d.feed = fields(r);
            all.push_back(d);
        }
    }
    return all;
}

// ---- The sessions ----

// One design: the type, the option and its values as typed; no sweep.
struct Typed {
    const char* type;
    int option;
    std::vector<std::string> values;
};

// A run of designs, one after the other, then 0 at the type prompt.
std::vector<std::string> answers(const std::vector<Typed>& designs) {
    std::vector<std::string> a = {"r.txt"};
    for (const Typed& d : designs) {
        a.push_back(d.type);
        a.push_back(std::to_string(d.option));
        a.insert(a.end(), d.values.begin(), d.values.end());
        a.push_back("n");
    }
    a.push_back("0");
    return a;
}

// ---- The checks, from the printed numbers ----

double cross(Point p, Point q) { return p.x * q.z - p.z * q.x; }
double norm(Point p) { return std::hypot(p.x, p.z); }

// A printed coordinate is off by up to half a unit of its third decimal.
constexpr double ulp = 0.0005;

void expectCentreOnSubreflector(const Design& d) {
    SCOPED_TRACE("type " + std::to_string(int(d.type)) + " option " + std::to_string(d.option));
    // On the conic: in SR coordinates the feed is at (0, -2FS); in MR
    // coordinates it is the printed Feed Location. The distances from the
    // feed and from the focus add up to 2A (ellipsoid) or differ by 2A
    // (hyperboloid).
    const Point c = d.srcSR, m = d.srcMR;
    EXPECT_NEAR(norm({c.x, c.z + 2 * d.FS}) + d.type * norm(c), 2 * d.A, 10 * ulp);
    EXPECT_NEAR(norm({m.x - d.feed.x, m.z - d.feed.z}) + d.type * norm(m), 2 * d.A, 10 * ulp);
    // The two records are one point, turned about the focus.
    EXPECT_NEAR(norm(c), norm(m), 3 * ulp);
    // Seen from the focus, between the edges: the turns from the inner edge
    // to the centre and from the centre to the outer edge go the way of the
    // turn from edge to edge. The sine of a turn is uncertain by about
    // ulp*(1/|p| + 1/|q|).
    const double w = cross(d.inner, d.outer);
    auto sine = [](Point p, Point q) { return cross(p, q) / norm(p) / norm(q); };
    auto slack = [](Point p, Point q) { return 2 * ulp * (1 / norm(p) + 1 / norm(q)); };
    EXPECT_GE(std::copysign(1.0, w) * sine(d.inner, m), -slack(d.inner, m))
        << "centre (" << m.x << ", " << m.z << ") outside the inner edge (" << d.inner.x << ", " << d.inner.z << ")";
    EXPECT_GE(std::copysign(1.0, w) * sine(m, d.outer), -slack(m, d.outer))
        << "centre (" << m.x << ", " << m.z << ") outside the outer edge (" << d.outer.x << ", " << d.outer.z << ")";
}

// A Gregorian tilted 70 degrees (the option-1 design DM 100, Beta 70, F 80,
// h 70, DSX -12: E 0.20964, A 47.7736, FS 10.0151) and a Cassegrain tilted
// 50 (DM 100, Beta 50, F 150, h 70, DSX 20), each rebuilt by all seventeen
// options from the values that option 1 prints; then Gregorians from 40 to
// 84 degrees, the last a long arc that passes the ellipse's far end.
TEST(CentreReport, HighTiltCentresLieOnTheSubreflectorInEveryOption) {
    const std::vector<Typed> sessions[] = {
        {{"1", 1, {"100", "70", "80", "70", "-12"}},
         {"1", 2, {"100", "70", "80", "70", "45.0220"}},
         {"1", 3, {"100", "70", "80", "70", "38.8223"}},
         {"1", 4, {"100", "70", "80", "70", "122.108"}},
         {"1", 5, {"100", "70", "80", "70", "172.767"}},
         {"1", 6, {"100", "70", "80", "70", "31.0116"}},
         {"1", 7, {"100", "70", "-47.26", "45.0220", "38.8223"}},
         {"1", 8, {"100", "70", "-47.26", "32.804", "45.0220"}},
         {"1", 9, {"100", "70", "-47.26", "32.804", "-12"}},
         {"1", 10, {"100", "70", "-47.26", "32.804", "31.0116"}},
         {"1", 11, {"100", "70", "-47.26", "32.804", "122.108"}},
         {"1", 12, {"100", "70", "-47.26", "32.804", "172.767"}},
         {"1", 13, {"100", "70", "80", "45.0220", "0.20964"}},
         {"1", 14, {"100", "70", "-47.26", "32.804", "10.0151"}},
         {"1", 15, {"100", "70", "80", "-12", "0.20964"}},
         {"1", 16, {"100", "70", "80", "10.0151", "47.7736"}},
         {"1", 17, {"100", "80", "-47.26", "10.0151", "0.20964", "47.7736"}}},
        {{"-1", 1, {"100", "50", "150", "70", "20"}},
         {"-1", 2, {"100", "50", "150", "70", "4.3630"}},
         {"-1", 3, {"100", "50", "150", "70", "22.2744"}},
         {"-1", 4, {"100", "50", "150", "70", "133.477"}},
         {"-1", 5, {"100", "50", "150", "70", "119.709"}},
         {"-1", 6, {"100", "50", "150", "70", "4.8984"}},
         {"-1", 7, {"100", "50", "-26.27", "4.3630", "22.2744"}},
         {"-1", 8, {"100", "50", "-26.27", "16.403", "4.3630"}},
         {"-1", 9, {"100", "50", "-26.27", "16.403", "20"}},
         {"-1", 10, {"100", "50", "-26.27", "16.403", "4.8984"}},
         {"-1", 11, {"100", "50", "-26.27", "16.403", "133.477"}},
         {"-1", 12, {"100", "50", "-26.27", "16.403", "119.709"}},
         {"-1", 13, {"100", "50", "150", "4.3630", "7.72217"}},
         {"-1", 14, {"100", "50", "-26.27", "16.403", "1.4845"}},
         {"-1", 15, {"100", "50", "150", "20", "7.72217"}},
         {"-1", 16, {"100", "50", "150", "1.4845", "0.1922"}},
         {"-1", 17, {"100", "150", "-26.27", "1.4845", "7.72217", "0.1922"}}},
        {{"1", 2, {"100", "40", "80", "70", "27.9795"}},
         {"1", 2, {"100", "55.202", "91.143", "85.104", "15.361"}},
         {"1", 2, {"100", "60", "80", "70", "27.9795"}},
         {"1", 2, {"100", "80", "80", "70", "27.9795"}},
         {"1", 13, {"100", "83.7", "80", "10", "0.876"}}},
    };
    for (const auto& session : sessions) {
        const Result r = run(answers(session));
        ASSERT_EQ(r.status, 0) << r.console;
        const std::vector<Design> all = designs(r.report);
        ASSERT_EQ(all.size(), session.size());
        for (std::size_t n = 0; n < all.size(); ++n) {
            std::string typed;
            for (const std::string& v : session[n].values) typed += " " + v;
            SCOPED_TRACE("values" + typed);
            EXPECT_EQ(all[n].option, session[n].option);
            EXPECT_EQ(all[n].type, std::atof(session[n].type));
            expectCentreOnSubreflector(all[n]);
        }
    }
}

// Numbers that the designer's reference quotes from runs: each answer list
// must end with its status and print its record, in the report or on the
// console, exactly as quoted.
TEST(CentreReport, ReferenceNumbersAsPrinted) {
    const struct {
        std::vector<std::string> answers;
        int status;
        const char* record;  // "" for a run that only has to end with the status
    } cases[] = {
        // A Gregorian tilted 70 degrees: the rim centre below the ellipse's centre.
        {{"r.txt", "1", "1", "100", "70", "80", "70", "-12", "n", "0"}, 0,
         " SR center SR coordinates:                  -38.509   -37.055"},
        // The same with a positive DSX: the inverted solution.
        {{"r.txt", "1", "1", "100", "70", "80", "70", "12", "n", "0"}, 0,
         " Subreflector dimension A:                 -47.7736"},
        // ... which looks normal in a sweep row.
        {{"r.txt", "1", "1", "100", "20", "80", "70", "12", "y", "2", "20,80,10", "20", "n", "0"}, 0,
         "  70.000   35.392   67.233    1.178    8.988   49.204"},
        // DSX negative at Beta 60, with LS prescribed.
        {{"r.txt", "1", "2", "100", "20", "80", "70", "27.9795", "y", "2", "20,80,10", "20", "n", "0"}, 0,
         "  60.000  103.748  150.636   30.407   26.349   -1.767   28.468"},
        // LM negative in the broken option-9 Cassegrain.
        {{"r.txt", "-1", "9", "100", "20", "-47.26", "80", "12", "n", "0"}, 0,
         " SR center to MR center LM:                 -16.145"},
        // An arc that rises above its inner edge (z 63.546).
        {{"r.txt", "1", "1", "100", "40", "80", "55", "30", "n", "0"}, 0,
         " Subreflector inner edge:                    -3.975    63.546"},
        // A negative Beta in option 13: the mirror image.
        {{"r.txt", "1", "13", "100", "-20", "80", "27.9795", "0.32024", "n", "0"}, 0,
         " Offset of Center of MR H:                  -70.000"},
        // The comma separates values.
        {{"r.txt", "1", "1", "1,00", "20", "80", "70", "12", "n", "0"}, 0,
         " Main reflector diameter DM:                  1.000"},
        // Values that fill a sweep row's field touch their neighbour.
        {{"r.txt", "1", "1", "10000", "20", "8000", "7000", "1200", "y", "5", "1200,1400,200", "1200", "n", "0"},
         0, " 1200.000 9476.74614049.250 2510.156 2406.793 1863.710"},
        // h 0 as a Cassegrain ends in a mathematics error.
        {{"r.txt", "-1", "1", "100", "20", "80", "0", "12", "n", "0"}, 3, ""},
        // HT prescribed: the README Cassegrain's printed HT moves FS.
        {{"r.txt", "-1", "5", "100", "20", "80", "70", "119.247", "n", "0"}, 0,
         " SR half interfocal distance FS:             3.9091"},
        {{"r.txt", "-1", "5", "100", "20", "80", "70", "122.82", "n", "0"}, 0,
         " Subreflector dimension A:                  -4.6882"},
    };
    for (const auto& c : cases) {
        std::string typed;
        for (const std::string& a : c.answers) typed += " " + a;
        SCOPED_TRACE("answers" + typed);
        const Result r = run(c.answers);
        EXPECT_EQ(r.status, c.status);
        if (*c.record == '\0') continue;
        std::string report = r.report;
        report.erase(std::remove(report.begin(), report.end(), '\r'), report.end());
        // Whole records: each line of the report or the console starts after
        // a line end, and so does the first.
        std::string lines(1, '\n'), want(1, '\n');
        lines.append(report).append(r.console);
        want.append(c.record).push_back('\n');
        EXPECT_NE(lines.find(want), std::string::npos) << c.record;
    }
}

}  // namespace
