// A vertex array with its vertex and index buffers, filled afresh every frame:
// the batched blended things and the merged opaque meshes.
#pragma once

#include <cstddef>

#include "platform/window/Gl.h"

namespace Engine {

class StreamGeometry {
public:
    StreamGeometry() = default;
    StreamGeometry(const StreamGeometry&) = delete;
    StreamGeometry& operator=(const StreamGeometry&) = delete;
    ~StreamGeometry();

    // makes the GL objects and leaves the vertex array bound, with both buffers
    // bound to it, for the caller to describe its vertex
    void Create();
    // this frame's vertices and indices; leaves the vertex array bound
    void Upload(const void* vertices, std::size_t vertexBytes, const void* indices, std::size_t indexBytes);
    void Bind() const { glBindVertexArray(_vao); }

private:
    GLuint _vao = 0, _vbo = 0, _ebo = 0;
    std::size_t _vboBytes = 0, _eboBytes = 0;
};

}  // namespace Engine
