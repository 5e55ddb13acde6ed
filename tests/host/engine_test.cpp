/*
 * Tests the host engine without drawing, on models written as text into a scratch folder.
 * `HostEngine` turns such a text into an asset and lists what the asset holds. `Animation` adds a
 * clone of the arm model, whose hand has an x coordinate equal to the animation's time in seconds,
 * so poses can be checked as plain numbers. Complaints are caught from standard error and compared
 * along with the results.
 */
#include "host/engine.h"

#include "foundation/callbacks.h"
#include "tests/host/arm.h"
#include "tests/support/blindcanvas.h"
#include "tests/support/folder.h"
#include "tests/support/levelmesh.h"
#include "tests/support/matchers.h"
#include "tests/support/trace.h"

#include <sys/resource.h>

using testing::HasSubstr;
using testing::StartsWith;

namespace {

const std::string X_HEADER = "xof 0303txt 0032\n";
const std::string X_TRIANGLE = " Mesh { 3; 0; 0; 0;, 0; 2; 0;, 1; 0; 0;; 1; 3; 0, 1, 2;; } ";

// The 36 bytes are three corners of three 4-byte floats, as the accessor in `GLTF_LEVEL` says.
const std::string GLTF_BUFFER = R"({"byteLength": 36, "uri":
    "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAAAAAAAAAEAAAAAAAACAPwAAAAAAAAAA"})";
const std::string GLTF_LEVEL =
    R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0, 1]}],
    "nodes": [{"name": "World", "mesh": 0, "translation": [0, 0, 7]}, {"name": "Lamp", "mesh": 0}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}],
    "bufferViews": [{"buffer": 0, "byteLength": 36}], "buffers": [)" +
    GLTF_BUFFER + "]}";

class HostEngine : public testing::Test {
protected:
    Owned<engine::IAsset> load(int kind, const std::string& text)
    {
        // Whatever its format, the text goes into a file of the same name, so the engine has to
        // tell the formats apart by content.
        writeFile("asset.rv", text);
        return Owned<engine::IAsset>(engine.loadAsset(kind, "asset.rv"));
    }

    /// The names of its clumps and the far corners of its sectors.
    static Lines contentsOf(engine::IAsset& asset)
    {
        // Empties the trace of what earlier calls left, so that the lines returned at the end come
        // from this asset alone.
        takeTrace();
        asset.forAllClumps(
            [](engine::IClump* clump, void*) { return trace(clump->getName()), clump; }, nullptr);
        engine::IBsp* bsp = nullptr;
        asset.forAllBsps(takeFirstBsp, &bsp);
        // Stays null for an asset without a world, and then only the clumps' names are listed.
        if (bsp) {
            bsp->forAllSectors(
                [](engine::ISector* sector, void*) {
                    return trace(text(sector->getGeometry()->getSup()).c_str()), sector;
                },
                nullptr);
        }
        return takeTrace();
    }

    const ScratchFolder folder;
    BlindCanvas canvas;
    host::Engine engine{canvas};
};

class Animation : public HostEngine {
protected:
    Animation() { cloneFrom(ARM_MODEL); }

    // The original goes with its asset at the end of this function, so the tests also show that a
    // clone lives on without it. A second call replaces both the clump and the controller, which
    // belongs to it.
    void cloneFrom(const std::string& model)
    {
        const Owned<engine::IAsset> asset = load(engine::ASSET_MODEL, model);
        engine::IClump* original = nullptr;
        asset->forAllClumps(takeFirstClump, &original);
        clump.reset(original->clone("clone"));
        controller = clump->getAnimController();
    }

    // Leaves the track at the start of its range. The tests then read the pose after an `advance`,
    // by 0 seconds where no time should pass.
    void play(int track, const AnimRange& range, float weight = 1)
    {
        controller->setTrackRange(track, range);
        controller->setTrackWeight(track, weight);
        controller->setTrackEnabled(track, true);
        controller->prepareTrack(track);
    }

    Vector3f handOf(engine::IClump& model)
    {
        return engine.findFrame(model.getFrame(), "Hand")->getPosition();
    }

    /// Where in the animation the pose is after that much more time.
    float after(float dt)
    {
        controller->advance(dt);
        return handOf(*clump).x;
    }

    Owned<engine::IClump> clump;
    engine::IAnimController* controller;
};

} // namespace

