// The tick on the virtual clock: its schedule, the poll, the link watch and the receive slot.
#include "link/protocol.h"
#include "panel/QV538_Monitor.h"
#include "state/link_state.h"
#include "tests/support/link_fixture.h"

#include <algorithm>
#include <set>
#include <vector>

using namespace frames;

namespace {

class TimerLoop : public link_test::LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        startTimer();
    }
    // Ticks whose receive slot took the byte fed before them.
    std::set<int> slotTicks(int n) {
        std::set<int> taken;
        for (int t = 1; t <= n; ++t) {
            serial.feed({0x00});
            frontend.tick();
            if (serial.input.empty()) taken.insert(t);
        }
        return taken;
    }
    std::vector<std::string> popupTitles() const {
        std::vector<std::string> titles;
        for (const auto& p : frontend.popups) titles.push_back(p.title);
        return titles;
    }
};

TEST_F(TimerLoop, ReceiveSlotsOnThreeOfEveryFiveTicks) {
    // The pattern repeats every 5 ticks, with slots at phases 1, 3 and 0: ticks 1, 3, 5, then 6,
    // 8, 10, and so on.
    EXPECT_EQ(slotTicks(16), (std::set<int>{1, 3, 5, 6, 8, 10, 11, 13, 15, 16}));
}

// Every poll is the three bytes 02 C6 37, sent at ticks 1, 21 and 41.
TEST_F(TimerLoop, FirstPollAtTickOneThenEveryTwentyTicks) {
    std::vector<int> sent;
    for (int t = 1; t <= 45; ++t) {
        const std::size_t before = serial.written.size();
        serial.feed({0x00});
        ASSERT_TRUE(frontend.tick());
        if (serial.written.size() != before) sent.push_back(t);
    }
    EXPECT_EQ(sent, (std::vector<int>{1, 21, 41}));
    EXPECT_EQ(writtenHex(), "02 C6 37 02 C6 37 02 C6 37");
}

// By tick 20 the poll is already queued in txCMD. POWER replaces it, so tick 21 sends 02 C1 3C and
// the poll waits for tick 41.
TEST_F(TimerLoop, PressAfterThePollWasQueuedOverwritesItUntilTheNextPeriod) {
    ticksFeeding(20, {0x00});
    ASSERT_EQ(state::link.txCMD, CMD_POLL);
    press(SW_POWER);
    ticksFeeding(21, {0x00});
    EXPECT_EQ(writtenHex(), "02 C6 37 02 C1 3C 02 C6 37");
}

// ticksFeeding returns the number of ticks run before the loop ended. Write events are filtered
// out of the log so that only the timer, popup and quit sequence is compared.
TEST_F(TimerLoop, SilentMeterEndsTheLinkAtTheSixteenthTick) {
    EXPECT_EQ(ticksFeeding(100, {}), 16);
    const std::vector<std::string> expected = {"timer on", "timer off", "popup Connect error",
                                               "quit"};
    std::vector<std::string> events;
    std::copy_if(log.begin(), log.end(), std::back_inserter(events),
                 [](const std::string& e) { return e.rfind("write", 0) != 0; });
    EXPECT_EQ(events, expected);
    EXPECT_EQ(frontend.popups.at(0).message, "Check USB cable connection!");
    EXPECT_FALSE(serial.closed) << "the port is left open";
}

// The empty slots after tick 5 are 6, 8, 10, 11, 13, 15, 16, 18 and 20, and the link loss shares
// tick 20 with the resolution warning.
TEST_F(TimerLoop, LinkEndsOnePointFiveSecondsAfterTheLastBytesAndTheTickRunsOn) {
    ticksFeeding(5, {0x00});     // the slot at tick 5 is the last that brings bytes
    frontend.screenHeight = 900; // the two-second work of tick 20 will warn as well
    log.clear();
    EXPECT_EQ(ticksFeeding(100, {}), 15) << "tick 20: the ninth empty slot after tick 5";
    EXPECT_EQ(popupTitles(),
              (std::vector<std::string>{"Connect error", "Monitor resolution changed."}));
    EXPECT_EQ(log.back(), "quit");
    EXPECT_EQ(state::link.txCMD, CMD_POLL) << "the two-second work ran after the link loss";
}

// One byte every 14 ticks (1.4 s) stays under the 1.5 s limit, so 2000 ticks pass without a popup.
TEST_F(TimerLoop, OneByteEveryOnePointFourSecondsKeepsTheLink) {
    for (int t = 1; t <= 2000; ++t) {
        if (t % 14 == 1) serial.feed({0x00});
        ASSERT_TRUE(frontend.tick()) << "tick " << t;
    }
    EXPECT_TRUE(frontend.popups.empty());
}

