// Excel.exe: opens the data files named on its command line in LibreOffice Calc, or failing that
// in whatever the desktop opens them with. Replaces itself with that program; never a shell.
//
// The data files are comma separated, UTF-8, with decimal points. Calc would read them by the
// user's locale and, under a decimal-comma locale, take every value for text; the import options
// name the file's own conventions instead: separator 44 (comma), text delimiter 34 (quote),
// character set 76 (UTF-8), from line 1, default column formats, language 1033 (English, US).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kCsvImport = "--infilter=CSV:44,34,76,1,,1033";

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
    for (const char* calc : {"soffice", "localc"})
        run({calc, "--calc", kCsvImport}, argv + 1, argc - 1);
    run({"xdg-open"}, argv + 1, argc - 1);
    std::fprintf(stderr, "Excel.exe: neither LibreOffice Calc nor xdg-open can be started: %s\n",
                 std::strerror(errno));
    return 127;
}
