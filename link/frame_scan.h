// The frame scan of a receive slot: finds the meter's frames in a run of bytes by their start
// byte and type. Pure: no program state, no panel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

enum class FrameKind : uint8_t {
    Status,  // type 0xA1, 5 bytes
    Measure, // type AND 0xF7 is 0xA2, 7 bytes
    Other,   // any other type: stepped over as 7 bytes, checksum not compared
};

struct MeterFrame {
    FrameKind kind;
    std::size_t at;                 // position of its start byte among the scanned bytes
    std::span<const uint8_t> bytes; // the whole frame, start byte first
    bool checksumOk;                // always false for FrameKind::Other

    uint8_t type() const { return bytes[1]; }
    // Status frames.
    uint8_t status() const { return bytes[2]; }
    uint8_t error() const { return bytes[3]; }
    // Measurement frames: signed 16-bit counts, high byte first.
    int16_t value() const { return field(2); }
    int16_t peak() const { return field(4); }

private:
    int16_t field(std::size_t i) const {
        return static_cast<int16_t>((bytes[i] << 8) | bytes[i + 1]);
    }
};

// The next whole frame at or after `pos`, with `pos` moved just past it. Bytes before a start byte
// are stepped over one at a time. Nothing when no start byte is left or when the frame it starts
// is cut off by the end of `bytes`: no frame is carried into the next slot, so that ends the scan.
std::optional<MeterFrame> nextFrame(std::span<const uint8_t> bytes, std::size_t& pos);
