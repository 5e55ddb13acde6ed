/*
 * Checks the input service against a fake DirectInput that traces the calls it gets and returns
 * results chosen by the test. A test queues results in `_results`, drives `Input`, then compares
 * the trace or the text of the failure. `DirectInput8Create` hands out a `FakeDirectInput`, which
 * creates the `FakeDevice` objects, and their calls all pass through `answer`, so one queue
 * scripts the whole sequence in call order. Queue and trace are global, so the fixture empties
 * both before a test starts.
 */
#include "input/component.h"

#include "foundation/owned.h"
#include "tests/support/matchers.h"
#include "tests/support/trace.h"

#include <cstring>
#include <deque>

using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

namespace {

/// What the next DirectInput calls return; `DI_OK` once it is empty.
std::deque<HRESULT> _results;

HRESULT answer(const char* object, const std::string& call)
{
    // Traced before the result is chosen, so a call that is told to fail still shows up.
    trace("%s.%s", object, call.c_str());
    if (_results.empty())
        return DI_OK;
    const HRESULT result = _results.front();
    _results.pop_front();
    return result;
}

struct FakeDevice final : IDirectInputDevice8A {
    explicit FakeDevice(const char* name) : name(name) {}

    ULONG Release() override
    {
        answer(name, "Release");
        // There is no reference count: the first Release ends the object, so its holder must
        // release it exactly once.
        delete this;
        return 0;
    }

    HRESULT SetDataFormat(const DIDATAFORMAT* format) override
    {
        return answer(name, formatString("SetDataFormat %u", format->dwDataSize));
    }

    HRESULT SetCooperativeLevel(HWND, DWORD flags) override
    {
        return answer(name, formatString("SetCooperativeLevel %#x", flags));
    }

    HRESULT Acquire() override { return answer(name, "Acquire"); }
    HRESULT Unacquire() override { return answer(name, "Unacquire"); }

    HRESULT GetDeviceState(DWORD size, LPVOID state) override
    {
        const HRESULT result = answer(name, "GetDeviceState");
        // `FAILED` is true for negative results alone, so S_FALSE fills the buffer too. With 0x80
        // in every byte, keys and buttons read as down and a mouse axis is far from the small
        // values that a test puts there.
        if (!FAILED(result))
            std::memset(state, 0x80, size);
        return result;
    }

    const char* name;
};

struct FakeDirectInput final : IDirectInput8A {
    ULONG Release() override
    {
        answer("input", "Release");
        delete this;
        return 0;
    }

    HRESULT CreateDevice(const GUID& kind, IDirectInputDevice8A** device, void*) override
    {
        const HRESULT result = answer("input", "CreateDevice");
        if (!FAILED(result))
            *device = new FakeDevice(kind == GUID_SysKeyboard ? "keyboard" : "mouse");
        return result;
    }
};

class InputService : public testing::Test {
protected:
    InputService()
    {
        // `service` is already built when this body runs, so it has to look the window up later,
        // when it makes a device. That lets a test withdraw the window first.
        core.offer<mainwnd::IMainWnd>("MainWnd", &window);
        _results.clear();
        takeTrace();
    }

    std::string failureOfSetUp()
    {
        return failureOf([&] { service.createDevice()->release(); });
    }

    FakeCore core;
    FakeMainWnd window;
    Input service;
};

} // namespace

HRESULT DirectInput8Create(HINSTANCE, DWORD version, const GUID&, LPVOID* out, void*)
{
    const HRESULT result = answer("input", formatString("Create %#x", version));
    // The caller reads the `void*` back as an `IDirectInput8A*`, so the interface pointer itself
    // has to be stored.
    if (!FAILED(result))
        *out = static_cast<IDirectInput8A*>(new FakeDirectInput);
    return result;
}

TEST_F(InputService, SetsADeviceUpAndTakesItDownInOrder)
{
    service.createDevice()->release();
    // Both devices are unacquired before either is released, and the input object that made them
    // goes last.
    EXPECT_EQ(takeTrace(),
              (Lines{"input.Create 0x800", "input.CreateDevice", "keyboard.SetDataFormat 256",
                     "keyboard.SetCooperativeLevel 0xa", "keyboard.Acquire", "input.CreateDevice",
                     "mouse.SetDataFormat 20", "mouse.SetCooperativeLevel 0xa", "mouse.Acquire",
                     "keyboard.Unacquire", "mouse.Unacquire", "keyboard.Release", "mouse.Release",
                     "input.Release"}));
}

TEST_F(InputService, EachFailingStepNamesItsLineAndGivesEverythingBack)
{
    // The places in input/component.cpp that check the nine calls, in call order. Moving code
    // there changes these numbers.
    const int lines[] = {81, 84, 85, 86, 87, 90, 91, 92, 93};
    // S_FALSE does not count as an error for `FAILED`, yet the set-up must refuse it just like
    // E_FAIL.
    for (const HRESULT result : {E_FAIL, S_FALSE}) {
        for (std::size_t step = 0; step < std::size(lines); ++step) {
            _results.assign(step, DI_OK);
            _results.push_back(result);
            EXPECT_EQ(failureOfSetUp(),
                      formatString("DirectInput interface method was failed with result %x\n\n"
                                   "Description: \"Unknown.\"\n"
                                   "File: \"input/component.cpp\" line %d",
                                   result, lines[step]));

            // Steps 0, 1 and 5 create an object, and a positive result still hands it over.
            const std::size_t done = FAILED(result) ? step : step + 1;
            // At step 5, E_FAIL gives `done` 5 and two objects, the input and the keyboard.
            // S_FALSE gives `done` 6 and adds the mouse, which must be released as well.
            const std::size_t created = (done > 0) + (done > 1) + (done > 5);
            EXPECT_THAT(takeTrace({"input.Release", "keyboard.Release", "mouse.Release"}),
                        testing::SizeIs(created));
        }
    }
}

