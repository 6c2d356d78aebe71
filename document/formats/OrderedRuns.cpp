#include "document/formats/OrderedRuns.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "geometry/ParallelWork.h"

namespace {

// Runs held at once per worker: one being encoded, one waiting for the writer.
constexpr std::size_t kRunsPerWorker = 2;

// The runs between the workers that encode them and the caller's thread that
// writes them. Run r is encoded into slot r % slots once run r - slots has
// been written, so a slot is never overwritten before the writer is done
// with it.
class RunPipeline {
  public:
    RunPipeline(ExportWriter& out, std::size_t runCount)
        : out(out),
          runCount(runCount),
          texts(std::min(runCount, kRunsPerWorker * std::size_t(GetWorkerCount()) + 1)),
          ready(texts.size(), 0) {}

    // On a worker: waits for run's slot, encodes into it and marks it ready.
    void Encode(std::size_t run, const std::function<void(std::string&)>& encode) {
        std::string& text = texts[run % texts.size()];
        {
            std::unique_lock<std::mutex> lock(mutex);
            slotFree.wait(lock, [&] { return abandoned || run < written + texts.size(); });
            if (abandoned) {
                return;
            }
        }
        try {
            text.clear();
            encode(text);
        } catch (...) {
            // Later runs may be waiting for this one's slot to be written.
            const std::lock_guard<std::mutex> lock(mutex);
            abandoned = true;
            slotFree.notify_all();
            throw;
        }
        const std::lock_guard<std::mutex> lock(mutex);
        ready[run % texts.size()] = 1;
    }

    // On the caller's thread: writes every run that is ready, in order.
    void WriteReady() {
        std::unique_lock<std::mutex> lock(mutex);
        while (written < runCount && ready[written % texts.size()] != 0) {
            const std::size_t slot = written % texts.size();
            ready[slot] = 0;
            lock.unlock();
            out.Text(texts[slot]);
            lock.lock();
            ++written;
            slotFree.notify_all();
        }
    }

  private:
    ExportWriter& out;
    std::size_t runCount;
    std::vector<std::string> texts;
    std::vector<unsigned char> ready;  // by slot
    std::mutex mutex;
    std::condition_variable slotFree;
    std::size_t written = 0;
    bool abandoned = false;
};

}  // namespace

void WriteRunsInOrder(ExportWriter& out, std::size_t count, std::size_t itemsPerRun,
                      const RunEncoder& encode) {
    itemsPerRun = std::max<std::size_t>(itemsPerRun, 1);
    const std::size_t runCount = (count + itemsPerRun - 1) / itemsPerRun;
    if (runCount == 0) {
        return;
    }
    RunPipeline pipeline(out, runCount);
    RunPieces(
        runCount,
        [&](std::size_t run) {
            const std::size_t first = run * itemsPerRun;
            pipeline.Encode(run, [&](std::string& text) {
                encode(text, first, std::min(count, first + itemsPerRun));
            });
        },
        [&](std::size_t) {
            pipeline.WriteReady();
            return true;
        });
    pipeline.WriteReady();
}
