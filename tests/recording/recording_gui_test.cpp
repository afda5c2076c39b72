// A recording through the Qt front end, off screen: START, a trigger capture, STOP, the save
// dialog answered with a typed path, the file on disk.
#include "link/decoder.h"
#include "panel/QV538_Monitor.h"
#include "state/link_state.h"
#include "state/record_state.h"
#include "tests/support/frames.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/temp_dir.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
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
    meterSends(kReadyDcX1);
    meterSends(kCount123);
    click(SW_TRIG);
    click(SW_RECORD);
    ASSERT_EQ(state::rec.recording_data, 1);
    meterSends(kCount123); // the first samples release the record button
    clickAt(QPoint(505, 505), Qt::RightButton);
    ASSERT_EQ(state::rec.data_count, 1);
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
        name->selectAll();
        QTest::keyClicks(name, QString::fromStdString(dir + "/typed.csv"));
        QTest::keyClick(name, Qt::Key_Return);
        if (d.isVisible()) d.reject();
    };
    click(SW_RECORD);
    EXPECT_EQ(state::rec.recording_data, 0);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(popups, std::vector<std::string>{});
    EXPECT_TRUE(proposed.startsWith("R")) << proposed.toStdString();
    std::ifstream in(dir + "/typed.csv");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "QV-538max Tesla Meter measured data file,");
    EXPECT_EQ(lines[6], "Data Counts:,1,");
    EXPECT_EQ(lines[14], " 1, N , 12.3 ,    , T ,");
}

} // namespace
