/*
 * Spreads numbered pieces of work over threads that are started for one call and joined before it
 * returns. Workers take the next number from a shared atomic counter until the numbers run out or
 * stop is set, and count finished pieces under a mutex. The calling thread meanwhile waits on a
 * condition variable, passes progress to poll, and rethrows the first exception after the joins.
 * ParallelFor cuts an index range into such pieces; with one piece or one worker the work runs on
 * the caller's thread.
 */
#include "geometry/ParallelWork.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

std::atomic<int> workerLimit{0};

int AffinityProcessorCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
    // hardware_concurrency may give 0 when it cannot tell, hence the floor of 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

int GetWorkerCount() {
    // Determined once per process, so a later affinity change is not seen, while a new limit is.
    static const int processors = AffinityProcessorCount();
    const int limit = workerLimit.load(std::memory_order_relaxed);
    return limit > 0 ? std::min(limit, processors) : processors;
}

void SetWorkerLimit(int limit) {
    workerLimit.store(std::max(0, limit), std::memory_order_relaxed);
}

bool RunPieces(std::size_t pieceCount, const std::function<void(std::size_t piece)>& work,
               const std::function<bool(std::size_t piecesDone)>& poll) {
    if (pieceCount == 0) {
        return !poll || poll(0);
    }
    const std::size_t threadCount =
        std::min<std::size_t>(pieceCount, static_cast<std::size_t>(GetWorkerCount()));
    if (threadCount == 1) {
        // Nothing to share: the caller's own thread does it all.
        for (std::size_t piece = 0; piece < pieceCount; ++piece) {
            if (poll && !poll(piece)) {
                return false;
            }
            work(piece);
        }
        return !poll || poll(pieceCount);
    }
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable finished;
    std::size_t done = 0;
    std::size_t threadsRunning = threadCount;
    std::exception_ptr failure;

    const auto runPieces = [&] {
        for (;;) {
            if (stop.load(std::memory_order_relaxed)) {
                break;
            }
            const std::size_t piece = next.fetch_add(1, std::memory_order_relaxed);
            if (piece >= pieceCount) {
                break;
            }
            try {
                work(piece);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(mutex);
                if (!failure) {
                    failure = std::current_exception();
                }
                stop.store(true, std::memory_order_relaxed);
            }
            // The handler's lock has ended by here, so the mutex can be taken again. A piece that
            // threw counts as done too.
            const std::lock_guard<std::mutex> lock(mutex);
            ++done;
            finished.notify_one();
        }
        const std::lock_guard<std::mutex> lock(mutex);
        --threadsRunning;
        finished.notify_one();
    };

    std::vector<std::thread> threads;
    bool completed = true;
    try {
        threads.reserve(threadCount);
        for (std::size_t i = 0; i < threadCount; ++i) {
            threads.emplace_back(runPieces);
        }
    } catch (...) {
        // No more threads to be had: those started finish the pieces.
        if (threads.empty()) {
            stop.store(true);
            failure = std::current_exception();
        }
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        std::size_t reported = static_cast<std::size_t>(-1);
        // Threads that never started never count down: with 8 wanted and 5 started, the wait ends
        // when threadsRunning reaches 3.
        while (threadsRunning > threadCount - threads.size()) {
            if (poll && done != reported) {
                reported = done;
                const std::size_t doneNow = done;
                lock.unlock();
                const bool goOn = poll(doneNow);
                lock.lock();
                if (!goOn) {
                    completed = false;
                    stop.store(true, std::memory_order_relaxed);
                }
                // A notification sent while poll ran unlocked is lost, so the state is tested
                // again before waiting.
                continue;
            }
            finished.wait(lock);
        }
        // The caller hears of the last pieces too, as the one-thread loop tells it.
        if (poll && completed && done != reported) {
            // Reached when, say, the fourth and last piece ended and the threads left while
            // poll(3) was running.
            const std::size_t doneNow = done;
            lock.unlock();
            completed = poll(doneNow);
            lock.lock();
        }
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Tested before the count, since a failing last piece also brings done up to pieceCount.
    if (failure) {
        std::rethrow_exception(failure);
    }
    return completed && done == pieceCount;
}

void ParallelFor(std::size_t count, std::size_t minimumRange,
                 const std::function<void(std::size_t begin, std::size_t end)>& work) {
    if (count == 0) {
        return;
    }
    const std::size_t workers = static_cast<std::size_t>(GetWorkerCount());
    minimumRange = std::max<std::size_t>(minimumRange, 1);
    // A few ranges per thread even out threads that start late.
    std::size_t range = std::max(minimumRange, (count + 4 * workers - 1) / (4 * workers));
    // For 1000 items, 4 workers and a minimum of 10, range is 1015 / 16 = 63 and pieces is 1062 /
    // 63 = 16, the last holding 55 items.
    const std::size_t pieces = (count + range - 1) / range;
    if (pieces == 1 || workers == 1) {
        work(0, count);
        return;
    }
    // The result can be dropped: without a poll, only an exception stops the pieces early.
    RunPieces(pieces, [&](std::size_t piece) {
        const std::size_t begin = piece * range;
        work(begin, std::min(count, begin + range));
    });
}
