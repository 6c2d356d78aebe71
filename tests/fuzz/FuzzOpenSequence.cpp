// The whole Open of a scan whose point file and three sidecars are all cut
// from one input: the pieces are separated by four record-separator bytes
// (0x1e) in the order point file, edges, triangles, picture. A sidecar with
// no piece does not exist; a sidecar whose piece is the one byte 0x1f is a
// FIFO that no one writes to, which the Open must pass over without waiting.
// After the Open the document's invariants hold, and every coordinate is
// finite.

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "document/DocumentData.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

constexpr std::string_view kSeparator = "\x1e\x1e\x1e\x1e";
constexpr const char* kFileNames[] = {"scan.pts", "scan.edg", "scan.trg", "scan.ppm"};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "broken after Open: %s\n", what);
    std::abort();
}

constexpr std::string_view kFifoPiece = "\x1f";

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void CheckDocument(const DocumentData& doc, OpenResult result, const OpenSummary& summary) {
    if (result == OpenResult::CouldNotOpen && doc.GetOpenFailure().errorNumber == ERANGE) {
        // Points too far apart to centre: refused, the document left empty.
        if (doc.m_pCloud == nullptr || doc.m_pCloud->GetCount() != 0 || doc.m_pMesh != nullptr) {
            Fail("a refused scan left data behind");
        }
        return;
    }
    if (result != OpenResult::Opened || doc.m_pCloud == nullptr || doc.m_pMesh == nullptr) {
        Fail("an existing point file did not open");
    }
    if (!IsFinite(doc.m_firstCloudCentroid)) {
        Fail("a centroid that is not finite");
    }
    for (int i = 0; i < doc.m_pCloud->GetCount(); ++i) {
        if (!IsFinite(*doc.m_pCloud->GetPoint(i))) {
            Fail("a centred point that is not finite");
        }
    }
    const int points = doc.m_pCloud->GetCount();
    if (doc.m_pMesh->GetVertexCount() != points || summary.points != points) {
        Fail("the mesh does not stand on the cloud");
    }
    if (summary.plainPoints + summary.greyPoints + summary.colorPoints + summary.imagePoints !=
        points) {
        Fail("the point kinds do not add up");
    }
    if ((doc.m_pTextureBits == nullptr) != (doc.m_nImageRows == 0 && doc.m_nImageCols == 0)) {
        Fail("texture and image size disagree");
    }
    if (doc.m_pTextureBits != nullptr) {
        // Every byte of the texture buffer must be ours to read.
        unsigned sum = 0;
        for (std::size_t i = 0; i < TEXTURE_BYTES; i += 997) {
            sum += doc.m_pTextureBits[i];
        }
        sum += doc.m_pTextureBits[TEXTURE_BYTES - 1];
        volatile unsigned keep = sum;
        (void)keep;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string pointPath;
    std::size_t start = 0;
    for (int piece = 0; piece < 4; ++piece) {
        if (start > input.size()) {
            RemoveScratchFile(kFileNames[piece]);
            continue;
        }
        std::size_t end = piece < 3 ? input.find(kSeparator, start) : std::string_view::npos;
        if (end == std::string_view::npos) {
            end = input.size();
        }
        const std::string_view bytes = input.substr(start, end - start);
        const std::string path =
            piece > 0 && bytes == kFifoPiece
                ? MakeScratchFifo(kFileNames[piece])
                : WriteScratchFile(kFileNames[piece], data + start, end - start);
        if (piece == 0) {
            pointPath = path;
        }
        start = end == input.size() ? input.size() + 1 : end + kSeparator.size();
    }
    DocumentData doc;
    OpenSummary summary;
    const OpenResult result = doc.OpenPointFile(pointPath, &summary);
    CheckDocument(doc, result, summary);
    return 0;
}
