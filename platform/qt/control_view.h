// One view per control: the widgets that show it and feed the operator's input back.
#pragma once

#include "platform/ui/panel_model.h"

#include <memory>

class QWidget;

namespace qtfront {

class ControlView {
public:
    virtual ~ControlView() = default;
    // Brings the widgets in line with the model; `scale` is the panel's height over its design
    // height, applied to every position, size and font.
    virtual void apply(const ui::Control& c, double scale) = 0;
};

// Stacking, bottom first: plates and frames, then pictures, buttons and inputs, then texts, so
// that captions lie over their buttons. Controls without a face have no layer (-1).
int stackingLayer(ui::Kind kind);

// The view of a control of panel `panel`, its widgets children of `parent`; null for a control
// without a face.
std::unique_ptr<ControlView> makeView(const ui::Control& c, int panel, QWidget& parent);

// The kinds, one factory each.
std::unique_ptr<ControlView> makeTextView(const ui::Control& c, QWidget& parent);
std::unique_ptr<ControlView> makeDecorationView(const ui::Control& c, QWidget& parent);
std::unique_ptr<ControlView> makePictureView(const ui::Control& c, QWidget& parent);
std::unique_ptr<ControlView> makePictureButtonView(const ui::Control& c, int panel,
                                                   QWidget& parent);
std::unique_ptr<ControlView> makeCommandButtonView(const ui::Control& c, int panel,
                                                   QWidget& parent);
std::unique_ptr<ControlView> makeNumericView(const ui::Control& c, int panel, QWidget& parent);
std::unique_ptr<ControlView> makeToggleView(const ui::Control& c, int panel, QWidget& parent);
std::unique_ptr<ControlView> makeTimerView(const ui::Control& c, int panel, QWidget& parent);

} // namespace qtfront
