// Our Excel.exe with stand-ins for soffice, localc and xdg-open on PATH, each writing down the
// name it was started under and its arguments: which program opens the file, with which options,
// and the chosen file as one argument whatever it holds.
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"
#include "tools/excel-launcher/calc_csv_filter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A stand-in in the folder "a" or "b" of PATH="a:b".
struct Program {
    const char* dir;
    const char* name;
    bool runs = true; // false: there, but not executable
};

struct LauncherCase {
    const char* name;
    std::vector<Program> programs;
    // The exit status expected of the launcher: 127 when no program is found, and -1 if run()
    // could not spawn it or it did not exit normally.
    int exitCode;
    Lines recorded; // "FILE" stands for the file handed over
};

void PrintTo(const LauncherCase& c, std::ostream* os) {
    *os << c.name;
}

class Launcher : public ::testing::TestWithParam<LauncherCase> {
protected:
    fs::path root;

    void SetUp() override { root = testing_support::makeTempDir("qv-excel"); }
    void TearDown() override { fs::remove_all(root); }

    void install(const Program& p) {
        fs::create_directories(root / p.dir);
        fs::copy_file(QV_ARGV_RECORDER, root / p.dir / p.name);
        // Owner-read only clears every execute bit: the file is found on PATH but cannot be
        // started, and the launcher must go on to the next program.
        if (!p.runs) fs::permissions(root / p.dir / p.name, fs::perms::owner_read);
    }
    int run(const std::string& file) {
        const std::string pathVar = "PATH=" + (root / "a").string() + ":" + (root / "b").string();
        const std::string outVar = "QV_ARGV_OUT=" + (root / "argv.txt").string();
        char named[] = "QV_ARGV_NAME=1";
        char* envp[] = {const_cast<char*>(pathVar.c_str()), const_cast<char*>(outVar.c_str()),
                        named, nullptr};
        char* argv[] = {const_cast<char*>(QV_EXCEL_LAUNCHER), const_cast<char*>(file.c_str()),
                        nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, QV_EXCEL_LAUNCHER, nullptr, nullptr, argv, envp) != 0) return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    Lines recorded() const {
        std::ifstream in(root / "argv.txt");
        Lines lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_P(Launcher, OpensTheFileInCalcWithTheCsvOptionsElseWithXdgOpen) {
    for (const Program& p : GetParam().programs) install(p);
    // Spaces, a semicolon, quotes, $(...) and backticks: if a shell took part anywhere, the path
    // would be split or run, and the last recorded argument would differ from this string.
    const std::string file = "/home/op/My Documents/R 1; \"q\" $(touch x) `id`.csv";
    EXPECT_EQ(run(file), GetParam().exitCode);
    Lines expected = GetParam().recorded;
    // Placeholders are replaced here so the table holds neither the filter option nor the long
    // path.
    for (std::string& a : expected) {
        if (a == "FILE") a = file;
        if (a == "FILTER") a = std::string("--infilter=") + excel_launcher::kCalcCsvFilter;
    }
    EXPECT_EQ(recorded(), expected);
}

const LauncherCase kCases[] = {
    {"sofficeBeforeLocalcAndXdgOpen",
     {{"a", "localc"}, {"a", "xdg-open"}, {"b", "soffice"}},
     0,
     {"soffice", "--calc", "FILTER", "FILE"}},
    {"localcBeforeXdgOpen",
     {{"a", "xdg-open"}, {"b", "localc"}},
     0,
     {"localc", "--calc", "FILTER", "FILE"}},
    {"sofficeThatCannotRun",
     {{"a", "soffice", false}, {"b", "localc"}},
     0,
     {"localc", "--calc", "FILTER", "FILE"}},
    {"xdgOpenOnly", {{"b", "xdg-open"}}, 0, {"xdg-open", "FILE"}},
    {"nothing", {}, 127, {}},
};

INSTANTIATE_TEST_SUITE_P(Excel, Launcher, ::testing::ValuesIn(kCases), testing_support::CaseName());

} // namespace
