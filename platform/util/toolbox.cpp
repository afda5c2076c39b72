/*
 * One file-local flag, on at start; each switch sets it and returns the value it held before.
 */
#include "platform/util/toolbox.h"

namespace {
int g_breakOnLibraryErrors = 1;

int setBreak(int on) {
    const int previous = g_breakOnLibraryErrors;
    g_breakOnLibraryErrors = on;
    return previous;
}
} // namespace

int DisableBreakOnLibraryErrors() {
    return setBreak(0);
}
int EnableBreakOnLibraryErrors() {
    return setBreak(1);
}
