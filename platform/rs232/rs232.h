// Serial port calls of the system. A port number is only the handle of an open port.
//
// Everything runs on the one user-interface thread. Every call returns a negative Rs232Error on
// failure; calls on a port number that is not open return RS_PORT_NOT_OPEN.
#pragma once

enum Rs232Error {
    RS_PORT_NOT_OPEN = -3,
    RS_OPEN_FAILED = -2,
    RS_BAD_ARGUMENT = -1,
    RS_IO_ERROR = -4,
    RS_TIMEOUT = -99,
};

// Opens `device` raw, 8N1, no flow control, at `baud` (19200 is what the meter speaks). The queue
// sizes are accepted for the caller's sake; the system's own buffers apply. 0 or a negative error.
int OpenComConfig(int port, const char* device, long baud, int parity, int dataBits, int stopBits,
                  int inputQueueSize, int outputQueueSize);
int CloseCom(int port);
int SetXMode(int port, int on);           // XON/XOFF handshake
int SetCTSMode(int port, int on);         // RTS/CTS handshake
int SetComTime(int port, double seconds); // time-out of reads and writes
int FlushInQ(int port);
int FlushOutQ(int port);
// Writes `count` bytes; the number written or a negative error.
int ComWrt(int port, const char* buffer, int count);
// The next byte (0..255), waiting at most the port time-out; RS_TIMEOUT or another error.
int ComRdByte(int port);
// Bytes waiting in the input queue, or a negative error. Bytes the driver has already taken from
// the device but not handed out by ComRdByte are still in the queue, and FlushInQ drops them too.
int GetInQLen(int port);
