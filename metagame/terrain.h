#pragma once

#include "foundation/engine.h"

/// The meshes of all sectors of a world as one, for a scene to cook its terrain from. Null if the
/// engine withholds a mesh, or if what it hands out for copying is not what it had counted.
engine::OwnedMeshData mergeSectorMeshes(engine::IBsp& bsp);
