// The file dialog of FileSelectPopup on the Qt front end, answered as an operator would: a path
// typed into its name field and Enter. Also the focus call and a picture button's image.
#include "panel/QV538_Monitor.h"
#include "platform/ui/userint.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/temp_dir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QSettings>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <utility>

namespace gui_testing {
namespace {

class FileDialog : public GuiTest {
protected:
    std::string dir;
    char path[260] = "untouched";

    void SetUp() override {
        GuiTest::SetUp();
        dir = testing_support::makeTempDir("qv-dialog");
        std::ofstream(dir + "/data.csv") << "x\n";
        std::ofstream(dir + "/notes.txt") << "x\n";
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        GuiTest::TearDown();
    }
    // Runs `inside` once the dialog is open; it has to close the dialog.
    int save(const std::string& folder, std::function<void(QFileDialog&)> inside) {
        frontend.onFileDialog = std::move(inside);
        return FileSelectPopup(folder.c_str(), "R240305-1407-09.csv", "*.csv",
                               "Name of File to Save", VAL_SAVE_BUTTON, 0, 1, 1, 0, path);
    }
    int load(const std::string& folder, std::function<void(QFileDialog&)> inside) {
        frontend.onFileDialog = std::move(inside);
        return FileSelectPopup(folder.c_str(), "*.csv", "*.csv", "Name of file to load for Excel",
                               VAL_LOAD_BUTTON, 0, 1, 1, 0, path);
    }
    static void type(QFileDialog& d, const std::string& text) {
        auto* name = d.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        // As for the operator: the dialog is the active window (the off-screen platform has no
        // window manager to make it so), its name field has the focus.
        d.activateWindow();
        QCoreApplication::processEvents();
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QString::fromStdString(text));
        QTest::keyClick(name, Qt::Key_Return);
    }
    // Presses `button` of the first message box that opens over dialog `d`.
    static void answerBox(QFileDialog& d, QMessageBox::StandardButton button,
                          QString* text = nullptr) {
        auto* watch = new QTimer(&d);
        QObject::connect(watch, &QTimer::timeout, [=] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            watch->stop();
            if (text != nullptr) *text = box->text();
            box->button(button)->click();
        });
        watch->start(0);
    }
    // Types `text` and Enter; a name the dialog refuses leaves it open, and it is cancelled.
    static std::function<void(QFileDialog&)> typing(const std::string& text) {
        return [text](QFileDialog& d) {
            answerBox(d, QMessageBox::Ok);
            type(d, text);
            if (d.isVisible()) d.reject();
        };
    }
};

