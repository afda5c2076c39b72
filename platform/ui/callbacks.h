// Callback forms and the table through which a panel description binds callbacks by name.
#pragma once

#include <string_view>

using CtrlCallbackPtr = int (*)(int panel, int control, int event, void* callbackData,
                                int eventData1, int eventData2);
using PanelCallbackPtr = int (*)(int panel, int event, void* callbackData, int eventData1,
                                 int eventData2);

namespace ui {

struct CallbackEntry {
    std::string_view name;
    CtrlCallbackPtr control = nullptr; // exactly one of the two is set
    PanelCallbackPtr panel = nullptr;
};

// The executable's table; LoadPanel resolves names against it. Set once before loading.
void setCallbackTable(const CallbackEntry* entries, int count);
const CallbackEntry* findCallback(std::string_view name);

} // namespace ui