TEST_F(HostEngine, MatricesAreForRowVectorsAndTurnAboutTheWorldsAxes)
{
    const Matrix4f moved = engine.translate(identity4f, {1, 2, 3});
    // The axis has length 5, but only its direction counts. The turn also carries the position
    // round the world's origin, from (1, 2, 3) to (3, 2, -1).
    const Matrix4f turned = engine.rotate(moved, {0, 5, 0}, 90);
    EXPECT_THAT(turned.at(), IsAt(1, 0, 0));
    EXPECT_THAT(turned.position(), IsAt(3, 2, -1));
    EXPECT_THAT(engine.translate(turned, {1, 0, 0}).position(), IsAt(4, 2, -1));
    // The left matrix acts first: (1, 2, 3) is turned to (3, 2, -1) and then moved by (3, 2, -1),
    // which makes (6, 4, -2).
    EXPECT_THAT(engine.multiply(moved, turned).position(), IsAt(6, 4, -2));
    EXPECT_THAT(engine.multiply(turned, engine.invert(turned)).position(), IsAt(0, 0, 0));

    engine::IFrame* frame = engine.getCamera()->getFrame();
    frame->setMatrix(moved);
    // Unlike the engine's `rotate`, a frame's turns it on the spot, so its position stays.
    frame->rotate(Y_AXIS, 90);
    EXPECT_THAT(frame->getAt(), IsAt(1, 0, 0));
    EXPECT_THAT(frame->getPosition(), IsAt(1, 2, 3));
}

TEST_F(HostEngine, AWorldIsItsWorldNodeAndItsOtherTopLevelNodes)
{
    const std::string up10 =
        " FrameTransformMatrix { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 10, 0, 1;; } ";
    const std::string obj = "v 0 0 0\nv 0 2 0\nv 1 0 0\n";
    const auto gltfWith = [](const std::string& inLamp, const std::string& inFile = "") {
        return replaced(replaced(GLTF_LEVEL, R"("Lamp")", R"("Lamp", )" + inLamp), "{",
                        "{" + inFile);
    };
    // Nothing is rotated here, so the pivot cancels out and only the translation by 7 along z
    // shows in the corner.
    const std::string fbxWithPivot = R"(; FBX 7.4.0 project file
        FBXHeaderExtension: { FBXVersion: 7400 }
        Objects: {
            Geometry: 1, "Geometry::", "Mesh" {
                Vertices: *9 { a: 0,0,0, 0,2,0, 1,0,0 }
                PolygonVertexIndex: *3 { a: 0,1,-3 }
            }
            Model: 2, "Model::World", "Mesh" { Properties70: {
                P: "RotationPivot", "Vector3D", "Vector", "", 1,1,1
                P: "GeometricTranslation", "Vector3D", "Vector", "", 0,0,7
            } }
        }
        Connections: { C: "OO", 1, 2
                       C: "OO", 2, 0 }
    )";

    // In the first case World lifts its triangle by 10, from (1, 2, 0) to (1, 12, 0), and Wing
    // inside it by 10 more. Nested frames add sectors to the world, while the other top-level
    // frames become clumps, even empty ones. A top-level frame with two children, as in the third
    // case, is still a single clump.
    const std::pair<std::string, Lines> cases[] = {
        {X_HEADER + "Frame World {" + up10 + X_TRIANGLE + "Frame Wing {" + up10 + X_TRIANGLE +
             "}} Frame A {} Frame B {}",
         {"A", "B", "(1, 12, 0)", "(1, 22, 0)"}},
        {X_HEADER + "Frame World {" + X_TRIANGLE + "}", {"(1, 2, 0)"}},
        {X_HEADER + "Frame Lights { Frame One {" + X_TRIANGLE + "} Frame Two {" + X_TRIANGLE + "}}",
         {"Lights"}},
        {"o Ball\n" + obj + "f 1 2 3\n", {"Ball"}},
        {"o World\n" + obj + "f 1 2 3\no Ball\nf 3 2 1\n", {"Ball", "(1, 2, 0)"}},
        {GLTF_LEVEL, {"Lamp", "(1, 2, 7)"}},
        {gltfWith(R"("extras": {"a": {"b": 1}})"), {"Lamp", "(1, 2, 7)"}},
        {gltfWith(R"("extensions": {"KHR_lights_punctual": {"light": 0}})",
                  R"("extensionsUsed": ["KHR_lights_punctual"], "extensions":
                     {"KHR_lights_punctual": {"lights": [{"type": "point", "range": 9}]}},)"),
         {"Lamp", "(1, 2, 7)"}},
        {fbxWithPivot, {"(1, 2, 7)"}},
    };
    for (const auto& [file, contents] : cases) {
        const Owned<engine::IAsset> asset = load(engine::ASSET_WORLD, file);
        ASSERT_NE(asset, nullptr) << file;
        const std::string complaint =
            standardErrorOf([&] { EXPECT_EQ(contentsOf(*asset), contents) << file; });
        // A file without a world still loads. Looking for one in it is what brings the complaint,
        // so the listing above runs while standard error is caught.
        const bool hasWorld = file.find("World") != std::string::npos;
        EXPECT_EQ(complaint,
                  hasWorld ? "" : "\"asset.rv\" has no top-level node named \"World\"\n");
    }
}

