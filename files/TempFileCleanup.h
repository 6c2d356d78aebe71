#pragma once

#include <signal.h>

// Temporary files that must not outlive the process when SIGTERM, SIGINT or
// SIGHUP ends it. The handler may only make async-signal-safe calls, so the
// live files are kept in a fixed table of (folder descriptor, name) slots that
// it can walk without locks or allocation; it unlinks each and then lets the
// signal take its default course, so the exit status still tells the signal.
//
// Install also sets SIGXFSZ to ignored: past the file-size limit a write then
// fails with EFBIG and is reported like a full disk, instead of the process
// dying with no word.
namespace TempFileCleanup {

// Idempotent and thread-safe. A signal the process ignores (SIGHUP under
// nohup) stays ignored, and a handler someone else installed stays in place.
void Install();

// Enters the file name in the folder open as directoryFd; gives the slot, or
// -1 when the table is full or the name too long (the file is then still
// written, only not cleaned up after a signal). The descriptor must stay open
// until Unregister.
int Register(int directoryFd, const char* name);
void Unregister(int slot);

// Holds off the three signals on this thread while a temporary file is made
// and entered, or renamed and removed from the table, so that no signal finds
// a file that is not in the table or a slot whose file is someone else's.
class SignalsHeld {
  public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t saved;
};

}  // namespace TempFileCleanup
