#include "document/formats/ParallelText.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Lines per run: large enough that starting a thread is cheap beside it,
// small enough that a round's text stays a few megabytes.
constexpr std::size_t kLinesPerRun = 1 << 16;
// The machine is shared; a few threads give most of the gain.
constexpr unsigned kMaxThreads = 8;

unsigned ThreadCount() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
}

}  // namespace

void WriteLinesInParallel(ExportWriter& out, std::size_t count, const LineFormatter& format) {
    const std::size_t threads = ThreadCount();
    std::vector<std::string> texts(threads);
    for (std::size_t round = 0; round < count; round += threads * kLinesPerRun) {
        std::vector<std::thread> workers;
        std::size_t runs = 0;
        for (; runs < threads; ++runs) {
            const std::size_t first = round + runs * kLinesPerRun;
            if (first >= count) {
                break;
            }
            const std::size_t last = std::min(count, first + kLinesPerRun);
            texts[runs].clear();
            if (runs == 0) {
                continue;  // this thread's own run, below
            }
            try {
                workers.emplace_back(
                    [&format, &text = texts[runs], first, last] { format(text, first, last); });
            } catch (const std::system_error&) {
                // No thread to be had: this one does the run itself.
                format(texts[runs], first, last);
            }
        }
        format(texts[0], round, std::min(count, round + kLinesPerRun));
        for (std::thread& worker : workers) {
            worker.join();
        }
        for (std::size_t run = 0; run < runs; ++run) {
            out.Text(texts[run]);
        }
    }
}
