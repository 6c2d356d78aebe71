/*
 * Compares two view records field by field and puts a saved one back without disturbing what
 * belongs to the current scene; SameView builds on NeedsRebuild, so a field tested there counts in
 * both.
 */
#include "interaction/ViewSnapshot.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

bool SameVector(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool SameColor(const double (&a)[4], const double (&b)[4]) {
    return std::equal(std::begin(a), std::end(a), std::begin(b));
}

bool SameFlags(const ViewState& a, const ViewState& b) {
    return std::all_of(std::begin(kDisplayFlags), std::end(kDisplayFlags),
                       [&](const DisplayFlag& flag) { return a.*flag.field == b.*flag.field; });
}

}  // namespace

// The draw colour counts here too; a change of pose, frame scale or point size alone gives false.
bool NeedsRebuild(const ViewState& a, const ViewState& b) {
    return !SameFlags(a, b) || !SameColor(a.m_backgroundColor, b.m_backgroundColor) ||
           !SameColor(a.m_drawColor, b.m_drawColor);
}

bool SameView(const ViewState& a, const ViewState& b) {
    return !NeedsRebuild(a, b) && SameVector(a.m_relTranslation, b.m_relTranslation) &&
           SameVector(a.m_relRotation, b.m_relRotation) &&
           SameVector(a.m_globalTranslation, b.m_globalTranslation) &&
           SameVector(a.m_globalRotation, b.m_globalRotation) && a.m_frameScale == b.m_frameScale &&
           a.m_pointSize == b.m_pointSize;
}

// Copies the whole saved record, then puts back the fields set aside first, so a field added to
// ViewState comes from saved unless it is set aside here too. The local shared_ptr keeps the
// geometry alive while the assignment overwrites the view's own pointer.
void RestoreView(ViewState& view, const ViewState& saved) {
    const unsigned int textureName = view.m_textureName;
    const std::shared_ptr<SceneGeometry> geometry = view.m_pSceneGeometry;
    const Vector3 centre = view.m_rotationCenter;
    const bool pickMarked = view.m_bPickMarked;
    const Vector3 pickMark = view.m_pickMark;
    view = saved;
    view.m_textureName = textureName;
    view.m_pSceneGeometry = geometry;
    view.m_rotationCenter = centre;
    view.m_bPickMarked = pickMarked;
    view.m_pickMark = pickMark;
}
