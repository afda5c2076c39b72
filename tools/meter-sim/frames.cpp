/*
 * Builds the status and measurement frames the meter sends, each ending in a checksum of the bytes
 * before it. Command frames are reassembled from single bytes by a parser with three states.
 */
#include "tools/meter-sim/frames.h"

namespace sim {

uint8_t checksum(std::span<const uint8_t> bytes) {
    uint8_t sum = 0;
    // The sum wraps at 256: for 02 A1 it is A3, and A3 XOR FF gives 5C.
    for (const uint8_t b : bytes) sum = static_cast<uint8_t>(sum + b);
    return static_cast<uint8_t>(sum ^ 0xFF);
}

std::array<uint8_t, 5> statusFrame(uint8_t status, uint8_t error) {
    std::array<uint8_t, 5> f = {kStx, kStatusType, status, error, 0};
    f[4] = checksum(std::span(f).first(4));
    return f;
}

std::array<uint8_t, 7> measureFrame(uint8_t type, int16_t value, int16_t peak) {
    // Going through uint16_t gives the two's-complement bytes, high byte first, so -1 becomes FF
    // FF.
    const auto high = [](int16_t v) { return static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8); };
    const auto low = [](int16_t v) {
        return static_cast<uint8_t>(static_cast<uint16_t>(v) & 0xFF);
    };
    std::array<uint8_t, 7> f = {kStx, type, high(value), low(value), high(peak), low(peak), 0};
    f[6] = checksum(std::span(f).first(6));
    return f;
}

// have_ is 0 while waiting for a start byte, 1 while waiting for the code and 2 while waiting for
// the checksum.
Heard CommandParser::feed(uint8_t byte) {
    if (have_ == 0) {
        if (byte == kStx) have_ = 1;
        return {};
    }
    if (have_ == 1) {
        if (byte != kStx) {
            code_ = byte;
            have_ = 2;
        }
        return {};
    }
    const uint8_t frame[] = {kStx, code_};
    // For the poll code C6 the expected checksum is (02 + C6) XOR FF = 37.
    if (byte == checksum(frame)) {
        have_ = 0;
        return {Heard::Command, code_, byte};
    }
    have_ = byte == kStx ? 1 : 0;
    return {Heard::BadChecksum, code_, byte};
}

const char* commandName(uint8_t code) {
    switch (code) {
    case 0xC1:
        return "power";
    case 0xC3:
        return "zero";
    case 0xC4:
        return "mode";
    case 0xC5:
        return "apo";
    case 0xC6:
        return "poll";
    default:
        return "unknown";
    }
}

} // namespace sim
