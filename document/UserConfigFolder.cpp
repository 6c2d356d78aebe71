/*
 * Picks the settings folder from the environment and creates folder paths level by level, keeping
 * no state of its own.
 */
#include "document/UserConfigFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace {

bool IsDirectory(const std::string& path) {
    struct stat status {};
    // stat follows symbolic links, so a link to a directory counts as one.
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::string UserConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.config";
    }
    return std::string();
}

bool CreatePrivateFolder(const std::string& folder) {
    if (folder.empty()) {
        return false;
    }
    // Each prefix up to a '/', then the whole path, from the top down.
    for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        // For "/a/b" the prefixes are "/a" and "/a/b"; the search starts at index 1, so "/" alone
        // is not tried. At npos substr gives the whole path.
        const std::string prefix = folder.substr(0, end);
        if (!prefix.empty() && mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (end == std::string::npos) {
            break;
        }
    }
    // mkdir reports EEXIST for a plain file too, so only this check settles the result.
    return IsDirectory(folder);
}
