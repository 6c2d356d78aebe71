/*
 * Turns the program's arguments into a CommandLine, or into an outcome that says why there is none
 * to run. One pass over the arguments sorts them into point file, plain switches and options with
 * a value; each value goes to a small parser that accepts the whole text or refuses it. Rules that
 * tie options together are checked after the pass, so options may come in any order. The result is
 * built in a local copy and handed over only on success.
 */
#include "cli/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "render/offscreen/OffscreenContext.h"

namespace {

// The sides the offscreen context draws: a size beyond them is a usage error,
// found before the scan is read.
constexpr int kMaxSnapshotSide = OffscreenContext::kMaxSide;

// Option names and defaults are written out by hand here, so a change to the parsing below or to a
// default has to be repeated in this text.
const char kUsage[] =
    "Usage: tornesk-export [OPTIONS] POINTFILE\n"
    "Reads a point file with its .edg, .trg and .ppm sidecars (or a .ply file),\n"
    "then reports, exports or draws what it holds.\n"
    "\n"
    "  --help                  show this text and exit\n"
    "  --version               show the version and exit\n"
    "  --info                  print a summary of the scan\n"
    "  --vrml FILE             write a VRML 2.0 world\n"
    "  --rhino-points FILE     write a Rhino point command list\n"
    "  --rhino-faces FILE      write a Rhino face command list\n"
    "  --raw FILE              write the triangles as RAW triangles\n"
    "  --ply FILE              write the scan as binary PLY\n"
    "  --ply-ascii FILE        write the scan as text PLY\n"
    "  --obj FILE              write the scan as Wavefront OBJ, with a .mtl and the\n"
    "                          camera picture as .png beside it\n"
    "  --gltf FILE.glb         write the scan as binary glTF 2.0\n"
    "  --transparency F        VRML material transparency, 0 to 1 (default 0)\n"
    "  --ambient F             VRML material ambient intensity, 0 to 1 (default 1)\n"
    "  --diffuse R,G,B         VRML material diffuse colour, each 0 to 1 (default 1,1,1)\n"
    "  --shininess F           VRML material shininess, 0 to 1 (default 0)\n"
    "  --snapshot FILE.png     draw the scene offscreen into a PNG picture\n"
    "  --size WxH              snapshot size in pixels (default 800x600)\n"
    "  --show LIST             what to draw, a comma list of points, edges,\n"
    "                          triangles, texture, color, normals (default points)\n"
    "  --lights LIST           lights to switch on, a comma list of ambient, 0, 1,\n"
    "                          2, 3 (default ambient)\n"
    "  --background R,G,B[,A]  background colour, each 0 to 1 (default 0,0,0,0)\n"
    "  --second POINTFILE      load a second point cloud beside the first\n"
    "  --align FILE            refine the alignment of the point file onto the\n"
    "                          --second one (point-to-plane ICP) and write the 4x4\n"
    "                          matrix that carries its file's coordinates there;\n"
    "                          prints rms, overlap and iterations\n"
    "  --initial FILE          the 4x4 matrix to start --align from, in the same\n"
    "                          layout (default the identity)\n";

// Empty items are kept: "1,,2" gives three items and an empty text gives one, which lets the
// callers refuse a stray comma. The items are views into text and must not outlive it.
std::vector<std::string_view> SplitCommas(std::string_view text) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // For the last item comma is npos, and the huge count that results is cut by substr to the
        // end of the text.
        items.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return items;
        }
        start = comma + 1;
    }
}

// A number in 0..1, the whole text, read the same in every locale.
bool ParseUnitFloat(std::string_view text, float& value) {
    float parsed = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Reaching the end of the text rules out leftovers such as "0.5x". The negated comparisons
    // also refuse NaN, which from_chars can read and which a plain test for being out of range
    // would let through.
    if (error != std::errc() || end != text.data() + text.size() || !(parsed >= 0.0f) ||
        !(parsed <= 1.0f)) {
        return false;
    }
    value = parsed;
    return true;
}

