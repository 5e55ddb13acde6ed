/*
 * Builds a character from its element, steers its physics body and saves it. The constructor
 * clones a preloaded model, adds it to the scene's BSP, fits a capsule actor between two of its
 * frames, and then sets pose and velocity. On the pre-simulation event `steer` turns the actor
 * upright and applies the motion that a driver has set; the model follows through the behaviour.
 * When the scene announces its end, the character gives up its actor and its place in the BSP.
 */
#include "metagame/character.h"

#include "foundation/units.h"
#include "metagame/behaviour.h"
#include "metagame/ixml.h"
#include "metagame/metagame.h"
#include "metagame/normalmaps.h"
#include "metagame/scene.h"

#include <algorithm>
#include <cmath>

namespace {

// The frames that a model must have.
constexpr const char* FEET_FRAME = "Root";
constexpr const char* CROWN_FRAME = "Hair";
constexpr const char* SHOULDER_FRAME = "L_Arm_Joint";

/// Physics units.
constexpr float CAPSULE_RADIUS = 0.25f;

/// The sine of an angle that is rounding, and gives no direction.
constexpr float MIN_SINE = 1e-4f;

/// Anything less might be written as 0.00, which no later load could make a body of.
constexpr float MIN_SAVED_MASS = 0.01f;

// The upright controller: torque for a square degree of tilt, and for a radian a second of spin.
constexpr float ALIGNMENT_GAIN = 0.5f;
constexpr float SPIN_DAMPING_GAIN = -20;
/// The float just below the one nearest to pi.
constexpr float PI = 3.1415925f;

// From the shoulder to the camera, in engine units.
constexpr float CAMERA_BACK = 50;
constexpr float CAMERA_UP = 50;

constexpr AnimRange tervinIdle{0.15f, 6, AnimRange::REPEAT, 0.15f};
constexpr float IDLE_SPEED = 0.5f;

float sqr(float x)
{
    return x * x;
}

float sign(float x)
{
    return x < 0 ? -1.0f : x > 0 ? 1.0f : 0.0f;
}

} // namespace

float signedAngle(const NxVec3& a, const NxVec3& b, const NxVec3& reference)
{
    const float d = a.dot(b);
    // Rounding can take the product of two unit vectors just past 1 or -1, where `acos` has no
    // result.
    const float angle = d > 1 ? 0 : d < -1 ? 180 : std::acos(d) * 180 / PI;
    const NxVec3 crossTest = a.cross(b);
    // From x to y about z, the cross product is z and the result -90. Parallel and opposite
    // vectors have a zero cross product and give 0.
    return -sign(crossTest.dot(reference)) * angle;
}

void Motion::reset()
{
    impulse.set(0, 0, 0);
    extra.set(0, 0, 0);
    std::ranges::fill(flags, false);
}

// ---- Building, saving and ending --------------------------------------------

Character::Character(TiXmlElement* element, Node* parent)
    : Node(element, parent), _templateName(xml::getRequired(element, "template"))
{
    cloneTemplate();
    _scene = dynamic_cast<Scene*>(parent);
    if (!_scene)
        throw ccor::Exception("Attemption to create a Character node under non-Scene node.");
    _clumpInScene = engine::addToBsp(_clump.get(), _scene->getBsp());

    createBody(xml::getFloat(element, "mass"));
    requireFrame(SHOULDER_FRAME); // Now, rather than when a camera first follows the character.

    const NxMat34 pose = toNxMat34(xml::getMatrix4f(element, "pose"));
    const NxVec3 vel = toNxVec3(xml::getVector3f(element, "vel"));
    // The pose goes to the actor alone; the model follows when a behaviour updates.
    _nxActor->setGlobalPose(pose);
    _nxActor->setLinearVelocity(vel);

    // Last, so that listeners get a finished character. If anything above throws, the destructor
    // does not run and no end is announced.
    notify(EVENT_NODE_CREATED, nullptr, false);
}

Character::~Character()
{
    notify(EVENT_NODE_DESTROYED, nullptr, false);
    detach();
}

