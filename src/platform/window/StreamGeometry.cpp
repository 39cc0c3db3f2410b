/*
 * Streams geometry to GL through one vertex array and two buffers whose reserved sizes grow but
 * never shrink. Create comes before the first Upload, and the destructor needs the GL context
 * still current.
 */
#include "platform/window/StreamGeometry.h"

namespace Engine {

StreamGeometry::~StreamGeometry() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ebo) glDeleteBuffers(1, &_ebo);
}

void StreamGeometry::Create() {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ebo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo);
}

void StreamGeometry::Upload(const void* vertices, std::size_t vertexBytes, const void* indices,
                            std::size_t indexBytes) {
    // The index buffer's binding belongs to the vertex array, so this must come before the index
    // calls below.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // fresh storage each upload: the driver need not wait for last frame's draws
    if (vertexBytes > _vboBytes) _vboBytes = vertexBytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vboBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices);
    // Doubling spares frequent growth: 1000 bytes into an empty buffer reserve 2000, which then
    // serve any upload up to 2000.
    if (indexBytes > _eboBytes) _eboBytes = indexBytes * 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_eboBytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices);
}

}  // namespace Engine
