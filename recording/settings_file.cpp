// The judgement settings carried from one run to the next in an 11-byte file on drive C:.
#include "recording/settings_file.h"
#include "panel/QV538_Monitor.h"
#include "platform/files/files.h"
#include "platform/fmt/fmt.h"
#include "platform/ui/userint.h"
#include "platform/util/path_size.h"
#include "platform/util/paths.h"
#include "state/state.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kImageSize = 11;
using Image = std::array<uint8_t, kImageSize>;

struct SettingsPaths {
    char dir_name[MAX_PATHNAME_LEN] = {};
    char ofile_name[MAX_PATHNAME_LEN] = {};
};

SettingsPaths settingsPaths() {
    SettingsPaths p;
    MakePathname("C:\\", "QV538_SET", p.dir_name);
    MakePathname(p.dir_name, "QV538set.cfg", p.ofile_name);
    return p;
}

// Least significant byte first, as the file has always held them, whatever this machine's order.
float floatAt(const Image& image, std::size_t at) {
    uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) bits |= uint32_t(image[at + i]) << (8 * i);
    return std::bit_cast<float>(bits);
}

void putFloat(Image& image, std::size_t at, float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) image[at + i] = uint8_t(bits >> (8 * i));
}

// Whole or not at all, so a failing write can never leave a short file that resets the settings;
// a read-only file keeps the settings it holds. 0, or -1.
int writeWhole(const char* fileName, const Image& image) {
    return WriteFileWhole(fileName, [&](int handle) {
        const char* bytes = reinterpret_cast<const char*>(image.data());
        return CVI_WriteFile(handle, bytes, image.size()) == int(image.size());
    });
}

// The run's settings are never lost unseen: stderr says so always, the popup at the operator's
// close, the exit status at a close by a signal (also one that ended the popup).
void reportNotSaved(const char* fileName) {
    const std::string path = paths::toHost(fileName); // as the operator's own tools show it
    const char* reason = GetFmtIOErrorString(GetFmtIOError());
    std::fprintf(stderr, "Settings not saved as %s: %s\n", path.c_str(), reason);
    if (SystemClosing() == 0)
        MessagePopup("Settings not saved", ("Could not write " + path + ":\n" + reason).c_str());
    if (SystemClosing() != 0) state::rec.settings_not_saved = 1;
}

Image readImage(const char* fileName) {
    Image image{}; // bytes the file does not deliver stay zero
    const int handle = CVI_OpenFile(fileName, VAL_READ_ONLY, VAL_OPEN_AS_IS, VAL_BINARY);
    if (handle > 0) {
        CVI_ReadFile(handle, reinterpret_cast<char*>(image.data()), image.size());
        CVI_CloseFile(handle);
    }
    return image;
}

// Only the controls: no callback runs and no lamp is painted, the stored numbers go in unchecked.
void showSettings(float min, float max) {
    const auto& j = state::judge;
    const int win = state::window.mWin;
    SetCtrlVal(win, CHECK_JUDGE, j.Judge_ChkBox);
    SetCtrlVal(win, CHECK_BUZZER, j.Buzzer_ChkBox);
    SetCtrlVal(win, CKBOX_NS, j.Judge_sel != 0 ? 1 : 0);
    SetCtrlVal(win, CKBOX_NONE, j.Judge_sel != 0 ? 0 : 1);
    SetCtrlVal(win, NUM_MIN, double(min));
    SetCtrlVal(win, NUM_MAX, double(max));
}

// Only a damaged file holds a limit that is no number. Taken as the 0.0 a missing file gives, it
// is what the entry shows, what the judgement uses and what the close writes back.
float limitAt(const Image& image, std::size_t at) {
    const float limit = floatAt(image, at);
    return std::isfinite(limit) ? limit : 0.0f;
}

void loadFrom(const char* fileName) {
    Fmt(state::link.Doc_Folder, "%s", " ");
    const Image image = readImage(fileName);
    auto& j = state::judge;
    j.Judge_ChkBox = int8_t(image[0]);
    j.Buzzer_ChkBox = int8_t(image[1]);
    j.SVmin = limitAt(image, 2);
    j.SVmax = limitAt(image, 6);
    j.Judge_sel = image[10];
    showSettings(j.SVmin, j.SVmax);
}

void createDefaults(const char* fileName) {
    auto& j = state::judge;
    j.Judge_sel = 0;
    j.Buzzer_ChkBox = 0;
    j.Judge_ChkBox = 0;
    showSettings(0.0f, 0.0f); // the limits themselves keep their start value
    if (writeWhole(fileName, Image{}) != 0) state::rec.settings_not_made = 1;
}

} // namespace

void SetValue_Load() {
    const SettingsPaths p = settingsPaths();
    if (FileExists(p.dir_name, nullptr) == 0) MakeDir(p.dir_name);
    int file_size = 0;
    // A presence test that fails counts as a file that is there.
    if (FileExists(p.ofile_name, &file_size) != 0) {
        loadFrom(p.ofile_name);
    } else {
        createDefaults(p.ofile_name);
    }
}

void SetValue_Save() {
    const SettingsPaths p = settingsPaths();
    int file_size = 0;
    // A file deleted during the run takes the settings with it; one that could never be made
    // leaves them to the write below, which says why it fails.
    if (FileExists(p.ofile_name, &file_size) == 0 && state::rec.settings_not_made == 0) return;
    auto& j = state::judge;
    GetCtrlVal(state::window.mWin, NUM_MIN, &j.SVmin);
    GetCtrlVal(state::window.mWin, NUM_MAX, &j.SVmax);
    Image image{};
    image[0] = uint8_t(j.Judge_ChkBox);
    image[1] = uint8_t(j.Buzzer_ChkBox);
    putFloat(image, 2, j.SVmin);
    putFloat(image, 6, j.SVmax);
    image[10] = j.Judge_sel;
    if (writeWhole(p.ofile_name, image) != 0) reportNotSaved(p.ofile_name);
}
