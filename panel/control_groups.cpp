#include "panel/control_groups.h"

#include "panel/QV538_Monitor.h"
#include "panel/look.h"
#include "panel/paint.h"

// POWER, the size selectors and the reset button stay out, so the meter can always be switched
// on and the window resized.
const int fun_sw[13] = {SW_MODE,     SW_ZERO,          SW_TRIG,     SW_RECORD,    SW_OPEN,
                        NUM_recTIME, CHECK_JUDGE_TRIG, CHECK_JUDGE, CHECK_BUZZER, NUM_MIN,
                        NUM_MAX,     CKBOX_NS,         CKBOX_NONE};

const int disp_MSG[11] = {TEXTMSG_LOAD, TEXTMSG_cPOL,    TEXTMSG_pPOL,   TEXTMSG_DC,
                          TEXTMSG_DC10, TEXTMSG_AC_AUTO, TEXTMSG_tPOL,   TEXTMSG_OK,
                          TEXTMSG_NG,   TEXTMSG_TRIG_OK, TEXTMSG_TRIG_NG};

void funSW_ActDeact(uint8_t state) {
    for (const int id : fun_sw) paint::attribute(id, ATTR_DIMMED, state);
}

void disp_textMSG_deAct() {
    for (const int id : disp_MSG) paint::color(id, COLOR_LAMP_OFF);
}

void greyTriggerLamps() {
    paint::color(TEXTMSG_TRIG_OK, COLOR_LAMP_OFF);
    paint::color(TEXTMSG_TRIG_NG, COLOR_LAMP_OFF);
}
