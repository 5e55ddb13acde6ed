#pragma once

#include "foundation/callbacks.h"

/// The mesh of a level that has one sector. The caller gives it back to the engine.
inline engine::MeshData* meshOfLevel(engine::IAsset& level)
{
    engine::IBsp* bsp = nullptr;
    level.forAllBsps(takeFirstBsp, &bsp);
    engine::MeshData* mesh = nullptr;
    bsp->forAllSectors(
        [](engine::ISector* only, void* data) {
            *static_cast<engine::MeshData**>(data) = only->getGeometry()->getMeshData();
            return only;
        },
        &mesh);
    return mesh;
}
