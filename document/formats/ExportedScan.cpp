/*
 * Flattens a scan's cloud, mesh and texture into plain arrays that no longer point into them.
 * CollectExportedScan sets the point count first, because the helpers size their arrays by it, and
 * takes the picture before the texture coordinates, which are divided by its size. The helpers
 * size each array on the calling thread and then fill it through ForEachElement, where each index
 * writes only its own slots. Optional data that the scan lacks leaves its array empty and its flag
 * false.
 */
#include "document/formats/ExportedScan.h"

#include <algorithm>

#include "document/DocumentData.h"
#include "document/Export.h"
#include "document/formats/ColorByte.h"
#include "geometry/NormalVector.h"
#include "geometry/ParallelWork.h"

namespace {

// Points or mesh elements copied by one thread at a time: the copies read
// only, and a million points take a few of these.
constexpr std::size_t kElementsPerRange = 1 << 16;

// Runs body(i) for i in 0 .. count - 1 on the workers.
template <typename Body>
void ForEachElement(int count, const Body& body) {
    // body runs on several threads at once and in no fixed order, so it may write only what
    // belongs to its own index.
    ParallelFor(std::size_t(count), kElementsPerRange, [&body](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            body(static_cast<int>(i));
        }
    });
}

void CollectPositions(const PointCloud& cloud, ExportedScan& scan) {
    // This resize leaves the numbers unset, so the loop has to write all three for each point.
    scan.centeredPositions.resize(std::size_t(scan.pointCount) * 3);
    ForEachElement(scan.pointCount, [&](int i) {
        const Vector3* point = cloud.GetPoint(i);
        double* centered = &scan.centeredPositions[std::size_t(i) * 3];
        centered[0] = point->x;
        centered[1] = point->y;
        centered[2] = point->z;
    });
}

void CollectColors(const PointCloud& cloud, ExportedScan& scan) {
    // Stops at the first coloured point; one is enough for the whole scan to get a colour array.
    for (int i = 0; i < scan.pointCount && !scan.hasColors; ++i) {
        scan.hasColors = HasColor(cloud.GetKind(i));
    }
    if (!scan.hasColors) {
        return;
    }
    scan.colors.resize(std::size_t(scan.pointCount) * 3);
    ForEachElement(scan.pointCount, [&](int i) {
        std::uint8_t* rgb = &scan.colors[std::size_t(i) * 3];
        const ColorPoint* point = cloud.GetColorPoint(i);
        // Points without colour are written too, since their bytes would otherwise stay unset.
        rgb[0] = point != nullptr ? ColorByteOf(point->red) : 255;
        rgb[1] = point != nullptr ? ColorByteOf(point->green) : 255;
        rgb[2] = point != nullptr ? ColorByteOf(point->blue) : 255;
    });
}

void CollectTexCoords(const PointCloud& cloud, const ExportedPicture& picture, ExportedScan& scan) {
    for (int i = 0; i < scan.pointCount && !scan.hasTexCoords; ++i) {
        scan.hasTexCoords = HasImagePixel(cloud.GetKind(i));
    }
    if (!scan.hasTexCoords) {
        return;
    }
    // Held as double so that the divisions below keep their fraction: column 320 of a picture 640
    // wide gives u = 0.5. Where the picture was clipped, a pixel beyond the clip gets a coordinate
    // of 1 or more.
    const double width = picture.Empty() ? TEXTURE_SIZE : picture.cols;
    const double height = picture.Empty() ? TEXTURE_SIZE : picture.rows;
    scan.texCoords.resize(std::size_t(scan.pointCount) * 2);
    ForEachElement(scan.pointCount, [&](int i) {
        const ImagePoint* point = cloud.GetImagePoint(i);
        float* uv = &scan.texCoords[std::size_t(i) * 2];
        uv[0] = point != nullptr ? static_cast<float>(point->imageColumn / width) : 0.0f;
        uv[1] = point != nullptr ? static_cast<float>(point->imageRow / height) : 0.0f;
    });
}

