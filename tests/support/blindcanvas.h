/*
 * Stands in for a real canvas by reporting a fixed size, handing out empty resources and ignoring
 * what it is told to draw. A test can clear `visible` to play a hidden window.
 */
#pragma once

#include "host/canvas.h"

/// Lets the host's engine run without drawing.
struct BlindCanvas : host::Canvas {
    glm::ivec2 size() const override { return {640, 480}; }
    bool isVisible() const override { return visible; }

    // Returns a resource of its own for each mesh, so the caller can hold and destroy it as usual.
    std::unique_ptr<Resource> createMesh(std::span<const host::Vertex>,
                                         std::span<const glm::uvec3>) override
    {
        return std::make_unique<Resource>();
    }

    std::unique_ptr<Resource> createTexture(const host::Image&) override
    {
        return std::make_unique<Resource>();
    }

    void clear(int, const glm::vec4&) override {}
    void setCamera(const glm::mat4&, const glm::mat4&) override {}
    void setLamps(std::span<const Lamp>) override {}
    void draw(const Resource&, const Surface&, std::span<const glm::mat4>) override {}
    void overlay(const host::Image&, glm::ivec2) override {}
    void present() override {}

    bool visible = true;
};
