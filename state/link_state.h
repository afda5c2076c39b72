// Program-wide variables of the meter link: port, command slot, receive slot, meter state and
// the measurement state the decoder keeps.
#pragma once

#include "platform/util/path_size.h"

#include <cstdint>

namespace state {

struct LinkState {
    // port discovery
    int comport = 0;
    int RS232Error = 0;
    char ErrorMessage[100] = {};
    char Doc_Folder[MAX_PATHNAME_LEN] = {};
    int mHeight = 0;
    int midAppSize = 0;

    // command slot and send lock
    uint8_t txCMD = 0;
    uint8_t tx_safe_cnt = 0;
    uint8_t txbuf[10] = {};

    // receive slot and timer loop
    uint16_t rx_cnt = 0;
    uint8_t rxbuf[256] = {};
    uint8_t rx_ack_cnt = 0;
    uint8_t CONNECT_ALARM_Cnt = 0;
    // kept by the tick between its runs
    uint8_t tick_phase = 0;
    uint8_t msg_blink = 0;
    uint8_t rec_blink = 0;
    uint8_t pic_blink = 0;
    uint8_t alt_sample = 0;

    // meter state
    uint8_t power_state = 0;
    uint8_t load_state = 1;
    uint8_t old_state = 0xFF;
    uint8_t once_exe = 0;
    uint8_t one_check_start = 0;
    uint8_t measure_mode = 0;
    uint8_t old_mea_mode = 0;
    uint8_t mea_Unit = 1;
    uint8_t mOver_lange = 0;
    uint8_t Peak_AC_Kind = 0;
    uint8_t auto_off_chk = 0;
    uint8_t error_gen = 0;

    // measurement state and live readouts
    int32_t measure_val = 0;
    int32_t Peak_value = 0;
    int32_t Peak_old = 0xFFFF;
    uint8_t mea_NG_OK = 0;
    uint8_t mNG_OK_cmp = 0xFF;
    uint8_t auto_AC_x1 = 0;
    uint8_t pass_cnt = 0;
    int32_t stby_buf[50] = {};
    uint16_t buf_count = 0;
};

extern LinkState link;

} // namespace state
