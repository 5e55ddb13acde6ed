/*
 * Keeps a mesh in two forms: a canvas resource for drawing, and positions and triangles in main
 * memory for callers that ask for mesh data. The bounds are gathered once, at construction, and
 * also give the place of a lamp.
 */
#include "host/geometry.h"

#include "host/convert.h"

#include <algorithm>

namespace host {

MeshRecord::MeshRecord(std::uint32_t vertexCount, std::uint32_t triangleCount)
    : MeshData{vertexCount, triangleCount, 0, nullptr, nullptr},
      _vertices(std::make_unique<Vector3f[]>(vertexCount)),
      _triangles(std::make_unique<engine::MeshTriangle[]>(triangleCount))
{
    // The base is initialised before the arrays exist, so its pointers start null and are set
    // here.
    vertices = _vertices.get();
    triangles = _triangles.get();
}

// The mesh is created from the member `_triangles`, since the parameter has been moved from by
// then. That needs `_triangles` declared before `_mesh`.
Geometry::Geometry(Canvas& canvas, std::span<const Vertex> vertices,
                   std::vector<glm::uvec3> triangles, const Shader& shader)
    : _canvas(canvas), _triangles(std::move(triangles)), _shader(shader),
      _mesh(canvas.createMesh(vertices, _triangles))
{
    _positions.reserve(vertices.size());
    for (const Vertex& vertex : vertices) {
        _positions.push_back(toEngine(vertex.position));
        _bounds.include(vertex.position);
    }
}

Vector3f Geometry::getInf()
{
    return toEngine(_bounds.inf);
}

Vector3f Geometry::getSup()
{
    return toEngine(_bounds.sup);
}

engine::MeshData* Geometry::getMeshData()
{
    // A fresh copy on each call, which the caller gives back through `Engine::releaseMeshData`.
    // Changes to it do not reach the geometry.
    auto* record = new MeshRecord(static_cast<std::uint32_t>(_positions.size()),
                                  static_cast<std::uint32_t>(_triangles.size()));
    std::ranges::copy(_positions, record->vertices);
    std::ranges::transform(_triangles, record->triangles, [](const glm::uvec3& corners) {
        return engine::MeshTriangle{{corners.x, corners.y, corners.z}, 0};
    });
    return record;
}

std::optional<Canvas::Lamp> Geometry::asLamp() const
{
    const Canvas::Surface& surface = _shader.surface();
    if (surface.baseTexture || surface.glow == glm::vec3(0))
        return std::nullopt;
    // Still in the geometry's own space; the clump takes it to the world. A box from (0, 0, 0) to
    // (2, 4, 6) puts the lamp at (1, 2, 3).
    return Canvas::Lamp{(_bounds.inf + _bounds.sup) * 0.5f, surface.colour * surface.glow};
}

void Geometry::draw(std::span<const glm::mat4> joints) const
{
    _canvas.draw(*_mesh, _shader.surface(), joints);
}

} // namespace host
