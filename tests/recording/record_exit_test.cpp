// Closing the window or losing the link during a recording: the recording is not lost.
#include "state/link_state.h"
#include "state/record_state.h"
#include "tests/recording/recording_fixture.h"
#include "window/QV538_Monitor.h"

using namespace frames;

namespace {

class RecordingAtExit : public recording_test::RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        startTimer();
        ready(kDcX1);
        press(SW_RECORD);
    }
    std::vector<std::string> logFrom(std::size_t at) const {
        return std::vector<std::string>(log.begin() + static_cast<long>(at), log.end());
    }
};

// The close ends the recording as STOP does, and the meter gets its automatic power-off back
// before the port closes; no tick runs after that.
TEST_F(RecordingAtExit, CloseOffersTheFileAndSendsTheToggleBeforeThePortCloses) {
    for (int t = 0; t < 20; ++t) tickWith(77);
    answer("closed.csv");
    const std::size_t at = log.size();
    frontend.close(win());
    EXPECT_EQ(logFrom(at), (std::vector<std::string>{
                               "timer off", "file dialog Name of File to Save", "timer on",
                               "timer off", "write 02 C5 38", "FlushInQ", "CloseCom", "quit"}));
    const auto l = lines(file("closed.csv"));
    ASSERT_EQ(l.size(), 16u);
    EXPECT_EQ(l[15], " 2, N , 7.7 ,    ,    ,");
    EXPECT_FALSE(control(TIMER).enabled);
    EXPECT_EQ(writtenHex(), "02 C5 38 02 C5 38"); // in place of the poll queued at tick 20
}

// START's toggle had not left yet: the meter never switched its automatic power-off off.
TEST_F(RecordingAtExit, CloseRightAfterStartSendsNothing) {
    const std::size_t at = log.size();
    frontend.close(win());
    EXPECT_EQ(logFrom(at),
              (std::vector<std::string>{"timer off", "FlushOutQ", "FlushInQ", "CloseCom", "quit"}));
    EXPECT_EQ(writtenHex(), "");
    EXPECT_EQ(state::rec.recording_data, 0);
}

TEST_F(RecordingAtExit, CloseAfterStopBeforeTheNextTickStillSendsTheToggle) {
    for (int t = 0; t < 10; ++t) tickWith(77);
    cancel();
    press(SW_RECORD);
    frontend.close(win());
    EXPECT_EQ(writtenHex(), "02 C5 38 02 C5 38");
}

// After the popup the file is offered; nothing more goes to the meter and the timer stays off.
TEST_F(RecordingAtExit, LostLinkOffersTheFileAfterThePopup) {
    for (int t = 0; t < 20; ++t) tickWith(77);
    answer("lost.csv");
    const std::size_t at = log.size();
    EXPECT_EQ(ticksFeeding(20, {}), 15);
    EXPECT_EQ(logFrom(at),
              (std::vector<std::string>{"write 02 C6 37", "timer off", "popup Connect error",
                                        "file dialog Name of File to Save", "timer on", "timer off",
                                        "quit"}));
    const auto l = lines(file("lost.csv"));
    ASSERT_EQ(l.size(), 17u);
    EXPECT_EQ(l[6], "Data Counts:,3,");
    EXPECT_EQ(writtenHex(), "02 C5 38 02 C6 37");
    EXPECT_FALSE(control(TIMER).enabled);
}

} // namespace
