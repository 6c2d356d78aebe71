// Any bytes as a PLY file, opened as the Open opens a .ply: the parse fails
// cleanly or gives arrays that agree with each other, and the scan built from
// them keeps the document's invariants (one vertex per point, every edge and
// triangle on existing vertices).

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "document/DocumentData.h"
#include "document/formats/PlyReader.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "broken PLY result: %s\n", what);
    std::abort();
}

void CheckScan(const PlyScan& scan) {
    const std::size_t vertices = scan.positions.size() / 3;
    if (scan.positions.size() % 3 != 0 || scan.triangles.size() % 3 != 0 ||
        scan.edges.size() % 2 != 0) {
        Fail("an array is not whole records");
    }
    if (scan.hasColors != !scan.colors.empty() && vertices > 0) {
        Fail("colours and their flag disagree");
    }
    if ((scan.hasColors && scan.colors.size() != vertices * 3) ||
        (scan.hasNormals && scan.normals.size() != vertices * 3)) {
        Fail("colours or normals are not one per vertex");
    }
}

void CheckDocument(const DocumentData& doc) {
    if (doc.m_pCloud == nullptr || doc.m_pMesh == nullptr ||
        doc.m_pMesh->GetVertexCount() != doc.m_pCloud->GetCount()) {
        Fail("the mesh does not stand on the cloud");
    }
    const int points = doc.m_pCloud->GetCount();
    for (int t = 0; t < doc.m_pMesh->GetTriangleCount(); ++t) {
        for (int corner = 0; corner < 3; ++corner) {
            const int index = doc.m_pMesh->GetTriangle(t)->GetVertex(corner)->GetIndex();
            if (index < 0 || index >= points) {
                Fail("a triangle names a vertex that is not there");
            }
        }
    }
    if (doc.m_pTextureBits != nullptr) {
        Fail("a PLY scan has a picture");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    PlyScan scan;
    std::string error;
    if (ParsePly(bytes, scan, error) == PlyReadResult::Read) {
        CheckScan(scan);
    } else if (error.empty()) {
        Fail("a refusal without a reason");
    }
    const std::string path = WriteScratchFile("scan.ply", data, size);
    DocumentData doc;
    if (doc.OpenPointFile(path) == OpenResult::Opened) {
        CheckDocument(doc);
    }
    return 0;
}
