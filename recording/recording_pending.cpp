// Held in place until the recording is built.
#include "recording/recording.h"

void record_off_fun(uint8_t) {}
void record_add_fun(int32_t, SampleKind) {}
void record_cycle_step() {}

int record_fun(int, int, int, void*, int, int) {
    return 0;
}
int recTime(int, int, int, void*, int, int) {
    return 0;
}
int Rec_kind_select(int, int, int, void*, int, int) {
    return 0;
}
