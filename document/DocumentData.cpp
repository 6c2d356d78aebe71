#include "document/DocumentData.h"

#include <cerrno>
#include <new>
#include <utility>

#include "document/MeshSidecars.h"
#include "document/MessageTexts.h"
#include "document/PpmReader.h"
#include "document/SidecarPath.h"
#include "document/TextureBuffer.h"
#include "document/formats/PlyReader.h"
#include "document/formats/PlyScanLoader.h"
#include "geometry/Arena.h"

namespace {

// Where each step of an Open ends on the progress bar. Reading the point
// file cannot report as it goes, so it takes one stretch.
constexpr double kPointsRead = 0.4;
constexpr double kVerticesAdded = 0.45;
constexpr double kEdgesRead = 0.6;
constexpr double kTrianglesRead = 0.85;
constexpr double kNormalsComputed = 0.9;
constexpr double kDone = 1.0;

// Maps the steps of one Open onto a single fraction for the caller.
class OpenStages {
  public:
    explicit OpenStages(const OpenProgress& progress) : progress(progress) {}

    // False when the caller asked to stop.
    bool Reached(double fraction) const { return !progress || progress(fraction); }

    // The progress of a step that runs from one fraction to another.
    SidecarProgress Between(double from, double to) const {
        if (!progress) {
            return {};
        }
        return [this, from, to](double part) { return Reached(from + (to - from) * part); };
    }

  private:
    const OpenProgress& progress;
};

void CountPointKinds(const PointCloud& cloud, OpenSummary& summary) {
    summary.points = cloud.GetCount();
    for (int i = 0; i < summary.points; ++i) {
        switch (cloud.GetKind(i)) {
            case PointKind::Plain:
                ++summary.plainPoints;
                break;
            case PointKind::Grey:
                ++summary.greyPoints;
                break;
            case PointKind::Color:
                ++summary.colorPoints;
                break;
            case PointKind::Image:
                ++summary.imagePoints;
                break;
        }
    }
}

}  // namespace

DocumentData::~DocumentData() {
    FreeData();
}

void DocumentData::FreeData() {
    // The cloud goes before the mesh, whose vertices only point at its points.
    if (m_pCloud != nullptr) {
        delete m_pCloud;
        m_pCloud = nullptr;
    }
    if (m_pMesh != nullptr) {
        delete m_pMesh;
        m_pMesh = nullptr;
    }
    if (m_nImageRows > 0 || m_nImageCols > 0 || m_pTextureBits != nullptr) {
        m_nImageRows = 0;
        m_nImageCols = 0;
        delete[] m_pTextureBits;
        m_pTextureBits = nullptr;
    }
    if (m_pSecondCloud != nullptr) {
        delete m_pSecondCloud;
        m_pSecondCloud = nullptr;
    }
    m_bSecondCloud = false;
    m_firstCloudCentroid = Vector3();
    m_scanFiles.Clear();
    m_secondCloudFile.Clear();
}

void DocumentData::SwapData(DocumentData& other) {
    std::swap(m_pCloud, other.m_pCloud);
    std::swap(m_pMesh, other.m_pMesh);
    std::swap(m_nImageRows, other.m_nImageRows);
    std::swap(m_nImageCols, other.m_nImageCols);
    std::swap(m_pTextureBits, other.m_pTextureBits);
    std::swap(m_pSecondCloud, other.m_pSecondCloud);
    std::swap(m_bSecondCloud, other.m_bSecondCloud);
    std::swap(m_firstCloudCentroid, other.m_firstCloudCentroid);
    std::swap(m_openFailure, other.m_openFailure);
    m_scanFiles.Swap(other.m_scanFiles);
    m_secondCloudFile.Swap(other.m_secondCloudFile);
}

OpenResult DocumentData::OpenPointFile(const std::string& path, OpenSummary* summary,
                                       const OpenProgress& progress) {
    m_openFailure = FileFailure();
    try {
        const OpenResult result = ReadScan(path, summary, progress);
        ReleaseFreedMemory();
        return result;
    } catch (const std::bad_alloc&) {
        // What was read so far goes first, so that the empty cloud of a
        // failed Open finds room.
        AbandonOpen();
        m_openFailure.errorNumber = ENOMEM;
        return OpenResult::OutOfMemory;
    }
}

