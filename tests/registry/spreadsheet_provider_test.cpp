// The spreadsheet folder the registry publishes.
#include "platform/registry/registry.h"
#include "platform/registry/spreadsheet_provider.h"
#include "platform/registry/system_registry.h"
#include "platform/util/paths.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The HKLM key whose "Path" value the built store publishes. published() reads it, and the
// override test writes to it.
const char* const kExcelKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Excel.exe";

// Each test gets a fresh temporary root. The env map answers all environment lookups, and HOME and
// XDG_CONFIG_HOME point inside the root, so no real user configuration is read.
class Spreadsheet : public ::testing::Test {
protected:
    fs::path root;
    std::map<std::string, std::string> env;

    void SetUp() override {
        root = testing_support::makeTempDir("qv-spreadsheet");
        env["HOME"] = (root / "home").string();
        env["XDG_CONFIG_HOME"] = (root / "config").string();
    }
    void TearDown() override { fs::remove_all(root); }

    // A program called `name` in the folder `dir` below the root; it records its arguments.
    void install(const std::string& dir, const std::string& name) {
        fs::create_directories(root / dir);
        // QV_ARGV_RECORDER is copied so that the installed name is a real runnable file. The test
        // for a non-executable file contrasts with this.
        fs::copy_file(QV_ARGV_RECORDER, root / dir / name);
    }
    // Joins the folders below the root with ':' in the order given. For example, {"a", "b"} gives
    // "<root>/a:<root>/b", the form PATH takes.
    std::string folders(std::initializer_list<const char*> dirs) const {
        std::string path;
        for (const char* d : dirs) {
            if (!path.empty()) path += ':';
            path += (root / d).string();
        }
        return path;
    }
    // Builds the whole system store from the fake environment and a sysfs root the tests never
    // create. It returns the published Path text, or nullopt when the value is absent. The
    // messages go to a local stream and are dropped. std::get throws if the value is not a string.
    std::optional<std::string> published() {
        registry::SystemSources src;
        src.sysfsRoot = (root / "sys").string();
        src.env = [this](const std::string& name) -> std::optional<std::string> {
            const auto it = env.find(name);
            return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        std::ostringstream messages;
        src.messages = &messages;
        const registry::Store store = registry::buildSystemStore(src);
        const std::optional<registry::Value> v = store.get(REGKEY_HKLM, kExcelKey, "Path");
        if (!v) return std::nullopt;
        return std::get<std::string>(*v);
    }
};

// The expected folder is the resource directory followed by "/excel/". The resource directory is
// reset to "" at the end so later tests do not inherit it. Case "c" fails because PATH names only
// folders a and b. Case "neither" fails because gnumeric is not one of the recognised programs.
TEST_F(Spreadsheet, PublishesOurFolderWhenCalcOrXdgOpenIsInstalled) {
    paths::setResourceDir("/opt/qv538");
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> programs;
        std::optional<std::string> path;
    } cases[] = {
        {"soffice", {{"a", "soffice"}}, "/opt/qv538/excel/"},
        {"localc in the second folder", {{"b", "localc"}}, "/opt/qv538/excel/"},
        {"xdg-open only", {{"a", "xdg-open"}}, "/opt/qv538/excel/"},
        {"neither", {{"a", "gnumeric"}}, std::nullopt},
        {"not on the path", {{"c", "soffice"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Every case starts with empty folders, so a program installed by an earlier case cannot
        // make a later one pass.
        fs::remove_all(root / "a");
        fs::remove_all(root / "b");
        fs::remove_all(root / "c");
        for (const auto& [dir, name] : c.programs) install(dir, name);
        // PATH is rebuilt for each case but always lists only a and b.
        env["PATH"] = folders({"a", "b"});
        EXPECT_EQ(published(), c.path) << c.what;
    }
    paths::setResourceDir("");
}

// The name is on PATH, but the file has only read and write permission for the owner. Without
// execute permission it is not treated as an installed program.
TEST_F(Spreadsheet, AFileThatCannotRunIsNotAProgram) {
    fs::create_directories(root / "a");
    std::ofstream(root / "a" / "soffice") << "text\n";
    fs::permissions(root / "a" / "soffice", fs::perms::owner_read | fs::perms::owner_write);
    env["PATH"] = folders({"a"});
    EXPECT_EQ(published(), std::nullopt);
}

// soffice is installed, so the folder would normally be published. The registry.reg under
// XDG_CONFIG_HOME/qv538-monitor replaces that value with its own.
TEST_F(Spreadsheet, TheOverrideFilePointsThePathElsewhere) {
    install("a", "soffice");
    env["PATH"] = folders({"a"});
    fs::create_directories(root / "config" / "qv538-monitor");
    std::ofstream(root / "config" / "qv538-monitor" / "registry.reg")
        << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\" << kExcelKey << "]\n\"Path\"=\"/opt/other/\"\n";
    EXPECT_EQ(published(), "/opt/other/");
}

} // namespace
