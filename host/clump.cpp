/*
 * Combines what clones share with what each clump has alone: geometry and bindings come from the
 * model, while world matrices come from this clump's own skeleton.
 */
#include "host/clump.h"

#include "host/enumerate.h"

namespace host {

Clump::Clump(std::string name, std::shared_ptr<Model> model)
    : _name(std::move(name)), _model(std::move(model)), _skeleton(_model->rig)
{
}

void Clump::forAllParts(engine::ClumpPartCallback callback, void* data)
{
    enumerate(_model->parts, callback, data);
}

void Clump::collectLamps(std::vector<Canvas::Lamp>& lamps)
{
    for (const Part& part : _model->parts) {
        if (const auto lamp = part.geometry.asLamp()) {
            const glm::mat4& toWorld = _skeleton.worldMatrix(part.bindings.front().frame);
            lamps.push_back({toWorld * glm::vec4(lamp->position, 1), lamp->colour});
        }
    }
}

void Clump::draw()
{
    std::vector<glm::mat4> joints;
    for (const Part& part : _model->parts) {
        joints.clear();
        // Products apply from right to left, so the offset acts before the frame's world matrix.
        // Joints keep the order of the bindings, because vertices name them by index.
        for (const Part::Binding& binding : part.bindings)
            joints.push_back(_skeleton.worldMatrix(binding.frame) * binding.offset);
        part.geometry.draw(joints);
    }
}

} // namespace host