OpenResult DocumentData::ReadScan(const std::string& path, OpenSummary* summary,
                                  const OpenProgress& progress) {
    if (summary != nullptr) {
        *summary = OpenSummary();
    }
    const OpenStages stages(progress);
    FreeData();
    m_pCloud = new PointCloud;
    if (!stages.Reached(0.0)) {
        return AbandonOpen();
    }
    // A PLY file carries its own faces and edges and has no sidecars.
    const bool isPly = HasPlyExtension(path);
    PlyScan ply;
    if (!ReadCloudFile(path, *m_pCloud, isPly ? &ply : nullptr)) {
        return OpenResult::CouldNotOpen;
    }
    if (!stages.Reached(kPointsRead)) {
        return AbandonOpen();
    }
    m_firstCloudCentroid = m_pCloud->GetCentroid();
    if (!m_pCloud->Center()) {
        // Points further apart than the largest double have no centred
        // coordinates; every export and picture of them would be inf or nan.
        AbandonOpen();
        m_openFailure = {ERANGE, kPointsTooFarApartReason};
        return OpenResult::CouldNotOpen;
    }

    BuildMeshVertices();
    if (!stages.Reached(kVerticesAdded)) {
        return AbandonOpen();
    }
    if (isPly) {
        AddPlyMesh(ply, *m_pMesh);
    } else if (!ReadEdgeSidecar(SidecarPath(path, "edg"), *m_pMesh,
                                stages.Between(kVerticesAdded, kEdgesRead)) ||
               !ReadTriangleSidecar(SidecarPath(path, "trg"), *m_pMesh,
                                    stages.Between(kEdgesRead, kTrianglesRead))) {
        return AbandonOpen();
    }
    m_pMesh->ComputeVertexNormals();
    if (!stages.Reached(kNormalsComputed)) {
        return AbandonOpen();
    }

    if (!isPly) {
        LoadTexture(SidecarPath(path, "ppm"), summary);
    }
    if (!stages.Reached(kDone)) {
        return AbandonOpen();
    }
    if (summary != nullptr) {
        SummarizeOpen(*summary);
    }
    m_scanFiles.Add(path);
    for (const char* suffix : {"edg", "trg", "ppm"}) {
        if (!isPly) {
            m_scanFiles.Add(SidecarPath(path, suffix));
        }
    }
    return OpenResult::Opened;
}

bool DocumentData::OpenSecondCloud(const std::string& path) {
    if (m_pSecondCloud != nullptr) {
        m_pSecondCloud->Clear();
    } else {
        m_pSecondCloud = new PointCloud;
    }
    // A failed read leaves the cloud empty; the flag keeps its value, so a
    // second cloud read before still counts as loaded (and now draws nothing).
    m_secondCloudFile.Clear();
    m_openFailure = FileFailure();
    try {
        PlyScan ply;
        if (!ReadCloudFile(path, *m_pSecondCloud, HasPlyExtension(path) ? &ply : nullptr)) {
            return false;
        }
    } catch (const std::bad_alloc&) {
        m_pSecondCloud->Clear();
        m_openFailure.errorNumber = ENOMEM;
        return false;
    }
    m_secondCloudFile.Add(path);
    m_bSecondCloud = true;
    return true;
}

bool DocumentData::ReadCloudFile(const std::string& path, PointCloud& cloud, PlyScan* ply) {
    errno = 0;
    if (ply == nullptr) {
        if (!cloud.ReadPointFile(path)) {
            m_openFailure.errorNumber = errno != 0 ? errno : EIO;
            return false;
        }
        return true;
    }
    std::string error;
    switch (ReadPlyCloud(path, cloud, *ply, error)) {
        case PlyReadResult::Read:
            return true;
        case PlyReadResult::CouldNotOpen:
            m_openFailure.errorNumber = errno != 0 ? errno : EIO;
            return false;
        case PlyReadResult::Malformed:
            m_openFailure = {EINVAL, error};
            return false;
    }
    return false;
}

std::string DescribeOpenResult(OpenResult result, const std::string& path,
                               const FileFailure& failure) {
    switch (result) {
        case OpenResult::Opened:
        case OpenResult::Cancelled:
            return {};
        case OpenResult::CouldNotOpen:
            if (failure.errorNumber != ENOMEM) {
                return DescribeFileFailure(kCouldNotOpenFileMessage, path, failure);
            }
            [[fallthrough]];
        case OpenResult::OutOfMemory:
            return std::string(kNotEnoughMemoryToOpenMessage) + " " + path;
    }
    return {};
}

OpenResult DocumentData::AbandonOpen() {
    FreeData();
    m_pCloud = new PointCloud;
    return OpenResult::Cancelled;
}

void DocumentData::BuildMeshVertices() {
    m_pMesh = new TriangleMesh;
    m_pMesh->AddVertices(*m_pCloud);
}

void DocumentData::LoadTexture(const std::string& ppmPath, OpenSummary* summary) {
    TextureImage image;
    if (ppmPath.empty() || ReadPpmImage(ppmPath, image) != 1) {
        return;
    }
    // Released also when the texture buffer finds no memory.
    struct ImageRelease {
        TextureImage& image;
        ~ImageRelease() { FreeTextureImage(image); }
    } release{image};
    m_pTextureBits = MakeTextureBuffer(image);
    if (m_pTextureBits != nullptr) {
        // The image's own size, also when only part of it fits the texture:
        // the texture coordinates of the points are in its pixels.
        m_nImageRows = image.rows;
        m_nImageCols = image.cols;
        if (summary != nullptr) {
            summary->timeSeconds = image.seconds;
            summary->timeMicroseconds = image.microseconds;
        }
    }
}

void DocumentData::SummarizeOpen(OpenSummary& summary) const {
    CountPointKinds(*m_pCloud, summary);
    summary.linesSkipped = m_pCloud->GetSkippedLineCount();
    summary.edges = m_pMesh->GetEdgeCount();
    summary.triangles = m_pMesh->GetTriangleCount();
    summary.imageCols = m_nImageCols;
    summary.imageRows = m_nImageRows;
    summary.centroidBeforeCentering = m_firstCloudCentroid;
}
