// Between the engine's value types and GLM's. A matrix for row vectors, stored row by row, has the
// same bytes as its twin for column vectors, stored column by column; only products swap sides.
#pragma once

#include "foundation/math.h"

#include <glm/glm.hpp>

#include <bit>

namespace host {

inline glm::vec3 toGlm(const Vector3f& v)
{
    return {v.x, v.y, v.z};
}

inline glm::vec4 toGlm(const Vector4f& v)
{
    return {v.x, v.y, v.z, v.w};
}

inline glm::mat4 toGlm(const Matrix4f& m)
{
    return std::bit_cast<glm::mat4>(m);
}

inline Vector3f toEngine(const glm::vec3& v)
{
    return {v.x, v.y, v.z};
}

inline Matrix4f toEngine(const glm::mat4& m)
{
    return std::bit_cast<Matrix4f>(m);
}

} // namespace host
