// A day of ticks on the headless clock: every file whole, no sample lost or doubled across the
// rollovers. About 864000 ticks, so it has a binary of its own.
#include "tests/recording/long_run.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>

namespace {

void expectWholeRecording(long hours, long samples, std::size_t files) {
    const std::string dir = testing_support::makeTempDir("qv538-long");
    testing_support::FakeSystem system;
    const recording_test::LongRun run =
        recording_test::runLongRecording(system, dir, hours * 3600 * 10);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(run.problem, "");
    EXPECT_EQ(run.samplesStored, samples);
    EXPECT_EQ(run.rows, samples);
    EXPECT_EQ(run.files.size(), files);
}

// Unoptimized, as under the sanitizers, a tick costs some thirty times as much. Four hours
// still cross every edge of the day: rollovers on both ends of a file, the counts starting again
// at 0 and a part file at STOP; the day only repeats them.
#ifdef __OPTIMIZE__
TEST(LongRecording, TwentyFourHoursAtHalfASecondLoseAndDoubleNothing) {
    expectWholeRecording(24, 172800, 15); // 14 rollovers of 12000 rows and 4800 rows at STOP
}
#else
TEST(LongRecording, FourHoursAtHalfASecondLoseAndDoubleNothing) {
    expectWholeRecording(4, 28800, 3); // 2 rollovers of 12000 rows and 4800 rows at STOP
}
#endif

} // namespace