// minCount to maxCount comma-separated numbers in 0..1.
bool ParseUnitFloats(std::string_view text, std::size_t minCount, std::size_t maxCount,
                     float* values) {
    const std::vector<std::string_view> items = SplitCommas(text);
    if (items.size() < minCount || items.size() > maxCount) {
        return false;
    }
    // Four slots, so maxCount must not exceed 4.
    float parsed[4] = {};
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!ParseUnitFloat(items[i], parsed[i])) {
            return false;
        }
    }
    // Copied only once all items are good, so a bad list leaves values untouched. With three items
    // a fourth value keeps what it had: "--background 1,1,1" leaves the alpha alone.
    for (std::size_t i = 0; i < items.size(); ++i) {
        values[i] = parsed[i];
    }
    return true;
}

// May store a number in side even when it returns false, for instance 0, so ParseSize hands it
// locals.
bool ParseSide(std::string_view text, int& side) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    return error == std::errc() && end == text.data() + text.size() && side >= 1 &&
           side <= kMaxSnapshotSide;
}

// Splits at the first 'x': "800x600" gives 800 and 600, while "800x600x2" fails because the second
// part, "600x2", is not a number to its end.
bool ParseSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    int w = 0;
    int h = 0;
    if (x == std::string_view::npos || !ParseSide(text.substr(0, x), w) ||
        !ParseSide(text.substr(x + 1), h)) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

// The list of --show or --lights: the flags it names are set and the list's
// others cleared; the other option's flags stay as they were.
bool ParseFlagList(std::string_view text, FlagList list, DisplayFlags& flags) {
    // Works on a copy, so a list with one unknown name changes no flag at all.
    DisplayFlags parsed = flags;
    for (const DisplayFlag& flag : kDisplayFlags) {
        if (flag.list == list) {
            parsed.*flag.field = false;
        }
    }
    for (std::string_view item : SplitCommas(text)) {
        const DisplayFlag* flag = FindDisplayFlag(list, item);
        if (!flag) {
            // An empty item ends up here too unless the table has an empty name, as with the
            // trailing comma of "points,".
            return false;
        }
        parsed.*flag->field = true;
    }
    flags = parsed;
    return true;
}

// "a comma list of" and the names of list's flags.
std::string FlagListExpected(FlagList list) {
    std::string text = "a comma list of";
    const char* separator = " ";
    for (const DisplayFlag& flag : kDisplayFlags) {
        if (flag.list == list) {
            text += separator;
            text += flag.listName;
            separator = ", ";
        }
    }
    return text;
}

// The pointer refers to an entry of the table itself, not to a copy; null means the option is not
// an export.
const ExportOption* FindExportOption(std::string_view option) {
    for (const ExportOption& exportOption : kExportOptions) {
        if (option == exportOption.name) {
            return &exportOption;
        }
    }
    return nullptr;
}

// Stores the value of one option that takes one; false when it is bad.
bool ApplyValue(std::string_view option, std::string_view value, CommandLine& line) {
    // Refused for every option, since an empty path is how the rest of the code tells that an
    // option was not given.
    if (value.empty()) {
        return false;
    }
    if (const ExportOption* exportOption = FindExportOption(option)) {
        // Filed by format, so when the same export option is given twice the later path replaces
        // the earlier one.
        line.exportPaths[exportOption->format] = value;
        return true;
    }
    Material& material = line.material;
    if (option == "--snapshot") {
        line.snapshotPath = value;
    } else if (option == "--second") {
        line.secondPath = value;
    } else if (option == "--align") {
        line.alignPath = value;
    } else if (option == "--initial") {
        line.initialPath = value;
    } else if (option == "--transparency") {
        return ParseUnitFloat(value, material.transparency);
    } else if (option == "--ambient") {
        return ParseUnitFloat(value, material.ambientIntensity);
    } else if (option == "--shininess") {
        return ParseUnitFloat(value, material.shininess);
    } else if (option == "--diffuse") {
        // The parser fills an array, while the material keeps its colour in three separate fields.
        float rgb[3];
        if (!ParseUnitFloats(value, 3, 3, rgb)) {
            return false;
        }
        material.diffuseRed = rgb[0];
        material.diffuseGreen = rgb[1];
        material.diffuseBlue = rgb[2];
    } else if (option == "--background") {
        return ParseUnitFloats(value, 3, 4, line.background);
    } else if (option == "--size") {
        return ParseSize(value, line.width, line.height);
    } else if (option == "--show") {
        return ParseFlagList(value, FlagList::Show, line.flags);
    } else if (option == "--lights") {
        return ParseFlagList(value, FlagList::Lights, line.flags);
    }
    // Reached by the options that store a path, where any text that is not empty will do. An
    // option unknown to the chain would also get here, so TakesValue has to be asked first.
    return true;
}

