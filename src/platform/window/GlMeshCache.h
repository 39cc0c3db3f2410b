// GL buffers for Engine::Mesh, uploaded when first drawn and again after their
// version changes. Handles work as in GlTextureCache: slot + 1, checked
// against the slot's owner so a copied Mesh gets buffers of its own.
#pragma once

#include "platform/window/Gl.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/Mesh.h"

namespace Engine {

class GlMeshCache {
public:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
        // the triangles' total area in texture space (1 = the whole texture once): how
        // many texels the mesh shows, to tell whether it is drawn shrunk
        float uvArea = 0;
    };

    // a mesh vertex as the GPU holds it: position, normal, uv, colour, all floats
    static constexpr int FloatsPerVertex = 12;
    // describes that vertex to the bound vertex array and its bound buffer
    static void DescribeVertex();

    GlMeshCache() = default;
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;
    // deletes every buffer and forgets the handles of meshes still alive
    ~GlMeshCache();

    // the buffers to draw the mesh with; null for no mesh or one with no triangles.
    // The pointer stays valid until the next Sweep.
    const GpuMesh* Get(const MeshPtr& mesh);
    // deletes the buffers of meshes that no longer exist
    void Sweep();
    int liveCount() const;

private:
    struct Slot {
        const Mesh* raw = nullptr;
        std::weak_ptr<const Mesh> owner;
        GpuMesh gpu;
        int uploads = 0;
    };
    void Upload(const Mesh& mesh, Slot& slot);
    static void Release(GpuMesh& gpu);

    // a deque, so slots added while a frame's lists hold GpuMesh pointers do not move the others
    std::deque<Slot> _slots;
    std::vector<std::size_t> _free;
    // interleaved position, normal, uv, colour: reused between uploads
    std::vector<float> _vertices;
    std::vector<std::uint32_t> _indices;
};

}  // namespace Engine
