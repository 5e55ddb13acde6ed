/*
 * Holds a loaded file's clumps and its optional world, and draws that world's sectors together
 * with the clumps added to it.
 */
#include "host/asset.h"

#include "host/convert.h"
#include "host/enumerate.h"

#include <cstdio>

namespace host {

void Bsp::addClump(engine::IClump* clump)
{
    // The cast is unchecked: each clump passed in must be this host's own `Clump`.
    _clumps.push_back(static_cast<Clump*>(clump));
}

void Bsp::removeClump(engine::IClump* clump)
{
    std::erase(_clumps, clump);
}

void Bsp::forAllSectors(engine::SectorCallback callback, void* data)
{
    enumerate(_sectors, callback, data);
}

void Bsp::render()
{
    // Lamps are gathered from all the clumps before anything is drawn, so the sectors too are
    // drawn after `setLamps`.
    std::vector<Canvas::Lamp> lamps;
    for (Clump* clump : _clumps)
        clump->collectLamps(lamps);
    _canvas.setLamps(lamps);

    const glm::mat4 inPlace[] = {glm::mat4(1)};
    for (const Sector& sector : _sectors)
        sector.geometry.draw(inPlace);
    for (Clump* clump : _clumps)
        clump->draw();
}

Vector3f Bsp::getInf()
{
    return toEngine(_bounds.inf);
}

Vector3f Bsp::getSup()
{
    return toEngine(_bounds.sup);
}

void Bsp::addSector(Geometry geometry)
{
    // The bounds are read before the move empties `geometry`. Adding a sector may relocate the
    // others, so pointers handed out by `forAllSectors` do not outlast it.
    _bounds.include(geometry.bounds().inf);
    _bounds.include(geometry.bounds().sup);
    _sectors.emplace_back(std::move(geometry));
}

void Asset::forAllClumps(engine::ClumpCallback callback, void* data)
{
    enumerate(clumps, callback, data);
}

void Asset::forAllBsps(engine::BspCallback callback, void* data)
{
    if (bsp)
        callback(&*bsp, data);
    else
        std::fprintf(stderr, "\"%s\" has no top-level node named \"%s\"\n", file.c_str(),
                     WORLD_NODE);
}

} // namespace host
