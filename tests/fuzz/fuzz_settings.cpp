// Any bytes, of any length, as the settings file: the load takes what it finds, the save writes
// exactly 11 bytes back, the switches and the polarity byte unchanged and the limits as the
// entries hold them (a limit that is no number as 0.0). Any broken rule aborts.
#include "panel/QV538_Monitor.h"
#include "platform/ui/frontend.h"
#include "platform/ui/userint.h"
#include "recording/settings_file.h"
#include "state/state.h"
#include "tests/fuzz/fuzz_world.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Image = std::array<uint8_t, 11>;

struct World : fuzzing::PanelWorld {
    fs::path file =
        fs::path(dataHome.dir) / "qv538-monitor" / "drive_c" / "QV538_SET" / "QV538set.cfg";

    World() { fs::create_directories(file.parent_path()); }
};

using fuzzing::require;

float floatAt(const Image& image, std::size_t at) {
    uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) bits |= uint32_t(image[at + i]) << (8 * i);
    return std::bit_cast<float>(bits);
}

bool sameNumber(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// A stored limit that is no number loads as 0.0.
float asLoaded(float stored) {
    return std::isfinite(stored) ? stored : 0.0f;
}

// What the limit entries (-3000 to 3000 when loaded) make of a stored number.
float asTheEntryHoldsIt(float stored) {
    return std::clamp(asLoaded(stored), -3000.0f, 3000.0f);
}

void checkLoad(const Image& in) {
    const auto& j = state::judge;
    require(j.Judge_ChkBox == int8_t(in[0]) && j.Buzzer_ChkBox == int8_t(in[1]), "switches");
    require(sameNumber(j.SVmin, asLoaded(floatAt(in, 2))) &&
                sameNumber(j.SVmax, asLoaded(floatAt(in, 6))),
            "limits");
    require(j.Judge_sel == in[10], "polarity byte");
    require(std::strcmp(state::link.Doc_Folder, " ") == 0, "documents folder blanked");
    const ui::Panel* p = ui::panelByHandle(state::window.mWin);
    require(p->find(CKBOX_NS)->value + p->find(CKBOX_NONE)->value == 1, "one polarity box on");
}

void checkSaved(const fs::path& file, const Image& in) {
    std::ifstream f(file, std::ios::binary);
    const std::vector<uint8_t> out{std::istreambuf_iterator<char>(f), {}};
    require(out.size() == 11, "11 bytes saved");
    Image saved{};
    std::copy(out.begin(), out.end(), saved.begin());
    require(saved[0] == in[0] && saved[1] == in[1] && saved[10] == in[10], "bytes written back");
    require(sameNumber(floatAt(saved, 2), asTheEntryHoldsIt(floatAt(in, 2))) &&
                sameNumber(floatAt(saved, 6), asTheEntryHoldsIt(floatAt(in, 6))),
            "limits written as the entries hold them");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World w;
    require(w.panel > 0, "panel loads");
    state::resetAll();
    w.restorePanel();
    state::window.mWin = w.panel;
    std::ofstream(w.file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    Image in{};
    std::copy(data, data + std::min<size_t>(size, in.size()), in.begin());

    SetValue_Load();
    checkLoad(in);
    SetValue_Save();
    checkSaved(w.file, in);
    return 0;
}