TiXmlElement Character::save()
{
    TiXmlElement characterEntry = Node::save();
    characterEntry.SetAttribute("template", _templateName.c_str());
    // The state comes from the actor, so saving needs a character that is still in its scene.
    xml::setFloat(&characterEntry, "mass", std::max(_nxActor->getMass(), MIN_SAVED_MASS),
                  xml::TWO_DECIMALS);
    xml::setMatrix4f(&characterEntry, "pose", toMatrix4f(_nxActor->getGlobalPose()),
                     xml::THREE_DECIMALS);
    xml::setVector3f(&characterEntry, "vel", toVector3f(_nxActor->getLinearVelocity()),
                     xml::TWO_DECIMALS);
    return characterEntry;
}

void Character::cloneTemplate()
{
    engine::IClump* templateClump = Metagame::_instance->findPreloadedClump(_templateName.c_str());
    if (!templateClump) {
        throw ccor::Exception("Character \"%s\" has the unknown template \"%s\"", getName(),
                              _templateName.c_str());
    }
    _clump.reset(templateClump->clone(getName()));
    if (!_clump) {
        throw ccor::Exception("Character \"%s\" gets no clone of the template \"%s\"", getName(),
                              _templateName.c_str());
    }
    _clump->forAllParts(setupNormalMaps, nullptr);
}

void Character::createBody(float mass)
{
    // Zero inertia lets PhysX derive the tensor from the shape and the mass.
    const NxBodyDesc nxBodyDesc{.massSpaceInertia{0, 0, 0},
                                .mass = mass,
                                .linearDamping = 0.1f,
                                .angularDamping = 0.33f,
                                .sleepLinearVelocity = 0.01f,
                                .flags = NX_BF_VISUALIZATION,
                                .solverIterationCount = 16};

    engine::IFrame* capsuleLowerPoint = requireFrame(FEET_FRAME);
    engine::IFrame* capsuleUpperPoint = requireFrame(CROWN_FRAME);
    NxCapsuleShapeDesc nxCapsuleDesc;
    Matrix4f capsuleTransform;
    computeCapsule(capsuleLowerPoint->getWorldMatrix(), capsuleUpperPoint->getWorldMatrix(),
                   nxCapsuleDesc, capsuleTransform);

    // The descriptors are linked by pointer and must live until `createActor` returns. `userData`
    // leads from the actor back to this node.
    const NxActorDesc nxActorDesc{.body = &nxBodyDesc, .userData = this, .shapes{&nxCapsuleDesc}};
    NxScene* nxScene = _scene->getNxScene();
    _nxActor = {nxScene->createActor(nxActorDesc), {nxScene}};
    if (!_nxActor) {
        throw ccor::Exception("Character \"%s\" gets no physics actor with a \"mass\" of %g",
                              getName(), mass);
    }
    // Taken before the constructor sets the pose, while model and capsule still stand as they were
    // fitted.
    _poseOffset = PoseOffset(capsuleTransform, _clump->getFrame()->getWorldMatrix());
}

void Character::computeCapsule(const Matrix4f& lower, const Matrix4f& upper,
                               NxCapsuleShapeDesc& nxCapsuleDesc, Matrix4f& capsuleTransform)
{
    Vector3f capsuleUp = upper.position() - lower.position();
    // Halved before `normalize` below, which cuts `capsuleUp` to unit length and returns the
    // length it had.
    const Vector3f capsulePos = lower.position() + capsuleUp * 0.5f;
    const float length = capsuleUp.normalize() * TO_PHYSICS_UNITS;
    nxCapsuleDesc.radius = CAPSULE_RADIUS;
    // The height leaves out the two round ends: a length of 1.8 makes 1.3, and anything up to 0.5
    // makes 0, a sphere.
    nxCapsuleDesc.height = std::max(length - 2 * CAPSULE_RADIUS, 0.0f);

    Vector3f capsuleRight = cross(capsuleUp, normalized(lower.at()));
    // The length of this cross product is the sine of the angle between the two directions; near 0
    // they are parallel and settle no sideways axis.
    if (capsuleRight.normalize() < MIN_SINE) {
        throw ccor::Exception(
            "Character \"%s\" needs the z axis of the frame \"%s\" to point forward, "
            "not along the line to \"%s\"",
            getName(), FEET_FRAME, CROWN_FRAME);
    }
    // Crossing again gives a forward axis square to the capsule, even if the z axis of the lower
    // frame leans.
    const Vector3f capsuleAt = normalized(cross(capsuleRight, capsuleUp));
    capsuleTransform = Matrix4f::fromAxes(capsuleRight, capsuleUp, capsuleAt, capsulePos);
}

