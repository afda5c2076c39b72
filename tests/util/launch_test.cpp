// The command-line split, and real starts of a program that records the arguments it was given.
#include "platform/util/launch.h"
#include "platform/util/paths.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// One line for util::splitCommandLine, the arguments it must give, and the name the case is
// printed and listed by.
struct SplitCase {
    const char* name;
    const char* line;
    Args argv;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, FollowsTheWindowsRules) {
    EXPECT_EQ(util::splitCommandLine(GetParam().line), GetParam().argv);
}

// Backslashes are literal unless they run up to a quote. An odd run, as in a\"b, halves its pairs
// and gives a literal quote: a"b. An even run, as in a\\"b c", gives half the backslashes, and the
// quote opens a span: a\b c. The program word keeps a backslash before its closing quote, and an
// empty line still gives one empty argument.
const SplitCase kSplitCases[] = {
    {"plain",
     R"(C:\Office\Excel.exe D:\Data\R230216-0905-07.csv)",
     {R"(C:\Office\Excel.exe)", R"(D:\Data\R230216-0905-07.csv)"}},
    {"quotedBlanks", R"(prog "D:\My Data\a b.csv" c)", {"prog", R"(D:\My Data\a b.csv)", "c"}},
    {"quotedProgram", R"("C:\Program Files\x.exe" arg)", {R"(C:\Program Files\x.exe)", "arg"}},
    {"programKeepsBackslashQuote", R"("C:\dir\" arg)", {R"(C:\dir\)", "arg"}},
    {"literalBackslashes",
     R"(prog a\\b \\server\share\)",
     {"prog", R"(a\\b)", R"(\\server\share\)"}},
    {"oddBackslashesQuote", R"(prog a\"b a\\\"b)", {"prog", R"(a"b)", R"(a\"b)"}},
    {"evenBackslashesDelimit", R"(prog a\\"b c" "C:\dir\\")", {"prog", R"(a\b c)", R"(C:\dir\)"}},
    {"emptyQuoted", R"(prog "" x)", {"prog", "", "x"}},
    {"manyBlanksAndTabs", "prog \t  a   b \t", {"prog", "a", "b"}},
    {"shellCharacters",
     R"(prog "x;y" $(touch z) `id` a|b)",
     {"prog", "x;y", "$(touch", "z)", "`id`", "a|b"}},
    {"quoteInsideWord", R"(prog ab"c d"e)", {"prog", "abc de"}},
    {"unclosedQuote", R"(prog "a b)", {"prog", "a b"}},
    {"empty", "", {""}},
};

INSTANTIATE_TEST_SUITE_P(Line, Split, ::testing::ValuesIn(kSplitCases),
                         testing_support::CaseName());

// Each argument, quoted and split back after a program word, must come out exactly as it went in,
// with its blanks, quotes, trailing backslashes and shell text.
TEST(QuoteArgument, GivesBackEveryArgumentWhole) {
    const std::string nasty[] = {"",
                                 "a b",
                                 R"(x"y)",
                                 R"(ends\)",
                                 R"(ends\\)",
                                 R"(a\"b)",
                                 R"(\\server\share\)",
                                 R"($(touch x); rm -rf "$HOME" | `id` & y)",
                                 "tab\there"};
    for (const std::string& arg : nasty) {
        EXPECT_EQ(util::splitCommandLine("prog " + util::quoteArgument(arg)), (Args{"prog", arg}))
            << arg;
    }
    // An argument with blanks but no quote is only wrapped in quotes. Its backslashes stay single,
    // since none run up to a quote.
    EXPECT_EQ(util::quoteArgument(R"(D:\Data\a b.csv)"), R"("D:\Data\a b.csv")");
}

