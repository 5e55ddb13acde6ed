/*
 * Declares the engine service and its one camera. The service owns the camera and the texture
 * library, and both work on the same canvas, which is held by reference and must outlive them.
 * Camera settings are only stored when set; they reach the canvas when the camera begins a frame.
 */
#pragma once

#include "foundation/engine.h"
#include "host/canvas.h"
#include "host/material.h"
#include "host/skeleton.h"

namespace host {

// A camera is a skeleton of a single frame. Moving that frame moves the view, because `begin`
// takes frame 0's world matrix as the camera's pose.
class Camera final : public engine::ICamera {
public:
    explicit Camera(Canvas& canvas) : _canvas(canvas) {}

    engine::IFrame* getFrame() override { return &_skeleton.root(); }
    // A change to this or the next two settings shows from the next `begin`, which builds the
    // projection anew.
    void setParameterA(float nearPlane) override { _nearPlane = nearPlane; }
    void setParameterB(float farPlane) override { _farPlane = farPlane; }
    void setParameterC(float verticalFieldOfView) override { _fieldOfView = verticalFieldOfView; }
    void begin(int flags, const Vector4f& colour) override;
    /// This host draws at once, so nothing is left to finish.
    void end() override {}

private:
    Canvas& _canvas;
    // Must stay declared above the skeleton, which is built from it: members are initialised in
    // the order of their declaration.
    const Rig _oneFrame{{{"Camera", 0, glm::mat4(1)}}, {}};
    Skeleton _skeleton{_oneFrame};
    float _nearPlane = 5;
    float _farPlane = 100'000;
    // Vertical, in degrees; `begin` converts it to radians.
    float _fieldOfView = 75;
};

/// The "Engine" service. Every asset and clone must be released before it ends.
class Engine : public engine::IEngine {
public:
    explicit Engine(Canvas& canvas) : _canvas(canvas), _textures(canvas), _camera(canvas) {}

    /// This host has no render modes.
    void setRenderMode(int) override {}
    Vector3f getScreenSize() override;
    void setLoadingCallback(engine::LoadingCallback callback, void* user) override;
    int getCooperativeState() override;
    /// This host never goes full screen.
    bool checkFullScreenCooperation() override { return true; }
    // The engine keeps ownership, and every call returns the same camera.
    engine::ICamera* getCamera() override { return &_camera; }
    void present() override { _canvas.present(); }
    engine::ITexture* loadTexture(const char* path) override { return _textures.load(path); }
    engine::IAsset* loadAsset(int kind, const char* path) override;
    engine::IFrame* findFrame(engine::IFrame* root, const char* name) override;
    engine::MeshData* createMeshData(std::uint32_t vertexCount, std::uint32_t triangleCount,
                                     int reserved) override;
    void releaseMeshData(engine::MeshData* mesh) override;
    engine::ITexture* findTexture(const char* name) override { return _textures.find(name); }
    Matrix4f rotate(const Matrix4f& matrix, const Vector3f& axis, float angle) override;
    Matrix4f translate(const Matrix4f& matrix, const Vector3f& vector) override;
    Matrix4f multiply(const Matrix4f& a, const Matrix4f& b) override;
    Matrix4f invert(const Matrix4f& matrix) override;

private:
    Canvas& _canvas;
    TextureLibrary _textures;
    Camera _camera;
    // May be null, in which case progress goes unreported. The user pointer is handed back to the
    // callback as it came.
    engine::LoadingCallback _loadingCallback = nullptr;
    void* _loadingUser = nullptr;
};

} // namespace host
