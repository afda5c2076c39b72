// The reply decoder's speed against the line rate, and one tick's cost with a full slot.
// Not run by ctest: build Release and run bin/link_bench.
#include "link/decoder.h"
#include "link/port_check.h"
#include "link/timer_loop.h"
#include "platform/ui/userint.h"
#include "state/state.h"
#include "tests/support/fake_system.h"
#include "window/QV538_Monitor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kFramesInASlot = 36;           // as many whole measurement frames as 256 bytes hold
constexpr double kLineBytesPerSecond = 1920; // 19200 baud, 10 bits a byte

std::vector<uint8_t> measurementFrames(int n) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < n; ++i) {
        const auto v = static_cast<uint16_t>(1000 + 37 * i - (i % 2) * 2500);
        const uint8_t f[6] = {0x02, 0xA2, uint8_t(v >> 8), uint8_t(v), 0x01, 0x00};
        uint8_t sum = 0;
        for (const uint8_t b : f) sum = uint8_t(sum + b);
        bytes.insert(bytes.end(), f, f + 6);
        bytes.push_back(uint8_t(255 - sum));
    }
    return bytes;
}

// The system as start-up leaves it, the meter ready in DC x1 and judgement on.
struct System : testing_support::FakeSystem {
    std::vector<uint8_t> slot = measurementFrames(kFramesInASlot);

    System() {
        publishPort("COM7");
        if (UsbPortCheck() != 0) std::abort();
        state::window.mWin = LoadPanel(0, "QV538_Monitor.uir", MWIN);
        if (state::window.mWin <= 0) std::abort();
        SetCtrlAttribute(state::window.mWin, TIMER, ATTR_ENABLED, 1);
        const uint8_t ready[] = {0x02, 0xA1, 0x01, 0x00, 0x5B};
        decode(ready);
        state::judge.Judge_ChkBox = 1;
        state::judge.SVmin = 10;
        state::judge.SVmax = 200;
    }
    void decode(std::span<const uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), state::link.rxbuf);
        state::link.rx_cnt = static_cast<uint16_t>(bytes.size());
        RX_cmd_Data_Anal();
    }
};

System& sys() {
    static System s;
    return s;
}

void Decoder(benchmark::State& st) {
    System& s = sys();
    std::copy(s.slot.begin(), s.slot.end(), state::link.rxbuf);
    state::link.rx_cnt = static_cast<uint16_t>(s.slot.size());
    for (auto _ : st) RX_cmd_Data_Anal();
    st.SetBytesProcessed(st.iterations() * static_cast<int64_t>(s.slot.size()));
    st.counters["x line rate"] = benchmark::Counter(static_cast<double>(st.iterations()) *
                                                        s.slot.size() / kLineBytesPerSecond,
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(Decoder);

// Phase 0: a receive slot; phase 4: a receive slot and the half-second block.
void Tick(benchmark::State& st) {
    System& s = sys();
    const auto phase = static_cast<uint8_t>(st.range(0));
    for (auto _ : st) {
        st.PauseTiming();
        s.serial.input.assign(s.slot.begin(), s.slot.end());
        state::link.tick_phase = phase;
        st.ResumeTiming();
        Time_process(state::window.mWin, TIMER, EVENT_TIMER_TICK, nullptr, 0, 0);
    }
    if (state::link.buf_count != kFramesInASlot) st.SkipWithError("the slot was not decoded");
}
BENCHMARK(Tick)->Arg(0)->Arg(4);

} // namespace

BENCHMARK_MAIN();
