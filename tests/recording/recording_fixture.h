// The system with its panel loaded, a folder of its own for data files and images, a clock that
// the test sets, and the meter on the fake port.
#pragma once

#include "platform/util/datetime.h"
#include "tests/support/link_fixture.h"
#include "tests/support/temp_resources.h"

#include <string>
#include <vector>

namespace recording_test {

class RecordingFixture : public link_test::LinkFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path in the test's own folder.
    std::string file(const std::string& name) const { return dir_ + "/" + name; }
    // The next save dialog chooses `name` in the test's folder; cancel() cancels it.
    void answer(const std::string& name) { frontend.fileAnswers.push_back(file(name)); }
    void cancel() { frontend.fileAnswers.push_back(std::nullopt); }
    // The whole file, or "(none)".
    static std::string contents(const std::string& path);
    static std::vector<std::string> lines(const std::string& path);
    // One tick with a measurement frame of `count` (AC fine frame type when `type` says so) fed
    // before it.
    bool tickWith(int16_t count, uint8_t type = frames::kFine);
    // Ticks with a frame before each, the count going up by one from `first`.
    void ticksCounting(int n, int16_t first);
    void setControl(int id, double value);
    std::vector<std::string> fileDialogNames() const;

    util::DateTime clock{2024, 3, 5, 14, 7, 9};

private:
    std::string dir_;
    testing_support::TempResources resources_{{"icon/record1.ico", "ICO"}};
};

} // namespace recording_test
