/*
 * Turns the live renderers into two lists for one camera, opaque meshes and blended things, whose
 * entries index one shared array of poses. Collect drops what is disabled, masked out, empty,
 * behind the cut, invisible or out of view, and what is left gets a pose and an entry. The sorts
 * then work on what Collect left; they move entries but not poses, so the model indices stay
 * right.
 */
#include "platform/window/DrawList.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/window/DrawBatch.h"
#include "platform/window/GlFrame.h"

namespace Engine {
namespace {

// drawn a little larger than the box the renderer reports: the physics pose and
// the edge of the view never disagree by enough to make something pop
constexpr float CullMargin = 0.02f, CullMarginMin = 0.05f;

// the mesh to draw for one at this pose: its coarser stand-in while it shows small enough
const Mesh& DetailFor(const View& view, const Mesh& mesh, const Matrix4& model, const Vector3& center) {
    // Written as a negated test so that a NaN threshold also keeps the full mesh.
    if (!mesh.coarser || !(mesh.coarserBelowPixels > 0)) return mesh;
    const float w = (view.viewProjection * Vector4(center, 1.0f)).w;
    // The size on screen is found by dividing by w, which means nothing for a centre this near the
    // eye or behind it.
    if (!(w > View::NearW)) return mesh;
    // the model's largest scale: a unit of the mesh spans that many world units at most
    const float scale =
        std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
    // With 800 pixels per unit, scale 2 and w 40, a mesh unit shows as 40 pixels: a threshold of
    // 50 takes the coarser mesh, one of 30 does not.
    return view.pixelsPerUnit * scale / w < mesh.coarserBelowPixels ? *mesh.coarser : mesh;
}

// the alpha a renderer's brightest pixel is drawn with, before its texture
float AlphaOf(const Renderer& r, float materialAlpha) {
    switch (r.kind()) {
        case RendererKind::Sprite:
            return materialAlpha * static_cast<const SpriteRenderer&>(r).color.a;
        case RendererKind::Text:
            return materialAlpha * static_cast<const TextMesh&>(r).color.a;
        case RendererKind::Line: {
            const auto& line = static_cast<const LineRenderer&>(r);
            // A line that is clear at one end still shows at the other, so the larger alpha
            // decides.
            return materialAlpha * std::max(line.startColor.a, line.endColor.a);
        }
        // The particles' own colours are not looked at, so only the material's alpha can rule a
        // system out.
        case RendererKind::Mesh:
        case RendererKind::Particles:
            break;
    }
    return materialAlpha;
}

}  // namespace

Matrix4 DrawList::DrawnMatrix(const Transform& t) { return t.gameObject().scene().physics().RenderMatrix(t); }

void DrawList::Reserve() {
    opaque.reserve(512);
    blended.reserve(4096);
    models.reserve(4096);
}

void DrawList::Collect(const Camera& camera, GlFrame& frame, const SortCut* hidden,
                       std::vector<const Renderer*>& drawn) {
    // The three lists start afresh but keep their capacity; drawn is not cleared, so the caller's
    // entries from before stay in it.
    opaque.clear();
    blended.clear();
    models.clear();
    const View& view = frame.view;
    const auto& all = Renderer::All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        Renderer* r = all[i];
        if (!r->isActiveAndEnabled()) continue;
        const int layer = r->gameObject().layer();
        if (!InMask(camera.cullingMask, layer)) continue;

        const RendererKind kind = r->kind();
        const MaterialPtr& material = r->drawnMaterial();
        const GlMeshCache::GpuMesh* gpu = nullptr;
        const MeshFilter* filter = nullptr;
        if (kind == RendererKind::Mesh) {
            filter = r->GetComponent<MeshFilter>();
            if (!filter || !filter->mesh) continue;
            // Uploads the mesh if it changed, and gives null when it has no triangle to draw.
            gpu = frame.meshes.Get(filter->mesh);
            if (!gpu) continue;
        } else if (kind == RendererKind::Particles && static_cast<const ParticleSystem*>(r)->particleCount() == 0) {
            continue;
        }
        // A mesh without a material counts as opaque.
        const bool opaqueMesh = OpaqueMesh(*r, material);
        const int sortingLayer = SortingLayers::Order(r->sortingLayerName);
        // under the picture: neither drawn nor sorted
        if (!opaqueMesh && hidden && hidden->Behind(sortingLayer, r->sortingOrder)) continue;
        // blending with alpha 0 changes no pixel (the batch rounds alpha to bytes, meshes take it as is)
        const float alpha = AlphaOf(*r, material ? material->color.a : 1.0f);
        // An alpha of 0.001 becomes 0.755 in the byte rounding and is cut to 0, so a sprite is
        // skipped, while a mesh with the same alpha is still drawn.
        if (!opaqueMesh && (kind == RendererKind::Mesh ? !(alpha > 0) : DrawBatch::Invisible(alpha))) {
            ++frame.stats.invisible;
            continue;
        }

        // the pose it is drawn at, and its box moved there from the one its transform gives
        Bounds b = r->bounds();
        Matrix4 model(1.0f);
        // These have their vertices in world space already, so the model matrix stays the identity
        // and the box is used as reported.
        const bool worldSpace = kind == RendererKind::Particles ||
                                (kind == RendererKind::Line && static_cast<const LineRenderer*>(r)->useWorldSpace);
        if (!worldSpace) {
            model = DrawnMatrix(r->transform());
            const Matrix4 placed = r->transform().localToWorldMatrix();
            // The inverse takes the box back out of the transform's pose and model puts it in the
            // drawn one: placed at x 5 but drawn at 4.5, it moves by -0.5.
            if (model != placed) b = b.Transformed(model * glm::inverse(placed));
        }
        // An extent of 10 is tested as 10.25; a flat box with extent 0 still gets 0.05.
        if (!view.Visible(b.center, b.extents + glm::abs(b.extents) * CullMargin + CullMarginMin)) {
            ++frame.stats.culled;
            continue;
        }
        // Taken before the push, so it is the index the pose is about to get.
        const auto modelIndex = static_cast<std::uint32_t>(models.size());
        models.push_back(model);
        drawn.push_back(r);
        const Area area = kind == RendererKind::Mesh ? view.BoxArea(b) : Area{};
        const Mesh* cpu = nullptr;
        if (kind == RendererKind::Mesh) {
            const MeshPtr& mesh = filter->mesh;
            cpu = &DetailFor(view, *mesh, model, b.center);
            if (cpu != mesh.get()) {
                if (const GlMeshCache::GpuMesh* coarse = frame.meshes.Get(mesh->coarser)) {
                    gpu = coarse;
                    ++frame.stats.coarser;
                } else {
                    // The coarser mesh has nothing to draw: go back to the full one, so that cpu
                    // and gpu describe the same mesh.
                    cpu = mesh.get();
                }
            }
        }
        if (opaqueMesh) {
            opaque.push_back({static_cast<const MeshRenderer*>(r), gpu, cpu, material.get(), view.DepthOf(b.center), 0,
                              modelIndex, area});
            continue;
        }
        blended.push_back({r, kind, sortingLayer, r->sortingOrder, view.DepthOf(b.center),
                           static_cast<std::uint32_t>(i), gpu, modelIndex, area});
    }
}

void DrawList::SortOpaque() {
    // Depth order must come first: the group numbers below are places in it. Materials A B A B C,
    // near to far, get groups 0 1 0 1 4 and end as A A B B C.
    std::sort(opaque.begin(), opaque.end(), [](const Opaque& a, const Opaque& b) { return a.depth < b.depth; });
    for (std::uint32_t i = 0; i < opaque.size(); ++i) {
        opaque[i].group = i;
        for (std::uint32_t j = 0; j < i; ++j)
            if (opaque[j].material == opaque[i].material) {
                opaque[i].group = opaque[j].group;
                break;
            }
    }
    // Stable, so each group keeps the front to back order of the first sort.
    std::stable_sort(opaque.begin(), opaque.end(), [](const Opaque& a, const Opaque& b) { return a.group < b.group; });
}

void DrawList::SortBlended() {
    std::sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        // Each renderer has at most one entry, so sequences differ and no two entries tie;
        // std::sort alone could swap equal ones from frame to frame.
        return a.sequence < b.sequence;
    });
}

}  // namespace Engine
