#include "document/ExportFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace {

// As many links as the kernel itself follows before it gives ELOOP.
constexpr int kMaxLinkHops = 40;
constexpr int kMaxTempAttempts = 100;

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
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

// Follows symbolic links at the end of path, so that the file they point to is
// replaced and the links stay. A dangling link gives the path it names, where
// the new file is then made. False for a loop or an unreadable link.
bool ResolveLinks(std::string path, std::string& resolved) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            resolved = path;
            return true;
        }
        std::string target;
        if (!ReadLink(path, target) || target.empty()) {
            return false;
        }
        if (target.front() != '/' && path.find('/') != std::string::npos) {
            target = DirectoryOf(path) + "/" + target;
        }
        path = target;
    }
    return false;
}

std::string RandomSuffix() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string suffix(6, 'x');
    for (char& letter : suffix) {
        letter = kLetters[pick(random)];
    }
    return suffix;
}

// Makes a new file whose name starts with prefix. The mode 0666 lets the
// umask and the directory's default ACL shape it exactly as for any new file.
int CreateUniqueFile(const std::string& prefix, std::string& created) {
    for (int attempt = 0; attempt < kMaxTempAttempts; ++attempt) {
        const std::string name = prefix + RandomSuffix();
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            created = name;
            return fd;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    return -1;
}

// Makes the directory entry of a rename durable; a failure here cannot undo
// the rename, and the data themselves are already synced.
void SyncDirectory(const std::string& directory) {
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

ExportFile::~ExportFile() {
    Discard();
}

bool ExportFile::Create(const std::string& path) {
    Discard();
    if (path.empty()) {
        return false;
    }
    struct stat status;
    if (stat(path.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode)) {
            // Given through the path as it is: links such as /dev/stdout lead
            // to objects that have no name of their own.
            return OpenDirectly(path);
        }
        std::string target;
        // Replacing a file must not get round its write protection.
        if (!ResolveLinks(path, target) ||
            faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            return false;
        }
        return OpenBeside(target, &status);
    }
    std::string target;
    if (errno != ENOENT || !ResolveLinks(path, target)) {
        return false;
    }
    return OpenBeside(target, nullptr);
}

bool ExportFile::OpenDirectly(const std::string& path) {
    fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    writer = std::make_unique<ExportWriter>(static_cast<ExportSink&>(*this));
    return true;
}

bool ExportFile::OpenBeside(const std::string& target, const struct stat* existing) {
    fd = CreateUniqueFile(target + ".", tempPath);
    if (fd < 0 && errno == ENAMETOOLONG) {
        // The target's own name is as long as a name may be: use a short one
        // in the same directory, so that the rename stays within it.
        fd = CreateUniqueFile(DirectoryOf(target) + "/.export.", tempPath);
    }
    if (fd < 0) {
        return false;
    }
    if (existing != nullptr) {
        // The replacement keeps the owner and mode of the file it replaces
        // where the system lets it; owner first, since a change of owner
        // clears the set-id bits.
        if (fchown(fd, existing->st_uid, existing->st_gid) != 0) {
            // Not permitted for another user's file: the new file stays ours.
        }
        if (fchmod(fd, existing->st_mode & 07777) != 0) {
            // Some file systems keep no modes; the file is still written.
        }
    }
    targetPath = target;
    writer = std::make_unique<ExportWriter>(static_cast<ExportSink&>(*this));
    return true;
}

bool ExportFile::WriteBytes(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool ExportFile::Commit() {
    if (fd < 0 || !writer) {
        return false;
    }
    bool ok = writer->Flush();
    // Devices and pipes may not support fsync; only a file's sync matters.
    if (ok && fsync(fd) != 0 && !(targetPath.empty() && (errno == EINVAL || errno == EROFS))) {
        ok = false;
    }
    if (close(fd) != 0) {
        ok = false;
    }
    fd = -1;
    writer.reset();
    if (!tempPath.empty()) {
        if (ok && std::rename(tempPath.c_str(), targetPath.c_str()) != 0) {
            ok = false;
        }
        if (ok) {
            SyncDirectory(DirectoryOf(targetPath));
        } else {
            unlink(tempPath.c_str());
        }
    }
    tempPath.clear();
    targetPath.clear();
    return ok;
}

void ExportFile::Discard() {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
    if (!tempPath.empty()) {
        unlink(tempPath.c_str());
    }
    tempPath.clear();
    targetPath.clear();
    writer.reset();
}
