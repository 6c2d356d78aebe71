#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "files/FileFailure.h"
#include "files/ProtectedInputs.h"
#include "geometry/PointCloud.h"
#include "geometry/TriangleMesh.h"

// The texture buffer: TEXTURE_SIZE x TEXTURE_SIZE pixels of 4 bytes (blue,
// green, red, one ignored byte), rows 4096 bytes apart, image row 0 first,
// every byte the image does not cover TEXTURE_FILL.
constexpr int TEXTURE_SIZE = 1024;
constexpr unsigned char TEXTURE_FILL = 220;
constexpr std::size_t TEXTURE_BYTES = std::size_t{TEXTURE_SIZE} * TEXTURE_SIZE * 4;

// What an Open read, for the status line and the batch summary.
struct PlyScan;

struct OpenSummary {
    int points = 0;
    int plainPoints = 0;
    int greyPoints = 0;
    int colorPoints = 0;
    int imagePoints = 0;
    long long linesSkipped = 0;
    int edges = 0;
    int triangles = 0;
    int imageCols = 0;  // 0 when no image was read
    int imageRows = 0;
    int timeSeconds = 0;
    int timeMicroseconds = 0;
    Vector3 centroidBeforeCentering;
};

// Told the fraction done (0 to 1) now and then during a long Open; gives false
// to cancel it.
using OpenProgress = std::function<bool(double fraction)>;

enum class OpenResult {
    Opened,        // data loaded; set the title and notify the views
    CouldNotOpen,  // the point file could not be opened: show "Could not open file"
    Cancelled,     // the progress callback asked to stop; left as after a failed Open
    OutOfMemory,   // show "Not enough memory to open FILE"; left as after a failed Open
};

// The message for an Open that did not give Opened, naming the file:
// "Could not open file PATH: reason", "Not enough memory to open PATH"; empty
// for Opened and Cancelled, which need no word.
std::string DescribeOpenResult(OpenResult result, const std::string& path,
                               const FileFailure& failure);

// Everything a document has loaded, and the operations on it, without wx or
// GL. The views read the fields directly; only these operations change them.
//
// Invariants: m_pMesh is non-null only while m_pCloud is, and its vertex i
// stands on point i of m_pCloud; m_pTextureBits and the image size are set and
// cleared together; while m_bSecondCloud is true m_pSecondCloud is not null.
class DocumentData {
  public:
    DocumentData() = default;
    virtual ~DocumentData();

    DocumentData(const DocumentData&) = delete;
    DocumentData& operator=(const DocumentData&) = delete;

    // Deletes the cloud, the mesh, the texture and the second cloud.
    void FreeData();

    // The Open sequence after its dialog: frees everything, reads and centres
    // the cloud, builds the mesh from the .edg and .trg sidecars, computes the
    // vertex normals and copies the .ppm picture into the texture buffer.
    OpenResult OpenPointFile(const std::string& path, OpenSummary* summary = nullptr,
                             const OpenProgress& progress = {});
    // Reads a second cloud beside the first (not centred, no sidecars). False
    // when the file cannot be opened or memory runs out: show
    // DescribeOpenResult(CouldNotOpen, ...), which tells the two apart.
    bool OpenSecondCloud(const std::string& path);

    // Why the last Open or second cloud failed, for the message.
    const FileFailure& GetOpenFailure() const { return m_openFailure; }
    // Exchanges everything loaded with other, so that an Open can read into
    // fresh storage and take its place only once it has succeeded.
    void SwapData(DocumentData& other);

    PointCloud* m_pCloud = nullptr;
    TriangleMesh* m_pMesh = nullptr;
    std::int32_t m_nImageRows = 0;
    std::int32_t m_nImageCols = 0;
    unsigned char* m_pTextureBits = nullptr;
    PointCloud* m_pSecondCloud = nullptr;
    bool m_bSecondCloud = false;
    // The first cloud's centroid before it was centred: file coordinates are
    // the centred ones plus this. (0, 0, 0) when nothing is loaded.
    Vector3 m_firstCloudCentroid;

  private:
    // The Open's steps; OpenPointFile turns a lack of memory into OutOfMemory.
    OpenResult ReadScan(const std::string& path, OpenSummary* summary,
                        const OpenProgress& progress);
    // Frees everything and leaves the empty cloud of a failed Open.
    OpenResult AbandonOpen();
    // Reads the point file, or the PLY file into ply when it is given (its
    // faces and edges stay there for the mesh); false with m_openFailure set
    // when it cannot be read.
    bool ReadCloudFile(const std::string& path, PointCloud& cloud, PlyScan* ply);
    // One mesh vertex per point of m_pCloud, in point order.
    void BuildMeshVertices();
    // The image sidecar into a fresh texture buffer; no texture when it
    // cannot be read.
    void LoadTexture(const std::string& ppmPath, OpenSummary* summary);
    void SummarizeOpen(OpenSummary& summary) const;

    FileFailure m_openFailure;
    // The files the loaded scans came from, which no export may overwrite.
    ProtectedInputs m_scanFiles;
    ProtectedInputs m_secondCloudFile;
};
