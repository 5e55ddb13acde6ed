// An engine whose assets a test describes, and which records what is asked of it. Its matrix
// operations are the host's own.
#pragma once

#include "foundation/gui.h"
#include "host/engine.h"
#include "input/iinput.h"
#include "tests/support/blindcanvas.h"
#include "tests/support/trace.h"

#include <map>
#include <set>

// The stored matrix is the only source: up, at and position are all read from it, so replacing it
// changes them together. getWorldMatrix returns the same matrix with no parent applied, so a test
// that places a child frame has to give it its world placement itself.
struct FakeFrame : engine::IFrame {
    Matrix4f getWorldMatrix() override { return matrix; }
    Vector3f getUp() override { return matrix.up(); }
    Vector3f getAt() override { return matrix.at(); }
    Vector3f getPosition() override { return matrix.position(); }
    void setMatrix(const Matrix4f& newMatrix) override { matrix = newMatrix; }
    void rotate(const Vector3f& axis, float angle) override;

    Matrix4f matrix = identity4f;
    /// The frames under this one, which do not move with it.
    std::map<std::string, FakeFrame> children;
};

struct FakeTexture : engine::ITexture {
    explicit FakeTexture(std::string name) : name(std::move(name)) {}
    const char* getName() override { return name.c_str(); }

    std::string name;
};

struct FakeShader : engine::IShader {
    FakeShader(const char* texture, int textureCount = 1) : texture(texture), count(textureCount) {}
    int getTextureCount() override { return count; }
    // The slot number is ignored: with a count of 2, slots 0 and 1 both give this one texture.
    engine::ITexture* getTexture(int) override { return &texture; }
    void setColour(const Vector4f* colour) override
    {
        // text writes x, y and z only, so two colours that differ just in their fourth component
        // leave the same record.
        trace("shader.colour %s", text(*colour).c_str());
    }
    void setFactor(float value) override { trace("shader.factor %g", value); }
    void setNormalMap(engine::ITexture* map) override { trace("shader.map %s", map->getName()); }
    void setMode(int mode) override { trace("shader.mode %d", mode); }

    FakeTexture texture;
    int count;
};

/// Geometry that is its own sector or part. As a sector it is empty if it has no vertices.
struct FakeGeometry : engine::IGeometry, engine::ISector, engine::IClumpPart {
    FakeGeometry(std::vector<Vector3f> vertices = {},
                 std::vector<engine::MeshTriangle> triangles = {});

    engine::IGeometry* getGeometry() override;
    // The bounds are not computed from the vertices but read off the two ends of the list. On an
    // empty list front and back are undefined, so ask only a geometry that has vertices.
    Vector3f getInf() override { return vertices.front(); }
    Vector3f getSup() override { return vertices.back(); }
    int getShaderCount() override { return static_cast<int>(shaders.size()); }
    // The pointer goes into the vector, so it stays good only until shaders is resized. The index
    // is not checked.
    engine::IShader* getShader(int index) override { return &shaders[index]; }
    engine::MeshData* getMeshData() override { return copyMesh(0, 0); }
    // With the two extra counts left at 0 this asks copyMesh for the same thing as getMeshData. A
    // test raises them to tell which form a caller took.
    engine::MeshData* getMeshDataAlt() override { return copyMesh(extraVertices, extraTriangles); }
    void refresh() override { trace("geometry.refresh"); }

    engine::MeshData* copyMesh(int moreVertices, int moreTriangles) const;

    /// The first is the lowest corner of the bounds, the last the highest.
    std::vector<Vector3f> vertices;
    std::vector<engine::MeshTriangle> triangles;
    std::vector<FakeShader> shaders;
    // How much larger the second form of the mesh is.
    int extraVertices = 0;
    int extraTriangles = 0;
};

struct FakeController : engine::IAnimController {
    void prepareTrack(int track) override { trace("anim.prepare %d", track); }
    void setTrackEnabled(int track, bool on) override { trace("anim.enable %d %d", track, on); }
    void setTrackSpeed(int track, float speed) override { trace("anim.speed %d %g", track, speed); }
    void setTrackWeight(int track, float w) override { trace("anim.weight %d %g", track, w); }
    // Answers from enabledTracks. setTrackEnabled only writes to the trace and leaves that set as
    // it is, so a test fills it to say which tracks count as on.
    int isTrackEnabled(int track) override { return enabledTracks.contains(track); }
    void setTrackRange(int track, const AnimRange& range) override;
    void advance(float dt) override { trace("anim.advance %.3g", dt); }
    void beginChanges() override { trace("anim.begin"); }
    void endChanges() override { trace("anim.end"); }
    void setBlend(float fraction) override { trace("anim.blend %g", fraction); }

