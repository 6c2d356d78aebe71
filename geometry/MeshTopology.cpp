#include "geometry/MeshTopology.h"

#include "geometry/MeshEdge.h"
#include "geometry/MeshTriangle.h"
#include "geometry/MeshVertex.h"

// The lists hold the mesh's own elements as their real types, so each is deleted
// as what was stored. No element touches its neighbours or its point when
// destroyed; the points belong to the cloud.
MeshTopology::~MeshTopology() {
    for (int i = 0; i < vertices.GetCount(); ++i) {
        delete static_cast<MeshVertex*>(vertices.GetAt(i));
    }
    for (int i = 0; i < edges.GetCount(); ++i) {
        delete static_cast<MeshEdge*>(edges.GetAt(i));
    }
    for (int i = 0; i < triangles.GetCount(); ++i) {
        delete static_cast<MeshTriangle*>(triangles.GetAt(i));
    }
}
