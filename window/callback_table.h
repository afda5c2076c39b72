// The callbacks that the panel description names, bound by name when the panel is loaded.
#pragma once

// Hands the table to the panel loader; call once before loading the panel.
void installCallbackTable();
