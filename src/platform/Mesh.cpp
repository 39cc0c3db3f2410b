// Winding: a triangle is counter-clockwise as seen from the side its normal
// points to. In the left-handed world the cross product's formula gives the
// normal pointing away from the side where (a, b, c) run counter-clockwise,
// so the face normal here is (c - a) x (b - a).
#include "platform/Mesh.h"

namespace Engine {

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    Vector3 mn = vertices.front(), mx = vertices.front();
    for (const Vector3& v : vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    bounds.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    const std::size_t n = vertices.size();
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t ia = indices[t], ib = indices[t + 1], ic = indices[t + 2];
        if (ia >= n || ib >= n || ic >= n) continue;
        const Vector3& a = vertices[ia];
        // unnormalised, so bigger faces weigh more at a shared vertex
        const Vector3 face = glm::cross(vertices[ic] - a, vertices[ib] - a);
        normals[ia] += face;
        normals[ib] += face;
        normals[ic] += face;
    }
    for (Vector3& v : normals) {
        const float len = glm::length(v);
        // a vertex on no triangle faces the default camera
        v = len > 0 ? v / len : Vector3(0, 0, -1);
    }
    ++version;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    const float x = width * 0.5f, y = height * 0.5f;
    // in the xy plane, facing -z (towards a camera at the origin's front)
    m->vertices = {{-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}};
    m->normals.assign(4, Vector3(0, 0, -1));
    m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m->indices = {0, 1, 2, 0, 2, 3};
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Cube(float size) {
    auto m = std::make_shared<Mesh>();
    m->name = "Cube";
    const float h = size * 0.5f;
    // each face: its outward normal and its up direction as seen from outside
    const Vector3 faces[6][2] = {{{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}},
                                 {{1, 0, 0}, {0, 1, 0}},  {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}}};
    for (const auto& f : faces) {
        const Vector3 n = f[0], up = f[1];
        // right as seen from outside; with the formula's handedness that is n x up
        const Vector3 right = glm::cross(n, up);
        const auto base = static_cast<std::uint32_t>(m->vertices.size());
        const Vector3 c = n * h, r = right * h, u = up * h;
        m->vertices.insert(m->vertices.end(), {c - r - u, c + r - u, c + r + u, c - r + u});
        m->normals.insert(m->normals.end(), 4, n);
        m->uv.insert(m->uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m->RecalculateBounds();
    return m;
}

}  // namespace Engine
