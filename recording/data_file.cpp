#include "panel/QV538_Monitor.h"
#include "panel/paint.h"
#include "platform/files/files.h"
#include "platform/fmt/fmt.h"
#include "platform/ui/userint.h"
#include "recording/data_file_text.h"
#include "recording/record_steps.h"
#include "state/link_state.h"
#include "state/record_state.h"

#include <string>

bool writeDataFileAt(const char* path, int& error) {
    auto& r = state::rec;
    r.filehandle = CVI_OpenFile(path, VAL_WRITE_ONLY, VAL_TRUNCATE, VAL_BINARY);
    if (r.filehandle < 0) {
        error = GetFmtIOError();
        return false;
    }
    bool ok = writeDataFile(r.filehandle);
    if (!ok) error = GetFmtIOError();
    // A close that fails may have lost what was written: that file is not whole either.
    if (CVI_CloseFile(r.filehandle) < 0 && ok) {
        error = GetFmtIOError();
        ok = false;
    }
    return ok;
}

namespace {

// A file that could not be written is never passed over in silence: the operator learns why and
// chooses again, or cancels.
void reportFailure(int error) {
    const std::string message =
        std::string("Could not write ") + state::rec.file_name + ":\n" + GetFmtIOErrorString(error);
    MessagePopup("Data file not saved", message.c_str());
}

} // namespace

// No tick runs while the dialog is open or the file is written, so every row comes from one
// picture of the store.
void File_save() {
    auto& r = state::rec;
    paint::attribute(TIMER, ATTR_ENABLED, 0);
    for (;;) {
        const int chosen =
            FileSelectPopup(state::link.Doc_Folder, r.file_name, "*.csv", "Name of File to Save",
                            VAL_SAVE_BUTTON, 0, 1, 1, 0, r.file_name);
        if (chosen == UIE_SYSTEM_CLOSING) saveWithoutDialog();
        if (chosen <= 0) break;
        Fmt(state::link.Doc_Folder, "%s", " ");
        int error = 0;
        if (writeDataFileAt(r.file_name, error)) break;
        reportFailure(error);
    }
    paint::attribute(TIMER, ATTR_ENABLED, 1);
}
