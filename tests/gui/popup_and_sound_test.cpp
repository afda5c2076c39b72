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
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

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

// A path has no blanks to wrap at: cut at the box's right edge, the end of the name and the
// reason were out of sight. Paths of 175 and 192 bytes were cut; 259 is the longest a dialog
// gives back. One long name, and long folders.
TEST_F(PopupOverWindow, ShowsALongPathAndTheReasonWhole) {
    const auto path = [](std::size_t bytes, std::size_t folder) {
        std::string p = "/media/operator";
        while (p.size() + 1 + folder + 1 + 4 < bytes) p += "/" + std::string(folder, 'f');
        return p + "/" + std::string(bytes - p.size() - 5, 'n') + ".csv";
    };
    for (const std::size_t bytes : {175u, 192u, 259u}) {
        for (const std::size_t folder : {bytes, std::size_t(40)}) {
            const std::string chosen = path(bytes, folder);
            ASSERT_EQ(chosen.size(), bytes);
            const QString message =
                QString::fromStdString("Could not write " + chosen + ":\nNo space left on device");
            const std::string what =
                std::to_string(bytes) + " bytes, folders of " + std::to_string(folder);
            frontend.onPopup = [&](QMessageBox& box) {
                auto* label = box.findChild<QLabel*>("qt_msgbox_label");
                ASSERT_NE(label, nullptr);
                const QRect text = label->fontMetrics().boundingRect(
                    label->contentsRect(), Qt::TextWordWrap, label->text());
                EXPECT_TRUE(label->contentsRect().contains(text)) << what;
                EXPECT_TRUE(box.rect().contains(label->geometry())) << what;
                EXPECT_LE(box.frameGeometry().width(), box.screen()->availableGeometry().width())
                    << what;
                // Nothing drawn at the label's right edge, where a cut line runs out.
                const QImage drawn = label->grab().toImage();
                for (int y = 0; y < drawn.height(); ++y)
                    EXPECT_GT(qGray(drawn.pixel(drawn.width() - 1, y)), 200) << what << " y " << y;
                EXPECT_EQ(box.text().remove('\n'), QString(message).remove('\n')) << what;
                EXPECT_TRUE(box.text().endsWith(":\nNo space left on device")) << what;
                box.grab().save(QString(QV_GUI_SHOTS) + "/gui-popup-path-" +
                                QString::number(bytes) + "-" + QString::number(folder) + ".png");
                box.button(QMessageBox::Ok)->click();
            };
            MessagePopup("Data file not saved", message.toStdString().c_str());
        }
    }
}

bool endsInBlank(const QString& line) {
    return !line.isEmpty() && line.back() == ' ';
}

// The text up to the first of `stops` or the end, the stop included.
QString upTo(const QString& text, const QString& stops) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (stops.contains(text[i])) return text.left(i + 1);
    return text;
}

// Broken at a width wider than the label's, the lines of a path with blanks were wrapped again
// by the box, into ragged lines of a word or two. Every line now fits the label as it stands, and
// a line ends only where plain text would end it: at a blank where the next word would not fit,
// or inside a run of no blanks that is too long for a line, filled up to a slash or to the edge.
TEST_F(PopupOverWindow, WrapsAPathWithBlanksAsPlainText) {
    const std::string blanks = "/home/operator/My Measurements/Line 3 Hall probe/March session of "
                               "2024 in the north hall/R240305-1407-09 first try.csv";
    const std::string longFolder = "/home/operator/My Measurements/" + std::string(150, 'f') +
                                   "/R240305-1407-09 first try.csv";
    const std::string noBlanks = "/media/operator/" + std::string(239, 'n') + ".csv";
    for (const std::string& chosen : {blanks, longFolder, noBlanks}) {
        const QString message =
            QString::fromStdString("Could not write " + chosen + ":\nNo space left on device");
        int atBlanks = 0, inRuns = 0;
        frontend.onPopup = [&](QMessageBox& box) {
            const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
            ASSERT_NE(label, nullptr);
            const int width = label->contentsRect().width();
            const QFontMetricsF metrics(label->font());
            const auto wide = [&](const QString& s) {
                QString t = s;
                while (endsInBlank(t)) t.chop(1);
                return metrics.horizontalAdvance(t);
            };
            const QString shown = box.text();
            ASSERT_EQ(QString(shown).remove('\n'), QString(message).remove('\n')) << chosen;
            // Walks the shown text beside the message: a line break the message lacks was added.
            qsizetype inMessage = 0, lineStart = 0;
            for (qsizetype i = 0; i <= shown.size(); ++i) {
                if (i < shown.size() && shown[i] != '\n') {
                    ++inMessage;
                    continue;
                }
                const QString line = shown.mid(lineStart, i - lineStart);
                lineStart = i + 1;
                EXPECT_LE(wide(line), width) << chosen << ": " << line.toStdString();
                if (i == shown.size()) break;
                if (message[inMessage] == '\n') {
                    ++inMessage; // the message's own
                    continue;
                }
                const QString rest = message.mid(inMessage).section('\n', 0, 0); // of this line
                const std::string what = chosen + ": after " + line.toStdString();
                if (endsInBlank(line)) {
                    ++atBlanks;
                    EXPECT_GT(wide(line + upTo(rest, " ")), width)
                        << what << ", the next word fits";
                } else {
                    ++inRuns;
                    const QString run = line.mid(line.lastIndexOf(' ') + 1) + upTo(rest, " ");
                    EXPECT_GT(wide(run), width) << what << ": a run that fits a line is broken";
                    const QString next = line.endsWith('/') ? upTo(rest, "/ ") : rest.left(1);
                    EXPECT_GT(wide(line + next), width) << what << ": more would have fitted";
                }
            }
            box.grab().save(QString(QV_GUI_SHOTS) + "/gui-popup-wrap-" +
                            QString::number(chosen.size()) + ".png");
            box.button(QMessageBox::Ok)->click();
        };
        MessagePopup("Data file not saved", message.toStdString().c_str());
        EXPECT_GE(atBlanks, 1) << chosen;
        if (chosen != blanks)
            EXPECT_GE(inRuns, 2) << chosen << ": the long run is broken";
        else
            EXPECT_EQ(inRuns, 0) << chosen << ": no run is too long for a line";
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
