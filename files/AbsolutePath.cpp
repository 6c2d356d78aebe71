/*
 * Puts the current folder before a relative path, then splits the whole at its slashes and
 * rebuilds it from a stack of steps. "/home/a/../b//c.pts" leaves home, b and c.pts, giving
 * "/home/b/c.pts".
 */
#include "files/AbsolutePath.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

std::string CurrentFolder() {
    std::string buffer(256, '\0');
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        // ERANGE means only that the buffer is too small, so it doubles from 256; other errors
        // give an empty string.
        if (errno != ERANGE) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    return buffer;
}

}  // namespace

std::string AbsolutePath(const std::string& path) {
    std::string whole = path;
    if (path.empty() || path.front() != '/') {
        const std::string folder = CurrentFolder();
        if (folder.empty()) {
            return path;
        }
        whole = folder + "/" + path;
    }
    std::vector<std::string> steps;
    std::size_t start = 0;
    while (start <= whole.size()) {
        std::size_t slash = whole.find('/', start);
        if (slash == std::string::npos) {
            slash = whole.size();
        }
        const std::string step = whole.substr(start, slash - start);
        if (step == "..") {
            // A ".." at the root stays at the root.
            if (!steps.empty()) {
                steps.pop_back();
            }
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        // After the last step this passes whole.size() and ends the loop.
        start = slash + 1;
    }
    std::string result;
    for (const std::string& step : steps) {
        result += "/" + step;
    }
    return result.empty() ? "/" : result;
}
