// The operator's judgement input through the real window: limits typed into their entries reach
// the stored limits, and F9 or a right click captures an armed trigger while Shift+F9 does not.
#include "state/state.h"
#include "tests/support/gui_fixture.h"
#include "window/QV538_Monitor.h"

#include <QDoubleSpinBox>
#include <QTest>

namespace gui_testing {
namespace {

class JudgementInput : public GuiTest {
protected:
    void typeLimit(int id, const char* text) {
        auto& spin = widget<QDoubleSpinBox>(id);
        spin.setFocus();
        spin.selectAll();
        QTest::keyClicks(&spin, text);
        key(Qt::Key_Return);
    }
    // The meter's last reading in DC x1, mT.
    void reading(int count) {
        state::link.measure_mode = 0;
        state::link.mea_Unit = 0;
        state::link.measure_val = count;
    }
    const std::string& trigText() { return model(TEXTMSG_TRIG).text; }
};

TEST_F(JudgementInput, TypedLimitsReachTheStoredLimitsOnEnter) {
    typeLimit(NUM_MIN, "-12.5");
    EXPECT_EQ(state::judge.SVmin, -12.5f);
    EXPECT_EQ(state::judge.SVmax, 0.0f);
    typeLimit(NUM_MAX, "25.5");
    EXPECT_EQ(state::judge.SVmax, 25.5f);
    EXPECT_EQ(state::judge.SVmin, -12.5f);
    EXPECT_EQ(state::judge.range_err, 0);
    typeLimit(NUM_MIN, "30");
    EXPECT_EQ(state::judge.SVmin, 30.0f);
    EXPECT_EQ(state::judge.range_err, 1) << "lower above upper";
    EXPECT_EQ(model(PICTURE_3).image, "icon\\buho2.bmp");
}

TEST_F(JudgementInput, F9AndARightClickCaptureAnArmedTriggerShiftF9DoesNot) {
    reading(123);
    key(Qt::Key_F9);
    EXPECT_EQ(trigText(), " ") << "not armed yet";
    click(SW_TRIG);
    ASSERT_EQ(state::judge.In_Trig_mode, 1);
    key(Qt::Key_F9);
    EXPECT_EQ(trigText(), "12.3");
    reading(-456);
    clickAt(QPoint(505, 505), Qt::RightButton);
    EXPECT_EQ(trigText(), "45.6");
    EXPECT_EQ(model(TEXTMSG_tPOL).text, "S");
    reading(789);
    key(Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(trigText(), "45.6");
}

} // namespace
} // namespace gui_testing
