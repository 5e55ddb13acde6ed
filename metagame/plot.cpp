#include "metagame/plot.h"

#include "foundation/format.h"
#include "metagame/ixml.h"
#include "metagame/luafunctions.h"

#include <lua.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

const ActionRegistrar performanceRegistrar("Performance", action::Performance::create);

void* luaAlloc(void*, void* block, std::size_t, std::size_t newSize)
{
    if (newSize > 0)
        return std::realloc(block, newSize);
    std::free(block);
    return nullptr;
}

/// Only Lua's own failures get here, such as running out of memory while a state is set up.
int luaPanic(lua_State* L)
{
    const char* message = lua_tolstring(L, 1, nullptr);
    throw ccor::Exception("LUA panics! %s", message ? message : "");
}

bool isReadableFile(const char* path)
{
    std::error_code unused;
    std::FILE* file =
        std::filesystem::is_regular_file(path, unused) ? std::fopen(path, "r") : nullptr;
    if (file)
        std::fclose(file);
    return file != nullptr;
}

// The two ways into a script. Both are protected and drop whatever they leave on the stack, an
// error message too. Calls nest, so that means down to the height that they found.

/// `load` is `luaL_loadfile` or `luaL_loadstring`.
void runChunk(lua_State* L, int (*load)(lua_State*, const char*), const char* source)
{
    const int height = lua_gettop(L);
    if (load(L, source) == 0)
        lua_pcall(L, 0, LUA_MULTRET, 0);
    lua_settop(L, height);
}

/// Even touching a global can run script code, through a metatable. An error jumps out of `steps`,
/// which must therefore hold nothing that needs destroying.
template <class Steps>
void runProtected(lua_State* L, Steps steps)
{
    const int height = lua_gettop(L);
    const lua_CFunction run = [](lua_State* state) {
        (*static_cast<Steps*>(lua_touserdata(state, 1)))();
        return 0;
    };
    lua_cpcall(L, run, &steps);
    lua_settop(L, height);
}

} // namespace

// ---- Plot -------------------------------------------------------------------

Plot::Plot(TiXmlElement* element, Node* parent)
    : Node(element, parent), _luaState(lua_newstate(luaAlloc, this))
{
    lua_State* L = getLuaState();
    if (!L)
        throw ccor::Exception("LUA opening failed");
    luaL_openlibs(L);
    lua_atpanic(L, luaPanic);
    registerLuaFunctions(L);

    _resource = xml::getRequired(element, "resource");
    if (!isReadableFile(_resource.c_str()))
        throw ccor::Exception("Can't find script resource \"%s\"", _resource.c_str());
    runChunk(L, luaL_loadfile, _resource.c_str());

    // Set raw, so that a script that forbids new globals has its "this" too.
    runProtected(L, [L, node = static_cast<Node*>(this)] {
        lua_pushliteral(L, "this");
        lua_pushlightuserdata(L, node);
        lua_rawset(L, LUA_GLOBALSINDEX);
    });

    notify(EVENT_NODE_CREATED, nullptr, false);
}

Plot::~Plot()
{
    notify(EVENT_NODE_DESTROYED, nullptr, false);
    runChunk(getLuaState(), luaL_loadstring, "onRelease();");
    _luaState.reset();
}

void Plot::onIdle()
{
    if (!getAction())
        setAction(action::Performance::createDefault(this));
}

TiXmlElement Plot::save()
{
    TiXmlElement element = Node::save();
    element.SetAttribute("resource", _resource.c_str());
    return element;
}

void Plot::CloseState::operator()(lua_State* L) const
{
    lua_close(L);
}

// ---- Performance ------------------------------------------------------------

namespace action {

Action* Performance::create(Node* node, TiXmlElement* element)
{
    return new Performance(node, element);
}

Action* Performance::createDefault(Node* node)
{
    TiXmlElement element = makeElement(performanceRegistrar.getClassName());
    return create(node, &element);
}

Performance::Performance(Node* node, TiXmlElement* element) : _plot(nodeAs<Plot>(node, element)) {}

const char* Performance::getClassName()
{
    return performanceRegistrar.getClassName();
}

void Performance::update(float dt)
{
    runChunk(_plot->getLuaState(), luaL_loadstring, formatNumber("onAct(%3.3f);", dt).c_str());
}

void Performance::onEvent(Node* sender, int event, void* arg)
{
    // Null while the state is being closed, when its finalizers can still broadcast.
    lua_State* L = _plot->getLuaState();
    if (!L)
        return;

    runProtected(L, [=] {
        lua_getfield(L, LUA_GLOBALSINDEX, "onEvent");
        lua_pushlightuserdata(L, sender);
        lua_pushinteger(L, event);
        lua_pushlightuserdata(L, arg);
        lua_call(L, 3, 0);
    });
}

} // namespace action
