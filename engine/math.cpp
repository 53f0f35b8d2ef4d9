// SPDX-License-Identifier: MIT
#include "engine/math.h"

namespace engine {

namespace {
// Turns Euler degrees into quaternions, and placements into column-major matrices whose product
// carries a child's local matrix into its parent's space.
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

Quat Quat::FromEuler(Vec3 d) {
    // Quaternions take half angles: 90 degrees about y gives w = y = cos 45°, about 0.707.
    const float hx = d.x * kDegToRad * 0.5f, hy = d.y * kDegToRad * 0.5f, hz = d.z * kDegToRad * 0.5f;
    const Quat qx{std::cos(hx), std::sin(hx), 0, 0};
    const Quat qy{std::cos(hy), 0, std::sin(hy), 0};
    const Quat qz{std::cos(hz), 0, 0, std::sin(hz)};
    return qy * qx * qz;
}

Mat4 Mat4::Compose(Vec3 p, Quat q, Vec3 s) {
    Mat4 r;
    // The scaled, turned axes become the first three columns, so scale acts before rotation.
    const Vec3 ax = q.Rotate({1, 0, 0}) * s.x, ay = q.Rotate({0, 1, 0}) * s.y, az = q.Rotate({0, 0, 1}) * s.z;
    r.m[0] = ax.x;
    r.m[1] = ax.y;
    r.m[2] = ax.z;
    r.m[3] = 0;
    r.m[4] = ay.x;
    r.m[5] = ay.y;
    r.m[6] = ay.z;
    r.m[7] = 0;
    r.m[8] = az.x;
    r.m[9] = az.y;
    r.m[10] = az.z;
    r.m[11] = 0;
    r.m[12] = p.x;
    r.m[13] = p.y;
    r.m[14] = p.z;
    r.m[15] = 1;
    return r;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            // Object::Recompose repeats these terms in this order for the last column; change both
            // together or their bits may differ.
            for (int k = 0; k < 4; ++k) v += a.m[k * 4 + row] * b.m[c * 4 + k];
            r.m[c * 4 + row] = v;
        }
    return r;
}

}  // namespace engine
