#pragma once

#include <cstddef>
#include <functional>

// Work spread over threads inside one call: the caller's thread waits until
// every piece is done, so to the rest of the program these calls are as
// sequential as a loop. Threads are an implementation detail of the reading
// and building code; results never depend on how many there are.
//
// An exception thrown by a piece (std::bad_alloc above all) stops the handing
// out of further pieces and is thrown again from the call, in the caller's
// thread, once every thread has stopped.

// Threads a call may use: the processors this process may run on (its CPU
// affinity, so `taskset -c 0,1` gives 2), capped by SetWorkerLimit.
int GetWorkerCount();

// Caps the threads used from now on (tests, benchmarks); 0 lifts the cap.
void SetWorkerLimit(int limit);

// Calls work(piece) for every piece 0 .. pieceCount - 1, each exactly once,
// in any order and on any of up to GetWorkerCount() threads. While pieces
// run, the caller's thread calls poll(piecesDone) after each finished piece
// (and once at the start); when poll gives false no further piece is started,
// and the call gives false after the running ones end. True when all ran.
bool RunPieces(std::size_t pieceCount, const std::function<void(std::size_t piece)>& work,
               const std::function<bool(std::size_t piecesDone)>& poll = {});

// Calls work(begin, end) over consecutive ranges that together cover
// 0 .. count - 1, ranges of at least minimumRange items (but the last).
void ParallelFor(std::size_t count, std::size_t minimumRange,
                 const std::function<void(std::size_t begin, std::size_t end)>& work);
