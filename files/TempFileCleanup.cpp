/*
 * Keeps a fixed table of temporary files that a signal handler unlinks before the process dies.
 * Register claims a free slot, fills it and marks it live; the handler that Install sets up acts
 * on live slots only; Unregister frees the slot for another file. The slot's atomic state is what
 * the two sides share, so Register must store it last.
 */
#include "files/TempFileCleanup.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace {

// Files written at once: an export writes one, a model with its material and
// picture three; the rest is room.
constexpr int kSlots = 32;
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// kFilling keeps other threads from claiming the slot, and the handler from unlinking by a
// half-copied name.
enum SlotState : int { kFree, kFilling, kLive };

struct Slot {
    std::atomic<int> state{kFree};
    int directoryFd = -1;
    char name[NAME_MAX + 1] = {};
};

Slot slots[kSlots];

static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the slots");

extern "C" void RemoveTempFilesAndDie(int signalNumber) {
    const int savedErrno = errno;
    for (Slot& slot : slots) {
        if (slot.state.load() == kLive) {
            unlinkat(slot.directoryFd, slot.name, 0);
        }
    }
    // SA_RESETHAND has put the default action back; the signal is held until
    // the handler returns, and then ends the process as it would have.
    raise(signalNumber);
    errno = savedErrno;
}

void InstallIfDefault(int signalNumber) {
    struct sigaction current {};
    if (sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
        (current.sa_flags & SA_SIGINFO) != 0) {
        return;
    }
    struct sigaction cleanup {};
    cleanup.sa_handler = RemoveTempFilesAndDie;
    sigemptyset(&cleanup.sa_mask);
    // Blocking all three keeps a second ending signal from interrupting the cleanup on this
    // thread.
    for (int other : kEndingSignals) {
        sigaddset(&cleanup.sa_mask, other);
    }
    cleanup.sa_flags = SA_RESETHAND;
    sigaction(signalNumber, &cleanup, nullptr);
}

}  // namespace

namespace TempFileCleanup {

void Install() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        for (int signalNumber : kEndingSignals) {
            InstallIfDefault(signalNumber);
        }
        signal(SIGXFSZ, SIG_IGN);
    });
}

int Register(int directoryFd, const char* name) {
    const std::size_t length = std::strlen(name);
    // The terminating null must fit too, so the longest name accepted is NAME_MAX bytes.
    if (length >= sizeof slots[0].name) {
        return -1;
    }
    for (int i = 0; i < kSlots; ++i) {
        // A failed exchange overwrites expected, so it is set afresh for each slot.
        int expected = kFree;
        if (slots[i].state.compare_exchange_strong(expected, kFilling)) {
            slots[i].directoryFd = directoryFd;
            std::memcpy(slots[i].name, name, length + 1);
            slots[i].state.store(kLive);
            return i;
        }
    }
    return -1;
}

void Unregister(int slot) {
    if (slot >= 0 && slot < kSlots) {
        slots[slot].state.store(kFree);
    }
}

SignalsHeld::SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signalNumber : kEndingSignals) {
        sigaddset(&held, signalNumber);
    }
    pthread_sigmask(SIG_BLOCK, &held, &saved);
}

// Puts back the saved mask instead of unblocking, so nested scopes hold the signals until the
// outermost ends.
SignalsHeld::~SignalsHeld() {
    pthread_sigmask(SIG_SETMASK, &saved, nullptr);
}

}  // namespace TempFileCleanup
