// Which close signals are one request to close, by their arrival times.
#include "platform/util/close_signals.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace {

using close_signals::Arrival;

// Arrival times in nanoseconds after the first signal, which comes 5000 s after the boot.
struct Case {
    const char* name;
    std::vector<std::int64_t> after;
    std::vector<Arrival> expected;
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

constexpr std::int64_t kMs = 1'000'000;
const Case kCases[] = {
    {"OneSignal", {0}, {Arrival::First}},
    {"ThreeBackToBack",
     {0, 20'000, 45'000},
     {Arrival::First, Arrival::SameRequest, Arrival::SameRequest}},
    {"DoubleCtrlCThreeMsApart", {0, 3 * kMs}, {Arrival::First, Arrival::SameRequest}},
    {"JustUnderTwoSeconds", {0, 2000 * kMs - 1}, {Arrival::First, Arrival::SameRequest}},
    {"TwoSeconds", {0, 2000 * kMs}, {Arrival::First, Arrival::Late}},
    {"TwoAndAHalfSeconds", {0, 2500 * kMs}, {Arrival::First, Arrival::Late}},
    // From the first signal on, not from the one before.
    {"CountedFromTheFirst",
     {0, 1500 * kMs, 2500 * kMs},
     {Arrival::First, Arrival::SameRequest, Arrival::Late}},
    {"EveryLaterOneIsLate",
     {0, 3000 * kMs, 3001 * kMs},
     {Arrival::First, Arrival::Late, Arrival::Late}},
};

class CloseBurst : public ::testing::TestWithParam<Case> {};

TEST_P(CloseBurst, SignalsWithinTwoSecondsOfTheFirstAreOneRequest) {
    close_signals::Burst burst;
    std::vector<Arrival> got;
    for (const std::int64_t after : GetParam().after)
        got.push_back(burst.note(5000 * 1000 * kMs + after));
    EXPECT_EQ(got, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Times, CloseBurst, ::testing::ValuesIn(kCases),
                         testing_support::CaseName());

} // namespace
