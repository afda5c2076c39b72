// The sample code: how readings and trigger captures are stored, and how the writer reads them.
#include "recording/sample_code.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One row of the decode table: the stored code, then the value, trigger flag and coarse flag that
// decodeSampleCode must give back for it; name only labels the instantiated case.
struct CodeCase {
    const char* name;
    int32_t code;
    int32_t value;
    bool trigger;
    bool coarse;
};
// gtest finds this PrintTo by argument lookup, so failure messages and parameter listings show
// just the case name rather than a dump of the struct.
void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << c.name;
}

class Decode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(Decode, TakesTheMarkersOff) {
    const CodeCase& c = GetParam();
    const DecodedSample d = decodeSampleCode(c.code);
    EXPECT_EQ(d.value, c.value);
    EXPECT_EQ(d.trigger, c.trigger);
    EXPECT_EQ(d.coarse, c.coarse);
}

// The rows pin the ranges: under 1000000 in magnitude a code is a plain reading, so 999999 and
// -999999 stay plain; the codes from 2000000 to 2150000 are coarse AC readings with 2000000 taken
// off, so 2012340 gives 12340; the trigger codes between have 1000000 taken off toward zero, so
// -1000123 gives -123 and 1532767 gives 532767 with coarse false.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decode,
    ::testing::Values(CodeCase{"DcNorth", 32700, 32700, false, false},
                      CodeCase{"DcSouth", -32700, -32700, false, false},
                      CodeCase{"AcFine", 15000, 15000, false, false},
                      CodeCase{"AcCoarse", 2012340, 12340, false, true},
                      CodeCase{"AcCoarseZero", 2000000, 0, false, true},
                      CodeCase{"AcCoarseTop", 2150000, 150000, false, true},
                      CodeCase{"OverNorth", 500000, 500000, false, false},
                      CodeCase{"OverSouth", -500000, -500000, false, false},
                      CodeCase{"TriggerNorth", 1000123, 123, true, false},
                      CodeCase{"TriggerSouth", -1000123, -123, true, false},
                      CodeCase{"TriggerZero", -1000000, 0, true, false},
                      CodeCase{"TriggerCoarse", 1012340, 12340, true, false},
                      CodeCase{"TriggerOverNorth", 1532767, 532767, true, false},
                      CodeCase{"TriggerOverSouth", -1532768, -532768, true, false},
                      CodeCase{"TriggerOverZero", -1500000, -500000, true, false},
                      CodeCase{"JustBelowTrigger", 999999, 999999, false, false},
                      CodeCase{"JustAboveTriggerSouth", -999999, -999999, false, false}),
    testing_support::CaseName());

// The trigger code adds 1000000 on the reading's side of zero; zero goes to the negative side, so
// -1000000 decodes as a zero capture. With true it adds a further 500000: 32767 becomes 1000000 +
// 500000 + 32767 = 1532767, and 0 becomes -1500000.
TEST(TriggerCode, MovesTheCountAwayFromZero) {
    EXPECT_EQ(triggerSampleCode(123, false), 1000123);
    EXPECT_EQ(triggerSampleCode(-123, false), -1000123);
    EXPECT_EQ(triggerSampleCode(0, false), -1000000);
    EXPECT_EQ(triggerSampleCode(12340, false), 1012340);
    EXPECT_EQ(triggerSampleCode(32767, true), 1532767);
    EXPECT_EQ(triggerSampleCode(-32768, true), -1532768);
    EXPECT_EQ(triggerSampleCode(0, true), -1500000);
}

} // namespace
