// 24 hours of ticks on the headless clock: every file whole, no sample lost or doubled across the
// rollovers. About 864000 ticks, so it has a binary of its own.
#include "tests/recording/long_run.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(LongRecording, TwentyFourHoursAtHalfASecondLoseAndDoubleNothing) {
    const std::string dir = testing_support::makeTempDir("qv538-long");
    testing_support::FakeSystem system;
    const recording_test::LongRun run =
        recording_test::runLongRecording(system, dir, 24L * 3600 * 10);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.problem, "");
    EXPECT_EQ(run.samplesStored, 172800);
    EXPECT_EQ(run.rows, 172800); // 14 rollovers of 12000 rows and 4800 rows at STOP
    EXPECT_EQ(run.files.size(), 15u);
}

} // namespace
