// The measurement frames and the live readouts: the second half of the reply decoder.
#pragma once

#include "link/frame_scan.h"
#include "recording/sample_code.h"

// One measurement frame (checksum matched, meter on): value, peak, live judgement
// and its lamps, over-range test, AC range, and its sample code appended to stby_buf.
void measureFrameSteps(const MeterFrame& frame);

// A polarity lamp by the sign of a count: "N" blue, "S" red; 0 blanks it and keeps its colour.
// The live readout and the trigger readout share it.
void polarityLamp(int id, int32_t count);

// Once after the frame scan of a slot that did not end at a meter-off status: the polarity lamp,
// the live and peak readouts when `measured` (the slot decoded a measurement frame), then the
// end of the record-button lock.
void readoutStep(bool measured);
