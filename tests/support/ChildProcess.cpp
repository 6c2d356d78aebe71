/*
 * Runs a check in a forked child that reports back through its exit status, and measures address
 * space through procfs.
 */
#include "tests/support/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

ChildOutcome RunUnprivileged(const std::function<bool()>& check) {
    constexpr int kCannotDropRoot = 77;
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first: once setuid has given up root, setgid would be refused.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(kCannotDropRoot);
        }
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be flushed twice.
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDropRoot) {
        return ChildOutcome::CannotDropRoot;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildOutcome::Passed
                                                         : ChildOutcome::Failed;
}

bool AddressSpaceCanBeLimited() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

long long AddressSpaceBytes() {
    long long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lld", &pages) != 1) {
            pages = 0;
        }
        std::fclose(statm);
    }
    // The first statm field counts pages, hence the factor; an unreadable file gives 0.
    return pages * sysconf(_SC_PAGESIZE);
}
