/*
 * Decodes one receive slot: walks its bytes frame by frame with nextFrame, runs the status or
 * measurement steps on each frame whose checksum matches, then the readout step once.
 */
#include "link/decoder.h"

#include "link/frame_scan.h"
#include "link/readouts.h"
#include "link/status_frame.h"
#include "state/link_state.h"

#include <algorithm>

void RX_cmd_Data_Anal() {
    auto& s = state::link;
    const std::span<const uint8_t> bytes{s.rxbuf, std::min<std::size_t>(s.rx_cnt, sizeof s.rxbuf)};
    // The slot's batch of sample codes starts empty; each measurement frame appends one.
    s.buf_count = 0;
    bool measured = false;
    std::size_t pos = 0;
    while (const std::optional<MeterFrame> f = nextFrame(bytes, pos)) {
        if (!f->checksumOk) continue;
        if (f->kind == FrameKind::Status) {
            // A meter-off report ends the slot, without the readout step.
            if (!statusFrameSteps(f->status(), f->error())) return;
        } else if (f->kind == FrameKind::Measure && s.power_state == 1) {
            measureFrameSteps(*f);
            measured = true;
        }
    }
    readoutStep(measured);
}