TEST_F(FileDialog, SaveProposesTheNameAndATypedFullPathComesBack) {
    QString title, proposed, folder;
    bool modal = false;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    const int result = save(dir, [&](QFileDialog& d) {
        title = d.windowTitle();
        modal = d.isModal() && d.isVisible();
        mode = d.acceptMode();
        folder = d.directory().absolutePath();
        proposed = d.findChild<QLineEdit*>("fileNameEdit")->text();
        type(d, dir + "/typed.csv");
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(std::string(path), dir + "/typed.csv");
    EXPECT_EQ(title, "Name of File to Save");
    EXPECT_TRUE(modal);
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    EXPECT_EQ(folder.toStdString(), dir);
    EXPECT_EQ(proposed, "R240305-1407-09.csv");
}

TEST_F(FileDialog, SavingKeepsTheExtensionOfTheProposedName) {
    const struct {
        const char* typed;
        const char* chosen;
    } cases[] = {{"/plain", "/plain.csv"}, {"/x.txt", "/x.txt.csv"}, {"/y.CSV", "/y.CSV"}};
    for (const auto& c : cases) {
        EXPECT_EQ(save(dir, typing(dir + c.typed)), 2) << c.typed;
        EXPECT_EQ(std::string(path), dir + c.chosen) << c.typed;
    }
}

// "older" + Enter once saved the file "older.csv" beside the folder.
TEST_F(FileDialog, ATypedFolderOpensItAndTheNameIsAskedThere) {
    std::filesystem::create_directory(dir + "/older");
    for (const std::string& typed : {dir + "/older", std::string("older")}) {
        QString opened;
        const int result = save(dir, [&](QFileDialog& d) {
            type(d, typed);
            opened = d.directory().absolutePath();
            if (d.isVisible()) type(d, "inside.csv");
        });
        EXPECT_EQ(opened.toStdString(), dir + "/older") << typed;
        EXPECT_EQ(result, 2) << typed;
        EXPECT_EQ(std::string(path), dir + "/older/inside.csv") << typed;
    }
}

TEST_F(FileDialog, LoadTakesAnExistingFileOfTheExtensionOnly) {
    EXPECT_EQ(load(dir, typing(dir + "/notes.txt")), 0);
    EXPECT_EQ(std::string(path), "untouched");
    EXPECT_EQ(load(dir, typing(dir + "/missing.csv")), 0);
    EXPECT_EQ(load(dir, typing(dir + "/data.csv")), 1);
    EXPECT_EQ(std::string(path), dir + "/data.csv");
}

TEST_F(FileDialog, ASavedNameThatExistsIsAnExistingFile) {
    QString asked;
    const int result = save(dir, [&](QFileDialog& d) {
        answerBox(d, QMessageBox::Yes, &asked); // Qt asks before it replaces a file
        type(d, dir + "/data.csv");
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(std::string(path), dir + "/data.csv");
    EXPECT_TRUE(asked.contains("data.csv")) << asked.toStdString();
}

TEST_F(FileDialog, CancelReturnsNothingAndABlankFolderOpensTheLastOne) {
    EXPECT_EQ(save(dir, [](QFileDialog& d) { d.reject(); }), 0);
    EXPECT_EQ(std::string(path), "untouched");
    ASSERT_EQ(load(dir, typing(dir + "/data.csv")), 1);
    QString folder;
    load(" ", [&](QFileDialog& d) {
        folder = d.directory().absolutePath();
        d.reject();
    });
    EXPECT_EQ(folder.toStdString(), dir);
}

// The sizes of 547 and 351000 bytes as the model writes them in the user's language.
std::pair<QString, QString> sizeTexts() {
    const QLocale user = QLocale::system();
    switch (user.language()) {
    case QLocale::C:
    case QLocale::English:
        return {"547 bytes", "342.77 KiB"};
    case QLocale::German:
        return {"547 Bytes", "342,77 KiB"};
    default:
        return {user.formattedDataSize(547), user.formattedDataSize(351000)};
    }
}

// Qt's own column widths cut "547 bytes" to "547...tes", and the type and the date as well; in
// every language ("547 Bytes", "342,77 KiB").
TEST_F(FileDialog, DetailColumnsShowTheirWholeTexts) {
    std::ofstream(dir + "/R240305-1407-09.csv") << std::string(547, 'x');
    std::ofstream(dir + "/long.csv") << std::string(351000, 'x');
    std::filesystem::create_directory(dir + "/older");
    const auto inspect = [&](QFileDialog& d) {
        EXPECT_EQ(d.viewMode(), QFileDialog::Detail);
        auto* view = d.findChild<QTreeView*>("treeView");
        ASSERT_NE(view, nullptr);
        const QModelIndex folder = view->rootIndex();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(folder) == 4; }));
        QStringList sizes;
        for (int row = 0; row < 4; ++row)
            sizes << view->model()->index(row, 1, folder).data().toString();
        const auto [small, large] = sizeTexts();
        EXPECT_TRUE(sizes.contains(small)) << sizes.join(", ").toStdString();
        EXPECT_TRUE(sizes.contains(large)) << sizes.join(", ").toStdString();
        const QHeaderView& header = *view->header();
        for (const int column : {1, 2, 3}) {
            // What the widest text of the column needs, by the view's own measure.
            const int needed = static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column);
            EXPECT_GE(header.sectionSize(column), needed) << "column " << column;
            EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column))
                << "header " << column;
        }
        EXPECT_LE(header.length(), view->viewport()->width()) << "every column in sight";
        EXPECT_NEAR(d.geometry().center().x(), window().geometry().center().x(), 1)
            << "centred over the window";
        d.grab().save(QString(QV_GUI_SHOTS) + "/gui-file-dialog.png");
        d.reject();
    };
    save(dir, inspect);
    load(dir, inspect);
}

