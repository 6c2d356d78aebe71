#pragma once

#include <locale.h>

// Runs the calling thread in the "C" locale while the scope lives, for the C
// library's own number scanning and printing, and restores the thread's
// locale after it. uselocale changes this thread only, so other threads and
// the rest of this one keep the process locale.
//
// The "C" locale object is made once and kept for the life of the process.
// newlocale fails only when memory is exhausted; the scope then leaves the
// thread's locale as it is.
class CLocaleScope {
  public:
    CLocaleScope();
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

    // False when the thread could not be switched and runs in its own locale,
    // for a caller that would rather do without a number than misread it.
    bool IsActive() const { return previous != locale_t{}; }

  private:
    locale_t previous;
};
