/*
 * Reads limit entries and check boxes back from the loaded panel, and lets a test set a control
 * and then commit it as an operator would.
 */
#include "tests/judgement/judgement_fixture.h"

#include "platform/ui/userint.h"

namespace judgement_test {

float JudgementFixture::entry(int id) const {
    float v = 0.0f;
    GetCtrlVal(win(), id, &v);
    return v;
}

int JudgementFixture::box(int id) const {
    int v = 0;
    GetCtrlVal(win(), id, &v);
    return v;
}

void JudgementFixture::operate(int id, double value) {
    SetCtrlVal(win(), id, value);
    press(id);
}

} // namespace judgement_test