// Qt keeps the view of the last dialog in its own settings, and a list view has no columns to
// widen: what an earlier run left there does not come back.
TEST_F(FileDialog, OpensInTheDetailViewWhateverAnEarlierRunLeft) {
    // Each dialog leaves its own view there when it closes.
    const auto anEarlierRunLeftTheListView = [] {
        std::ofstream(std::string(std::getenv("XDG_CONFIG_HOME")) + "/QtProject.conf")
            << "[FileDialog]\nviewMode=List\n";
        ASSERT_EQ(QSettings(QSettings::UserScope, "QtProject").value("FileDialog/viewMode"),
                  "List");
    };
    const auto inspect = [](QFileDialog& d) {
        EXPECT_EQ(d.viewMode(), QFileDialog::Detail);
        EXPECT_TRUE(d.findChild<QTreeView*>("treeView")->isVisible());
        EXPECT_FALSE(d.findChild<QListView*>("listView")->isVisible());
        d.reject();
    };
    anEarlierRunLeftTheListView();
    save(dir, inspect);
    anEarlierRunLeftTheListView();
    load(dir, inspect);
}

// A larger font makes the off-screen platform's 800-pixel screen narrow for the columns: the
// dialog widens as far as the screen goes, and stands on it whole.
TEST_F(FileDialog, TheWidenedDialogStaysWithinItsScreen) {
    const QFont usual = QApplication::font();
    QFont large = usual;
    large.setPixelSize(20);
    QApplication::setFont(large);
    QRect shown, screen;
    int needed = 0, room = 0;
    save(dir, [&](QFileDialog& d) {
        shown = d.frameGeometry();
        screen = d.screen()->availableGeometry();
        const auto* view = d.findChild<QTreeView*>("treeView");
        needed = view->header()->length();
        room = view->viewport()->width();
        d.reject();
    });
    QApplication::setFont(usual);
    EXPECT_GT(needed, room) << "the columns want more than the screen leaves them";
    EXPECT_EQ(shown.width(), screen.width());
    EXPECT_TRUE(screen.contains(shown))
        << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
}

// A default folder that names a folder is where the dialog opens, whichever folder a dialog of
// the program used last.
TEST_F(FileDialog, AGivenDefaultFolderWinsOverTheLastOne) {
    const std::string other = testing_support::makeTempDir("qv-dialog-default");
    ASSERT_EQ(load(dir, typing(dir + "/data.csv")), 1);
    QString folder;
    save(other, [&](QFileDialog& d) {
        folder = d.directory().absolutePath();
        d.reject();
    });
    std::filesystem::remove_all(other);
    EXPECT_EQ(folder.toStdString(), other);
}

// Qt's own icon provider reads the start of each listed file whose name does not tell its type,
// in the window's thread: a file whose read never returns (/proc/kmsg) held the window for good.
// inotify sees every open and read of the file, whoever makes it. A relative name would find the
// file when the program runs in the listed folder, so that is tried too.
TEST_F(FileDialog, ListsAndTypesAFileWithoutOpeningIt) {
    const std::string untold = dir + "/untold";
    std::ofstream(untold) << "a name that tells no type\n";
    const std::filesystem::path started = std::filesystem::current_path();
    for (const std::filesystem::path& workingDir : {started, std::filesystem::path(dir)}) {
        SCOPED_TRACE("working in " + workingDir.string());
        std::filesystem::current_path(workingDir);
        const int reads = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(reads, 0);
        ASSERT_GE(inotify_add_watch(reads, untold.c_str(), IN_OPEN | IN_ACCESS), 0);
        QString type;
        bool icon = false;
        frontend.onFileDialog = [&](QFileDialog& d) {
            auto* view = d.findChild<QTreeView*>("treeView");
            ASSERT_NE(view, nullptr);
            const auto* files = qobject_cast<const QFileSystemModel*>(view->model());
            ASSERT_NE(files, nullptr);
            const QModelIndex row = files->index(QString::fromStdString(untold));
            EXPECT_TRUE(QTest::qWaitFor([&] {
                type = row.siblingAtColumn(2).data().toString();
                return !type.isEmpty();
            }));
            icon = !row.data(Qt::DecorationRole).value<QIcon>().isNull();
            d.reject();
        };
        FileSelectPopup(dir.c_str(), "*", "*", "Name of file to load for Excel", VAL_LOAD_BUTTON, 0,
                        0, 1, 0, path);
        std::filesystem::current_path(started);
        char seen[4096];
        const ssize_t got = read(reads, seen, sizeof seen);
        close(reads);
        EXPECT_FALSE(type.isEmpty()) << "listed with its type";
        EXPECT_TRUE(icon) << "and an icon";
        EXPECT_LE(got, 0) << "the file was opened or read";
    }
}

