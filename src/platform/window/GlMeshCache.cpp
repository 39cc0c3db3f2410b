/*
 * Keeps a GPU copy of each mesh asked for. Get finds the mesh's slot and calls Upload only when
 * the mesh's version differs from the one last uploaded; Upload filters the triangles, interleaves
 * the attributes in scratch arrays and fills the slot's buffers. A slot does not keep its mesh
 * alive: Sweep frees the GL objects of meshes that are gone and hands their slots back for reuse.
 * Releasing makes GL calls, so the context must be current, in the destructor too.
 */
#include "platform/window/GlMeshCache.h"

#include <cmath>
#include <cstdint>

#include "platform/Log.h"
#include "platform/window/GlShader.h"
#include "platform/window/GpuSlots.h"

namespace Engine {
// position 3, normal 3, uv 2, colour 4
void GlMeshCache::DescribeVertex() {
    // Twelve floats make 48 bytes: normals start at byte 12, uv at 24, colour at 32.
    constexpr GLsizei stride = FloatsPerVertex * sizeof(float);
    const auto at = [](int floats) {
        return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(floats * sizeof(float)));
    };
    glEnableVertexAttribArray(GlShader::PositionSlot);
    glVertexAttribPointer(GlShader::PositionSlot, 3, GL_FLOAT, GL_FALSE, stride, at(0));
    glEnableVertexAttribArray(GlShader::NormalSlot);
    glVertexAttribPointer(GlShader::NormalSlot, 3, GL_FLOAT, GL_FALSE, stride, at(3));
    glEnableVertexAttribArray(GlShader::UvSlot);
    glVertexAttribPointer(GlShader::UvSlot, 2, GL_FLOAT, GL_FALSE, stride, at(6));
    glEnableVertexAttribArray(GlShader::ColorSlot);
    glVertexAttribPointer(GlShader::ColorSlot, 4, GL_FLOAT, GL_FALSE, stride, at(8));
}

GlMeshCache::~GlMeshCache() {
    for (Slot& s : _slots) {
        Release(s.gpu);
        // A mesh can outlive the cache. Its marks are reset, or another cache could take it for
        // uploaded and skip it.
        if (auto m = s.owner.lock(); m && m.get() == s.raw) {
            m->backendHandle = 0;
            m->uploadedVersion = 0;
        }
    }
}

void GlMeshCache::Release(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
    if (gpu.ebo) glDeleteBuffers(1, &gpu.ebo);
    // Zeroed names make a second Release harmless and have Upload create new objects.
    gpu = GpuMesh{};
}

const GlMeshCache::GpuMesh* GlMeshCache::Get(const MeshPtr& mesh) {
    if (!mesh) return nullptr;
    const Mesh& m = *mesh;
    Slot* slot = &FindOrMakeSlot(_slots, _free, mesh);
    if (m.uploadedVersion != m.version) Upload(m, *slot);
    return slot->gpu.indexCount > 0 ? &slot->gpu : nullptr;
}

void GlMeshCache::Upload(const Mesh& m, Slot& slot) {
    // Marked before the work, so a mesh with no usable triangle is not tried and logged again
    // until its version changes.
    m.uploadedVersion = m.version;
    const std::size_t n = m.vertices.size();
    // triangles naming a vertex that does not exist are dropped, not drawn from stray memory
    _indices.clear();
    std::size_t dropped = 0;
    // Seven indices give triangles at 0 and 3 and leave one over.
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        if (a >= n || b >= n || c >= n) {
            ++dropped;
            continue;
        }
        _indices.insert(_indices.end(), {a, b, c});
    }
    if (dropped || m.indices.size() % 3)
        Log::Line("GlMeshCache: mesh '" + m.name + "': " + std::to_string(dropped) +
                  " triangles name missing vertices, " + std::to_string(m.indices.size() % 3) +
                  " indices left over; they are not drawn");
    // Set before the return: a count of 0 is what makes Get answer null, while existing buffers
    // stay for a later upload.
    slot.gpu.indexCount = static_cast<GLsizei>(_indices.size());
    if (_indices.empty()) return;

    // An array counts only with one entry per vertex; otherwise every vertex gets the default
    // below.
    const bool normals = m.normals.size() == n, uv = m.uv.size() == n, colors = m.colors.size() == n;
    double uvArea = 0;
    if (uv)
        for (std::size_t t = 0; t < _indices.size(); t += 3) {
            const Vector2 a = m.uv[_indices[t]], b = m.uv[_indices[t + 1]], c = m.uv[_indices[t + 2]];
            const Vector2 ab = b - a, ac = c - a;
            // Half the cross product: corners (0,0), (1,0), (0,1) add 0.5. The absolute value
            // keeps mirrored triangles from cancelling others.
            uvArea += 0.5 * std::abs(static_cast<double>(ab.x) * ac.y - static_cast<double>(ab.y) * ac.x);
        }
    slot.gpu.uvArea = static_cast<float>(uvArea);
    _vertices.resize(n * FloatsPerVertex);
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &_vertices[i * FloatsPerVertex];
        const Vector3 p = m.vertices[i];
        const Vector3 nn = normals ? m.normals[i] : Vector3(0, 0, -1);
        const Vector2 t = uv ? m.uv[i] : Vector2(0, 0);
        const Color c = colors ? m.colors[i] : Color::White();
        const float values[FloatsPerVertex] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, t.x, t.y, c.r, c.g, c.b, c.a};
        for (int k = 0; k < FloatsPerVertex; ++k) v[k] = values[k];
    }

    GpuMesh& g = slot.gpu;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        DescribeVertex();
    } else {
        glBindVertexArray(g.vao);
        // The vertex array remembers the index buffer and the layout but not the GL_ARRAY_BUFFER
        // binding, which glBufferData needs.
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    // a mesh rewritten again and again (a trail, a cut piece) is a dynamic one
    const GLenum usage = ++slot.uploads > 2 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(float)), _vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(std::uint32_t)),
                 _indices.data(), usage);
    glBindVertexArray(0);
}

void GlMeshCache::Sweep() {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        Slot& s = _slots[i];
        // A slot without a raw pointer is free already; taking it again would list it in _free
        // twice.
        if (!s.raw || !s.owner.expired()) continue;
        Release(s.gpu);
        s = Slot{};
        _free.push_back(i);
    }
}

int GlMeshCache::liveCount() const {
    int n = 0;
    // Meshes that are gone still count until Sweep has run.
    for (const Slot& s : _slots) n += s.raw != nullptr;
    return n;
}

}  // namespace Engine
