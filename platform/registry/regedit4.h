// The REGEDIT4 text form of registry values, as a person writes an override file.
#pragma once

#include "platform/registry/registry_store.h"

#include <string_view>
#include <vector>

namespace registry {

struct Regedit4 {
    bool header = false;           // the first line names the form; without it nothing is read
    Store values;                  // strings as strings, dword and hex values as Binary
    std::vector<int> skippedLines; // 1-based numbers of the damaged lines left out
};

// Never fails: a line it cannot read is skipped and listed.
Regedit4 parseRegedit4(std::string_view text);

} // namespace registry
