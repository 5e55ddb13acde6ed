#pragma once

#include "platform/physics/world.h"

#include <NxPhysics.h>

#include <memory>
#include <optional>

namespace physics {

/// An actor and its one shape. It is part of the world for as long as it lives.
class Actor final : public NxActor, private NxTriangleMeshShape {
public:
    /// Null, with a report, if the descriptor is refused.
    static std::unique_ptr<Actor> create(World& world, const NxActorDesc& desc);

    /// `body` is null for a static actor.
    Actor(World& world, std::shared_ptr<btCollisionShape> shape, const NxBodyDesc* body);
    ~Actor();

    NxMat34 getGlobalPose() const override;
    NxVec3 getGlobalPosition() const override;
    NxVec3 getLinearVelocity() const override;
    NxVec3 getAngularVelocity() const override;
    NxReal getMass() const override { return _desc.mass; }
    NxShape* const* getShapes() const override { return &_asShape; }

    void setGlobalPose(const NxMat34& pose) override;
    void setGlobalPosition(const NxVec3& position) override;
    void setLinearVelocity(const NxVec3& velocity) override;
    void addForce(const NxVec3& force, NxForceMode mode, bool wakeUp) override;
    void addTorque(const NxVec3& torque, NxForceMode mode, bool wakeUp) override;
    void moveGlobalPose(const NxMat34& pose) override;

    /// Applies this substep's share of what was asked of the body. `substepsLeft` includes it.
    void beginSubstep(btScalar seconds, int substepsLeft);
    void endStep();

private:
    /// What was added along, or about, the world's axes and is still to be delivered.
    struct Load {
        btVector3 force{0, 0, 0};
        btVector3 impulse{0, 0, 0};

        btVector3 takeImpulse(btScalar seconds, int substepsLeft);
    };

    NxTriangleMeshShape* isTriangleMesh() override;

    bool expectDynamic() const;
    void add(Load& load, const NxVec3& amount, NxForceMode mode);
    void approachTarget(int substepsLeft);

    World& _world;
    const NxBodyDesc _desc;
    const std::shared_ptr<btCollisionShape> _shape;
    NxShape* const _asShape = this;
    btRigidBody _body;
    Load _linearLoad;
    Load _angularLoad;
    /// Where a kinematic body is to be after the next step.
    std::optional<btTransform> _target;
};

} // namespace physics
