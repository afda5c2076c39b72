#include "platform/qt/fonts.h"

#include "platform/qt/view_helpers.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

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

QFont makeFont(const std::string& face, int pixelSize, bool bold) {
    QFont f;
    f.setFamilies(familiesFor(face));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

} // namespace

// Views ask at every write, so finding a font made before allocates nothing. The fonts outlive
// the application on purpose: a font let go after it would reach into a font cache that is gone.
const QFont& panelFont(const ui::Font& font, double scale) {
    using Key = std::tuple<std::string, int, bool>;
    static auto& fonts = *new std::map<Key, QFont, std::less<>>;
    // The design sizes are pixel heights, so the text grows exactly with the panel.
    const int pixelSize = std::max(1, scaledPx(font.size, scale));
    const auto wanted = std::make_tuple(std::string_view(font.face), pixelSize, font.bold);
    auto it = fonts.find(wanted);
    if (it == fonts.end())
        it = fonts
                 .emplace(Key(font.face, pixelSize, font.bold),
                          makeFont(font.face, pixelSize, font.bold))
                 .first;
    return it->second;
}

} // namespace qtfront
