/*
 * Builds and sends the meter's three-byte command frames, with the checksum that every frame ends
 * in.
 */
#include "link/protocol.h"

#include "platform/rs232/rs232.h"
#include "state/link_state.h"

uint8_t check_sum_cal(const uint8_t* buf, uint8_t len) {
    uint8_t sum = 0;
    for (uint8_t i = 0; i < len; ++i) sum = static_cast<uint8_t>(sum + buf[i]);
    // Example: bytes 0x02, 0xC6 sum to 0xC8, and 0xC8 XOR 0xFF is 0x37.
    return sum ^ 0xFF;
}

void transmitt(uint8_t len) {
    auto& s = state::link;
    ComWrt(s.comport, reinterpret_cast<const char*>(s.txbuf), len);
}

void Trans_cmd(uint8_t cmd) {
    auto& s = state::link;
    s.txbuf[0] = STX;
    s.txbuf[1] = cmd;
    s.txbuf[2] = check_sum_cal(s.txbuf, 2);
    s.tx_safe_cnt = 2;
    transmitt(FRAME_COMMAND_LEN);
}
