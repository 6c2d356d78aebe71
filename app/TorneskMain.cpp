// tornesk: the viewer. Its own options are answered before the toolkit
// starts, so that --help and --version work without a display.
#include <cstdio>

#include "TorneskVersion.h"
#include "app/TorneskApp.h"
#include "app/ViewerCommandLine.h"

wxIMPLEMENT_APP_NO_MAIN(CTorneskApp);

namespace {
constexpr int kExitUsage = 64;  // EX_USAGE, as tornesk-export
}  // namespace

int main(int argc, char** argv) {
    const ViewerCommandLine line = ParseViewerCommandLine(argc - 1, argv + 1);
    switch (line.request) {
        case ViewerRequest::Help:
            std::fputs(ViewerUsageText(), stdout);
            return 0;
        case ViewerRequest::Version:
            std::printf("tornesk %s\n", kTorneskVersion);
            return 0;
        case ViewerRequest::Invalid:
            std::fprintf(stderr, "tornesk: %s\n", line.error.c_str());
            std::fputs(ViewerUsageText(), stderr);
            return kExitUsage;
        case ViewerRequest::Run:
            break;
    }
    return wxEntry(argc, argv);
}
