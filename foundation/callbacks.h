// Enumeration callbacks that the game and the sample both hand to the engine.
#pragma once

#include "foundation/engine.h"

/// `data` points at the `engine::IBsp*` to set.
engine::IBsp* takeFirstBsp(engine::IBsp* bsp, void* data);

/// `data` points at the `engine::IClump*` to set.
engine::IClump* takeFirstClump(engine::IClump* clump, void* data);

/// `data` is the `engine::IBsp`.
engine::IClump* addClumpToBsp(engine::IClump* clump, void* data);
