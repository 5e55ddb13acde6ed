/*
 * Flies a free camera. An update first turns the view with the mouse, which leaves `_cameraMatrix`
 * a bare orientation; flying takes its directions from that and changes `_cameraPos`; then the
 * matrix is moved there and the frame is drawn. In another order the camera would fly along, or
 * show, the view of the frame before.
 */
#include "metagame/browse.h"

#include "input/iinput.h"

namespace action {
namespace {

const ActionRegistrar browseRegistrar("Browse", Browse::create);

/// Engine units a second.
constexpr float FLIGHT_SPEED = 1000;
constexpr int RENDER_MODE = 1;

} // namespace

Action* Browse::create(Node* node, TiXmlElement* element)
{
    return new Browse(node, element);
}

Action* Browse::createDefault(Node* node)
{
    TiXmlElement element = makeElement(browseRegistrar.getClassName());
    return create(node, &element);
}

Browse::Browse(Node* node, TiXmlElement* element) : CameraAction(node, element)
{
    loadView(element);
}

const char* Browse::getClassName()
{
    return browseRegistrar.getClassName();
}

void Browse::update(float dt)
{
    lookWithMouse();
    fly(dt);
    moveIntoPlace();
    drawFrame(RENDER_MODE);
}

TiXmlElement Browse::save()
{
    TiXmlElement element = Action::save();
    saveView(&element);
    return element;
}

void Browse::fly(float dt)
{
    // The distance scales with the frame time: 0.02 seconds of W move the camera 20 units. Keys
    // add up, so opposite ones cancel out.
    const auto flyWhileDown = [&](int keyCode, const Vector3f& axis, float speed) {
        if (isKeyDown(keyCode))
            _cameraPos += axis * dt * speed;
    };
    // The camera looks against its `at`.
    const Vector3f at = _cameraMatrix.at();
    const Vector3f right = _cameraMatrix.right();
    flyWhileDown(input::KEY_A, right, -FLIGHT_SPEED);
    flyWhileDown(input::KEY_D, right, FLIGHT_SPEED);
    flyWhileDown(input::KEY_W, at, -FLIGHT_SPEED);
    flyWhileDown(input::KEY_S, at, FLIGHT_SPEED);
}

} // namespace action
