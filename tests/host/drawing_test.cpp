/*
 * Draws a model of one triangle into a headless window and judges the picture by single pixels.
 * `loadArm` makes a fresh engine and puts the model's clump into the world, `draw` renders it from
 * a fixed camera, and `hue` reduces the centre pixel to its mix of colours. A texture file has to
 * be written before `loadArm`, because loading the model is what reads it.
 */
#include "foundation/callbacks.h"
#include "host/asset.h"
#include "host/engine.h"
#include "host/glcanvas.h"
#include "tests/host/arm.h"
#include "tests/support/folder.h"
#include "tests/support/matchers.h"
#include "tests/support/picture.h"

using namespace std::string_literals;
using testing::HasSubstr;

namespace {

constexpr const char* SLEEVE = "textures/Sleeve.dds";

/// A DDS file of 4 by 4 pixels. Without a `fourCc` they are blue, green, red and alpha.
std::string dds(const std::string& fourCc, const std::string& pixels)
{
    std::uint32_t words[32] = {0x20534444, 124, 0, 4, 4};
    words[20] = fourCc.empty() ? 0x40 : 0x4;
    // Copies at most four letters, and none from an empty code, which leaves the word at 0.
    fourCc.copy(reinterpret_cast<char*>(&words[21]), 4);
    std::ranges::copy(std::array{32, 0xFF0000, 0xFF00, 0xFF}, &words[22]);
    return std::string(reinterpret_cast<char*>(words), sizeof words) + pixels;
}

// Fills a 4 by 4 picture with one pixel. Where a pixel contains zero bytes, the caller's literal
// needs the `s` suffix, or it would end at the first zero.
std::string sixteen(const std::string& pixel)
{
    std::string pixels;
    for (int i = 0; i < 16; ++i)
        pixels += pixel;
    return pixels;
}

class Drawing : public testing::Test {
protected:
    /// Loads the arm on a new engine, which knows no textures yet.
    void loadArm()
    {
        // The clump leaves the world before its asset goes, and the asset goes before the engine
        // that loaded it is replaced.
        world.removeClump(arm);
        asset.reset();
        engine.emplace(canvas);
        writeFile("arm.x", ARM_MODEL);
        asset.reset(engine->loadAsset(engine::ASSET_MODEL, "arm.x"));
        asset->forAllClumps(takeFirstClump, &arm);
        world.addClump(arm);
    }

    /// From 8 units away, so that the picture is 16 wide.
    Picture draw()
    {
        engine::ICamera* camera = engine->getCamera();
        camera->setParameterC(90);
        camera->getFrame()->setMatrix(engine->translate(identity4f, {0, 0, 8}));
        camera->begin(engine::CLEAR_COLOUR | engine::CLEAR_DEPTH, {0, 0, 0, 0});
        world.render();
        return {canvas.capture()};
    }

    /// The triangle's colour, with its strongest channel at 1.
    glm::vec3 hue()
    {
        const glm::vec3 colour = draw().at({0.5f, 0.5f});
        // The 1 in the list keeps a black pixel from dividing by zero. A pixel of (0, 0, 200)
        // becomes (0, 0, 1).
        return colour / std::max({colour.r, colour.g, colour.b, 1.0f});
    }

    // The members are built in this order: the variable is set before the window starts the
    // graphics driver, and the canvas needs the window. They are destroyed in reverse, so the
    // world and the asset go before the engine.
    const int noShaderCache = setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    const ScratchFolder folder;
    host::Window window{"test", {64, 64}, /*headless=*/true};
    host::GlCanvas canvas{window, {64, 64}};
    std::optional<host::Engine> engine;
    Owned<engine::IAsset> asset;
    engine::IClump* arm = nullptr;
    host::Bsp world{canvas};
};

} // namespace