// Vertex i stands on point i, so a vertex's index is its position in the list.
void CollectMesh(const TriangleMesh& mesh, ExportedScan& scan) {
    const int triangleCount = mesh.GetTriangleCount();
    scan.triangles.resize(std::size_t(triangleCount) * 3);
    ForEachElement(triangleCount, [&](int t) {
        const MeshTriangle* triangle = mesh.GetTriangle(t);
        for (int corner = 0; corner < 3; ++corner) {
            // Triangle t fills slots 3t to 3t + 2, so triangle 2 takes 6, 7 and 8.
            scan.triangles[std::size_t(t) * 3 + corner] = triangle->GetVertex(corner)->GetIndex();
        }
    });
    const int edgeCount = mesh.GetEdgeCount();
    scan.edges.resize(std::size_t(edgeCount) * 2);
    ForEachElement(edgeCount, [&](int e) {
        const MeshEdge* edge = mesh.GetEdge(e);
        scan.edges[std::size_t(e) * 2] = edge->GetFirstVertex()->GetIndex();
        scan.edges[std::size_t(e) * 2 + 1] = edge->GetSecondVertex()->GetIndex();
    });
    scan.hasNormals = triangleCount > 0;
    if (!scan.hasNormals) {
        return;
    }
    scan.normals.resize(std::size_t(scan.pointCount) * 3);
    ForEachElement(scan.pointCount, [&](int i) {
        // Indexing vertices by point relies on the caller having checked that both counts are
        // equal.
        const NormalVector* normal = mesh.GetVertex(i)->GetNormal();
        float* n = &scan.normals[std::size_t(i) * 3];
        n[0] = normal != nullptr ? static_cast<float>(normal->GetX()) : 1.0f;
        n[1] = normal != nullptr ? static_cast<float>(normal->GetY()) : 0.0f;
        n[2] = normal != nullptr ? static_cast<float>(normal->GetZ()) : 0.0f;
    });
}

// The texture buffer holds the picture clipped to TEXTURE_SIZE, in blue,
// green, red and one ignored byte a pixel.
ExportedPicture CollectPicture(const ExportSource& source) {
    ExportedPicture picture;
    if (source.textureBits == nullptr || source.imageCols <= 0 || source.imageRows <= 0) {
        return picture;
    }
    picture.cols = std::min(source.imageCols, TEXTURE_SIZE);
    picture.rows = std::min(source.imageRows, TEXTURE_SIZE);
    picture.rgb.resize(std::size_t(picture.cols) * picture.rows * 3);
    std::uint8_t* out = picture.rgb.data();
    for (int r = 0; r < picture.rows; ++r) {
        // Texture rows are TEXTURE_SIZE pixels apart even when the picture is narrower, so the
        // source pointer is set anew for each row, while out runs on through the tightly packed
        // result.
        const unsigned char* texel = source.textureBits + std::size_t(r) * TEXTURE_SIZE * 4;
        for (int c = 0; c < picture.cols; ++c, texel += 4, out += 3) {
            // Swaps blue, green, red into red, green, blue and drops the fourth byte.
            out[0] = texel[2];
            out[1] = texel[1];
            out[2] = texel[0];
        }
    }
    return picture;
}

}  // namespace

std::vector<double> ExportedScan::FilePositions() const {
    std::vector<double> positions(centeredPositions.size());
    for (int i = 0; i < pointCount; ++i) {
        double xyz[3];
        // Adds the centroid back in double precision; the stored positions stay centred.
        FilePosition(i, xyz);
        std::copy(xyz, xyz + 3, &positions[std::size_t(i) * 3]);
    }
    return positions;
}

ExportedScan CollectExportedScan(const ExportSource& source) {
    ExportedScan scan;
    // Without points the picture is left out as well, and the scan keeps its default values.
    if (source.cloud == nullptr || source.cloud->GetCount() == 0) {
        return scan;
    }
    const PointCloud& cloud = *source.cloud;
    scan.pointCount = cloud.GetCount();
    scan.centroid = source.centroid;
    scan.picture = CollectPicture(source);
    CollectPositions(cloud, scan);
    CollectColors(cloud, scan);
    CollectTexCoords(cloud, scan.picture, scan);
    // A mesh whose vertex count differs from the point count is left out whole: its indices would
    // not match the points, and the normals loop could run past its vertices.
    if (source.mesh != nullptr && source.mesh->GetVertexCount() == scan.pointCount) {
        CollectMesh(*source.mesh, scan);
    }
    return scan;
}
