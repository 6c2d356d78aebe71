#pragma once

struct ViewState;

// The fixed rig: four white directional lights around the scene, each switched
// by its own flag, and one purely ambient light. Call it while the model-view
// matrix is the identity, so that the rig is fixed to the eye rather than to
// the scene. Leaves GL_LIGHTING enabled whatever the flags say.
void SetupLights(const ViewState& view);
