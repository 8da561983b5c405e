// End-to-end transcripts: each directory under tests/golden holds a whole
// dialogue (stdin) and the bytes the program must produce for it (console,
// out.txt, optionally stderr and status). The program is run in a fresh
// temporary directory, as a designer would run it from a shell with the
// answers in a file: `kolvane < stdin > console.out 2> stderr.out`.
//
// Files of a scenario directory:
//   stdin       bytes fed to standard input
//   console     expected standard output
//   out.txt     expected report file; absent: no report file may be created
//   args        optional command-line arguments, one per line
//   preexisting optional bytes placed in out.txt before the run
//   status      optional expected exit status (default 0)
//   stderr      optional text that must occur in standard error, which must
//               then be exactly one line; absent: standard error is empty

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/program.h"

namespace fs = std::filesystem;

namespace {

using kt::slurp;

// A line made readable: control characters (the report's CR above all)
// shown as escapes.
std::string visible(const std::string& s) {
    std::string v;
    for (unsigned char c : s) {
        if (c == '\r')
            v += "\\r";
        else if (c == '\n')
            v += "\\n";
        else if (c == '\t')
            v += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            v += buf;
        } else
            v += char(c);
    }
    return v;
}

std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : s) {
        if (c == '\n') {
            lines.push_back(cur + "\n");
            cur.clear();
        } else
            cur += c;
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

std::string quoted(const std::string& line, bool present) {
    if (!present) return "<end>";
    std::string q = "\"";
    q += visible(line);
    q += '"';
    return q;
}

// Empty when equal, else where and how the bytes first part.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    if (expected == actual) return {};
    auto e = splitLines(expected);
    auto a = splitLines(actual);
    std::size_t n = std::max(e.size(), a.size());
    for (std::size_t i = 0; i < n; ++i) {
        std::string el = i < e.size() ? e[i] : std::string();
        std::string al = i < a.size() ? a[i] : std::string();
        if (el == al) continue;
        std::ostringstream msg;
        msg << "first difference at line " << (i + 1) << " (expected " << e.size()
            << " lines, " << expected.size() << " bytes; got " << a.size() << " lines, "
            << actual.size() << " bytes)\n"
            << "  expected: " << quoted(el, i < e.size()) << "\n"
            << "  actual:   " << quoted(al, i < a.size());
        return msg.str();
    }
    return "difference not located";
}

std::vector<std::string> scenarios() {
    std::vector<std::string> names;
    fs::path root(KOLVANE_GOLDEN);
    if (fs::is_directory(root))
        for (const auto& entry : fs::directory_iterator(root))
            if (entry.is_directory() && fs::exists(entry.path() / "stdin"))
                names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, TranscriptMatches) {
    const fs::path src = fs::path(KOLVANE_GOLDEN) / GetParam();
    ASSERT_TRUE(fs::exists(KOLVANE_EXE)) << "program not built: " << KOLVANE_EXE;

    const kt::TempDir dir;
    fs::copy_file(src / "stdin", dir / "stdin");
    if (fs::exists(src / "preexisting")) fs::copy_file(src / "preexisting", dir / "out.txt");
    std::vector<std::string> args;
    if (fs::exists(src / "args")) {
        std::istringstream in(slurp(src / "args"));
        for (std::string line; std::getline(in, line);) args.push_back(line);
    }

    // A run that never ends (a sweep gone wild) is killed after a minute.
    const kt::Run run = kt::runWhole(dir.path(), "stdin", args);

    const int expectedStatus = fs::exists(src / "status") ? std::atoi(slurp(src / "status").c_str()) : 0;
    EXPECT_EQ(run.status, expectedStatus) << "exit status";

    const std::string consoleDiff = firstDifference(slurp(src / "console"), run.console);
    EXPECT_TRUE(consoleDiff.empty()) << "console: " << consoleDiff;

    if (fs::exists(src / "out.txt")) {
        ASSERT_TRUE(fs::exists(dir / "out.txt")) << "report file not created";
        const std::string reportDiff = firstDifference(slurp(src / "out.txt"), slurp(dir / "out.txt"));
        EXPECT_TRUE(reportDiff.empty()) << "report file: " << reportDiff;
    } else {
        EXPECT_FALSE(fs::exists(dir / "out.txt")) << "report file created";
    }

    if (fs::exists(src / "stderr")) {
        std::string want = slurp(src / "stderr");
        while (!want.empty() && (want.back() == '\n' || want.back() == '\r')) want.pop_back();
        EXPECT_NE(run.errors.find(want), std::string::npos)
            << "standard error lacks \"" << want << "\": \"" << visible(run.errors) << "\"";
        const bool oneLine = !run.errors.empty() && run.errors.back() == '\n' &&
                             std::count(run.errors.begin(), run.errors.end(), '\n') == 1;
        EXPECT_TRUE(oneLine) << "standard error is not one line: \"" << visible(run.errors) << "\"";
    } else {
        EXPECT_EQ(run.errors, "") << "standard error";
    }
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string n;
    for (char c : info.param) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Transcripts, Golden, ::testing::ValuesIn(scenarios()), testName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Golden);

}  // namespace
