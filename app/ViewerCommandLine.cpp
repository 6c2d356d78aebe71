/*
 * Sorts the viewer's arguments in one pass from left to right into point files, requests and
 * options meant for the toolkit. The first help or version request, or the first error, ends the
 * pass, so what comes earlier wins: "--help --bad" gives Help, "--bad --help" gives Invalid.
 * Toolkit options are matched against a table and skipped without being stored, since main hands
 * the same argv on to wxEntry.
 */
#include "app/ViewerCommandLine.h"

#include <string_view>

namespace {

const char kUsage[] =
    "Usage: tornesk [OPTIONS] [POINTFILE [SECOND]]\n"
    "Shows a stereo-camera scan: the point file with its .edg, .trg and .ppm\n"
    "sidecars. A second point file is loaded beside the first, as File > Open\n"
    "Second Point Cloud does.\n"
    "\n"
    "  --help                  show this text and exit\n"
    "  --version               show the version and exit\n"
    "\n"
    "The toolkit's options, such as --display DISPLAY, are passed on to it.\n";

// GTK's own options, which it takes out of the command line itself once the
// toolkit starts; those that take a value may have it as the next argument.
struct ToolkitOption {
    std::string_view name;
    bool takesValue;
};
constexpr ToolkitOption kToolkitOptions[] = {
    {"--display", true},    {"--class", true},        {"--name", true},
    {"--gtk-module", true}, {"--gdk-debug", true},    {"--gdk-no-debug", true},
    {"--gtk-debug", true},  {"--gtk-no-debug", true}, {"--g-fatal-warnings", false},
};

// The toolkit option the argument is (with its value attached by '=' or
// not); null when it is none.
const ToolkitOption* FindToolkitOption(std::string_view argument) {
    for (const ToolkitOption& option : kToolkitOptions) {
        // The size test keeps the index below in range, and the '=' test keeps "--names" from
        // passing as "--name". "--display=:0" matches; "--g-fatal-warnings=1" does not, as that
        // option takes no value.
        if (argument == option.name || (option.takesValue && argument.size() > option.name.size() &&
                                        argument.substr(0, option.name.size()) == option.name &&
                                        argument[option.name.size()] == '=')) {
            return &option;
        }
    }
    return nullptr;
}

ViewerCommandLine Invalid(std::string error) {
    ViewerCommandLine line;
    line.request = ViewerRequest::Invalid;
    line.error = std::move(error);
    return line;
}

}  // namespace

const char* ViewerUsageText() {
    return kUsage;
}

ViewerCommandLine ParseViewerCommandLine(int argc, const char* const* argv) {
    ViewerCommandLine line;
    int files = 0;
    bool optionsEnded = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // A lone "-" is too short to be an option and counts as a file name, as does a second "--"
        // once the first has ended the options.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            if (files == 2) {
                return Invalid("at most two point files can be given");
            }
            (files == 0 ? line.pointFile : line.secondFile) = argument;
            ++files;
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            line.request = ViewerRequest::Help;
            return line;
        } else if (argument == "--version") {
            line.request = ViewerRequest::Version;
            return line;
        } else if (const ToolkitOption* option = FindToolkitOption(argument)) {
            // Only the bare name uses up the next argument. Without the skip, the ":0" of
            // "--display :0" would be taken for a point file. The skipped value is not looked at,
            // so "--name --help" does not ask for help.
            if (option->takesValue && argument == option->name) {
                if (i + 1 == argc) {
                    return Invalid(std::string(argument) + " needs a value");
                }
                ++i;
            }
        } else {
            return Invalid("unknown option " + std::string(argument));
        }
    }
    return line;
}
