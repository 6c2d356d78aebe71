#include "render/SceneTexture.h"

#include <GL/gl.h>

#include <vector>

#include "document/DocumentData.h"
#include "render/CheckGLError.h"
#include "render/ViewState.h"

namespace {

GLuint TextureObjectFor(ViewState& view) {
    // A name from an earlier rebuild is re-used only while this context still
    // knows it as a texture; after a context change it may mean nothing.
    if (view.m_textureName != 0 && glIsTexture(view.m_textureName) == GL_TRUE) {
        return view.m_textureName;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    return name;
}

}  // namespace

void UploadSceneTexture(ViewState& view, const DocumentData& data) {
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    CheckGLError(" ::glPixelStorei( GL_PACK_ALIGNMENT, 1 ); ");
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    CheckGLError(" glPixelStorei( GL_UNPACK_ALIGNMENT, 1 ); ");
    view.m_textureName = TextureObjectFor(view);
    glBindTexture(GL_TEXTURE_2D, view.m_textureName);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    CheckGLError(" glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL); ");
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);

    // Without an image the triangles show the same grey as the part of the
    // buffer an image does not cover, never whatever memory the driver had.
    std::vector<unsigned char> fill;
    const unsigned char* bits = data.m_pTextureBits;
    if (bits == nullptr) {
        fill.assign(TEXTURE_BYTES, TEXTURE_FILL);
        bits = fill.data();
    }
    glTexImage2D(GL_TEXTURE_2D, 0, 3, TEXTURE_SIZE, TEXTURE_SIZE, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                 bits);
    CheckGLError("glTexImage2D");
}
