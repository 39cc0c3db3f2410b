// One dynamic vertex buffer per draw list: sprites, text, lines and particles
// are written on the CPU in world space and drawn in as few calls as their
// textures and depth states allow.
//
// A frame fills the batch (runs are cut where the texture or the depth state
// changes, or where something else must draw in between), uploads it once and
// then draws its runs in order. Buffers only grow, so a frame like the last
// allocates nothing.
#pragma once

#include "platform/window/Gl.h"

#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/window/StreamGeometry.h"

namespace Engine {

struct BatchVertex {
    float x, y, z;
    float u, v;
    std::uint8_t r, g, b, a;
};

class DrawBatch {
public:
    struct Run {
        GLuint texture;
        bool depthTest, depthWrite;
        std::uint32_t firstIndex, indexCount;
    };

    // needs the GL context current
    void Init();
    void Clear();
    // makes later geometry draw with this state; returns true when that opened a new run
    bool Use(GLuint texture, bool depthTest, bool depthWrite);
    // ends the current run so the next Use opens a new one (something else draws in between)
    void Break() { _open = false; }
    // four corners counter-clockwise from the bottom-left; returns them to be filled
    BatchVertex* AddQuad();
    // a strip of `pairs` vertex pairs (left, right along the strip): 2 * pairs vertices to fill
    BatchVertex* AddStrip(int pairs);
    // a grid of columns x rows cells: (columns + 1) * (rows + 1) corners to fill, row by row from the bottom-left
    BatchVertex* AddGrid(int columns, int rows);

    static std::uint8_t Byte(float v) {
        return static_cast<std::uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f);
    }
    // whether a draw with this alpha leaves every pixel as it was (it rounds to byte 0)
    static bool Invisible(float alpha) { return Byte(alpha) == 0; }
    static void Put(BatchVertex& out, const Vector3& p, float u, float v, const Color& c) {
        out = {p.x, p.y, p.z, u, v, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    }

    const std::vector<Run>& runs() const { return _runs; }
    std::size_t vertexCount() const { return _vertices.size(); }
    // sends this frame's geometry to the GPU
    void Upload();
    // draws one run; the shader's state (matrices, colour) is the caller's
    void Draw(std::size_t run) const;

private:
    std::vector<BatchVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<Run> _runs;
    bool _open = false;
    StreamGeometry _geometry;
};

}  // namespace Engine
