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

#include <cstdio>
#include <filesystem>
#include <string>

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
// operator's to shorten, so the dialog comes again; true when it should.
bool reportDialogFailure(int result) {
    if (result == UIE_BAD_PATH) {
        MessagePopup(kNotSaved, ("The chosen path is too long: at most " +
                                 std::to_string(MAX_PATHNAME_LEN - 1) + " characters.")
                                    .c_str());
        return true;
    }
    MessagePopup(kNotSaved, ("The save dialog failed (error " + std::to_string(result) +
                             "), the samples were not written.")
                                .c_str());
    return false;
}

// The name as the save dialog would propose it: a full path stands for itself.
bool proposedPath(std::string& path) {
    const std::string name = state::rec.file_name;
    if (!name.empty() && name.front() == '/') {
        path = name;
        return true;
    }
    char folder[MAX_PATHNAME_LEN] = "";
    if (GetFileSelectFolder(state::link.Doc_Folder, folder) < 0) return false;
    path = (std::filesystem::path(folder) / name).string();
    return true;
}

// Nobody is there to answer a dialog, so stderr is the one place to say where the file went.
void saveWithoutDialog() {
    std::string path;
    int error = 0;
    if (!proposedPath(path)) {
        std::fprintf(stderr, "Recording not saved: no folder for %s\n", state::rec.file_name);
    } else if (writeDataFileAt(path.c_str(), error)) {
        std::fprintf(stderr, "Recording saved as %s\n", path.c_str());
    } else {
        std::fprintf(stderr, "Recording not saved: could not write %s: %s\n", path.c_str(),
                     GetFmtIOErrorString(error));
    }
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
