// The value types that the libraries share with the engine host.
//
// Points and directions are row vectors, multiplied on the left. The rows of a pose are its x, y
// and z axes and its position. No index is checked, and a default-constructed value is unset.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

struct Vector3f {
    float x, y, z;

    Vector3f() = default;
    constexpr Vector3f(float x, float y, float z) : x(x), y(y), z(z) {}

    template <class T>
    constexpr void set(T newX, T newY, T newZ)
    {
        *this = {static_cast<float>(newX), static_cast<float>(newY), static_cast<float>(newZ)};
    }

    constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    constexpr const float& operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

    constexpr Vector3f operator+(const Vector3f& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vector3f operator-(const Vector3f& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vector3f operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3f& operator+=(const Vector3f& v) { return *this = *this + v; }
    constexpr Vector3f& operator*=(float s) { return *this = *this * s; }

    constexpr float dot(const Vector3f& v) const { return x * v.x + y * v.y + z * v.z; }

    /// Becomes a × b. Either may be this vector.
    constexpr void cross(const Vector3f& a, const Vector3f& b)
    {
        *this = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }

    float length() const { return std::sqrt(dot(*this)); }

    /// Returns the length that the vector had. A zero vector stays zero.
    float normalize()
    {
        const float before = length();
        if (before != 0)
            *this *= 1 / before;
        return before;
    }
};

inline Vector3f normalized(Vector3f v)
{
    v.normalize();
    return v;
}

constexpr Vector3f cross(Vector3f a, const Vector3f& b)
{
    a.cross(a, b);
    return a;
}

inline constexpr Vector3f X_AXIS{1, 0, 0};
inline constexpr Vector3f Y_AXIS{0, 1, 0};

/// A row of a `Matrix4f`, or a colour as red, green, blue and alpha.
struct Vector4f {
    float x, y, z, w;

    Vector4f() = default;
    constexpr Vector4f(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    constexpr const float& operator[](int i) const
    {
        return i == 0 ? x : i == 1 ? y : i == 2 ? z : w;
    }

    constexpr Vector3f xyz() const { return {x, y, z}; }
};

class Matrix4f {
public:
    Matrix4f() = default;

    /// All sixteen elements, row by row.
    template <class... Values>
    constexpr Matrix4f(Values... values) requires(sizeof...(Values) == 16)
    {
        set(values...);
    }

    static constexpr Matrix4f fromAxes(const Vector3f& right, const Vector3f& up,
                                       const Vector3f& at, const Vector3f& position)
    {
        // clang-format off
        return {right.x,    right.y,    right.z,    0,
                up.x,       up.y,       up.z,       0,
                at.x,       at.y,       at.z,       0,
                position.x, position.y, position.z, 1};
        // clang-format on
    }

    template <class... Values>
    constexpr void set(Values... values) requires(sizeof...(Values) == 16)
    {
        const float e[] = {static_cast<float>(values)...};
        for (int row = 0; row < 4; ++row)
            _rows[row] = {e[4 * row], e[4 * row + 1], e[4 * row + 2], e[4 * row + 3]};
    }

    constexpr Vector4f& operator[](int row) { return _rows[row]; }
    constexpr const Vector4f& operator[](int row) const { return _rows[row]; }

    constexpr Vector3f right() const { return _rows[0].xyz(); }
    constexpr Vector3f up() const { return _rows[1].xyz(); }
    constexpr Vector3f at() const { return _rows[2].xyz(); }
    constexpr Vector3f position() const { return _rows[3].xyz(); }

private:
    Vector4f _rows[4];
};

/// The rest of the matrix family, which only holds its elements, row by row.
template <class T, std::size_t N>
struct SquareMatrix {
    std::array<T, N * N> elements;

    template <class... Values>
    constexpr SquareMatrix(Values... values) requires(sizeof...(Values) == N * N)
    {
        set(values...);
    }

    template <class... Values>
    constexpr void set(Values... values) requires(sizeof...(Values) == N * N)
    {
        elements = {static_cast<T>(values)...};
    }
};

using Matrix2f = SquareMatrix<float, 2>;
using Matrix3f = SquareMatrix<float, 3>;
using Matrix2d = SquareMatrix<double, 2>;
using Matrix3d = SquareMatrix<double, 3>;
using Matrix4d = SquareMatrix<double, 4>;

inline constexpr Matrix2f identity2f{1, 0, 0, 1};
inline constexpr Matrix3f identity3f{1, 0, 0, 0, 1, 0, 0, 0, 1};
inline constexpr Matrix4f identity4f{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
inline constexpr Matrix2d identity2d{1, 0, 0, 1};
inline constexpr Matrix3d identity3d{1, 0, 0, 0, 1, 0, 0, 0, 1};
inline constexpr Matrix4d identity4d{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
