#pragma once

#include "cli/CommandLine.h"
#include "document/DocumentData.h"

// Each prints to stdout or stderr and gives the program's exit code: 0 when
// it did its work.

// The summary of what the Open read, one "key: value" line each.
int RunInfo(const CommandLine& commandLine, const DocumentData& data, const OpenSummary& summary);
// The VRML, Rhino and RAW exports that were asked for.
int RunExports(const CommandLine& commandLine, const DocumentData& data);
// A picture of the scene as the viewer would draw it, written as PNG.
int RunSnapshot(const CommandLine& commandLine, const DocumentData& data);

// Exit code of a command whose output file could not be written.
constexpr int kExitWriteFailed = 1;
// Exit code of a command this build cannot carry out (EX_SOFTWARE).
constexpr int kExitNotAvailable = 70;
