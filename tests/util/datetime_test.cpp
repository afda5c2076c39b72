/*
 * Checks that the date and time calls report the fields of the clock that util::installClock puts
 * in place, and the local wall clock once that clock is cleared.
 */
#include "platform/util/datetime.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

TEST(SystemDateTime, ComesFromTheInstalledClockAndBackFromTheWallClock) {
    util::installClock([] { return util::DateTime{2023, 2, 16, 9, 5, 7}; });
    int month = 0, day = 0, year = 0, hours = -1, minutes = -1, seconds = -1;
    EXPECT_EQ(GetSystemDate(&month, &day, &year), 0);
    EXPECT_EQ(CVI_GetSystemTime(&hours, &minutes, &seconds), 0);
    EXPECT_EQ(month, 2);
    EXPECT_EQ(day, 16);
    EXPECT_EQ(year, 2023);
    EXPECT_EQ(hours, 9);
    EXPECT_EQ(minutes, 5);
    EXPECT_EQ(seconds, 7);

    // An empty clock brings the wall clock back. Only year and month are compared, as these rarely
    // change between the two reads.
    util::installClock({});
    GetSystemDate(&month, &day, &year);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(year, local.tm_year + 1900);
    EXPECT_EQ(month, local.tm_mon + 1);
}

} // namespace
