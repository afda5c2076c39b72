// The registry as this machine can fill it: the meter's port, the documents folder, and the
// values of the person's own override file.
#pragma once

#include "platform/registry/registry_store.h"
#include "platform/util/paths.h"

#include <iostream>
#include <string>

namespace registry {

struct SystemSources {
    std::string sysfsRoot = "/sys";
    std::string devRoot = "/dev";
    paths::Env env = paths::processEnv;  // HOME, XDG_CONFIG_HOME
    std::ostream* messages = &std::cerr; // a damaged override file is reported here, one line
};

// Every CP210x port (first by name) under both device keys' "PortName", the XDG documents folder
// as "Personal", then $XDG_CONFIG_HOME/qv538-monitor/registry.reg over them. Never fails.
Store buildSystemStore(const SystemSources& src);

} // namespace registry
