// A recording through the Qt front end, off screen: START, a trigger capture, STOP, the save
// dialog answered with a typed path, the file on disk; after STOP in an AC mode the polarity
// radios stay out of the keyboard's reach.
#include "link/decoder.h"
#include "panel/QV538_Monitor.h"
#include "state/judge_state.h"
#include "state/link_state.h"
#include "state/record_state.h"
#include "tests/support/case_name.h"
#include "tests/support/frames.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The meter's bytes of one receive slot, straight into the decoder: no port here.
void meterSends(const frames::Bytes& bytes) {
    std::copy(bytes.begin(), bytes.end(), state::link.rxbuf);
    state::link.rx_cnt = static_cast<uint16_t>(bytes.size());
    RX_cmd_Data_Anal();
}

const frames::Bytes kReadyDcX1 = frames::status(frames::kDcX1);
const frames::Bytes kCount123 = frames::measure(frames::kFine, 123, 123);

class RecordingGui : public gui_testing::GuiTest {
protected:
    std::string dir;

    // A recording of one trigger row, running and ready to be stopped.
    void recordOneRow() {
        meterSends(kReadyDcX1);
        meterSends(kCount123);
        click(SW_TRIG);
        click(SW_RECORD);
        ASSERT_EQ(state::rec.recording_data, 1);
        meterSends(kCount123); // the first samples release the record button
        clickAt(QPoint(505, 505), Qt::RightButton);
        ASSERT_EQ(state::rec.data_count, 1);
    }
    static void type(QFileDialog& d, const std::string& path) {
        auto* name = d.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->selectAll();
        QTest::keyClicks(name, QString::fromStdString(path));
        QTest::keyClick(name, Qt::Key_Return);
        if (d.isVisible()) d.reject();
    }
    std::vector<std::string> lines(const std::string& path) const {
        std::ifstream in(path);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

    void SetUp() override {
        GuiTest::SetUp();
        const std::string pattern = testing_support::makeTempDir("qv-rec");
        dir = pattern;
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        GuiTest::TearDown();
    }
};

TEST_F(RecordingGui, StartCaptureStopAndATypedPathWritesTheFile) {
    recordOneRow();
    QString proposed;
    int opened = 0;
    std::vector<std::string> popups;
    frontend.onPopup = [&](QMessageBox& box) {
        popups.push_back(box.text().toStdString());
        box.accept();
    };
    frontend.onFileDialog = [&](QFileDialog& d) {
        if (++opened > 1) return d.reject();
        auto* name = d.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        proposed = name->text();
        type(d, dir + "/typed.csv");
    };
    click(SW_RECORD);
    EXPECT_EQ(state::rec.recording_data, 0);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(popups, std::vector<std::string>{});
    EXPECT_TRUE(proposed.startsWith("R")) << proposed.toStdString();
    const auto l = lines(dir + "/typed.csv");
    ASSERT_EQ(l.size(), 15u);
    EXPECT_EQ(l[0], "QV-538max Tesla Meter measured data file,");
    EXPECT_EQ(l[6], "Data Counts:,1,");
    EXPECT_EQ(l[14], " 1, N , 12.3 ,    , T ,");
}

// A typed path longer than the program takes is refused with its limit, and the dialog opens
// again for a shorter one: the recording's rows are not lost.
TEST_F(RecordingGui, ATypedPathTooLongIsRefusedAndTheDialogOpensAgain) {
    recordOneRow();
    const std::string deep = dir + "/" + std::string(100, 'a') + "/" + std::string(100, 'b');
    std::filesystem::create_directories(deep);
    const std::string tooLong = deep + "/" + std::string(260 - deep.size(), 'c') + ".csv";
    ASSERT_GE(tooLong.size(), 260u);
    std::vector<std::string> popups;
    frontend.onPopup = [&](QMessageBox& box) {
        popups.push_back(box.windowTitle().toStdString() + ": " + box.text().toStdString());
        box.accept();
    };
    int opened = 0;
    frontend.onFileDialog = [&](QFileDialog& d) {
        ++opened;
        if (opened == 1)
            type(d, tooLong);
        else if (opened == 2)
            type(d, dir + "/short.csv");
        else
            d.reject();
    };
    click(SW_RECORD);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(popups, std::vector<std::string>{"Data file not saved: The chosen path is too long: "
                                               "at most 259 bytes."});
    EXPECT_FALSE(std::filesystem::exists(tooLong));
    const auto l = lines(dir + "/short.csv");
    ASSERT_EQ(l.size(), 15u);
    EXPECT_EQ(l[14], " 1, N , 12.3 ,    , T ,");
}

struct AcStop {
    const char* name;
    uint8_t status;     // the AC mode the recording ends in
    uint8_t frameType;  // its measurement frames
    uint8_t polarityOn; // Judge_sel as that mode leaves it
};

void PrintTo(const AcStop& row, std::ostream* os) {
    *os << row.name;
}

class PolarityAfterAcStop : public RecordingGui, public testing::WithParamInterface<AcStop> {};

// STOP undims the polarity radios in the AC modes too, where they stay indicators: neither Tab
// nor Space may reach them. Space is pressed wherever the focus lands on a radio.
TEST_P(PolarityAfterAcStop, TabAndSpaceLeaveThePolarityChoice) {
    const AcStop& row = GetParam();
    meterSends(frames::status(frames::kDcX1 | frames::kLoading));
    meterSends(kReadyDcX1);
    click(CKBOX_NS);
    ASSERT_EQ(state::judge.Judge_sel, 1);
    meterSends(frames::status(row.status));
    const frames::Bytes reading = frames::measure(row.frameType, 123, 123);
    meterSends(reading);
    click(SW_TRIG);
    click(SW_RECORD);
    ASSERT_EQ(state::rec.recording_data, 1);
    meterSends(reading);
    clickAt(QPoint(505, 505), Qt::RightButton);
    ASSERT_EQ(state::rec.data_count, 1);
    frontend.onFileDialog = [&](QFileDialog& d) { type(d, dir + "/ac.csv"); };
    click(SW_RECORD);
    ASSERT_EQ(state::rec.recording_data, 0);
    ASSERT_TRUE(std::filesystem::exists(dir + "/ac.csv"));
    ASSERT_TRUE(widget(CKBOX_NS).isEnabled()) << "undimmed by STOP";

    // The window manager activates the window again when the dialog closes; off screen there is
    // none. Then round the whole tab order, which passes the limit entries beside the radios.
    window().activateWindow();
    QCoreApplication::processEvents();
    std::set<std::string> focused;
    for (int i = 0; i < 40; ++i) {
        key(Qt::Key_Tab);
        const QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        focused.insert(focus->objectName().toStdString());
        if (focus == &widget(CKBOX_NS) || focus == &widget(CKBOX_NONE)) key(Qt::Key_Space);
    }
    EXPECT_EQ(focused.count("NUM_MAX"), 1u);
    EXPECT_EQ(focused.count("CKBOX_NS"), 0u);
    EXPECT_EQ(focused.count("CKBOX_NONE"), 0u);
    EXPECT_EQ(state::judge.Judge_sel, row.polarityOn);
    EXPECT_EQ(model(CKBOX_NS).value, row.polarityOn);
    EXPECT_EQ(model(CKBOX_NONE).value, 1 - row.polarityOn);
}

INSTANTIATE_TEST_SUITE_P(Modes, PolarityAfterAcStop,
                         testing::Values(AcStop{"AcCoarse", frames::kAcCoarse, frames::kCoarse, 1},
                                         AcStop{"AcFine", frames::kAcFine, frames::kFine, 0}),
                         testing_support::CaseName());

} // namespace
