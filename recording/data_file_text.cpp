/*
 * Writes the measured data file as text: the header lines come from the link, record and judge
 * state and the main window's controls, then one row follows per stored sample code. Every write
 * goes through a single Out, which skips all writes after the first failure, so writeDataFile only
 * has to report whether everything went through. The header reads the judgement switch and limits
 * once and hands them to every row, so all rows are judged against the same window. Units and
 * scales follow mea_Unit and measure_mode as they stand when the file is written.
 */
#include "recording/data_file_text.h"

#include "judgement/judge_rule.h"
#include "link/protocol.h"
#include "link/value_text.h"
#include "panel/QV538_Monitor.h"
#include "platform/fmt/fmt.h"
#include "platform/ui/userint.h"
#include "recording/record_steps.h"
#include "recording/sample_code.h"
#include "state/judge_state.h"
#include "state/link_state.h"
#include "state/record_state.h"
#include "state/window_state.h"

#include <cmath>
#include <cstdlib>

namespace {

// Written twice in place of the limits line and the polarity line when judgement is off, so the
// header has the same number of lines either way.
constexpr const char* kHyphens = "%s<-------------------------------,\n";

// One formatted write after another, until one fails.
struct Out {
    int handle;
    // Sticky: once FmtFile returns a negative result, later calls write nothing and ok stays
    // false.
    bool ok = true;
    template <typename... Args> void operator()(const char* format, Args... args) {
        if (ok && FmtFile(handle, format, args...) < 0) ok = false;
    }
};

// Any other mea_Unit writes gauss.
bool inMilliTesla() {
    return state::link.mea_Unit == 0;
}

template <typename T> T control(int id) {
    T value{};
    GetCtrlVal(state::window.mWin, id, &value);
    return value;
}

// A count on the scale of DC x1 and the AC coarse range, or on the finer one.
void peakValue(Out& out, int32_t pk, bool coarse) {
    // Example: a count of 1234 on the coarse scale prints as 123.4 mT or 1234 G, and on the fine
    // scale as 12.34 mT or 123.4 G.
    if (coarse && inMilliTesla())
        out("%s<%f[p1] [mT], \n", pk / 10.0);
    else if (coarse)
        out("%s<%f[p0] [G], \n", static_cast<double>(pk));
    else if (inMilliTesla())
        out("%s<%f[p2] [mT], \n", pk / 100.0);
    else
        out("%s<%f[p1] [G], \n", pk / 10.0);
}

void peakDashes(Out& out) {
    out(inMilliTesla() ? "%s<----- [mT],\n" : "%s<----- [G],\n");
}

// Unlike the peak readout, an AC peak of 15000 or more without the coarse flag is written on
// the coarse scale.
void peakLine(Out& out) {
    const auto& s = state::link;
    const int32_t pk = std::abs(s.Peak_value);
    if (!isDcMode(s.measure_mode)) {
        const bool coarseKind = s.Peak_AC_Kind != 0;
        out("%s<Peak value:,");
        if (pk >= AC_COUNT_LIMIT && coarseKind)
            peakDashes(out);
        else
            peakValue(out, pk, coarseKind || pk >= AC_COUNT_LIMIT);
        return;
    }
    out(s.Peak_value > 0 ? "%s<Peak value:, [N]"
                         : (s.Peak_value < 0 ? "%s<Peak value:, [S]" : "%s<Peak value:,  "));
    // In DC, counts above DC_COUNT_LIMIT print as dashes, with no unit in DC x1.
    if (pk <= DC_COUNT_LIMIT)
        peakValue(out, pk, s.measure_mode == MODE_DC_X1);
    else if (s.measure_mode == MODE_DC_X1)
        out("%s<----- ,\n");
    else
        peakDashes(out);
}

void recordLines(Out& out) {
    const auto& r = state::rec;
    const float cycle = control<float>(NUM_recTIME);
    if (r.continue_rec != 0)
        out("%s<Record Cycle:, Disable,\n");
    else
        out("%s<Record Cycle:,%f[p1] [SEC],\n", cycle);
    out("%s<Data Counts:,%d,\n", r.data_count);
    if (r.continue_rec != 0) {
        out("%s<Measured Time:,Random(Triger only),\n");
        return;
    }
    // Trigger rows are left out of the time. Example: a 0.5 s cycle gives 5 tenths, and 130 codes
    // with 10 triggers give 5*120/10 = 60 s, shown as "1 [Min] 0 [Sec]"; integer division drops
    // any fraction.
    const int seconds = recordCycleTenths(cycle) * (r.data_count - r.TRIG_cnt) / 10;
    out("%s<Measured Time:,%d [Min] %d [Sec],\n", seconds / 60, seconds % 60);
}

struct Judgement {
    bool on = false;
    float lower = 0;
    float upper = 0;
};

// The limits are read only when judgement is on. When it is off they stay 0 and the rows write
// magnitudes with a blank judgement column.
Judgement judgementLines(Out& out) {
    const auto& s = state::link;
    Judgement j;
    j.on = control<int>(CHECK_JUDGE) != 0;
    out(j.on ? "%s<Judgment:,enable,\n" : "%s<Judgment:,disable,\n");
    if (!j.on) {
        out(kHyphens);
        out(kHyphens);
        return j;
    }
    j.lower = control<float>(NUM_MIN);
    j.upper = control<float>(NUM_MAX);
    out(inMilliTesla() ? "%s<Jud.min:,%f[p1] [mT],Jud.max:,%f[p1] [mT],\n"
                       : "%s<Jud.min:,%f[p1] [G],Jud.max:,%f[p1] [G],\n",
        j.lower, j.upper);
    // This is the same rule as the row's byMagnitude: the signed value is judged only in DC with
    // Judge_sel set.
    const bool signedValues = isDcMode(s.measure_mode) && state::judge.Judge_sel != 0;
    out(signedValues ? "%s<Determine, POL.:, +(N)-(S),\n" : "%s<Determine POL.:, None,\n");
    return j;
}

Judgement header(Out& out) {
    const auto& r = state::rec;
    const uint8_t mode = state::link.measure_mode;
    out("%s<QV-538max Tesla Meter measured data file,\n");
    out("%s<*********************************************,\n");
    out("%s<Start Time:,%d.%d[w2p0].%d[w2p0] %d[w2p0]:%d[w2p0],\n", r.year, r.mon, r.day, r.hr,
        r.min);
    out(inMilliTesla() ? "%s<Unit:,  mT[milli-Tesla],\n" : "%s<Unit:,  G[Gauss],\n");
    out("%s<Mode:,");
    out(mode == MODE_DC_X1 ? "%s< DCx1,\n"
                           : (mode == MODE_DC_X10 ? "%s< DCx10,\n" : "%s< AC-Auto,\n"));
    recordLines(out);
    peakLine(out);
    const Judgement j = judgementLines(out);
    out("%s<***********************************,\n");
    out(inMilliTesla() ? "%s<[No.],[Polarity],[value-mT],[Judgment],[Mark],\n"
                       : "%s<[No.],[Polarity],[value-G],[Judgment],[Mark],\n");
    return j;
}

// Every row is scaled, typed and judged by the measuring mode and unit at write time.
void row(Out& out, int number, int32_t code, const Judgement& j) {
    const auto& s = state::link;
    const DecodedSample d = decodeSampleCode(code);
    const bool dc = isDcMode(s.measure_mode);
    const bool x1 = s.measure_mode == MODE_DC_X1;
    const char* polarity = !dc || d.value == 0 ? "  " : (d.value > 0 ? "N " : "S ");
    const bool byMagnitude = dc && state::judge.Judge_sel == 0;
    // The value column holds magnitudes while the judgement is off; the polarity keeps the sign.
    float v = countInUnit(d.value, sampleCountsPerUnit(s.measure_mode, s.mea_Unit));
    if (byMagnitude || !j.on) v = std::fabs(v);
    const char* judged = "   ";
    // The window is applied to v as it will be written, so after fabs where that applies.
    if (j.on) judged = judgeWindow(v, j.lower, j.upper) == JUDGE_OK ? "OK " : "NG ";
    const char* mark = d.trigger ? "T " : "   ";
    // The bound is 5000 for mT outside DC x1, else 50000. A value outside it prints "-----" but is
    // still judged and marked.
    const float bound = !x1 && inMilliTesla() ? 5000.0f : 50000.0f;
    if (!(v > -bound && v < bound))
        out("%s< %d, %s, %s, %s, %s,\n", number, polarity, "-----", judged, mark);
    else if (x1 || d.coarse)
        out(inMilliTesla() ? "%s< %d, %s, %f[p1] , %s, %s,\n" : "%s< %d, %s, %f[p0] , %s, %s,\n",
            number, polarity, v, judged, mark);
    else
        out(inMilliTesla() ? "%s< %d, %s, %f[p2] , %s, %s,\n" : "%s< %d, %s, %f[p1] , %s, %s,\n",
            number, polarity, v, judged, mark);
}

} // namespace

bool writeDataFile(int handle) {
    Out out{handle};
    const Judgement j = header(out);
    const auto& r = state::rec;
    // Rows are numbered from 1. A failed header write means no row is attempted, and a failed row
    // stops the rest.
    for (int i = 0; i < r.data_count && out.ok; ++i) row(out, i + 1, r.data_buf[i], j);
    return out.ok;
}