TEST_F(HostEngine, AMirroredSectorFacesTheMirroredWay)
{
    for (const char* mirror : {"1", "-1"}) {
        const Owned<engine::IAsset> asset =
            load(engine::ASSET_WORLD, X_HEADER + "Frame World { FrameTransformMatrix { " + mirror +
                                          ", 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1;; }" +
                                          X_TRIANGLE + "}");
        engine::MeshData* mesh = meshOfLevel(*asset);
        const auto corner = [&](int i) {
            return mesh->vertices[mesh->triangles[0].vertexIndices[i]];
        };
        // Mirroring in x reverses the order of the corners but leaves a normal along z as it was,
        // so both cases expect the same direction. The length is twice the area of a triangle with
        // sides of 1 and 2 at its right angle.
        EXPECT_THAT(cross(corner(1) - corner(0), corner(2) - corner(0)), IsAt(0, 0, 2)) << mirror;
        engine.releaseMeshData(mesh);
    }
}

TEST_F(HostEngine, ReadingTakesMemoryInProportionToTheFiles)
{
    // The mesh claims 300 million corners and holds one. At 12 bytes each, making room for them up
    // front would take 3.6 GB.
    const std::string boast = X_HEADER + "Frame World { Mesh { 300000000; 0.0;0.0;0.0;; } }";
    EXPECT_EQ(standardErrorOf([&] { EXPECT_EQ(load(engine::ASSET_WORLD, boast), nullptr); }),
              "Cannot load \"asset.rv\": it is damaged\n");
    rusage readers{};
    // Counts child processes that have ended and been waited for, and gives the peak of the
    // largest. The limit below thus applies to models read in a process of their own.
    getrusage(RUSAGE_CHILDREN, &readers);
    EXPECT_LT(readers.ru_maxrss, 1'000'000); // Kilobytes.

    writeFile("large.bin", "");
    // Growing the file this way writes no data, so the test stays quick. The model uses only 36 of
    // the 600 million bytes.
    std::filesystem::resize_file("large.bin", 600'000'000);
    const std::string small =
        replaced(GLTF_LEVEL, GLTF_BUFFER, R"({"byteLength": 600000000, "uri": "large.bin"})");
    EXPECT_NE(load(engine::ASSET_WORLD, small), nullptr);
}

TEST_F(HostEngine, WhatCannotBeLoadedIsNullWithOneShortLineOfReason)
{
    const std::string arm = ARM_MODEL;
    std::string deep = arm;
    // The braces are closed again below, so it is the depth of 8000 frames that has to be refused.
    for (int level = 0; level < 8000; ++level)
        deep += "Frame F {";
    const std::string damaged[] = {deep + std::string(8000, '}'),
                                   "",
                                   "no model",
                                   arm.substr(0, 200),
                                   replaced(arm, "3; -1;", "3; ?") + std::string(5000, '?'),
                                   replaced(arm, "3; 0, 1, 2; 1", "3; 0, 1, 2000000000; 1")};
    for (const std::string& file : damaged) {
        const std::string reason =
            standardErrorOf([&] { EXPECT_EQ(load(engine::ASSET_MODEL, file), nullptr); });
        EXPECT_THAT(reason, StartsWith("Cannot load \"asset.rv\": ")) << file;
        // One of the texts ends in 5000 question marks; the limit shows that a reason does not
        // quote such a file at length.
        EXPECT_LT(reason.size(), 250u);
    }
    // "." exists, but it is a folder, and it is reported like a missing file.
    EXPECT_THAT(standardErrorOf([&] { EXPECT_EQ(engine.loadAsset(1, "."), nullptr); }),
                HasSubstr("no such file"));
    // The file still holds the last damaged model, so here it exists but is not a picture.
    EXPECT_THAT(standardErrorOf([&] { EXPECT_EQ(engine.loadTexture("asset.rv"), nullptr); }),
                HasSubstr("no picture"));
}

TEST_F(HostEngine, OdditiesThatDoNoHarmAreLoaded)
{
    // Adds an animation that names a bone but has no keys.
    const std::string odd =
        replaced(ARM_MODEL, "AnimationSet {", "AnimationSet { Animation { { Hand } }");
    EXPECT_NE(load(engine::ASSET_MODEL, odd), nullptr);
}

TEST_F(HostEngine, LoadingReportsItsProgress)
{
    std::vector<float> reports;
    // A lambda passed as a plain function pointer cannot capture, so the vector travels through
    // the user pointer.
    engine.setLoadingCallback(
        [](const wchar_t*, float progress, void* user) {
            static_cast<std::vector<float>*>(user)->push_back(progress);
        },
        &reports);
    load(engine::ASSET_MODEL, ARM_MODEL);
    EXPECT_EQ(reports, (std::vector<float>{0, 0.5f, 1}));
}

