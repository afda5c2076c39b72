// What the run-time calls need of the panel model's core beyond the front ends' seam: the
// loaded panels and the end of the event loop. Everything runs on the one user-interface thread.
#pragma once

#include "platform/ui/panel_model.h"

#include <memory>

namespace ui {

// Takes a parsed and bound panel; its new handle (> 0).
int addPanel(std::unique_ptr<Panel> panel);
void removePanel(int handle);
// The control `id` of panel `panel`; null when either is unknown.
Control* findControl(int panel, int id);

// A new event loop forgets an earlier end request.
void beginEventLoop();
// Ends the loop now, or once the outermost running callback has returned.
void requestQuit();

} // namespace ui
