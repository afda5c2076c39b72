// The reply decoder's speed against the line rate, and one tick's cost with a full slot, with
// the heap allocations each makes once running. Not run by ctest: build Release and run
// bin/link_bench.
#include "link/decoder.h"
#include "link/port_check.h"
#include "link/timer_loop.h"
#include "panel/QV538_Monitor.h"
#include "platform/ui/userint.h"
#include "state/state.h"
#include "tests/support/fake_system.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

// Every allocation of this binary passes here and is counted.
namespace {
long long g_allocations = 0;

void* counted(std::size_t size, std::size_t alignment) {
    ++g_allocations;
    const std::size_t n = size == 0 ? 1 : size;
    void* p = alignment <= alignof(std::max_align_t)
                  ? std::malloc(n)
                  : std::aligned_alloc(alignment, (n + alignment - 1) / alignment * alignment);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
} // namespace

void* operator new(std::size_t size) {
    return counted(size, 0);
}
void* operator new[](std::size_t size) {
    return counted(size, 0);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return counted(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return counted(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kFramesInASlot = 36;           // as many whole measurement frames as 256 bytes hold
constexpr double kLineBytesPerSecond = 1920; // 19200 baud, 10 bits a byte

// Values of both signs, in and out of the judgement window; the peak as given.
std::vector<uint8_t> measurementFrames(int n, int base, uint8_t peak) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < n; ++i) {
        const auto v = static_cast<uint16_t>(base + 37 * i - (i % 2) * 2500);
        const uint8_t f[6] = {0x02, 0xA2, uint8_t(v >> 8), uint8_t(v), 0x01, peak};
        uint8_t sum = 0;
        for (const uint8_t b : f) sum = uint8_t(sum + b);
        bytes.insert(bytes.end(), f, f + 6);
        bytes.push_back(uint8_t(255 - sum));
    }
    return bytes;
}

// The system as start-up leaves it, the meter ready in DC x1 and judgement on.
struct System : testing_support::FakeSystem {
    std::vector<uint8_t> slot = measurementFrames(kFramesInASlot, 1000, 0x00);
    // A second slot whose last value and peak differ, so that every tick repaints the readouts.
    std::vector<uint8_t> other = measurementFrames(kFramesInASlot, 1200, 0x80);

    System() {
        // The fakes' own call logs would allocate; only the system and the panel model count.
        frontend.log = nullptr;
        serial.log = nullptr;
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

void reportAllocations(benchmark::State& st, long long allocations) {
    st.counters["allocs/iter"] = static_cast<double>(allocations) /
                                 static_cast<double>(std::max<int64_t>(1, st.iterations()));
}

void Decoder(benchmark::State& st) {
    System& s = sys();
    std::copy(s.slot.begin(), s.slot.end(), state::link.rxbuf);
    state::link.rx_cnt = static_cast<uint16_t>(s.slot.size());
    const long long before = g_allocations;
    for (auto _ : st) RX_cmd_Data_Anal();
    reportAllocations(st, g_allocations - before);
    st.SetBytesProcessed(st.iterations() * static_cast<int64_t>(s.slot.size()));
    st.counters["x line rate"] =
        benchmark::Counter(static_cast<double>(st.iterations()) *
                               static_cast<double>(s.slot.size()) / kLineBytesPerSecond,
                           benchmark::Counter::kIsRate);
}
BENCHMARK(Decoder);

// Phase 0: a receive slot; phase 4: a receive slot and the half-second block. Slots alternate,
// as a live meter's do.
void Tick(benchmark::State& st) {
    System& s = sys();
    const auto phase = static_cast<uint8_t>(st.range(0));
    // Second argument 1: the trigger armed and the warning picture blinking as well.
    state::judge.In_Trig_mode = static_cast<uint8_t>(st.range(1));
    state::judge.range_err = static_cast<uint8_t>(st.range(1));
    long long allocations = 0;
    bool odd = false;
    for (auto _ : st) {
        st.PauseTiming();
        const std::vector<uint8_t>& bytes = (odd = !odd) ? s.other : s.slot;
        s.serial.input.assign(bytes.begin(), bytes.end());
        state::link.tick_phase = phase;
        const long long before = g_allocations;
        st.ResumeTiming();
        Time_process(state::window.mWin, TIMER, EVENT_TIMER_TICK, nullptr, 0, 0);
        allocations += g_allocations - before;
    }
    reportAllocations(st, allocations);
    if (state::link.buf_count != kFramesInASlot) st.SkipWithError("the slot was not decoded");
}
BENCHMARK(Tick)->Args({0, 0})->Args({4, 0})->Args({4, 1});

} // namespace

BENCHMARK_MAIN();
