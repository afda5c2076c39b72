#include "recording/record_steps.h"
#include "recording/recording.h"
#include "state/link_state.h"
#include "state/record_state.h"

void record_add_fun(int32_t code, SampleKind kind) {
    auto& r = state::rec;
    r.data_buf[r.data_count] = code;
    ++r.data_count;
    showDataCount();
    // Only a cyclic recording's measured time leaves trigger rows out.
    if (kind == SAMPLE_TRIGGER) r.TRIG_cnt = r.continue_rec == 0 ? r.TRIG_cnt + 1 : 0;
    if (r.data_count == REC_MAX_COUNT) recorded_ReRecord();
    if (state::link.error_gen == 1) stopRecording();
}

// A cancelled dialog drops the chunk; the recording goes on under the next name either way.
void recorded_ReRecord() {
    state::rec.file_name[0] = 'C';
    File_save();
    beginChunk('C');
}
