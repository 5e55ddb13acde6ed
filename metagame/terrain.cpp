/*
 * Enumerates the sectors of a BSP twice, with one `CombinedMeshData` handed through the callbacks'
 * `data` pointer. The first pass adds up the sizes, and the second copies vertices and triangles
 * one sector after another into a record of that size. A callback reports trouble through
 * `failed`, which is read after each pass.
 */
#include "metagame/terrain.h"

#include "metagame/metagame.h"

#include <algorithm>

namespace {

struct CombinedMeshData {
    // The totals of the counting pass.
    std::uint32_t vertexCount = 0;
    std::uint32_t triangleCount = 0;
    // How much of them the copying pass has filled.
    std::uint32_t vertexBase = 0;
    // Neither base ever exceeds its total, which the room check in `gatherSectorMesh` relies on.
    std::uint32_t triangleBase = 0;
    engine::OwnedMeshData mergedMesh;
    bool failed = false;
};

// The deleter carries the engine, so a sector's mesh is given back on every way out of a callback.
engine::OwnedMeshData own(engine::MeshData* mesh)
{
    return {mesh, {Metagame::_iEngine}};
}

/// Ends the enumeration. An exception would have to pass through the host.
engine::ISector* giveUp(CombinedMeshData& combined)
{
    combined.failed = true;
    return nullptr;
}

engine::ISector* countSectorMesh(engine::ISector* sector, void* data)
{
    auto& combined = *static_cast<CombinedMeshData*>(data);
    engine::IGeometry* geometry = sector->getGeometry();
    // A sector without geometry is skipped in both passes and is no failure.
    if (!geometry)
        return sector;

    const engine::OwnedMeshData mesh = own(geometry->getMeshData());
    if (!mesh)
        return giveUp(combined);
    combined.vertexCount += mesh->vertexCount;
    combined.triangleCount += mesh->triangleCount;
    return sector;
}

engine::ISector* gatherSectorMesh(engine::ISector* sector, void* data)
{
    auto& combined = *static_cast<CombinedMeshData*>(data);
    engine::IGeometry* geometry = sector->getGeometry();
    if (!geometry)
        return sector;

    const engine::OwnedMeshData mesh = own(geometry->getMeshDataAlt());
    // Must come before the copying, which would otherwise write past the merged arrays. With 100
    // vertices counted and 60 filled, a mesh of 41 is refused. Subtracting cannot wrap here, while
    // adding the sizes could.
    if (!mesh || mesh->vertexCount > combined.vertexCount - combined.vertexBase ||
        mesh->triangleCount > combined.triangleCount - combined.triangleBase)
        return giveUp(combined);

    engine::MeshData& merged = *combined.mergedMesh;
    std::copy_n(mesh->vertices, mesh->vertexCount, merged.vertices + combined.vertexBase);
    for (std::uint32_t i = 0; i < mesh->triangleCount; ++i) {
        engine::MeshTriangle triangle = mesh->triangles[i];
        // A sector's indices start at its own first vertex: with 60 vertices already merged, index
        // 5 becomes 65.
        for (std::uint32_t& index : triangle.vertexIndices)
            index += combined.vertexBase;
        merged.triangles[combined.triangleBase + i] = triangle;
    }
    // Advanced only now, because the loop above needs the base of this sector.
    combined.vertexBase += mesh->vertexCount;
    combined.triangleBase += mesh->triangleCount;
    return sector;
}

} // namespace

// Two passes, so that the merged record is asked for once and at its final size.
engine::OwnedMeshData mergeSectorMeshes(engine::IBsp& bsp)
{
    CombinedMeshData combined;
    bsp.forAllSectors(countSectorMesh, &combined);
    if (combined.failed)
        return nullptr;

    combined.mergedMesh =
        own(Metagame::_iEngine->createMeshData(combined.vertexCount, combined.triangleCount, 0));
    if (!combined.mergedMesh)
        return nullptr;

    bsp.forAllSectors(gatherSectorMesh, &combined);
    // The room check catches only too much data. This catches too little, which would leave the
    // end of the record unfilled.
    if (combined.failed || combined.vertexBase != combined.vertexCount ||
        combined.triangleBase != combined.triangleCount)
        return nullptr;
    return std::move(combined.mergedMesh);
}
