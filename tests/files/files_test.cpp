// The file calls on a temporary drive C: folder.
#include "platform/files/files.h"
#include "platform/util/paths.h"
#include "tests/support/bound_socket.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class Files : public ::testing::Test {
protected:
    fs::path dir;
    fs::path driveC;

    void SetUp() override {
        dir = testing_support::makeTempDir("qv-files");
        driveC = dir / "qv538-monitor" / "drive_c";
        // Drive C: lands in qv538-monitor/drive_c below XDG_DATA_HOME, as the expected paths show;
        // a fresh folder per test keeps every test away from the user's own data.
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        fs::remove_all(dir);
    }

    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // ASSERT_GT inside this void helper returns only from the helper, so the calling test goes on
    // after a failed open.
    static void write(const char* path, int action, const std::string& bytes) {
        const int h = CVI_OpenFile(path, VAL_WRITE_ONLY, action, VAL_BINARY);
        ASSERT_GT(h, 0) << path;
        EXPECT_EQ(CVI_WriteFile(h, bytes.data(), bytes.size()), int(bytes.size()));
        EXPECT_EQ(CVI_CloseFile(h), 0);
    }
};

TEST_F(Files, WritesAndReadsBackBelowDriveC) {
    ASSERT_EQ(FileExists("C:\\QV538_SET", nullptr), 0);
    ASSERT_EQ(MakeDir("C:\\QV538_SET"), 0);
    // A NUL, 0xFF and CR LF come back byte for byte, so VAL_BINARY makes no text or line-ending
    // changes.
    write("C:\\QV538_SET\\a.bin", VAL_TRUNCATE, std::string("\x01\x00\xff\r\n", 5));
    EXPECT_EQ(contents(driveC / "QV538_SET" / "a.bin"), std::string("\x01\x00\xff\r\n", 5));

    int size = -1;
    EXPECT_EQ(FileExists("C:\\QV538_SET\\a.bin", &size), 1);
    EXPECT_EQ(size, 5);
    const int h = CVI_OpenFile("C:\\QV538_SET\\a.bin", VAL_READ_ONLY, VAL_OPEN_AS_IS, VAL_BINARY);
    ASSERT_GT(h, 0);
    char buf[16] = {};
    // Asking for 11 bytes of a 5-byte file returns the 5 there are; the next read at the end
    // returns 0.
    EXPECT_EQ(CVI_ReadFile(h, buf, 11), 5);
    EXPECT_EQ(std::string(buf, 5), std::string("\x01\x00\xff\r\n", 5));
    EXPECT_EQ(CVI_ReadFile(h, buf, 11), 0);
    EXPECT_EQ(CVI_CloseFile(h), 0);
}

TEST_F(Files, TruncateAppendAndAsIs) {
    write("C:\\f.txt", VAL_TRUNCATE, "abcdef");
    write("C:\\f.txt", VAL_APPEND, "gh");
    EXPECT_EQ(contents(driveC / "f.txt"), "abcdefgh");
    // VAL_OPEN_AS_IS writes from the start over the old bytes without truncating: "XY" over
    // "abcdefgh" gives "XYcdefgh".
    write("C:\\f.txt", VAL_OPEN_AS_IS, "XY");
    EXPECT_EQ(contents(driveC / "f.txt"), "XYcdefgh");
    write("C:\\f.txt", VAL_TRUNCATE, "z");
    EXPECT_EQ(contents(driveC / "f.txt"), "z");
}

TEST_F(Files, HandlesArePositiveAndNeverReused) {
    write("C:\\f.txt", VAL_TRUNCATE, "x");
    const int first = CVI_OpenFile("C:\\f.txt", VAL_READ_ONLY, VAL_OPEN_AS_IS, VAL_BINARY);
    EXPECT_GT(first, 0);
    EXPECT_EQ(CVI_CloseFile(first), 0);
    const int second = CVI_OpenFile("C:\\f.txt", VAL_READ_ONLY, VAL_OPEN_AS_IS, VAL_BINARY);
    // A closed handle's number is not handed out again, so the stale handle below fails with -1
    // and EBADF instead of reaching the second file.
    EXPECT_NE(second, first);
    char c = 0;
    EXPECT_EQ(CVI_ReadFile(first, &c, 1), -1);
    EXPECT_EQ(CVI_WriteFile(first, "x", 1), -1);
    EXPECT_EQ(CVI_CloseFile(first), -1);
    EXPECT_STREQ(GetFmtIOErrorString(GetFmtIOError()), "Bad file descriptor");
    EXPECT_EQ(CVI_CloseFile(second), 0);
}

TEST_F(Files, FailuresAreNegativeWithTheirReason) {
    EXPECT_EQ(CVI_OpenFile("C:\\missing.cfg", VAL_READ_ONLY, VAL_OPEN_AS_IS, VAL_BINARY), -1);
    EXPECT_EQ(GetFmtIOError(), ENOENT);
    EXPECT_STREQ(GetFmtIOErrorString(GetFmtIOError()), "No such file or directory");

    // Missing parent folders are not created: both a file open and MakeDir below them fail.
    EXPECT_EQ(CVI_OpenFile("C:\\no\\such\\folder.csv", VAL_WRITE_ONLY, VAL_TRUNCATE, VAL_BINARY),
              -1);
    EXPECT_EQ(MakeDir("C:\\a\\b"), -1);

    ASSERT_EQ(MakeDir("C:\\d"), 0);
    // A second MakeDir of the same folder fails with EEXIST.
    EXPECT_LT(MakeDir("C:\\d"), 0);
    EXPECT_STREQ(GetFmtIOErrorString(GetFmtIOError()), "File exists");
}

