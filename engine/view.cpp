// SPDX-License-Identifier: MIT
#include "engine/view.h"

#include <algorithm>
#include <numbers>

#include "engine/object.h"
#include "engine/render.h"

namespace engine {

namespace {

// Turns a camera and a window size into a lens, and world points into pixels through it. ViewOf
// settles the window's aspect first, since the widened field of view and the upward slide both
// depend on it. Project then needs only the finished view, not the camera.
constexpr float kRadians = std::numbers::pi_v<float> / 180;

}  // namespace

float PictureFov(float fov, float aspect) {
    constexpr float kNarrowest = 16.0f / 9.0f;
    if (aspect >= kNarrowest || aspect <= 0) return fov;
    // Scaling the tangent of the half-angle keeps the width that 16:9 sees: at 4:3, 60 degrees
    // becomes about 75.
    const float half = std::atan(std::tan(fov * kRadians * 0.5f) * kNarrowest / aspect);
    return std::min(half * 2 / kRadians, 170.0f);
}

float PictureShift(float aspect) {
    constexpr float kNarrowest = 16.0f / 9.0f, kUpright = 9.0f / 16.0f,
                    kMost = 0.26f;  // NDC units: an eighth of the height
    if (aspect >= kNarrowest || aspect <= 0) return 0;
    // A square window is 64% of the way from 16:9 to 9:16, so it shifts by about 0.166.
    return kMost * std::clamp((kNarrowest - aspect) / (kNarrowest - kUpright), 0.0f, 1.0f);
}

CameraView ViewOf(const Camera* camera, Vec2 window) {
    CameraView view;
    float fov = 60;
    if (camera) {
        const Quat rotation = camera->object().rotation();
        view.eye = camera->object().position();
        view.right = rotation.Rotate({1, 0, 0});
        view.up = rotation.Rotate({0, 1, 0});
        view.forward = rotation.Rotate({0, 0, 1});
        fov = std::clamp(camera->fieldOfView, 1.0f, 170.0f);
        view.nearClip = std::max(camera->nearClip, 0.01f);
        // Measured from the near distance already clamped above, so the far plane stays beyond it.
        view.farClip = std::max(camera->farClip, view.nearClip + 1);
    }
    view.window = {std::max(window.x, 1.0f), std::max(window.y, 1.0f)};
    view.aspect = view.window.x / view.window.y;
    view.fov = PictureFov(fov, view.aspect);
    view.shift = PictureShift(view.aspect);
    view.pixelsPerUnitAtOneMetre = view.window.y * 0.5f / std::tan(view.fov * kRadians * 0.5f);
    return view;
}

bool CameraView::Project(Vec3 world, Vec2& pixel, float& depth) const {
    const Vec3 d = world - eye;
    depth = Dot(d, forward);
    // Also refuses points barely ahead, where dividing by depth would blow up; `pixel` is then
    // left untouched, though `depth` is set.
    if (depth <= 0.05f) return false;
    // A perspective whose picture is slid up by `shift` (a lens shift, the same perspective).
    const float f = 1 / std::tan(fov * kRadians * 0.5f);
    const float ndcX = Dot(d, right) * f / (aspect * depth);
    const float ndcY = Dot(d, up) * f / depth + shift;
    pixel = {(ndcX * 0.5f + 0.5f) * window.x, (0.5f - ndcY * 0.5f) * window.y};
    return true;
}

}  // namespace engine
