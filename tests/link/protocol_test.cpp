// Command frames and the checksum rule.
#include "link/port_check.h"
#include "link/protocol.h"
#include "state/link_state.h"
#include "tests/support/system_fixture.h"

#include <vector>

namespace {

// The checksum is 0xFF XOR the byte sum taken modulo 256. For example, 0x02+0xA1+0x41+0x00 = 0xE4
// and 0xFF^0xE4 = 0x1B. With no bytes the sum is 0, so the result is 0xFF.
TEST(Checksum, IsFfXorTheByteSum) {
    const struct {
        std::vector<uint8_t> bytes;
        uint8_t expected;
    } cases[] = {
        {{}, 0xFF},
        {{0x02, 0xA1, 0x41, 0x00}, 0x1B},
        {{0x02, 0xA2, 0xFF, 0x38, 0x00, 0xC8}, 0x5C},
        {{0xFF, 0xFF, 0x03}, 0xFE}, // the sum wraps at 256
    };
    for (const auto& c : cases)
        EXPECT_EQ(check_sum_cal(c.bytes.data(), static_cast<uint8_t>(c.bytes.size())), c.expected)
            << c.bytes.size() << " bytes";
}

class CommandFrame : public testing_support::SystemFixture {};

TEST_F(CommandFrame, EachCodeLeavesAsItsThreeBytesAndLocksTheButtons) {
    publishPort("COM7");
    // Publishing COM7 lets UsbPortCheck succeed, so the frames below land in the fake port's
    // written bytes.
    ASSERT_EQ(UsbPortCheck(), 0);
    const struct {
        uint8_t code;
        std::vector<uint8_t> frame;
    } cases[] = {{CMD_POWER, {0x02, 0xC1, 0x3C}},
                 {CMD_ZERO, {0x02, 0xC3, 0x3A}},
                 {CMD_MODE, {0x02, 0xC4, 0x39}},
                 {CMD_AUTO_OFF, {0x02, 0xC5, 0x38}},
                 {CMD_POLL, {0x02, 0xC6, 0x37}}};
    for (const auto& c : cases) {
        // Clearing the written bytes and the lock before each case makes each case see only its
        // own three bytes and the lock that Trans_cmd set itself. For example, 0x02+0xC1 = 0xC3
        // and 0xFF^0xC3 = 0x3C.
        serial.written.clear();
        state::link.tx_safe_cnt = 0;
        Trans_cmd(c.code);
        EXPECT_EQ(serial.written, c.frame) << int(c.code);
        EXPECT_EQ(state::link.tx_safe_cnt, 2);
    }
}

} // namespace
