#pragma once

#include "foundation/math.h"
#include "metagame/action.h"

class Camera;

namespace action {

/// What the free and the third-person camera have in common: the view, the mouse look and the
/// drawing of the frame.
class CameraAction : public Action {
public:
    bool isEndOfAction() override { return false; }

protected:
    CameraAction(Node* node, TiXmlElement* element);

    /// Turns the view with this frame's mouse motion, and makes `_cameraMatrix` its orientation.
    void lookWithMouse();
    /// Moves `_cameraMatrix` to `_cameraPos`.
    void moveIntoPlace();
    /// Draws and presents the camera's scene as seen from `_cameraMatrix`.
    void drawFrame(int renderMode);

    void loadView(TiXmlElement* element);
    void saveView(TiXmlElement* element) const;

    static bool isKeyDown(int keyCode);

    Camera* const _camera;
    float _cameraTilt = 0; ///< Degrees about the x axis.
    float _cameraTurn = 0; ///< Degrees about the y axis; never wrapped.
    Vector3f _cameraPos{0, 0, 0};
    Matrix4f _cameraMatrix = identity4f;
};

} // namespace action
