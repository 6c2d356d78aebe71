/*
 * Gives every scratch file a path in one folder named after the process id, so fuzz processes
 * running side by side do not overwrite each other's files. The folder is chosen and made on first
 * use and stays the same from then on. Writing a file and making a FIFO both begin by removing the
 * old entry, and both abort if the new one can't be made.
 */
#include "tests/fuzz/FuzzScratch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

std::filesystem::path ChooseParent() {
    if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && *tmp != '\0') {
        return tmp;
    }
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) {
        return "/dev/shm";
    }
    return "/tmp";
}

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path = ChooseParent() / ("tornesk-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

}  // namespace

std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    // If the old entry were a FIFO, opening it for writing would block until a reader came.
    const std::string path = RemoveScratchFile(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size)) {
        std::perror(path.c_str());
        std::abort();
    }
    std::fclose(file);
    return path;
}

std::string MakeScratchFifo(const std::string& name) {
    const std::string path = RemoveScratchFile(name);
    // mkfifo fails on a name that exists, hence the removal before it.
    if (mkfifo(path.c_str(), 0600) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
    return path;
}

std::string RemoveScratchFile(const std::string& name) {
    const std::string path = (Folder() / name).string();
    // The result is ignored because a missing file is no error here.
    std::remove(path.c_str());
    return path;
}
