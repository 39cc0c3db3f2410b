// What one camera draws this frame, and in what order.
//
// Only renderers whose object's layer is in the camera's culling mask and
// whose world bounds, at the pose they are drawn at, touch the camera's view
// are collected. Blended things whose colour (material colour times their own)
// leaves nothing on screen, alpha 0, are not drawn at all; opaque meshes
// ignore alpha and always are.
//
// Opaque meshes are ordered with those of one material together, the groups
// front to back by their nearest mesh and front to back within: the depth test
// then spares the most. Everything blended (sprites, text, lines, particles and
// transparent meshes) goes by sorting layer, then sorting order, then back to
// front, then the order the renderers became live.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/Renderer.h"
#include "platform/window/GlMeshCache.h"
#include "platform/window/ScreenArea.h"

namespace Engine {

class Camera;
class MeshRenderer;
class Transform;
struct GlFrame;
struct Material;
struct Mesh;

// A place in the blended order, by sorting layer and order: what lies behind
// it (at it included) and what in front.
struct SortCut {
    int layer = 0, order = 0;
    bool Behind(int blendedLayer, int blendedOrder) const {
        return blendedLayer < layer || (blendedLayer == layer && blendedOrder <= order);
    }
};

class DrawList {
public:
    struct Opaque {
        const MeshRenderer* renderer;
        const GlMeshCache::GpuMesh* mesh;
        const Mesh* cpu;
        const Material* material;
        float depth;
        // the place of its material's nearest mesh in the frame's depth order
        std::uint32_t group;
        // into models
        std::uint32_t model;
        // the screen area of its bounds
        Area area;
    };
    struct Blended {
        Renderer* renderer;
        RendererKind kind;
        int layer;
        int order;
        // larger is farther
        float depth;
        // Renderer::All's order breaks ties
        std::uint32_t sequence;
        const GlMeshCache::GpuMesh* mesh;
        // into models: the pose it is drawn at
        std::uint32_t model;
        // meshes: the screen area of their bounds
        Area area;
    };

    // bodies are drawn between their last two physics steps, and what they carry with them
    static Matrix4 DrawnMatrix(const Transform& t);
    // on a layer that a camera's culling mask draws
    static bool InMask(std::uint32_t mask, int layer) { return layer >= 0 && layer <= 31 && ((mask >> layer) & 1u); }
    // drawn in the opaque pass, front to back, writing depth: a mesh whose material does not blend
    static bool OpaqueMesh(const Renderer& r, const MaterialPtr& material) {
        return r.kind() == RendererKind::Mesh && !(material && material->transparent);
    }

    void Reserve();
    // what the camera draws of the scene, seen by frame.view, each renderer
    // also added to drawn; with a cut, the blended things behind it are left
    // out (a picture holds them)
    void Collect(const Camera& camera, GlFrame& frame, const SortCut* hidden, std::vector<const Renderer*>& drawn);
    // the orders of the banner
    void SortOpaque();
    void SortBlended();

    std::vector<Opaque> opaque;
    std::vector<Blended> blended;
    // the poses things are drawn at
    std::vector<Matrix4> models;
};

}  // namespace Engine
