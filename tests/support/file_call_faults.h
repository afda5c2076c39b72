// The file layer's system calls replaced for the life of one object: writes counted and cut
// short, fsync, close or rename failing, folders full, as a full or failing disk would make them,
// and a name taken by another program just before a new file moves there.
#pragma once

#include "platform/files/system_calls.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace testing_support {

class FileCallFaults {
public:
    std::size_t writeLimit = 0; // the most bytes one write takes; 0: all it is offered
    int fsyncError = 0;         // errno of a failing fsync; 0: fsync works
    int closeError = 0;         // errno of a failing close (the descriptor is closed all the same)
    int renameError = 0;        // errno of a refused rename; 0: renames work
    // Writes into files of these folders fail with ENOSPC, as on a full stick: the file is
    // made, its bytes never land.
    std::vector<std::string> fullFolders;
    int writes = 0; // write calls that reached the system
    // Called with the name just before a new file moves there, as a race would find it.
    std::function<void(const char* name)> beforeNewName;

    FileCallFaults() {
        current() = this;
        files::systemCalls() =
            files::SystemCalls{&write, &fsync, &close, &rename, &renameNoReplace};
    }
    ~FileCallFaults() {
        files::systemCalls() = files::defaultSystemCalls();
        current() = nullptr;
    }
    FileCallFaults(const FileCallFaults&) = delete;
    FileCallFaults& operator=(const FileCallFaults&) = delete;

private:
    static FileCallFaults*& current() {
        static FileCallFaults* faults = nullptr;
        return faults;
    }
    static bool inFullFolder(int fd) {
        const std::vector<std::string>& full = current()->fullFolders;
        std::error_code ec;
        const std::string folder =
            std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec)
                .parent_path()
                .string();
        return !ec && std::find(full.begin(), full.end(), folder) != full.end();
    }
    static ssize_t write(int fd, const void* bytes, std::size_t count) {
        FileCallFaults& f = *current();
        ++f.writes;
        if (inFullFolder(fd)) return errno = ENOSPC, -1;
        return ::write(fd, bytes, f.writeLimit == 0 ? count : std::min(count, f.writeLimit));
    }
    static int fsync(int fd) {
        if (const int error = current()->fsyncError) return errno = error, -1;
        return ::fsync(fd);
    }
    static int close(int fd) {
        const int result = ::close(fd);
        if (const int error = current()->closeError) return errno = error, -1;
        return result;
    }
    static int rename(const char* from, const char* to) {
        if (const int error = current()->renameError) return errno = error, -1;
        return ::rename(from, to);
    }
    static int renameNoReplace(const char* from, const char* to) {
        FileCallFaults& f = *current();
        if (f.beforeNewName) f.beforeNewName(to);
        return files::defaultSystemCalls().renameNoReplace(from, to);
    }
};

} // namespace testing_support
