// The sample code: one signed 32-bit integer per stored reading, the meter's count with markers.
#pragma once

#include <cstdint>

constexpr int32_t SAMPLE_OVER = 500000;
constexpr int32_t SAMPLE_TRIG_OFFSET = 1000000;
constexpr int32_t SAMPLE_AC_COARSE_OFFSET = 2000000;
constexpr uint16_t REC_MAX_COUNT = 12000;

enum SampleKind : uint8_t { SAMPLE_CYCLIC = 0, SAMPLE_TRIGGER = 1 };

// The code of a trigger capture: the captured count moved 1000000 away from zero (a zero count
// goes below), and a further 500000 when it was over range.
constexpr int32_t triggerSampleCode(int32_t trig_value, bool over) {
    const int32_t away = SAMPLE_TRIG_OFFSET + (over ? SAMPLE_OVER : 0);
    return trig_value > 0 ? trig_value + away : trig_value - away;
}

struct DecodedSample {
    int32_t value; // the count: signed in DC, a magnitude in AC (times 10 in the coarse range)
    bool trigger;
    bool coarse; // a regular sample of the AC coarse range
};

// The markers taken off again, the first test that matches deciding. An over-range code needs
// no test of its own: it decodes to a value beyond every printable bound.
constexpr DecodedSample decodeSampleCode(int32_t code) {
    if (code >= SAMPLE_AC_COARSE_OFFSET) return {code - SAMPLE_AC_COARSE_OFFSET, false, true};
    if (code >= SAMPLE_TRIG_OFFSET) return {code - SAMPLE_TRIG_OFFSET, true, false};
    if (code <= -SAMPLE_TRIG_OFFSET) return {code + SAMPLE_TRIG_OFFSET, true, false};
    return {code, false, false};
}
