#pragma once

#include <string>
#include <string_view>

// Why a file could not be opened or written, for the user: the system's error
// and, where it helps, what the program found.
struct FileFailure {
    int errorNumber = 0;  // an errno value; 0 while nothing failed
    std::string detail;   // e.g. "write-protected"; may be empty

    bool Failed() const { return errorNumber != 0; }
    // "Permission denied (write-protected)", or the error's text alone.
    std::string Reason() const;
};

// "HEADLINE PATH: REASON", the headline being one of the program's fixed
// message texts ("Could not open file"), so that the text still begins with it.
std::string DescribeFileFailure(std::string_view headline, const std::string& path,
                                const FileFailure& failure);
