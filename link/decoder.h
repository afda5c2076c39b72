// The reply decoder: walks the bytes of one receive slot frame by frame.
#pragma once

// Decodes rxbuf[0 .. rx_cnt); called by the timer loop once per receive slot that read bytes.
void RX_cmd_Data_Anal();
