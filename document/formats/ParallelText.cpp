#include "document/formats/ParallelText.h"

#include <algorithm>
#include <vector>

#include "geometry/ParallelWork.h"

namespace {

// Lines per run: large enough that handing a run to a thread is cheap beside
// it, small enough that a round's text stays a few megabytes.
constexpr std::size_t kLinesPerRun = 1 << 16;
// Runs formatted at once, each into its own text.
constexpr std::size_t kRunsPerRound = 8;

}  // namespace

void WriteLinesInParallel(ExportWriter& out, std::size_t count, const LineFormatter& format) {
    std::vector<std::string> texts(kRunsPerRound);
    for (std::size_t round = 0; round < count; round += kRunsPerRound * kLinesPerRun) {
        const std::size_t runs =
            std::min(kRunsPerRound, (count - round + kLinesPerRun - 1) / kLinesPerRun);
        RunPieces(runs, [&](std::size_t run) {
            const std::size_t first = round + run * kLinesPerRun;
            texts[run].clear();
            format(texts[run], first, std::min(count, first + kLinesPerRun));
        });
        for (std::size_t run = 0; run < runs; ++run) {
            out.Text(texts[run]);
        }
    }
}
