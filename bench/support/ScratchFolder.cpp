/*
 * Creates a uniquely named folder on construction and deletes it with its contents on destruction.
 */
#include "bench/support/ScratchFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

ScratchFolder::ScratchFolder() : ScratchFolder(std::filesystem::temp_directory_path().string()) {}

ScratchFolder::ScratchFolder(const std::string& parent)
    : path((std::filesystem::path(parent) / "tornesk-bench-XXXXXX").string()) {
    // mkdtemp replaces the X's in place, so path then holds the real name.
    if (mkdtemp(path.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "cannot make " + path);
    }
}

ScratchFolder::~ScratchFolder() {
    // Taking an error code keeps remove_all from throwing filesystem errors out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
