// The tidy of a committed limit entry and the window check after it.
#include "judgement/limit_tidy.h"
#include "platform/ui/userint.h"
#include "state/judge_state.h"
#include "tests/judgement/judgement_fixture.h"
#include "tests/support/case_name.h"

#include <cmath>
#include <limits>
#include <ostream>

using namespace frames;

namespace {

using judgement_test::JudgementFixture;

constexpr const char* kInOrder = "icon\\buho1.bmp";
constexpr const char* kInverted = "icon\\buho2.bmp";

struct TidyCase {
    const char* name;
    uint8_t status; // the meter is ready in this mode
    int entry;      // committed with `value` while the other entry holds `other`
    float value, other;
    float written;
    int range_err;
    const char* picture;
};
void PrintTo(const TidyCase& c, std::ostream* os) {
    *os << c.name;
}

const TidyCase kTidy[] = {
    {"DcX1CutsToOneDecimal", kDcX1, NUM_MAX, 12.36f, 0.0f, 12.3f, 0, kInOrder},
    {"DcX1Cuts12_34", kDcX1, NUM_MAX, 12.34f, 0.0f, 12.3f, 0, kInOrder},
    {"DcX1CutsTowardZero", kDcX1, NUM_MIN, -12.36f, 0.0f, -12.3f, 0, kInOrder},
    {"DcX1NudgeLifts12_2999", kDcX1, NUM_MAX, 12.2999f, 0.0f, 12.3f, 0, kInOrder},
    {"DcX1NudgeLeaves12_2998", kDcX1, NUM_MAX, 12.2998f, 0.0f, 12.2f, 0, kInOrder},
    {"DcX1NudgeAwayFromZeroBelowZero", kDcX1, NUM_MIN, -12.2999f, 0.0f, -12.3f, 0, kInOrder},
    {"DcX1SmallValueBecomesZero", kDcX1, NUM_MAX, 0.04f, 0.0f, 0.0f, 0, kInOrder},
    {"DcX10KeepsTwoDecimals", kDcX10, NUM_MAX, 12.345f, 0.0f, 12.34f, 0, kInOrder},
    {"DcX10NudgesLess", kDcX10, NUM_MAX, 12.3399f, 0.0f, 12.33f, 0, kInOrder},
    {"DcX10ClampsTheUpper", kDcX10, NUM_MAX, 350.0f, 0.0f, 300.0f, 0, kInOrder},
    {"DcX10ClampsTheLower", kDcX10, NUM_MIN, -350.0f, 0.0f, -300.0f, 0, kInOrder},
    {"AcCoarseKeepsTwoDecimals", kAcCoarse, NUM_MAX, 12.345f, 0.0f, 12.34f, 0, kInOrder},
    {"AcFineKeepsTwoDecimalsWithoutClamp", kAcFine, NUM_MAX, 1234.567f, 0.0f, 1234.56f, 0,
     kInOrder},
    // At both ends of every range: above 2048 (DC x1) and 256 (DC x10) a float's step outgrows
    // the nudge, and no typed digit may be lost there.
    {"DcX1KeepsTheTopTenth", kDcX1, NUM_MAX, 2999.9f, 0.0f, 2999.9f, 0, kInOrder},
    {"DcX1KeepsATenthAbove2048", kDcX1, NUM_MAX, 2048.2f, 0.0f, 2048.2f, 0, kInOrder},
    {"DcX1KeepsTheTop", kDcX1, NUM_MAX, 3000.0f, 0.0f, 3000.0f, 0, kInOrder},
    {"DcX1KeepsTheBottomTenth", kDcX1, NUM_MIN, -2999.9f, 0.0f, -2999.9f, 0, kInOrder},
    {"DcX1KeepsTheBottom", kDcX1, NUM_MIN, -3000.0f, 0.0f, -3000.0f, 0, kInOrder},
    {"DcX1KeepsTheSmallestTenth", kDcX1, NUM_MAX, 0.1f, 0.0f, 0.1f, 0, kInOrder},
    {"DcX1CutsBelowTheTop", kDcX1, NUM_MAX, 2999.96f, 0.0f, 2999.9f, 0, kInOrder},
    {"DcX10KeepsTheTopHundredth", kDcX10, NUM_MAX, 299.99f, 0.0f, 299.99f, 0, kInOrder},
    {"DcX10KeepsAHundredthAbove256", kDcX10, NUM_MAX, 256.02f, 0.0f, 256.02f, 0, kInOrder},
    {"DcX10KeepsTheBottomHundredth", kDcX10, NUM_MIN, -299.99f, 0.0f, -299.99f, 0, kInOrder},
    {"DcX10KeepsTheTop", kDcX10, NUM_MAX, 300.0f, 0.0f, 300.0f, 0, kInOrder},
    {"DcX10KeepsTheSmallestHundredth", kDcX10, NUM_MAX, 0.01f, 0.0f, 0.01f, 0, kInOrder},
    {"DcX10NudgeLifts12_33999", kDcX10, NUM_MAX, 12.33999f, 0.0f, 12.34f, 0, kInOrder},
    {"DcX10NudgeLeaves12_33998", kDcX10, NUM_MAX, 12.33998f, 0.0f, 12.33f, 0, kInOrder},
    {"AcCoarseKeepsTheTopHundredth", kAcCoarse, NUM_MAX, 2999.99f, 0.0f, 2999.99f, 0, kInOrder},
    {"AcFineKeepsTheTopHundredth", kAcFine, NUM_MAX, 1499.99f, 0.0f, 1499.99f, 0, kInOrder},
    {"AcFineKeepsTheTop", kAcFine, NUM_MAX, 1500.0f, 0.0f, 1500.0f, 0, kInOrder},
    {"AcFineNudgeLifts12_3399", kAcFine, NUM_MAX, 12.3399f, 0.0f, 12.34f, 0, kInOrder},
    {"AcFineNudgeLeaves12_3398", kAcFine, NUM_MAX, 12.3398f, 0.0f, 12.33f, 0, kInOrder},
    {"EqualLimitsAreAWindow", kDcX1, NUM_MIN, 10.0f, 10.0f, 10.0f, 0, kInOrder},
    {"LowerAboveUpperIsInverted", kDcX1, NUM_MIN, 20.0f, 10.0f, 20.0f, 1, kInverted},
    {"UpperBelowLowerIsInverted", kDcX1, NUM_MAX, 5.0f, 10.0f, 5.0f, 1, kInverted},
    {"CheckUsesTheTidiedValue", kDcX1, NUM_MAX, 9.99f, 9.95f, 9.9f, 1, kInverted},
};

class Tidy : public JudgementFixture, public testing::WithParamInterface<TidyCase> {};

TEST_P(Tidy, WritesTheEntryAndChecksTheWindow) {
    const TidyCase& c = GetParam();
    state::judge.Judge_sel = 1;
    ready(c.status);
    // Wide ranges, so that the values reach the tidy as typed.
    for (const int id : {NUM_MIN, NUM_MAX}) {
        SetCtrlAttribute(win(), id, ATTR_MIN_VALUE, -3000.0);
        SetCtrlAttribute(win(), id, ATTR_MAX_VALUE, 3000.0);
    }
    const int other = c.entry == NUM_MIN ? NUM_MAX : NUM_MIN;
    SetCtrlVal(win(), other, static_cast<double>(c.other));
    operate(c.entry, c.value);
    EXPECT_EQ(entry(c.entry), c.written);
    EXPECT_EQ(entry(other), c.other) << "the other entry is not written";
    EXPECT_EQ(state::judge.range_err, c.range_err);
    EXPECT_EQ(picture(), c.picture);
    const auto& j = state::judge;
    EXPECT_EQ(c.entry == NUM_MIN ? j.SVmin : j.SVmax, c.written) << "the commit stores it";
    EXPECT_EQ(c.entry == NUM_MIN ? j.SVmax : j.SVmin, 0.0f) << "the other stored limit stays";
}

INSTANTIATE_TEST_SUITE_P(Cases, Tidy, testing::ValuesIn(kTidy), testing_support::CaseName());

TEST_F(JudgementFixture, CommittingAnUpperLimitAboveClearsTheInvertedWindow) {
    ready(kDcX1);
    operate(NUM_MAX, 10.0);
    operate(NUM_MIN, 20.0);
    ASSERT_EQ(state::judge.range_err, 1);
    ASSERT_EQ(picture(), kInverted);
    operate(NUM_MAX, 25.0);
    EXPECT_EQ(state::judge.range_err, 0);
    EXPECT_EQ(picture(), kInOrder);
    EXPECT_EQ(state::judge.SVmin, 20.0f);
    EXPECT_EQ(state::judge.SVmax, 25.0f);
}

struct Sweep {
    uint8_t mode;
    int k;   // 10 for tenths, 100 for hundredths
    int top; // the range's top in those units
};

// Every value the operator can type with the decimals the mode keeps is kept as typed.
TEST(TidyLimit, KeepsEveryValueTypedWithTheKeptDecimals) {
    for (const Sweep s : {Sweep{0, 10, 30000}, Sweep{1, 100, 30000}, Sweep{2, 100, 300000},
                          Sweep{3, 100, 150000}}) {
        int lost = 0;
        for (int n = -s.top; n <= s.top; ++n) {
            const float typed = static_cast<float>(n / static_cast<double>(s.k));
            if (tidyLimit(typed, s.mode) != typed && ++lost <= 3)
                ADD_FAILURE() << "mode " << int(s.mode) << ": " << typed << " became "
                              << tidyLimit(typed, s.mode);
        }
        EXPECT_EQ(lost, 0) << "mode " << int(s.mode);
    }
}

// No entry's range admits such values, and the settings load takes a limit that is no number as
// 0.0; should one reach the tidy all the same, it is kept as it is rather than cut.
TEST(TidyLimit, ValuesTheIntegerStepCannotHoldAreNotCut) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(std::isnan(tidyLimit(std::nanf(""), 0)));
    EXPECT_TRUE(std::isnan(tidyLimit(std::nanf(""), 1)));
    EXPECT_EQ(tidyLimit(inf, 0), inf);
    EXPECT_EQ(tidyLimit(-inf, 3), -inf);
    EXPECT_EQ(tidyLimit(inf, 1), 300.0f) << "DC x10 still clamps";
    EXPECT_EQ(tidyLimit(3.0e9f, 0), 3.0e9f);
    EXPECT_EQ(tidyLimit(-3.0e8f, 2), -3.0e8f);
}

} // namespace
