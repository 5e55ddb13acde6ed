#pragma once

#include "metagame/action.h"

class Scene;

namespace action {

/// A scene's default action: announces the physics step to the tree, and then runs it.
class Simulation final : public Action {
public:
    static Action* create(Node* node, TiXmlElement* element);
    static Action* createDefault(Node* node);

    Simulation(Node* node, TiXmlElement* element);

    const char* getClassName() override;
    bool isEndOfAction() override { return false; }
    void update(float dt) override;
    void onEvent(Node*, int, void*) override {}

private:
    Scene* const _scene;
};

} // namespace action
