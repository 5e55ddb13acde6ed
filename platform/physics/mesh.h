#pragma once

#include <NxPhysics.h>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace physics {

/// What travels through a stream from the cooker to the runtime.
struct CookedMesh {
    using Triangle = std::array<NxU32, 3>;

    std::vector<NxVec3> points;
    std::vector<Triangle> triangles;

    /// Why the mesh cannot be used, or null.
    const char* findFault() const;

    void store(NxStream& stream) const;
    /// Nothing if the stream holds something else.
    static std::optional<CookedMesh> read(const NxStream& stream);
};

/// A cooked mesh with its search tree and the angles of its inner edges.
class TriangleMesh final : public NxTriangleMesh,
                           public std::enable_shared_from_this<TriangleMesh> {
public:
    explicit TriangleMesh(CookedMesh mesh);

    /// The pointer keeps the whole mesh alive.
    std::shared_ptr<btCollisionShape> shareShape() { return {shared_from_this(), &_shape}; }

private:
    CookedMesh _mesh;
    btTriangleIndexVertexArray _arrays;
    btTriangleInfoMap _edges;
    btBvhTriangleMeshShape _shape;
};

} // namespace physics
