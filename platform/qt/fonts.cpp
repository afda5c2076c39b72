#include "platform/qt/fonts.h"

#include "platform/qt/view_helpers.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <string>

namespace qtfront {

namespace {

// Families to try for each design face, nearest first. The readouts want narrow digits: their
// longest text, six characters, has to fit the design's boxes.
QStringList familiesFor(const std::string& face) {
    static const std::map<std::string, QStringList> table = {
        {"Microsoft JhengHei UI", {"Nimbus Sans", "DejaVu Sans Condensed", "DejaVu Sans"}},
        {"NIDialogMetaFont", {"DejaVu Sans Condensed", "DejaVu Sans"}},
        {"NIApp", {"DejaVu Sans Condensed", "DejaVu Sans"}},
        {"Gulim", {"DejaVu Sans", "Noto Sans"}},
    };
    const auto it = table.find(face);
    if (it != table.end()) return it->second;
    return {QString::fromStdString(face), "DejaVu Sans"};
}

} // namespace

QFont panelFont(const ui::Font& font, double scale) {
    QFont f;
    f.setFamilies(familiesFor(font.face));
    f.setStyleHint(QFont::SansSerif);
    // The design sizes are pixel heights, so the text grows exactly with the panel.
    f.setPixelSize(std::max(1, scaledPx(font.size, scale)));
    f.setBold(font.bold);
    return f;
}

} // namespace qtfront
