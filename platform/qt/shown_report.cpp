#include "platform/qt/shown_report.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace qtfront {

namespace {

// The process start, from /proc/self/stat, in the same clock: seconds since boot.
double processStartSeconds() {
    std::ifstream in("/proc/self/stat");
    std::string stat;
    std::getline(in, stat);
    // The command name may hold blanks; the fields after it are plain numbers.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {}
    return std::strtod(field.c_str(), nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double secondsSinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

long residentKb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

} // namespace

void reportShownOnce() {
    static bool reported = false;
    if (reported || std::getenv("QV_REPORT_SHOWN") == nullptr) return;
    reported = true;
    const long ms = static_cast<long>((secondsSinceBoot() - processStartSeconds()) * 1000);
    std::fprintf(stderr, "shown %ld rss %ld\n", ms, residentKb());
}

} // namespace qtfront
