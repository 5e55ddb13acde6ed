#pragma once

#include "foundation/engine.h"
#include "host/geometry.h"
#include "host/skeleton.h"

#include <memory>
#include <string>
#include <vector>

namespace host {

struct Part final : engine::IClumpPart {
    /// One of the joints that the geometry's vertices name.
    struct Binding {
        std::size_t frame;
        /// From the geometry's space to the frame's.
        glm::mat4 offset;
    };

    /// The first binding is the frame that the part hangs on, the others are its bones.
    Part(Geometry geometry, std::vector<Binding> bindings)
        : geometry(std::move(geometry)), bindings(std::move(bindings))
    {
    }

    engine::IGeometry* getGeometry() override { return &geometry; }

    Geometry geometry;
    std::vector<Binding> bindings;
};

/// What a clump shares with its clones.
struct Model {
    Rig rig;
    std::vector<Part> parts;
};

class Clump final : public engine::IClump {
public:
    Clump(std::string name, std::shared_ptr<Model> model);

    void release() override { delete this; }
    const char* getName() override { return _name.c_str(); }
    void setName(const char* name) override { _name = name; }
    engine::IFrame* getFrame() override { return &_skeleton.root(); }
    void forAllParts(engine::ClumpPartCallback callback, void* data) override;
    engine::IClump* clone(const char* name) override { return new Clump(name, _model); }
    engine::IAnimController* getAnimController() override { return _skeleton.controller(); }

    void collectLamps(std::vector<Canvas::Lamp>& lamps);
    void draw();

private:
    std::string _name;
    std::shared_ptr<Model> _model;
    Skeleton _skeleton;
};

} // namespace host
