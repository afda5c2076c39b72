// Starting another program from a command line, never through a shell.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Splits `commandLine` by the Windows command-line rules and starts the program (its path mapped
// by paths::toHost) with posix_spawn; returns at once, and the program is reaped when it ends.
// An unquoted program path that holds blanks is tried at each blank, shortest first, as Windows
// does. 0 when the program was started, a negative code otherwise (no such program, not
// executable, or the spawner's own negative result).
int LaunchExecutable(const char* commandLine);

namespace util {

// The Windows rules: blanks separate arguments outside quotes; "..." quotes; 2n backslashes
// before a quote give n backslashes and the quote delimits, 2n+1 give n and a literal quote;
// backslashes elsewhere are literal. The program name (first argument) ends at the first blank
// outside quotes, with no backslash escapes.
std::vector<std::string> splitCommandLine(std::string_view commandLine);

// An argument (not the program name) in quotes such that splitCommandLine gives it back
// unchanged, whatever it holds.
std::string quoteArgument(std::string_view argument);

// What starts the program: posix_spawn by default; tests record the arguments instead. Returns 0
// when started. An empty function restores the default.
using Spawner = std::function<int(const std::vector<std::string>& argv)>;
void installSpawner(Spawner spawner);

// A plain file this user may run, at a host path.
bool isExecutableFile(const std::string& hostPath);

} // namespace util
