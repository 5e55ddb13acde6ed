/*
 * Loads the built input library as a host would and uses it through its exported functions alone.
 * The path runs from `coreInitComponent` to the component, its class table, an entity, the
 * `IInput` interface and at last two devices. Events pushed through SDL must reach both devices,
 * and a device must go on working after the entity that made it is gone.
 */
#include "foundation/owned.h"
#include "input/iinput.h"

#include "tests/support/fakecore.h"
#include "tests/support/sdlevents.h"

#include <gmock/gmock.h>

#include <dlfcn.h>

namespace {

void expectWAndRightButton(input::IInputDevice& device, int x, int y)
{
    std::uint8_t keys[input::KEY_COUNT];
    ASSERT_TRUE(device.getKeyboardState(keys));
    EXPECT_EQ(keys[input::KEY_W], 0x80);
    // Together with W, 255 zeros account for 256 keys, so no other key reads as down.
    EXPECT_EQ(std::ranges::count(keys, 0), 255);

    MouseState mouse;
    ASSERT_TRUE(device.getMouseState(&mouse));
    EXPECT_EQ(std::pair(mouse.x, mouse.y), std::pair(x, y));
    EXPECT_EQ(mouse.buttons[input::BUTTON_RIGHT], 0x80);
}

} // namespace

TEST(InputLibrary, TwoDevicesSeeTheSameEventsAndOutliveTheEntity)
{
    // RTLD_NOW makes an unresolved symbol fail here, where `dlerror` can name it, and not at some
    // later call.
    void* library = dlopen(GAME_DIR "/input" LIBRARY_SUFFIX, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto dllMain =
        reinterpret_cast<BOOL (*)(HINSTANCE, DWORD, LPVOID)>(dlsym(library, "DllMain"));
    const auto init =
        reinterpret_cast<decltype(&coreInitComponent)>(dlsym(library, "coreInitComponent"));

    FakeCore core;
    FakeMainWnd window;
    core.offer<mainwnd::IMainWnd>("MainWnd", &window);
    // `dlopen` does not call `DllMain`, so the test plays the part of the Windows loader.
    EXPECT_EQ(dllMain(static_cast<HINSTANCE>(library), DLL_PROCESS_ATTACH, nullptr), TRUE);
    EXPECT_EQ(dllMain(nullptr, DLL_PROCESS_DETACH, nullptr), TRUE);

    auto* component = static_cast<ccor::INamedComponent*>(init(&core));
    EXPECT_STREQ(component->getName(), "Input");
    EXPECT_THAT(
        component->getVersion(),
        testing::MatchesRegex("Input v0/0\\.0 [A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4} [0-9:]{8}"));
    const EntityClassEntry* classes = component->getEntityClasses();
    EXPECT_STREQ(classes[0].name, "Input");
    // An entry without name and function ends the table.
    EXPECT_TRUE(!classes[1].name && !classes[1].create);

    Owned<ccor::EntityBase> entity(classes[0].create());
    EXPECT_EQ(entity->queryInterface(0), nullptr);
    auto* service = static_cast<input::IInput*>(entity->queryInterface(0x60004));
    Owned<input::IInputDevice> first(service->createDevice());
    const Owned<input::IInputDevice> second(service->createDevice());

    pushKey(SDL_SCANCODE_W, true);
    pushButton(SDL_BUTTON_RIGHT, true);
    pushMotion(10, -20);
    expectWAndRightButton(*first, 10, -20);
    // The same motion again: reading the first device must not use it up for the second.
    expectWAndRightButton(*second, 10, -20);

    first.reset();
    entity.reset();
    pushMotion(1, 2);
    // The motion is 1, 2 and not 11, -18, because a read starts the count afresh. W and the button
    // are still down, as no release was pushed.
    expectWAndRightButton(*second, 1, 2);
}
