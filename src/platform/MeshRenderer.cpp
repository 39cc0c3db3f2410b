/*
 * Finds the mesh through the MeshFilter on every call, caching nothing, so a swapped mesh or moved
 * object shows in the next bounds.
 */
#include "platform/MeshRenderer.h"

#include "platform/GameObject.h"

namespace Engine {

const Mesh* MeshRenderer::mesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->mesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    if (!m) return Bounds(transform().position(), Vector3(0));
    return m->bounds.Transformed(transform().localToWorldMatrix());
}

}  // namespace Engine
