#pragma once

#include "metagame/action.h"
#include "metagame/node.h"

#include <memory>
#include <string>

struct lua_State;

/// A Lua script in the world, with a state of its own. The script's main chunk runs when the node
/// is built, and its `onRelease()` when the node ends; in between, the global "this" is the node.
///
/// Script errors never stop the game and are not reported.
class Plot final : public Node {
public:
    static constexpr const char* CLASS_NAME = "Plot";

    Plot(TiXmlElement* element, Node* parent);

    const char* getClassName() override { return CLASS_NAME; }
    ~Plot() override;
    void onIdle() override;
    TiXmlElement save() override;

    lua_State* getLuaState() const { return _luaState.get(); }

private:
    struct CloseState {
        void operator()(lua_State* L) const;
    };

    std::unique_ptr<lua_State, CloseState> _luaState;
    std::string _resource;
};

namespace action {

/// A plot's default action: calls the script's `onAct(dt)` and `onEvent(sender, event, arg)`.
class Performance final : public Action {
public:
    static Action* create(Node* node, TiXmlElement* element);
    static Action* createDefault(Node* node);

    Performance(Node* node, TiXmlElement* element);

    const char* getClassName() override;
    bool isEndOfAction() override { return false; }
    void update(float dt) override;
    void onEvent(Node* sender, int event, void* arg) override;

private:
    Plot* const _plot;
};

} // namespace action
