// Held in place until the recording, the settings file and the spreadsheet launch are built.
#include "recording/recording.h"

void record_off_fun(uint8_t) {}
void record_add_fun(int32_t, SampleKind) {}
void record_cycle_step() {}
void SetValue_Load() {}
void SetValue_Save() {}

int record_fun(int, int, int, void*, int, int) {
    return 0;
}
int recTime(int, int, int, void*, int, int) {
    return 0;
}
int Rec_kind_select(int, int, int, void*, int, int) {
    return 0;
}
int excel_open(int, int, int, void*, int, int) {
    return 0;
}
