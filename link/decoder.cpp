#include "link/decoder.h"

#include "link/protocol.h"
#include "link/readouts.h"
#include "link/status_frame.h"
#include "state/link_state.h"

#include <algorithm>
#include <span>

namespace {

bool checksumMatches(std::span<const uint8_t> frame) {
    const auto len = static_cast<uint8_t>(frame.size() - 1);
    return check_sum_cal(frame.data(), len) == frame[len];
}

bool isMeasureType(uint8_t type) {
    return (type & FRAME_TYPE_MASK) == FRAME_MEASURE;
}

// The frame scan: status frames, measurement frames, then the readout step unless a status frame
// reported the meter off. Never reads outside `bytes`.
void scan(std::span<const uint8_t> bytes) {
    auto& s = state::link;
    s.buf_count = 0;
    bool measured = false;
    std::size_t p = 0;
    while (p < bytes.size()) {
        if (bytes[p] != STX) {
            ++p;
            continue;
        }
        // No frame is carried into the next slot: a cut one ends the scan.
        if (p + 1 >= bytes.size()) break;
        const uint8_t type = bytes[p + 1];
        const std::size_t len = type == FRAME_STATUS ? FRAME_STATUS_LEN : FRAME_MEASURE_LEN;
        if (bytes.size() - p < len) break;
        const auto frame = bytes.subspan(p, len);
        if (type == FRAME_STATUS) {
            if (checksumMatches(frame) && !status_frame_steps(frame[2], frame[3])) return;
        } else if (isMeasureType(type) && checksumMatches(frame) && s.power_state == 1) {
            measure_frame_steps(frame.first<FRAME_MEASURE_LEN>());
            measured = true;
        }
        p += len;
    }
    readout_step(measured);
}

} // namespace

void RX_cmd_Data_Anal() {
    auto& s = state::link;
    scan({s.rxbuf, std::min<std::size_t>(s.rx_cnt, sizeof s.rxbuf)});
}
