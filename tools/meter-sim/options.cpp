/*
 * Turns the simulator's argument list into an Options value by looking each word up in two tables:
 * flags that take no value and set a field, and valued options whose handler parses the next word
 * and says whether it was acceptable. parseOptions walks the list once and stops at the first
 * unknown option or rejected value, returning nothing plus an error text. Handlers write straight
 * into the Options being built, which is dropped on any failure, so a partial write is never seen.
 */
#include "tools/meter-sim/options.h"

#include <charconv>
#include <functional>
#include <map>

namespace sim {

// The defaults named here (period 0.2, loading 1.5, burst 1, auto AC frames, starting off) are the
// member initialisers of Options and Settings, so changing one means changing the other.
const char* const kUsage =
    R"(usage: meter-sim [options]
A simulated QV-538 tesla meter on a pseudo-terminal. The first line on stdout is the device to
open (the slave side). The simulator holds only the master side: closing it (--unplug-after,
SIGTERM, SIGINT) is what the monitor sees as the cable being pulled. While no program has the
device open, frames collect in the terminal's buffer until it is full; later ones are dropped.

  --link PATH           also make PATH a symbolic link to the device (an old link is replaced;
                        removed again at exit)
  --period SECONDS      send a status and a measurement frame every SECONDS (default 0.2)
  --on                  start on and ready (default: off)
  --loading SECONDS     loading phase after power-on (default 1.5); status frames only meanwhile
  --mode 0..3           start mode: 0 DC x1, 1 DC x10, 2 AC, 3 AC as the meter may report it
  --gauss               unit G (default mT)
  --negative            S polarity in DC
  --value COUNTS        fixed value count, sent as it is (default: a slow wave around 123.4 mT)
  --peak COUNTS         fixed peak count, sent as it is (default: the largest value since zero)
  --ac-frame KIND       auto (default), fine, coarse or alternate measurement frames in AC
  --over                over range: value 32701 and the over bit
  --error N             error byte N (1..255) while ready
  --burst N             N measurement frames each period (default 1)
  --garbage             stray bytes and a frame with a wrong checksum between the frames
  --silent              send nothing; commands are still heard
  --silent-after SECONDS   stop sending after SECONDS
  --unplug-after SECONDS   close the device and exit 0 after SECONDS
  --log FILE            log the command frames heard to FILE (default stderr)
  --help                this text

Commands heard: C1 power (on: loading, then ready; on again: off), C3 zero (peak to 0), C4 mode
(DC x1, DC x10, AC, DC x1 ...), C5 automatic power-off on/off, C6 poll (a status frame at once).
Only power and poll work while the meter is off or loading. Mode and power-on clear the peak.
)";

namespace {

// Accepts only a word that is wholly a decimal integer in [low, high]: "7" for 0..3, "3x"
// (trailing text) and "" (nothing parsed) all return false and leave out untouched.
bool toInt(const std::string& s, int low, int high, int& out) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < low || v > high) return false;
    out = v;
    return true;
}

bool toSeconds(const std::string& s, double& out) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The negated test also rejects NaN, which compares false with everything, so "-1" and "nan"
    // fail while "0" passes.
    if (ec != std::errc() || end != s.data() + s.size() || !(v >= 0)) return false;
    out = v;
    return true;
}

using Flag = std::function<void(Options&)>;
using Valued = std::function<bool(Options&, const std::string&)>;

// Built once, on first call, as a function-local static; each entry sets one field and cannot
// fail.
const std::map<std::string, Flag>& flags() {
    static const std::map<std::string, Flag> table = {
        {"--on", [](Options& o) { o.meter.on = true; }},
        {"--gauss", [](Options& o) { o.meter.gauss = true; }},
        {"--negative", [](Options& o) { o.meter.negative = true; }},
        {"--over", [](Options& o) { o.meter.over = true; }},
        {"--silent", [](Options& o) { o.silent = true; }},
        {"--garbage", [](Options& o) { o.garbage = true; }},
        {"--help", [](Options& o) { o.help = true; }},
    };
    return table;
}

// The range is exactly that of int16_t, so the cast cannot wrap: "40000" is rejected rather than
// becoming a negative count.
bool count16(const std::string& v, std::optional<int16_t>& out) {
    int n = 0;
    if (!toInt(v, -32768, 32767, n)) return false;
    out = static_cast<int16_t>(n);
    return true;
}

// The optional is set only on success, so an option never given stays empty.
bool later(const std::string& v, std::optional<double>& out) {
    double s = 0;
    if (!toSeconds(v, s)) return false;
    out = s;
    return true;
}

bool acFrame(const std::string& v, AcFrame& out) {
    static const std::map<std::string, AcFrame> kinds = {{"auto", AcFrame::Auto},
                                                         {"fine", AcFrame::Fine},
                                                         {"coarse", AcFrame::Coarse},
                                                         {"alternate", AcFrame::Alternate}};
    // Matching is exact and case-sensitive: "Auto" is rejected.
    const auto it = kinds.find(v);
    if (it == kinds.end()) return false;
    out = it->second;
    return true;
}

const std::map<std::string, Valued>& valued() {
    // Each handler returns false to reject its value; --period needs a strictly positive number,
    // so "0" fails although toSeconds accepts it, and --burst is capped at 1000.
    static const std::map<std::string, Valued> table = {
        {"--link",
         [](Options& o, const std::string& v) {
             o.link = v;
             // The value is stored before the check, but an empty one fails the whole parse, so
             // the Options holding it is never returned.
             return !v.empty();
         }},
        {"--log",
         [](Options& o, const std::string& v) {
             o.log = v;
             return !v.empty();
         }},
        {"--period",
         [](Options& o, const std::string& v) { return toSeconds(v, o.period) && o.period > 0; }},
        {"--loading",
         [](Options& o, const std::string& v) { return toSeconds(v, o.meter.loading); }},
        {"--mode", [](Options& o, const std::string& v) { return toInt(v, 0, 3, o.meter.mode); }},
        {"--error",
         [](Options& o, const std::string& v) { return toInt(v, 1, 255, o.meter.error); }},
        {"--burst", [](Options& o, const std::string& v) { return toInt(v, 1, 1000, o.burst); }},
        {"--value", [](Options& o, const std::string& v) { return count16(v, o.meter.value); }},
        {"--peak", [](Options& o, const std::string& v) { return count16(v, o.meter.peak); }},
        {"--ac-frame",
         [](Options& o, const std::string& v) { return acFrame(v, o.meter.acFrame); }},
        {"--silent-after",
         [](Options& o, const std::string& v) { return later(v, o.silentAfter); }},
        {"--unplug-after",
         [](Options& o, const std::string& v) { return later(v, o.unplugAfter); }},
    };
    return table;
}

} // namespace

// A repeated option overwrites the earlier one, and --help only sets a field, so words after it
// are still checked.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The two tables share no name, so trying flags first changes no result.
        if (const auto f = flags().find(a); f != flags().end()) {
            f->second(o);
            continue;
        }
        const auto v = valued().find(a);
        if (v == valued().end()) {
            error = "unknown option " + a;
            return std::nullopt;
        }
        // The word after a valued option is always taken as its value, even when it looks like an
        // option: "--link --on" makes the link path "--on". A valued option as the last word fails
        // here.
        if (i + 1 == args.size() || !v->second(o, args[i + 1])) {
            error = "bad or missing value for " + a;
            return std::nullopt;
        }
        ++i;
    }
    return o;
}

} // namespace sim
