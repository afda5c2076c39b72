/*
 * Defines the four program-wide state objects and resets each to default values.
 */
#include "state/state.h"

namespace state {

WindowState window;
LinkState link;
JudgeState judge;
RecordState rec;

void resetAll() {
    window = WindowState{};
    link = LinkState{};
    judge = JudgeState{};
    rec = RecordState{};
}

} // namespace state
