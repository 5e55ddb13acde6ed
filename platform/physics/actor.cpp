/*
 * Wraps a Bullet rigid body as a runtime actor that is static, kinematic or dynamic. Actor::create
 * checks the descriptor and builds the shape before the constructor puts the body into the world,
 * and the destructor takes it out. Forces, impulses and kinematic targets are only stored when
 * they are asked for. For each substep, beginSubstep delivers a share of them, and endStep must
 * follow the last one to drop the forces. Input that fails a check is reported and changes
 * nothing.
 */
#include "platform/physics/actor.h"

#include "platform/physics/checks.h"
#include "platform/physics/convert.h"
#include "platform/physics/mesh.h"

#include <cmath>

namespace physics {
namespace {

constexpr NxU32 MAX_SOLVER_ITERATIONS = 255;

/// How far the axes of a pose may be from unit length and right angles. It lets through a rotation
/// that was written down with two decimals.
constexpr btScalar ROTATION_TOLERANCE = 0.02f;

// Takes a single length or a vector, whichever isBetween accepts.
template <class Size>
bool expectSize(const Size& size, NxReal smallest = MIN_SIZE)
{
    return expect(isBetween(size, smallest, MAX_EXTENT), "A shape needs a positive, finite size.");
}

// Returns null after a report if the size, the mesh or the pairing with a body is refused.
std::shared_ptr<btCollisionShape> createShape(const NxShapeDesc* desc, bool hasBody)
{
    if (const auto* sphere = dynamic_cast<const NxSphereShapeDesc*>(desc)) {
        if (expectSize(sphere->radius))
            return std::make_shared<btSphereShape>(sphere->radius);
    } else if (const auto* box = dynamic_cast<const NxBoxShapeDesc*>(desc)) {
        // Bullet takes half extents, so the dimensions count from the centre to the faces.
        if (expectSize(box->dimensions))
            return std::make_shared<btBoxShape>(toBullet(box->dimensions));
    } else if (const auto* capsule = dynamic_cast<const NxCapsuleShapeDesc*>(desc)) {
        // The height is the distance between the centres of the two caps and may be 0, which
        // leaves a sphere. Radius 0.5 and height 1 make a capsule 2 long.
        if (expectSize(capsule->radius) && expectSize(capsule->height, 0))
            return std::make_shared<btCapsuleShape>(capsule->radius, capsule->height);
    } else {
        const auto* mesh = dynamic_cast<const NxTriangleMeshShapeDesc*>(desc);
        // The mesh is tested first, because meshData is read through it below.
        if (expect(mesh && mesh->meshData, "The shape has no mesh.") &&
            expect(!hasBody, "Only a static actor can have a mesh."))
            return static_cast<TriangleMesh*>(mesh->meshData)->shareShape();
    }
    return nullptr;
}

bool expectSoundBody(const NxBodyDesc& desc)
{
    // All zero asks the constructor to derive the inertia from the shape. A mixture such as (0, 1,
    // 1) is refused, since it is neither zero nor positive throughout.
    const NxVec3& inertia = desc.massSpaceInertia;
    return expect(isBetween(desc.mass, MIN_MASS, MAX_LOAD),
                  "A body needs a positive, finite mass.") &&
           expect(isWithin(inertia, 0) || isBetween(inertia, MIN_MASS, MAX_LOAD),
                  "A body's inertia must be zero, or positive and finite.") &&
           expect(isBetween(desc.linearDamping, 0, MAX_LOAD) &&
                      isBetween(desc.angularDamping, 0, MAX_LOAD),
                  "A body's damping must be finite and not negative.") &&
           expect(desc.solverIterationCount >= 1 &&
                      desc.solverIterationCount <= MAX_SOLVER_ITERATIONS,
                  "A body's solver iteration count is out of range.");
}

bool isRotation(const btMatrix3x3& basis)
{
    // For exact axes the product is the identity. An axis of (0.71, 0.71, 0) has a squared length
    // of 1.0082, so its error of 0.0082 passes; with 0.72 the error is 0.0368 and fails.
    const btMatrix3x3 error = basis.transposeTimes(basis) - btMatrix3x3::getIdentity();
    for (int row = 0; row < 3; ++row) {
        if (!isWithin(toNx(error[row]), ROTATION_TOLERANCE))
            return false;
    }
    // A mirrored basis also has unit axes at right angles, but its determinant is negative.
    return basis.determinant() > 0;
}

/// The pose with an exact rotation, or nothing and a report.
std::optional<btTransform> checkPose(const NxMat34& pose)
{
    const btTransform given = toBullet(pose);
    if (!expect(isWithin(pose.t, MAX_EXTENT), "The position is not finite or too far away.") ||
        !expect(isRotation(given.getBasis()), "The pose is no rotation."))
        return std::nullopt;
    // Going through a unit quaternion removes the error that the tolerance let in.
    return btTransform(given.getRotation().normalized(), given.getOrigin());
}

} // namespace

std::unique_ptr<Actor> Actor::create(World& world, const NxActorDesc& desc)
{
    if (!expect(desc.shapes.size() == 1, "An actor needs exactly one shape."))
        return nullptr;
    if (desc.body && !expectSoundBody(*desc.body))
        return nullptr;
    // The pointer turns into a flag here: any body, kinematic ones included, rules out a mesh.
    std::shared_ptr<btCollisionShape> shape = createShape(desc.shapes.front(), desc.body);
    if (!shape)
        return nullptr;

    auto actor = std::make_unique<Actor>(world, std::move(shape), desc.body);
    actor->userData = desc.userData;
    return actor;
}

Actor::Actor(World& world, std::shared_ptr<btCollisionShape> shape, const NxBodyDesc* body)
    : _world(world), _desc(body ? *body : NxBodyDesc{}), _shape(std::move(shape)),
      _body(/*mass=*/0, /*motionState=*/nullptr, _shape.get())
{
    // The body starts with mass 0, which is static to Bullet. This replaces the static flag with
    // the kinematic one; for a dynamic body, setMassProps clears it.
    if (_desc.flags & NX_BF_KINEMATIC) {
        _body.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    } else if (body) {
        btVector3 inertia = toBullet(_desc.massSpaceInertia);
        if (inertia.isZero())
            _shape->calculateLocalInertia(_desc.mass, inertia);
        _body.setMassProps(_desc.mass, inertia);
        // setMassProps sets the inertia along the body's own axes only. This brings the world's
        // version, which torques use, up to date.
        _body.updateInertiaTensor();
        _body.setFlags(0); // No gyroscopic force.
    }
    // Bullet would otherwise put a resting body to sleep. This is also why addForce and addTorque
    // can ignore their last argument.
    if (body)
        _body.setActivationState(DISABLE_DEACTIVATION);
    _world.add(_body, static_cast<int>(_desc.solverIterationCount));
}

Actor::~Actor()
{
    // Must come before the members go, as the world still refers to the body.
    _world.remove(_body);
}

NxMat34 Actor::getGlobalPose() const
{
    return toNx(_body.getWorldTransform());
}

NxVec3 Actor::getGlobalPosition() const
{
    return toNx(_body.getCenterOfMassPosition());
}

NxVec3 Actor::getLinearVelocity() const
{
    return toNx(_body.getLinearVelocity());
}

NxVec3 Actor::getAngularVelocity() const
{
    return toNx(_body.getAngularVelocity());
}

void Actor::setGlobalPose(const NxMat34& pose)
{
    // Kinematic and dynamic bodies both pass.
    if (!expect(!_body.isStaticObject(), "A static actor cannot be moved."))
        return;
    if (const auto checked = checkPose(pose))
        _world.teleport(_body, *checked);
}

void Actor::setGlobalPosition(const NxVec3& position)
{
    // Keeps the rotation and shares the checks of setGlobalPose.
    setGlobalPose({getGlobalPose().M, position});
}

void Actor::setLinearVelocity(const NxVec3& velocity)
{
    if (expectDynamic() &&
        expect(isWithin(velocity, MAX_EXTENT), "The velocity is not finite or too large."))
        _body.setLinearVelocity(toBullet(velocity));
}

void Actor::addForce(const NxVec3& force, NxForceMode mode, bool)
{
    add(_linearLoad, force, mode);
}

void Actor::addTorque(const NxVec3& torque, NxForceMode mode, bool)
{
    add(_angularLoad, torque, mode);
}

void Actor::moveGlobalPose(const NxMat34& pose)
{
    if (!expect(_body.isKinematicObject(), "The actor is not kinematic."))
        return;
    // The body does not move until the next substep. A later call replaces the target, and a
    // refused pose leaves the earlier one standing.
    if (const auto checked = checkPose(pose))
        _target = checked;
}

void Actor::beginSubstep(btScalar seconds, int substepsLeft)
{
    if (_target)
        approachTarget(substepsLeft);
    // Such a body has no loads to deliver, since add refuses them.
    if (_body.isStaticOrKinematicObject())
        return;

    _body.applyCentralImpulse(_linearLoad.takeImpulse(seconds, substepsLeft));
    _body.applyTorqueImpulse(_angularLoad.takeImpulse(seconds, substepsLeft));
    // The exponential makes the damping independent of the number of substeps: 0.5 over one second
    // leaves about 61 % of the velocity, in one substep or in four. It can never turn the velocity
    // round.
    _body.setLinearVelocity(_body.getLinearVelocity() * std::exp(-_desc.linearDamping * seconds));
    _body.setAngularVelocity(_body.getAngularVelocity() *
                             std::exp(-_desc.angularDamping * seconds));
}

void Actor::endStep()
{
    // A force acts in full during every substep, so it is cleared only here. The impulses need no
    // clearing, as the last substep takes all that is left.
    _linearLoad.force.setZero();
    _angularLoad.force.setZero();
}

btVector3 Actor::Load::takeImpulse(btScalar seconds, int substepsLeft)
{
    // An impulse of 12 over three substeps goes out as 12 / 3, 8 / 2 and 4 / 1, which is 4 each
    // time.
    const btVector3 share = impulse / static_cast<btScalar>(substepsLeft);
    impulse -= share;
    return force * seconds + share;
}

NxTriangleMeshShape* Actor::isTriangleMesh()
{
    // The actor is its own shape object, so it answers for the Bullet shape it holds.
    return _shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE ? this : nullptr;
}

bool Actor::expectDynamic() const
{
    return expect(!_body.isStaticOrKinematicObject(), "The actor is not dynamic.");
}

void Actor::add(Load& load, const NxVec3& amount, NxForceMode mode)
{
    if (expectDynamic() &&
        expect(isWithin(amount, MAX_LOAD), "The force or torque is not finite or too large."))
        (mode == NX_FORCE ? load.force : load.impulse) += toBullet(amount);
}

/// Bullet derives a kinematic body's velocity from how its pose changed since the last substep.
void Actor::approachTarget(int substepsLeft)
{
    const btTransform& from = _body.getWorldTransform();
    // A share of the way that remains, not of the whole: with three substeps, 1/3, 1/2 and 1 cover
    // 3 metres in steps of 1 metre.
    const btScalar share = 1 / static_cast<btScalar>(substepsLeft);
    _body.setWorldTransform(btTransform(from.getRotation().slerp(_target->getRotation(), share),
                                        from.getOrigin().lerp(_target->getOrigin(), share)));
    // The last share is 1, so the body has arrived and stays there until a new target is set.
    if (substepsLeft == 1)
        _target.reset();
}

} // namespace physics
