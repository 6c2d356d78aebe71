/*
 * Checks that ExportWriter passes on the same bytes for different buffer sizes, gathers small
 * pieces into large blocks and stays failed once its sink refuses a block.
 */
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "RecordingSink.h"
#include "document/ExportNumberFormat.h"
#include "document/ExportWriter.h"

namespace {

// A run of pieces long enough to cross many buffer boundaries, with its
// expected text built by printf.
void WritePieces(ExportWriter& out, std::string& expected) {
    char number[64];
    for (int i = 0; i < 2000; ++i) {
        // Runs from about -1000 to 999 through zero, so signs and lengths vary and the pieces meet
        // the buffer's end at different places.
        const double value = (i - 1000) * 1.0000005;
        out.Text(" ");
        out.Fixed(value);
        out.Text(",");
        out.Integer(i * 7919 - 50000);
        std::snprintf(number, sizeof number, " %f,%d", value, i * 7919 - 50000);
        expected += number;
    }
}

TEST(ExportWriter, GivesTheSameBytesWhateverTheBufferSize) {
    for (std::size_t capacity :
         {std::size_t{0}, std::size_t{321}, std::size_t{4096}, ExportWriter::kDefaultCapacity}) {
        SCOPED_TRACE(capacity);
        RecordingSink sink;
        ExportWriter writer(sink, capacity);
        std::string expected;
        WritePieces(writer, expected);
        // Longer than a small buffer: must come out in its place, not early.
        const std::string longText(5000, 'x');
        writer.Text(longText);
        expected += longText;
        writer.Fixed(-0.25);
        expected += "-0.250000";
        EXPECT_TRUE(writer.Flush());
        EXPECT_EQ(sink.text, expected);
    }
}

TEST(ExportWriter, SendsLargeBlocks) {
    RecordingSink sink;
    ExportWriter writer(sink);
    std::string expected;
    WritePieces(writer, expected);
    writer.Flush();
    // The pieces come to roughly 40 KB, so a single block means that the default buffer held them
    // all until the flush.
    EXPECT_EQ(sink.blocks, 1);
}

TEST(ExportWriter, AFailedBlockFailsTheFlushAndStopsAllLaterOutput) {
    RecordingSink sink;
    // The first block, at most 1000 bytes, is kept and the second refused, hence the size limit
    // checked at the end.
    sink.failFromBlock = 2;
    ExportWriter writer(sink, 1000);
    std::string ignored;
    WritePieces(writer, ignored);
    EXPECT_TRUE(writer.Failed());
    const int blocksAtFailure = sink.blocks;
    WritePieces(writer, ignored);
    writer.Text(std::string(5000, 'y'));
    EXPECT_FALSE(writer.Flush());
    // A second flush must not report success just because the first one already failed.
    EXPECT_FALSE(writer.Flush());
    EXPECT_EQ(sink.blocks, blocksAtFailure);
    EXPECT_LE(sink.text.size(), 1000u);
}

}  // namespace
