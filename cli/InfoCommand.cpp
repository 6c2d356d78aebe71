/*
 * Prints the figures gathered while opening the scan to stdout, then flushes, because buffered
 * output can fail after the last print has returned.
 */
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/Commands.h"
#include "document/MessageTexts.h"

namespace {

// The shortest decimal that reads back as the same double, in every locale.
std::string ShortestDecimal(double value) {
    // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308,
    // so the conversion cannot run out of room.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating null; result.ptr marks the end.
    return std::string(text, result.ptr);
}

void PrintLine(const char* key, const std::string& value) {
    std::printf("%s: %s\n", key, value.c_str());
}

void PrintLine(const char* key, long long value) {
    PrintLine(key, std::to_string(value));
}

}  // namespace

ExitCode RunInfo(const CommandLine& commandLine, const DocumentData&, const OpenSummary& summary) {
    PrintLine("file", commandLine.pointFile);
    PrintLine("points", summary.points);
    PrintLine("plain points", summary.plainPoints);
    PrintLine("grey points", summary.greyPoints);
    PrintLine("colour points", summary.colorPoints);
    PrintLine("image points", summary.imagePoints);
    PrintLine("lines skipped", summary.linesSkipped);
    PrintLine("edges", summary.edges);
    PrintLine("triangles", summary.triangles);
    // Both sides must be positive: 640 columns and 480 rows print "640x480", anything else "none".
    const bool hasImage = summary.imageCols > 0 && summary.imageRows > 0;
    PrintLine("image",
              hasImage ? std::to_string(summary.imageCols) + "x" + std::to_string(summary.imageRows)
                       : std::string("none"));
    PrintLine("time stamp seconds", summary.timeSeconds);
    PrintLine("time stamp microseconds", summary.timeMicroseconds);
    // ReadScan takes this before it centres the cloud, so it is in the file's own coordinates. A
    // centroid of (0.5, -2, 0.1) prints as "0.5 -2 0.1".
    const Vector3& centroid = summary.centroidBeforeCentering;
    PrintLine("centroid", ShortestDecimal(centroid.x) + " " + ShortestDecimal(centroid.y) + " " +
                              ShortestDecimal(centroid.z));
    // A summary that did not arrive (standard output on a full disk, a closed
    // pipe) is a failure the user must hear of.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        // Copied first, since the calls below may change errno; EIO gives the message a reason
        // when errno is 0.
        const int error = errno;
        std::fprintf(stderr, "tornesk-export: %s: %s\n", kCouldNotWriteSummaryMessage,
                     std::strerror(error != 0 ? error : EIO));
        return ExitCode::FileFailed;
    }
    return ExitCode::Done;
}
