// A serial driver whose meter side the test scripts: bytes fed in, bytes written recorded.
#pragma once

#include "platform/rs232/serial_driver.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace testing_support {

class FakeSerial : public rs232::Driver {
public:
    bool failOpen = false;
    int failReadAt = -1;      // the read with this index (0-based, over the run) fails
    int inputLengthError = 0; // when negative, GetInQLen reports it
    std::vector<std::string> opened;
    rs232::LineSettings line{}; // as the last open asked for it
    std::vector<uint8_t> written;
    std::deque<uint8_t> input;
    std::vector<std::string>* log = nullptr; // "FlushOutQ", "FlushInQ", "CloseCom", "write ..."
    double timeout = 0;
    bool xonXoff = true;
    bool cts = true;
    int reads = 0;
    bool closed = false;

    void feed(const std::vector<uint8_t>& bytes) {
        input.insert(input.end(), bytes.begin(), bytes.end());
    }
    void note(const std::string& what) {
        if (log != nullptr) log->push_back(what);
    }

    std::unique_ptr<rs232::Port> open(const std::string& device, const rs232::LineSettings& line,
                                      int& error) override;
};

} // namespace testing_support
