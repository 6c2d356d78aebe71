/*
 * Builds an EGL context that has no surface, gives it a framebuffer object to draw into, and reads
 * the drawn picture back into memory. Create checks the size, then Initialize opens the display,
 * makes the context current, checks the driver's limit and allocates the buffers; each step relies
 * on the one before. A failure travels up as text in error, while the outOfMemory flags of Egl and
 * Framebuffer tell a lack of memory from an unusable GL. Destruction takes the framebuffer first,
 * while its context is current, and then the context.
 */
#include "render/offscreen/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "document/MessageTexts.h"

namespace {

// Compares whole names between spaces, because a substring search would also accept a longer name
// that only contains the one sought. A null list counts as empty.
bool HasExtension(const char* extensions, std::string_view name) {
    if (extensions == nullptr) {
        return false;
    }
    std::string_view list(extensions);
    std::size_t start = 0;
    while (start < list.size()) {
        std::size_t end = list.find(' ', start);
        if (end == std::string_view::npos) {
            end = list.size();
        }
        if (list.substr(start, end - start) == name) {
            return true;
        }
        // For "A B" start goes 0, 2, 4; the last is past the size of 3, which ends the loop
        // without a substr beyond the end.
        start = end + 1;
    }
    return false;
}

// Also tells whether EGL ran out of memory (EGL_BAD_ALLOC), which is no
// fault of the GL but of the size asked for.
std::string EglErrorText(const char* step, bool& outOfMemory) {
    char code[16];
    // eglGetError resets the stored error, so it is read once and the value kept for both the flag
    // and the text.
    const EGLint error = eglGetError();
    outOfMemory = outOfMemory || error == EGL_BAD_ALLOC;
    std::snprintf(code, sizeof code, "0x%04X", unsigned(error));
    return std::string(step) + " failed (EGL error " + code + ")";
}

template <typename Function>
bool LoadFunction(Function& function, const char* name) {
    // Function is deduced from the pointer being filled, so the cast matches its type without
    // naming it at each call.
    function = reinterpret_cast<Function>(eglGetProcAddress(name));
    return function != nullptr;
}

}  // namespace

// The EGL half of the context. The handles keep their "none" values until a step succeeds, so the
// destructor can run after a failure at any point.
struct OffscreenContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    bool outOfMemory = false;

    ~Egl() {
        if (display == EGL_NO_DISPLAY) {
            return;
        }
        // A context that is still current is only marked for deletion by eglDestroyContext, so it
        // is released first.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context != EGL_NO_CONTEXT) {
            eglDestroyContext(display, context);
        }
        // The display is not terminated: that would unload Mesa's driver,
        // which then leaves some of its memory unfreed, and the next context
        // would load it again. It is one per process, and dies with it.
    }

    bool OpenDisplay(std::string& error) {
        // Asked without a display, EGL lists its client extensions; these tell whether the
        // platform exists before a display of it is requested.
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
            error = "EGL offers no surfaceless platform (EGL_MESA_platform_surfaceless)";
            return false;
        }
        PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplay = nullptr;
        if (!LoadFunction(getPlatformDisplay, "eglGetPlatformDisplayEXT")) {
            error = "EGL lacks eglGetPlatformDisplayEXT";
            return false;
        }
        EGLDisplay candidate =
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (candidate == EGL_NO_DISPLAY) {
            error = EglErrorText("eglGetPlatformDisplayEXT", outOfMemory);
            return false;
        }
        // The member is set only after this succeeds, so the destructor makes no calls on a
        // display that was never initialised.
        if (eglInitialize(candidate, nullptr, nullptr) != EGL_TRUE) {
            error = EglErrorText("eglInitialize", outOfMemory);
            return false;
        }
        // Initialising the display again, for a second context, only gives
        // the same display.
        display = candidate;
        return true;
    }

    bool CreateContext(std::string& error) {
        // eglCreateContext makes a context for the API bound at that time, and EGL starts out with
        // OpenGL ES, so desktop OpenGL has to be bound first.
        if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
            error = EglErrorText("eglBindAPI(EGL_OPENGL_API)", outOfMemory);
            return false;
        }
        // The framebuffer object carries colour and depth, so the config only
        // has to render desktop OpenGL; surfaceless configs offer pbuffers.
        const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                           EGL_OPENGL_BIT, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint configCount = 0;
        // eglChooseConfig also returns EGL_TRUE when nothing matches, so the count must be tested
        // as well.
        if (eglChooseConfig(display, configAttributes, &config, 1, &configCount) != EGL_TRUE ||
            configCount < 1) {
            error = "EGL has no configuration for desktop OpenGL";
            return false;
        }
        // No version asked for: Mesa then gives its newest compatibility
        // context, in which the fixed-function calls of the scene work.
        const EGLint contextAttributes[] = {EGL_NONE};
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
        if (context == EGL_NO_CONTEXT) {
            error = EglErrorText("eglCreateContext", outOfMemory);
            return false;
        }
        return MakeCurrent(error);
    }

    bool MakeCurrent(std::string& error) {
        // With no draw or read surface there is no default framebuffer to draw into; pixels exist
        // only once a framebuffer object is bound.
        if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE) {
            error = EglErrorText("eglMakeCurrent", outOfMemory);
            return false;
        }
        return true;
    }
};

