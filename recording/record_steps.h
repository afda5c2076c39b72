// Steps that the recording's operations share among themselves.
#pragma once

#include <cstdint>

// Whole tenths of a second in a record cycle entry: 1.0 s gives 10, 0.7 s gives 7. The small
// addend keeps a float just below a tenth (0.7f is 0.69999999) on that tenth.
inline int32_t recordCycleTenths(float seconds) {
    return static_cast<int32_t>((seconds + 0.00001) * 10);
}

// A new chunk: the start stamp from the clock, the recording name with `letter` ('R' at START,
// 'C' at a rollover) shown, the store and its counters emptied.
void beginChunk(char letter);
// TEXTMSG_DATACOUNT := data_count.
void showDataCount();
// STOP: the recording ends with its file offered, the kind box is undimmed again and a
// trigger-only recording gives the trigger back as it found it. Also the error stop.
void stopRecording();
// The rollover at 12000 codes: the chunk's file, then a new "C" chunk.
void recorded_ReRecord();
// The measured data file of the stored codes, through the save dialog; the timer is off
// meanwhile and on again afterwards.
void File_save();
// The measured data file of the stored codes at `path`, written whole or not at all (an old file
// of that name stays as it was); false with the reason's errno-style code in `error`.
bool writeDataFileAt(const char* path, int& error);
