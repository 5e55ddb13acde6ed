/*
 * Keeps a local matrix for each frame of a rig and derives the world matrices from them on demand.
 * `Frame` is a handle of a skeleton and an index: its setters write a local matrix and set
 * `_moved`, and its getter goes through `worldMatrix`, which recomputes the whole tree if anything
 * has changed since the last read.
 */
#include "host/skeleton.h"

#include "host/convert.h"

#include <glm/gtc/matrix_transform.hpp>

namespace host {

Matrix4f Frame::getWorldMatrix()
{
    return toEngine(_skeleton.worldMatrix(_index));
}

void Frame::setMatrix(const Matrix4f& matrix)
{
    _skeleton._localMatrices[_index] = toGlm(matrix);
    _skeleton._moved = true;
}

void Frame::rotate(const Vector3f& axis, float angle)
{
    const glm::mat4& local = _skeleton._localMatrices[_index];
    glm::mat4 turned = rotationAbout(axis, angle) * local;
    // The product also swings the frame's position around the parent's origin. Putting the old
    // translation back makes it turn in place.
    turned[3] = local[3];
    setMatrix(toEngine(turned));
}

Frame* Frame::find(std::string_view name)
{
    // The joints are listed depth first: the first with a parent before this one is outside.
    const std::vector<Rig::Joint>& joints = _skeleton._rig.joints;
    // With parents 0, 1, 0 for joints 1, 2, 3, a search from joint 1 looks at 1 and 2 and stops at
    // 3, whose parent 0 lies before it.
    for (std::size_t i = _index; i < joints.size(); ++i) {
        if (i > _index && joints[i].parent < _index)
            break;
        if (joints[i].name == name)
            return &_skeleton._frames[i];
    }
    return nullptr;
}

Skeleton::Skeleton(const Rig& rig) : _rig(rig), _worldMatrices(rig.joints.size())
{
    for (const Rig::Joint& joint : rig.joints) {
        _frames.emplace_back(*this, _frames.size());
        _localMatrices.push_back(joint.atRest);
    }
    if (!rig.animation.channels.empty())
        _controller.emplace(rig.animation);
}

const glm::mat4& Skeleton::worldMatrix(std::size_t frame)
{
    bringUpToDate();
    return _worldMatrices[frame];
}

void Skeleton::bringUpToDate()
{
    // This replaces the local matrix of each frame that has a channel, including one that
    // `setMatrix` has set since. Frames without a channel keep theirs.
    if (_controller && _controller->hasMoved()) {
        const Pose& pose = _controller->pose();
        for (std::size_t i = 0; i < pose.size(); ++i)
            _localMatrices[_rig.animation.channels[i].frame] = pose[i].toMatrix();
        _moved = true;
    }
    if (!_moved)
        return;

    // The root has no parent to multiply by. One pass is enough for the others, because a parent
    // comes earlier in the list and is already done.
    _worldMatrices[0] = _localMatrices[0];
    for (std::size_t i = 1; i < _worldMatrices.size(); ++i)
        _worldMatrices[i] = _worldMatrices[_rig.joints[i].parent] * _localMatrices[i];
    _moved = false;
}

glm::mat4 rotationAbout(const Vector3f& axis, float angle)
{
    return glm::rotate(glm::mat4(1), glm::radians(angle), toGlm(axis));
}

} // namespace host
