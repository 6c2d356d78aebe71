#include "document/formats/ParallelText.h"

#include "document/formats/OrderedRuns.h"

namespace {

// Lines per run: large enough that handing a run to a thread is cheap beside
// it (a few hundred microseconds of formatting), small enough that the runs
// held at once stay a few megabytes.
constexpr std::size_t kLinesPerRun = 1 << 14;

}  // namespace

void WriteLinesInParallel(ExportWriter& out, std::size_t count, const LineFormatter& format) {
    WriteRunsInOrder(out, count, kLinesPerRun, format);
}
