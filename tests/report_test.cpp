// The report file: records ended by CR LF, opened without emptying, its
// errors, and its name.
#include "records/report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "records/console.h"
#include "records/fields.h"
#include "tests/support/files.h"
#include "tests/support/streams.h"

namespace {

// ---------------------------------------------------------------------------
// The report file

class ReportFile : public ::testing::Test {
protected:
    kt::TempDir dir;
};

TEST_F(ReportFile, RecordsEndInCrLf) {
    const auto p = dir / "out.txt";
    rec::Report rep;
    rep.openFile(p.string());
    EXPECT_TRUE(rep.isOpen());
    const rec::Elem l[] = {rec::brk(), rec::lit(" Offset Gregorian Dual Reflector"), rec::promptMark()};
    rep.store(rec::layout(l));
    rep.record("10000.000");
    rep.close();
    EXPECT_FALSE(rep.isOpen());
    EXPECT_EQ(kt::slurp(p), "\r\n Offset Gregorian Dual Reflector\r\n10000.000\r\n");
}

TEST_F(ReportFile, ExistingFileKeptUntilTheFirstRecord) {
    const auto p = dir / "old.txt";
    kt::put(p, "old contents that are longer\r\n");
    {
        rec::Report rep;
        rep.openFile(p.string());
        rep.close();
    }
    EXPECT_EQ(kt::slurp(p), "old contents that are longer\r\n");

    rec::Report rep;
    rep.openFile(p.string());
    rep.record(" new");
    rep.flush();
    EXPECT_EQ(kt::slurp(p), " new\r\n");
    rep.close();
    EXPECT_EQ(kt::slurp(p), " new\r\n");
}

TEST_F(ReportFile, MissingFileIsCreated) {
    const auto p = dir / "new.txt";
    rec::Report rep;
    rep.openFile(p.string());
    EXPECT_TRUE(std::filesystem::exists(p));
    rep.close();
    EXPECT_EQ(kt::slurp(p), "");
}

TEST_F(ReportFile, OpenAndWriteFailuresNameTheFile) {
    const std::string name = (dir / "no" / "such" / "out.txt").string();
    rec::Report rep;
    try {
        rep.openFile(name);
        ADD_FAILURE() << "opened " << name;
    } catch (const rec::IoError& e) {
        EXPECT_EQ(std::string(e.what()), "cannot open report file '" + name + "': No such file or directory");
    }

    if (std::filesystem::exists("/dev/full")) {
        rec::Report full;
        full.openFile("/dev/full");
        try {
            for (int k = 0; k < 100000; ++k) full.record(" a record that fills the buffer");
            full.flush();
            ADD_FAILURE() << "write to /dev/full succeeded";
        } catch (const rec::IoError& e) {
            EXPECT_NE(std::string(e.what()).find("'/dev/full'"), std::string::npos) << e.what();
        }
    }
}

// ---------------------------------------------------------------------------
// The report file name

// The name typed at the first prompt, else the first command-line argument,
// else asked on the console until one is given. A typed name that goes on
// past 70 characters names no file, neither at the first prompt nor when
// asked again; blanks after it do not count.
TEST(ReportName, TypedThenArgumentThenAsked) {
    const std::string ASK = "Enter a name for the output file \n";
    const struct {
        const char* what;
        std::string typed;
        bool longer;            // the typed line went on past 70 characters
        const char* argument;   // the first command-line argument, or none
        std::string answers;    // the console's input, when it asks
        const char* name;       // nullptr: IoError
        std::string asked;      // what the console shows
    } cases[] = {
        {"typed", "  typed.txt   ", false, "  arg.txt ", "", "typed.txt", ""},
        {"argument", std::string(70, ' '), false, "  arg.txt ", "", "arg.txt", ""},
        {"asked", "", false, "   ", "\n   \n asked.txt \n", "asked.txt", ASK + ASK + ASK},
        {"asked, no answer", "", false, nullptr, "", nullptr, ASK},
        {"typed too long", std::string(70, 'a'), true, "  arg.txt ", "", nullptr, ""},
        {"asked, too long", "", false, nullptr, std::string(70, 'b') + "c\n", nullptr, ASK},
        {"asked, blanks after 70", "", false, nullptr, std::string(70, 'b') + "      \n",
         "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", ASK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rec::Report rep;
        const kt::Fd in = kt::inputOf(c.answers), out = kt::memoryFile();
        rec::Console con(in.get(), out.get(), false, rep);
        std::string prog = "kolvane", arg = c.argument ? c.argument : "";
        char* argv[] = {prog.data(), c.argument ? arg.data() : nullptr, nullptr};
        const int argc = c.argument ? 2 : 1;
        if (c.name) {
            EXPECT_EQ(rec::reportName(con, c.typed, c.longer, argc, argv), c.name);
        } else {
            EXPECT_THROW(rec::reportName(con, c.typed, c.longer, argc, argv), rec::IoError);
        }
        con.finish();
        EXPECT_EQ(kt::contents(out.get()), c.asked);
    }
}

}  // namespace
