/*
 * Checks the path helpers: Windows-style and relative paths turned into host paths, the resource
 * folder with its fallback, and the XDG base directories read through an injected environment,
 * plus the toolbox's break-on-library-errors switches. ToHost fixes the data home and resource
 * folder for its cases and clears both afterwards, so later tests in the process see neither. The
 * XDG cases go through a lookup function, not the process environment.
 */
#include "platform/util/paths.h"
#include "platform/util/toolbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

// A path as the program writes it, and the host path it must become.
struct Case {
    const char* in;
    const char* out;
};

class ToHost : public ::testing::Test {
protected:
    // Overwrites any XDG_DATA_HOME already set, so the expected paths under /data hold on any
    // machine.
    void SetUp() override {
        setenv("XDG_DATA_HOME", "/data", 1);
        paths::setResourceDir("/res");
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        paths::setResourceDir("");
    }
};

// C: in either case, with backslashes or slashes, goes under the data home's
// qv538-monitor/drive_c; a relative path goes under the resource folder with its backslashes
// turned to slashes; an absolute POSIX path stays as it is.
TEST_F(ToHost, MapsDriveCRelativeAndPosixPaths) {
    const Case cases[] = {
        {"C:\\QV538_SET\\QV538set.cfg", "/data/qv538-monitor/drive_c/QV538_SET/QV538set.cfg"},
        {"c:/QV538_SET/x", "/data/qv538-monitor/drive_c/QV538_SET/x"},
        {"icon\\buho1.bmp", "/res/icon/buho1.bmp"},
        {"wave\\beep.wav", "/res/wave/beep.wav"},
        {"/home/u/Documents/R20240101.csv", "/home/u/Documents/R20240101.csv"},
    };
    for (const Case& c : cases) EXPECT_EQ(paths::toHost(c.in), c.out) << c.in;
}

// An empty string clears the set folder; the fallback is libexec/qv538-monitor two levels above
// the running executable, so /usr/bin/test gives /usr/libexec/qv538-monitor.
TEST(ResourceDir, SetFolderElseTheLibexecFolderBesideTheExecutables) {
    paths::setResourceDir("/set");
    EXPECT_EQ(paths::resourceDir(), "/set");
    paths::setResourceDir("");
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(paths::resourceDir(),
              (exe.parent_path().parent_path() / "libexec" / "qv538-monitor").string());
}

// Only absolute values count: a relative or empty one falls back to the HOME default, just as an
// unset one does.
TEST(XdgHomes, AbsoluteValuesWinElseHomeDefaults) {
    const struct {
        std::map<std::string, std::string> env;
        const char* data;
        const char* config;
        const char* state;
    } cases[] = {
        {{{"HOME", "/h"}}, "/h/.local/share", "/h/.config", "/h/.local/state"},
        {{{"HOME", "/h"},
          {"XDG_DATA_HOME", "/d"},
          {"XDG_CONFIG_HOME", "/c"},
          {"XDG_STATE_HOME", "/s"}},
         "/d",
         "/c",
         "/s"},
        {{{"HOME", "/h"},
          {"XDG_DATA_HOME", "rel"},
          {"XDG_CONFIG_HOME", ""},
          {"XDG_STATE_HOME", "s"}},
         "/h/.local/share",
         "/h/.config",
         "/h/.local/state"},
    };
    for (const auto& c : cases) {
        // Gives nullopt for a name that is not in the map, so unset stays distinct from the empty
        // value the third case sets.
        const paths::Env env = [&c](const std::string& name) -> std::optional<std::string> {
            const auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(paths::dataHome(env), c.data);
        EXPECT_EQ(paths::configHome(env), c.config);
        EXPECT_EQ(paths::stateHome(env), c.state);
    }
}

// Each call returns the state before it, so the sequence needs breaking to start on (1) and leaves
// it on again for later tests.
TEST(Toolbox, LibraryErrorSwitchesReturnThePreviousState) {
    EXPECT_EQ(DisableBreakOnLibraryErrors(), 1);
    EXPECT_EQ(DisableBreakOnLibraryErrors(), 0);
    EXPECT_EQ(EnableBreakOnLibraryErrors(), 0);
    EXPECT_EQ(EnableBreakOnLibraryErrors(), 1);
}

} // namespace
