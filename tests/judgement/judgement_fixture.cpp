#include "tests/judgement/judgement_fixture.h"

#include "platform/ui/userint.h"
#include "platform/util/paths.h"
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace judgement_test {

void JudgementFixture::SetUp() {
    const std::string dir = testing_support::makeTempDir("qv538-judgement");
    resources_ = dir;
    std::filesystem::create_directories(dir + "/icon");
    for (const char* name : {"buho1.bmp", "buho2.bmp"})
        std::ofstream(dir + "/icon/" + name) << "BM";
    paths::setResourceDir(dir);
    LinkFixture::SetUp();
}

void JudgementFixture::TearDown() {
    LinkFixture::TearDown();
    paths::setResourceDir("");
    std::filesystem::remove_all(resources_);
}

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
