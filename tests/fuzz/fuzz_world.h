// What both fuzz targets stand on: the system with its panel loaded once, its controls restored
// from a copy before each input (parsing the description every time would slow the fuzzer), and
// one way to stop at a broken rule.
#pragma once

#include "panel/QV538_Monitor.h"
#include "platform/ui/userint.h"
#include "tests/support/fake_system.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace fuzzing {

struct PanelWorld : testing_support::FakeSystem {
    int panel = 0;
    std::vector<ui::Control> pristine;

    PanelWorld() {
        panel = LoadPanel(0, "QV538_Monitor.uir", MWIN);
        if (panel > 0) pristine = ui::panelByHandle(panel)->controls;
    }
    void restorePanel() { ui::panelByHandle(panel)->controls = pristine; }
};

inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken rule: %s\n", what);
    std::abort();
}

} // namespace fuzzing
