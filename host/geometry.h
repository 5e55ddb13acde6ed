#pragma once

#include "foundation/engine.h"
#include "host/canvas.h"
#include "host/material.h"

#include <limits>
#include <optional>
#include <vector>

namespace host {

/// A box along the axes; empty at first.
struct Bounds {
    glm::vec3 inf{std::numeric_limits<float>::max()};
    glm::vec3 sup{std::numeric_limits<float>::lowest()};

    void include(const glm::vec3& point)
    {
        inf = glm::min(inf, point);
        sup = glm::max(sup, point);
    }
};

/// A mesh record with the arrays that it points at, all zero at first.
class MeshRecord final : public engine::MeshData {
public:
    MeshRecord(std::uint32_t vertexCount, std::uint32_t triangleCount);

private:
    std::unique_ptr<Vector3f[]> _vertices;
    std::unique_ptr<engine::MeshTriangle[]> _triangles;
};

/// Triangles of one shader.
class Geometry final : public engine::IGeometry {
public:
    Geometry(Canvas& canvas, std::span<const Vertex> vertices, std::vector<glm::uvec3> triangles,
             const Shader& shader);

    Vector3f getInf() override;
    Vector3f getSup() override;
    int getShaderCount() override { return 1; }
    engine::IShader* getShader(int index) override { return index == 0 ? &_shader : nullptr; }
    engine::MeshData* getMeshData() override;
    /// This host keeps one form of a mesh.
    engine::MeshData* getMeshDataAlt() override { return getMeshData(); }
    /// A change to a shader shows at once in this host.
    void refresh() override {}

    const Bounds& bounds() const { return _bounds; }

    /// Geometry that glows and has no texture lights up what is around it, from its centre.
    std::optional<Canvas::Lamp> asLamp() const;

    void draw(std::span<const glm::mat4> joints) const;

private:
    Canvas& _canvas;
    std::vector<Vector3f> _positions;
    std::vector<glm::uvec3> _triangles;
    Bounds _bounds;
    Shader _shader;
    std::unique_ptr<Canvas::Resource> _mesh;
};

} // namespace host
