/*
 * Gives each control kind its stacking layer and the factory that builds its view.
 * PanelWindow::buildViews walks layers 0, 1, 2, then -1, calling makeView for the matching
 * controls, so these layers decide which widgets lie on top.
 */
#include "platform/qt/control_view.h"

namespace qtfront {

int stackingLayer(ui::Kind kind) {
    switch (kind) {
    case ui::Kind::Decoration:
        return 0;
    case ui::Kind::Picture:
    case ui::Kind::PictureButton:
    case ui::Kind::CommandButton:
    case ui::Kind::Numeric:
    case ui::Kind::CheckBox:
    case ui::Kind::RadioButton:
        return 1;
    case ui::Kind::TextMessage:
        return 2;
    // Faceless kinds share -1, which buildViews reaches last.
    case ui::Kind::Timer:
    case ui::Kind::ActiveX:
        return -1;
    }
    // Reached only for a value outside the listed kinds, treated as faceless.
    return -1;
}

std::unique_ptr<ControlView> makeView(const ui::Control& c, int panel, QWidget& parent) {
    switch (c.kind) {
    case ui::Kind::TextMessage:
        return makeTextView(c, parent);
    case ui::Kind::Decoration:
        return makeDecorationView(c, parent);
    case ui::Kind::Picture:
        return makePictureView(c, parent);
    case ui::Kind::PictureButton:
        return makePictureButtonView(c, panel, parent);
    case ui::Kind::CommandButton:
        return makeCommandButtonView(c, panel, parent);
    case ui::Kind::Numeric:
        return makeNumericView(c, panel, parent);
    case ui::Kind::CheckBox:
    case ui::Kind::RadioButton:
        return makeToggleView(c, panel, parent);
    // A timer still gets a view, though it has no layer.
    case ui::Kind::Timer:
        return makeTimerView(c, panel, parent);
    case ui::Kind::ActiveX:
        return nullptr; // the beep needs no face
    }
    return nullptr;
}

} // namespace qtfront
