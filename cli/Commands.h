#pragma once

#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "document/DocumentData.h"

// Each prints to stdout or stderr and gives the program's exit code: Done when
// it did its work.

// The summary of what the Open read, one "key: value" line each.
ExitCode RunInfo(const CommandLine& commandLine, const DocumentData& data,
                 const OpenSummary& summary);
// The VRML, Rhino and RAW exports that were asked for.
ExitCode RunExports(const CommandLine& commandLine, const DocumentData& data);
// A picture of the scene as the viewer would draw it, written as PNG.
ExitCode RunSnapshot(const CommandLine& commandLine, const DocumentData& data);
