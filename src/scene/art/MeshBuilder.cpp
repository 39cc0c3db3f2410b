/*
 * Appends geometry to a mesh the caller owns: Vertex hands out the indices that Tri and Quad take,
 * and Finish closes the work. Corners must therefore be added before the triangles that use them.
 */
#include "scene/art/MeshBuilder.h"

#include <utility>

namespace Brascotto::Art {

std::uint32_t MeshBuilder::Vertex(const Engine::Vector3& p, const Engine::Vector3& n, const Engine::Vector2& uv,
                                  const Engine::Color& c) {
    _m.vertices.push_back(p);
    _m.normals.push_back(n);
    _m.uv.push_back(uv);
    _m.colors.push_back(c);
    // The four arrays grow together, so one index serves position, normal, uv and colour.
    return static_cast<std::uint32_t>(_m.vertices.size() - 1);
}

void MeshBuilder::Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Engine::Vector3& facing) {
    // the engine's winding: (c - a) x (b - a) is the face's normal
    const Engine::Vector3& pa = _m.vertices[a];
    const Engine::Vector3 face = glm::cross(_m.vertices[c] - pa, _m.vertices[b] - pa);
    // A dot product of zero, from a flat triangle or one edge-on to facing, keeps the order given.
    if (glm::dot(face, facing) < 0) std::swap(b, c);
    _m.indices.insert(_m.indices.end(), {a, b, c});
}

void MeshBuilder::Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                       const Engine::Vector3& facing) {
    Tri(a, b, c, facing);
    Tri(a, c, d, facing);
}

void MeshBuilder::Finish() {
    _m.RecalculateBounds();
    ++_m.version;
}

Engine::MeshPtr StretchedCube(std::string name, const Engine::Vector3& size) {
    auto mesh = Engine::Mesh::Cube(1);
    mesh->name = std::move(name);
    // Scaling each axis by a positive size leaves the cube's face normals true, so they stay
    // untouched.
    for (Engine::Vector3& v : mesh->vertices) v *= size;
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace Brascotto::Art
