#include <cstdio>

#include "cli/Commands.h"

// Stands in until this build can draw offscreen.
int RunSnapshot(const CommandLine&, const DocumentData&) {
    std::fputs("tornesk-export: --snapshot is not available in this build\n", stderr);
    return kExitNotAvailable;
}
