// Meter frames as the tests write them, with the checksum worked out here, not by the code under
// test.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace frames {

using Bytes = std::vector<uint8_t>;

inline Bytes sealed(Bytes body) {
    uint8_t sum = 0;
    for (const uint8_t b : body) sum = static_cast<uint8_t>(sum + b);
    body.push_back(static_cast<uint8_t>(255 - sum));
    return body;
}

inline Bytes status(uint8_t st, uint8_t er = 0) {
    return sealed({0x02, 0xA1, st, er});
}

inline Bytes measure(uint8_t type, int16_t value, int16_t peak = 0) {
    const auto v = static_cast<uint16_t>(value);
    const auto p = static_cast<uint16_t>(peak);
    return sealed({0x02, type, static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
                   static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p)});
}

inline Bytes join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Status bytes: meter on, not loading, in each mode; add 0x02 for G, 0x04 loading, 0x08 over
// range, 0x10 automatic power-off disabled, 0x20 peak in coarse resolution.
constexpr uint8_t kOff = 0x00;
constexpr uint8_t kDcX1 = 0x01;
constexpr uint8_t kDcX10 = 0x41;
constexpr uint8_t kAcCoarse = 0x81;
constexpr uint8_t kAcFine = 0xC1;
constexpr uint8_t kGauss = 0x02;
constexpr uint8_t kLoading = 0x04;
constexpr uint8_t kOver = 0x08;
constexpr uint8_t kPeakCoarse = 0x20;

constexpr uint8_t kFine = 0xA2;
constexpr uint8_t kCoarse = 0xAA;

} // namespace frames
