// Excel.exe: opens the data files named on its command line in LibreOffice Calc, or failing that
// in whatever the desktop opens them with. Replaces itself with that program; never a shell.
#include "tools/excel-launcher/calc_csv_filter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Returns only when the program could not be started.
void run(std::vector<std::string> args, char* files[], int count) {
    for (int i = 0; i < count; ++i) args.emplace_back(files[i]);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string infilter = std::string("--infilter=") + excel_launcher::kCalcCsvFilter;
    for (const char* calc : {"soffice", "localc"})
        run({calc, "--calc", infilter}, argv + 1, argc - 1);
    run({"xdg-open"}, argv + 1, argc - 1);
    std::fprintf(stderr, "Excel.exe: neither LibreOffice Calc nor xdg-open can be started: %s\n",
                 std::strerror(errno));
    return 127;
}