// A new option with a value needs an entry here and a branch in ApplyValue: without the entry it
// is reported as unknown, without the branch its value is accepted and dropped. Export options
// come from their own table and need neither.
bool TakesValue(std::string_view option) {
    static constexpr std::string_view kValued[] = {
        "--transparency", "--ambient", "--diffuse",    "--shininess", "--size",  "--snapshot",
        "--show",         "--lights",  "--background", "--second",    "--align", "--initial"};
    if (FindExportOption(option)) {
        return true;
    }
    for (std::string_view valued : kValued) {
        if (option == valued) {
            return true;
        }
    }
    return false;
}

// What a bad value of the option should have been.
std::string ExpectedValue(std::string_view option) {
    // The wording has to follow the limits that ApplyValue enforces. Options without a case of
    // their own, exports included, fall through to the file name at the end.
    if (option == "--transparency" || option == "--ambient" || option == "--shininess") {
        return "a number from 0 to 1";
    }
    if (option == "--diffuse") {
        return "three numbers from 0 to 1, as R,G,B";
    }
    if (option == "--background") {
        return "three or four numbers from 0 to 1, as R,G,B[,A]";
    }
    if (option == "--size") {
        return "WxH, each from 1 to " + std::to_string(kMaxSnapshotSide);
    }
    if (option == "--show") {
        return FlagListExpected(FlagList::Show);
    }
    if (option == "--lights") {
        return FlagListExpected(FlagList::Lights);
    }
    return "a file name";
}

ParseResult Invalid(std::string error) {
    return {ParseOutcome::Invalid, std::move(error)};
}

}  // namespace

const char* UsageText() {
    return kUsage;
}

// Expects argv without the program name, as the loop starts at index 0 and would take that name
// for the point file. The caller's commandLine is written only when the outcome is Run.
ParseResult ParseCommandLine(int argc, const char* const* argv, CommandLine& commandLine) {
    CommandLine parsed;
    bool pointFileSeen = false;
    bool optionsEnded = false;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // A lone "-" is too short to be an option and counts as the point file, as does anything
        // after "--", so "-- -scan.pts" can name a file that starts with a dash.
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        if (!isOption) {
            if (pointFileSeen) {
                return Invalid("only one point file can be given");
            }
            parsed.pointFile = argument;
            // A separate flag, so that even an empty argument counts as the one point file.
            pointFileSeen = true;
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            // Returns at once, so nothing after --help is checked, but a mistake before it is
            // still reported.
            return {ParseOutcome::Help, {}};
        } else if (argument == "--version") {
            return {ParseOutcome::Version, {}};
        } else if (argument == "--info") {
            parsed.info = true;
        } else if (!TakesValue(argument)) {
            return Invalid("unknown option " + std::string(argument));
        } else if (i + 1 == argc) {
            return Invalid(std::string(argument) + " needs a value");
        } else {
            // Steps past the value so that the loop does not see it again. The value is taken even
            // if it starts with a dash: "--ply --info" names a file "--info".
            const std::string_view value = argv[++i];
            if (!ApplyValue(argument, value, parsed)) {
                return Invalid(std::string(argument) + " takes " + ExpectedValue(argument) +
                               ", not \"" + std::string(value) + "\"");
            }
        }
    }
    if (!pointFileSeen) {
        return Invalid("no point file given");
    }
    // Together these two checks form a chain: --initial needs --align, which in turn needs
    // --second. They wait until the loop is done because the needed option may come later on the
    // line.
    if (!parsed.initialPath.empty() && parsed.alignPath.empty()) {
        return Invalid("--initial needs --align");
    }
    if (parsed.WantsAlignment() && parsed.secondPath.empty()) {
        return Invalid("--align needs --second, the point file to align onto");
    }
    commandLine = std::move(parsed);
    return {ParseOutcome::Run, {}};
}
