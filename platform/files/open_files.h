// What the file calls share among themselves: the table of open files and the last failure.
#pragma once

#include <string>

namespace files {

// A handle for a descriptor opened by the file layer; CVI_CloseFile closes it.
int adopt(int fd);
// Keeps `error` as the last failure's reason; -1.
int fail(int error);
// The host path of a system path about to be written or made: drive C:'s folder exists then.
std::string hostForChange(const char* path);

} // namespace files
