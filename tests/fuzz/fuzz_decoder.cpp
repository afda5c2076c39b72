// Random bytes through the frame scan alone, then through receive slots into the reply decoder,
// with the panel loaded on the headless front end. The scan sees the whole input. The first byte
// switches judgement, buzzer, polarity, recording, trigger and the warning picture on or off, the
// second sets the slot size; the rest arrives at the port slot by slot. Any broken invariant
// aborts.
#include "link/frame_scan.h"
#include "link/port_check.h"
#include "link/protocol.h"
#include "link/readouts.h"
#include "link/timer_loop.h"
#include "panel/QV538_Monitor.h"
#include "platform/ui/frontend.h"
#include "platform/ui/userint.h"
#include "state/state.h"
#include "tests/fuzz/fuzz_world.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kMaxSlots = 32;

struct World : fuzzing::PanelWorld {
    World() { publishPort("COM7"); }
};

using fuzzing::require;

// A DC count in range (AC fine magnitudes lie within it), an over-range mark, or an AC coarse
// magnitude times 10 with its offset.
bool validSampleCode(int32_t code) {
    return code == SAMPLE_OVER || code == -SAMPLE_OVER || (code >= -32700 && code <= 32700) ||
           (code >= SAMPLE_AC_COARSE_OFFSET && code <= SAMPLE_AC_COARSE_OFFSET + 150000 &&
            code % 10 == 0);
}

void checkInvariants() {
    const auto& s = state::link;
    require(s.rx_cnt <= sizeof s.rxbuf, "rx_cnt within rxbuf");
    require(s.buf_count <= 36, "at most 36 frames in a slot");
    for (int i = 0; i < s.buf_count; ++i) require(validSampleCode(s.stby_buf[i]), "sample code");
    require(s.measure_mode <= 3 && s.mea_NG_OK <= 2 && s.tx_safe_cnt <= 2, "state ranges");
    const ui::Panel* p = ui::panelByHandle(state::window.mWin);
    require(p != nullptr, "panel");
    // Six characters at most, but for one case: an AC coarse value (times 10) followed in its
    // slot by a status frame of a DC mode is shown once in the DC scale, "15000.0" at worst.
    for (const int id : {TEXTMSG_CUR, TEXTMSG_PEAK}) {
        const std::string& t = p->find(id)->text;
        if (t.size() > 7) std::fprintf(stderr, "readout \"%s\"\n", t.c_str());
        require(t.size() <= 7, "readout at most 7 characters");
    }
}

bool wholeFrameAt(std::span<const uint8_t> bytes, std::size_t at) {
    if (at + 1 >= bytes.size()) return false;
    return bytes.size() - at >= (bytes[at + 1] == 0xA1 ? 5u : 7u);
}

// Each frame starts at the first start byte after the one before, has the length its type
// gives and the checksum it carries; the scan stops only where no whole frame is left.
void checkScan(std::span<const uint8_t> bytes) {
    std::size_t pos = 0;
    std::size_t end = 0;
    while (const auto f = nextFrame(bytes, pos)) {
        require(f->at >= end && f->bytes.data() == bytes.data() + f->at, "frames in order");
        require(std::find(bytes.begin() + std::ptrdiff_t(end),
                          bytes.begin() + std::ptrdiff_t(f->at),
                          0x02) == bytes.begin() + std::ptrdiff_t(f->at),
                "no start byte skipped");
        const bool status = f->bytes[1] == 0xA1;
        require(f->bytes[0] == 0x02 && f->bytes.size() == (status ? 5u : 7u), "frame length");
        uint8_t sum = 0;
        for (std::size_t i = 0; i + 1 < f->bytes.size(); ++i) sum = uint8_t(sum + f->bytes[i]);
        const bool checked = f->kind != FrameKind::Other;
        require(f->checksumOk == (checked && uint8_t(255 - sum) == f->bytes.back()), "checksum");
        end = pos;
        require(end == f->at + f->bytes.size(), "position after the frame");
    }
    const auto stx = std::find(bytes.begin() + std::ptrdiff_t(end), bytes.end(), 0x02);
    require(!wholeFrameAt(bytes, std::size_t(stx - bytes.begin())), "scan ends at a cut frame");
}

void setFlags(uint8_t f) {
    state::judge.Judge_ChkBox = f & 1;
    state::judge.Buzzer_ChkBox = (f >> 1) & 1;
    SetCtrlVal(state::window.mWin, CKBOX_NS, (f >> 2) & 1);
    state::rec.recording_data = (f >> 3) & 1;
    state::judge.In_Trig_mode = (f >> 4) & 1;
    state::judge.range_err = (f >> 5) & 1;
    state::judge.SVmin = (f & 0x40) ? 40.0f : -3000.0f;
    state::judge.SVmax = (f & 0x80) ? 60.0f : 3000.0f;
}

// Ticks until one receive slot has run, or the loop has ended.
void runOneSlot(World& w) {
    for (;;) {
        const bool slot = state::link.tick_phase % 2 == 0;
        if (!w.frontend.tick() || slot) return;
    }
}

// What start-up leaves before the event loop: fresh state, the port open, the panel as loaded,
// the timer on and the first poll queued.
void startUp(World& w, uint8_t flags) {
    state::resetAll();
    w.serial.input.clear();
    w.serial.written.clear();
    w.serial.reads = 0;
    w.frontend.popups.clear();
    require(UsbPortCheck() == 0, "port opens");
    require(w.panel > 0, "panel loads");
    w.restorePanel();
    state::window.mWin = w.panel;
    armTimerLoop();
    setFlags(flags);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World w;
    checkScan({data, size});
    if (size < 2) return 0;
    startUp(w, data[0]);
    const std::size_t chunk = 8 + 2 * std::size_t{data[1]};
    w.frontend.driver = [&](headless::Frontend& fe) {
        std::size_t at = 2;
        for (int n = 0; n < kMaxSlots && at < size && !fe.quitRequested(); ++n) {
            const std::size_t len = std::min(chunk, size - at);
            w.serial.feed({data + at, data + at + len});
            at += len;
            runOneSlot(w);
            checkInvariants();
        }
    };
    RunUserInterface();
    return 0;
}
