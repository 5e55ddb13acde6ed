// A physics runtime in which nothing moves, and which records what is asked of it. A test links it
// in place of the real one.
#pragma once

#include "tests/support/trace.h"

#include <NxPhysics.h>

struct FakeActor final : NxActor, NxTriangleMeshShape {
    NxMat34 getGlobalPose() const override { return pose; }
    NxVec3 getGlobalPosition() const override { return pose.t; }
    NxVec3 getLinearVelocity() const override { return velocity; }
    NxVec3 getAngularVelocity() const override { return spin; }
    NxReal getMass() const override { return mass; }
    NxShape* const* getShapes() const override { return &shape; }
    void setGlobalPose(const NxMat34& newPose) override { pose = newPose; }
    void setGlobalPosition(const NxVec3& position) override { pose.t = position; }
    void setLinearVelocity(const NxVec3& newVelocity) override { velocity = newVelocity; }
    void addForce(const NxVec3& force, NxForceMode mode, bool wakeUp) override;
    void addTorque(const NxVec3& torque, NxForceMode mode, bool wakeUp) override;
    void moveGlobalPose(const NxMat34& newPose) override { pose = newPose; }

    NxTriangleMeshShape* isTriangleMesh() override;

    NxMat34 pose;
    NxVec3 velocity;
    NxVec3 spin;
    NxReal mass = 0;
    NxShape* const shape = this;
};

/// The actors of the newest scene, in the order in which they were created.
FakeActor& fakeActor(int index);
