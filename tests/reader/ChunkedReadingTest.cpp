// The chunked reading on several threads against the reading of the whole
// file from its start, on files whose lines straddle every kind of chunk
// boundary: the same points, kinds, skipped lines and centroid, to the bit,
// whatever the chunk size and the number of threads.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "geometry/ChunkedFile.h"
#include "geometry/ParallelWork.h"
#include "geometry/PointCloud.h"
#include "tests/support/TempDirectory.h"

namespace {

// Chunk size and thread count for one scope; the planned ones after it.
class ChunkingScope {
  public:
    ChunkingScope(std::size_t chunkBytes, int workers) {
        ChunkedFile::SetChunkBytesForTesting(chunkBytes);
        SetWorkerLimit(workers);
    }
    ~ChunkingScope() {
        ChunkedFile::SetChunkBytesForTesting(0);
        SetWorkerLimit(0);
    }
    ChunkingScope(const ChunkingScope&) = delete;
    ChunkingScope& operator=(const ChunkingScope&) = delete;
};

std::string RandomNumber(std::mt19937& random) {
    std::uniform_int_distribution<int> digits(0, 99999);
    std::string number = std::to_string(digits(random) - 50000);
    if (random() % 2 == 0) {
        number += '.';
        number += std::to_string(digits(random));
    }
    if (random() % 17 == 0) {
        number += 'e';
        number += std::to_string(int(random() % 7) - 3);
    }
    return number;
}

// Lines of every form, blank and text lines, CR line ends, NUL bytes, lines
// longer than a piece (some exactly at the piece length, some made of point
// after point so that their pieces make points too) and no line end at the
// very end.
std::string RandomPointFile(unsigned seed) {
    std::mt19937 random(seed);
    std::string file;
    for (int line = 0; line < 400; ++line) {
        const unsigned kind = random() % 10;
        if (kind < 5) {
            const int numbers = 1 + int(random() % 9);
            for (int i = 0; i < numbers; ++i) {
                file += i == 0 ? "" : random() % 5 == 0 ? "\t" : " ";
                file += RandomNumber(random);
            }
        } else if (kind == 5) {
            file += random() % 2 == 0 ? "" : "# a comment";
        } else if (kind == 6) {
            file += "1 2 3\r";
        } else if (kind == 7) {
            file += std::string("4 5 6 7") + '\0' + "8 9";
        } else if (kind == 8) {
            // A run of points on one long line: each 511-byte piece is a line.
            const std::size_t length = 300 + random() % 1500;
            std::string run;
            while (run.size() < length) {
                run += RandomNumber(random) + " ";
            }
            file += run;
        } else {
            // Exactly a piece or a byte either side, without a line end inside.
            const std::size_t length = 510 + random() % 3;
            file += "7 8 9" + std::string(length - 5, ' ');
        }
        file += '\n';
    }
    file += "10 20 30";  // no line end
    return file;
}

std::vector<std::uint64_t> Bits(const PointCloud& cloud) {
    std::vector<std::uint64_t> bits;
    for (int i = 0; i < cloud.GetCount(); ++i) {
        bits.push_back(static_cast<std::uint64_t>(cloud.GetKind(i)));
        const Vector3& p = *cloud.GetPoint(i);
        std::vector<double> values = {p.x, p.y, p.z};
        if (const ColorPoint* c = cloud.GetColorPoint(i)) {
            values.insert(values.end(), {c->red, c->green, c->blue});
        }
        if (const ImagePoint* m = cloud.GetImagePoint(i)) {
            values.insert(values.end(), {m->imageRow, m->imageColumn});
        }
        for (double v : values) {
            bits.push_back(std::bit_cast<std::uint64_t>(v));
        }
    }
    const Vector3& c = cloud.GetCentroid();
    for (double v : {c.x, c.y, c.z}) {
        bits.push_back(std::bit_cast<std::uint64_t>(v));
    }
    bits.push_back(static_cast<std::uint64_t>(cloud.GetSkippedLineCount()));
    return bits;
}

TEST(ChunkedReading, PointFilesReadTheSameWhateverTheChunksAndThreads) {
    TempDirectory scratch;
    for (unsigned seed : {1u, 2u, 3u}) {
        const std::string path = scratch.Write("scan.pts", RandomPointFile(seed));
        PointCloud whole;
        ASSERT_TRUE(whole.ReadPointFile(path));
        ASSERT_GT(whole.GetCount(), 300);
        const std::vector<std::uint64_t> expected = Bits(whole);
        for (std::size_t chunkBytes : {1, 5, 510, 511, 512, 4096, 100000}) {
            // Byte-sized chunks are the slow extreme: one file is enough.
            if (chunkBytes == 1 && seed != 1) {
                continue;
            }
            for (int workers : {1, 2, 7}) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << ", chunks of " << chunkBytes
                                                << " bytes, " << workers << " threads");
                const ChunkingScope scope(chunkBytes, workers);
                PointCloud chunked;
                ASSERT_TRUE(chunked.ReadPointFile(path));
                EXPECT_EQ(Bits(chunked), expected);
                EXPECT_EQ(chunked.GetCapacity(), chunked.GetCount());
            }
        }
    }
}

TEST(ChunkedReading, AFileWithoutLineEndsIsOneRunOfPieces) {
    TempDirectory scratch;
    std::string file;
    while (file.size() < 20000) {
        file += "1.5 2 3 ";
    }
    const std::string path = scratch.Write("one-line.pts", file);
    PointCloud whole;
    ASSERT_TRUE(whole.ReadPointFile(path));
    const ChunkingScope scope(1000, 4);
    PointCloud chunked;
    ASSERT_TRUE(chunked.ReadPointFile(path));
    EXPECT_EQ(Bits(chunked), Bits(whole));
    EXPECT_EQ(chunked.GetCount(), static_cast<int>((file.size() + 510) / 511));
}

}  // namespace
