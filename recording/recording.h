// Recording control: START and STOP, the record cycle and kind, the sample store's append, and
// the ends of a recording at close and on a lost link.
#pragma once

#include "recording/sample_code.h"

#include <cstdint>

// Ends the running recording; save 1 writes a data file when codes are stored.
void record_off_fun(uint8_t save);
// Appends one sample code; the rollover at 12000 codes, the error stop. Only while recording.
void record_add_fun(int32_t code, SampleKind kind);
// The last step of every timer tick: stores a sample every record cycle of a cyclic recording.
void recordCycleStep();
// The window is closing: a running recording ends as at STOP with its file offered, and an
// automatic power-off toggle that a recording owes the meter is sent at once. True when it was
// sent. The timer is left off.
bool endRecordingAtClose();
// The link is lost: a running recording ends as at STOP with its file offered. The timer is left
// off.
void endRecordingOnLinkLoss();

int record_fun(int panel, int control, int event, void* callbackData, int eventData1,
               int eventData2);
int recTime(int panel, int control, int event, void* callbackData, int eventData1, int eventData2);
int Rec_kind_select(int panel, int control, int event, void* callbackData, int eventData1,
                    int eventData2);
