#include "platform/qt/file_dialog_columns.h"

#include "platform/qt/file_dialog_icons.h"

#include <QAbstractFileIconProvider>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <algorithm>

namespace qtfront {

namespace {

// The columns of Qt's file system model.
enum Column { Size = 1, Type = 2, Date = 3 };

// The texts the model writes, as wide as they come: sizes up to 1023.99 of a unit, dates of
// every month with two-digit days and hours.
QStringList sizeTexts() {
    QStringList texts;
    for (const double unit : {1.0, 1024.0, 1024.0 * 1024, 1024.0 * 1024 * 1024})
        texts << QLocale::system().formattedDataSize(static_cast<qint64>(1023.99 * unit));
    return texts;
}

QStringList dateTexts() {
    QStringList texts;
    for (int month = 1; month <= 12; ++month)
        texts << QLocale::system().toString(QDateTime(QDate(2000, month, 28), QTime(23, 58, 58)),
                                            QLocale::ShortFormat);
    return texts;
}

// A folder, and the file types that the filters let through ("*.csv" is a "CSV document").
QStringList typeTexts(const QFileDialog& d) {
    QStringList texts{d.iconProvider()->type(QFileInfo(d.directory().absolutePath()))};
    static const QRegularExpression suffix(R"(\*\.(\w+))");
    for (const QString& filter : d.nameFilters())
        for (const auto& match : suffix.globalMatch(filter))
            texts << fileTypeByName("x." + match.captured(1));
    return texts;
}

// What an item of the view needs for its text, measured as the view's own items are: the text
// as laid out, not its advance, which fell a pixel short of some languages' type names.
int widthFor(const QTreeView& view, const QStringList& texts) {
    QStyleOptionViewItem item;
    item.initFrom(&view);
    item.font = view.font();
    item.features = QStyleOptionViewItem::HasDisplay;
    int widest = 0;
    for (const QString& text : texts) {
        item.text = text;
        const QSize size =
            view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &item, {}, &view);
        widest = std::max(widest, size.width());
    }
    return widest;
}

// Once the dialog is laid out and before it is on the screen, widens it until its view has room
// for every column beside a vertical scroll bar, within its screen.
class WidenWhenShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto& d = static_cast<QFileDialog&>(*watched);
        const auto* view = d.findChild<QTreeView*>("treeView");
        const int scrollBar =
            view->verticalScrollBar()->isVisible()
                ? 0
                : view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
        const int missing = view->header()->length() - (view->viewport()->width() - scrollBar);
        // Only the size: QDialog places the dialog after this, centred over its parent. The
        // frame, as far as it is known yet, stands on the screen too.
        const int frame = d.frameGeometry().width() - d.width();
        if (missing > 0)
            d.resize(std::min(d.width() + missing, d.screen()->availableGeometry().width() - frame),
                     d.height());
        d.removeEventFilter(this);
        return false;
    }
};

} // namespace

void showWholeDetails(QFileDialog& d) {
    d.setViewMode(QFileDialog::Detail);
    auto* view = d.findChild<QTreeView*>("treeView");
    if (view == nullptr) return;
    QHeaderView& header = *view->header();
    const std::pair<Column, QStringList> columns[] = {
        {Size, sizeTexts()}, {Type, typeTexts(d)}, {Date, dateTexts()}};
    for (const auto& [column, texts] : columns) {
        const int wanted = std::max(widthFor(*view, texts), header.sectionSizeHint(column));
        if (header.sectionSize(column) < wanted) header.resizeSection(column, wanted);
    }
    d.installEventFilter(new WidenWhenShown(&d));
}

} // namespace qtfront
