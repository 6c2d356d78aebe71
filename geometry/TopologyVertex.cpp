/*
 * Keeps the given point pointer and index as the vertex's record.
 */
#include "geometry/TopologyVertex.h"

TopologyVertex::TopologyVertex(Vector3* point, int index) : point(point), index(index) {}