engine::IFrame* Character::requireFrame(const char* name)
{
    if (engine::IFrame* frame = Metagame::_iEngine->findFrame(_clump->getFrame(), name))
        return frame;
    throw ccor::Exception("Character \"%s\" finds no frame \"%s\" in the template \"%s\"",
                          getName(), name, _templateName.c_str());
}

/// Leaves the scene for good. Only the model is kept.
void Character::detach()
{
    // Both handles reach into the scene, so they go before the pointer to it. From here on
    // `getNxActor` gives null and the pre-simulation event does nothing.
    _clumpInScene.reset();
    _nxActor.reset();
    _scene = nullptr;
}

// ---- Living -----------------------------------------------------------------

void Character::onIdle()
{
    if (!getAction())
        setAction(behaviour::Idle::createWithRange(this, &tervinIdle, IDLE_SPEED));
}

void Character::onEvent(Node* sender, int event, void* arg)
{
    switch (event) {
    case EVENT_NODE_DESTROYED:
        if (sender == _scene)
            detach();
        break;
    case EVENT_FIND_CHARACTER:
        // `arg` must point to a `std::string`; the answer goes straight to the node that asked.
        if (*static_cast<const std::string*>(arg) == getName())
            sender->sendEvent(this, EVENT_CHARACTER_FOUND, arg);
        break;
    case EVENT_PRE_SIMULATE:
        if (_nxActor)
            steer();
        break;
    }
}

Vector3f Character::getCameraReference()
{
    engine::IFrame* root = _clump->getFrame();
    const Vector3f referencePos = requireFrame(SHOULDER_FRAME)->getPosition();
    const Vector3f clumpAt = normalized(root->getAt());
    const Vector3f clumpUp = normalized(root->getUp());
    // Equal steps back and up put the camera about 71 units from the shoulder. The axes are
    // normalised so that a scaled model does not change that.
    return referencePos - clumpAt * CAMERA_BACK + clumpUp * CAMERA_UP;
}

/// Turns the actor back towards upright, damps its spin and gives it the driver's push.
void Character::steer()
{
    const NxVec3 wy(0, 1, 0);
    const NxMat34 pose = _nxActor->getGlobalPose();
    const NxVec3 ox = pose.M.getColumn(0);
    const NxVec3 oy = pose.M.getColumn(1);
    const NxVec3 oz = pose.M.getColumn(2);

    NxVec3 deviationAxis = wy.cross(oy);
    deviationAxis.normalize();
    const float angle = signedAngle(wy, oy, deviationAxis);
    // Squaring loses the sign, so it is put back: a tilt of 10 degrees gives an angle of -10, and
    // so a torque of 50 against the axis of the tilt.
    const NxVec3 Talign = deviationAxis * sqr(angle) * sign(angle) * ALIGNMENT_GAIN;
    _nxActor->addTorque(Talign, NX_FORCE, true);

    // Works against the swing that the restoring torque sets up: a spin of 0.5 radians a second
    // brings a torque of 10 the other way.
    const NxVec3 Tres = _nxActor->getAngularVelocity() * SPIN_DAMPING_GAIN;
    _nxActor->addTorque(Tres, NX_FORCE, true);

    // The pushes follow the actor's own axes and so turn with it; `impulse.y` plays no part. The
    // last argument wakes a sleeping body.
    _nxActor->addForce(oz * _motion.impulse.z, NX_SMOOTH_IMPULSE, true);
    _nxActor->addForce(ox * _motion.impulse.x, NX_SMOOTH_IMPULSE, true);
}
