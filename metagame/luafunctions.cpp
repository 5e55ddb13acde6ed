// A Lua error is a long jump. No function here may hold anything that needs destroying when it
// calls Lua, and no C++ exception may leave one.
#include "metagame/luafunctions.h"

#include "metagame/action.h"
#include "metagame/liveset.h"
#include "metagame/node.h"

#include <lua.hpp>

#include <cinttypes>
#include <cstdlib>
#include <type_traits>

namespace {

/// The numero sign in the Windows-1251 code page.
#define NUMERO "\xB9"

// Scripts that answer each other's broadcasts for ever would overflow the stack. The count must
// stay well below the 200 nested calls at which Lua stops a state, or it would never be reached.
constexpr int MAX_NESTED_BROADCASTS = 32;
constexpr std::intptr_t MAX_BROADCAST_STACK_BYTES = 2 << 20;

// ---- Checks -----------------------------------------------------------------

void expect(lua_State* L, bool holds, const char* function, const char* what)
{
    if (!holds)
        luaL_error(L, "Function \"%s\" expects %s!", function, what);
}

/// The address in argument 1.
void* checkHandle(lua_State* L, const char* function)
{
    expect(L, lua_gettop(L) >= 1, function, "an argument");
    expect(L, lua_islightuserdata(L, 1), function, "an user-data argument");
    return lua_touserdata(L, 1);
}

/// The object in argument 1, which has to be of this class and to exist still.
template <class T>
T* checkLive(lua_State* L, const char* function)
{
    T* object = LiveSet<T>::find(checkHandle(L, function));
    expect(L, object, function, std::is_same_v<T, Node> ? "a Node pointer" : "an Action pointer");
    return object;
}

// ---- The log ----------------------------------------------------------------

int alert(lua_State* L)
{
    if (const char* text = lua_tolstring(L, 1, nullptr))
        coreLog(getCore(), "lua: alert: %s", text);
    return 0;
}

int print(lua_State* L)
{
    const int count = lua_gettop(L);
    if (count == 0)
        coreLog(getCore(), "lua: ");
    for (int i = 1; i <= count; ++i) {
        if (const char* text = lua_tolstring(L, i, nullptr)) {
            coreLog(getCore(), "lua: %s", text);
        } else if (lua_islightuserdata(L, i)) {
            const auto address = reinterpret_cast<std::uintptr_t>(lua_touserdata(L, i));
            coreLog(getCore(), "lua: [%" PRIXPTR "]", address);
        }
    }
    return 0;
}

// ---- Reading the tree -------------------------------------------------------

int isNull(lua_State* L)
{
    lua_pushboolean(L, checkHandle(L, "isNull") == nullptr);
    return 1;
}

int nodeGetName(lua_State* L)
{
    lua_pushstring(L, checkLive<Node>(L, "nodeGetName")->getName());
    return 1;
}

int nodeGetClassName(lua_State* L)
{
    lua_pushstring(L, checkLive<Node>(L, "nodeGetClassName")->getClassName());
    return 1;
}

int nodeGetParent(lua_State* L)
{
    lua_pushlightuserdata(L, checkLive<Node>(L, "nodeGetParent")->getParent());
    return 1;
}

int nodeGetFirstChild(lua_State* L)
{
    lua_pushlightuserdata(L, checkLive<Node>(L, "nodeGetFirstChild")->getFirstChild());
    return 1;
}

int nodeGetAction(lua_State* L)
{
    lua_pushlightuserdata(L, checkLive<Node>(L, "nodeGetAction")->getAction());
    return 1;
}

int actionGetClassName(lua_State* L)
{
    lua_pushstring(L, checkLive<Action>(L, "actionGetClassName")->getClassName());
    return 1;
}

int actionIsEndOfAction(lua_State* L)
{
    lua_pushboolean(L, checkLive<Action>(L, "actionIsEndOfAction")->isEndOfAction());
    return 1;
}

// ---- Broadcasting -----------------------------------------------------------

/// Returns what went wrong, or null.
const char* deliver(Node& sender, int event, void* arg) noexcept
{
    static int depth = 0;
    static std::intptr_t outermostFrame = 0;
    // Once a limit is hit, it holds until the outermost broadcast is over. Otherwise a script that
    // echoes each event twice would go on to try each of 2^32 ways down to it.
    static bool runaway = false;

    const char* failure = nullptr;
    const auto thisFrame = reinterpret_cast<std::intptr_t>(&failure);
    if (depth == 0) {
        outermostFrame = thisFrame;
        runaway = false;
    }
    runaway |= depth >= MAX_NESTED_BROADCASTS ||
               std::abs(outermostFrame - thisFrame) > MAX_BROADCAST_STACK_BYTES;
    if (runaway)
        return "is nested too deeply";

    ++depth;
    try {
        sender.notify(event, arg, false);
    } catch (...) {
        failure = "failed in a handler";
    }
    --depth;
    return failure;
}

int nodeBroadcast(lua_State* L)
{
    constexpr const char* NAME = "nodeNotify";
    expect(L, lua_gettop(L) >= 3, NAME, "3 arguments");
    expect(L, lua_islightuserdata(L, 1), NAME, "an user-data in argument " NUMERO "1");
    expect(L, lua_isnumber(L, 2), NAME, "a number in argument " NUMERO "2");
    expect(L, lua_islightuserdata(L, 3), NAME, "an user-data in argument " NUMERO "3");
    Node* sender = checkLive<Node>(L, NAME);

    // Characters take these two at their word: they give up their bodies, or read the argument.
    const int event = static_cast<int>(lua_tointeger(L, 2));
    if (event == EVENT_NODE_DESTROYED || event == EVENT_FIND_CHARACTER)
        return luaL_error(L, "Function \"%s\" cannot send event %d!", NAME, event);

    if (const char* failure = deliver(*sender, event, lua_touserdata(L, 3)))
        return luaL_error(L, "Function \"%s\" %s!", NAME, failure);
    return 0;
}

constexpr luaL_Reg FUNCTIONS[] = {
    {"_ALERT", alert},
    {"print", print},
    {"isNull", isNull},
    {"nodeGetName", nodeGetName},
    {"nodeGetClassName", nodeGetClassName},
    {"nodeGetParent", nodeGetParent},
    {"nodeGetFirstChild", nodeGetFirstChild},
    {"nodeGetAction", nodeGetAction},
    {"nodeBroadcast", nodeBroadcast},
    {"actionGetClassName", actionGetClassName},
    {"actionIsEndOfAction", actionIsEndOfAction},
};

} // namespace

void registerLuaFunctions(lua_State* L)
{
    for (const auto& [name, function] : FUNCTIONS)
        lua_register(L, name, function);
}
