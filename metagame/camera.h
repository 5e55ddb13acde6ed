#pragma once

#include "metagame/node.h"

class Scene;

/// The viewer of its parent scene. Where it stands and what it draws is up to its action.
class Camera final : public Node {
public:
    static constexpr const char* CLASS_NAME = "Camera";

    Camera(TiXmlElement* element, Node* parent);

    const char* getClassName() override { return CLASS_NAME; }
    ~Camera() override;
    void onIdle() override;

    Scene* getScene() const { return _scene; }

private:
    Scene* const _scene;
};
