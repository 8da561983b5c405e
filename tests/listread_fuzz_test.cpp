// Random console input through the free-format and line reads: every read
// either fills its variables or ends with an IoError whose message is one
// line; nothing else escapes, and each input is used up in bounded time.
#include <fcntl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include "records/console.h"
#include "records/report.h"
#include "tests/support/streams.h"

namespace {

constexpr char ALPHABET[] = "0123456789012345+-+-..eEdD,,,//**    \t\t\r\n\n\nxaZ";

std::string randomInput(std::mt19937& gen) {
    std::uniform_int_distribution<int> len(0, 24);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof ALPHABET - 2);
    std::string s(std::size_t(len(gen)), ' ');
    for (char& c : s) c = ALPHABET[pick(gen)];
    return s;
}

TEST(RecordsFuzz, ReadsFillOrFailCleanly) {
    std::mt19937 gen(20240611u);
    std::uniform_int_distribution<int> what(0, 4);
    std::uniform_int_distribution<int> kind(0, 1);
    const auto started = std::chrono::steady_clock::now();
    long filled = 0, failed = 0;

    // What the console shows is not looked at: it goes to /dev/null.
    rec::Report rep;
    const kt::Fd out(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    for (int round = 0; round < 300000; ++round) {
        const std::string input = randomInput(gen);
        const kt::Fd in = kt::inputOf(input);
        rec::Console con(in.get(), out.get(), false, rep);
        // Reads on one input until it runs out; each read takes at least
        // one line, so this ends after as many reads as there are lines.
        for (int reads = 0; reads < 64; ++reads) {
            const int w = what(gen);
            try {
                if (w == 3) {
                    const std::string l = con.line(20);
                    ASSERT_EQ(l.size(), 20u);
                    ASSERT_EQ(l.find_first_of("\t\n"), std::string::npos) << '"' << input << '"';
                } else if (w == 4) {
                    ASSERT_EQ(con.line(70).size(), 70u);
                } else {
                    std::int32_t i[3] = {0, 0, 0};
                    float f[3] = {0, 0, 0};
                    rec::Var v[3];
                    for (int k = 0; k <= w; ++k) {
                        if (kind(gen)) v[k] = &i[k];
                        else v[k] = &f[k];
                    }
                    con.prompt(" Enter ");
                    if (w == 0) con.readValues({v[0]});
                    else if (w == 1) con.readValues({v[0], v[1]});
                    else con.readValues({v[0], v[1], v[2]});
                }
                ++filled;
            } catch (const rec::IoError& e) {
                const std::string m = e.what();
                ASSERT_FALSE(m.empty());
                ASSERT_EQ(m.find_first_of("\r\n"), std::string::npos) << '"' << input << '"';
                ++failed;
                break;
            }
        }
        con.finish();
    }
    EXPECT_GT(filled, 0);
    EXPECT_GT(failed, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
}

}  // namespace
