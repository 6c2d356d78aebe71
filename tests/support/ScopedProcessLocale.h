#pragma once

#include <clocale>
#include <string>

// Sets the process locale for one test and restores the previous one after it,
// as GTK sets it from the environment when the viewer starts.
class ScopedProcessLocale {
  public:
    explicit ScopedProcessLocale(const char* name) {
        const char* current = std::setlocale(LC_ALL, nullptr);
        previous = current != nullptr ? current : "C";
        isSet = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedProcessLocale() { std::setlocale(LC_ALL, previous.c_str()); }
    ScopedProcessLocale(const ScopedProcessLocale&) = delete;
    ScopedProcessLocale& operator=(const ScopedProcessLocale&) = delete;

    // False when the locale is not installed; the process locale is then
    // unchanged.
    bool IsSet() const { return isSet; }

  private:
    std::string previous;
    bool isSet = false;
};
