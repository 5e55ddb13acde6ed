/*
 * Animates a character and moves its model to where physics has put its actor. The base
 * constructor finds the model's animation controller; an update then either carries a timed blend
 * forward or advances the animation, and afterwards places the model by the actor's pose. `Idle`
 * starts two tracks on that controller and shifts weight between them after the base update. Both
 * save their settings under the names that their constructors read.
 */
#include "metagame/behaviour.h"

#include "foundation/units.h"
#include "metagame/character.h"
#include "metagame/ixml.h"

#include <algorithm>

namespace behaviour {
namespace {

const ActionRegistrar idleRegistrar("Idle", Idle::create);

constexpr int TRACK_COUNT = 3;

constexpr AnimRange _track0Range{5.91f, 7.11f, AnimRange::REPEAT, 5.91f};
constexpr AnimRange _track1Range{4.56f, 5.76f, AnimRange::REPEAT, 4.56f};
constexpr float TRACK_SPEED_FACTOR = 0.1f;
constexpr float FADES_PER_SECOND = 0.5f;

AnimRange readRange(TiXmlElement* element)
{
    return {xml::getFloat(element, "animStartTime"), xml::getFloat(element, "animEndTime"),
            xml::getInt(element, "animLoopType"), xml::getFloat(element, "animLoopStartTime")};
}

// The names must stay those that `readRange` and the constructor of `Idle` read, or a saved
// element would not load as it was.
void writeSpeedAndRange(TiXmlElement* element, float speed, const AnimRange& range)
{
    xml::setFloat(element, "animSpeed", speed, xml::TWO_DECIMALS);
    xml::setFloat(element, "animStartTime", range.startTime, xml::TWO_DECIMALS);
    xml::setFloat(element, "animEndTime", range.endTime, xml::TWO_DECIMALS);
    xml::setInt(element, "animLoopType", range.loopType);
    xml::setFloat(element, "animLoopStartTime", range.loopStartTime, xml::TWO_DECIMALS);
}

} // namespace

// ---- Behaviour --------------------------------------------------------------

Behaviour::Behaviour(Node* node, TiXmlElement* element)
    : _character(nodeAs<Character>(node, element)), _blendTime(xml::getFloat(element, "blendTime")),
      _actionTime(xml::getFloat(element, "actionTime"))
{
    _animController = _character->getClump()->getAnimController();
    if (!_animController) {
        throw ccor::Exception("%s finds no animation controller in the model of Character \"%s\"",
                              xml::describe(element).c_str(), node->getName());
    }
}

void Behaviour::update(float dt)
{
    animate(dt);
    followActor();
}

TiXmlElement Behaviour::save()
{
    TiXmlElement element = Action::save();
    xml::setFloat(&element, "blendTime", _blendTime, xml::TWO_DECIMALS);
    xml::setFloat(&element, "actionTime", _actionTime, xml::TWO_DECIMALS);
    return element;
}

void Behaviour::disableTracks()
{
    for (int track = 0; track < TRACK_COUNT; ++track) {
        if (_animController->isTrackEnabled(track))
            _animController->setTrackEnabled(track, false);
    }
}

void Behaviour::animate(float dt)
{
    // A blend time of 0 or less skips the blend, as does a loaded run time that has already
    // reached it.
    const bool blending = _blendTime > 0 && _actionTime < _blendTime;
    if (!blending) {
        _actionTime += dt;
        _animController->advance(dt);
    } else if (dt + _actionTime < _blendTime) {
        _actionTime += dt;
        // During the blend the controller gets a share instead of a call to `advance`: 0.2 of 0.5
        // seconds gives 0.4.
        _animController->setBlend(std::max(_actionTime / _blendTime, 0.0f));
    } else {
        // This step crosses the end of the blend, and what is left over goes to the animation:
        // with a blend of 0.5, a run time of 0.4 and a step of 0.3, the remainder is 0.2 and the
        // run time becomes 0.7.
        const float remainder = dt - (_blendTime - _actionTime);
        _actionTime = _blendTime + remainder;
        _animController->advance(remainder);
    }
}

void Behaviour::followActor()
{
    const Matrix4f pose = toMatrix4f(_character->getNxActor()->getGlobalPose());
    // The offset was recorded when the body was built; it leads from the capsule's pose to that of
    // the model's root frame.
    const Matrix4f placed = _character->getPoseOffset()->apply(pose);
    _character->getClump()->getFrame()->setMatrix(placed);
}

// ---- Idle -------------------------------------------------------------------

Action* Idle::create(Node* node, TiXmlElement* element)
{
    return new Idle(node, element);
}

Action* Idle::createWithRange(Node* node, const AnimRange* range, float animSpeed)
{
    // The element can be local because the constructors copy numbers out of it and keep no
    // pointer.
    TiXmlElement element = makeElement(idleRegistrar.getClassName());
    writeSpeedAndRange(&element, animSpeed, *range);
    return create(node, &element);
}

Idle::Idle(Node* node, TiXmlElement* element)
    : Behaviour(node, element), _animSpeed(xml::getFloat(element, "animSpeed")),
      _animRange(readRange(element))
{
    engine::IAnimController* controller = getAnimController();
    controller->beginChanges();
    // Tracks left on by an earlier behaviour would mix with the two started here. Track 2 stays
    // off.
    disableTracks();
    startTrack(0, _track0Range, _weight);
    startTrack(1, _track1Range, 1 - _weight);
    controller->advance(0);
    controller->endChanges();
    controller->setBlend(0);
}

const char* Idle::getClassName()
{
    return idleRegistrar.getClassName();
}

void Idle::update(float dt)
{
    Behaviour::update(dt);

    // At half a unit a second, a full fade takes two seconds. Overshoot is cut off and the
    // direction turns: 0.99 and a step of 0.04 seconds make 1.01, which becomes 1, and the next
    // step goes down.
    _weight += dt * _weightDirection * FADES_PER_SECOND;
    if (_weight > 1) {
        _weight = 1;
        _weightDirection = -1;
    } else if (_weight < 0) {
        _weight = 0;
        _weightDirection = 1;
    }
    getAnimController()->setTrackWeight(0, _weight);
    getAnimController()->setTrackWeight(1, 1 - _weight);
}

TiXmlElement Idle::save()
{
    TiXmlElement element = Behaviour::save();
    writeSpeedAndRange(&element, _animSpeed, _animRange);
    return element;
}

void Idle::startTrack(int track, const AnimRange& range, float weight)
{
    engine::IAnimController* controller = getAnimController();
    controller->setTrackRange(track, range);
    // An `animSpeed` of 0.5 runs the track at 0.05.
    controller->setTrackSpeed(track, TRACK_SPEED_FACTOR * _animSpeed);
    controller->setTrackWeight(track, weight);
    controller->setTrackEnabled(track, true);
    controller->prepareTrack(track);
}

} // namespace behaviour
