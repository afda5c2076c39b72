// The simulated QV-538: power with its loading phase, the measuring modes, the peak and the
// automatic power-off switch. Time is passed in, in seconds since the simulation started.
#pragma once

#include <cstdint>
#include <optional>

namespace sim {

enum class AcFrame { Auto, Fine, Coarse, Alternate };

struct Settings {
    bool on = false;              // start on and ready, skipping the loading phase
    int mode = 0;                 // ST_MODE at start, 0..3
    bool gauss = false;           // unit G instead of mT
    bool negative = false;        // S polarity: the DC signal below zero
    bool over = false;            // over range: value 32701 and the over bit
    int error = 0;                // error byte while ready
    double loading = 1.5;         // seconds of loading after power-on
    std::optional<int16_t> value; // fixed value count, sent as it is
    std::optional<int16_t> peak;  // fixed peak count, sent as it is
    AcFrame acFrame = AcFrame::Auto;
};

struct Measurement {
    uint8_t type;
    int16_t value;
    int16_t peak;
};

class Meter {
public:
    explicit Meter(const Settings& settings);

    // Applies a command code; true when the meter answers at once with a status frame (poll).
    bool command(uint8_t code, double now);

    uint8_t status(double now) const;
    uint8_t error(double now) const;
    bool ready(double now) const { return on_ && now >= loadingEnd_; }
    // The next measurement frame's content; it also moves the peak.
    Measurement measure(double now);

private:
    Settings s_;
    bool on_;
    double loadingEnd_ = 0;
    int mode_;
    bool apoDisabled_ = false;
    int peak_ = 0; // signed, in fine counts (0.01 mT or 0.1 G)
    bool lastCoarse_ = false;
    bool alternate_ = false;

    bool ac() const { return mode_ >= 2; }
    bool coarseFrame(double now);
    bool coarsePeak() const;
};

// The varying field in fine counts: around 123.4 mT, through the AC range switch at 150 mT.
int signal(double now, bool negative);

} // namespace sim
