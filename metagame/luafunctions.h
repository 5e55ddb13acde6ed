#pragma once

struct lua_State;

/// Sets the eleven globals that are a script's whole view of the game. Nodes and actions reach the
/// script as handles: light userdata that hold the address, which is 0 for a missing one.
void registerLuaFunctions(lua_State* L);