// The framebuffer object, its two renderbuffers and the GL entry points they need. A name of 0
// means not yet generated, so the destructor deletes just what Create got as far as making.
// LoadFunctions must have returned true before Create is called, since Create uses the pointers
// unchecked.
struct OffscreenContext::Framebuffer {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;

    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    bool outOfMemory = false;

    // Deleted while the context is still current (the owner destroys this
    // before the context).
    ~Framebuffer() {
        if (framebuffer != 0) {
            bindFramebuffer(GL_FRAMEBUFFER, 0);
            deleteFramebuffers(1, &framebuffer);
        }
        if (color != 0) {
            deleteRenderbuffers(1, &color);
        }
        if (depth != 0) {
            deleteRenderbuffers(1, &depth);
        }
    }

    bool LoadFunctions() {
        return LoadFunction(genFramebuffers, "glGenFramebuffers") &&
               LoadFunction(deleteFramebuffers, "glDeleteFramebuffers") &&
               LoadFunction(bindFramebuffer, "glBindFramebuffer") &&
               LoadFunction(genRenderbuffers, "glGenRenderbuffers") &&
               LoadFunction(deleteRenderbuffers, "glDeleteRenderbuffers") &&
               LoadFunction(bindRenderbuffer, "glBindRenderbuffer") &&
               LoadFunction(renderbufferStorage, "glRenderbufferStorage") &&
               LoadFunction(framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
               LoadFunction(checkFramebufferStatus, "glCheckFramebufferStatus");
    }

    bool Create(int width, int height, std::string& error) {
        genFramebuffers(1, &framebuffer);
        bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        genRenderbuffers(1, &color);
        bindRenderbuffer(GL_RENDERBUFFER, color);
        // Empties the error queue, so that the next glGetError speaks of the storage call and not
        // of something earlier.
        while (glGetError() != GL_NO_ERROR) {
        }
        renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        // Only a lack of memory ends the attempt here. After another error the colour buffer has
        // no storage, and the completeness check below fails.
        if (glGetError() == GL_OUT_OF_MEMORY) {
            outOfMemory = true;
            error = "the driver has no memory for the colour buffer";
            return false;
        }
        framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        genRenderbuffers(1, &depth);
        bindRenderbuffer(GL_RENDERBUFFER, depth);
        // The viewer asks its window for 32 depth bits; take them here too
        // where the driver has them, so that snapshots resolve depth alike.
        for (GLenum format : {GLenum(GL_DEPTH_COMPONENT32), GLenum(GL_DEPTH_COMPONENT24)}) {
            // An error left by the previous round or by the attachment above would otherwise be
            // taken for a refusal of this format.
            while (glGetError() != GL_NO_ERROR) {
            }
            renderbufferStorage(GL_RENDERBUFFER, format, width, height);
            const GLenum storageError = glGetError();
            // The flag stays set when 32 bits run out of memory and 24 bits then succeed; that
            // does not matter, as it is read only after a failure.
            outOfMemory = outOfMemory || storageError == GL_OUT_OF_MEMORY;
            if (storageError != GL_NO_ERROR) {
                continue;
            }
            // Both formats use the same renderbuffer name: if the 32-bit framebuffer is
            // incomplete, the next round replaces its storage and attaches it again.
            framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
            if (checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
                // Draw and read buffer are state of the framebuffer object, so binding it again in
                // MakeCurrent brings them back too.
                glDrawBuffer(GL_COLOR_ATTACHMENT0);
                glReadBuffer(GL_COLOR_ATTACHMENT0);
                return true;
            }
        }
        error =
            "the driver gives no framebuffer with RGBA8 colour and a 24- or 32-bit depth buffer";
        return false;
    }
};

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height,
                                                           std::string& error, bool* outOfMemory) {
    if (outOfMemory != nullptr) {
        *outOfMemory = false;
    }
    // Tested before any EGL call, so a refused size such as 0x600 costs nothing and leaves
    // outOfMemory false.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        error = "picture size " + std::to_string(width) + "x" + std::to_string(height) +
                " is outside 1x1 to " + std::to_string(kMaxSide) + "x" + std::to_string(kMaxSide);
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> context(new OffscreenContext(width, height));
    std::string reason;
    if (!context->Initialize(reason)) {
        // egl exists from the constructor on, but framebuffer is still null when Initialize fails
        // before allocating the buffers.
        const bool memory = context->egl->outOfMemory ||
                            (context->framebuffer != nullptr && context->framebuffer->outOfMemory);
        if (memory) {
            char text[128];
            std::snprintf(text, sizeof text, kNotEnoughMemoryForPictureMessage, width, height);
            error = std::string(text) + ": " + reason;
        } else {
            error = "no usable OpenGL: " + reason;
        }
        if (outOfMemory != nullptr) {
            *outOfMemory = memory;
        }
        return nullptr;
    }
    return context;
}

