// Utility calls of the system.
#pragma once

// The run-time's library-error dialog. This layer never shows one; the switches are kept so the
// callers' order stays visible. Each returns the previous state (1 on).
int DisableBreakOnLibraryErrors();
int EnableBreakOnLibraryErrors();
