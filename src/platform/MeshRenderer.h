// A mesh in the world: MeshFilter holds it, MeshRenderer draws it.
#pragma once

#include "platform/Mesh.h"
#include "platform/Renderer.h"

namespace Engine {

class MeshFilter : public Component {
public:
    MeshPtr mesh;
};

class MeshRenderer : public Renderer {
public:
    MeshRenderer() : Renderer(RendererKind::Mesh) {}
    // the mesh of the MeshFilter on the same object, or null
    const Mesh* mesh() const;
    // the mesh's local bounds carried into the world; the object's position when there is no mesh
    Bounds bounds() const override;
};

}  // namespace Engine
