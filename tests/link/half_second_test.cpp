// The half-second block: the blinks and the beep.
#include "panel/QV538_Monitor.h"
#include "platform/ui/userint.h"
#include "platform/util/paths.h"
#include "state/judge_state.h"
#include "state/link_state.h"
#include "state/record_state.h"
#include "tests/support/link_fixture.h"
#include "tests/support/temp_resources.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace frames;

namespace {

// Fixture whose timer is started after the base SetUp, so the tick counts below run as half-second
// blocks.
class HalfSecond : public link_test::LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        startTimer();
    }
    // What `look` shows after each of the next `blocks` half-second blocks.
    std::vector<std::string> blocks(int n, const std::function<std::string()>& look) {
        std::vector<std::string> seen;
        for (int i = 0; i < n; ++i) {
            // One block is five ticks fed with {0x00}. The reading is taken after the fifth.
            ticksFeeding(5, {0x00});
            seen.push_back(look());
        }
        return seen;
    }
    // The text colour as six uppercase hex digits, so 0xFF0000 gives "FF0000" and colours can sit
    // in the same strings as texts.
    std::string hexColor(int id) const {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%06X", textColor(id));
        return buf;
    }
};

// After a loading status the current readout alternates between five spaces and five dashes,
// showing blank after the first block.
TEST_F(HalfSecond, LoadingBlinksTheLiveReadout) {
    slot(status(kDcX1 | kLoading));
    EXPECT_EQ(blocks(3, [&] { return text(TEXTMSG_CUR); }),
              (std::vector<std::string>{"     ", "-----", "     "}));
}

// The record title and stop caption blink together: red with "STOP", then white with a blank
// caption.
TEST_F(HalfSecond, RecordingBlinksTheTitleAndTheStopCaption) {
    state::rec.recording_data = 1;
    EXPECT_EQ(blocks(3, [&] { return hexColor(TEXTTITLE_REC) + " " + text(TEXTMSG_REC2); }),
              (std::vector<std::string>{"FF0000 STOP", "FFFFFF  ", "FF0000 STOP"}));
}

TEST_F(HalfSecond, ArmedTriggerBlinksItsCaption) {
    state::judge.In_Trig_mode = 1;
    EXPECT_EQ(blocks(3, [&] { return text(TEXTBTN_TRIG); }),
              (std::vector<std::string>{"TRIGGER", " ", "TRIGGER"}));
}

// Both blinks use one shared phase. With both active, the readout and the caption show their blank
// state in all three blocks.
TEST_F(HalfSecond, LoadingAndTriggerShareOnePhaseSoNeitherBlinks) {
    slot(status(kDcX1 | kLoading));
    state::judge.In_Trig_mode = 1;
    EXPECT_EQ(blocks(3, [&] { return text(TEXTMSG_CUR) + "|" + text(TEXTBTN_TRIG); }),
              (std::vector<std::string>(3, "     | ")));
}

// The two warning pictures in a resource folder of the case's own.
class WarningPicture : public HalfSecond {
protected:
    // The image file of PICTURE_3 after each of the next n blocks.
    std::vector<std::string> pictures(int n) {
        return blocks(n, [&] { return control(PICTURE_3).image; });
    }
    void commitLimit(int id, double value) {
        SetCtrlVal(win(), id, value);
        press(id);
    }

private:
    // The two bitmap files the warning picture switches between, created for each test; the
    // picture refers to them with backslash paths.
    testing_support::TempResources resources_{{"icon/buho1.bmp", "BM"}, {"icon/buho2.bmp", "BM"}};
};

// With range_err set directly, the picture alternates buho2, buho1, buho2.
TEST_F(WarningPicture, InvertedWindowBlinksTheWarningPicture) {
    state::judge.range_err = 1;
    EXPECT_EQ(pictures(3),
              (std::vector<std::string>{"icon\\buho2.bmp", "icon\\buho1.bmp", "icon\\buho2.bmp"}));
}

