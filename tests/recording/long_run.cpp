/*
 * Drives a long cyclic recording through the panel and the fake system, then reads back every file
 * it wrote. runLongRecording publishes COM7, loads the panel, enables the timer, sets a 0.5 s
 * record cycle and readies the meter through the decoder before pressing the record button. It
 * then ticks, feeding a measure frame on each even tick_phase and answering every file dialog with
 * the next chunkN.csv, and presses the button again to stop. checkFile then walks the files in
 * order, carrying the expected next count from one file into the next, and the first problem found
 * ends the check.
 */
#include "tests/recording/long_run.h"

#include "link/decoder.h"
#include "link/port_check.h"
#include "panel/QV538_Monitor.h"
#include "platform/ui/userint.h"
#include "state/state.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace recording_test {

namespace {

constexpr int kCountSpan = 30000; // counts run 0 to 29999 and start again, all within DC range
// At a 0.5 s cycle three counts are fed per stored row, so stored counts rise by 3, e.g. 0, 3, 6,
// and wrap at kCountSpan: 29997 is followed by 0.
constexpr int kCountsPerCycle = 3;

// stol stops at the " kB" suffix, so the figure is VmRSS in kilobytes; -1 when the line is absent.
long residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The count goes in high byte first; the last byte is 255 minus the byte sum mod 256, e.g. count
// 0: 2 + 162 = 164, so the last byte is 91.
std::vector<uint8_t> measureFrame(int count) {
    const auto v = static_cast<uint16_t>(count);
    std::vector<uint8_t> f = {0x02, 0xA2, uint8_t(v >> 8), uint8_t(v), 0x00, 0x00};
    uint8_t sum = 0;
    for (const uint8_t b : f) sum = uint8_t(sum + b);
    f.push_back(uint8_t(255 - sum));
    return f;
}

// The meter on and ready in DC x1, mT, straight into the decoder.
void meterReady() {
    const uint8_t ready[] = {0x02, 0xA1, 0x01, 0x00, 0x5B};
    std::copy(std::begin(ready), std::end(ready), state::link.rxbuf);
    state::link.rx_cnt = sizeof ready;
    RX_cmd_Data_Anal();
}

// Trims blanks so a blank field becomes empty; a trailing comma adds no empty last field, so a row
// of five fields ending in a comma gives exactly five.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, ',');) {
        const auto first = f.find_first_not_of(' ');
        const auto last = f.find_last_not_of(' ');
        out.push_back(first == std::string::npos ? "" : f.substr(first, last - first + 1));
    }
    return out;
}

// Checks one file's header and rows and carries the expected next count along.
std::string checkFile(const std::string& path, bool full, int& next, long& rows) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // Fourteen lines come before the rows, so a file of 16 lines holds 2 rows, and lines[6] is the
    // Data Counts line checked against n.
    const long n = static_cast<long>(lines.size()) - 14;
    if (n <= 0) return path + ": no rows";
    // Only the last file may be short; every earlier one was closed by a rollover at 12000 rows.
    if (full && n != 12000) return path + ": " + std::to_string(n) + " rows";
    if (lines[6] != "Data Counts:," + std::to_string(n) + ",") return path + ": " + lines[6];
    for (long i = 0; i < n; ++i) {
        const std::string& line = lines[std::size_t(14 + i)];
        const std::vector<std::string> f = fields(line);
        if (f.size() != 5 || f[2].find('.') == std::string::npos) return path + ": row " + line;
        std::string value = f[2];
        // The count is the value with its decimal point removed, e.g. 12.3 gives 123.
        value.erase(value.find('.'), 1);
        const int count = std::stoi(value);
        // next is -1 only before the first row of the first file, so any starting count is
        // accepted; after that each row must continue the sequence.
        if (std::stol(f[0]) != i + 1 || (next >= 0 && count != next))
            return path + ": row " + std::to_string(i + 1) + " is " + line;
        next = (count + kCountsPerCycle) % kCountSpan;
    }
    rows += n;
    return {};
}

} // namespace

LongRun runLongRecording(testing_support::FakeSystem& sys, const std::string& folder, long ticks) {
    LongRun run;
    // Nothing of the fakes' own records may grow with the run.
    sys.frontend.log = nullptr;
    sys.serial.log = nullptr;
    sys.publishPort("COM7");
    // The port must be found before the panel loads; otherwise the run returns at once with "no
    // port".
    if (UsbPortCheck() != 0) {
        run.problem = "no port";
        return run;
    }
    state::window.mWin = LoadPanel(0, "QV538_Monitor.uir", MWIN);
    SetCtrlAttribute(state::window.mWin, TIMER, ATTR_ENABLED, 1);
    SetCtrlVal(state::window.mWin, NUM_recTIME, 0.5);
    meterReady();
    // Each rollover and the final STOP ask for a file; answers are numbered from chunk1 in the
    // order asked.
    sys.frontend.onFileDialog = [&](const ui::FileDialogRequest&) {
        run.files.push_back(folder + "/chunk" + std::to_string(run.files.size() + 1) + ".csv");
        sys.frontend.fileAnswers.push_back(run.files.back());
    };
    sys.frontend.commit(state::window.mWin, SW_RECORD);
    run.residentKbBefore = residentKb();
    int count = 0;
    for (long t = 0; t < ticks; ++t) {
        if (state::link.tick_phase % 2 == 0) sys.serial.feed(measureFrame(count++ % kCountSpan));
        const uint16_t before = state::rec.data_count;
        if (!sys.frontend.tick()) {
            run.problem = "the event loop ended";
            return run;
        }
        if (state::rec.data_count != before) ++run.samplesStored;
        // Clearing what the panel sent each tick keeps the serial fake from growing with the run.
        sys.serial.written.clear();
    }
    sys.frontend.commit(state::window.mWin, SW_RECORD);
    run.residentKbAfter = residentKb();
    int next = -1;
    for (std::size_t i = 0; i < run.files.size() && run.problem.empty(); ++i)
        run.problem = checkFile(run.files[i], i + 1 < run.files.size(), next, run.rows);
    return run;
}

} // namespace recording_test
