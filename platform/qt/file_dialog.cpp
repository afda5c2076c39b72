#include "platform/qt/file_dialog.h"

#include "platform/qt/file_dialog_columns.h"
#include "platform/qt/file_dialog_icons.h"
#include "platform/ui/userint.h"

#include <QAbstractItemView>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

namespace qtfront {

namespace {

// The name field holds what the operator typed or picked. With the extension restricted, a
// name for saving gets the extension added and a file to open must already have it.
class Dialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    QString extension; // ".csv"; empty: any

protected:
    void accept() override {
        auto* name = findChild<QLineEdit*>("fileNameEdit");
        if (name == nullptr || name->text().isEmpty()) return QFileDialog::accept();
        // Completing a typed path selects each folder on the way in the list, and Qt takes a
        // selection before the name field: without the focus in the field they stay selected.
        if (auto* list = findChild<QAbstractItemView*>("listView")) list->clearSelection();
        // A typed folder is where the operator wants to go, not a name to save under. Qt's own
        // accept would see it with the default suffix added, as a new file.
        if (const QFileInfo typed(directory(), name->text()); typed.isDir()) {
            setDirectory(typed.absoluteFilePath());
            name->clear();
            return;
        }
        if (!extension.isEmpty() && !name->text().endsWith(extension, Qt::CaseInsensitive)) {
            if (acceptMode() == AcceptOpen) return;
            name->setText(name->text() + extension);
        }
        QFileDialog::accept();
    }
};

bool isPattern(const QString& spec) {
    return spec.contains('*') || spec.contains('?');
}

void setUpMode(Dialog& d, int buttonLabel) {
    const bool saving = buttonLabel == VAL_SAVE_BUTTON;
    d.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(buttonLabel == VAL_LOAD_BUTTON ? QFileDialog::ExistingFile
                                                 : QFileDialog::AnyFile);
}

void setUpNames(Dialog& d, const ui::FileDialogRequest& r) {
    const QString spec = QString::fromStdString(r.fileSpec);
    d.setNameFilter(QString::fromStdString(r.typeList).replace(';', ' '));
    if (!spec.isEmpty() && !isPattern(spec)) d.selectFile(spec);
    const QString suffix = QFileInfo(spec).suffix();
    if (!r.restrictExtension || suffix.isEmpty() || isPattern(suffix)) return;
    d.extension = '.' + suffix;
    d.setDefaultSuffix(suffix);
}

} // namespace

int runFileDialog(const ui::FileDialogRequest& r, std::string& path, QWidget* parent,
                  const std::function<void(QFileDialog&)>& onOpen) {
    Dialog d(parent, QString::fromStdString(r.title));
    d.setOption(QFileDialog::DontUseNativeDialog); // from here the dialog has its model
    d.setIconProvider(&nameOnlyIconProvider());
    d.setOption(QFileDialog::ReadOnly, !r.allowMakeDirectory);
    d.setDirectory(QString::fromStdString(r.folder));
    setUpMode(d, r.buttonLabel);
    setUpNames(d, r);
    showWholeDetails(d);
    if (onOpen) QTimer::singleShot(0, &d, [&] { onOpen(d); });
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return VAL_NO_FILE_SELECTED;
    const QFileInfo chosen(d.selectedFiles().first());
    path = QFile::encodeName(chosen.absoluteFilePath()).toStdString();
    return chosen.exists() ? VAL_EXISTING_FILE_SELECTED : VAL_NEW_FILE_SELECTED;
}

} // namespace qtfront
