/*
 * Serves both getters from one clock: the function given to installClock when one is set, else the
 * local wall clock. Each getter reads the clock anew, so a date and a time from two calls can
 * straddle a second.
 */
#include "platform/util/datetime.h"

#include <ctime>
#include <utility>

namespace util {

namespace {

DateTime wallClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0: 16 February 2023 arrives as 123 and 1 and is
    // given as 2023 and 2.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::function<DateTime()> g_clock;

DateTime now() {
    return g_clock ? g_clock() : wallClock();
}

} // namespace

void installClock(std::function<DateTime()> clock) {
    g_clock = std::move(clock);
}

} // namespace util

int GetSystemDate(int* month, int* day, int* year) {
    const util::DateTime t = util::now();
    if (month != nullptr) *month = t.month;
    if (day != nullptr) *day = t.day;
    if (year != nullptr) *year = t.year;
    return 0;
}

int CVI_GetSystemTime(int* hours, int* minutes, int* seconds) {
    const util::DateTime t = util::now();
    if (hours != nullptr) *hours = t.hour;
    if (minutes != nullptr) *minutes = t.minute;
    if (seconds != nullptr) *seconds = t.second;
    return 0;
}