TEST_F(Drawing, EveryTextureFormatShowsItsColour)
{
    // In DXT3 and DXT5 a block has 8 bytes of alpha before its 8 bytes of colour.
    const std::string opaque(8, '\xFF');
    // The last case is a PPM picture under a `.dds` name, so the content has to decide how it is
    // read.
    const std::pair<std::string, glm::vec3> cases[] = {
        {dds("", sixteen("\0\0\xFF\xFF"s)), {1, 0, 0}},
        {dds("DXT1", "\xE0\x07\0\0\0\0\0\0"s), {0, 1, 0}},
        {dds("DXT3", opaque + "\x1F\0\0\0\0\0\0\0"s), {0, 0, 1}},
        {dds("DXT5", opaque + "\0\xF8\0\0\0\0\0\0"s), {1, 0, 0}},
        {"P6 4 4 255\n" + sixteen("\0\xFF\0"s), {0, 1, 0}},
    };
    for (const auto& [file, colour] : cases) {
        writeFile(SLEEVE, file);
        loadArm();
        EXPECT_THAT(hue(), IsAt(colour.r, colour.g, colour.b));
        // The model gives a full Windows path, yet the texture is known by its bare name, and
        // loading it by its local path yields the same object.
        EXPECT_EQ(engine->findTexture("Sleeve"), engine->loadTexture("./textures/Sleeve.dds"));
    }
}

TEST_F(Drawing, ADamagedTextureIsReportedAndTheMaterialsColourShows)
{
    // The first header calls for 4 * 4 * 4 = 64 bytes of pixels, but only 7 follow.
    const std::pair<std::string, const char*> cases[] = {
        {dds("", "too few"), "cut short"},
        {dds("ATI2", sixteen("?")), "neither"},
        {replaced(dds("", ""), "\4\0\0\0"s, "\xFF\xFF\xFF\xFF"), "size"},
    };
    for (const auto& [file, reason] : cases) {
        writeFile(SLEEVE, file);
        // The complaint has to come while the model loads; drawing afterwards works with the
        // material's white.
        EXPECT_THAT(standardErrorOf([&] { loadArm(); }), HasSubstr(reason));
        EXPECT_THAT(hue(), IsAt(1, 1, 1, 0.15));
    }
}

TEST_F(Drawing, ANormalMapTurnsTheSurfaceToOrFromTheSun)
{
    loadArm();
    engine::IShader* shader = nullptr;
    arm->forAllParts(
        [](engine::IClumpPart* part, void* found) {
            *static_cast<engine::IShader**>(found) = part->getGeometry()->getShader(0);
            return part;
        },
        &shader);
    // Each map gets a file name of its own, so the second cannot be answered with the first one's
    // texture. The third byte of a pixel is red, the normal's x part: full in one map and 0 in the
    // other.
    const auto brightnessWith = [&](const char* name, const std::string& normal) {
        writeFile(name, dds("", sixteen(normal)));
        shader->setNormalMap(engine->loadTexture(name));
        return draw().at({0.5f, 0.5f}).r;
    };
    // The sun stands towards +x, which is to the right on the texture.
    EXPECT_GT(brightnessWith("right.dds", "\x90\x80\xFF\xFF"),
              brightnessWith("left.dds", "\x90\x80\0\xFF"s) + 50);
}

TEST_F(Drawing, AMirroredClumpStillShowsItsFront)
{
    loadArm();
    // Mirroring in x reverses the order of the corners on the screen. If culling ignored that, it
    // would drop the triangle and leave the centre black.
    arm->getFrame()->setMatrix(Matrix4f::fromAxes({-1, 0, 0}, Y_AXIS, {0, 0, 1}, {0, 0, 0}));
    EXPECT_GT(draw().at({0.5f, 0.5f}).r, 50);
}

TEST_F(Drawing, ARemovedClumpIsDrawnNoMore)
{
    loadArm();
    world.removeClump(arm);
    EXPECT_EQ(draw().at({0.5f, 0.5f}).r, 0);
}

TEST_F(Drawing, TheSkinMovesWithItsBone)
{
    loadArm();
    engine::IAnimController* controller = arm->getAnimController();
    controller->setTrackRange(0, {0, 8, 0, 0});
    controller->setTrackEnabled(0, true);
    controller->advance(4);

    // After 4 seconds the arm has moved by 4 units, a quarter of the picture's width of 16. The
    // centre is empty and the triangle stands at 0.75.
    const Picture picture = draw();
    EXPECT_EQ(picture.at({0.5f, 0.5f}).r, 0);
    EXPECT_GT(picture.at({0.75f, 0.5f}).r, 50);
}
