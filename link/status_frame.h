// Status frames: the meter's power, loading, unit, mode, peak kind, power-off and error state.
#pragma once

#include <cstdint>

// One status frame whose checksum matched. False when it reports the meter off: the decoder
// ends there, without the rest of the slot and without the readout step.
bool statusFrameSteps(uint8_t status, uint8_t error);
