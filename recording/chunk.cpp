/*
 * Starts a recording chunk: stamps the start time into the record state and builds the file name
 * from it. It then shows that name, zeroes the count, tick, trigger and buffer counters, and shows
 * the zero count.
 */
#include "panel/QV538_Monitor.h"
#include "panel/paint.h"
#include "platform/fmt/fmt.h"
#include "platform/util/datetime.h"
#include "recording/record_steps.h"
#include "state/link_state.h"
#include "state/record_state.h"

namespace {

void readStartStamp() {
    auto& r = state::rec;
    GetSystemDate(&r.mon, &r.day, &r.year);
    CVI_GetSystemTime(&r.hr, &r.min, &r.sec);
}

// "R230216-0905-07.csv" for a START on 16 February 2023 at 09:05:07.
void makeRecordingName(char letter) {
    auto& r = state::rec;
    const char prefix[] = {letter, '\0'};
    // [w2p0] pads to two digits with zeros, and year % 100 keeps the last two digits of the year.
    Fmt(r.file_name, "%s<%s%d[w2p0]%d[w2p0]%d[w2p0]-%d[w2p0]%d[w2p0]-%d[w2p0]", prefix,
        r.year % 100, r.mon, r.day, r.hr, r.min, r.sec);
    Fmt(r.file_name, "%s<%s.csv", r.file_name);
}

} // namespace

void showDataCount() {
    char text[8];
    Fmt(text, "%s<%i", state::rec.data_count);
    paint::text(TEXTMSG_DATACOUNT, text);
}

void beginChunk(char letter) {
    auto& r = state::rec;
    // Stamped first, because the name is built from these fields.
    readStartStamp();
    makeRecordingName(letter);
    paint::text(TEXTMSG_FNAME, r.file_name);
    r.data_count = 0;
    r.measure_Tick = 0;
    r.TRIG_cnt = 0;
    state::link.buf_count = 0;
    showDataCount();
}
