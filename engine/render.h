// SPDX-License-Identifier: MIT
#pragma once
// What the 3D picture is made of: cameras, lights and the look of each object. The
// engine only holds the description; the front end draws it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, in degrees
    float nearClip = 0.1f;
    float farClip = 500;
    Color background{0.45f, 0.7f, 0.95f, 1};

    static void Describe(TypeBuilder<Camera>& t);
    // The first enabled camera on an active object tagged "MainCamera".
    static Camera* Main(Engine& engine);
};

// Pauses every sound at once (the mute setting); lives on the main camera.
class AudioListener : public Component {
public:
    static void Describe(TypeBuilder<AudioListener>& t);
    static bool paused(Engine& engine);
    static void SetPaused(Engine& engine, bool paused);
};

// Follows a target point smoothly; the camera rig of the race.
class FollowCamera : public Component {
public:
    Ref<Object> Target;
    std::string TargetTag = "CameraPoint";
    Vec3 Offset{0, 2.4f, -5.5f};
    float Smoothing = 8;

    static void Describe(TypeBuilder<FollowCamera>& t);
    void OnStart() override;
    void OnFrame() override;
};

class Light : public Component {
public:
    Color color{1, 0.97f, 0.9f, 1};
    float intensity = 1;
    Vec3 direction{-0.4f, -1, 0.5f};

    static void Describe(TypeBuilder<Light>& t);
};

// The look of an object: a shape built in code, a size and a material.
// Shapes: "box", "cylinder", "cone", "sphere", "plane", "road", "car:N" (a car body of
// the showroom, N from 0 to 18), "flag", "shield", "smoke", "tree", "building", ...
class MeshRenderer : public Component {
public:
    std::string shape = "box";
    Vec3 size{1, 1, 1};
    MaterialRef material = nullptr;
    bool transparent = false;

    static void Describe(TypeBuilder<MeshRenderer>& t);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class RenderLists;
    std::size_t listedAt_ = SIZE_MAX;  // its entry in the render lists; SIZE_MAX: not listed
};

class Label3D;

// What the front end draws, kept as the components come and go so that a frame need not
// walk the scene for it: the enabled MeshRenderers and Label3Ds of active objects, in the
// order they were enabled. Each mesh's entry keeps the front end's build of its shape,
// with the drawer that made it and the shape and size it was made for (made again when
// any of them changes).
class RenderLists {
public:
    struct Mesh {
        MeshRenderer* renderer = nullptr;
        const void* build = nullptr;
        std::uint64_t maker = 0;
        std::string shape;
        Vec3 size;
    };
    std::vector<Mesh>& meshes() {
        if (gaps_) CloseGaps();
        return meshes_;
    }
    const std::vector<Label3D*>& labels() const { return labels_; }

private:
    friend class MeshRenderer;
    friend class Label3D;
    void Add(MeshRenderer* m);
    void Remove(MeshRenderer* m);
    void Add(Label3D* l);
    void Remove(Label3D* l);
    // A scene let go removed its renderers one by one, each moving every entry after it.
    // A removed entry is left empty instead, and the list closed up when next read.
    void CloseGaps();
    std::vector<Mesh> meshes_;
    std::size_t gaps_ = 0;
    std::vector<Label3D*> labels_;
};

// The running lines of a road under cars that hold their places: how fast they run and
// how far they have run. The engine moves them on in the animation part of each frame,
// at game time; the front end draws the lines of the "road" shape on the same object
// that far along. Placed switched off, it stands still until switched on.
class RoadScroll : public Component {
public:
    float speed = 22;    // metres of road a second of game time
    float distance = 0;  // metres run so far

    static void Describe(TypeBuilder<RoadScroll>& t);
    void OnAnimate() override;
};

}  // namespace engine
