// The meter's wire protocol: frames, checksum, command codes, status bits, measuring modes.
#pragma once

#include <cstdint>

constexpr uint8_t STX = 0x02;

constexpr uint8_t CMD_POWER = 0xC1;
constexpr uint8_t CMD_ZERO = 0xC3;
constexpr uint8_t CMD_MODE = 0xC4;
constexpr uint8_t CMD_AUTO_OFF = 0xC5;
constexpr uint8_t CMD_POLL = 0xC6;

constexpr uint8_t FRAME_STATUS = 0xA1;
constexpr uint8_t FRAME_MEASURE = 0xA2; // type AND FRAME_TYPE_MASK
constexpr uint8_t FRAME_TYPE_MASK = 0xF7;
constexpr uint8_t FRAME_AC_COARSE = 0x08; // type bit: AC coarse range
constexpr int FRAME_STATUS_LEN = 5;
constexpr int FRAME_MEASURE_LEN = 7;
constexpr int FRAME_COMMAND_LEN = 3;

constexpr uint8_t ST_POWER = 0x01;
constexpr uint8_t ST_GAUSS = 0x02;
constexpr uint8_t ST_LOADING = 0x04;
constexpr uint8_t ST_OVER = 0x08;
constexpr uint8_t ST_APO_OFF = 0x10;
constexpr uint8_t ST_PEAK_KIND = 0x20;
constexpr int ST_MODE_SHIFT = 6;

constexpr uint8_t MODE_DC_X1 = 0;
constexpr uint8_t MODE_DC_X10 = 1;
constexpr uint8_t MODE_AC_COARSE = 2;
constexpr uint8_t MODE_AC_FINE = 3;
constexpr bool isDcMode(uint8_t mode) {
    return mode < MODE_AC_COARSE;
}

// 0xFF XOR the 8-bit sum of the first `len` bytes.
uint8_t check_sum_cal(const uint8_t* buf, uint8_t len);
// Writes the first `len` bytes of txbuf to the port; the result is not looked at.
void transmitt(uint8_t len);
// Frames and sends one command and sets the send lock.
void Trans_cmd(uint8_t cmd);
