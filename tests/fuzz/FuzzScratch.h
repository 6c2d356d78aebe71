#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The readers take paths, so each fuzz input is written to a file in a folder
// of this process's own: under $TMPDIR when it is set, else /dev/shm (memory,
// no disk wear), else /tmp. libFuzzer leaves without running exit handlers,
// so the folder stays: the scripts point TMPDIR at a scratch folder of their
// own and remove that.

// Writes size bytes of data to the file name in the folder (a fresh file, also
// where an earlier input left a FIFO) and gives its path.
std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);

// Makes name in the folder a FIFO that no one writes to, and gives its path.
std::string MakeScratchFifo(const std::string& name);

// Removes the file name from the folder, if it is there, and gives its path.
std::string RemoveScratchFile(const std::string& name);
