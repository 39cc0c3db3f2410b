/*
 * Issues the GL draw calls for meshes. DrawOpaque walks the sorted list and hands runs of small
 * meshes of one group to DrawMerged, and the rest one by one to DrawMesh. DrawMerged bakes each
 * model matrix into the vertices and draws with an identity model, while DrawMesh leaves the
 * vertices alone and passes the matrix to the shader. Both set material, depth and winding state
 * before drawing, but blending and culling are set only by DrawOpaque, so other callers of
 * DrawMesh must set those themselves.
 */
#include "platform/window/MeshDrawer.h"

#include <cmath>

#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/window/GlFrame.h"

namespace Engine {
namespace {

// opaque meshes up to this many vertices share a draw with others of their material:
// moving them on the CPU costs less than a draw call; larger ones are drawn alone
constexpr std::size_t MaxMergedVertices = 1024;
// position 3, normal 3, uv 2, colour 4, as GlMeshCache lays them out
constexpr std::size_t MergedFloats = GlMeshCache::FloatsPerVertex;

// the texels a mesh shows of its material's texture
float MeshTexels(const GlMeshCache::GpuMesh& mesh, const Material& m) {
    const Texture* t = m.mainTexture.get();
    const float texels = t ? static_cast<float>(t->width) * static_cast<float>(t->height) : 0.0f;
    // A uvArea of 1 with scale (2, -2) on a 256 x 256 texture gives 4 * 65536 = 262144 texels. The
    // absolute value is needed because a negative scale only flips the texture.
    return mesh.uvArea * std::abs(m.mainTextureScale.x * m.mainTextureScale.y) * texels;
}

// The fallback is a default Material built on first use and kept until exit, so the returned
// reference does not dangle.
const Material& OrFallback(const Material* material) {
    static const Material fallback;
    return material ? *material : fallback;
}

}  // namespace

void MeshDrawer::Init() {
    _geometry.Create();
    // merged meshes keep the mesh cache's vertex
    GlMeshCache::DescribeVertex();
    glBindVertexArray(0);
    // Room for eight meshes of the largest merged size. Longer runs grow the buffers, and clear()
    // keeps that capacity for later draws.
    _vertices.reserve(MaxMergedVertices * MergedFloats * 8);
    _indices.reserve(MaxMergedVertices * 3 * 8);
}

void MeshDrawer::DrawMesh(GlFrame& frame, const GlMeshCache::GpuMesh& mesh, const Material* material,
                          const Matrix4& model, const Area& area, bool blended) {
    const Material& m = OrFallback(material);
    frame.shader.SetModel(model);
    frame.shader.SetColor(m.color);
    frame.shader.SetUvTransform(m.mainTextureScale, m.mainTextureOffset);
    frame.shader.SetLit(m.shader == ShaderKind::Lit);
    // MeshTexels counts the entire mesh, so it is set against area.whole; area.clipped only feeds
    // the fragment count.
    frame.BindTexture(frame.textures.Get(m.mainTexture, TexelsPerPixel(MeshTexels(mesh, m), area.whole), !area.even));
    frame.stats.fragments += area.clipped;
    if (m.depthTest && frame.depthTests)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    // A mask left at GL_FALSE also blocks depth clears, so it must be on again before the depth
    // buffer is next cleared.
    glDepthMask(!blended && m.depthWrite ? GL_TRUE : GL_FALSE);
    // a mirroring scale turns the triangles' winding around
    glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CW : GL_CCW);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++frame.stats.drawCalls;
    frame.stats.triangles += mesh.indexCount / 3;
}

// The vertex limit applies to each mesh, not to the run, so a merged draw can hold far more than
// MaxMergedVertices. A mesh without CPU data is drawn alone.
bool MeshDrawer::Mergeable(const DrawList::Opaque& o) {
    return o.cpu && o.cpu->vertices.size() <= MaxMergedVertices && o.cpu->indices.size() % 3 == 0;
}

