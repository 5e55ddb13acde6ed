#pragma once

#include "metagame/cameraaction.h"

namespace action {

/// A camera's default action: looks with the mouse and flies with W, A, S and D.
class Browse final : public CameraAction {
public:
    static Action* create(Node* node, TiXmlElement* element);
    static Action* createDefault(Node* node);

    Browse(Node* node, TiXmlElement* element);

    const char* getClassName() override;
    void update(float dt) override;
    void onEvent(Node*, int, void*) override {}
    TiXmlElement save() override;

private:
    void fly(float dt);
};

} // namespace action
