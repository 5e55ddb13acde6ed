#pragma once

#include "foundation/engine.h"
#include "host/animation.h"

#include <optional>
#include <string>
#include <vector>

namespace host {

/// A tree of frames as a file describes it, with the animation that moves them.
struct Rig {
    struct Joint {
        std::string name;
        /// Comes earlier in the list. The first joint is the root, which has none.
        std::size_t parent;
        glm::mat4 atRest;
    };

    std::vector<Joint> joints;
    Animation animation;
};

class Skeleton;

class Frame final : public engine::IFrame {
public:
    Frame(Skeleton& skeleton, std::size_t index) : _skeleton(skeleton), _index(index) {}

    Matrix4f getWorldMatrix() override;
    Vector3f getUp() override { return getWorldMatrix().up(); }
    Vector3f getAt() override { return getWorldMatrix().at(); }
    Vector3f getPosition() override { return getWorldMatrix().position(); }
    void setMatrix(const Matrix4f& matrix) override;
    void rotate(const Vector3f& axis, float angle) override;

    /// This frame or one under it; null if none has the name.
    Frame* find(std::string_view name);

private:
    Skeleton& _skeleton;
    std::size_t _index;
};

/// The frames of one clump or camera. World matrices are brought up to date when they are read.
class Skeleton {
public:
    /// The rig must outlive the skeleton.
    explicit Skeleton(const Rig& rig);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    Frame& root() { return _frames.front(); }
    /// Null if the rig has no animation.
    AnimController* controller() { return _controller ? &*_controller : nullptr; }

    const glm::mat4& worldMatrix(std::size_t frame);

private:
    friend Frame;

    void bringUpToDate();

    const Rig& _rig;
    std::vector<Frame> _frames;
    std::vector<glm::mat4> _localMatrices;
    std::vector<glm::mat4> _worldMatrices;
    std::optional<AnimController> _controller;
    bool _moved = true;
};

/// A turn about an axis of any length, by degrees.
glm::mat4 rotationAbout(const Vector3f& axis, float angle);

} // namespace host
