// The host's "Engine" service and the objects that are reached through it.
//
// Space is right-handed with y up, and a camera looks along its negative z axis. Lengths are engine
// units, angles degrees, times seconds. Only assets, cloned clumps and mesh data are given back.
// The host depends on the order of the virtual operations.
#pragma once

#include "foundation/core.h"
#include "foundation/math.h"
#include "foundation/owned.h"

#include <cstdint>

struct AnimRange {
    /// The loop type of a range that repeats from its `loopStartTime`.
    static constexpr std::int32_t REPEAT = 2;

    float startTime;
    float endTime;
    std::int32_t loopType;
    float loopStartTime;
};

namespace engine {

class IBsp;
class IClump;
class IClumpPart;
class ISector;

// An enumeration goes on while its callback returns the element, and stops at null.
using BspCallback = IBsp* (*)(IBsp* bsp, void* data);
using ClumpCallback = IClump* (*)(IClump* clump, void* data);
using ClumpPartCallback = IClumpPart* (*)(IClumpPart* part, void* data);
using SectorCallback = ISector* (*)(ISector* sector, void* data);

/// `progress` runs from 0 to 1.
using LoadingCallback = void (*)(const wchar_t* stageText, float progress, void* user);

// Kinds of asset.
inline constexpr int ASSET_WORLD = 1; ///< A BSP, clumps, or both.
inline constexpr int ASSET_MODEL = 2; ///< One animated clump.

// Cooperative states.
inline constexpr int COOPERATIVE_READY = 0;
inline constexpr int COOPERATIVE_LOST = 1;
inline constexpr int COOPERATIVE_NOT_RESET = 2;
inline constexpr int COOPERATIVE_DRIVER_ERROR = 3;

// Flags of `ICamera::begin`.
inline constexpr int CLEAR_COLOUR = 1;
inline constexpr int CLEAR_DEPTH = 2;
inline constexpr int CLEAR_STENCIL = 4;

struct MeshTriangle {
    std::uint32_t vertexIndices[3];
    std::uint32_t reserved;
};

struct MeshData {
    std::uint32_t vertexCount;
    std::uint32_t triangleCount;
    std::uint32_t reserved;
    Vector3f* vertices;
    MeshTriangle* triangles;
};

/// A place in the world. The getters give world coordinates.
class IFrame {
public:
    virtual Matrix4f getWorldMatrix() = 0;
    virtual Vector3f getUp() = 0;
    virtual Vector3f getAt() = 0;
    virtual Vector3f getPosition() = 0;
    /// Relative to the frame's parent, or to the world if it is a root.
    virtual void setMatrix(const Matrix4f& matrix) = 0;
    /// Turns the frame further, where it stands.
    virtual void rotate(const Vector3f& axis, float angle) = 0;
};

class ICamera {
public:
    virtual IFrame* getFrame() = 0;
    virtual void setParameterA(float nearPlane) = 0;
    virtual void setParameterB(float farPlane) = 0;
    virtual void setParameterC(float verticalFieldOfView) = 0;
    virtual void begin(int flags, const Vector4f& colour) = 0;
    virtual void end() = 0;
};

class ITexture {
public:
    virtual const char* getName() = 0;
};

class IShader {
public:
    virtual int getTextureCount() = 0;
    /// Index 0 is the base texture.
    virtual ITexture* getTexture(int index) = 0;
    virtual void setColour(const Vector4f* specularColour) = 0;
    virtual void setFactor(float specularExponent) = 0;
    virtual void setNormalMap(ITexture* texture) = 0;
    virtual void setMode(int mode) = 0;
};

class IGeometry {
public:
    // The lowest and the highest corner of the bounding box.
    virtual Vector3f getInf() = 0;
    virtual Vector3f getSup() = 0;
    virtual int getShaderCount() = 0;
    virtual IShader* getShader(int index) = 0;
    // Each call makes a new record, which goes back through `IEngine::releaseMeshData`.
    virtual MeshData* getMeshData() = 0;
    virtual MeshData* getMeshDataAlt() = 0;
    /// To be called after the geometry's shaders have changed.
    virtual void refresh() = 0;
};

class IClumpPart {
public:
    virtual IGeometry* getGeometry() = 0;
};

class ISector {
public:
    /// Null for an empty sector.
    virtual IGeometry* getGeometry() = 0;
};

/// Plays ranges of a clump's animation on numbered tracks and mixes them by weight.
class IAnimController {
public:
    /// Winds the track to the start of its range.
    virtual void prepareTrack(int track) = 0;
    virtual void setTrackEnabled(int track, bool enabled) = 0;
    virtual void setTrackSpeed(int track, float speed) = 0;
    virtual void setTrackWeight(int track, float weight) = 0;
    virtual int isTrackEnabled(int track) = 0;
    virtual void setTrackRange(int track, const AnimRange& range) = 0;
    /// Moves the enabled tracks on, and ends a blend.
    virtual void advance(float dt) = 0;
    /// Holds the present pose for `setBlend`.
    virtual void beginChanges() = 0;
    virtual void endChanges() = 0;
    /// Shows the held pose at 0, the tracks' pose at 1, and a mix between them.
    virtual void setBlend(float fraction) = 0;
};

/// A model: a tree of frames with parts on them.
class IClump {
public:
    /// For a clone only; any other clump goes with its asset.
    virtual void release() = 0;
    virtual const char* getName() = 0;
    virtual void setName(const char* name) = 0;
    virtual IFrame* getFrame() = 0;
    virtual void forAllParts(ClumpPartCallback callback, void* data) = 0;
    /// The clone shares the geometry, and has its own frames and animation controller.
    virtual IClump* clone(const char* name) = 0;
    /// Null for a clump without animation.
    virtual IAnimController* getAnimController() = 0;
};

/// A world: static sectors, and the clumps that are drawn with them.
class IBsp {
public:
    virtual void addClump(IClump* clump) = 0;
    virtual void removeClump(IClump* clump) = 0;
    virtual void forAllSectors(SectorCallback callback, void* data) = 0;
    virtual void render() = 0;
    virtual void postRender() = 0;
    virtual Vector3f getInf() = 0;
    virtual Vector3f getSup() = 0;
};

class IAsset {
public:
    virtual void release() = 0;
    virtual void forAllClumps(ClumpCallback callback, void* data) = 0;
    virtual void forAllBsps(BspCallback callback, void* data) = 0;
};

/// What cannot be loaded or found is null.
class IEngine {
public:
    static constexpr std::uint32_t interfaceId = ENGINE_INTERFACE_ID;

