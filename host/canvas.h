#pragma once

#include "host/image.h"

#include <glm/glm.hpp>

#include <memory>
#include <span>

namespace host {

struct Vertex {
    glm::vec3 position{0};
    glm::vec3 normal{0, 1, 0};
    glm::vec2 uv{0};
    /// Multiplies the surface's colour.
    glm::vec3 tint{1};
    /// Which of a draw's joints carry the vertex, and how much.
    glm::ivec4 joints{0};
    glm::vec4 weights{1, 0, 0, 0};
};

/// What the engine draws on. It hides OpenGL from the rest of the host, which lets tests and
/// benchmarks run the engine without drawing.
class Canvas {
public:
    /// A mesh or a texture in the canvas's own form. It must end before the canvas does.
    struct Resource {
        virtual ~Resource() = default;
    };

    struct Surface {
        /// Stands in for a missing base texture.
        glm::vec3 colour{1};
        /// At 1, the surface shows its own colour whatever light falls on it.
        glm::vec3 glow{0};
        glm::vec3 specularColour{0};
        float specularExponent = 1;
        const Resource* baseTexture = nullptr;
        const Resource* normalMap = nullptr;
    };

    struct Lamp {
        glm::vec3 position;
        glm::vec3 colour;
    };

    virtual ~Canvas() = default;

    /// In pixels.
    virtual glm::ivec2 size() const = 0;
    virtual bool isVisible() const = 0;

    virtual std::unique_ptr<Resource> createMesh(std::span<const Vertex> vertices,
                                                 std::span<const glm::uvec3> triangles) = 0;
    virtual std::unique_ptr<Resource> createTexture(const Image& image) = 0;

    /// Takes the flags of `engine::ICamera::begin`.
    virtual void clear(int flags, const glm::vec4& colour) = 0;
    virtual void setCamera(const glm::mat4& pose, const glm::mat4& projection) = 0;
    /// Lights besides the sun. A canvas uses the first few.
    virtual void setLamps(std::span<const Lamp> lamps) = 0;
    /// Each joint takes the vertices that it carries to the world.
    virtual void draw(const Resource& mesh, const Surface& surface,
                      std::span<const glm::mat4> joints) = 0;
    /// Blends a picture over what is there, pixel for pixel.
    virtual void overlay(const Image& picture, glm::ivec2 topLeft) = 0;
    virtual void present() = 0;
};

} // namespace host
