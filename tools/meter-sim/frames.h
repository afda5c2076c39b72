// The meter's side of the wire: frames it sends and the command frames it hears.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace sim {

inline constexpr uint8_t kStx = 0x02;
inline constexpr uint8_t kStatusType = 0xA1;
inline constexpr uint8_t kFineType = 0xA2;
inline constexpr uint8_t kCoarseType = 0xAA;

// 0xFF XOR the 8-bit sum of the bytes.
uint8_t checksum(std::span<const uint8_t> bytes);

std::array<uint8_t, 5> statusFrame(uint8_t status, uint8_t error);
std::array<uint8_t, 7> measureFrame(uint8_t type, int16_t value, int16_t peak);

struct Heard {
    enum Kind { Nothing, Command, BadChecksum } kind = Nothing;
    uint8_t code = 0;
    uint8_t sum = 0; // the checksum byte that came with it
};

// Command frames (02 CC CS) fed one byte at a time. Anything before a start byte is skipped, and
// a start byte where a code or checksum was due starts the frame anew.
class CommandParser {
public:
    Heard feed(uint8_t byte);

private:
    int have_ = 0;
    uint8_t code_ = 0;
};

// "power", "zero", "mode", "apo", "poll" or "unknown".
const char* commandName(uint8_t code);

} // namespace sim
