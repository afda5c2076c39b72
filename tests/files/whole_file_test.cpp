// A file replaced whole or not at all, and the system calls under the writes: short writes,
// failing syncs and closes, and how few writes reach the system.
#include "platform/files/files.h"
#include "tests/support/bound_socket.h"
#include "tests/support/case_name.h"
#include "tests/support/file_call_faults.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::FileCallFaults;

class WholeFile : public ::testing::Test {
protected:
    fs::path dir;
    std::string path;

    void SetUp() override {
        dir = testing_support::makeTempDir("qv-whole");
        path = (dir / "data.csv").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Writes "old file\n" at the path and then sets the given permissions on it.
    void old(fs::perms mode) {
        std::ofstream(path) << "old file\n";
        fs::permissions(path, mode);
    }
    // Counts everything in the folder, so a temporary file left beside the target raises the
    // count.
    std::size_t entries() const {
        return std::size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }
    static bool writes(int handle, const std::string& text) {
        return CVI_WriteFile(handle, text.data(), text.size()) == int(text.size());
    }
    // WriteFileWhole returns 0 on success and -1 on failure with GetFmtIOError set. The writer
    // reports whether every byte of text was accepted.
    int replaceWith(const std::string& text) {
        return WriteFileWhole(path.c_str(), [&](int h) { return writes(h, text); });
    }
};

TEST_F(WholeFile, ReplacesTheOldFileKeepingItsMode) {
    // Mode 0640 is kept, and only one entry remains, so the file written beside the target took
    // its place.
    old(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(replaceWith("new text\n"), 0);
    EXPECT_EQ(contents(path), "new text\n");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries(), 1u) << "nothing left beside it";
}

TEST_F(WholeFile, ANewFileHasTheModeOfAPlainOpen) {
    // With umask 027, a plain open's 0666 becomes 0640, the mode expected of the new file.
    const mode_t previous = umask(027);
    const int result = replaceWith("x");
    umask(previous);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(contents(path), "x");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// The link's target gets the new text and the link itself stays, leaving two entries: real.csv and
// data.csv.
TEST_F(WholeFile, ALinkStaysALinkAndItsFileIsReplaced) {
    std::ofstream(dir / "real.csv") << "old file\n";
    fs::create_symlink(dir / "real.csv", path);
    EXPECT_EQ(replaceWith("new"), 0);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(contents(dir / "real.csv"), "new");
    EXPECT_EQ(entries(), 2u);
}

TEST_F(WholeFile, AReadOnlyFileIsLeftAlone) {
    old(fs::perms::owner_read | fs::perms::group_read);
    bool asked = false;
    // The writer is never called, and neither the contents nor the mode change.
    EXPECT_EQ(WriteFileWhole(path.c_str(), [&](int) { return asked = true; }), -1);
    EXPECT_EQ(GetFmtIOError(), EACCES);
    EXPECT_FALSE(asked);
    EXPECT_EQ(contents(path), "old file\n");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::group_read);
}

// Whatever fails, the old file is as it was, a new name stays absent and nothing is left beside.
struct Failure {
    const char* name;
    // Errors FileCallFaults is set to give from fsync, close and rename; 0 gives none.
    int fsyncError, closeError, renameError;
    bool writerFails;
    // What GetFmtIOError must report afterwards. WriterGivesUp expects EIO even though no system
    // call failed.
    int error;
};

class WholeFileFailure : public WholeFile, public ::testing::WithParamInterface<Failure> {};

TEST_P(WholeFileFailure, LeavesTheOldFileAndNothingElse) {
    const Failure& f = GetParam();
    // Each case runs over an old file and then with none; removing the path at the end lets the
    // second pass start without one.
    for (const bool hadOld : {true, false}) {
        if (hadOld) old(fs::perms::owner_read | fs::perms::owner_write);
        FileCallFaults faults;
        faults.fsyncError = f.fsyncError;
        faults.closeError = f.closeError;
        faults.renameError = f.renameError;
        EXPECT_EQ(WriteFileWhole(path.c_str(),
                                 [&](int h) { return writes(h, "new text\n") && !f.writerFails; }),
                  -1);
        EXPECT_EQ(GetFmtIOError(), f.error);
        // A missing file reads as empty here, so exists() separately checks that no file appeared.
        EXPECT_EQ(contents(path), hadOld ? "old file\n" : "");
        EXPECT_EQ(fs::exists(path), hadOld);
        EXPECT_EQ(entries(), hadOld ? 1u : 0u);
        fs::remove(path);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WholeFileFailure,
                         ::testing::Values(Failure{"SyncFails", EIO, 0, 0, false, EIO},
                                           Failure{"CloseFails", 0, EDQUOT, 0, false, EDQUOT},
                                           Failure{"RenameRefused", 0, 0, EPERM, false, EPERM},
                                           Failure{"WriterGivesUp", 0, 0, 0, true, EIO}),
                         testing_support::CaseName());

TEST_F(WholeFile, AFullDiskLeavesTheOldFile) {
    old(fs::perms::owner_read | fs::perms::owner_write);
    {
        // The limit lasts to the end of this block. 5000 bytes cannot fit under 1000, so the
        // replacement fails with EFBIG and the old file stays.
        const testing_support::FileSizeLimit small(1000);
        EXPECT_EQ(replaceWith(std::string(5000, 'x')), -1);
    }
    EXPECT_EQ(GetFmtIOError(), EFBIG);
    EXPECT_EQ(contents(path), "old file\n");
    EXPECT_EQ(entries(), 1u);
}

// A FIFO would hold the write for good, a socket keeps nothing: neither is replaced or written,
// and the writer is never asked. (No real device here: a fault would replace it for everyone.)
TEST_F(WholeFile, WhatIsNoPlainFileIsLeftAlone) {
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    // A read of 0 from this end later shows that nothing was written into the FIFO.
    const int reader = ::open((dir / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const testing_support::BoundSocket sock((dir / "socket").string());
    for (const char* name : {"fifo", "socket"}) {
        bool asked = false;
        EXPECT_EQ(WriteFileWhole((dir / name).c_str(), [&](int) { return asked = true; }), -1);
        EXPECT_STREQ(GetFmtIOErrorString(GetFmtIOError()), "Not a regular file") << name;
        EXPECT_FALSE(asked) << name;
    }
    char got[8] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 0) << "nothing went into the FIFO";
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    EXPECT_TRUE(fs::is_socket(dir / "socket"));
    // Only the FIFO and the socket remain: no temporary file was left beside them.
    EXPECT_EQ(entries(), 2u);
}

// A name may be 255 bytes long; the file beside it keeps within that limit as well, and shows
// whose it is should a crash leave it there.
TEST_F(WholeFile, NamesUpToTheLimitAreWrittenAndTheFileBesideFitsToo) {
    const std::string e = "\xC3\xA9"; // two bytes, never to be cut in half
    // The loop stops at 250 bytes, 125 two-byte characters, the most that fits within 251.
    std::string accented;
    while (accented.size() + e.size() <= 251) accented += e;
    // One byte more in front moves the cut by one byte: one of the two falls inside a character.
    for (const std::string& name : {std::string(244, 'n') + ".csv", std::string(251, 'n') + ".csv",
                                    accented + ".csv", "a" + accented + ".csv"}) {
        // The four names are 248, 255, 254 and 255 bytes long.
        path = (dir / name).string();
        std::vector<std::string> beside;
        EXPECT_EQ(WriteFileWhole(path.c_str(),
                                 [&](int h) {
                                     // The target was removed after the previous pass, so while
                                     // the writer runs the only entry is the temporary file.
                                     for (const auto& entry : fs::directory_iterator(dir))
                                         beside.push_back(entry.path().filename().string());
                                     return writes(h, "rows\n");
                                 }),
                  0)
            << name.size() << ": " << GetFmtIOErrorString(GetFmtIOError());
        EXPECT_EQ(contents(path), "rows\n");
        ASSERT_EQ(beside.size(), 1u);
        const std::string& temporary = beside[0];
        // The temporary's name starts with ".qv538-monitor-", a hidden name that shows which
        // program left it.
        EXPECT_EQ(temporary.rfind(".qv538-monitor-", 0), 0u) << temporary;
        EXPECT_LE(temporary.size(), 255u);
        // The kept part begins where the name's first two bytes appear in the temporary, and at
        // least 200 bytes of the name must survive.
        const std::string kept = temporary.substr(temporary.find(name.substr(0, 2)));
        EXPECT_GE(kept.size(), 200u);
        EXPECT_EQ(name.rfind(kept, 0), 0u) << "the start of the name";
        // The byte after the kept part must not be a UTF-8 continuation byte (10xxxxxx), or the
        // cut would have split a character.
        EXPECT_NE(static_cast<unsigned char>(name[kept.size()]) & 0xC0, 0x80)
            << "a character cut in half";
        EXPECT_EQ(entries(), 1u);
        fs::remove(path);
    }
}

TEST_F(WholeFile, ShortWritesAreOfferedAgainUntilAllIsWritten) {
    std::string text;
    // The text is 108890 bytes. If each system write takes at most 7 and the rest is offered
    // again, about 15556 calls are needed, above the 10000 checked.
    for (int i = 0; i < 20000; ++i) text += std::to_string(i) + ",";
    FileCallFaults faults;
    faults.writeLimit = 7;
    EXPECT_EQ(replaceWith(text), 0);
    EXPECT_EQ(contents(path), text);
    EXPECT_GT(faults.writes, 10000);
}

// A file of many small writes reaches the system in a few large ones.
TEST_F(WholeFile, SmallWritesReachTheSystemInLargeBlocks) {
    // 28 bytes, 12000 times: 336000 bytes in at most 6 system writes, over 56000 bytes each on
    // average.
    const std::string line = " 1234, N , 12.3 , OK ,    ,\n";
    FileCallFaults faults;
    EXPECT_EQ(WriteFileWhole(path.c_str(),
                             [&](int h) {
                                 for (int i = 0; i < 12000; ++i)
                                     if (!writes(h, line)) return false;
                                 return true;
                             }),
              0);
    EXPECT_EQ(fs::file_size(path), 12000 * line.size());
    EXPECT_LE(faults.writes, 6) << "336000 bytes";
}

} // namespace
