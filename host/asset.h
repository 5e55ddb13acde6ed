#pragma once

#include "foundation/engine.h"
#include "host/clump.h"
#include "host/geometry.h"

#include <filesystem>
#include <list>
#include <optional>
#include <vector>

namespace host {

class Bsp final : public engine::IBsp {
public:
    explicit Bsp(Canvas& canvas) : _canvas(canvas) {}

    void addClump(engine::IClump* clump) override;
    void removeClump(engine::IClump* clump) override;
    void forAllSectors(engine::SectorCallback callback, void* data) override;
    void render() override;
    /// This host draws everything in `render`.
    void postRender() override {}
    Vector3f getInf() override;
    Vector3f getSup() override;

    /// The geometry is in world coordinates.
    void addSector(Geometry geometry);

private:
    struct Sector final : engine::ISector {
        explicit Sector(Geometry geometry) : geometry(std::move(geometry)) {}
        engine::IGeometry* getGeometry() override { return &geometry; }

        Geometry geometry;
    };

    Canvas& _canvas;
    std::vector<Sector> _sectors;
    Bounds _bounds;
    /// Not owned: whoever adds a clump removes it before it goes.
    std::vector<Clump*> _clumps;
};

/// The top-level node of a file that becomes its BSP.
inline constexpr const char* WORLD_NODE = "World";

struct Asset final : engine::IAsset {
    explicit Asset(std::filesystem::path file) : file(std::move(file)) {}

    void release() override { delete this; }
    void forAllClumps(engine::ClumpCallback callback, void* data) override;
    /// Whoever asks takes the file for a level, so a missing BSP is explained on standard error.
    void forAllBsps(engine::BspCallback callback, void* data) override;

    const std::filesystem::path file;
    std::list<Clump> clumps;
    std::optional<Bsp> bsp;
};

} // namespace host
