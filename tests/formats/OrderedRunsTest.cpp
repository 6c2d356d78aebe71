#include "document/formats/OrderedRuns.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <string>

#include "geometry/ParallelWork.h"
#include "tests/formats/FormatsTestScan.h"

namespace {

void AppendNumbers(std::string& bytes, std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; ++i) {
        bytes += std::to_string(i) + '\n';
    }
}

std::string Numbers(std::size_t count) {
    std::string expected;
    AppendNumbers(expected, 0, count);
    return expected;
}

class OrderedRuns : public ::testing::Test {
  protected:
    void TearDown() override { SetWorkerLimit(0); }
};

}  // namespace

// The bytes are the items in order whatever the thread count, with many more
// runs than are held at once, runs of one item, and a last run cut short.
TEST_F(OrderedRuns, RunsComeOutInItemOrder) {
    struct Case {
        int workers;
        std::size_t count;
        std::size_t itemsPerRun;
    };
    const Case cases[] = {
        {0, 0, 16}, {0, 1, 16}, {0, 1000, 1}, {0, 100000, 7}, {1, 1000, 3}, {2, 100000, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.workers << " workers, " << c.count
                                        << " items in runs of " << c.itemsPerRun);
        SetWorkerLimit(c.workers);
        StringSink sink;
        ExportWriter out(sink, 64);
        WriteRunsInOrder(out, c.count, c.itemsPerRun, AppendNumbers);
        ASSERT_TRUE(out.Flush());
        EXPECT_TRUE(sink.bytes == Numbers(c.count));
    }
}

// A run that fails (no memory for its text) ends the call with that failure
// instead of leaving later runs waiting for a slot that is never written.
TEST_F(OrderedRuns, FailingRunEndsTheCall) {
    for (int workers : {1, 2, 0}) {
        SCOPED_TRACE(workers);
        SetWorkerLimit(workers);
        StringSink sink;
        ExportWriter out(sink);
        std::atomic<int> encoded{0};
        EXPECT_THROW(WriteRunsInOrder(out, 10000, 1,
                                      [&](std::string& bytes, std::size_t first, std::size_t last) {
                                          if (first == 5) {
                                              throw std::bad_alloc();
                                          }
                                          ++encoded;
                                          AppendNumbers(bytes, first, last);
                                      }),
                     std::bad_alloc);
        EXPECT_LT(encoded.load(), 10000);
    }
}
