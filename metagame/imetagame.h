// What other components can see of the game.
#pragma once

#include "foundation/core.h"

namespace metagame {

class INode : public ccor::IBase {
public:
    virtual const char* getName() = 0;
    virtual const char* getClassName() = 0;
    /// Deletes the node with its subtree: at once, or as soon as it is no longer busy.
    virtual void release() = 0;
};

class IMetagame : public ccor::IBase {
public:
    static constexpr std::uint32_t interfaceId = METAGAME_INTERFACE_ID;

    /// Null while no world is loaded.
    virtual INode* getRoot() = 0;
};

} // namespace metagame
