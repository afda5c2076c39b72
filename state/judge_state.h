// Program-wide variables of the judgement and the trigger capture.
#pragma once

#include <cstdint>

namespace state {

struct JudgeState {
    // ints, as the check boxes give them: a settings byte 0xFF loads as -1, which is "on"
    int Judge_ChkBox = 0;
    int Buzzer_ChkBox = 0;
    float SVmin = 0.0f;
    float SVmax = 0.0f;
    uint8_t Judge_sel = 0;
    uint8_t range_err = 0;
    uint8_t In_Trig_mode = 0;
    int32_t trig_value = 0;
};

extern JudgeState judge;

} // namespace state
