#pragma once

// What tornesk-export's exit status means, as the README's table lists it.
// The numbers are part of the interface: scripts test them.
enum class ExitCode : int {
    Done = 0,
    // "Could not open file" (the point file or an output), a write that failed, or
    // not enough memory (to open the scan, or for a snapshot of the size asked).
    FileFailed = 1,
    // --align found the scans too small or too far apart to align, or it did
    // not converge.
    NotAligned = 1,
    // "No data to export": the scan lacks what an export needs.
    NothingToExport = 2,
    // A bad command line (EX_USAGE).
    BadArguments = 64,
    // No usable OpenGL for a snapshot (EX_SOFTWARE).
    NoOpenGl = 70,
};
