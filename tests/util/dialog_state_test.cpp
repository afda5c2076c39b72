// The folder the file dialogs last used, kept in the state folder across runs.
#include "platform/util/dialog_state.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class DialogState : public ::testing::Test {
protected:
    fs::path dir = testing_support::makeTempDir("qv-dialog-state");
    fs::path file = dir / "qv538-monitor" / "last-dialog-folder";

    void SetUp() override { setenv("XDG_STATE_HOME", dir.c_str(), 1); }
    void TearDown() override {
        unsetenv("XDG_STATE_HOME");
        fs::remove_all(dir);
    }
};

TEST_F(DialogState, AFolderIsKeptAndGivenBack) {
    EXPECT_EQ(dialog_state::lastFolder(), "");
    dialog_state::rememberFolder("/srv/data");
    EXPECT_EQ(dialog_state::lastFolder(), "/srv/data");
    std::string kept;
    std::getline(std::ifstream(file), kept, '\0');
    EXPECT_EQ(kept, "/srv/data\n");
}

// A FIFO nobody writes in the state file's place would hold every file dialog for good: it keeps
// no folder, and the next choice replaces it with a file.
TEST_F(DialogState, AFifoInPlaceOfTheFileKeepsNothingAndTheNextChoiceReplacesIt) {
    fs::create_directories(file.parent_path());
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(dialog_state::lastFolder(), "");
    dialog_state::rememberFolder("/srv/data");
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(dialog_state::lastFolder(), "/srv/data");
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
              1);
}

} // namespace
