// Message boxes, with and without a window, and the beep player without an audio device.
#include "platform/qt/qt_frontend.h"
#include "platform/qt/sound_player.h"
#include "platform/ui/frontend.h"
#include "platform/ui/userint.h"
#include "platform/util/paths.h"
#include "tests/support/gui_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

namespace gui_testing {
namespace {

struct SeenPopup {
    QString title;
    QString text;
    bool modal = false;
    QWidget* parent = nullptr;
};

// Records the open box and presses its OK button.
void answer(qtfront::Frontend& frontend, std::vector<SeenPopup>& seen) {
    frontend.onPopup = [&seen](QMessageBox& box) {
        seen.push_back(
            {box.windowTitle(), box.text(), box.isVisible() && box.isModal(), box.parentWidget()});
        box.button(QMessageBox::Ok)->click();
    };
}

TEST(MessagePopup, WorksBeforeAnyPanelExists) {
    qtfront::Frontend frontend;
    ui::installFrontend(&frontend);
    std::vector<SeenPopup> seen;
    answer(frontend, seen);
    EXPECT_EQ(MessagePopup("Connect error", "Check USB cable connection!"), 0);
    ui::installFrontend(nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Connect error");
    EXPECT_EQ(seen[0].text, "Check USB cable connection!");
    EXPECT_TRUE(seen[0].modal);
    EXPECT_EQ(seen[0].parent, nullptr);
}

class PopupOverWindow : public GuiTest {};

TEST_F(PopupOverWindow, IsModalOverTheShownWindowAndKeepsTheTextAsGiven) {
    std::vector<SeenPopup> seen;
    answer(frontend, seen);
    MessagePopup("Monitor resolution changed.", "Close the program and restart it. !!!");
    MessagePopup("<b>x</b>", "a\nb");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "Monitor resolution changed.");
    EXPECT_EQ(seen[0].text, "Close the program and restart it. !!!");
    EXPECT_EQ(seen[0].parent, &window());
    EXPECT_TRUE(seen[0].modal);
    EXPECT_EQ(seen[1].text, "a\nb");
}

// The window manager draws the title beside the title bar's buttons: the box must be wide
// enough for both, however short its text.
TEST_F(PopupOverWindow, IsWideEnoughForItsWholeTitleBesideTheTitleBarButtons) {
    const std::pair<const char*, const char*> popups[] = {
        {"Excel.exe not found", "Not install excel program !!!"},
        {"Monitor resolution changed.", "Close the program and restart it. !!!"},
        {"Connect error", "Check USB cable connection!"},
        {"Data file not saved", "x"},
    };
    for (const auto& [title, text] : popups) {
        int width = 0;
        frontend.onPopup = [&width](QMessageBox& box) {
            width = box.width();
            box.button(QMessageBox::Ok)->click();
        };
        MessagePopup(title, text);
        const QFontMetrics metrics(QApplication::font());
        EXPECT_GE(width, metrics.horizontalAdvance(title) + 6 * metrics.height()) << title;
    }
}

TEST(SoundPlayer, PlaysAndStopsWithoutAnAudioDevice) {
    qtfront::SoundPlayer player;
    EXPECT_EQ(player.volume(), 100);
    player.setVolume(40);
    EXPECT_EQ(player.volume(), 40);
    player.play(paths::toHost("wave\\beep.wav"));
    player.play(paths::toHost("wave\\beep.wav"));
    player.stop();
    EXPECT_FALSE(player.playing());
    player.play("/nonexistent/beep.wav");
    player.stop();
    EXPECT_FALSE(player.playing());
}

// The sound module is found beside the executable; without it the player stays silent and says
// why once.
TEST(SoundPlayer, WithoutItsModuleStaysSilentAndSaysSo) {
    paths::setResourceDir(testing::TempDir());
    qtfront::SoundPlayer player;
    player.setVolume(30);
    testing::internal::CaptureStderr();
    player.play("/nonexistent/beep.wav");
    player.play("/nonexistent/beep.wav");
    const std::string said = testing::internal::GetCapturedStderr();
    paths::setResourceDir("");
    EXPECT_FALSE(player.playing());
    EXPECT_EQ(player.volume(), 30);
    EXPECT_EQ(said.rfind("qv538-monitor: no sound: ", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

} // namespace
} // namespace gui_testing
