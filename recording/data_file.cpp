#include "panel/QV538_Monitor.h"
#include "panel/paint.h"
#include "platform/files/files.h"
#include "platform/fmt/fmt.h"
#include "platform/ui/userint.h"
#include "platform/util/path_size.h"
#include "recording/data_file_text.h"
#include "recording/record_steps.h"
#include "state/link_state.h"
#include "state/record_state.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kNotSaved = "Data file not saved";

// A file that could not be written is never passed over in silence: the operator learns why and
// chooses again, or cancels.
void reportFailure(int error) {
    const std::string message =
        std::string("Could not write ") + state::rec.file_name + ":\n" + GetFmtIOErrorString(error);
    MessagePopup(kNotSaved, message.c_str());
}

// A dialog that fails must not drop the samples unseen. A path too long to hold is the
// operator's to shorten, so the dialog comes again; true when it should. The limit counts bytes,
// not characters: a letter beyond ASCII takes two to four of them in a path.
bool reportDialogFailure(int result) {
    if (result == UIE_BAD_PATH) {
        MessagePopup(kNotSaved, ("The chosen path is too long: at most " +
                                 std::to_string(MAX_PATHNAME_LEN - 1) + " bytes.")
                                    .c_str());
        return true;
    }
    MessagePopup(kNotSaved, ("The save dialog failed (error " + std::to_string(result) +
                             "), the samples were not written.")
                                .c_str());
    return false;
}

// Where the rows may go when nobody can answer a dialog, best first: the name the dialog would
// propose (a full path, chosen before, stands for itself), then that name in each folder a
// dialog could open in.
std::vector<std::string> unattendedPaths() {
    const std::filesystem::path proposed = state::rec.file_name;
    std::vector<std::string> paths;
    if (proposed.is_absolute()) paths.push_back(proposed.string());
    for (const std::string& folder : GetFileSelectFolders(state::link.Doc_Folder)) {
        const std::string path = (std::filesystem::path(folder) / proposed.filename()).string();
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    }
    return paths;
}

// Names beside a taken one that are tried: more saves in one second than a bench makes.
constexpr int kNamesBeside = 99;

// `path`, then "-2", "-3" ... before its extension, as long as the dialogs could give the path
// back: one they could not is a file the operator could not open later either.
std::vector<std::string> namesBeside(const std::string& path) {
    const std::filesystem::path p(path);
    std::vector<std::string> names;
    for (int n = 1; n <= kNamesBeside; ++n) {
        std::filesystem::path name = p;
        if (n > 1)
            name.replace_filename(p.stem().string() + '-' + std::to_string(n) +
                                  p.extension().string());
        if (name.string().size() >= MAX_PATHNAME_LEN) break;
        names.push_back(name.string());
    }
    return names;
}

// No dialog asks before a file is replaced, so none is: a name already taken, by a recording of
// a clock run back or by anything else, gives way to the first free one beside it.
bool writeUnattended(const std::string& path) {
    const std::vector<std::string> names = namesBeside(path);
    std::string reason;
    if (names.empty()) {
        reason = "the path is longer than " + std::to_string(MAX_PATHNAME_LEN - 1) + " bytes";
    } else if (const int at = WriteFileNew(names, writeDataFile); at >= 0) {
        std::fprintf(stderr, "Recording saved as %s\n", names[std::size_t(at)].c_str());
        return true;
    } else {
        const int error = GetFmtIOError();
        reason = error == EEXIST ? "no free name beside it" : GetFmtIOErrorString(error);
    }
    std::fprintf(stderr, "Recording not saved as %s: %s\n", path.c_str(), reason.c_str());
    return false;
}

// Nobody is there to answer a dialog, so stderr is the one place to say where the rows went.
void saveWithoutDialog() {
    for (const std::string& path : unattendedPaths())
        if (writeUnattended(path)) return;
    std::fprintf(stderr, "Recording not saved: no folder could take %s\n",
                 std::filesystem::path(state::rec.file_name).filename().c_str());
    state::rec.rows_kept_nowhere = 1;
}

} // namespace

bool writeDataFileAt(const char* path, int& error) {
    const int written = WriteFileWhole(path, writeDataFile);
    if (written != 0) error = GetFmtIOError();
    return written == 0;
}

// No tick runs while the dialog is open or the file is written, so every row comes from one
// picture of the store.
void File_save() {
    auto& r = state::rec;
    paint::attribute(TIMER, ATTR_ENABLED, 0);
    for (;;) {
        const int chosen =
            FileSelectPopup(state::link.Doc_Folder, r.file_name, "*.csv", "Name of File to Save",
                            VAL_SAVE_BUTTON, 0, 1, 1, 0, r.file_name);
        if (chosen == UIE_SYSTEM_CLOSING) {
            saveWithoutDialog();
            break;
        }
        if (chosen < 0 && reportDialogFailure(chosen)) continue;
        if (chosen <= 0) break;
        Fmt(state::link.Doc_Folder, "%s", " ");
        int error = 0;
        if (writeDataFileAt(r.file_name, error)) break;
        reportFailure(error);
    }
    paint::attribute(TIMER, ATTR_ENABLED, 1);
}
