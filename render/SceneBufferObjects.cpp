// The GL 1.5 entry points are exported by the system's libGL (libglvnd), so
// they are called directly once the context has been asked for its version.
#define GL_GLEXT_PROTOTYPES 1
#include "render/SceneBufferObjects.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>

namespace {

bool buffersAllowed = true;

GLenum TargetEnum(BufferTarget target) {
    return target == BufferTarget::Vertices ? GL_ARRAY_BUFFER : GL_ELEMENT_ARRAY_BUFFER;
}

// Buffer objects are core from GL 1.5 on; the version string starts
// "major.minor" on every GL.
bool VersionHasBufferObjects() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    int minor = 0;
    if (version == nullptr || std::sscanf(version, "%d.%d", &major, &minor) != 2) {
        return false;
    }
    return major > 1 || (major == 1 && minor >= 5);
}

}  // namespace

bool ContextHasBufferObjects() {
    return buffersAllowed && VersionHasBufferObjects();
}

void AllowBufferObjects(bool allowed) {
    buffersAllowed = allowed;
}

void* MapNewBufferObject(BufferTarget target, std::size_t size, unsigned int& name) {
    name = 0;
    if (!ContextHasBufferObjects() || size == 0) {
        return nullptr;
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint made = 0;
    glGenBuffers(1, &made);
    const GLenum glTarget = TargetEnum(target);
    glBindBuffer(glTarget, made);
    glBufferData(glTarget, static_cast<GLsizeiptr>(size), nullptr, GL_STATIC_DRAW);
    void* memory = glGetError() == GL_NO_ERROR ? glMapBuffer(glTarget, GL_READ_WRITE) : nullptr;
    if (memory == nullptr) {
        glBindBuffer(glTarget, 0);
        glDeleteBuffers(1, &made);
        return nullptr;
    }
    name = made;
    return memory;
}

bool UnmapBufferObject(BufferTarget target, unsigned int name) {
    const GLenum glTarget = TargetEnum(target);
    glBindBuffer(glTarget, name);
    const bool kept = glUnmapBuffer(glTarget) == GL_TRUE;
    glBindBuffer(glTarget, 0);
    return kept;
}

void BindBufferObject(BufferTarget target, unsigned int name) {
    // Also with buffer objects disallowed: a context that has them must have
    // none bound for client pointers to mean client memory.
    if (name != 0 || VersionHasBufferObjects()) {
        glBindBuffer(TargetEnum(target), name);
    }
}

void DeleteBufferObject(unsigned int name) {
    if (name != 0) {
        glDeleteBuffers(1, &name);
    }
}
