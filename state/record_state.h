// Program-wide variables of the recording.
#pragma once

#include <cstdint>

namespace state {

struct RecordState {
    uint8_t recording_data = 0;
    uint8_t continue_rec = 0;
    uint8_t rec_sw_active = 0;
    uint16_t data_count = 0;
};

extern RecordState rec;

} // namespace state
