#include "document/formats/ParallelText.h"

#include <gtest/gtest.h>

#include "tests/formats/FormatsTestScan.h"

// Runs formatted on several threads come out in line order, across rounds and
// with a last run cut short.
TEST(ParallelText, LinesComeOutInOrder) {
    for (std::size_t count : {std::size_t(0), std::size_t(1), std::size_t(9 * 65536 + 7)}) {
        SCOPED_TRACE(count);
        StringSink sink;
        {
            ExportWriter out(sink);
            WriteLinesInParallel(out, count,
                                 [](std::string& text, std::size_t first, std::size_t last) {
                                     for (std::size_t i = first; i < last; ++i) {
                                         text += std::to_string(i) + '\n';
                                     }
                                 });
            ASSERT_TRUE(out.Flush());
        }
        std::string expected;
        for (std::size_t i = 0; i < count; ++i) {
            expected += std::to_string(i) + '\n';
        }
        EXPECT_TRUE(sink.bytes == expected);
    }
}
