/*
 * Runs a scene: checks its descriptor, owns its actors and cuts the time it is given into substeps
 * of the Bullet world. `simulate` asks `takeSubsteps` for a count, prepares every actor before
 * each substep and ends the step for all of them once. The sides of a closed scene are static
 * actors in the same list. The scene is also its own material, whose values `World` reads when it
 * solves contacts.
 */
#include "platform/physics/scene.h"

#include "platform/physics/checks.h"
#include "platform/physics/convert.h"

#include <algorithm>
#include <cmath>

namespace physics {
namespace {

/// Bullet does nothing in less time than about this.
constexpr NxReal MIN_SUBSTEP_TIME = 1e-6f;
constexpr NxU32 MAX_SUBSTEPS = 1000;

/// The part of a substep that may be missing, so that rounding does not postpone a whole one.
constexpr double SUBSTEP_SLACK = 1e-4;

/// The solid half-space beyond one side of a scene. Bullet's own plane claims all space for its
/// bounding box, which has every body tested against it in every step.
class BoundsPlane final : public btStaticPlaneShape {
public:
    /// `inward` is 1 or -1: the direction along the axis in which the scene lies.
    BoundsPlane(int axis, btScalar inward, btScalar position)
        : btStaticPlaneShape(btMatrix3x3::getIdentity()[axis] * inward, position * inward)
    {
        (inward > 0 ? _max : _min)[axis] = position;
    }

    void getAabb(const btTransform&, btVector3& min, btVector3& max) const override
    {
        min = _min;
        max = _max;
    }

private:
    // Twice the largest allowed coordinate, so that the box has depth even when the side lies at
    // `MAX_EXTENT`. For a side at x = 50 with `inward` -1, it runs from x = 50 to 2 *
    // `MAX_EXTENT`.
    btVector3 _max = btVector3(1, 1, 1) * 2 * MAX_EXTENT;
    // Computed from `_max`, which must stay declared before it.
    btVector3 _min = -_max;
};

// Null gives false; a box that is flat along an axis passes.
bool isBox(const NxBounds3* bounds)
{
    return bounds && isWithin(bounds->min, MAX_EXTENT) && isWithin(bounds->max, MAX_EXTENT) &&
           bounds->min.x <= bounds->max.x && bounds->min.y <= bounds->max.y &&
           bounds->min.z <= bounds->max.z;
}

} // namespace

std::unique_ptr<Scene> Scene::create(const NxSceneDesc& desc)
{
    // The chain stops at the first failure, so a refused descriptor gets one complaint. The
    // constructor relies on these checks: it reads `maxBounds` without testing it.
    const bool sound =
        expect(isWithin(desc.gravity, MAX_EXTENT), "The gravity is not finite or too large.") &&
        expect(isBetween(desc.maxTimestep, MIN_SUBSTEP_TIME, MAX_EXTENT) && desc.maxIter >= 1 &&
                   desc.maxIter <= MAX_SUBSTEPS,
               "The time step or the number of substeps is out of range.") &&
        expect(!desc.boundsPlanes || isBox(desc.maxBounds), "Bounds planes need finite bounds.") &&
        expect(!desc.groundPlane && desc.collisionDetection,
               "A scene always detects collisions and has no ground plane.");
    return sound ? std::make_unique<Scene>(desc) : nullptr;
}

Scene::Scene(const NxSceneDesc& desc)
    : _fixedStep(desc.timeStepMethod == NX_TIMESTEP_FIXED), _substepTime(desc.maxTimestep),
      _maxSubsteps(desc.maxIter), _world(toBullet(desc.gravity))
{
    if (desc.boundsPlanes)
        closeWithPlanes(*desc.maxBounds);
}

NxActor* Scene::createActor(const NxActorDesc& desc)
{
    std::unique_ptr<Actor> actor = Actor::create(_world, desc);
    return actor ? _actors.emplace_back(std::move(actor)).get() : nullptr;
}

void Scene::releaseActor(NxActor& actor)
{
    const auto released =
        std::erase_if(_actors, [&](const auto& own) { return own.get() == &actor; });
    expect(released == 1, "The actor is not in this scene.");
}

void Scene::simulate(NxReal elapsedTime)
{
    if (!expect(isBetween(elapsedTime, 0, MAX_EXTENT), "The time is negative or not finite."))
        return;

    // Leaves before `endStep`, so for the actors no step has taken place. A positive time too
    // short for a substep does reach `endStep`.
    if (elapsedTime == 0)
        return;

    const NxReal seconds = _fixedStep ? _substepTime : elapsedTime;
    // The count is taken once. Three substeps give the actors 3, 2 and 1, so each can tell how
    // much of the step is left.
    for (int substepsLeft = takeSubsteps(elapsedTime); substepsLeft > 0; --substepsLeft) {
        for (const auto& actor : _actors)
            actor->beginSubstep(seconds, substepsLeft);
        _world.step(seconds);
    }
    for (const auto& actor : _actors)
        actor->endStep();
}

bool Scene::fetchResults(NxSimulationStatus, bool, NxU32* errorState)
{
    if (errorState)
        *errorState = 0;
    return true;
}

NxMaterial* Scene::getMaterialFromIndex(NxU16 index)
{
    return expect(index == 0, "There is no such material.") ? this : nullptr;
}

void Scene::setRestitution(NxReal restitution)
{
    // `World` copies the value into each contact before solving, so a change also reaches contacts
    // that exist already.
    if (expect(isBetween(restitution, 0, 1), "The restitution is not between 0 and 1."))
        _world.restitution = restitution;
}

void Scene::setDynamicFriction(NxReal friction)
{
    if (expect(isBetween(friction, 0, MAX_EXTENT), "The friction is negative or not finite."))
        _world.friction = friction;
}

void Scene::closeWithPlanes(const NxBounds3& bounds)
{
    const auto addPlane = [this](int axis, btScalar inward, btScalar position) {
        auto plane = std::make_shared<BoundsPlane>(axis, inward, position);
        _actors.push_back(std::make_unique<Actor>(_world, std::move(plane), nullptr));
    };
    // The lower side faces up its axis and the upper side down it, which puts the solid halves
    // outside the bounds.
    for (int axis = 0; axis < 3; ++axis) {
        addPlane(axis, 1, bounds.min[axis]);
        addPlane(axis, -1, bounds.max[axis]);
    }
}

/// Substeps beyond `_maxSubsteps` are dropped: catching up later would only fall further behind.
int Scene::takeSubsteps(NxReal elapsedTime)
{
    // A shorter time is lost, not carried over.
    if (!_fixedStep)
        return elapsedTime >= MIN_SUBSTEP_TIME ? 1 : 0;

    // With substeps of 0.02 s, a step of 0.05 s gives 2.5, so 2 are due and 0.01 s stays. The next
    // 0.05 s makes 0.06 s and 3 are due. The slack may round up, which leaves the carried time
    // slightly negative.
    _carriedTime += elapsedTime;
    const double due = std::floor(_carriedTime / _substepTime + SUBSTEP_SLACK);
    _carriedTime -= due * _substepTime;
    // Limited only after all due time was subtracted: of 20 due with a limit of 8, 12 are gone for
    // good. Taking the minimum first also keeps the cast within an `int`.
    return static_cast<int>(std::min<double>(due, _maxSubsteps));
}

} // namespace physics
