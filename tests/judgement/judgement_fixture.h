// The system with its panel loaded, the two warning pictures in a resource folder of its own, and
// the operator's hand on the judgement controls.
#pragma once

#include "panel/QV538_Monitor.h"
#include "tests/support/link_fixture.h"
#include "tests/support/temp_resources.h"

#include <string>

namespace judgement_test {

class JudgementFixture : public link_test::LinkFixture {
protected:
    // What the system reads from a limit entry.
    float entry(int id) const;
    double lowest(int id) const { return control(id).minValue; }
    double highest(int id) const { return control(id).maxValue; }
    int decimals(int id) const { return control(id).precision; }
    int box(int id) const;
    // The operator sets a control and commits it.
    void operate(int id, double value);
    std::string picture() const { return control(PICTURE_3).image; }

private:
    testing_support::TempResources resources_{{"icon/buho1.bmp", "BM"}, {"icon/buho2.bmp", "BM"}};
};

} // namespace judgement_test
