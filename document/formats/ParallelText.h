#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "document/ExportWriter.h"

// Writes count lines of a text format whose lines can be formatted apart:
// runs of lines are formatted on several threads at once and handed to the
// writer in order (WriteRunsInOrder), so the file is the same bytes whatever
// the number of cores. Formatting numbers is most of the cost of a text export of millions
// of points; this is what brings it near the cost of writing the bytes.
//
// format(text, first, last) appends lines first to last - 1 to text; it runs
// on other threads, so it must only read shared data.
using LineFormatter = std::function<void(std::string& text, std::size_t first, std::size_t last)>;
void WriteLinesInParallel(ExportWriter& out, std::size_t count, const LineFormatter& format);

// The same with a function that appends lines first to last - 1 of data.
template <typename Data>
void WriteLinesInParallel(ExportWriter& out, const Data& data, std::size_t count,
                          void (*append)(std::string&, const Data&, std::size_t, std::size_t)) {
    WriteLinesInParallel(out, count,
                         [&data, append](std::string& text, std::size_t first, std::size_t last) {
                             append(text, data, first, last);
                         });
}
