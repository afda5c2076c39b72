/*
 * Gives tests a serial driver whose ports only touch the driver's public fields.
 * `FakeSerial::open` records each device and its line settings, then either reports
 * `RS_OPEN_FAILED` or returns a `FakePort` that holds a reference to the driver. Reads take bytes
 * the test queued with `feed` and writes append to `written`. Each open port keeps a reference to
 * its `FakeSerial`, so the driver must outlive every port; destroying a port sets `closed` and
 * notes "CloseCom".
 */
#include "tests/support/fake_serial.h"

#include "platform/rs232/rs232.h"

#include <cstdio>

namespace testing_support {

namespace {

class FakePort : public rs232::Port {
public:
    explicit FakePort(FakeSerial& s) : s_(s) {}
    ~FakePort() override {
        s_.closed = true;
        s_.note("CloseCom");
    }
    int setTimeout(double seconds) override {
        s_.timeout = seconds;
        return 0;
    }
    int setXonXoff(bool on) override {
        s_.xonXoff = on;
        return 0;
    }
    int setCts(bool on) override {
        s_.cts = on;
        return 0;
    }
    int flushInput() override {
        // Bytes fed before a flush are dropped, so no read returns them.
        s_.input.clear();
        s_.note("FlushInQ");
        return 0;
    }
    int flushOutput() override {
        s_.note("FlushOutQ");
        return 0;
    }
    int write(std::span<const uint8_t> bytes) override {
        s_.written.insert(s_.written.end(), bytes.begin(), bytes.end());
        // `written` always grows; the hex line is built only when a log is attached, e.g. bytes 02
        // A1 become "write 02 A1".
        if (s_.log == nullptr) return static_cast<int>(bytes.size());
        std::string hex = "write";
        for (const uint8_t b : bytes) {
            char buf[4];
            std::snprintf(buf, sizeof buf, " %02X", b);
            hex += buf;
        }
        s_.note(hex);
        return static_cast<int>(bytes.size());
    }
    int readByte() override {
        // Every call counts, the failing one too: with `failReadAt` 2, calls 0 and 1 read normally
        // and the third returns `RS_IO_ERROR`. The default -1 never matches because the count
        // starts at 0 and only grows. When nothing is queued the call reports a timeout at once
        // instead of blocking.
        if (s_.reads++ == s_.failReadAt) return RS_IO_ERROR;
        if (s_.input.empty()) return RS_TIMEOUT;
        const uint8_t b = s_.input.front();
        s_.input.pop_front();
        return b;
    }
    int inputLength() override {
        // Only a negative setting overrides the real queue length.
        if (s_.inputLengthError < 0) return s_.inputLengthError;
        return static_cast<int>(s_.input.size());
    }

private:
    FakeSerial& s_;
};

} // namespace

// The device and settings are recorded even when the open fails; `closed` is reset only when a
// port is actually handed out.
std::unique_ptr<rs232::Port> FakeSerial::open(const std::string& device,
                                              const rs232::LineSettings& settings, int& error) {
    opened.push_back(device);
    line = settings;
    if (failOpen) {
        error = RS_OPEN_FAILED;
        return nullptr;
    }
    closed = false;
    return std::make_unique<FakePort>(*this);
}

} // namespace testing_support
