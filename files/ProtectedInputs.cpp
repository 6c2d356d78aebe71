#include "files/ProtectedInputs.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>

namespace {

// Every held file once per holder that holds it. The viewer holds one scan
// and the batch command one: a handful of entries, searched in a line.
struct Register {
    std::mutex mutex;
    std::vector<std::pair<dev_t, ino_t>> files;
};

Register& TheRegister() {
    static Register instance;
    return instance;
}

}  // namespace

ProtectedInputs::~ProtectedInputs() {
    Clear();
}

void ProtectedInputs::Add(const std::string& path) {
    struct stat status {};
    if (path.empty() || stat(path.c_str(), &status) != 0) {
        return;
    }
    const std::pair<dev_t, ino_t> file{status.st_dev, status.st_ino};
    Register& entries = TheRegister();
    const std::lock_guard<std::mutex> lock(entries.mutex);
    entries.files.push_back(file);
    files.push_back(file);
}

void ProtectedInputs::Clear() {
    Register& entries = TheRegister();
    const std::lock_guard<std::mutex> lock(entries.mutex);
    for (const auto& file : files) {
        const auto found = std::find(entries.files.begin(), entries.files.end(), file);
        if (found != entries.files.end()) {
            entries.files.erase(found);
        }
    }
    files.clear();
}

bool ProtectedInputs::IsProtected(dev_t device, ino_t inode) {
    Register& entries = TheRegister();
    const std::lock_guard<std::mutex> lock(entries.mutex);
    return std::find(entries.files.begin(), entries.files.end(),
                     std::pair<dev_t, ino_t>{device, inode}) != entries.files.end();
}
