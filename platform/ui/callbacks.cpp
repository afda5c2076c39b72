/*
 * Holds the caller's callback array without copying it and searches it by name; the first match
 * wins, and nothing is found before setCallbackTable.
 */
#include "platform/ui/callbacks.h"

namespace ui {

namespace {
const CallbackEntry* g_table = nullptr;
int g_count = 0;
} // namespace

void setCallbackTable(const CallbackEntry* entries, int count) {
    g_table = entries;
    g_count = count;
}

const CallbackEntry* findCallback(std::string_view name) {
    for (int i = 0; i < g_count; ++i)
        if (g_table[i].name == name) return &g_table[i];
    return nullptr;
}

} // namespace ui