OffscreenContext::OffscreenContext(int width, int height)
    : width(width), height(height), egl(std::make_unique<Egl>()) {}

OffscreenContext::~OffscreenContext() {
    std::string ignored;
    // GL names belong to a context and another one may be current by now, so this one is made
    // current before its names are deleted.
    if (framebuffer != nullptr && egl->MakeCurrent(ignored)) {
        framebuffer.reset();
    }
    egl.reset();
}

bool OffscreenContext::Initialize(std::string& error) {
    if (!egl->OpenDisplay(error) || !egl->CreateContext(error)) {
        return false;
    }
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null when no working context is current, so this proves that GL answers
    // before anything is built on it.
    if (version == nullptr || name == nullptr) {
        error = "the EGL context answers no GL calls";
        return false;
    }
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSide);
    // Storage beyond this limit fails with GL_INVALID_VALUE, and the one-pixel probe below would
    // then report it as a lack of memory.
    if (width > maxSide || height > maxSide) {
        error = "the driver draws at most " + std::to_string(maxSide) + " pixels a side";
        return false;
    }
    auto buffers = std::make_unique<Framebuffer>();
    if (!buffers->LoadFunctions()) {
        error = std::string("GL ") + version + " has no framebuffer objects";
        return false;
    }
    const bool created = buffers->Create(width, height, error);
    // A 1x1 request skips the probe, which would only repeat the attempt that has just failed.
    if (!created && !buffers->outOfMemory && (width > 1 || height > 1)) {
        // Drivers such as llvmpipe give no GL_OUT_OF_MEMORY when the storage
        // of a large buffer cannot be had, only an incomplete framebuffer.
        // Where a one-pixel framebuffer can be made, the size is to blame.
        Framebuffer probe;
        std::string ignored;
        if (probe.LoadFunctions() && probe.Create(1, 1, ignored)) {
            buffers->outOfMemory = true;
        }
    }
    // Kept even after a failure, because Create still reads its outOfMemory flag to choose the
    // message.
    framebuffer = std::move(buffers);
    if (!created) {
        return false;
    }
    // There is no window whose size the viewport could take, so it is set here; SceneAspect falls
    // back on it when given no size.
    glViewport(0, 0, width, height);
    return true;
}

bool OffscreenContext::MakeCurrent() {
    std::string ignored;
    if (!egl->MakeCurrent(ignored)) {
        return false;
    }
    // The framebuffer is bound again as well, in case other code bound another one in this
    // context.
    framebuffer->bindFramebuffer(GL_FRAMEBUFFER, framebuffer->framebuffer);
    return true;
}

// Reads from whatever framebuffer is bound in the current context, so MakeCurrent must come first
// if another context has been used since.
RgbaImage OffscreenContext::ReadPixels() const {
    RgbaImage image;
    image.width = width;
    image.height = height;
    // Computed in std::size_t; the largest picture has 65536 bytes a row and 1 GiB in all.
    const std::size_t rowBytes = std::size_t(width) * 4;
    image.pixels.resize(rowBytes * std::size_t(height));
    // The vector has no room for row padding: with an alignment of 8, a row 3 pixels wide would
    // take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL counts rows from the bottom; pictures are stored top row first. Swapped
    // in place, so that a large picture is held only once.
    unsigned char* pixels = image.pixels.data();
    // The two indices meet in the middle: of 5 rows, 0 and 4 then 1 and 3 are swapped, and row 2
    // stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels + std::size_t(top) * rowBytes,
                         pixels + std::size_t(top + 1) * rowBytes,
                         pixels + std::size_t(bottom) * rowBytes);
    }
    return image;
}
