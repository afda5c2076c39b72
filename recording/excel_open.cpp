// "Open Data": the chosen data file opened in the spreadsheet program whose folder the registry
// names.
#include "recording/excel_open.h"
#include "platform/fmt/fmt.h"
#include "platform/registry/known_keys.h"
#include "platform/registry/registry.h"
#include "platform/ui/userint.h"
#include "platform/util/launch.h"
#include "platform/util/path_size.h"
#include "platform/util/regular_file.h"
#include "state/state.h"

#include <string>

namespace {

constexpr unsigned int kRegValueSize = 128;

void notInstalled() {
    MessagePopup("Excel.exe not found", "Not install excel program !!!");
}

// A FIFO or a device chosen in the dialog would leave the spreadsheet waiting on it, showing
// nothing: the operator learns why it is not opened, as for a data file that cannot be saved.
bool refused(const char* chosen) {
    const int refusal = regular_file::refusalAt(chosen);
    if (refusal == 0) return false;
    MessagePopup("Data file not opened", (std::string("Could not open ") + chosen + ":\n" +
                                          regular_file::errorText(refusal))
                                             .c_str());
    return true;
}

} // namespace

int excel_open(int, int, int event, void*, int, int) {
    if (event != EVENT_COMMIT) return 0;
    char chosen[MAX_PATHNAME_LEN] = {};
    if (FileSelectPopup(state::link.Doc_Folder, "*.csv", "*.csv", "Name of file to load for Excel",
                        VAL_LOAD_BUTTON, 0, 1, 1, 0, chosen) <= 0) {
        return 0;
    }
    Fmt(state::link.Doc_Folder, "%s", " ");
    if (refused(chosen)) return 0;
    unsigned char folder[kRegValueSize] = {};
    unsigned int size = 0;
    if (RegReadString(REGKEY_HKLM, registry::kExcelAppPathsKey, registry::kExcelPathValue, folder,
                      kRegValueSize, &size) != 0) {
        notInstalled();
        return 0;
    }
    // The program's folder ends in its own separator; the file goes in quoted so that blanks,
    // quotes or shell characters in its name can only ever be part of that one name.
    const std::string program = reinterpret_cast<const char*>(folder) + std::string("Excel.exe");
    const std::string commandLine = program + " " + util::quoteArgument(chosen);
    if (LaunchExecutable(commandLine.c_str()) != 0) notInstalled();
    return 0;
}
