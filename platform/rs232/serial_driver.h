// Where the serial calls go: the termios driver in the program, a fake in tests.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace rs232 {

class Port {
public:
    virtual ~Port() = default;
    virtual int setTimeout(double seconds) = 0;
    virtual int setXonXoff(bool on) = 0;
    virtual int setCts(bool on) = 0;
    virtual int flushInput() = 0;
    virtual int flushOutput() = 0;
    virtual int write(std::span<const uint8_t> bytes) = 0;
    virtual int readByte() = 0;
    virtual int inputLength() = 0;
};

class Driver {
public:
    virtual ~Driver() = default;
    // The open port, or null with `error` set to a negative Rs232Error.
    virtual std::unique_ptr<Port> open(const std::string& device, long baud, int& error) = 0;
};

// The installed driver; the caller keeps ownership. Open ports are closed on re-install.
// Null puts the termios driver back.
void installDriver(Driver* driver);

// The termios driver.
Driver& termiosDriver();

} // namespace rs232
