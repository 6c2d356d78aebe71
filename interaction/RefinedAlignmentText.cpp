/*
 * Builds the messages shown after a refinement from its report. Numbers are turned into text by
 * to_chars first and enter the printf formats as strings, which keeps the locale's decimal sign
 * out of them.
 */
#include "interaction/RefinedAlignmentText.h"

#include <charconv>
#include <cstdio>

#include "document/MessageTexts.h"

namespace {

// Six significant digits, or decimals digits after the point.
std::string Figure(double value, int decimals = -1) {
    char text[32];
    const auto result =
        decimals < 0
            ? std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6)
            : std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    // to_chars writes no terminating null, so the end of the text comes from result.ptr.
    return std::string(text, result.ptr);
}

// printf with one %d into a fixed message text.
std::string WithCount(const char* format, int count) {
    char text[256];
    std::snprintf(text, sizeof text, format, count);
    return text;
}

}  // namespace

std::string DescribeRefinedAlignment(const AlignmentReport& report) {
    char text[256];
    // The temporary strings behind c_str() live until this call ends. An overlap of 0.8234 is
    // shown as 82.3.
    std::snprintf(text, sizeof text, kAlignmentRefinedMessage, report.iterations,
                  Figure(report.rms).c_str(), Figure(100.0 * report.overlap, 1).c_str());
    std::string message = text;
    if (report.freeDirections > 0) {
        message += '\n';
        message += WithCount(kAlignmentFreeDirectionsMessage, report.freeDirections);
    }
    // Independent of the free directions above: a report can add both lines, in this order.
    if (report.status == AlignmentStatus::IterationLimit) {
        message += '\n';
        message += WithCount(kAlignmentDidNotConvergeMessage, report.iterations);
    }
    return message;
}

std::string DescribeAlignmentFailure(const AlignmentReport& report) {
    switch (report.status) {
        case AlignmentStatus::TooFewPoints:
            return kTooFewPointsToAlignMessage;
        case AlignmentStatus::NotEnoughOverlap:
            return kScansDoNotOverlapMessage;
        // The remaining statuses are listed instead of using a default, so that a compiler can
        // warn when a new one is not handled.
        case AlignmentStatus::Converged:
        case AlignmentStatus::IterationLimit:
        case AlignmentStatus::Cancelled:
            break;
    }
    return std::string();
}
