/*
 * Runs a camera that follows a character found by name. In each frame it turns the view with the
 * mouse, finds the character through a broadcast, drives it from the keyboard, and then places the
 * camera and draws. The answer to the broadcast comes back through `onEvent`, which must set
 * `_character` before `notify` returns.
 */
#include "metagame/thirdperson.h"

#include "metagame/camera.h"
#include "metagame/character.h"
#include "metagame/ixml.h"
#include "metagame/metagame.h"

namespace action {
namespace {

const ActionRegistrar thirdPersonModeRegistrar("ThirdPersonMode", ThirdPersonMode::create);

// The push of one frame along each axis.
constexpr float FULL_SPEED = 10;
constexpr float SLOW_SPEED = 5;

constexpr float FIELD_OF_VIEW = 75;
constexpr int RENDER_MODE = 0;

} // namespace

Action* ThirdPersonMode::create(Node* node, TiXmlElement* element)
{
    return new ThirdPersonMode(node, element);
}

Action* ThirdPersonMode::createDefault(Node* node, const char* character)
{
    // The defaults take the same path as a loaded action, through an element that lasts only for
    // this call.
    TiXmlElement element = makeElement(thirdPersonModeRegistrar.getClassName());
    element.SetAttribute("character", character);
    return create(node, &element);
}

ThirdPersonMode::ThirdPersonMode(Node* node, TiXmlElement* element)
    : CameraAction(node, element), _characterName(xml::getRequired(element, "character"))
{
    loadView(element);
}

const char* ThirdPersonMode::getClassName()
{
    return thirdPersonModeRegistrar.getClassName();
}

void ThirdPersonMode::update(float)
{
    lookWithMouse();

    // Cleared and looked up afresh in each frame, so that no pointer to a deleted character is
    // kept. If none answers, the camera keeps its last position and the frame is still drawn.
    _character = nullptr;
    _camera->notify(EVENT_FIND_CHARACTER, &_characterName, false);
    if (_character) {
        _character->sendEvent(_camera, EVENT_CHARACTER_DRIVEN, nullptr);
        _cameraPos = _character->getCameraReference();
        driveCharacter();
    }

    moveIntoPlace();
    Metagame::_iEngine->getCamera()->setParameterC(FIELD_OF_VIEW);
    drawFrame(RENDER_MODE);
}

void ThirdPersonMode::onEvent(Node* sender, int event, void*)
{
    // The cast gives null for a sender that is not a `Character`, which then counts as not found.
    if (event == EVENT_CHARACTER_FOUND)
        _character = dynamic_cast<Character*>(sender);
}

TiXmlElement ThirdPersonMode::save()
{
    TiXmlElement element = Action::save();
    element.SetAttribute("character", _characterName.c_str());
    saveView(&element);
    return element;
}

void ThirdPersonMode::driveCharacter()
{
    const float speed = isKeyDown(input::KEY_LEFT_SHIFT) ? SLOW_SPEED : FULL_SPEED;
    const auto push = [&](int keyCode) { return isKeyDown(keyCode) ? speed : 0.0f; };

    Motion* motion = _character->getMotion();
    motion->reset();
    // Opposite keys cancel out. W alone gives (0, 0, 10), W with the left shift key (0, 0, 5), and
    // W with A (10, 0, 10).
    motion->impulse.set(push(input::KEY_A) - push(input::KEY_D), 0.0f,
                        push(input::KEY_W) - push(input::KEY_S));
}

} // namespace action
