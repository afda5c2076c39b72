/*
 * Models the meter's state: power, a loading time after power-on, three modes, the APO flag and a
 * peak. command changes that state, and status packs it into the status byte. measure turns the
 * configured or simulated reading into a frame type, a value and a peak.
 */
#include "tools/meter-sim/meter.h"

#include "tools/meter-sim/frames.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace sim {

namespace {

constexpr int kOverCount = 32701;
constexpr int kAcFineLimit = 15000; // the largest fine count the AC range shows

enum : uint8_t {
    ST_POWER = 0x01,
    ST_GAUSS = 0x02,
    ST_LOADING = 0x04,
    ST_OVER = 0x08,
    ST_APO_OFF = 0x10,
    ST_PEAK_KIND = 0x20,
};

int16_t clamp16(int v) {
    return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

} // namespace

int signal(double now, bool negative) {
    // The simulated reading swings from 8340 to 16340 over 20 s; at now = 5 it is 16340, above the
    // fine limit of 15000.
    const double field = 12340 + 4000 * std::sin(2 * std::numbers::pi * now / 20);
    const int count = static_cast<int>(std::lround(field));
    return negative ? -count : count;
}

Meter::Meter(const Settings& settings) : s_(settings), on_(settings.on), mode_(settings.mode) {}

bool Meter::command(uint8_t code, double now) {
    if (code == 0xC6) return true;
    if (code == 0xC1) {
        on_ = !on_;
        // Each press restarts the loading time and clears the peak; command returns true only for
        // a poll.
        loadingEnd_ = now + s_.loading;
        peak_ = 0;
        return false;
    }
    // The keys other than power do nothing until the meter is up.
    if (!ready(now)) return false;
    if (code == 0xC3) peak_ = 0;
    if (code == 0xC4) {
        // Modes cycle 0, 1, 2, 0.
        mode_ = mode_ == 0 ? 1 : mode_ == 1 ? 2 : 0;
        peak_ = 0;
    }
    if (code == 0xC5) apoDisabled_ = !apoDisabled_;
    return false;
}

uint8_t Meter::status(double now) const {
    // The mode takes the top two bits, so mode 2 gives 0x80.
    uint8_t st = static_cast<uint8_t>(mode_ << 6);
    if (s_.gauss) st |= ST_GAUSS;
    if (apoDisabled_) st |= ST_APO_OFF;
    if (on_) st |= ST_POWER;
    if (on_ && !ready(now)) st |= ST_LOADING;
    if (ready(now) && s_.over) st |= ST_OVER;
    if (ready(now) && coarsePeak()) st |= ST_PEAK_KIND;
    return st;
}

uint8_t Meter::error(double now) const {
    return ready(now) ? static_cast<uint8_t>(s_.error) : 0;
}

bool Meter::coarseFrame(double now) {
    if (!ac()) return false;
    switch (s_.acFrame) {
    case AcFrame::Fine:
        return false;
    case AcFrame::Coarse:
        return true;
    case AcFrame::Alternate:
        alternate_ = !alternate_;
        return alternate_;
    case AcFrame::Auto:
        break;
    }
    // In Auto, a frame is coarse only for the simulated reading, and only when its size exceeds
    // the fine limit.
    return !s_.value && !s_.over && std::abs(signal(now, false)) > kAcFineLimit;
}

bool Meter::coarsePeak() const {
    if (!ac()) return false;
    // With a fixed peak, the peak's kind follows the last frame; otherwise it also turns coarse
    // once the peak reaches 15000 fine counts.
    return s_.peak ? lastCoarse_ : lastCoarse_ || std::abs(peak_) >= kAcFineLimit;
}

Measurement Meter::measure(double now) {
    const bool coarse = coarseFrame(now);
    lastCoarse_ = coarse;
    // For a simulated 16340 in a coarse frame, count is 1634.
    const int scale = coarse || mode_ == 0 ? 10 : 1; // fine counts per count of this frame
    int count = 0;
    if (s_.over) {
        count = s_.negative ? -kOverCount : kOverCount;
    } else if (s_.value) {
        count = *s_.value;
    } else {
        count = signal(now, s_.negative) / scale;
    }
    if (ac()) count = std::abs(count);
    // peak_ is kept in fine counts, 1634 x 10 = 16340 here, and over-range values never change it.
    if (!s_.over && std::abs(count * scale) > std::abs(peak_)) peak_ = count * scale;

    // The peak is scaled back the same way, so 16340 / 10 reports 1634.
    const int peakScale = mode_ == 0 || coarsePeak() ? 10 : 1;
    const int peak = s_.peak ? *s_.peak : peak_ / peakScale;
    // clamp16 keeps a fixed value or peak beyond 16 bits from wrapping.
    return {coarse ? kCoarseType : kFineType, clamp16(count), clamp16(peak)};
}

} // namespace sim
