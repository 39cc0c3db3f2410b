// Meshes put together in code, vertex by vertex, with every attribute filled.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Mesh.h"

namespace Brascotto::Art {

class MeshBuilder {
public:
    explicit MeshBuilder(Engine::Mesh& mesh) : _m(mesh) {}

    // adds a vertex and returns its index
    std::uint32_t Vertex(const Engine::Vector3& p, const Engine::Vector3& n, const Engine::Vector2& uv,
                         const Engine::Color& c = Engine::Color::White());
    // A triangle turned to face along `facing` (counter-clockwise seen from
    // there), so callers need not work out each one's winding.
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c, const Engine::Vector3& facing);
    // a, b, c, d around the quad's edge
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, const Engine::Vector3& facing);
    // bounds around the vertices; call once the geometry is complete
    void Finish();

private:
    // the mesh being built; the caller owns it
    Engine::Mesh& _m;
};

// The engine's cube stretched to `size`: four corners per face, the faces in
// the cube's order, each with the cube's texture square. Callers re-colour or
// re-map a face by its normal.
Engine::MeshPtr StretchedCube(std::string name, const Engine::Vector3& size);

}  // namespace Brascotto::Art
