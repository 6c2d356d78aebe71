#pragma once

#include <clocale>
#include <string>

// Switches the process to a comma-decimal locale for one test, as GTK does
// from the environment, and puts the old one back.
class LocaleScope {
  public:
    explicit LocaleScope(const char* name) {
        const char* current = std::setlocale(LC_ALL, nullptr);
        previous = current != nullptr ? current : "C";
        active = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~LocaleScope() { std::setlocale(LC_ALL, previous.c_str()); }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

    bool IsActive() const { return active; }

  private:
    std::string previous;
    bool active = false;
};