TEST_F(InputService, DescribesTheResultsThatItKnows)
{
    const std::pair<HRESULT, const char*> cases[] = {
        {E_INVALIDARG, "80070057\n\nDescription: \"An invalid parameter was passed"},
        {E_POINTER, "80004003\n\nDescription: \"Invalid pointer\""},
        {E_OUTOFMEMORY, "8007000e\n\nDescription: \"The DirectInput subsystem couldn't allocate"},
        {DIERR_OLDDIRECTINPUTVERSION, "8007047e\n\nDescription: \"The application requires"},
        {DIERR_BETADIRECTINPUTVERSION, "80070481\n\nDescription: \"The application was written"},
    };
    for (const auto& [result, text] : cases) {
        // The single queued result goes to the first call, `DirectInput8Create`.
        _results = {result};
        EXPECT_THAT(failureOfSetUp(), HasSubstr(text));
    }
}

TEST_F(InputService, ThrowsWithoutAMainWindow)
{
    core.offer<mainwnd::IMainWnd>("MainWnd", nullptr);
    EXPECT_THAT(failureOfSetUp(), HasSubstr("\"MainWnd\""));
    // The empty trace shows that the window is looked up before DirectInput is touched.
    EXPECT_THAT(takeTrace(), ElementsAre());
}

TEST_F(InputService, ALostDeviceIsAcquiredOnceMore)
{
    const Owned<input::IInputDevice> device(service.createDevice());
    // Each list scripts one read: the state call and, after a loss, Acquire and a second state
    // call. S_FALSE is good enough for the first state call, but DI_NOEFFECT from Acquire is not,
    // so that read gives up without a second try.
    const std::pair<std::deque<HRESULT>, bool> cases[] = {
        {{S_FALSE}, true},
        {{DIERR_INPUTLOST, DI_OK, DI_OK}, true},
        {{DIERR_INPUTLOST, DI_NOEFFECT}, false},
        {{DIERR_INPUTLOST, E_FAIL}, false},
    };
    std::uint8_t keys[input::KEY_COUNT];
    MouseState mouse;
    for (const auto& [results, succeeds] : cases) {
        takeTrace();
        // Filled with 0xFF so that the zeros expected after a failed read can only come from the
        // call.
        std::ranges::fill(keys, 0xFF);
        _results = results;
        EXPECT_EQ(device->getKeyboardState(keys), succeeds);
        EXPECT_THAT(keys, Each(succeeds ? 0x80 : 0));

        mouse = {1, 2, 3, {4, 4, 4, 4, 4, 4, 4, 4}};
        _results = results;
        EXPECT_EQ(device->getMouseState(&mouse), succeeds);
        // Unlike the keys, the mouse state is left alone by a failed read, so `z` is still 3 only
        // then.
        EXPECT_EQ(mouse.z == 3, !succeeds);
        EXPECT_THAT(mouse.buttons, Each(succeeds ? 0x80 : 4));
        // Each of the two reads makes as many calls as its list has results: three results give 6
        // lines, so nothing is retried twice.
        EXPECT_EQ(takeTrace().size(), 2 * results.size());
    }

    // Once Acquire has succeeded, a bad second state call throws instead of returning false. For
    // the mouse even S_FALSE, accepted from a first call, is refused here.
    _results = {DIERR_INPUTLOST, DI_OK, DIERR_INPUTLOST};
    EXPECT_THAT(failureOf([&] { device->getKeyboardState(keys); }), EndsWith("line 130"));
    _results = {DIERR_INPUTLOST, DI_OK, S_FALSE};
    EXPECT_THAT(failureOf([&] { device->getMouseState(&mouse); }), EndsWith("line 154"));
}

TEST_F(InputService, TranslatesTheTypingBlock)
{
    const auto typeAll = [&](bool shift) {
        std::string typed;
        // The position in the string is the key code, so 'q' stands at 16. A dot marks a code
        // without a character.
        for (std::uint32_t code = 0; code < 60; ++code)
            typed += service.keyToChar(code, shift) ? service.keyToChar(code, shift) : '.';
        return typed;
    };
    EXPECT_EQ(typeAll(false), R"(..1234567890-=..qwertyuiop[]..asdfghjkl;'..\zxcvbnm../... ..)");
    EXPECT_EQ(typeAll(true), R"(..!@#$%^&*()_+..QWERTYUIOP{}..ASDFGHJKL:"..|ZXCVBNM..?... ..)");
    // A real '.' would look like a gap in the strings above, so 52 is checked by itself. 256 + 16
    // must not wrap round to 16, which is 'q'.
    for (const std::uint32_t code : {41u, 51u, 52u, 256u + 16, 0xFFFFFFFFu})
        EXPECT_EQ(service.keyToChar(code, false), 0) << code;
}
