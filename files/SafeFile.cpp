#include "files/SafeFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "files/TempFileCleanup.h"
#include "files/WriteTarget.h"

namespace {

constexpr int kMaxTempAttempts = 100;
constexpr char kTempMark[] = ".tornesk-";
constexpr std::size_t kRandomLetters = 6;
// Bytes between two requests to start writing a temporary file to the disk.
constexpr std::size_t kWritebackStep = std::size_t{8} << 20;

std::string RandomLetters() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string letters(kRandomLetters, 'x');
    for (char& letter : letters) {
        letter = kLetters[pick(random)];
    }
    return letters;
}

// ".model.wrl.tornesk-" for model.wrl: hidden, and named for what it will
// become; just ".tornesk-" when the target's name leaves no room.
std::string TempPrefix(const std::string& targetName) {
    const std::size_t room = NAME_MAX - (sizeof kTempMark - 1) - kRandomLetters - 1;
    return targetName.size() <= room ? "." + targetName + kTempMark : std::string(kTempMark);
}

// Why a new file cannot be made in a folder, in the user's terms.
const char* CreateFailureDetail(int errorNumber) {
    switch (errorNumber) {
        case EACCES:
        case EPERM:
            return "no new file can be made in its folder, so it cannot be replaced safely";
        case EROFS:
            return "the file system is read-only";
        default:
            return "";
    }
}

}  // namespace

SafeFile::~SafeFile() {
    Discard();
}

bool SafeFile::Fail(int errorNumber, const char* detail) {
    if (!failure.Failed()) {
        failure.errorNumber = errorNumber;
        failure.detail = detail;
    }
    return false;
}

bool SafeFile::Create(const std::string& path) {
    Discard();
    failure = FileFailure();
    bytesWritten = 0;
    writebackRequested = 0;
    TempFileCleanup::Install();
    const WriteTarget target = ResolveWriteTarget(path);
    switch (target.kind) {
        case WriteTarget::Kind::Refused:
            failure = target.failure;
            return false;
        case WriteTarget::Kind::InPlace:
            return OpenInPlace(target.path);
        case WriteTarget::Kind::Descriptor:
            // A copy, so that closing it leaves the caller's descriptor open;
            // it shares the offset, and an O_APPEND stays appending.
            fd = fcntl(target.descriptor, F_DUPFD_CLOEXEC, 0);
            return fd >= 0 || Fail(errno);
        case WriteTarget::Kind::Replace:
            return OpenBeside(target);
    }
    return false;
}

bool SafeFile::OpenInPlace(const std::string& path) {
    // No O_CREAT and no O_TRUNC: what is there is written into, never made.
    fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return Fail(errno);
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || S_ISREG(status.st_mode)) {
        // A file put there since the first look would be overwritten unsafely.
        close(fd);
        fd = -1;
        return Fail(EAGAIN, "changed while it was being opened");
    }
    return true;
}

bool SafeFile::OpenBeside(const WriteTarget& target) {
    directoryFd = open(target.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directoryFd < 0) {
        // A folder we may search and write but not list can still be used.
        directoryFd = open(target.directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    if (directoryFd < 0) {
        return Fail(errno);
    }
    const std::string prefix = TempPrefix(target.name);
    int createError = EEXIST;
    for (int attempt = 0; attempt < kMaxTempAttempts && createError == EEXIST; ++attempt) {
        const std::string name = prefix + RandomLetters();
        // Made and entered for clean-up under held signals: a signal in between
        // would otherwise leave the file, or remove a name that is not ours.
        const TempFileCleanup::SignalsHeld held;
        // Mode 0666: the umask and the folder's default ACL shape it exactly as
        // any new file.
        fd = openat(directoryFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            tempName = name;
            cleanupSlot = TempFileCleanup::Register(directoryFd, tempName.c_str());
            break;
        }
        createError = errno;
    }
    if (fd < 0) {
        const int error = createError;
        close(directoryFd);
        directoryFd = -1;
        return Fail(error, CreateFailureDetail(error));
    }
    targetName = target.name;
    if (target.exists) {
        // The replacement keeps the owner and mode of the file it replaces
        // where the system lets it; owner first, since a change of owner
        // clears the set-id bits. Neither failing stops the write: another
        // user's file stays ours, some file systems keep no modes.
        if (fchown(fd, target.existing.st_uid, target.existing.st_gid) != 0) {
        }
        if (fchmod(fd, target.existing.st_mode & 07777) != 0) {
        }
    }
    return true;
}

bool SafeFile::Write(const void* data, std::size_t size) {
    if (fd < 0 || failure.Failed()) {
        return Fail(EBADF);
    }
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Fail(errno);
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
        bytesWritten += static_cast<std::size_t>(written);
    }
    StartWriteback();
    return true;
}

// A large file is written to the disk while the rest is still being made, a
// step at a time, instead of all of it in the sync at the commit: the sync
// then waits for the last step only. Only a hint: the sync alone is what
// makes the bytes safe, so a refusal (a file system without it) changes
// nothing.
void SafeFile::StartWriteback() {
    if (tempName.empty() || bytesWritten - writebackRequested < kWritebackStep) {
        return;
    }
    sync_file_range(fd, static_cast<off_t>(writebackRequested),
                    static_cast<off_t>(bytesWritten - writebackRequested), SYNC_FILE_RANGE_WRITE);
    writebackRequested = bytesWritten;
}

bool SafeFile::Finish() {
    if (fd < 0) {
        return Fail(EBADF);
    }
    bool ok = !failure.Failed();
    // Devices and pipes may not sync; only a file's sync matters.
    if (ok && fsync(fd) != 0 && !(tempName.empty() && (errno == EINVAL || errno == EROFS))) {
        ok = Fail(errno);
    }
    if (close(fd) != 0 && ok) {
        ok = Fail(errno);
    }
    fd = -1;
    return ok;
}

bool SafeFile::Publish() {
    if (tempName.empty()) {
        return true;
    }
    bool renamed;
    {
        const TempFileCleanup::SignalsHeld held;
        renamed = renameat(directoryFd, tempName.c_str(), directoryFd, targetName.c_str()) == 0;
        if (!renamed) {
            Fail(errno);
        } else {
            TempFileCleanup::Unregister(cleanupSlot);
            cleanupSlot = -1;
            tempName.clear();
        }
    }
    if (renamed) {
        // Makes the rename durable; failing here cannot undo it, and the data
        // themselves are already synced.
        fsync(directoryFd);
    }
    return renamed;
}

bool SafeFile::Commit() {
    const bool ok = Finish() && Publish();
    Discard();
    return ok;
}

bool SafeFile::CommitTogether(const std::vector<SafeFile*>& files) {
    bool allFinished = true;
    for (SafeFile* file : files) {
        allFinished = file->Finish() && allFinished;
    }
    bool allPublished = allFinished;
    for (SafeFile* file : files) {
        if (allPublished) {
            allPublished = file->Publish();
        }
        file->Discard();
    }
    return allPublished;
}

void SafeFile::RemoveTemporary() {
    if (tempName.empty()) {
        return;
    }
    const TempFileCleanup::SignalsHeld held;
    unlinkat(directoryFd, tempName.c_str(), 0);
    TempFileCleanup::Unregister(cleanupSlot);
    cleanupSlot = -1;
    tempName.clear();
}

void SafeFile::Discard() {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
    RemoveTemporary();
    if (directoryFd >= 0) {
        close(directoryFd);
        directoryFd = -1;
    }
    targetName.clear();
}
