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
// The refined alignment of the point file onto the --second one, read whole
// into second, written as a matrix file; prints its rms, overlap and
// iterations.
ExitCode RunAlign(const CommandLine& commandLine, const DocumentData& data,
                  const DocumentData* second);
// A picture of the scene as the viewer would draw it, written as PNG.
ExitCode RunSnapshot(const CommandLine& commandLine, const DocumentData& data);
