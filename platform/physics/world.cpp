#include "platform/physics/world.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace physics {
namespace {

constexpr btScalar MAX_ANGULAR_SPEED = 7;
/// Far above anything in a game; it keeps a feather under a hammer finite.
constexpr btScalar MAX_LINEAR_SPEED = 1e4f;
/// How near a mesh a body's centre may come in flight.
constexpr btScalar CENTRE_CLEARANCE = 0.01f;

btVector3 capped(const btVector3& velocity, btScalar limit)
{
    if (velocity.length2() <= limit * limit)
        return velocity;
    return velocity * (limit / std::hypot(velocity.x(), velocity.y(), velocity.z()));
}

/// Gives a contact on an inner edge of a mesh the normal of the surface there.
bool smoothInnerEdges(btManifoldPoint& contact, const btCollisionObjectWrapper* body, int, int,
                      const btCollisionObjectWrapper* triangle, int part, int index)
{
    const btVector3 edgeNormal = contact.m_normalWorldOnB;
    const btVector3 onEdge = contact.m_positionWorldOnB;
    btAdjustInternalEdgeContacts(contact, triangle, body, part, index);
    const btVector3& normal = contact.m_normalWorldOnB;
    if (normal == edgeNormal)
        return false;

    // Bullet leaves the point where it was on the body. On a round one, whose margin is its radius,
    // it has to follow the normal, or the contact would push off centre and set the body spinning.
    const btScalar radius = body->getCollisionShape()->getMargin();
    const btVector3 onBody = contact.m_positionWorldOnA + (edgeNormal - normal) * radius;
    contact.setDistance((onBody - onEdge).dot(normal));
    contact.m_positionWorldOnA = onBody;
    contact.m_positionWorldOnB = onBody - normal * contact.getDistance();
    contact.m_localPointA = body->getWorldTransform().invXform(onBody);
    contact.m_localPointB = triangle->getWorldTransform().invXform(contact.m_positionWorldOnB);
    return true;
}

struct NearestHit : btTriangleRaycastCallback {
    using btTriangleRaycastCallback::btTriangleRaycastCallback;

    btScalar reportHit(const btVector3&, btScalar fraction, int, int) override { return fraction; }
};

btBvhTriangleMeshShape* meshOf(btRigidBody& body)
{
    btCollisionShape* shape = body.getCollisionShape();
    const bool isMesh = shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
    return isMesh ? static_cast<btBvhTriangleMeshShape*>(shape) : nullptr;
}

} // namespace

World::World(const btVector3& gravity)
    : btDiscreteDynamicsWorld(&dispatcher, &broadphase, &solver, &configuration)
{
    setGravity(gravity);
    setForceUpdateAllAabbs(false);
    getSolverInfo().m_numIterations = 1;
    // Pushing bodies out of each other must never add to their speed, however shallow they are.
    getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
}

void World::add(btRigidBody& body, int solverIterations)
{
    if (btBvhTriangleMeshShape* mesh = meshOf(body)) {
        body.setCollisionFlags(body.getCollisionFlags() |
                               btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        _meshes.push_back(mesh);
    } else if (!body.isStaticOrKinematicObject()) {
        _dynamicBodies.push_back(&body);
    }
    addRigidBody(&body);

    int& iterations = getSolverInfo().m_numIterations;
    iterations = std::max(iterations, solverIterations);
}

void World::remove(btRigidBody& body)
{
    removeRigidBody(&body);
    std::erase(_dynamicBodies, &body);
    if (const auto mesh = std::ranges::find(_meshes, meshOf(body)); mesh != _meshes.end())
        _meshes.erase(mesh);
}

void World::teleport(btRigidBody& body, const btTransform& pose)
{
    body.setCenterOfMassTransform(pose);
    body.setInterpolationWorldTransform(pose);
    updateSingleAabb(&body);
}

void World::step(btScalar seconds)
{
    _starts.clear();
    for (const btRigidBody* body : _dynamicBodies)
        _starts.push_back(body->getCenterOfMassPosition());
    capSpeeds();

    // The hook is Bullet's own global, shared with every other runtime in the process.
    const ContactAddedCallback previous = std::exchange(gContactAddedCallback, smoothInnerEdges);
    stepSimulation(seconds, /*maxSubSteps=*/0);
    gContactAddedCallback = previous;
}

void World::solveConstraints(btContactSolverInfo& info)
{
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold& pair = *dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < pair.getNumContacts(); ++j) {
            applyMaterial(pair.getContactPoint(j), *btRigidBody::upcast(pair.getBody0()),
                          *btRigidBody::upcast(pair.getBody1()));
        }
    }
    btDiscreteDynamicsWorld::solveConstraints(info);
}

void World::integrateTransforms(btScalar seconds)
{
    capSpeeds();
    btDiscreteDynamicsWorld::integrateTransforms(seconds);
    for (std::size_t i = 0; i < _dynamicBodies.size(); ++i)
        stopAtMeshes(*_dynamicBodies[i], _starts[i]);
}

void World::applyMaterial(btManifoldPoint& contact, const btRigidBody& a,
                          const btRigidBody& b) const
{
    contact.m_combinedFriction = friction;
    contact.m_combinedRestitution = restitution;

    // Bullet takes the gap of a contact that is about to close off the speed of the bounce. Without
    // the gap, the body turns back a few millimetres early and as fast as it should.
    if (restitution > 0 && contact.getDistance() > 0) {
        const btVector3 approach = b.getLinearVelocity() - a.getLinearVelocity();
        if (approach.dot(contact.m_normalWorldOnB) > m_solverInfo.m_restitutionVelocityThreshold)
            contact.setDistance(0);
    }
}

void World::capSpeeds()
{
    for (btRigidBody* body : _dynamicBodies) {
        body->setLinearVelocity(capped(body->getLinearVelocity(), MAX_LINEAR_SPEED));
        body->setAngularVelocity(capped(body->getAngularVelocity(), MAX_ANGULAR_SPEED));
    }
}

/// A mesh has no thickness, so a body whose centre got past one, in a long step or squeezed by a
/// kinematic body, would be pushed out on the far side. Such a body stops in touch with the mesh
/// instead and keeps its velocity for the next step's contact.
void World::stopAtMeshes(btRigidBody& body, const btVector3& start) const
{
    const btVector3 path = body.getCenterOfMassPosition() - start;
    if (path.fuzzyZero())
        return;
    const btVector3 direction = path.normalized();
    const btScalar reach = path.length() + CENTRE_CLEARANCE;

    NearestHit hit(start, start + direction * reach);
    for (btBvhTriangleMeshShape* mesh : _meshes)
        mesh->performRaycast(&hit, hit.m_from, hit.m_to);
    if (hit.m_hitFraction >= 1)
        return;

    btTransform pose = body.getWorldTransform();
    pose.setOrigin(start + direction * btMax(hit.m_hitFraction * reach - CENTRE_CLEARANCE, 0.0f));
    body.setCenterOfMassTransform(pose);
}

} // namespace physics
