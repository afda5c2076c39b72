#include "recording/recording.h"
#include "state/link_state.h"
#include "state/record_state.h"

// The batch is never cleared, so a tick without a new receive slot stores its codes again.
void recordCycleStep() {
    auto& r = state::rec;
    auto& s = state::link;
    if (r.recording_data != 1 || r.continue_rec != 0) return;
    if (++r.measure_Tick != r.rec_Tgap) return;
    r.measure_Tick = 0;
    int32_t code = s.stby_buf[0];
    // At one tick per cycle the first and the second code take turns.
    if (r.rec_Tgap == 1) {
        code = s.stby_buf[s.alt_sample == 0 ? 0 : 1];
        s.alt_sample = s.alt_sample == 0 ? 1 : 0;
    }
    record_add_fun(code, SAMPLE_CYCLIC);
}
