/*
 * Finds the meter's frames in a slot's bytes: it skips to the next start byte, sizes the frame by
 * its type byte, and compares the checksum only for status and measurement frames.
 */
#include "link/frame_scan.h"

#include "link/protocol.h"

namespace {

FrameKind kindOf(uint8_t type) {
    if (type == FRAME_STATUS) return FrameKind::Status;
    return (type & FRAME_TYPE_MASK) == FRAME_MEASURE ? FrameKind::Measure : FrameKind::Other;
}

bool checksumMatches(std::span<const uint8_t> frame) {
    const auto len = static_cast<uint8_t>(frame.size() - 1);
    // The last byte holds the checksum of every byte before it, so a 7-byte frame sums its first
    // 6.
    return check_sum_cal(frame.data(), len) == frame[len];
}

} // namespace

std::optional<MeterFrame> nextFrame(std::span<const uint8_t> bytes, std::size_t& pos) {
    std::size_t at = pos;
    while (at < bytes.size() && bytes[at] != STX) ++at;
    // pos goes to the end first, so a failed search or a cut-off frame also ends the caller's
    // loop.
    pos = bytes.size();
    if (at + 1 >= bytes.size()) return std::nullopt;
    const FrameKind kind = kindOf(bytes[at + 1]);
    const std::size_t len = kind == FrameKind::Status ? FRAME_STATUS_LEN : FRAME_MEASURE_LEN;
    if (bytes.size() - at < len) return std::nullopt;
    const auto frame = bytes.subspan(at, len);
    pos = at + len;
    return MeterFrame{kind, at, frame, kind != FrameKind::Other && checksumMatches(frame)};
}
