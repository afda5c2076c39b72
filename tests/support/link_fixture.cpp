/*
 * Extends `SystemFixture` for link tests. `SetUp` loads the panel, fetches the media player's
 * object handle and reads its volume into window state, as start-up does. Tests then hand one slot
 * straight to the decoder through the receive buffer, or feed the fake port before each front-end
 * tick.
 */
#include "tests/support/link_fixture.h"

#include "link/decoder.h"
#include "link/protocol.h"
#include "link/timer_loop.h"
#include "panel/QV538_Monitor.h"
#include "platform/media/wmp.h"
#include "platform/ui/userint.h"
#include "state/link_state.h"
#include "state/window_state.h"

#include <algorithm>
#include <cstdio>

namespace link_test {

void LinkFixture::SetUp() {
    SystemFixture::SetUp();
    loadPanel();
    auto& w = state::window;
    GetObjHandleFromActiveXCtrl(w.mWin, WINDOWSMEDIAPLAYER, &w.Obj_Handle);
    WMPLib_IWMPSettingsGetvolume(w.Obj_Handle, nullptr, &w.getVolume);
}

void LinkFixture::startTimer() {
    armTimerLoop();
}

void LinkFixture::slot(const frames::Bytes& bytes) {
    auto& s = state::link;
    // Stops before copying past the buffer; the count is kept in 16 bits.
    ASSERT_LE(bytes.size(), sizeof s.rxbuf);
    std::copy(bytes.begin(), bytes.end(), s.rxbuf);
    s.rx_cnt = static_cast<uint16_t>(bytes.size());
    RX_cmd_Data_Anal();
}

int LinkFixture::ticksFeeding(int n, const frames::Bytes& bytes) {
    for (int t = 1; t <= n; ++t) {
        serial.feed(bytes);
        // A false tick means the event loop ended. With `n` 5 and an end on the third tick, this
        // returns 3 and the bytes have been fed three times.
        if (!frontend.tick()) return t;
    }
    return n;
}

int LinkFixture::win() const {
    return state::window.mWin;
}

std::string LinkFixture::writtenHex() const {
    std::string hex;
    for (const uint8_t b : serial.written) {
        char buf[4];
        // The separator goes only between bytes: 02 A1 gives "02 A1", and nothing written gives
        // "".
        std::snprintf(buf, sizeof buf, "%s%02X", hex.empty() ? "" : " ", b);
        hex += buf;
    }
    return hex;
}

} // namespace link_test
