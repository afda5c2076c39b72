// Where the serial calls go: the termios driver in the program, a fake in tests.
#pragma once

#include <cstdint>
#include <iosfwd>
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

// The framing the caller asked for, passed on as given (parity 0 is none).
struct LineSettings {
    long baud;
    int parity;
    int dataBits;
    int stopBits;
};

class Driver {
public:
    virtual ~Driver() = default;
    // The open port, or null with `error` set to a negative Rs232Error.
    virtual std::unique_ptr<Port> open(const std::string& device, const LineSettings& line,
                                       int& error) = 0;
};

// The installed driver; the caller keeps ownership. Open ports are closed on re-install.
// Null puts the termios driver back.
void installDriver(Driver* driver);

// The termios driver. It speaks 8N1 only and refuses other framings. A device that cannot be
// opened or set up is reported as one line, naming it and the system's reason, on stderr; or
// on `messages` for the one made by the second call.
Driver& termiosDriver();
std::unique_ptr<Driver> makeTermiosDriver(std::ostream& messages);

// That line, without its line end, for errno `err` of the open (`opened` false) or of the
// set-up that followed it.
std::string openFailureLine(const std::string& device, bool opened, int err);

} // namespace rs232
