// A resource folder of a test's own with stub files in it: the program opens its images there
// until the folder goes away.
#pragma once

#include "platform/util/paths.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

namespace testing_support {

class TempResources {
public:
    using File = std::pair<const char*, const char*>; // relative path, contents
    explicit TempResources(std::initializer_list<File> files)
        : dir_(makeTempDir("qv538-resources")) {
        for (const auto& [path, contents] : files) {
            const std::filesystem::path file = std::filesystem::path(dir_) / path;
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << contents;
        }
        paths::setResourceDir(dir_);
    }
    ~TempResources() {
        paths::setResourceDir("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

private:
    std::string dir_;
};

} // namespace testing_support
