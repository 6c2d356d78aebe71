// Edge and triangle files read in chunks on several threads against their
// reading from the start: the same elements in the same order, whatever the
// chunk size and the number of threads.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document/MeshSidecars.h"
#include "geometry/ChunkedFile.h"
#include "geometry/ParallelWork.h"
#include "geometry/PointCloud.h"
#include "tests/support/TempDirectory.h"

namespace {

constexpr int kPoints = 50;

// Lines in and out of range, malformed ones, long ones cut into pieces, CR
// line ends, and a last line without its line end.
std::string RandomIndexFile(unsigned seed, int arity) {
    std::mt19937 random(seed);
    std::string file;
    for (int line = 0; line < 3000; ++line) {
        const unsigned kind = random() % 8;
        if (kind < 5) {
            for (int k = 0; k < arity; ++k) {
                file += k == 0 ? "" : " ";
                file += std::to_string(int(random() % (kPoints + 3)) - 1);
            }
        } else if (kind == 5) {
            file += "1,2 x";
        } else if (kind == 6) {
            file += std::string(400 + random() % 700, ' ') + "3 4 5 6\r";
        } else {
            file += "7 8 9 10 11";
        }
        file += '\n';
    }
    file += "1 2 3";
    return file;
}

struct Mesh {
    PointCloud cloud;
    TriangleMesh mesh;

    Mesh() {
        for (int i = 0; i < kPoints; ++i) {
            cloud.AddPoint(new Vector3(i, i * i % 7, i % 3));
        }
        mesh.AddVertices(cloud);
    }
};

std::vector<int> Elements(const TriangleMesh& mesh) {
    std::vector<int> indices;
    for (int i = 0; i < mesh.GetEdgeCount(); ++i) {
        indices.push_back(mesh.GetEdge(i)->GetFirstIndex());
        indices.push_back(mesh.GetEdge(i)->GetSecondIndex());
    }
    indices.push_back(-1);
    for (int i = 0; i < mesh.GetTriangleCount(); ++i) {
        for (int k = 0; k < 3; ++k) {
            indices.push_back(mesh.GetTriangle(i)->GetVertexIndex(k));
        }
    }
    return indices;
}

TEST(ChunkedSidecars, EdgesAndTrianglesReadTheSameWhateverTheChunksAndThreads) {
    TempDirectory scratch;
    const std::string edges = scratch.Write("scan.edg", RandomIndexFile(5, 2));
    const std::string triangles = scratch.Write("scan.trg", RandomIndexFile(6, 3));
    Mesh whole;
    ASSERT_TRUE(ReadEdgeSidecar(edges, whole.mesh));
    ASSERT_TRUE(ReadTriangleSidecar(triangles, whole.mesh));
    ASSERT_GT(whole.mesh.GetTriangleCount(), 1000);
    const std::vector<int> expected = Elements(whole.mesh);
    for (std::size_t chunkBytes : {3, 511, 512, 5000}) {
        for (int workers : {1, 2, 7}) {
            SCOPED_TRACE(testing::Message()
                         << "chunks of " << chunkBytes << " bytes, " << workers << " threads");
            ChunkedFile::SetChunkBytesForTesting(chunkBytes);
            SetWorkerLimit(workers);
            Mesh chunked;
            EXPECT_TRUE(ReadEdgeSidecar(edges, chunked.mesh));
            EXPECT_TRUE(ReadTriangleSidecar(triangles, chunked.mesh));
            ChunkedFile::SetChunkBytesForTesting(0);
            SetWorkerLimit(0);
            EXPECT_EQ(Elements(chunked.mesh), expected);
        }
    }
}

TEST(ChunkedSidecars, ProgressCanStopAChunkedReading) {
    TempDirectory scratch;
    const std::string triangles = scratch.Write("scan.trg", RandomIndexFile(7, 3));
    // One thread polls before each chunk, so the third call comes in time.
    ChunkedFile::SetChunkBytesForTesting(1000);
    SetWorkerLimit(1);
    Mesh mesh;
    int calls = 0;
    const bool finished =
        ReadTriangleSidecar(triangles, mesh.mesh, [&calls](double) { return ++calls < 3; });
    ChunkedFile::SetChunkBytesForTesting(0);
    SetWorkerLimit(0);
    EXPECT_FALSE(finished);
    EXPECT_EQ(mesh.mesh.GetTriangleCount(), 0);
}

}  // namespace
