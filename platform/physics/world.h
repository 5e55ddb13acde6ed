#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace physics {

/// What Bullet's world is made of, in a base class so that it is there first and goes last.
struct WorldParts {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
};

/// Bullet's world with this runtime's rules for contacts and speeds.
class World final : private WorldParts, private btDiscreteDynamicsWorld {
public:
    explicit World(const btVector3& gravity);

    void add(btRigidBody& body, int solverIterations);
    void remove(btRigidBody& body);
    /// Puts a body somewhere else, without moving it through what lies between.
    void teleport(btRigidBody& body, const btTransform& pose);

    void step(btScalar seconds);

    /// What any two shapes meet with.
    btScalar friction = 0.35f;
    btScalar restitution = 0;

private:
    void solveConstraints(btContactSolverInfo& info) override;
    void integrateTransforms(btScalar seconds) override;

    void applyMaterial(btManifoldPoint& contact, const btRigidBody& a, const btRigidBody& b) const;
    void capSpeeds();
    void stopAtMeshes(btRigidBody& body, const btVector3& start) const;

    std::vector<btRigidBody*> _dynamicBodies;
    std::vector<btBvhTriangleMeshShape*> _meshes;
    /// Where each dynamic body was when the running step began.
    std::vector<btVector3> _starts;
};

} // namespace physics
