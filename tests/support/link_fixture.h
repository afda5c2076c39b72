// The system with its panel loaded and the player set up as start-up does; slots are handed to
// the decoder directly or through the timer.
#pragma once

#include "tests/support/frames.h"
#include "tests/support/system_fixture.h"

#include <string>

namespace link_test {

class LinkFixture : public testing_support::SystemFixture {
protected:
    void SetUp() override;

    // What main does just before the event loop: timer on, poll queued, divider armed.
    void startTimer();
    // One receive slot's bytes straight into the decoder.
    void slot(const frames::Bytes& bytes);
    // The meter reported on and ready in `status` since start-up.
    void ready(uint8_t status) { slot(frames::status(status)); }
    // Feeds `bytes` to the port before each of up to `n` ticks (empty: silence); the number of
    // the tick that ended the event loop, or n.
    int ticksFeeding(int n, const frames::Bytes& bytes);
    void press(int control) { frontend.commit(win(), control); }
    int win() const;
    std::string writtenHex() const;
};

} // namespace link_test
