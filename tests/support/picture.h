#pragma once

#include "host/image.h"

#include <glm/glm.hpp>

/// Reads the pixels of an RGBA image. Places run from 0 to 1, from its top left corner.
struct Picture {
    host::Image image;

    /// Red, green and blue from 0 to 255.
    glm::vec3 at(glm::vec2 place) const
    {
        const glm::ivec2 pixel(place * glm::vec2(image.width, image.height));
        return colourOf(pixel.y * image.width + pixel.x);
    }

    /// The part of all pixels whose colour and place pass the test.
    double shareWhere(auto test) const
    {
        int passed = 0;
        for (int i = 0; i < image.width * image.height; ++i) {
            const glm::vec2 pixel(i % image.width, i / image.width);
            passed += test(colourOf(i), (pixel + 0.5f) / glm::vec2(image.width, image.height));
        }
        return static_cast<double>(passed) / (image.width * image.height);
    }

    /// The part of all pixels that plainly differ from the other picture's.
    double shareChangedFrom(const Picture& other) const
    {
        return shareWhere([&](glm::vec3 colour, glm::vec2 place) {
            return distance(colour, other.at(place)) > 20;
        });
    }

private:
    glm::vec3 colourOf(int index) const
    {
        const std::uint8_t* rgba = &image.levels[0][4 * index];
        return {rgba[0], rgba[1], rgba[2]};
    }
};
