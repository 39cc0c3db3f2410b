// Triangle meshes built in code.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Bounds.h"
#include "platform/Math.h"

namespace Engine {

struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    // one per vertex, or empty (then RecalculateNormals)
    std::vector<Vector3> normals;
    // one per vertex, or empty
    std::vector<Vector2> uv;
    // one per vertex, or empty (white)
    std::vector<Color> colors;
    // three per triangle, counter-clockwise seen from the side the normal points to
    std::vector<std::uint32_t> indices;
    // local-space box around the vertices; RecalculateBounds keeps it right
    Bounds bounds;
    // A simpler stand-in of the same shape, drawn instead while one unit of this
    // mesh spans fewer than coarserBelowPixels screen pixels (at its bounds'
    // centre). Only what is drawn changes: bounds and everything else stay this mesh's.
    std::shared_ptr<Mesh> coarser;
    float coarserBelowPixels = 0;
    // bumped when the geometry changes so the backend uploads again
    std::uint32_t version = 1;
    mutable unsigned backendHandle = 0;
    mutable std::uint32_t uploadedVersion = 0;

    void RecalculateBounds();
    void RecalculateNormals();

    // a few shapes for demos and tests
    static std::shared_ptr<Mesh> Quad(float width, float height);
    static std::shared_ptr<Mesh> Cube(float size);
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace Engine
