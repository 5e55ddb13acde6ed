#pragma once

#include "platform/physics/actor.h"
#include "platform/physics/world.h"

#include <NxPhysics.h>

#include <memory>
#include <vector>

namespace physics {

/// A scene and its one material.
class Scene final : public NxScene, private NxMaterial {
public:
    /// Null, with a report, if the descriptor is refused.
    static std::unique_ptr<Scene> create(const NxSceneDesc& desc);

    explicit Scene(const NxSceneDesc& desc);

    NxActor* createActor(const NxActorDesc& desc) override;
    void releaseActor(NxActor& actor) override;
    void simulate(NxReal elapsedTime) override;
    void flushStream() override {}
    bool fetchResults(NxSimulationStatus status, bool block, NxU32* errorState) override;
    NxMaterial* getMaterialFromIndex(NxU16 index) override;
    void finishStep() override {}

private:
    void setRestitution(NxReal restitution) override;
    void setStaticFriction(NxReal) override {}
    void setDynamicFriction(NxReal friction) override;

    void closeWithPlanes(const NxBounds3& bounds);
    int takeSubsteps(NxReal elapsedTime);

    const bool _fixedStep;
    const NxReal _substepTime;
    const NxU32 _maxSubsteps;
    /// Seconds that were given and not yet simulated.
    double _carriedTime = 0;

    World _world;
    std::vector<std::unique_ptr<Actor>> _actors;
};

} // namespace physics
