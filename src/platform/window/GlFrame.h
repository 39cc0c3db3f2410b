// What the passes of one frame share: the GL objects they draw with, the view
// of the camera being drawn, the texture bound now and the frame's counts.
//
// Every frame counts the screen pixels it covers: each quad's clipped area,
// and each mesh's clipped bounds rectangle (an upper bound). Over the screen's
// size that is the frame's overdraw. Where the driver offers occlusion
// queries (desktop GL) it also counts the fragments that passed the depth
// test and were shaded, read a frame late so nothing waits for the GPU.
#pragma once

#include "platform/window/Gl.h"
#include "platform/window/GlMeshCache.h"
#include "platform/window/GlShader.h"
#include "platform/window/GlTextureCache.h"
#include "platform/window/ScreenArea.h"

namespace Engine {

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    // textures bound for drawing (a texture already bound is not bound again)
    int textureBinds = 0;
    // opaque meshes drawn in a draw call shared with others of their material
    int mergedMeshes = 0;
    // meshes drawn as their coarser stand-ins
    int coarser = 0;
    int batchVertices = 0;
    // triangles handed to the GPU (before it culls those facing away)
    int triangles = 0;
    // renderers left out by the view test
    int culled = 0;
    // blended renderers left out because they are fully transparent
    int invisible = 0;
    // screen pixels covered by everything drawn, counted once per draw that covers them
    double fragments = 0;
    // the framebuffer's pixels
    double screenPixels = 0;
    // fragments shaded in the frame before this one, as the GPU counted them; -1 when not known
    double shaded = -1;
    // clears of the depth buffer (whole or in part)
    int depthClears = 0;
    // cameras left out under a later one that clears the colour of the whole screen
    int hidden = 0;
    // the backdrop's picture was taken this frame / shown in place of what it holds
    bool pictureTaken = false, pictureShown = false;
    // fragments per screen pixel
    double overdraw() const { return screenPixels > 0 ? fragments / screenPixels : 0.0; }
};

struct GlFrame {
    GlShader shader;
    GlTextureCache textures;
    GlMeshCache meshes;
    // the camera being drawn
    View view;
    RenderStats stats;
    // the texture bound to unit 0 by this frame's draws; 0 when not known
    GLuint boundTexture = 0;
    // this camera's blended draws test depth: it drew opaque meshes (see GlRenderer.h)
    bool depthTests = true;

    // binds to unit 0, and has what is drawn with the white texture skip sampling
    void BindTexture(GLuint texture) {
        shader.SetTextured(texture != textures.white());
        if (texture == boundTexture) return;
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture = texture;
        ++stats.textureBinds;
    }
    // a quad's area, counted as drawn
    Area CountQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
        const Area area = view.QuadArea(a, b, c, d);
        stats.fragments += area.clipped;
        return area;
    }
};

}  // namespace Engine
