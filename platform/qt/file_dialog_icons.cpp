#include "platform/qt/file_dialog_icons.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStyle>

namespace qtfront {

namespace {

// The style's icons for a file, a folder and a drive, and for a link to either, known from the
// link itself: the desktop's theme may look into the file for a finer one. Folders and drives
// keep Qt's type names, which come from no file's content.
class NameOnly : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot()) return QFileIconProvider::icon(Drive);
        if (info.isSymLink())
            return QApplication::style()->standardIcon(info.isDir() ? QStyle::SP_DirLinkIcon
                                                                    : QStyle::SP_FileLinkIcon);
        return QFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override {
        return info.isFile() ? fileTypeByName(info.fileName()) : QFileIconProvider::type(info);
    }
};

} // namespace

QString fileTypeByName(const QString& fileName) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    return type.comment().isEmpty() ? type.name() : type.comment();
}

QAbstractFileIconProvider& nameOnlyIconProvider() {
    static auto& provider = *new NameOnly;
    return provider;
}

} // namespace qtfront