// The bytes are collected first: a write that cannot land is reported by the close.
TEST_F(Files, AWriteThatCannotLandFailsAtTheClose) {
    const int h = CVI_OpenFile("C:\\full.csv", VAL_WRITE_ONLY, VAL_TRUNCATE, VAL_BINARY);
    ASSERT_GT(h, 0);
    // The limit starts after the open. The write below still returns 5 because the bytes are only
    // collected; the close writes them, hits the 2-byte limit and fails with EFBIG.
    const testing_support::FileSizeLimit twoBytes(2);
    EXPECT_EQ(CVI_WriteFile(h, "12345", 5), 5);
    EXPECT_EQ(CVI_CloseFile(h), -1);
    EXPECT_STREQ(GetFmtIOErrorString(GetFmtIOError()), "File too large");
}

// A FIFO nobody writes would hold the open or the first read for good, a device swallows or
// makes up bytes: only a plain file opens, and whatever else is there fails at once. The FIFO is
// not even opened: whoever reads it sees no writer come and go, so no end of data either.
TEST_F(Files, OnlyAPlainFileOpens) {
    fs::create_directories(driveC / "folder");
    ASSERT_EQ(mkfifo((driveC / "fifo").c_str(), 0600), 0);
    // The test holds the read end open without blocking, so the poll below can show whether
    // anything opened the FIFO for writing.
    const int reader = ::open((driveC / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    fs::create_symlink("/dev/zero", driveC / "device");
    const testing_support::BoundSocket sock((driveC / "socket").string());
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {{"C:\\fifo", "Not a regular file"},
                 {"C:\\device", "Not a regular file"},
                 {"C:\\socket", "Not a regular file"},
                 {"C:\\folder", "Is a directory"}};
    for (const auto& c : cases) {
        for (const int mode : {VAL_READ_ONLY, VAL_WRITE_ONLY, VAL_READ_WRITE}) {
            EXPECT_EQ(CVI_OpenFile(c.path, mode, VAL_OPEN_AS_IS, VAL_BINARY), -1)
                << c.path << " " << mode;
            EXPECT_STREQ(GetFmtIOErrorString(GetFmtIOError()), c.reason) << c.path;
        }
    }
    // A zero-timeout poll with no events means no writer ever opened and closed the FIFO during
    // the twelve failed opens.
    pollfd watch{reader, POLLIN, 0};
    EXPECT_EQ(poll(&watch, 1, 0), 0) << "a writer came and went: events " << watch.revents;
    ::close(reader);
}

TEST_F(Files, AReadAfterAWriteSeesTheWrittenBytes) {
    const int h = CVI_OpenFile("C:\\rw.bin", VAL_READ_WRITE, VAL_TRUNCATE, VAL_BINARY);
    ASSERT_GT(h, 0);
    EXPECT_EQ(CVI_WriteFile(h, "abc", 3), 3);
    char c = 0;
    EXPECT_EQ(CVI_ReadFile(h, &c, 1), 0); // at the end of what was written
    // The file already holds "abc" here, before the close, unlike a write-only handle whose bytes
    // wait for CVI_CloseFile.
    EXPECT_EQ(contents(driveC / "rw.bin"), "abc");
    EXPECT_EQ(CVI_CloseFile(h), 0);
}

TEST_F(Files, PresenceTestThatFailsIsNegative) {
    fs::create_directories(driveC);
    // A link to itself: resolving it fails with ELOOP, and FileExists reports that failure as a
    // negative value, not as 0 for absent.
    fs::create_symlink(driveC / "loop", driveC / "loop");
    EXPECT_LT(FileExists("C:\\loop", nullptr), 0);
    EXPECT_EQ(GetFmtIOError(), ELOOP);
    write("C:\\file", VAL_TRUNCATE, "x");
    // A path below a plain file fails in the system with ENOTDIR, and that counts as absent (0),
    // not as a failure.
    EXPECT_EQ(FileExists("C:\\file\\below", nullptr), 0);
}

TEST(MakePathname, JoinsWithOneBackslashAndNeverOverflows) {
    char result[260] = "untouched";
    // A folder that already ends in a backslash gets no second one.
    EXPECT_EQ(MakePathname("C:\\", "QV538_SET", result), 0);
    EXPECT_STREQ(result, "C:\\QV538_SET");
    EXPECT_EQ(MakePathname("C:\\QV538_SET", "QV538set.cfg", result), 0);
    EXPECT_STREQ(result, "C:\\QV538_SET\\QV538set.cfg");

    const std::string folder(250, 'd');
    EXPECT_EQ(MakePathname(folder.c_str(), "12345678", result), 0); // 250 + 1 + 8 = 259
    EXPECT_EQ(std::string(result).size(), 259u);
    std::strcpy(result, "untouched");
    EXPECT_LT(MakePathname(folder.c_str(), "123456789", result), 0); // 260 and no terminator
    EXPECT_STREQ(result, "untouched");
}

} // namespace
