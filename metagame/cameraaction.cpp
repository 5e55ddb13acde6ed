/*
 * Keeps a camera's tilt, turn and position and draws its scene from them. A derived action calls
 * `lookWithMouse`, may then change `_cameraPos`, and goes on to `moveIntoPlace` and `drawFrame`;
 * the order matters because the first call replaces the matrix that the other two complete and
 * use. Angles and position are loaded and saved, while the matrix is worked out from them anew.
 */
#include "metagame/cameraaction.h"

#include "metagame/camera.h"
#include "metagame/ixml.h"
#include "metagame/metagame.h"
#include "metagame/scene.h"

#include <algorithm>

namespace action {
namespace {

constexpr float DEGREES_PER_MOUSE_COUNT = -0.5f;
constexpr float MAX_TILT = 89;

constexpr int CLEAR_ALL = engine::CLEAR_COLOUR | engine::CLEAR_DEPTH | engine::CLEAR_STENCIL;
constexpr Vector4f BACKGROUND{0, 0, 0, 0};

} // namespace

CameraAction::CameraAction(Node* node, TiXmlElement* element)
    : _camera(nodeAs<Camera>(node, element))
{
}

void CameraAction::lookWithMouse()
{
    const MouseState* mouse = Metagame::_instance->getMouseState();
    // The counts are motion since the previous read, so no frame time comes in; 10 counts to the
    // right turn by -5 degrees.
    _cameraTurn += static_cast<float>(mouse->x) * DEGREES_PER_MOUSE_COUNT;
    _cameraTilt += static_cast<float>(mouse->y) * DEGREES_PER_MOUSE_COUNT;
    // Stops short of straight up or down: a tilt of 80 and 40 counts upwards make 100, which is
    // cut to 89.
    _cameraTilt = std::clamp(_cameraTilt, -MAX_TILT, MAX_TILT);
    _cameraMatrix = engine::tiltAndTurn(*Metagame::_iEngine, _cameraTilt, _cameraTurn);
}

void CameraAction::moveIntoPlace()
{
    _cameraMatrix = Metagame::_iEngine->translate(_cameraMatrix, _cameraPos);
}

void CameraAction::drawFrame(int renderMode)
{
    engine::IEngine* iEngine = Metagame::_iEngine;
    iEngine->getCamera()->getFrame()->setMatrix(_cameraMatrix);
    iEngine->getCamera()->begin(CLEAR_ALL, BACKGROUND);
    iEngine->setRenderMode(renderMode);
    _camera->getScene()->getBsp()->render();
    _camera->getScene()->getBsp()->postRender();
    iEngine->getCamera()->end();
    iEngine->present();
}

void CameraAction::loadView(TiXmlElement* element)
{
    _cameraTilt = xml::getFloat(element, "cameraTilt");
    _cameraTurn = xml::getFloat(element, "cameraTurn");
    _cameraPos = xml::getVector3f(element, "cameraPos");
}

void CameraAction::saveView(TiXmlElement* element) const
{
    xml::setFloat(element, "cameraTilt", _cameraTilt, xml::TWO_DECIMALS);
    xml::setFloat(element, "cameraTurn", _cameraTurn, xml::TWO_DECIMALS);
    xml::setVector3f(element, "cameraPos", _cameraPos, xml::TWO_DECIMALS);
}

bool CameraAction::isKeyDown(int keyCode)
{
    // The code indexes the state unchecked, so it must lie from 0 to 255.
    return input::isDown(Metagame::_instance->getKeyboardState()[keyCode]);
}

} // namespace action
