#include "bench/support/ResidentMemory.h"

#include <fstream>
#include <string>

namespace {

// The kB figure of the /proc/self/status line that starts with field.
double StatusMebibytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, field.size(), field) == 0) {
            return std::stod(line.substr(field.size())) / 1024.0;
        }
    }
    return 0.0;
}

}  // namespace

double ResidentMebibytes() {
    return StatusMebibytes("VmRSS:");
}

double PeakResidentMebibytes() {
    return StatusMebibytes("VmHWM:");
}
