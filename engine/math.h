// SPDX-License-Identifier: MIT
#pragma once
// Small vector maths for the scene graph: enough for placing objects on a straight road.
#include <cmath>
#include <cstring>
#include <type_traits>

namespace engine {

// Equal bit for bit: a zero's sign and a NaN count, as they would in a matrix. For the
// vectors, turns and matrices below, made of floats alone with no room between them: the
// bits of their object are their numbers' bits, which are what is compared. (Copied out
// as words first, they made a race frame a tenth dearer.)
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(float) == 0);
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the object's bits are meant
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend bool operator==(Vec3, Vec3) = default;
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
};

inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vec3 a) {
    return std::sqrt(Dot(a, a));
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
};

// Unit quaternion.
struct Quat {
    // The default is the rotation that changes nothing, not four zeros.
    float w = 1, x = 0, y = 0, z = 0;
    friend bool operator==(Quat, Quat) = default;

    static Quat Identity() { return {}; }
    // Euler angles in degrees, applied z, then x, then y (roll, pitch, yaw).
    static Quat FromEuler(Vec3 degrees);
    Quat Inverse() const { return {w, -x, -y, -z}; }
    friend Quat operator*(Quat a, Quat b) {
        return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
    }
    Vec3 Rotate(Vec3 v) const {
        const Vec3 u{x, y, z};
        const Vec3 t = Cross(u, v) * 2.0f;
        return v + t * w + Cross(u, t);
    }
};

// Column-major 4x4 affine matrix, as the renderer wants it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);
    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    Vec3 TransformPoint(Vec3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
};

}  // namespace engine
