// The system date and time, from a clock that tests replace.
#pragma once

#include <functional>

// 0 always.
int GetSystemDate(int* month, int* day, int* year);
int CVI_GetSystemTime(int* hours, int* minutes, int* seconds);

namespace util {

struct DateTime {
    int year = 0; // four digits
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The local wall clock by default; an empty function restores it.
void installClock(std::function<DateTime()> clock);

} // namespace util
