// The README's session, run: the answers that its prose lists go to the
// built program on standard input, and the console and the report must be
// what the README shows, so that the README cannot drift from the program.
//
// What the test takes from the section "## A session" of README.md:
//   - the first indented block: the whole console, line by line; a line
//     "..." stands for any run of lines (the option menu), and trailing
//     blanks are not compared (every prompt ends in one);
//   - the paragraph that begins "The answers were": its `quoted` answers, in
//     order, one line of standard input each; the first names the report;
//   - the second indented block: the first records of that report, each
//     ended by CR LF in the file, compared to the letter.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/program.h"

namespace fs = std::filesystem;

namespace {

using kt::slurp;

// A line of README.md with its number, for the messages.
struct Line {
    std::size_t number;
    std::string text;
};

struct Session {
    std::vector<Line> console;
    std::vector<std::string> answers;
    std::vector<Line> report;
};

bool indented(const std::string& s) { return s.rfind("    ", 0) == 0; }

// The quoted spans of a paragraph, in order.
std::vector<std::string> quotedSpans(const std::string& text) {
    std::vector<std::string> spans;
    for (std::size_t open = text.find('`'); open != std::string::npos;) {
        const std::size_t close = text.find('`', open + 1);
        if (close == std::string::npos) break;
        spans.push_back(text.substr(open + 1, close - open - 1));
        open = text.find('`', close + 1);
    }
    return spans;
}

// The session section's indented blocks (blank lines inside a block are part
// of it) and its answers. Fails the test when the section is not there.
Session readSession(const std::string& readme) {
    std::vector<std::string> lines;
    std::istringstream in(readme);
    for (std::string l; std::getline(in, l);) lines.push_back(l);

    std::size_t k = 0;
    while (k < lines.size() && lines[k] != "## A session") ++k;
    EXPECT_LT(k, lines.size()) << "README.md has no section \"## A session\"";

    std::vector<std::vector<Line>> blocks;
    Session s;
    for (++k; k < lines.size() && lines[k].rfind("## ", 0) != 0;) {
        if (indented(lines[k])) {
            std::vector<Line> block;
            for (; k < lines.size() && (indented(lines[k]) || lines[k].empty()); ++k)
                block.push_back({k + 1, lines[k].empty() ? "" : lines[k].substr(4)});
            while (!block.empty() && block.back().text.empty()) block.pop_back();
            blocks.push_back(block);
        } else if (!lines[k].empty()) {
            std::string paragraph;
            for (; k < lines.size() && !lines[k].empty() && !indented(lines[k]); ++k)
                paragraph += lines[k] + ' ';
            if (paragraph.rfind("The answers were", 0) == 0) s.answers = quotedSpans(paragraph);
        } else {
            ++k;
        }
    }
    EXPECT_GE(blocks.size(), 2u) << "the session needs a console block and a report block";
    EXPECT_FALSE(s.answers.empty()) << "no paragraph \"The answers were `...`\" in the session";
    if (blocks.size() >= 2) {
        s.console = blocks[0];
        s.report = blocks[1];
    }
    return s;
}

std::vector<std::string> split(const std::string& text, std::string_view end) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(end, from)) != std::string::npos; from = at + end.size())
        parts.push_back(text.substr(from, at - from));
    if (from < text.size()) parts.push_back(text.substr(from));
    return parts;
}

std::string quote(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '\r') q += "\\r";
        else if (c == '\n') q += "\\n";
        else q += c;
    }
    return q + '"';
}

// A line of the README against the run's line or record `gotNumber` (null:
// the run has no more).
std::string mismatch(const Line& want, const char* what, std::size_t gotNumber, const std::string* got) {
    std::ostringstream m;
    m << "README.md line " << want.number << ": " << quote(want.text) << "\n  " << what << ' ' << gotNumber
      << " of the run: " << (got ? quote(*got) : "<end>");
    return m.str();
}

// Empty when the console matches the block; else the block's first line
// that it does not match. Trailing blanks of the console are not compared.
std::string compareConsole(const std::vector<Line>& want, std::vector<std::string> got) {
    for (std::string& g : got) g.erase(g.find_last_not_of(' ') + 1);
    std::size_t g = 0;
    for (std::size_t w = 0; w < want.size(); ++w) {
        if (want[w].text == "...") {
            // Any run of lines, up to the block's next line.
            if (w + 1 == want.size()) return {};
            std::size_t k = g;
            while (k < got.size() && got[k] != want[w + 1].text) ++k;
            if (k == got.size())
                return "README.md line " + std::to_string(want[w + 1].number) + ": " + quote(want[w + 1].text) +
                       " is in no console line after line " + std::to_string(g) + " (\"...\" before it)";
            g = k;
        } else if (g == got.size() || got[g] != want[w].text) {
            return mismatch(want[w], "console line", g + 1, g < got.size() ? &got[g] : nullptr);
        } else {
            ++g;
        }
    }
    if (g == got.size()) return {};
    return "the run goes on after the README's block: console line " + std::to_string(g + 1) + ": " +
           quote(got[g]);
}

// Empty when the report begins with the block's records, each ended by CR LF;
// else the block's first line that it does not match.
std::string compareReport(const std::vector<Line>& want, const std::string& report) {
    std::string start;
    for (const Line& w : want) start += w.text + "\r\n";
    if (report.compare(0, start.size(), start) == 0) return {};
    const std::vector<std::string> got = split(report, "\r\n");
    for (std::size_t k = 0; k < want.size(); ++k)
        if (k == got.size() || got[k] != want[k].text)
            return mismatch(want[k], "report record", k + 1, k < got.size() ? &got[k] : nullptr);
    return mismatch(want.back(), "report record", want.size(), &got[want.size() - 1]) +
           " (no CR LF after it)";
}

TEST(Readme, SessionIsWhatTheProgramShows) {
    ASSERT_TRUE(fs::exists(KOLVANE_EXE)) << "program not built: " << KOLVANE_EXE;
    const Session s = readSession(slurp(KOLVANE_README));
    ASSERT_FALSE(HasFailure());

    const kt::TempDir dir;
    std::string answers;
    for (const std::string& a : s.answers) answers += a + '\n';
    kt::put(dir / "stdin", answers);
    // Standard input from the file, as the README's session was made.
    const kt::Run run = kt::runWhole(dir.path(), "stdin");

    EXPECT_EQ(run.status, 0) << "exit status";
    EXPECT_EQ(run.errors, "") << "standard error";
    const std::string consoleDiff = compareConsole(s.console, split(run.console, "\n"));
    EXPECT_TRUE(consoleDiff.empty()) << "console: " << consoleDiff;
    const fs::path report = dir / s.answers.front();
    ASSERT_TRUE(fs::exists(report)) << "no report " << report;
    const std::string reportDiff = compareReport(s.report, slurp(report));
    EXPECT_TRUE(reportDiff.empty()) << "report: " << reportDiff;
}

}  // namespace
