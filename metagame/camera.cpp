/*
 * Ties a camera to its parent scene and, when it idles without an action, gives it a `Browse`.
 */
#include "metagame/camera.h"

#include "metagame/browse.h"
#include "metagame/scene.h"

Camera::Camera(TiXmlElement* element, Node* parent)
    : Node(element, parent), _scene(dynamic_cast<Scene*>(parent))
{
    if (!_scene)
        throw ccor::Exception("Camera \"%s\" belongs under a Scene node", getName());
    // Last, so that a camera that was refused is not announced.
    notify(EVENT_NODE_CREATED, nullptr, false);
}

Camera::~Camera()
{
    notify(EVENT_NODE_DESTROYED, nullptr, false);
}

void Camera::onIdle()
{
    if (!getAction())
        setAction(action::Browse::createDefault(this));
}
