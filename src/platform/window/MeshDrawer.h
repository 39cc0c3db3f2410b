// Draws meshes: the opaque ones of a draw list in its order, with runs of small
// meshes of one material merged into one draw call (their vertices moved to
// the world on the CPU costs less than a call each), and single meshes, opaque
// or blended, one call each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/window/DrawList.h"
#include "platform/window/StreamGeometry.h"

namespace Engine {

struct GlFrame;

class MeshDrawer {
public:
    // needs the GL context current
    void Init();
    // the list's opaque meshes, in the order SortOpaque left them
    void DrawOpaque(GlFrame& frame, const DrawList& list);
    // one mesh in one draw call; blended ones test depth but never write it
    void DrawMesh(GlFrame& frame, const GlMeshCache::GpuMesh& mesh, const Material* material, const Matrix4& model,
                  const Area& area, bool blended);

private:
    // whether a run of opaque meshes can go through one merged draw
    static bool Mergeable(const DrawList::Opaque& o);
    // the list's opaque meshes [first, end), of one material, in one draw call
    void DrawMerged(GlFrame& frame, const DrawList& list, std::size_t first, std::size_t end);

    // the merged meshes' vertices (GlMeshCache's layout) and triangles, in world space
    StreamGeometry _geometry;
    std::vector<float> _vertices;
    std::vector<std::uint32_t> _indices;
};

}  // namespace Engine
