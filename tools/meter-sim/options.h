// The simulator's command line.
#pragma once

#include "tools/meter-sim/meter.h"

#include <optional>
#include <string>
#include <vector>

namespace sim {

struct Options {
    Settings meter;
    double period = 0.2;
    std::string link; // symbolic link to the slave side, when given
    std::string log;  // command log file; stderr when empty
    bool silent = false;
    std::optional<double> silentAfter;
    std::optional<double> unplugAfter;
    bool garbage = false;
    int burst = 1;
    bool help = false;
};

// The options, or nothing with `error` saying what is wrong.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;

} // namespace sim
