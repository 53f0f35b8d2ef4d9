// SPDX-License-Identifier: MIT
#pragma once
// How a camera's picture maps the world onto a window's pixels. The renderer draws with this
// lens and the names over the cars are laid out with it, so that a headless run sees each
// name where the window shows it.
#include "engine/math.h"

namespace engine {

class Camera;

// The vertical field of view of the picture, in degrees, for a camera's `fov` in a window of
// that aspect (width over height). A window as wide as 16:9 or wider sees `fov` from top to
// bottom; a narrower one keeps the width that 16:9 sees and gains height instead, so that
// the five lanes, a car in an outer one and the car on show stay whole in a squarer or an
// upright window.
float PictureFov(float fov, float aspect);
// How far up (in normalised device units) a window of that shape slides the picture.
float PictureShift(float aspect);

struct CameraView {
    Vec3 eye{0, 2, -6};
    // The camera looks along its own +z with +x to its right and +y up.
    Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    float fov = 60;  // the picture's vertical field of view, in degrees
    float nearClip = 0.1f, farClip = 500;
    float aspect = 1;
    float shift = 0;  // PictureShift for this window
    Vec2 window{1, 1};
    float pixelsPerUnitAtOneMetre = 1;  // a metre across at one metre of depth, in pixels

    // The pixel (y down from the top-left corner) of a world point, and its depth along the
    // view in metres; false for a point at or behind the camera.
    bool Project(Vec3 world, Vec2& pixel, float& depth) const;
};

// How a camera (or, with none, a default one behind the start) sees a window of that many
// pixels.
CameraView ViewOf(const Camera* camera, Vec2 window);

}  // namespace engine
