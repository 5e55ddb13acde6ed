#pragma once

#include "foundation/engine.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <vector>

namespace host {

/// Where a frame stands relative to its parent, in a form that can be mixed.
struct Placement {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;

    glm::mat4 toMatrix() const;
};

/// At least one key, in order of time (seconds).
template <class T>
struct Keys {
    std::vector<float> times;
    std::vector<T> values;
};

/// The motion of one frame.
struct Channel {
    std::size_t frame;
    Placement atRest;
    Keys<glm::vec3> positions;
    Keys<glm::quat> rotations;
    Keys<glm::vec3> scales;
};

struct Animation {
    /// Seconds. Beyond its end the animation starts over.
    float duration = 0;
    std::vector<Channel> channels;
};

/// A placement for each channel of an animation.
using Pose = std::vector<Placement>;

/// Only keeps time as it advances; the pose is worked out when somebody asks for it.
class AnimController final : public engine::IAnimController {
public:
    /// The animation must outlive the controller.
    explicit AnimController(const Animation& animation) : _animation(animation) {}

    // A track number that is out of range is passed over.
    void prepareTrack(int track) override;
    void setTrackEnabled(int track, bool enabled) override;
    void setTrackSpeed(int track, float speed) override;
    void setTrackWeight(int track, float weight) override;
    int isTrackEnabled(int track) override;
    void setTrackRange(int track, const AnimRange& range) override;
    void advance(float dt) override;
    void beginChanges() override;
    /// Changes take effect one by one in this host.
    void endChanges() override {}
    void setBlend(float fraction) override;

    /// Whether the pose may have changed since `pose` was last called.
    bool hasMoved() const { return _moved; }
    const Pose& pose();

private:
    struct Track {
        AnimRange range{};
        float speed = 1;
        float weight = 1;
        bool enabled = false;
        double time = 0;
    };

    Track& change(int track);
    void mixTracks();

    const Animation& _animation;
    std::array<Track, 8> _tracks;
    Track _noTrack;
    Pose _pose;
    Pose _heldPose;
    float _blend = 1;
    bool _moved = false;
};

} // namespace host
