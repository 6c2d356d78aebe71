#include "files/WriteTarget.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>

#include "files/ProtectedInputs.h"

namespace {

// As many links as the kernel itself follows before it gives ELOOP.
constexpr int kMaxLinkHops = 40;

WriteTarget Refuse(int errorNumber, std::string detail = {}) {
    WriteTarget target;
    target.kind = WriteTarget::Kind::Refused;
    target.failure.errorNumber = errorNumber;
    target.failure.detail = std::move(detail);
    return target;
}

// Writing over the point file or a sidecar being read would destroy the data
// the output is made from, whichever way the target is named.
bool IsScanInput(const struct stat& file) {
    return ProtectedInputs::IsProtected(file.st_dev, file.st_ino);
}

WriteTarget RefuseScanInput() {
    return Refuse(EINVAL, "it is a file of the scan being read");
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ReadLink(const std::string& path, std::string& target) {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            return false;
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            target.assign(buffer.data(), static_cast<std::size_t>(length));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// The kernel's protected_symlinks rule, applied whether or not the system has
// it switched on: in a sticky world-writable folder a link is followed only
// when we or the folder's owner made it.
bool IsPlantedLink(const std::string& linkPath, const struct stat& link) {
    struct stat folder {};
    if (stat(DirectoryOf(linkPath).c_str(), &folder) != 0) {
        return true;
    }
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return shared && link.st_uid != folder.st_uid && link.st_uid != geteuid();
}

bool IsWriteProtected(const std::string& path, const struct stat& file) {
    return (file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

WriteTarget ReplaceAt(const std::string& path, const struct stat* existing) {
    WriteTarget target;
    target.kind = WriteTarget::Kind::Replace;
    target.directory = DirectoryOf(path);
    target.name = NameOf(path);
    target.path = path;
    if (existing != nullptr) {
        target.exists = true;
        target.existing = *existing;
    }
    return target;
}

// A regular file, or a name where nothing is yet: the last step of the walk.
WriteTarget CheckReplaceable(const std::string& path, const struct stat& file) {
    if (IsScanInput(file)) {
        return RefuseScanInput();
    }
    if (IsWriteProtected(path, file)) {
        return Refuse(EACCES, "write-protected");
    }
    return ReplaceAt(path, &file);
}

// Walks the links at the end of path to the file they lead to, checking each
// link as the kernel would before following it.
WriteTarget FollowToReplaceable(std::string path) {
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                return Refuse(errno);
            }
            // A dangling link, or no file yet: a new file is made there.
            return ReplaceAt(path, nullptr);
        }
        if (S_ISREG(status.st_mode)) {
            return CheckReplaceable(path, status);
        }
        if (!S_ISLNK(status.st_mode)) {
            // Changed since the first look; the next attempt decides afresh.
            return Refuse(EAGAIN, "changed while it was being opened");
        }
        if (IsPlantedLink(path, status)) {
            return Refuse(EACCES, "a link made by another user in a shared folder");
        }
        std::string next;
        if (!ReadLink(path, next) || next.empty()) {
            return Refuse(errno != 0 ? errno : ENOENT);
        }
        if (next.front() != '/' && path.find('/') != std::string::npos) {
            next = DirectoryOf(path) + "/" + next;
        }
        path = next;
    }
    return Refuse(ELOOP);
}

// The descriptor that a name of the process's own descriptors stands for,
// or -1. Only these exact spellings: they are what users and scripts write.
int OwnDescriptorNamed(std::string_view path) {
    if (path == "/dev/stdout") {
        return 1;
    }
    if (path == "/dev/stderr") {
        return 2;
    }
    const std::string ownProcFolder = "/proc/" + std::to_string(getpid()) + "/fd/";
    for (const std::string_view folder :
         {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
          std::string_view(ownProcFolder)}) {
        if (path.substr(0, folder.size()) != folder) {
            continue;
        }
        const std::string_view number = path.substr(folder.size());
        int descriptor = -1;
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), descriptor);
        if (error == std::errc() && end == number.data() + number.size() && descriptor >= 0) {
            return descriptor;
        }
    }
    return -1;
}

WriteTarget OwnDescriptor(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        return Refuse(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return Refuse(EISDIR);
    }
    if (IsScanInput(status)) {
        return RefuseScanInput();
    }
    WriteTarget target;
    target.kind = WriteTarget::Kind::Descriptor;
    target.descriptor = descriptor;
    return target;
}

}  // namespace

WriteTarget ResolveWriteTarget(const std::string& path) {
    if (path.empty()) {
        return Refuse(ENOENT);
    }
    if (const int descriptor = OwnDescriptorNamed(path); descriptor >= 0) {
        return OwnDescriptor(descriptor);
    }
    if (path.back() == '/') {
        return Refuse(EISDIR);
    }
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            return Refuse(errno);
        }
        return FollowToReplaceable(path);
    }
    if (S_ISDIR(status.st_mode)) {
        return Refuse(EISDIR);
    }
    if (S_ISREG(status.st_mode)) {
        return FollowToReplaceable(path);
    }
    if (IsScanInput(status)) {
        return RefuseScanInput();
    }
    WriteTarget target;
    target.kind = WriteTarget::Kind::InPlace;
    target.path = path;
    return target;
}
