/*
 * Gives a test its own folder, with helpers to fill and list it, and deletes the tree on
 * destruction. The path set by the constructor is the base of every other operation. Cleanup
 * restores owner permissions before removing anything, since a folder without them cannot be
 * emptied.
 */
#include "tests/support/TempDirectory.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/WholeFile.h"

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tornesk-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern holds the real name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder";
    }
    path = pattern;
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    // Tests take write permission away; give it back so that all can go.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ignored)) {
        // Changing permissions through a symlink would reach its target, possibly outside this
        // folder. The iterator yields a folder before descending into it, so access is back in
        // time.
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
    }
    std::filesystem::remove_all(path, ignored);
}

std::string TempDirectory::Write(std::string_view name, std::string_view bytes) const {
    const std::string file = File(name);
    WriteWholeFile(file, bytes);
    return file;
}

std::vector<std::string> TempDirectory::List() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no specified order; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::string TempDirectory::Device(const std::string& name) const {
    // Tests never write to the system's own nodes.
    if (geteuid() != 0) {
        return "";
    }
    // Linux's memory devices: null is 1:3, full is 1:7.
    const unsigned minor = name == "null" ? 3 : (name == "full" ? 7 : 0);
    const std::string node = File(name);
    // A name other than the two known ones leaves minor at 0 and makes no node.
    if (minor == 0 || mknod(node.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0) {
        return "";
    }
    // A file system mounted nodev keeps the node but refuses to open it.
    const int fd = open(node.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        // Without this the unusable node would still show up in List.
        unlink(node.c_str());
        return "";
    }
    close(fd);
    return node;
}