void MeshDrawer::DrawOpaque(GlFrame& frame, const DrawList& list) {
    const auto& opaque = list.opaque;
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (std::size_t i = 0; i < opaque.size();) {
        // the small meshes of this material next to each other
        std::size_t end = i;
        while (end < opaque.size() && opaque[end].group == opaque[i].group && Mergeable(opaque[end])) ++end;
        // Merging a single mesh would save no call, so it is drawn from its GPU copy. When the
        // mesh at i is not mergeable, end stays at i and the loop still moves on by one.
        if (end - i >= 2) {
            DrawMerged(frame, list, i, end);
            i = end;
            continue;
        }
        const DrawList::Opaque& o = opaque[i];
        DrawMesh(frame, *o.mesh, o.material, list.models[o.model], o.area, false);
        ++i;
    }
}

// The first mesh's material stands for the whole run, so all meshes in [first, end) must share a
// group.
void MeshDrawer::DrawMerged(GlFrame& frame, const DrawList& list, std::size_t first, std::size_t end) {
    _vertices.clear();
    _indices.clear();
    const Material& m = OrFallback(list.opaque[first].material);
    GLuint texture = frame.textures.white();
    bool even = true;
    for (std::size_t k = first; k < end; ++k) {
        const DrawList::Opaque& o = list.opaque[k];
        const Mesh& mesh = *o.cpu;
        const Matrix4& model = list.models[o.model];
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
        // though it can change their length.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        const std::size_t n = mesh.vertices.size();
        // An array whose length differs from the vertex count is ignored as a whole, and the
        // defaults below are used for that mesh.
        const bool normals = mesh.normals.size() == n, uv = mesh.uv.size() == n, colors = mesh.colors.size() == n;
        // Indices count from the mesh's own first vertex, so they are shifted by the vertices
        // already gathered. After a mesh of 4 vertices base is 4, and index 2 becomes 6.
        const auto base = static_cast<std::uint32_t>(_vertices.size() / MergedFloats);
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3 p(model * Vector4(mesh.vertices[i], 1.0f));
            const Vector3 nn = normalMatrix * (normals ? mesh.normals[i] : Vector3(0, 0, -1));
            const Vector2 t = uv ? mesh.uv[i] : Vector2(0, 0);
            const Color c = colors ? mesh.colors[i] : Color::White();
            _vertices.insert(_vertices.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, t.x, t.y, c.r, c.g, c.b, c.a});
        }
        // a mirroring pose turns the triangles' winding around; triangles naming missing vertices are left out
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
            if (a >= n || b >= n || c >= n) continue;
            if (mirrored)
                _indices.insert(_indices.end(), {base + a, base + c, base + b});
            else
                _indices.insert(_indices.end(), {base + a, base + b, base + c});
        }
        // even never returns to true, so the last Get, whose choice sticks, asks for blending if
        // one mesh of the run needed it. Asking per mesh also lets the most shrunk one bring in
        // the mipmaps.
        even = even && o.area.even;
        // one texture state serves the whole draw: blended levels once any of it needs them
        texture = frame.textures.Get(m.mainTexture, TexelsPerPixel(MeshTexels(*o.mesh, m), o.area.whole), !even);
        frame.stats.fragments += o.area.clipped;
        ++frame.stats.mergedMeshes;
    }
    // Reached when the run has no valid triangle; nothing is drawn, though its fragments and
    // merged meshes are already counted.
    if (_indices.empty()) return;
    _geometry.Upload(_vertices.data(), _vertices.size() * sizeof(float), _indices.data(),
                     _indices.size() * sizeof(std::uint32_t));

    frame.shader.SetModel(Matrix4(1.0f));
    frame.shader.SetColor(m.color);
    frame.shader.SetUvTransform(m.mainTextureScale, m.mainTextureOffset);
    frame.shader.SetLit(m.shader == ShaderKind::Lit);
    frame.BindTexture(texture);
    if (m.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(m.depthWrite ? GL_TRUE : GL_FALSE);
    // One run can mix mirrored and plain meshes, so winding was settled per mesh in the index
    // order and a single setting fits them all.
    glFrontFace(GL_CCW);
    // No vertex array is bound in this method, so the draw depends on Upload having left the one
    // of _geometry bound.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_indices.size()), GL_UNSIGNED_INT, nullptr);
    ++frame.stats.drawCalls;
    frame.stats.triangles += static_cast<int>(_indices.size() / 3);
}

}  // namespace Engine
