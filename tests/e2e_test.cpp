// End-to-end transcripts: each directory under tests/golden holds a whole
// dialogue (stdin) and the bytes the program must produce for it (console,
// out.txt, optionally stderr and status). The program is run in a fresh
// temporary directory, exactly as a designer would run it from a shell.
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
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Single-quoted for the shell, so names with blanks or quotes pass intact.
std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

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

bool haveTimeout() {
    static const bool have = std::system("command -v timeout > /dev/null 2>&1") == 0;
    return have;
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, TranscriptMatches) {
    const fs::path src = fs::path(KOLVANE_GOLDEN) / GetParam();
    ASSERT_TRUE(fs::exists(KOLVANE_EXE)) << "program not built: " << KOLVANE_EXE;

    std::string tmpName = "kolvane_e2e_";
    tmpName += GetParam();
    tmpName += '_';
    tmpName += std::to_string(std::random_device{}());
    const fs::path dir = fs::temp_directory_path() / tmpName;
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(src / "stdin", dir / "stdin");
    if (fs::exists(src / "preexisting")) fs::copy_file(src / "preexisting", dir / "out.txt");

    std::string args;
    if (fs::exists(src / "args")) {
        std::istringstream in(readFile(src / "args"));
        for (std::string line; std::getline(in, line);) {
            args += ' ';
            args += shellQuote(line);
        }
    }

    // The timeout guards the suite against a run that never ends (a sweep
    // gone wild); standard input comes from the file, so no read can block.
    std::string cmd = "cd ";
    cmd += shellQuote(dir.string());
    cmd += " && ";
    if (haveTimeout()) cmd += "timeout 60 ";
    cmd += shellQuote(KOLVANE_EXE);
    cmd += args;
    cmd += " < stdin > console.out 2> stderr.out; echo $? > status.out";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    const int status = std::atoi(readFile(dir / "status.out").c_str());
    const int expectedStatus =
        fs::exists(src / "status") ? std::atoi(readFile(src / "status").c_str()) : 0;
    EXPECT_EQ(status, expectedStatus) << "exit status";

    const std::string consoleDiff =
        firstDifference(readFile(src / "console"), readFile(dir / "console.out"));
    EXPECT_TRUE(consoleDiff.empty()) << "console: " << consoleDiff;

    if (fs::exists(src / "out.txt")) {
        ASSERT_TRUE(fs::exists(dir / "out.txt")) << "report file not created";
        const std::string reportDiff =
            firstDifference(readFile(src / "out.txt"), readFile(dir / "out.txt"));
        EXPECT_TRUE(reportDiff.empty()) << "report file: " << reportDiff;
    } else {
        EXPECT_FALSE(fs::exists(dir / "out.txt")) << "report file created";
    }

    const std::string err = readFile(dir / "stderr.out");
    if (fs::exists(src / "stderr")) {
        std::string want = readFile(src / "stderr");
        while (!want.empty() && (want.back() == '\n' || want.back() == '\r')) want.pop_back();
        EXPECT_NE(err.find(want), std::string::npos)
            << "standard error lacks \"" << want << "\": \"" << visible(err) << "\"";
        const bool oneLine = !err.empty() && err.back() == '\n' &&
                             std::count(err.begin(), err.end(), '\n') == 1;
        EXPECT_TRUE(oneLine) << "standard error is not one line: \"" << visible(err) << "\"";
    } else {
        EXPECT_EQ(err, "") << "standard error";
    }

    if (!HasFailure())
        fs::remove_all(dir);
    else
        std::cout << "run kept in " << dir << "\n";
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string n;
    for (char c : info.param) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Transcripts, Golden, ::testing::ValuesIn(scenarios()), testName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Golden);

}  // namespace
