#include "metagame/simulation.h"

#include "metagame/scene.h"

namespace action {
namespace {

const ActionRegistrar simulationRegistrar("Simulation", Simulation::create);

} // namespace

Action* Simulation::create(Node* node, TiXmlElement* element)
{
    return new Simulation(node, element);
}

Action* Simulation::createDefault(Node* node)
{
    TiXmlElement element = makeElement(simulationRegistrar.getClassName());
    return create(node, &element);
}

Simulation::Simulation(Node* node, TiXmlElement* element) : _scene(nodeAs<Scene>(node, element)) {}

const char* Simulation::getClassName()
{
    return simulationRegistrar.getClassName();
}

void Simulation::update(float dt)
{
    _scene->notify(EVENT_PRE_SIMULATE, &dt, false);

    // The step is waited for, because the scene's children read their new poses in this frame.
    NxScene* nxScene = _scene->getNxScene();
    nxScene->simulate(dt);
    nxScene->flushStream();
    nxScene->fetchResults(NX_RIGID_BODY_FINISHED, true, nullptr);
}

} // namespace action
