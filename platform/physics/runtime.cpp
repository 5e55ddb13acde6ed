/*
 * Keeps the one runtime and owns the scenes and meshes made through it. `NxCreatePhysicsSDK` sets
 * the global `_runtime`, which the getters and `report` read; `release` clears it, after which
 * another can be created. Scenes and meshes are handed out as plain pointers, which end with the
 * matching release call or with the runtime, unless something still shares a mesh.
 */
#include <NxPhysics.h>

#include "platform/physics/checks.h"
#include "platform/physics/mesh.h"
#include "platform/physics/scene.h"

#include <map>
#include <memory>
#include <vector>

namespace physics {
namespace {

class Runtime;
Runtime* _runtime = nullptr;

class Runtime final : public NxPhysicsSDK {
public:
    Runtime(NxUserAllocator* allocator, NxUserOutputStream* outputStream)
        : allocator(allocator), outputStream(outputStream)
    {
    }

    void release() override
    {
        // Cleared before the destructor runs, so that while scenes and meshes are going,
        // `NxGetPhysicsSDK` gives null and `report` no longer finds a stream through `_runtime`.
        _runtime = nullptr;
        delete this;
    }

    bool setParameter(NxU32 parameter, NxReal value) override
    {
        _parameters[parameter] = value;
        return true;
    }

    NxReal getParameter(NxU32 parameter) const override
    {
        // A parameter that was never set reads as 0.
        return _parameters.contains(parameter) ? _parameters.at(parameter) : 0;
    }

    NxScene* createScene(const NxSceneDesc& desc) override
    {
        std::unique_ptr<Scene> scene = Scene::create(desc);
        return scene ? _scenes.emplace_back(std::move(scene)).get() : nullptr;
    }

    void releaseScene(NxScene& scene) override
    {
        expect(erase(_scenes, &scene), "The scene is not this runtime's.");
    }

    NxTriangleMesh* createTriangleMesh(const NxStream& stream) override
    {
        std::optional<CookedMesh> cooked = CookedMesh::read(stream);
        if (!expect(cooked.has_value(), "The stream holds no cooked mesh."))
            return nullptr;
        // The mesh has to be owned by a `shared_ptr`, or `shareShape` would throw when it calls
        // `shared_from_this`.
        return _meshes.emplace_back(std::make_shared<TriangleMesh>(std::move(*cooked))).get();
    }

    void releaseTriangleMesh(NxTriangleMesh& mesh) override
    {
        expect(erase(_meshes, &mesh), "The mesh is not this runtime's.");
    }

    NxUserAllocator* const allocator;
    NxUserOutputStream* const outputStream;

private:
    // Compares addresses only, without reading `object`. Drops the owner it finds and gives false
    // if there is none, which the callers report.
    static bool erase(auto& owners, const auto* object)
    {
        return std::erase_if(owners, [&](const auto& own) { return own.get() == object; }) > 0;
    }

    std::map<NxU32, NxReal> _parameters;
    std::vector<std::shared_ptr<TriangleMesh>> _meshes;
    // Declared last and so destroyed first: scenes go before the meshes.
    std::vector<std::unique_ptr<Scene>> _scenes;
};

} // namespace

void report(NxUserOutputStream* stream, const char* complaint, std::source_location where)
{
    // A stream that is passed in wins, since `NxCreatePhysicsSDK` can fail before any runtime
    // exists. With neither a stream nor a runtime, the complaint is dropped.
    if (!stream && _runtime)
        stream = _runtime->outputStream;
    if (stream) {
        stream->reportError(NXE_INVALID_PARAMETER, complaint, where.file_name(),
                            static_cast<int>(where.line()));
    }
}

} // namespace physics

NxPhysicsSDK* NxCreatePhysicsSDK(NxU32 version, NxUserAllocator* allocator,
                                 NxUserOutputStream* outputStream, const NxPhysicsSDKDesc&,
                                 NxSDKCreateError* errorCode)
{
    NxSDKCreateError error = NXCE_NO_ERROR;
    if (version != NX_SDK_VERSION_2_2_0 && version != NX_SDK_VERSION_2_6_2) {
        error = NXCE_WRONG_VERSION;
        physics::report(outputStream, "This version of the runtime is not served.");
    } else if (physics::_runtime) {
        error = NXCE_ALREADY_RUNNING;
        physics::report(outputStream, "The runtime is running already.");
    } else {
        physics::_runtime = new physics::Runtime(allocator, outputStream);
    }

    // Written on success too, so the caller need not preset it.
    if (errorCode)
        *errorCode = error;
    return error == NXCE_NO_ERROR ? physics::_runtime : nullptr;
}

NxPhysicsSDK* NxGetPhysicsSDK()
{
    return physics::_runtime;
}

NxUserAllocator* NxGetPhysicsSDKAllocator()
{
    return physics::_runtime ? physics::_runtime->allocator : nullptr;
}