// The installed spawner stands in for starting a process. LaunchExecutable hands it the split line
// and returns its result unchanged.
TEST(Spawner, ReceivesTheSplitLineAndGivesTheResult) {
    Args seen;
    util::installSpawner([&](const Args& argv) {
        seen = argv;
        return -5;
    });
    EXPECT_EQ(LaunchExecutable(R"(C:\Office\Excel.exe "D:\Data\a b.csv")"), -5);
    // The default spawner is put back before the check, so later tests start real programs.
    util::installSpawner({});
    EXPECT_EQ(seen, (Args{R"(C:\Office\Excel.exe)", R"(D:\Data\a b.csv)"}));
}

class RealStart : public ::testing::Test {
protected:
    fs::path dir;
    fs::path out;

    // QV_ARGV_OUT tells the recorder where to write. XDG_DATA_HOME puts the folder that drive C
    // maps to inside this test's folder.
    void SetUp() override {
        dir = testing_support::makeTempDir("qv-launch");
        out = dir / "argv.txt";
        setenv("QV_ARGV_OUT", out.c_str(), 1);
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("QV_ARGV_OUT");
        unsetenv("XDG_DATA_HOME");
        fs::remove_all(dir);
    }

    fs::path recorderAt(const fs::path& place) {
        fs::create_directories(place.parent_path());
        fs::copy_file(QV_ARGV_RECORDER, place);
        return place;
    }

    // The started program runs on its own; a few seconds at most for it to write its list.
    Args recorded() {
        // At most 500 waits of 10 ms each. If the file never appears, an empty list comes back.
        for (int i = 0; i < 500 && !fs::exists(out); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(out);
        Args lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(RealStart, AFileNameWithShellCharactersArrivesAsOneArgumentAndRunsNothing) {
    // If a shell read this line, its touch commands would create ran, ran2 or ran3 in the test
    // folder. The recorder lists only the arguments after its own name.
    const std::string name = dir.string() + "/R 1; touch " + dir.string() + "/ran $(touch " +
                             dir.string() + "/ran2) `touch " + dir.string() + "/ran3` \"q\".csv";
    const std::string line =
        std::string("\"") + QV_ARGV_RECORDER + "\" " + util::quoteArgument(name);
    ASSERT_EQ(LaunchExecutable(line.c_str()), 0);
    EXPECT_EQ(recorded(), (Args{name}));
    EXPECT_FALSE(fs::exists(dir / "ran"));
    EXPECT_FALSE(fs::exists(dir / "ran2"));
    EXPECT_FALSE(fs::exists(dir / "ran3"));
}

TEST_F(RealStart, AnUnquotedProgramPathWithBlanksIsFoundAtItsBlank) {
    // Split on blanks, the line begins with .../My and Tools/Excel.exe. Only the whole path names
    // a program, and only the quoted file reaches it.
    const fs::path program = recorderAt(dir / "My Tools" / "Excel.exe");
    const std::string line = program.string() + " \"/data/a b.csv\"";
    ASSERT_EQ(LaunchExecutable(line.c_str()), 0);
    EXPECT_EQ(recorded(), (Args{"/data/a b.csv"}));
}

TEST_F(RealStart, AProgramOnDriveCIsStartedFromItsFolder) {
    recorderAt(dir / "data" / "qv538-monitor" / "drive_c" / "Office" / "Excel.exe");
    // C:\Office\Excel.exe is looked for at qv538-monitor/drive_c/Office/Excel.exe under
    // XDG_DATA_HOME. The D: path is passed on as written.
    ASSERT_EQ(LaunchExecutable(R"(C:\Office\Excel.exe D:\Data\R230216-0905-07.csv)"), 0);
    EXPECT_EQ(recorded(), (Args{R"(D:\Data\R230216-0905-07.csv)"}));
}

TEST_F(RealStart, AMissingOrNonExecutableProgramFails) {
    std::ofstream(dir / "plain.txt") << "not a program\n";
    // A missing program, a plain text file, an empty line, and a line of blanks before the file
    // name each give a negative result.
    const std::string lines[] = {dir.string() + "/OfficeExcel.exe x.csv",
                                 dir.string() + "/plain.txt x.csv", "", "   x.csv"};
    for (const std::string& line : lines) EXPECT_LT(LaunchExecutable(line.c_str()), 0) << line;
}

} // namespace
