/*
 * Binds each handler name used by the panel description to its function; installCallbackTable
 * hands the whole array, with its entry count, to the panel loader.
 */
#include "window/callback_table.h"

#include "judgement/judgement.h"
#include "link/timer_loop.h"
#include "panel/window_sizes.h"
#include "platform/ui/callbacks.h"
#include "recording/excel_open.h"
#include "recording/recording.h"
#include "window/command_buttons.h"
#include "window/startup.h"

#include <iterator>

namespace {

// Lookup is by these strings, so renaming a handler in the panel description needs the same change
// here.
const ui::CallbackEntry kTable[] = {
    {"panelCB", nullptr, panelCB},
    {"Time_process", Time_process},
    {"Power_OnOff", Power_OnOff},
    {"modeSelect_fun", modeSelect_fun},
    {"zero_fun", zero_fun},
    {"trigger_fun", trigger_fun},
    {"record_fun", record_fun},
    {"excel_open", excel_open},
    {"recTime", recTime},
    {"Rec_kind_select", Rec_kind_select},
    {"Buzer_Onoff_Set", Buzer_Onoff_Set},
    {"Judge_Init", Judge_Init},
    {"Judge_max_min1", Judge_max_min1},
    {"Judge_max_min2", Judge_max_min2},
    {"Judge_Select1", Judge_Select1},
    {"Judge_Select2", Judge_Select2},
    {"SizeScale_X1", SizeScale_X1},
    {"SizeScale_X2", SizeScale_X2},
    {"SizeScale_X3", SizeScale_X3},
    {"ScreenResize", ScreenResize},
};

} // namespace

void installCallbackTable() {
    // std::size counts the entries at compile time, so adding one needs no other change.
    ui::setCallbackTable(kTable, static_cast<int>(std::size(kTable)));
}
