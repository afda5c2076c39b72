// Small pieces shared by the control views: colours, scaled geometry, fonts, images, commits.
#pragma once

#include "platform/ui/panel_model.h"

#include <QColor>
#include <QPixmap>
#include <QRect>

class QLabel;
class QWidget;

namespace qtfront {

QColor toQColor(int rgb); // 0xRRGGBB

// Scales by edges, so that neighbours that touch at S still touch at M and L.
int scaledPx(int value, double scale);
QRect scaledRect(const ui::Rect& r, double scale);

// The image of a resource path such as "icon\\x.bmp"; a null pixmap when there is none.
QPixmap loadImage(const std::string& resourcePath);

void setTextColor(QWidget& widget, int rgb);
// Dimmed greys the widget; an indicator keeps its look but takes no input (focus policy
// `operable` otherwise).
void applyInputState(QWidget& widget, const ui::Control& c, Qt::FocusPolicy operable);
bool isIndicator(const ui::Control& c);
// A plain-text label that sizes itself from its top-left corner.
void placeSelfSizingLabel(QLabel& label, int top, int left, double scale);

void deliverCommit(int panel, int id);

} // namespace qtfront
