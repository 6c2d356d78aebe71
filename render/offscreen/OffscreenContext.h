#pragma once

#include <memory>
#include <string>

#include "render/offscreen/RgbaImage.h"

// An OpenGL compatibility context that needs no window system and no X
// server: Mesa's EGL surfaceless platform with a framebuffer object of RGBA8
// colour and a depth buffer (32 bits where the driver has them, else 24).
// Works with software rendering (llvmpipe) on a machine without GPU.
//
// The context is current from Create until destruction (or until another
// context is made current; MakeCurrent restores it). The scene code draws
// into its framebuffer as it would into a window's back buffer.
class OffscreenContext {
  public:
    // The largest width or height asked for: large enough for any screen or
    // print, small enough that a mistyped size cannot ask for gigabytes of
    // pixels. A bigger picture is refused before anything is allocated.
    static constexpr int kMaxSide = 16384;

    // A context drawing into width x height pixels, current and with its
    // viewport set to the whole picture. Null when no usable GL can be had;
    // error then says why, in words fit for the user, and outOfMemory (when
    // given) whether the reason was a lack of memory for this size rather
    // than the GL itself.
    static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string& error,
                                                    bool* outOfMemory = nullptr);
    ~OffscreenContext();

    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

    bool MakeCurrent();
    // The framebuffer as it stands now, top row first; waits for drawing to end.
    RgbaImage ReadPixels() const;

  private:
    struct Egl;
    struct Framebuffer;

    OffscreenContext(int width, int height);
    bool Initialize(std::string& error);

    int width;
    int height;
    std::unique_ptr<Egl> egl;
    std::unique_ptr<Framebuffer> framebuffer;
};
