// SPDX-License-Identifier: MIT
#include "engine/render.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/engine.h"

namespace engine {

// The strings are the names that TypeInfo::Field matches, so changing one changes what lookups by
// name find, even if the member stays the same.
void Camera::Describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClip", &Camera::nearClip);
    t.field("farClip", &Camera::farClip);
    t.field("background", &Camera::background);
}

Camera* Camera::Main(Engine& engine) {
    Camera* found = nullptr;
    engine.ForEachObject([&](Object* o) {
        if (o->activeInHierarchy() && o->CompareTag("MainCamera"))
            if (auto* c = o->GetComponent<Camera>(); c && c->enabled()) found = c;
        return found != nullptr;
    });
    return found;
}

// Empty because the class has no fields, but Registry::Register calls Describe on every type it
// registers.
void AudioListener::Describe(TypeBuilder<AudioListener>&) {}

bool AudioListener::paused(Engine& engine) {
    return engine.audio().paused();
}

void AudioListener::SetPaused(Engine& engine, bool paused) {
    engine.audio().SetPaused(paused);
}

void FollowCamera::Describe(TypeBuilder<FollowCamera>& t) {
    t.field("Target", &FollowCamera::Target);
    t.field("TargetTag", &FollowCamera::TargetTag);
    t.field("Offset", &FollowCamera::Offset);
    t.field("Smoothing", &FollowCamera::Smoothing);
}

void FollowCamera::OnStart() {
    // The tag is looked up only here and only when no live target was set. The next line then
    // places the camera at its goal, so the first frames don't ease in from afar.
    if (!Target && !TargetTag.empty()) Target = engine().FindWithTag(TargetTag);
    if (Object* t = Target.get()) object().SetPosition(t->position() + Offset);
}

void FollowCamera::OnFrame() {
    Object* t = Target.get();
    // A destroyed target reads as null, and the camera then stays where it is.
    if (!t) return;
    // Eases towards the point behind the target; real time would shake under a pause,
    // so it follows the game's frame time like everything else.
    const Vec3 want = t->position() + Offset;
    // The share of the remaining gap closed this frame. With Smoothing 8, a step of 0.02 s closes
    // 0.16 of it; 0.25 s would give 2 and overshoot, so it is held to 1.
    const float k = std::clamp(Smoothing * engine().deltaTime(), 0.0f, 1.0f);
    const Vec3 at = object().position();
    object().SetPosition(at + (want - at) * k);
}

void Light::Describe(TypeBuilder<Light>& t) {
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("direction", &Light::direction);
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.field("shape", &MeshRenderer::shape);
    t.field("size", &MeshRenderer::size);
    t.field("material", &MeshRenderer::material);
    t.field("transparent", &MeshRenderer::transparent);
}

void MeshRenderer::OnEnable() {
    object().engine().renders().Add(this);
}
void MeshRenderer::OnDisable() {
    object().engine().renders().Remove(this);
}
// The list holds raw pointers, so none may outlive its renderer. Coming here after OnDisable is
// harmless, since Remove ignores a renderer that is not listed.
void MeshRenderer::OnDestroy() {
    object().engine().renders().Remove(this);
}

void RenderLists::Add(MeshRenderer* m) {
    if (m->listedAt_ != SIZE_MAX) return;
    // Taken before the push, so it is the index of the new entry. Empty entries still count
    // towards the size, which keeps the stored indices right.
    m->listedAt_ = meshes_.size();
    meshes_.push_back({m, nullptr, 0, {}, {}});
}

void RenderLists::Remove(MeshRenderer* m) {
    if (m->listedAt_ == SIZE_MAX) return;
    meshes_[m->listedAt_] = {};
    m->listedAt_ = SIZE_MAX;
    ++gaps_;
}

void RenderLists::CloseGaps() {
    std::erase_if(meshes_, [](const Mesh& e) { return e.renderer == nullptr; });
    // Erasing shifts later entries down: in [A, empty, C], C moves from 2 to 1. Without
    // renumbering, a later Remove would blank the wrong entry or write past the end.
    for (std::size_t i = 0; i < meshes_.size(); ++i) meshes_[i].renderer->listedAt_ = i;
    gaps_ = 0;
}

// Labels keep no index, so a search stops duplicates, and Remove erases at once, leaving no gaps
// to close.
void RenderLists::Add(Label3D* l) {
    if (std::find(labels_.begin(), labels_.end(), l) == labels_.end()) labels_.push_back(l);
}

void RenderLists::Remove(Label3D* l) {
    std::erase(labels_, l);
}

void RoadScroll::Describe(TypeBuilder<RoadScroll>& t) {
    t.field("speed", &RoadScroll::speed);
    t.field("distance", &RoadScroll::distance);
}

// Overriding this is what makes Register set hasAnimateStep. At speed 22 a step of 0.5 s adds 11
// metres; a step of 0 adds nothing.
void RoadScroll::OnAnimate() {
    distance += speed * engine().deltaTime();
}

}  // namespace engine
