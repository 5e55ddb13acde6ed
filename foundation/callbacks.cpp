/*
 * Callbacks that pick the first element of an enumeration or add every clump to a world.
 */
#include "foundation/callbacks.h"

engine::IBsp* takeFirstBsp(engine::IBsp* bsp, void* data)
{
    *static_cast<engine::IBsp**>(data) = bsp;
    // Stopping here keeps later elements from replacing the first; with no elements, the caller's
    // pointer stays unchanged.
    return nullptr;
}

engine::IClump* takeFirstClump(engine::IClump* clump, void* data)
{
    *static_cast<engine::IClump**>(data) = clump;
    return nullptr;
}

engine::IClump* addClumpToBsp(engine::IClump* clump, void* data)
{
    static_cast<engine::IBsp*>(data)->addClump(clump);
    return clump;
}
