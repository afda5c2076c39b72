// All program-wide state, and its reset for tests.
#pragma once

#include "state/judge_state.h"
#include "state/link_state.h"
#include "state/record_state.h"
#include "state/window_state.h"

namespace state {

// Every variable back to its start value.
void resetAll();

} // namespace state
