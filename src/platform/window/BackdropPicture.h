// The picture behind a Backdrop's cut (see platform/Backdrop.h), and what a
// frame does with it.
//
// While a Backdrop holds, what lies behind its cut is drawn once into a
// picture, on its own framebuffer, and later frames copy the picture to the
// screen in its place, for as long as nothing in it moves or changes (a sum
// over the cameras and renderers it holds says so): the cameras drawn before
// the Backdrop's camera are skipped, that camera's opaque meshes only lay down
// their depth, and its blended things behind the cut are left out.
//
// A driver that cannot copy between the screen and the picture (a
// multisampled screen, say) draws every frame whole from then on.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/window/DrawList.h"
#include "platform/window/Gl.h"
#include "platform/window/OffscreenTarget.h"

namespace Engine {

class Camera;
struct RenderStats;

class BackdropPicture {
public:
    BackdropPicture() = default;
    BackdropPicture(const BackdropPicture&) = delete;
    BackdropPicture& operator=(const BackdropPicture&) = delete;

    // What the Backdrop that holds asks of this frame, drawn by these cameras
    // in this order into the framebuffer `screen` of width x height pixels:
    // to take the picture, to show it, or nothing.
    void Plan(const std::vector<const Camera*>& cameras, int width, int height, GLint screen, RenderStats& stats);
    // the camera whose blended list the cut divides; null when nothing holds
    const Camera* holder() const { return _hold.camera; }
    const SortCut& cut() const { return _hold.cut; }
    // this frame shows the picture in place of what it holds / takes it at the cut
    bool showing() const { return _hold.show; }
    bool taking() const { return _hold.take; }
    // where this frame shows it, in pixels from where it was taken (see Backdrop::followDistance)
    int shiftX() const { return _hold.shiftX; }
    int shiftY() const { return _hold.shiftY; }

    // copies the screen up to now into the picture / the picture onto the screen
    void Take(RenderStats& stats);
    void Show(RenderStats& stats);
    // pictures taken since start
    int taken() const { return _taken; }

private:
    struct Hold {
        const Camera* camera = nullptr;
        SortCut cut;
        bool show = false, take = false;
        // the picture follows the holder's moves across its view: its position is not in the signature
        bool follow = false;
        int shiftX = 0, shiftY = 0;
        std::uint64_t signature = 0;
    };

    // sums up how what the picture holds looks this frame
    std::uint64_t SignatureBehind(const std::vector<const Camera*>& cameras) const;
    // the whole pixels the held camera's move since the picture shifts it by; false when no shift will do
    bool Shift(float followDistance, int width, int height);
    // no GL error since the last look: the copies work; otherwise pictures are off for good
    bool CopiedFine();
    // the whole picture between the screen and its framebuffer, moved by (dx, dy) pixels
    void Blit(GLuint from, GLuint to, int dx, int dy);

    // drawn into at the screen's pixels, copied back without filtering
    OffscreenTarget _picture{GL_NEAREST, false};
    // Backdrop::generation() when it was taken; 0 for none
    std::uint32_t _generation = 0;
    // SignatureBehind() of the frame it was taken in, and where the holding camera stood
    std::uint64_t _signature = 0;
    Vector3 _eye{0.0f};
    int _taken = 0;
    // the driver copies between the screen and the picture; shown once since taken without an error
    bool _works = true, _checked = false;
    // the framebuffer the frame is drawn into (the window's)
    GLint _screen = 0;
    // The picture holds the window's rows last to first. Mesa keeps a
    // desktop window's rows top-down and a framebuffer's bottom-up, so a
    // straight copy between them is a flip, which it draws pixel by pixel,
    // and a flipped one copies rows of memory (at 1080p on its software GL,
    // 0.1 ms against 4 ms). Other drivers copy either as fast.
    bool _upsideDown = false;
    Hold _hold;
};

}  // namespace Engine
