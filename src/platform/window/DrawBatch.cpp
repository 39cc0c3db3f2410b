/*
 * Gathers quads, strips and grids in CPU arrays and cuts their indices into runs, each one
 * contiguous index range with one texture and depth state. A frame goes Clear, then Use before the
 * geometry it applies to, then Upload, then Draw per run. The Add methods append at the end and
 * extend only the last run, which keeps every range contiguous.
 */
#include "platform/window/DrawBatch.h"

#include <cstddef>

#include "platform/window/GlShader.h"

namespace Engine {

void DrawBatch::Init() {
    _geometry.Create();
    const GLsizei stride = sizeof(BatchVertex);
    glEnableVertexAttribArray(GlShader::PositionSlot);
    glVertexAttribPointer(GlShader::PositionSlot, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, x)));
    glEnableVertexAttribArray(GlShader::UvSlot);
    glVertexAttribPointer(GlShader::UvSlot, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, u)));
    glEnableVertexAttribArray(GlShader::ColorSlot);
    // Normalized: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(GlShader::ColorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, r)));
    // no normals: the flat 2-D things are never lit
    glDisableVertexAttribArray(GlShader::NormalSlot);
    glBindVertexArray(0);
    _vertices.reserve(4096);
    _indices.reserve(6144);
    _runs.reserve(64);
}

void DrawBatch::Clear() {
    _vertices.clear();
    _indices.clear();
    _runs.clear();
    // With no runs left, an open flag would send the next Use to back() of an empty vector.
    _open = false;
}

bool DrawBatch::Use(GLuint texture, bool depthTest, bool depthWrite) {
    if (_open) {
        const Run& r = _runs.back();
        if (r.texture == texture && r.depthTest == depthTest && r.depthWrite == depthWrite) return false;
    }
    // The run starts at the present end of the indices with a count of 0; the Add methods raise
    // it.
    _runs.push_back({texture, depthTest, depthWrite, static_cast<std::uint32_t>(_indices.size()), 0});
    _open = true;
    return true;
}

BatchVertex* DrawBatch::AddQuad() {
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    _vertices.resize(_vertices.size() + 4);
    // With 8 vertices already there, the triangles are 8, 9, 10 and 8, 10, 11.
    _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    if (!_runs.empty()) _runs.back().indexCount += 6;
    // Good only until the next Add call, whose resize may move the vertices.
    return &_vertices[base];
}

BatchVertex* DrawBatch::AddStrip(int pairs) {
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    if (pairs < 2) return nullptr;
    _vertices.resize(_vertices.size() + static_cast<std::size_t>(pairs) * 2);
    // Three pairs from base 0 give 0,1,3 and 0,3,2, then 2,3,5 and 2,5,4: 12 indices, (3 - 1) * 6.
    for (std::uint32_t i = 0; i + 1 < static_cast<std::uint32_t>(pairs); ++i) {
        const std::uint32_t a = base + 2 * i;
        _indices.insert(_indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    if (!_runs.empty()) _runs.back().indexCount += static_cast<std::uint32_t>(pairs - 1) * 6;
    return &_vertices[base];
}

BatchVertex* DrawBatch::AddGrid(int columns, int rows) {
    if (columns < 1 || rows < 1) return nullptr;
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    // Corners per row, one more than cells. For 2 x 1 cells it is 3, and the second cell joins
    // corners 1, 2, 5 and 4.
    const auto across = static_cast<std::uint32_t>(columns) + 1;
    _vertices.resize(_vertices.size() + static_cast<std::size_t>(across) * (static_cast<std::size_t>(rows) + 1));
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(rows); ++j)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(columns); ++i) {
            // each cell as AddQuad's: bottom-left, bottom-right, top-right, top-left
            const std::uint32_t a = base + j * across + i, b = a + 1, c = a + across + 1, d = a + across;
            _indices.insert(_indices.end(), {a, b, c, a, c, d});
        }
    if (!_runs.empty()) _runs.back().indexCount += static_cast<std::uint32_t>(columns * rows) * 6;
    return &_vertices[base];
}

void DrawBatch::Upload() {
    if (_vertices.empty()) return;
    _geometry.Upload(_vertices.data(), _vertices.size() * sizeof(BatchVertex), _indices.data(),
                     _indices.size() * sizeof(std::uint32_t));
}

void DrawBatch::Draw(std::size_t run) const {
    const Run& r = _runs[run];
    // Use may have opened a run that got no geometry.
    if (!r.indexCount) return;
    _geometry.Bind();
    glBindTexture(GL_TEXTURE_2D, r.texture);
    if (r.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    // The mask outlasts this call, and a false one also keeps glClear from clearing depth.
    glDepthMask(r.depthWrite ? GL_TRUE : GL_FALSE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(r.firstIndex) * sizeof(std::uint32_t)));
}

}  // namespace Engine
