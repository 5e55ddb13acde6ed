#pragma once

#include "foundation/engine.h"
#include "foundation/nxglue.h"
#include "metagame/node.h"
#include "metagame/poseoffset.h"

#include <string>

class Scene;

/// What a driver asks of a character. It goes on being applied until it is changed.
struct Motion {
    Motion() { reset(); }
    void reset();

    /// Movement push of one physics step, along the actor's own x and z axes.
    Vector3f impulse;
    // Reserved.
    Vector3f extra;
    bool flags[3];
};

/// An animated figure under a scene: a capsule that physics moves and torques keep upright, and a
/// clone of a preloaded model that its behaviour keeps where the capsule is.
class Character final : public Node {
public:
    static constexpr const char* CLASS_NAME = "Character";

    Character(TiXmlElement* element, Node* parent);

    const char* getClassName() override { return CLASS_NAME; }
    ~Character() override;
    void onIdle() override;
    void onEvent(Node* sender, int event, void* arg) override;
    TiXmlElement save() override;

    engine::IClump* getClump() const { return _clump.get(); }
    /// Null once the scene has announced its end.
    NxActor* getNxActor() const { return _nxActor.get(); }
    const PoseOffset* getPoseOffset() const { return &_poseOffset; }
    Motion* getMotion() { return &_motion; }

    /// Where a third-person camera stands: behind and above the left shoulder.
    Vector3f getCameraReference();

private:
    /// Fits a capsule between the world matrices of two frames. Throws if they give it no front.
    void computeCapsule(const Matrix4f& lower, const Matrix4f& upper,
                        NxCapsuleShapeDesc& nxCapsuleDesc, Matrix4f& capsuleTransform);

    void cloneTemplate();
    void createBody(float mass);
    engine::IFrame* requireFrame(const char* name);
    void steer();
    void detach();

    Scene* _scene = nullptr;
    std::string _templateName;
    Owned<engine::IClump> _clump;
    engine::ClumpInBsp _clumpInScene;
    nx::OwnedActor _nxActor;
    PoseOffset _poseOffset;
    Motion _motion;
};

/// The angle between two unit vectors in degrees; negative if `a` turns to `b` counter-clockwise
/// about `reference`, and 0 if it turns neither way.
float signedAngle(const NxVec3& a, const NxVec3& b, const NxVec3& reference);