TEST_F(HostEngine, AWindowThatCannotBeSeenIsCooperativeStateOne)
{
    EXPECT_EQ(engine.getCooperativeState(), 0);
    canvas.visible = false;
    EXPECT_EQ(engine.getCooperativeState(), 1);
}

TEST_F(Animation, ATrackPlaysItsRangeAtItsSpeedAndRepeatsOrStops)
{
    // The track starts at 1, and at half speed one second takes it to 1.5. Six more seconds lead
    // to 4.5, which is 0.5 past the end, and repeating goes on from 2, the range's last value:
    // 2.5.
    play(0, {1, 4, AnimRange::REPEAT, 2});
    controller->setTrackSpeed(0, 0.5f);
    EXPECT_FLOAT_EQ(after(1), 1.5f);
    EXPECT_FLOAT_EQ(after(6), 2.5f);
    controller->setTrackSpeed(0, -1);
    // Backwards from 2.5 by 2 gives 0.5, which wraps round within 2 to 4 to 2.5 again.
    EXPECT_FLOAT_EQ(after(2), 2.5f);
    controller->setTrackSpeed(0, 3e38f);
    // The product of speed and time overflows a float. The pose must still lie somewhere in the
    // repeated part, from 2 to 4.
    EXPECT_NEAR(after(3e38f), 3, 1);

    play(0, {9, 11, 0, 9}); // Beyond the animation's end.
    controller->setTrackSpeed(0, 1);
    // Without repeating, the track stops at 11. The animation itself is 8 seconds long and starts
    // over, so 11 shows the pose of 3.
    EXPECT_FLOAT_EQ(after(60), 3);
}

TEST_F(Animation, TracksMixByWeightAndABlendFadesFromTheHeldPose)
{
    play(0, {2, 8, 0, 0}, 0.25f);
    play(1, {6, 8, 0, 0}, 0.75f);
    // There is no such track to play: if it took part in the mix, the result would not be 0.25 * 2
    // + 0.75 * 6 = 5.
    play(99, {0, 8, 0, 0});
    EXPECT_FLOAT_EQ(after(0), 5);

    controller->beginChanges();
    controller->setTrackEnabled(1, false);
    controller->endChanges();
    // The held pose is 5 and the remaining track alone gives 2, so a third of the way lies at 5 -
    // 3 / 3 = 4. The pose changes at once, without an `advance`.
    controller->setBlend(1.0f / 3);
    EXPECT_FLOAT_EQ(handOf(*clump).x, 4);
    // The next `advance` shows the new pose in full. The one track left weighs 0.25, but weights
    // count only in relation to each other, so the result is 2 and not 0.5.
    EXPECT_FLOAT_EQ(after(0), 2);
}

TEST_F(Animation, TwoTurnsMixByTheShorterWay)
{
    // The arm turns about z by -120 degrees at 4 seconds, and by -240 at 8.
    cloneFrom(replaced(ARM_MODEL, "2; 2; 0; 3; 0, 0, 0;;, 200; 3; 8, 0, 0;;;",
                       "0; 3; 0; 4; 1, 0, 0, 0;;, 100; 4; 0.5, 0, 0, 0.86603;;, "
                       "200; 4; -0.5, 0, 0, 0.86603;;;"));
    play(0, {0, 8, 0, 0});
    // Both tracks weigh the same. A turn of -240 degrees is also one of 120, so halfway from 0 is
    // 60 by the shorter way. Mixing the plain angles would give -120 and put the hand at (4.33,
    // -2.5, 0).
    play(1, {8, 8, 0, 0});
    controller->advance(0);
    EXPECT_THAT(handOf(*clump), IsAt(-4.33, 2.5, 0)); // Turned by 60 degrees.
}

TEST_F(Animation, ACloneHasItsOwnFramesAndController)
{
    const Owned<engine::IClump> twin(clump->clone("twin"));
    play(0, {3, 8, 0, 0});
    // Moves the clone's root by 100 along z, on top of what the animation does to the arm below
    // it. The twin must show neither.
    clump->getFrame()->setMatrix(engine.translate(identity4f, {0, 0, 100}));
    EXPECT_THAT(handOf(*clump), IsAt(3, 5, 100));
    EXPECT_THAT(handOf(*twin), IsAt(0, 5, 0));

    engine::IFrame* arm = engine.findFrame(clump->getFrame(), "Arm");
    EXPECT_NE(engine.findFrame(arm, "Hand"), nullptr);
    // "Skin" stands beside "Arm" in the model, not below it, so a search that starts at the arm
    // must not find it.
    EXPECT_EQ(engine.findFrame(arm, "Skin"), nullptr);
}