// Qt's own provider marked a link with the style's link icon, and the provider that reads no file
// lost the mark. It comes from the link itself: the file a link points to is never opened.
TEST_F(FileDialog, MarksALinkFromTheLinkItself) {
    const std::string untold = dir + "/untold";
    std::ofstream(untold) << "a name that tells no type\n";
    std::filesystem::create_directory(dir + "/folder");
    std::filesystem::create_symlink(untold, dir + "/to-file");
    std::filesystem::create_directory_symlink(dir + "/folder", dir + "/to-folder");
    const int reads = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(reads, 0);
    ASSERT_GE(inotify_add_watch(reads, untold.c_str(), IN_OPEN | IN_ACCESS), 0);
    const QStyle& style = *QApplication::style();
    const auto image = [](const QIcon& icon) {
        return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const struct {
        const char* name;
        QStyle::StandardPixmap shown;
    } rows[] = {
        {"untold", QStyle::SP_FileIcon},
        {"folder", QStyle::SP_DirIcon},
        {"to-file", QStyle::SP_FileLinkIcon},
        {"to-folder", QStyle::SP_DirLinkIcon},
    };
    ASSERT_NE(image(style.standardIcon(QStyle::SP_FileIcon)),
              image(style.standardIcon(QStyle::SP_FileLinkIcon)))
        << "the style draws a link apart from a file";
    ASSERT_NE(image(style.standardIcon(QStyle::SP_DirIcon)),
              image(style.standardIcon(QStyle::SP_DirLinkIcon)));
    frontend.onFileDialog = [&](QFileDialog& d) {
        const auto* files =
            qobject_cast<const QFileSystemModel*>(d.findChild<QTreeView*>("treeView")->model());
        ASSERT_NE(files, nullptr);
        for (const auto& r : rows) {
            const QModelIndex row = files->index(QString::fromStdString(dir + "/" + r.name));
            ASSERT_TRUE(row.isValid()) << r.name;
            // The icon comes with the type, once the model has looked at the entry.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !row.siblingAtColumn(2).data().isNull(); }))
                << r.name;
            EXPECT_EQ(image(row.data(Qt::DecorationRole).value<QIcon>()),
                      image(style.standardIcon(r.shown)))
                << r.name;
        }
        d.reject();
    };
    FileSelectPopup(dir.c_str(), "*", "*", "Name of file to load for Excel", VAL_LOAD_BUTTON, 0, 0,
                    1, 0, path);
    char seen[4096];
    const ssize_t got = read(reads, seen, sizeof seen);
    close(reads);
    EXPECT_LE(got, 0) << "the file behind the link was opened or read";
}

TEST_F(GuiTest, SetActiveCtrlMovesTheFocusToTheControl) {
    ASSERT_EQ(SetActiveCtrl(panel, NUM_MAX), 0);
    EXPECT_EQ(window().focusWidget(), &widget(NUM_MAX));
    SetActiveCtrl(panel, SW_RECORD);
    EXPECT_EQ(window().focusWidget(), &widget(SW_RECORD));
}

TEST_F(GuiTest, APictureButtonShowsTheImageItIsGiven) {
    const QImage before = widget(SW_TRIG).grab().toImage();
    ASSERT_EQ(SetCtrlAttribute(panel, SW_TRIG, ATTR_IMAGE_FILE, "icon\\record1.ico"), 0);
    EXPECT_NE(widget(SW_TRIG).grab().toImage(), before);
    EXPECT_EQ(model(SW_TRIG).image, "icon\\record1.ico");
}

} // namespace
} // namespace gui_testing
