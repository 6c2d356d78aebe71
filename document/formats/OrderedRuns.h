#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "document/ExportWriter.h"

// Items of a file (lines of a text format, records of a binary one) encoded in
// runs on the workers while the caller's thread hands the finished runs to the
// writer in item order, so the file is the same bytes whatever the number of
// cores. Encoding and writing overlap: a run is written as soon as it and
// every run before it are done, and only a few runs per worker are held at a
// time, so memory stays a few megabytes whatever the file's size.
//
// encode(bytes, first, last) appends items first to last - 1 to bytes (empty
// when called); it runs on other threads, so it must only read shared data.
using RunEncoder = std::function<void(std::string& bytes, std::size_t first, std::size_t last)>;
void WriteRunsInOrder(ExportWriter& out, std::size_t count, std::size_t itemsPerRun,
                      const RunEncoder& encode);
