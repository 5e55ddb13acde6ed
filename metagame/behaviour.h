#pragma once

#include "foundation/engine.h"
#include "metagame/action.h"

class Character;

namespace behaviour {

/// An action that animates a character, after an optional blend from the pose before it, and keeps
/// the character's model where its physics actor is.
class Behaviour : public Action {
public:
    Behaviour(Node* node, TiXmlElement* element);

    void update(float dt) override;
    TiXmlElement save() override;

protected:
    /// Those that behaviours use: 0, 1 and 2.
    void disableTracks();
    engine::IAnimController* getAnimController() const { return _animController; }

private:
    void animate(float dt);
    void followActor();

    Character* const _character;
    engine::IAnimController* _animController = nullptr;
    // Seconds: how long the blend lasts, and how long the behaviour has run.
    const float _blendTime;
    float _actionTime;
};

/// A character's default behaviour: fades back and forth between two fixed ranges of its animation.
class Idle final : public Behaviour {
public:
    static Action* create(Node* node, TiXmlElement* element);
    static Action* createWithRange(Node* node, const AnimRange* range, float animSpeed);

    Idle(Node* node, TiXmlElement* element);

    const char* getClassName() override;
    bool isEndOfAction() override { return false; }
    void update(float dt) override;
    void onEvent(Node*, int, void*) override {}
    TiXmlElement save() override;

private:
    void startTrack(int track, const AnimRange& range, float weight);

    const float _animSpeed;
    /// Kept and saved, but not played.
    const AnimRange _animRange;
    /// Of track 0; track 1 has the rest.
    float _weight = 0;
    float _weightDirection = 1;
};

} // namespace behaviour