    std::set<int> enabledTracks;
};

struct FakeClump final : engine::IClump {
    FakeClump(const char* name) : name(name) {}

    void release() override;
    const char* getName() override { return name.c_str(); }
    void setName(const char* newName) override { name = newName; }
    // The frame is part of the clump, so a copy of the clump has a frame of its own and this
    // pointer does not follow it.
    engine::IFrame* getFrame() override { return &frame; }
    void forAllParts(engine::ClumpPartCallback callback, void* data) override;
    engine::IClump* clone(const char* cloneName) override;
    engine::IAnimController* getAnimController() override;

    std::string name;
    FakeFrame frame;
    std::vector<FakeGeometry> parts;
    FakeController controller;
};

struct FakeBsp : engine::IBsp {
    void addClump(engine::IClump* clump) override { trace("addClump %s", clump->getName()); }
    void removeClump(engine::IClump* clump) override { trace("removeClump %s", clump->getName()); }
    void forAllSectors(engine::SectorCallback callback, void* data) override;
    void render() override { trace("draw.render"); }
    void postRender() override { trace("draw.postRender"); }
    // The first sector alone gives the bounds, so it must exist and have vertices. In smallWorld
    // the result is (-500, 100, -800) to (1200, 300, 900), although the third sector reaches a y
    // of 400.
    Vector3f getInf() override { return sectors.front().getInf(); }
    Vector3f getSup() override { return sectors.front().getSup(); }

    std::vector<FakeGeometry> sectors;
};

struct FakeAsset : engine::IAsset {
    void release() override;
    void forAllClumps(engine::ClumpCallback callback, void* data) override;
    void forAllBsps(engine::BspCallback callback, void* data) override;

    std::string file;
    std::vector<FakeClump> clumps;
    std::vector<FakeBsp> bsps;
};

struct FakeCamera : engine::ICamera {
    engine::IFrame* getFrame() override { return &frame; }
    // These share the prefix "draw." with drawing calls of the world and the engine, so takeTrace
    // can pull them out together, in the order they were made.
    void setParameterA(float value) override { trace("draw.A %g", value); }
    void setParameterB(float value) override { trace("draw.B %g", value); }
    void setParameterC(float value) override { trace("draw.C %g", value); }
    void begin(int flags, const Vector4f& colour) override;
    void end() override { trace("draw.end"); }

    FakeFrame frame;
};

// The canvas is a base and comes first because bases are built in the order listed: host::Engine
// receives a reference to it in its constructor, and a member would not exist by then.
struct FakeEngine : private BlindCanvas, host::Engine, gui::IGui {
    FakeEngine() : Engine(static_cast<BlindCanvas&>(*this)) {}

    void setRenderMode(int mode) override { trace("draw.mode %d", mode); }
    // The fractions show how a caller makes whole pixels: cutting them off gives 640 by 480,
    // rounding gives 641 by 481.
    Vector3f getScreenSize() override { return {640.9f, 480.5f, 0}; }
    void setLoadingCallback(engine::LoadingCallback callback, void* user) override;
    int getCooperativeState() override { return cooperativeState; }
    bool checkFullScreenCooperation() override { return attempt("checkFullScreen"); }
    engine::ICamera* getCamera() override { return &camera; }
    void present() override { trace("draw.present"); }
    engine::ITexture* loadTexture(const char* path) override;
    engine::IAsset* loadAsset(int kind, const char* path) override;
    engine::IFrame* findFrame(engine::IFrame* root, const char* name) override;
    engine::MeshData* createMeshData(std::uint32_t vertices, std::uint32_t triangles, int) override;
    void releaseMeshData(engine::MeshData* mesh) override;
    engine::ITexture* findTexture(const char* name) override;

    void drawText(const Rect& rect, const char* style, const Vector4f& colour, int a, int b, int c,
                  const wchar_t* words, int d) override;

    // A std::map leaves its elements where they are when others are added, so a pointer to an
    // asset stays good until its own entry goes.
    std::map<std::string, FakeAsset> files;
    std::map<std::string, FakeTexture> textures;
    FakeCamera camera;
    int cooperativeState = 0;
    engine::LoadingCallback loadingCallback = nullptr;
};

/// The service and its one device.
struct FakeInput : input::IInput, input::IInputDevice {
    input::IInputDevice* createDevice() override;
    char keyToChar(std::uint32_t, bool) override { return 0; }
    bool getKeyboardState(std::uint8_t keys[input::KEY_COUNT]) override;
    bool getMouseState(MouseState* state) override;
    void release() override;

    std::vector<int> keysDown;
    /// A read takes the motion out of it.
    MouseState mouse{};
};
