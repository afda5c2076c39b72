// A long cyclic recording on the headless front end: the meter sends a new count in every
// receive slot, each rollover's dialog is answered with a new file, STOP ends it; then every file
// is read back. Shared by the long-recording test and the benchmark that watches the memory.
#pragma once

#include "tests/support/fake_system.h"

#include <string>
#include <vector>

namespace recording_test {

struct LongRun {
    std::vector<std::string> files; // in the order written
    long rows = 0;                  // over all files
    long samplesStored = 0;         // appends counted while the run went on
    long residentKbBefore = 0;      // VmRSS once the recording runs, and at its end
    long residentKbAfter = 0;
    std::string problem; // empty when every file is whole and the counts run on without a gap
};

// `system` is freshly made; `folder` exists and is empty. Record cycle 0.5 s: three receive slots
// a cycle, so the counts stored go up by exactly 3 from one row to the next, across files too.
LongRun runLongRecording(testing_support::FakeSystem& system, const std::string& folder,
                         long ticks);

} // namespace recording_test
