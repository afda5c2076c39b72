/*
 * Drives sim::Meter with times in seconds and checks its status byte, its measurements and how it
 * reacts to the command codes. As these tests show, 0x01 marks the meter on, 0x04 loading, 0x40 DC
 * x10, 0x80 AC, 0x10 the APO switch, 0x08 over range and 0x20 a coarse-resolution peak. A wave
 * gives the measurement unless the settings fix the counts. ready builds settings that start on in
 * a chosen mode, skipping the loading time.
 */
#include "tools/meter-sim/meter.h"

#include <gtest/gtest.h>

namespace {

constexpr uint8_t kPower = 0xC1, kZero = 0xC3, kMode = 0xC4, kApo = 0xC5, kPoll = 0xC6;
// The wave peaks at t = 5 s (163.40 mT, past the AC fine range) and is lowest at t = 15 s.
constexpr double kHigh = 5, kLow = 15;

sim::Settings ready(int mode = 0) {
    sim::Settings s;
    s.on = true;
    s.mode = mode;
    return s;
}

// Power at 10 s gives loading until 11.5 s: 11.4 is not ready yet, 11.5 is.
TEST(SimMeter, PowerGoesThroughLoadingToReadyAndBackOff) {
    sim::Meter m{sim::Settings{}};
    EXPECT_EQ(m.status(0), 0x00);
    EXPECT_FALSE(m.command(kPower, 10));
    EXPECT_EQ(m.status(10.1), 0x05); // on, loading
    EXPECT_FALSE(m.ready(11.4));
    EXPECT_EQ(m.status(11.5), 0x01); // ready after the 1.5 s default
    EXPECT_TRUE(m.ready(11.5));
    m.command(kPower, 12);
    EXPECT_EQ(m.status(12), 0x00);
    EXPECT_FALSE(m.ready(20));
}

// Starting from mode 3, MODE steps to 0 (0x01), then 1 (0x41), then 2 (0x81), and then wraps back
// to 0.
TEST(SimMeter, ModeCyclesThroughDcX1DcX10AndAc) {
    sim::Meter m{ready(3)};
    const uint8_t expected[] = {0x01, 0x41, 0x81, 0x01};
    for (const uint8_t st : expected) {
        m.command(kMode, 1);
        EXPECT_EQ(m.status(1), st);
    }
}

TEST(SimMeter, ApoSwitchTogglesItsBit) {
    sim::Meter m{ready()};
    m.command(kApo, 1);
    EXPECT_EQ(m.status(1), 0x11);
    m.command(kApo, 1);
    EXPECT_EQ(m.status(1), 0x01);
}

// MODE and APO sent at 2.5 s, while still loading after power at 2 s, are ignored, so the status
// at 4 s is a plain 0x01.
TEST(SimMeter, OnlyPowerAndPollWorkWhileOffOrLoading) {
    sim::Meter m{sim::Settings{}};
    for (const uint8_t code : {kMode, kApo, kZero}) EXPECT_FALSE(m.command(code, 1));
    EXPECT_EQ(m.status(1), 0x00);
    EXPECT_TRUE(m.command(kPoll, 1));
    m.command(kPower, 2);
    m.command(kMode, 2.5);
    m.command(kApo, 2.5);
    EXPECT_EQ(m.status(4), 0x01);
}

// The peak keeps 1634 while the value falls to 834, and ZERO resets it to the present value.
TEST(SimMeter, PeakHoldsTheLargestValueUntilZero) {
    sim::Meter m{ready()};
    EXPECT_EQ(m.measure(kHigh).value, 1634);
    const sim::Measurement low = m.measure(kLow);
    EXPECT_EQ(low.value, 834);
    EXPECT_EQ(low.peak, 1634);
    m.command(kZero, kLow);
    EXPECT_EQ(m.measure(kLow).peak, 834);
}

// DC x10 multiplies the 834 count by ten and keeps the negative sign. AC drops the sign. At 5 s
// the 163.40 mT exceeds the fine range, so the frame is 0xAA with count 1634 and the status gains
// 0x20.
TEST(SimMeter, DcSignAndAcMagnitude) {
    sim::Settings s = ready(1);
    s.negative = true;
    sim::Meter dc{s};
    const sim::Measurement d = dc.measure(kLow);
    EXPECT_EQ(d.type, 0xA2);
    EXPECT_EQ(d.value, -8340);
    EXPECT_EQ(d.peak, -8340);

    s.mode = 2;
    sim::Meter ac{s};
    const sim::Measurement fine = ac.measure(kLow);
    EXPECT_EQ(fine.type, 0xA2);
    EXPECT_EQ(fine.value, 8340);
    EXPECT_EQ(ac.status(kLow) & 0x20, 0);
    const sim::Measurement coarse = ac.measure(kHigh);
    EXPECT_EQ(coarse.type, 0xAA);
    EXPECT_EQ(coarse.value, 1634);
    EXPECT_EQ(coarse.peak, 1634);
    EXPECT_EQ(ac.status(kHigh), 0xA1); // AC, on, peak in coarse resolution
}

// With Alternate forced, successive AC measurements switch between the 0xAA and 0xA2 frame types,
// starting with 0xAA.
TEST(SimMeter, ForcedAcFramesAlternate) {
    sim::Settings s = ready(2);
    s.acFrame = sim::AcFrame::Alternate;
    s.value = 1200;
    sim::Meter m{s};
    EXPECT_EQ(m.measure(1).type, 0xAA);
    EXPECT_EQ(m.measure(1).type, 0xA2);
    EXPECT_EQ(m.measure(1).type, 0xAA);
}

TEST(SimMeter, FixedCountsOverRangeErrorAndUnit) {
    sim::Settings s = ready();
    s.value = -200;
    s.peak = 200;
    s.gauss = true;
    s.error = 7;
    sim::Meter m{s};
    const sim::Measurement fixed = m.measure(1);
    EXPECT_EQ(fixed.value, -200);
    EXPECT_EQ(fixed.peak, 200);
    EXPECT_EQ(m.status(1), 0x03);
    EXPECT_EQ(m.error(1), 7);

    // Over range replaces the count with 32701 once the meter is on, and the status carries 0x08.
    s.over = true;
    s.on = false;
    sim::Meter over{s};
    EXPECT_EQ(over.error(0), 0); // no error byte before the meter is ready
    over.command(kPower, 0);
    EXPECT_EQ(over.status(2) & 0x08, 0x08);
    EXPECT_EQ(over.measure(2).value, 32701);
}

} // namespace
