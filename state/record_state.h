// Program-wide variables of the recording.
#pragma once

#include "platform/util/path_size.h"

#include <cstdint>

namespace state {

struct RecordState {
    uint8_t recording_data = 0;
    uint8_t continue_rec = 0; // 1: trigger-only recording
    uint8_t rec_sw_active = 0;
    uint8_t auto_off_bak = 0;
    uint8_t bakup_Trig_mode = 0;
    uint16_t data_count = 0;
    uint16_t measure_Tick = 0;
    int32_t rec_Tgap = 0; // record cycle in ticks of 0.1 s
    int32_t TRIG_cnt = 0;
    // Only the first 12000 are ever written: the rollover follows the 12000th append.
    int32_t data_buf[12010] = {};
    char file_name[MAX_PATHNAME_LEN] = {};
    // the start stamp of the current chunk
    int year = 0;
    int mon = 0;
    int day = 0;
    int hr = 0;
    int min = 0;
    int sec = 0;
    // A close by a signal could keep the rows in no folder, or fail to save the settings: the
    // exit status says so.
    uint8_t rows_kept_nowhere = 0;
    uint8_t settings_not_saved = 0;
    // The load could not make the settings file: its absence at the close is no operator's.
    uint8_t settings_not_made = 0;
};

extern RecordState rec;

} // namespace state
