// The spreadsheet program's folder, published where the system looks for Excel.
#pragma once

#include "platform/registry/registry_store.h"
#include "platform/util/paths.h"

#include <string>

namespace registry {

// Publishes `launcherFolder` (ending in its separator, so that folder + "Excel.exe" names our
// launcher) as the "Path" of Excel's App Paths key when LibreOffice Calc (soffice, localc) or
// xdg-open is on $PATH as `env` gives it; with neither, nothing, so the system tells the operator.
void publishSpreadsheet(Store& store, const paths::Env& env, const std::string& launcherFolder);

} // namespace registry
