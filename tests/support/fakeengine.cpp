/*
 * Plays the engine and the input device for tests, with data that the test fills in. Calls that
 * can be made to fail ask `attempt` first, which also writes their trace line, and give null,
 * false or no callbacks when refused. Handing something out raises `_lent` and releasing it lowers
 * it, so a count other than zero at the end means a leak.
 */
#include "tests/support/fakeengine.h"

#include "host/enumerate.h"
#include "host/geometry.h"

using host::enumerate;

void FakeFrame::rotate(const Vector3f& axis, float angle)
{
    trace("frame.rotate %s %g", text(axis).c_str(), angle);
}

FakeGeometry::FakeGeometry(std::vector<Vector3f> vertices,
                           std::vector<engine::MeshTriangle> triangles)
    : vertices(std::move(vertices)), triangles(std::move(triangles))
{
}

// Null stands for a part without geometry, which is one that has neither vertices nor shaders.
engine::IGeometry* FakeGeometry::getGeometry()
{
    return vertices.empty() && shaders.empty() ? nullptr : this;
}

engine::MeshData* FakeGeometry::copyMesh(int moreVertices, int moreTriangles) const
{
    if (!attempt("getMeshData"))
        return nullptr;
    ++_lent;
    auto* mesh =
        new host::MeshRecord(vertices.size() + moreVertices, triangles.size() + moreTriangles);
    // A negative `moreVertices` makes the mesh smaller than the geometry, and `min` keeps the copy
    // inside it: 3 vertices and -1 copy two.
    std::copy_n(vertices.begin(), std::min<std::size_t>(vertices.size(), mesh->vertexCount),
                mesh->vertices);
    std::ranges::copy(triangles, mesh->triangles);
    return mesh;
}

void FakeController::setTrackRange(int track, const AnimRange& range)
{
    trace("anim.range %d %g %g %d %g", track, range.startTime, range.endTime, range.loopType,
          range.loopStartTime);
}

// Only for clumps from `clone`, which are on the heap. Those of an asset are elements of its list
// and must not be deleted.
void FakeClump::release()
{
    trace("release clone %s", getName());
    --_lent;
    delete this;
}

void FakeClump::forAllParts(engine::ClumpPartCallback callback, void* data)
{
    enumerate(parts, callback, data);
}

engine::IClump* FakeClump::clone(const char* cloneName)
{
    if (!attempt("clone %s", getName()))
        return nullptr;
    ++_lent;
    auto* copy = new FakeClump(*this);
    copy->name = cloneName;
    return copy;
}

engine::IAnimController* FakeClump::getAnimController()
{
    return attempt("getAnimController") ? &controller : nullptr;
}

void FakeBsp::forAllSectors(engine::SectorCallback callback, void* data)
{
    enumerate(sectors, callback, data);
}

// The asset stays in the engine's `files`, so only the count changes and it can be loaded again.
void FakeAsset::release()
{
    trace("release asset %s", file.c_str());
    --_lent;
}

void FakeAsset::forAllClumps(engine::ClumpCallback callback, void* data)
{
    if (attempt("forAllClumps %s", file.c_str()))
        enumerate(clumps, callback, data);
}

void FakeAsset::forAllBsps(engine::BspCallback callback, void* data)
{
    if (attempt("forAllBsps"))
        enumerate(bsps, callback, data);
}

void FakeCamera::begin(int flags, const Vector4f& colour)
{
    trace("draw.begin %d %s", flags, text(colour).c_str());
}

void FakeEngine::setLoadingCallback(engine::LoadingCallback callback, void*)
{
    // A null callback is how the caller takes the old one back.
    trace(callback ? "set callback" : "clear callback");
    loadingCallback = callback;
}

engine::ITexture* FakeEngine::loadTexture(const char* path)
{
    if (!attempt("loadTexture %s", path))
        return nullptr;
    // Textures go by file name without folder or extension, so "a/wall.png" and "b/wall.dds" share
    // the entry "wall", which `findTexture` looks up too.
    const std::string name = std::filesystem::path(path).stem();
    return &textures.try_emplace(name, name).first->second;
}

engine::IAsset* FakeEngine::loadAsset(int kind, const char* path)
{
    // `attempt` comes first, so unknown paths are traced as well. `contains` is needed because the
    // subscript below would add a missing file.
    if (!attempt("loadAsset %d %s", kind, path) || !files.contains(path))
        return nullptr;
    ++_lent;
    files[path].file = std::filesystem::path(path).filename();
    return &files[path];
}

engine::IFrame* FakeEngine::findFrame(engine::IFrame* root, const char* name)
{
    // Looks at direct children only, and `at` throws if the test didn't provide the name.
    return attempt("findFrame %s", name) ? &static_cast<FakeFrame*>(root)->children.at(name)
                                         : nullptr;
}

engine::MeshData* FakeEngine::createMeshData(std::uint32_t vertices, std::uint32_t triangles, int)
{
    if (!attempt("createMeshData %u %u", vertices, triangles))
        return nullptr;
    ++_lent;
    return Engine::createMeshData(vertices, triangles, 0);
}

void FakeEngine::releaseMeshData(engine::MeshData* mesh)
{
    --_lent;
    Engine::releaseMeshData(mesh);
}

engine::ITexture* FakeEngine::findTexture(const char* name)
{
    return textures.contains(name) ? &textures.at(name) : nullptr;
}

void FakeEngine::drawText(const Rect& rect, const char* style, const Vector4f& colour, int a, int b,
                          int c, const wchar_t* words, int d)
{
    trace("draw.text %d %d %d %d %s %s %d %d %d %d %ls", rect.left, rect.top, rect.right,
          rect.bottom, style, text(colour).c_str(), a, b, c, d, words);
}

input::IInputDevice* FakeInput::createDevice()
{
    if (!attempt("createDevice"))
        return nullptr;
    ++_lent;
    return this;
}

bool FakeInput::getKeyboardState(std::uint8_t keys[input::KEY_COUNT])
{
    trace("read keyboard");
    // Clears the whole array first, since the caller's may hold old keys. The top bit marks a key
    // as down.
    std::fill_n(keys, input::KEY_COUNT, 0);
    for (const int key : keysDown)
        keys[key] = 0x80;
    return true;
}

bool FakeInput::getMouseState(MouseState* state)
{
    if (!attempt("read mouse"))
        return false;
    *state = mouse;
    // Motion is relative and is handed out once, while buttons stay as the test set them. A
    // refused read leaves both for the next one.
    mouse.x = mouse.y = mouse.z = 0;
    return true;
}

// The device is this object itself, so there is nothing to delete.
void FakeInput::release()
{
    trace("release device");
    --_lent;
}
