#pragma once

#include "metagame/cameraaction.h"

#include <string>

class Character;

namespace action {

/// Follows a character by its name, and drives it with W, A, S, D and the left shift key. The mouse
/// turns the view alone: the character moves along its own axes.
class ThirdPersonMode final : public CameraAction {
public:
    static Action* create(Node* node, TiXmlElement* element);
    static Action* createDefault(Node* node, const char* character);

    ThirdPersonMode(Node* node, TiXmlElement* element);

    const char* getClassName() override;
    void update(float dt) override;
    void onEvent(Node* sender, int event, void* arg) override;
    TiXmlElement save() override;

private:
    void driveCharacter();

    std::string _characterName;
    /// The last to answer this frame's search, and good for that frame only. Null if none did.
    Character* _character = nullptr;
};

} // namespace action
