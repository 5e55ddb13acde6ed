#pragma once

#include "foundation/engine.h"
#include "foundation/nxglue.h"
#include "metagame/node.h"

#include <string>

/// One game world: an engine asset with its BSP, and a physics scene with its terrain. Characters
/// and cameras are its children.
class Scene final : public Node,
                    public virtual NxUserNotify,
                    public virtual NxUserTriggerReport,
                    public virtual NxUserContactReport {
public:
    static constexpr const char* CLASS_NAME = "Scene";

    Scene(TiXmlElement* element, Node* parent);

    const char* getClassName() override { return CLASS_NAME; }
    ~Scene() override;
    void onIdle() override;
    TiXmlElement save() override;

    engine::IBsp* getBsp() const { return _bsp; }
    NxScene* getNxScene() const { return _nxScene.get(); }

    bool onJointBreak(NxReal, NxJoint&) override { return true; }
    void onWake(NxActor**, NxU32) override {}
    void onSleep(NxActor**, NxU32) override {}
    void onTrigger(NxShape&, NxShape&, NxTriggerFlag) override {}
    void onContactNotify(NxContactPair&, NxU32) override {}

private:
    void loadAsset();
    void createPhysicsScene();
    void createTerrain();
    [[noreturn]] void fail(const char* complaint);

    // They end in the opposite order: the physics scene, the mesh that it used, the asset.
    std::string _resource;
    Owned<engine::IAsset> _asset;
    engine::IBsp* _bsp = nullptr; ///< Belongs to the asset.
    NxBounds3 _nxBounds;
    NxSceneLimits _nxLimits;
    NxSceneDesc _nxSceneDesc;
    nx::OwnedMesh _nxTerrainMesh;
    nx::OwnedScene _nxScene;
    NxActor* _nxTerrain = nullptr; ///< Goes with the physics scene.
};
