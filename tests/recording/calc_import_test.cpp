// A data file as LibreOffice Calc imports it under a decimal-comma locale, with the options our
// Excel.exe hands it: the value column must arrive as numbers, not as text.
#include "tests/recording/worked_example.h"
#include "tests/support/temp_dir.h"
#include "tools/excel-launcher/calc_csv_filter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> onPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const fs::path file = fs::path(dir) / program;
        if (!dir.empty() && ::access(file.c_str(), X_OK) == 0) return file;
    }
    return std::nullopt;
}

class CalcImport : public ::testing::Test {
protected:
    fs::path dir;
    fs::path soffice;

    void SetUp() override {
        const std::optional<fs::path> found = onPath("soffice");
        if (!found) GTEST_SKIP() << "LibreOffice Calc is not installed";
        soffice = *found;
        dir = testing_support::makeTempDir("qv-calc");
        std::ofstream(dir / "R240305-1407-00.csv", std::ios::binary)
            << recording_test::kWorkedExample;
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }

    // Converts the file headless under de_DE, with a home of its own and the one profile of this
    // test, into the flat XML spreadsheet, whose cells say whether they hold a number; returns
    // that document.
    std::string convert(const std::string& filter) {
        const std::string profile = "-env:UserInstallation=file://" + (dir / "profile").string();
        const std::string out = (dir / "out").string();
        std::vector<std::string> args = {soffice.string(),
                                         profile,
                                         "--headless",
                                         "--infilter=" + filter,
                                         "--convert-to",
                                         "fods",
                                         "--outdir",
                                         out,
                                         (dir / "R240305-1407-00.csv").string()};
        std::vector<std::string> env = {"HOME=" + (dir / "home").string(), "LANG=de_DE.UTF-8",
                                        "LC_ALL=de_DE.UTF-8",
                                        std::string("PATH=") + std::getenv("PATH")};
        const auto pointers = [](std::vector<std::string>& v) {
            std::vector<char*> p;
            for (std::string& s : v) p.push_back(s.data());
            p.push_back(nullptr);
            return p;
        };
        std::vector<char*> argv = pointers(args);
        std::vector<char*> envp = pointers(env);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return "";
        // Calc takes some seconds to start, more with a new profile; two minutes means it hangs.
        int status = 0;
        for (int i = 0; i < 12000 && waitpid(pid, &status, WNOHANG) == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (waitpid(pid, &status, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return "";
        }
        std::ifstream in(dir / "out" / "R240305-1407-00.fods");
        std::ostringstream text;
        text << in.rdbuf();
        fs::remove_all(dir / "out");
        return text.str();
    }
};

TEST_F(CalcImport, TheValueColumnIsNumericUnderADecimalCommaLocale) {
    const std::string sheet = convert(excel_launcher::kCalcCsvFilter);
    ASSERT_FALSE(sheet.empty()) << "Calc wrote no spreadsheet";
    EXPECT_NE(sheet.find("office:value-type=\"float\" office:value=\"12.3\""), std::string::npos);
    EXPECT_NE(sheet.find("office:value-type=\"float\" office:value=\"-4.5\""), std::string::npos);

    // Without English number recognition the same cells stay text: the locale is in force.
    const std::string german = convert("CSV:44,34,76,1,,1031");
    ASSERT_FALSE(german.empty());
    EXPECT_EQ(german.find("office:value=\"12.3\""), std::string::npos);
}

} // namespace