// The operator inverts the window, then puts it in order again mid-blink.
TEST_F(WarningPicture, StandsStillOnceTheWindowIsInOrder) {
    // A max of 10 below a min of 20 inverts the window and shows buho2. Raising max to 25 restores
    // the order, and the picture stays on buho1 for three blocks.
    commitLimit(NUM_MAX, 10.0);
    commitLimit(NUM_MIN, 20.0);
    EXPECT_EQ(pictures(1), std::vector<std::string>{"icon\\buho2.bmp"});
    commitLimit(NUM_MAX, 25.0);
    EXPECT_EQ(pictures(3), std::vector<std::string>(3, "icon\\buho1.bmp"));
}

class Beep : public HalfSecond {
protected:
    // Every condition of the beep holds: DC, on, ready, buzzer on, live judgement OK.
    void wanted() {
        auto& s = state::link;
        s.measure_mode = 1;
        s.power_state = 1;
        s.load_state = 0;
        s.mea_NG_OK = 1;
        state::judge.Buzzer_ChkBox = 1;
    }
    // The play command the player is expected to receive, built from the resource directory.
    std::string playCall() const { return "play " + paths::resourceDir() + "/wave/beep.wav"; }
};

// A wanted beep sends "volume 40" and the play command. While the player reports playing nothing
// more is sent, and once the sound ends the next block plays again. When mea_NG_OK becomes 2 a
// single stop is sent, and the block after that sends nothing.
TEST_F(Beep, StartsRepeatsWhenIdleAndStopsWhenNoLongerWanted) {
    wanted();
    const std::vector<std::string> start = {"volume 40", playCall()};
    blocks(1, [] { return ""; });
    EXPECT_EQ(player.calls, start);
    player.calls.clear();
    blocks(1, [] { return ""; });
    EXPECT_TRUE(player.calls.empty()) << "still playing";
    player.isPlaying = false; // the sound has ended
    blocks(1, [] { return ""; });
    EXPECT_EQ(player.calls, start);
    player.calls.clear();
    state::link.mea_NG_OK = 2;
    blocks(2, [] { return ""; });
    EXPECT_EQ(player.calls, std::vector<std::string>{"stop"}) << "stopped once, then left idle";
}

// Each case spoils one condition while the player reports playing. Every case must produce exactly
// one stop call in the next block.
TEST_F(Beep, AnyFailingConditionStopsAPlayingSound) {
    const struct {
        const char* name;
        std::function<void()> spoil;
    } cases[] = {
        {"AC coarse", [] { state::link.measure_mode = 2; }},
        {"AC fine", [] { state::link.measure_mode = 3; }},
        {"loading", [] { state::link.load_state = 1; }},
        {"meter off", [] { state::link.power_state = 0; }},
        {"buzzer off", [] { state::judge.Buzzer_ChkBox = 0; }},
        {"NG", [] { state::link.mea_NG_OK = 2; }},
        {"judgement off", [] { state::link.mea_NG_OK = 0; }},
    };
    for (const auto& c : cases) {
        wanted();
        c.spoil();
        player.isPlaying = true;
        player.calls.clear();
        blocks(1, [] { return ""; });
        EXPECT_EQ(player.calls, std::vector<std::string>{"stop"}) << c.name;
    }
}

// With limits 40 to 60 in DC x1, a count of 500 reads 50.0 and plays, while 700 reads 70.0 and
// sends nothing. The first tick alone sends nothing, and the four further ticks complete the
// block.
TEST_F(Beep, LiveReadingFromTheMeterBeepsAtTheNextBlockOnlyWhenOk) {
    const struct {
        int16_t count;
        std::vector<std::string> calls;
    } cases[] = {{500, {"volume 40", playCall()}}, {700, {}}};
    for (const auto& c : cases) {
        state::judge.Judge_ChkBox = 1;
        state::judge.Buzzer_ChkBox = 1;
        state::judge.SVmin = 40.0f;
        state::judge.SVmax = 60.0f;
        player.calls.clear();
        player.isPlaying = false; // the last beep has ended
        serial.feed(join({status(kDcX1), measure(kFine, c.count)}));
        // The block must start at phase 0 so that exactly five ticks reach the half-second point.
        ASSERT_EQ(state::link.tick_phase, 0);
        frontend.tick();
        EXPECT_TRUE(player.calls.empty()) << "not before the half-second block";
        frontend.ticks(4);
        EXPECT_EQ(player.calls, c.calls) << c.count;
    }
}

} // namespace