// The read fails partway into the five-byte status frame. Two bytes are still waiting afterwards,
// nothing was decoded or acknowledged, and FlushInQ never ran.
TEST_F(TimerLoop, FailedReadEndsTheLinkAtOnceWithoutDecoding) {
    serial.feed(status(kDcX1));
    serial.failReadAt = 3;
    EXPECT_EQ(ticksFeeding(1, {}), 1);
    EXPECT_EQ(popupTitles(), std::vector<std::string>{"Connect error"});
    EXPECT_EQ(state::link.power_state, 0) << "not decoded";
    EXPECT_EQ(serial.input.size(), 2u) << "not flushed";
    EXPECT_EQ(std::count(log.begin(), log.end(), "FlushInQ"), 0);
    EXPECT_EQ(state::link.rx_ack_cnt, 0);
}

// There are 43 frames of 7 bytes each, 301 bytes in all. From 300 or 256 waiting bytes the slot
// reads 256, which hold 36 whole frames (252 bytes), and the rest is flushed. Frame i carries
// count i+1, so the last stored code equals the number of frames. Setting tick_phase to 0 makes
// the next tick run a slot.
TEST_F(TimerLoop, SlotReadsAtMostTwoHundredFiftySixBytesAndFlushesTheRest) {
    ready(kDcX1);
    const struct {
        int waiting, read, frames;
    } cases[] = {{300, 256, 36}, {256, 256, 36}, {7, 7, 1}};
    Bytes stream;
    for (int i = 0; i < 43; ++i) stream = join({stream, measure(kFine, int16_t(i + 1))});
    for (const auto& c : cases) {
        serial.reads = 0;
        serial.input.clear();
        serial.feed(Bytes(stream.begin(), stream.begin() + c.waiting));
        state::link.tick_phase = 0;
        frontend.tick();
        EXPECT_EQ(serial.reads, c.read) << c.waiting;
        EXPECT_TRUE(serial.input.empty()) << c.waiting;
        ASSERT_EQ(state::link.buf_count, c.frames) << c.waiting;
        EXPECT_EQ(state::link.stby_buf[c.frames - 1], c.frames) << c.waiting;
    }
}

// While inputLengthError is negative the slots read nothing. A few such slots leave the link up,
// but a lasting error ends it after 15 ticks, just like silence.
TEST_F(TimerLoop, CountErrorIsASlotWithoutBytes) {
    ticksFeeding(5, {0x00});
    serial.inputLengthError = -4;
    const int readsBefore = serial.reads;
    ticksFeeding(6, {0x00}); // the slots of ticks 6, 8, 10 and 11 see the error
    EXPECT_EQ(serial.reads, readsBefore);
    serial.inputLengthError = 0;
    EXPECT_EQ(ticksFeeding(40, {0x00}), 40) << "a short error does not end the link";
    EXPECT_TRUE(frontend.popups.empty());
    serial.inputLengthError = -4;
    EXPECT_EQ(ticksFeeding(100, {0x00}), 15) << "a lasting one ends it after 1.5 s";
    EXPECT_EQ(popupTitles(), std::vector<std::string>{"Connect error"});
}

// The lock starts at 2 and drops by one per receive slot. Tick 2 has no slot, so the lock reads 1
// after ticks 1 and 2.
TEST_F(TimerLoop, SendLockRunsDownOverTwoReceiveSlots) {
    // The poll leaves at tick 1 (a slot) and is unlocked by the slot of tick 3.
    const uint8_t expected[] = {1, 1, 0};
    for (const uint8_t lock : expected) {
        ticksFeeding(1, {0x00});
        EXPECT_EQ(state::link.tx_safe_cnt, lock);
    }
}

// The two-second work of tick 20 opens the resolution popup. A tick raised from inside it reads
// nothing, and tick_phase is back at 0 afterwards.
TEST_F(TimerLoop, TickFromInsideTheScreenPopupIsDropped) {
    frontend.screenHeight = 900;
    int readsInPopup = -1;
    frontend.onPopup = [&](const headless::Popup&) {
        serial.feed({0x00});
        const int before = serial.reads;
        frontend.tick();
        readsInPopup = serial.reads - before;
    };
    ticksFeeding(20, {0x00});
    ASSERT_EQ(popupTitles(), std::vector<std::string>{"Monitor resolution changed."});
    EXPECT_EQ(readsInPopup, 0) << "the nested tick would have run a receive slot";
    EXPECT_EQ(state::link.tick_phase, 0);
}

} // namespace
