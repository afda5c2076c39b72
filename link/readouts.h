// The measurement frames and the live readouts: the second half of the reply decoder.
#pragma once

#include "link/protocol.h"
#include "recording/sample_code.h"

#include <cstdint>
#include <span>

// One measurement frame (all 7 bytes, checksum matched, meter on): value, peak, live judgement
// and its lamps, over-range test, AC range, and its sample code appended to stby_buf.
void measure_frame_steps(std::span<const uint8_t, FRAME_MEASURE_LEN> frame);

// Once after the frame scan of a slot that did not end at a meter-off status: the polarity lamp,
// the live and peak readouts when `measured` (the slot decoded a measurement frame), then the
// end of the record-button lock.
void readout_step(bool measured);
