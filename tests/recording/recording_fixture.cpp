/*
 * Each recording test gets its own temporary folder and a clock that returns the fixture's `clock`
 * member, set up before the link fixture and undone after it. Files are read back whole or as
 * lines, and each tick helper feeds one measurement frame to the fake port before calling the
 * frontend's tick.
 */
#include "tests/recording/recording_fixture.h"

#include "platform/ui/userint.h"
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace recording_test {

void RecordingFixture::SetUp() {
    const std::string dir = testing_support::makeTempDir("qv538-recording");
    dir_ = dir;
    // The lambda reads `clock` at every call, so a test may change the time after setup.
    util::installClock([this] { return clock; });
    LinkFixture::SetUp();
}

// Runs in reverse order to SetUp: the link first, then the clock is reset to an empty function,
// then the folder is removed.
void RecordingFixture::TearDown() {
    LinkFixture::TearDown();
    util::installClock({});
    std::filesystem::remove_all(dir_);
}

std::string RecordingFixture::contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives "(none)", which lines() then returns as a single line.
    if (!in) return "(none)";
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::vector<std::string> RecordingFixture::lines(const std::string& path) {
    std::vector<std::string> out;
    std::istringstream in(contents(path));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

bool RecordingFixture::tickWith(int16_t count, uint8_t type) {
    // The frame is queued before the tick so that tick can read it; the tick's result is returned.
    serial.feed(frames::measure(type, count));
    return frontend.tick();
}

void RecordingFixture::ticksCounting(int n, int16_t first) {
    for (int i = 0; i < n; ++i) tickWith(static_cast<int16_t>(first + i));
}

void RecordingFixture::setControl(int id, double value) {
    SetCtrlVal(win(), id, value);
}

std::vector<std::string> RecordingFixture::fileDialogNames() const {
    std::vector<std::string> names;
    for (const auto& d : frontend.fileDialogs) names.push_back(d.fileSpec);
    return names;
}

} // namespace recording_test
