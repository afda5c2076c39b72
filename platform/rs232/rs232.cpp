/*
 * Keeps the ports opened through the C-style serial calls in a map from port number to the Port
 * that the driver made: the installed driver, or else the termios one. The map owns each Port, so
 * erasing an entry by close, reopen or driver change destroys that Port. Every other call looks
 * the number up through onPort, which answers RS_PORT_NOT_OPEN for an unknown number before
 * anything else is checked.
 */
#include "platform/rs232/rs232.h"

#include "platform/rs232/serial_driver.h"

#include <map>

namespace {

rs232::Driver* g_driver = nullptr;
std::map<int, std::unique_ptr<rs232::Port>> g_ports;

rs232::Driver& driver() {
    return g_driver != nullptr ? *g_driver : rs232::termiosDriver();
}

rs232::Port* port(int number) {
    const auto it = g_ports.find(number);
    return it == g_ports.end() ? nullptr : it->second.get();
}

template <typename Call> int onPort(int number, Call call) {
    rs232::Port* p = port(number);
    return p == nullptr ? RS_PORT_NOT_OPEN : call(*p);
}

} // namespace

namespace rs232 {

void installDriver(Driver* d) {
    // Clearing first destroys every port the previous driver opened, so no open port belongs to a
    // driver other than the current one.
    g_ports.clear();
    g_driver = d;
}

} // namespace rs232

int OpenComConfig(int port, const char* device, long baud, int parity, int dataBits, int stopBits,
                  int, int) {
    // The number may be reused: the port it named goes first, as a fresh open expects.
    g_ports.erase(port);
    // The old port is already erased by now, so a null device still leaves the number unopened.
    if (device == nullptr) return RS_BAD_ARGUMENT;
    int error = RS_OPEN_FAILED;
    const rs232::LineSettings line{baud, parity, dataBits, stopBits};
    std::unique_ptr<rs232::Port> opened = driver().open(device, line, error);
    // A driver that returns null but leaves `error` at 0 or above still yields a negative code.
    if (!opened) return error < 0 ? error : RS_OPEN_FAILED;
    g_ports[port] = std::move(opened);
    return 0;
}

int CloseCom(int port) {
    return g_ports.erase(port) == 1 ? 0 : RS_PORT_NOT_OPEN;
}

int SetXMode(int port, int on) {
    return onPort(port, [on](rs232::Port& p) { return p.setXonXoff(on != 0); });
}

int SetCTSMode(int port, int on) {
    return onPort(port, [on](rs232::Port& p) { return p.setCts(on != 0); });
}

int SetComTime(int port, double seconds) {
    return onPort(port, [seconds](rs232::Port& p) { return p.setTimeout(seconds); });
}

int FlushInQ(int port) {
    return onPort(port, [](rs232::Port& p) { return p.flushInput(); });
}

int FlushOutQ(int port) {
    return onPort(port, [](rs232::Port& p) { return p.flushOutput(); });
}

int ComWrt(int port, const char* buffer, int count) {
    return onPort(port, [buffer, count](rs232::Port& p) {
        // Checked inside the lambda, so an unopened port reports RS_PORT_NOT_OPEN ahead of a bad
        // argument; a null buffer with count 0 passes as a zero-length write.
        if (count < 0 || (buffer == nullptr && count > 0)) return static_cast<int>(RS_BAD_ARGUMENT);
        const auto* bytes = reinterpret_cast<const uint8_t*>(buffer);
        return p.write(std::span<const uint8_t>(bytes, static_cast<size_t>(count)));
    });
}

int ComRdByte(int port) {
    return onPort(port, [](rs232::Port& p) { return p.readByte(); });
}

int GetInQLen(int port) {
    return onPort(port, [](rs232::Port& p) { return p.inputLength(); });
}
