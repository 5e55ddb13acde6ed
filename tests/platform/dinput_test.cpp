/*
 * Drives the DirectInput 8 interface and compares what it reports with input pushed in by the test
 * support code. A test creates a keyboard or mouse device, sets a data format, acquires the
 * device, pushes input and reads the state back; reading out of that order is expected to fail.
 * The device belongs to the fixture and is released after each test, so each test has to create
 * one.
 */
#include <dinput.h>

#include "tests/support/sdlevents.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>

// Three LONG axes and eight button bytes make 20, which is also the wrong size that the keyboard
// test passes.
static_assert(sizeof(DIMOUSESTATE2) == 20 && FAILED(DIERR_INPUTLOST));

namespace {

class DirectInput : public testing::Test {
protected:
    void TearDown() override { device->Release(); }

    void create(const GUID& kind)
    {
        void* created = nullptr;
        ASSERT_EQ(DirectInput8Create(reinterpret_cast<HINSTANCE>(this), DIRECTINPUT_VERSION,
                                     IID_IDirectInput8A, &created, nullptr),
                  DI_OK);
        auto* directInput = static_cast<IDirectInput8A*>(created);
        EXPECT_EQ(directInput->CreateDevice(kind, &device, nullptr), DI_OK);
        // The device stays in use after the interface that made it is released, until TearDown
        // lets it go.
        directInput->Release();
    }

    void acquire(const GUID& kind, const DIDATAFORMAT& format)
    {
        create(kind);
        ASSERT_EQ(device->SetDataFormat(&format), DI_OK);
        ASSERT_EQ(device->Acquire(), DI_OK);
    }

    DIMOUSESTATE2 readMouse()
    {
        DIMOUSESTATE2 state;
        EXPECT_EQ(device->GetDeviceState(sizeof state, &state), DI_OK);
        return state;
    }

    IDirectInputDevice8A* device = nullptr;
    BYTE keys[256];
};

} // namespace

TEST_F(DirectInput, RefusesWhatComesOutOfOrderOrInTheWrongSize)
{
    create(GUID_SysKeyboard);
    EXPECT_EQ(device->Acquire(), DIERR_INVALIDPARAM);
    EXPECT_EQ(device->SetDataFormat(&c_dfDIMouse2), DIERR_INVALIDPARAM);
    EXPECT_EQ(device->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    EXPECT_EQ(device->GetDeviceState(256, keys), DIERR_NOTACQUIRED);

    EXPECT_EQ(device->Acquire(), DI_OK);
    EXPECT_EQ(device->Acquire(), DI_NOEFFECT);
    EXPECT_EQ(device->GetDeviceState(20, keys), DIERR_INVALIDPARAM);

    EXPECT_EQ(device->Unacquire(), DI_OK);
    EXPECT_EQ(device->GetDeviceState(256, keys), DIERR_NOTACQUIRED);
}

TEST_F(DirectInput, EachOfThe105KeysHasACodeOfItsOwn)
{
    acquire(GUID_SysKeyboard, c_dfDIKeyboard);
    std::map<std::string, int> codeOf;
    std::set<int> codes;
    for (int number = 0; number < SDL_NUM_SCANCODES; ++number) {
        const auto key = static_cast<SDL_Scancode>(number);
        pushKey(key, true);
        device->GetDeviceState(256, keys);
        pushKey(key, false);
        // The key is up again before the next one goes down, so the search can find only this
        // key's byte. A scancode without a code leaves it at the end of the array, which gives 256
        // and is skipped.
        if (const int code = std::ranges::find(keys, 0x80) - keys; code < 256) {
            EXPECT_TRUE(codes.insert(code).second) << SDL_GetScancodeName(key);
            codeOf[SDL_GetScancodeName(key)] = code;
        }
    }

    EXPECT_EQ(codes.size(), 105u);
    const std::map<std::string, int> known = {
        {"Escape", 0x01}, {"W", 0x11},  {"A", 0x1E},        {"Left Shift", 0x2A}, {"Space", 0x39},
        {"F6", 0x40},     {"Up", 0xC8}, {"Keypad .", 0x53}, {"F12", 0x58},        {"Delete", 0xD3}};
    EXPECT_THAT(codeOf, testing::IsSupersetOf(known));
}

TEST_F(DirectInput, TheMouseGathersMotionUntilItIsReadAndKeepsItsButtons)
{
    acquire(GUID_SysMouse, c_dfDIMouse2);
    pushMotion(3, INT_MIN);
    pushMotion(4, -1);
    pushWheel(-2);
    for (const Uint8 button : {SDL_BUTTON_RIGHT, 8, 9})
        pushButton(button, true);

    DIMOUSESTATE2 state = readMouse();
    // Motion adds up between reads: 3 + 4 = 7, while INT_MIN - 1 has to stay at INT_MIN instead of
    // wrapping round. Two wheel notches of 120 towards the user give -240.
    EXPECT_EQ(std::tuple(state.lX, state.lY, state.lZ), std::tuple(7, INT_MIN, -240));

    state = readMouse();
    EXPECT_EQ(std::tuple(state.lX, state.lY, state.lZ), std::tuple(0, 0, 0));
    // SDL's button 3, the right one, has index 1 and button 8 has index 7. Button 9 has no place
    // among the eight.
    EXPECT_THAT(state.rgbButtons, testing::ElementsAre(0, 0x80, 0, 0, 0, 0, 0, 0x80));
}
