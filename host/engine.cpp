/*
 * Carries out the engine's calls by passing drawing to the canvas, loading to the importer and
 * matrix work to GLM. Matrices cross over with their bytes unchanged, so each product here is
 * written in the reverse of the engine's order.
 */
#include "host/engine.h"

#include "host/convert.h"
#include "host/geometry.h"
#include "host/importer.h"
#include "host/loading.h"

#include <glm/gtc/matrix_transform.hpp>

namespace host {

void Camera::begin(int flags, const Vector4f& colour)
{
    // Floats, so that the aspect ratio keeps its fraction: 1920 by 1080 gives 1.78, where integers
    // would give 1.
    const glm::vec2 size = _canvas.size();
    _canvas.clear(flags, toGlm(colour));
    _canvas.setCamera(
        _skeleton.worldMatrix(0),
        glm::perspective(glm::radians(_fieldOfView), size.x / size.y, _nearPlane, _farPlane));
}

Vector3f Engine::getScreenSize()
{
    return toEngine(glm::vec3(_canvas.size(), 0));
}

void Engine::setLoadingCallback(engine::LoadingCallback callback, void* user)
{
    _loadingCallback = callback;
    _loadingUser = user;
}

int Engine::getCooperativeState()
{
    return _canvas.isVisible() ? engine::COOPERATIVE_READY : engine::COOPERATIVE_LOST;
}

engine::IAsset* Engine::loadAsset(int kind, const char* path)
{
    const auto reportProgress = [&](float progress) {
        const wchar_t* stage =
            kind == engine::ASSET_MODEL ? L"Loading a model" : L"Loading a world";
        if (_loadingCallback)
            _loadingCallback(stage, progress, _loadingUser);
    };
    const auto load = [&] { return importAsset(kind, path, _canvas, _textures, reportProgress); };
    // The caller takes over the asset. The lambdas hold references to locals, so they must not be
    // kept beyond this call.
    return loadOrReport(path, load).release();
}

engine::IFrame* Engine::findFrame(engine::IFrame* root, const char* name)
{
    return static_cast<Frame*>(root)->find(name);
}

engine::MeshData* Engine::createMeshData(std::uint32_t vertexCount, std::uint32_t triangleCount,
                                         int)
{
    return new MeshRecord(vertexCount, triangleCount);
}

void Engine::releaseMeshData(engine::MeshData* mesh)
{
    delete static_cast<MeshRecord*>(mesh);
}

Matrix4f Engine::rotate(const Matrix4f& matrix, const Vector3f& axis, float angle)
{
    // The rotation comes after the matrix, so it also turns the matrix's translation about the
    // origin.
    return toEngine(rotationAbout(axis, angle) * toGlm(matrix));
}

Matrix4f Engine::translate(const Matrix4f& matrix, const Vector3f& vector)
{
    glm::mat4 moved = toGlm(matrix);
    // Column 3 holds the translation, so the move is along the outer axes, whatever rotation the
    // matrix has.
    moved[3] += glm::vec4(toGlm(vector), 0);
    return toEngine(moved);
}

Matrix4f Engine::multiply(const Matrix4f& a, const Matrix4f& b)
{
    // Applies `a` first, then `b`. If `a` moves by 1 along x and `b` doubles, the origin lands at
    // x = 2, not 1.
    return toEngine(toGlm(b) * toGlm(a));
}

Matrix4f Engine::invert(const Matrix4f& matrix)
{
    return toEngine(glm::inverse(toGlm(matrix)));
}

} // namespace host
