// The judgement and buzzer switches, seen on the live lamps and heard in the beep.
#include "platform/ui/userint.h"
#include "platform/util/paths.h"
#include "state/judge_state.h"
#include "state/link_state.h"
#include "tests/judgement/judgement_fixture.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

using namespace frames;

namespace {

// plays and stops count what the fixture's player recorded. Only the number of calls matters, not
// their timing.
class Switches : public judgement_test::JudgementFixture {
protected:
    // Judgement on against the window 0.0 to 100.0, the buzzer as given.
    void switchOn(int buzzer) {
        // In DC x1, a count of 500 reads 50.0 and falls inside this window. A count of 1500 reads
        // 150.0 and falls outside it.
        operate(CHECK_JUDGE, 1);
        operate(CHECK_BUZZER, buzzer);
        operate(NUM_MAX, 100.0);
    }
    long plays() const {
        return std::count_if(player.calls.begin(), player.calls.end(),
                             [](const std::string& c) { return c.rfind("play ", 0) == 0; });
    }
    long stops() const { return std::count(player.calls.begin(), player.calls.end(), "stop"); }
};

// Turning judgement off greys both live lamps at the click. The trigger lamp keeps its red.
// mea_NG_OK stays at its OK value of 1 and drops to 0 only when the next frame arrives.
TEST_F(Switches, JudgementOffGreysTheLiveLampsAtOnceAndLeavesTheTriggerLamps) {
    ready(kDcX1);
    switchOn(0);
    EXPECT_EQ(state::judge.Judge_ChkBox, 1);
    slot(measure(kFine, 500));
    ASSERT_EQ(textColor(TEXTMSG_OK), 0x0000FF);
    operate(CHECK_JUDGE, 1);
    EXPECT_EQ(textColor(TEXTMSG_OK), 0x0000FF) << "switching on paints nothing";
    SetCtrlAttribute(win(), TEXTMSG_NG, ATTR_TEXT_COLOR, 0xFF0000); // both lit, to see both go
    SetCtrlAttribute(win(), TEXTMSG_TRIG_NG, ATTR_TEXT_COLOR, 0xFF0000);

    operate(CHECK_JUDGE, 0);
    EXPECT_EQ(state::judge.Judge_ChkBox, 0);
    EXPECT_EQ(textColor(TEXTMSG_OK), 0xB0B0B0);
    EXPECT_EQ(textColor(TEXTMSG_NG), 0xB0B0B0);
    EXPECT_EQ(textColor(TEXTMSG_TRIG_NG), 0xFF0000);
    EXPECT_EQ(state::link.mea_NG_OK, 1) << "until the next frame";
    slot(measure(kFine, 500));
    EXPECT_EQ(state::link.mea_NG_OK, 0);
}

// The lamps turn grey at the off click. A frame with the same OK result does not repaint them
// after the box is ticked again. Only the change to NG at 150.0 lights a lamp.
TEST_F(Switches, OffAndOnBeforeAFrameLeavesTheLampsGreyUntilTheResultChanges) {
    ready(kDcX1);
    switchOn(0);
    slot(measure(kFine, 500));
    operate(CHECK_JUDGE, 0);
    operate(CHECK_JUDGE, 1);
    EXPECT_EQ(textColor(TEXTMSG_OK), 0xB0B0B0) << "switching on paints nothing";
    slot(measure(kFine, 500));
    EXPECT_EQ(textColor(TEXTMSG_OK), 0xB0B0B0);
    slot(measure(kFine, 1500));
    EXPECT_EQ(textColor(TEXTMSG_NG), 0xFF0000);
}

// Ten ticks of OK readings give one play, not one per tick. Unticking the buzzer gives one stop,
// and no further play follows.
TEST_F(Switches, BeepWhileADcReadingIsOkAndTheBuzzerIsOn) {
    ready(kDcX1);
    switchOn(1);
    EXPECT_EQ(state::judge.Buzzer_ChkBox, 1);
    startTimer();
    ticksFeeding(10, measure(kFine, 500));
    EXPECT_EQ(plays(), 1);
    operate(CHECK_BUZZER, 0);
    EXPECT_EQ(state::judge.Buzzer_ChkBox, 0);
    ticksFeeding(5, measure(kFine, 500));
    EXPECT_EQ(stops(), 1);
    EXPECT_EQ(plays(), 1);
}

// The player's loader would wait on a FIFO in the beep's place for good, and the end of the
// program on that loader: the beep is not asked for.
TEST_F(Switches, AFifoInPlaceOfTheBeepIsNotPlayed) {
    // paths::toHost turns the program's backslash path into a host path, and the FIFO is made
    // there before the meter is ready.
    const std::filesystem::path wave = paths::toHost("wave\\beep.wav");
    std::filesystem::create_directories(wave.parent_path());
    ASSERT_EQ(mkfifo(wave.c_str(), 0600), 0);
    ready(kDcX1);
    switchOn(1);
    startTimer();
    ticksFeeding(10, measure(kFine, 500));
    // Judgement itself still runs and finds the reading OK. Only the play is withheld.
    EXPECT_EQ(state::link.mea_NG_OK, 1);
    EXPECT_EQ(plays(), 0);
}

// The AC reading is judged OK like the DC one in the test above, yet nothing is played.
TEST_F(Switches, NoBeepInAcThoughTheReadingIsOk) {
    ready(kAcFine);
    switchOn(1);
    startTimer();
    ticksFeeding(10, measure(kFine, 500));
    EXPECT_EQ(state::link.mea_NG_OK, 1);
    EXPECT_EQ(plays(), 0);
}

// The buzzer box is ticked, but with judgement off no play follows.
TEST_F(Switches, BuzzerWithJudgementOffNeverBeeps) {
    ready(kDcX1);
    switchOn(1);
    operate(CHECK_JUDGE, 0);
    startTimer();
    ticksFeeding(20, measure(kFine, 500));
    EXPECT_EQ(plays(), 0);
}

// The click that turns judgement off stops nothing by itself.
TEST_F(Switches, JudgementOffSilencesTheBeepFromTheNextFrame) {
    ready(kDcX1);
    switchOn(1);
    startTimer();
    ticksFeeding(5, measure(kFine, 500));
    ASSERT_EQ(plays(), 1);
    operate(CHECK_JUDGE, 0);
    // An empty list feeds no readings, so no judgement runs during these ticks.
    ticksFeeding(5, {});
    EXPECT_EQ(stops(), 0) << "no frame yet: the last result still stands";
    ticksFeeding(5, measure(kFine, 500));
    EXPECT_EQ(stops(), 1);
    EXPECT_EQ(plays(), 1);
}

} // namespace
