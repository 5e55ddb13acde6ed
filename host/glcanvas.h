#pragma once

#include "host/canvas.h"
#include "host/window.h"

namespace host {

/// Draws with OpenGL into a buffer of its own, which `present` copies to the window. What it
/// creates for itself goes with the window's context.
class GlCanvas final : public Canvas {
public:
    GlCanvas(Window& window, glm::ivec2 size);

    glm::ivec2 size() const override { return _size; }
    bool isVisible() const override { return !_window.isMinimised(); }
    std::unique_ptr<Resource> createMesh(std::span<const Vertex> vertices,
                                         std::span<const glm::uvec3> triangles) override;
    std::unique_ptr<Resource> createTexture(const Image& image) override;
    void clear(int flags, const glm::vec4& colour) override;
    void setCamera(const glm::mat4& pose, const glm::mat4& projection) override;
    void setLamps(std::span<const Lamp> lamps) override;
    void draw(const Resource& mesh, const Surface& surface,
              std::span<const glm::mat4> joints) override;
    void overlay(const Image& picture, glm::ivec2 topLeft) override;
    void present() override;

    bool hasPresented() const { return _hasPresented; }
    /// What has been drawn, which between frames is the last one presented.
    Image capture() const;

private:
    int uniform(const char* name) const;
    void setWorldToScreen(const glm::mat4& matrix);

    Window& _window;
    const glm::ivec2 _size;
    const unsigned _framebuffer;
    const unsigned _program;
    const std::unique_ptr<Resource> _blank;
    glm::mat4 _worldToScreen{1};
    bool _hasPresented = false;
};

} // namespace host