    virtual void setRenderMode(int mode) = 0;
    /// Width and height in pixels, as x and y.
    virtual Vector3f getScreenSize() = 0;
    virtual void setLoadingCallback(LoadingCallback callback, void* user) = 0;
    virtual int getCooperativeState() = 0;
    virtual bool checkFullScreenCooperation() = 0;
    virtual ICamera* getCamera() = 0;
    virtual void present() = 0;
    virtual ITexture* loadTexture(const char* path) = 0;
    virtual IAsset* loadAsset(int kind, const char* path) = 0;
    /// Searches `root` and every frame under it.
    virtual IFrame* findFrame(IFrame* root, const char* name) = 0;
    virtual MeshData* createMeshData(std::uint32_t vertexCount, std::uint32_t triangleCount,
                                     int reserved) = 0;
    virtual void releaseMeshData(MeshData* mesh) = 0;
    virtual ITexture* findTexture(const char* name) = 0;
    /// The matrix times the rotation, which is a turn about an axis of the world.
    virtual Matrix4f rotate(const Matrix4f& matrix, const Vector3f& axis, float angle) = 0;
    virtual Matrix4f translate(const Matrix4f& matrix, const Vector3f& vector) = 0;
    /// `a` acts on a point first, then `b`.
    virtual Matrix4f multiply(const Matrix4f& a, const Matrix4f& b) = 0;
    virtual Matrix4f invert(const Matrix4f& matrix) = 0;
};

using OwnedMeshData = OwnedFrom<MeshData, IEngine, &IEngine::releaseMeshData>;

/// A clump's stay in a BSP: it is taken out when this ends.
using ClumpInBsp = OwnedFrom<IClump, IBsp, &IBsp::removeClump>;

[[nodiscard]] inline ClumpInBsp addToBsp(IClump* clump, IBsp* bsp)
{
    bsp->addClump(clump);
    return {clump, {bsp}};
}

/// The orientation of a camera that looks up by `tilt` and then turns left by `turn`.
inline Matrix4f tiltAndTurn(IEngine& engine, float tilt, float turn)
{
    return engine.rotate(engine.rotate(identity4f, X_AXIS, tilt), Y_AXIS, turn);
}

} // namespace engine
