/*
 * Plays weighted animation tracks and mixes them into one placement per channel. `advance` only
 * moves the track times; `pose` samples the keys, averages the enabled tracks and, during a
 * transition, mixes the result with the pose held by `beginChanges`. Whatever may alter the
 * outcome sets `_moved`, which `pose` clears.
 */
#include "host/animation.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

glm::vec3 mix(const glm::vec3& a, const glm::vec3& b, float share)
{
    return a + (b - a) * share;
}

/// Takes the shorter way round.
glm::quat mix(const glm::quat& a, const glm::quat& b, float share)
{
    // A quaternion and its negative are the same rotation, so a negative dot product flips the
    // sign of `b`. The weighted sum is shorter than unit length, hence the normalizing.
    return glm::normalize(a * (1 - share) + b * (glm::dot(a, b) < 0 ? -share : share));
}

Placement mix(const Placement& a, const Placement& b, float share)
{
    return {mix(a.position, b.position, share), mix(a.rotation, b.rotation, share),
            mix(a.scale, b.scale, share)};
}

template <class T>
T sample(const Keys<T>& keys, float time)
{
    // Finds the first key later than `time`. With keys at 0, 1 and 3, time 2 gives `next` 2 and a
    // share of (2 - 1) / (3 - 1) = 0.5. The divisor is above zero even if keys share a time.
    const std::size_t next = std::ranges::upper_bound(keys.times, time) - keys.times.begin();
    if (next == 0)
        return keys.values.front();
    if (next == keys.times.size())
        return keys.values.back();
    const float share = (time - keys.times[next - 1]) / (keys.times[next] - keys.times[next - 1]);
    return mix(keys.values[next - 1], keys.values[next], share);
}

Placement sample(const Channel& channel, float time)
{
    return {sample(channel.positions, time), sample(channel.rotations, time),
            sample(channel.scales, time)};
}

double keepInRange(double time, const AnimRange& range)
{
    if (time >= range.startTime && time <= range.endTime)
        return time;

    const double loopLength = double{range.endTime} - range.loopStartTime;
    if (range.loopType != AnimRange::REPEAT || loopLength <= 0)
        return time < range.startTime ? range.startTime : range.endTime;

    // `fmod` keeps the sign of its dividend, so a time before the loop counts back from the end.
    // With a start of 0, a loop start of 2 and an end of 5, time 6 becomes 3 and time -2 becomes
    // 4.
    const double intoLoop = std::fmod(time - range.loopStartTime, loopLength);
    return (intoLoop < 0 ? range.endTime : range.loopStartTime) + intoLoop;
}

} // namespace

glm::mat4 Placement::toMatrix() const
{
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {glm::vec4(axes[0] * scale.x, 0), glm::vec4(axes[1] * scale.y, 0),
            glm::vec4(axes[2] * scale.z, 0), glm::vec4(position, 1)};
}

void AnimController::prepareTrack(int track)
{
    Track& changed = change(track);
    // Reads the range as it is now, so `setTrackRange` has to come first.
    changed.time = changed.range.startTime;
}

void AnimController::setTrackEnabled(int track, bool enabled)
{
    change(track).enabled = enabled;
}

void AnimController::setTrackSpeed(int track, float speed)
{
    change(track).speed = speed;
}

void AnimController::setTrackWeight(int track, float weight)
{
    change(track).weight = weight;
}

int AnimController::isTrackEnabled(int track)
{
    return track >= 0 && track < std::ssize(_tracks) && _tracks[track].enabled;
}

void AnimController::setTrackRange(int track, const AnimRange& range)
{
    change(track).range = range;
}

void AnimController::advance(float dt)
{
    for (Track& track : _tracks) {
        if (track.enabled)
            track.time = keepInRange(track.time + double{dt} * track.speed, track.range);
    }
    // Drops the held pose, so a transition that spans several steps needs `setBlend` again after
    // each `advance`.
    _blend = 1;
    _moved = true;
}

void AnimController::beginChanges()
{
    // Includes a blend still under way, so a new transition starts from the pose last in effect.
    _heldPose = pose();
    _moved = true;
}

void AnimController::setBlend(float fraction)
{
    _blend = std::clamp(fraction, 0.0f, 1.0f);
    _moved = true;
}

const Pose& AnimController::pose()
{
    mixTracks();
    if (_blend < 1) {
        for (std::size_t i = 0; i < _heldPose.size(); ++i)
            _pose[i] = mix(_heldPose[i], _pose[i], _blend);
    }
    _moved = false;
    return _pose;
}

auto AnimController::change(int track) -> Track&
{
    _moved = true;
    // A bad number yields a spare track that is never played, so the setters can write without a
    // check.
    return track >= 0 && track < std::ssize(_tracks) ? _tracks[track] : _noTrack;
}

/// Each track enters with its share of the weight so far, which adds up to a weighted mean.
void AnimController::mixTracks()
{
    const std::vector<Channel>& channels = _animation.channels;
    _pose.resize(channels.size());

    float totalWeight = 0;
    for (const Track& track : _tracks) {
        if (!track.enabled || track.weight <= 0)
            continue;
        const bool isFirst = totalWeight == 0;
        totalWeight += track.weight;

        float time = static_cast<float>(track.time);
        if (time > _animation.duration && _animation.duration > 0)
            time = std::fmod(time, _animation.duration);
        for (std::size_t i = 0; i < channels.size(); ++i) {
            const Placement played = sample(channels[i], time);
            // Weights 1, 1 and 2 enter with shares 1, 1/2 and 2/4, which leaves them at 1/4, 1/4
            // and 1/2 of the result. The first overwrites what the last call left in `_pose`.
            _pose[i] = isFirst ? played : mix(_pose[i], played, track.weight / totalWeight);
        }
    }
    if (totalWeight == 0)
        std::ranges::transform(channels, _pose.begin(), &Channel::atRest);
}

} // namespace host
