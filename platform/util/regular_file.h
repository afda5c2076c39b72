// Files that must be plain files. A FIFO, a device or a socket in a file's place would hold an
// open or a read for good (a FIFO nobody writes), or swallow bytes that no file keeps: these
// opens never wait and refuse anything but a plain file.
//
// Everything runs on the one user-interface thread; failures set errno.
#pragma once

#include <string>
#include <sys/types.h>

namespace regular_file {

// The errno-style code of a path that names a FIFO, a device or a socket. No system call
// returns it; errorText gives its text.
inline constexpr int kNotRegular = 1 << 16;

// 0 for a plain file's mode; else the code that refuses it: EISDIR for a folder, kNotRegular.
int refusal(mode_t mode);
// The refusal of what stands at `hostPath`, asked without opening it; 0 for a plain file and
// where nothing can be found.
int refusalAt(const std::string& hostPath);
// A descriptor of the plain file at `hostPath`, opened with `flags` (O_RDONLY, O_WRONLY | O_CREAT
// ...) close-on-exec, so that a program started later does not inherit it, and never waiting;
// -1 with errno otherwise: the refusal of what is there instead, or the open's own reason.
int open(const std::string& hostPath, int flags, mode_t mode = 0666);
// The whole plain file into `text`; false with errno when it cannot be opened or read.
bool readAll(const std::string& hostPath, std::string& text);
// The text of an errno-style code, kNotRegular included.
const char* errorText(int error);

} // namespace regular_file
