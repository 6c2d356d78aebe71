#pragma once

#include <string>

// What the viewer's command line asks for, read before the toolkit starts:
// --help and --version must answer without a display, and a bad option must
// fail the way tornesk-export's do, not with the toolkit's own message box.
enum class ViewerRequest {
    Run,      // open the window (with the point files, if any)
    Help,     // print the usage on stdout, exit 0
    Version,  // print the version on stdout, exit 0
    Invalid,  // print the error and the usage on stderr, exit 64
};

struct ViewerCommandLine {
    ViewerRequest request = ViewerRequest::Run;
    std::string error;       // what was wrong, for Invalid
    std::string pointFile;   // empty: start with no scan
    std::string secondFile;  // empty: none; else loaded beside the first
};

// The arguments after the program name. The toolkit's own options (--display
// and the like) are accepted and left for it; "--" makes every later argument
// a file name.
ViewerCommandLine ParseViewerCommandLine(int argc, const char* const* argv);

// The usage text, ending in a newline.
const char* ViewerUsageText();
