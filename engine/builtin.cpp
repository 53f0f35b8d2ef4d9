// SPDX-License-Identifier: MIT
#include "engine/builtin.h"

#include "engine/ad_screen.h"
#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui.h"

namespace engine {

// Enters the engine's component types in the Registry, each under a string equal to its class
// name. The string is given apart from the type, so a renamed class can still be found by its old
// name if the string stays. Call this before loading a scene that uses one of them.
void RegisterEngineComponents() {
    Registry::Register<BoxCollider>("BoxCollider");
    Registry::Register<Camera>("Camera");
    Registry::Register<AudioListener>("AudioListener");
    Registry::Register<FollowCamera>("FollowCamera");
    Registry::Register<Light>("Light");
    Registry::Register<MeshRenderer>("MeshRenderer");
    Registry::Register<RoadScroll>("RoadScroll");
    Registry::Register<Canvas>("Canvas");
    Registry::Register<UiRect>("UiRect");
    Registry::Register<UiRectTall>("UiRectTall");
    Registry::Register<Image>("Image");
    Registry::Register<Label>("Label");
    Registry::Register<Button>("Button");
    Registry::Register<Animator>("Animator");
    Registry::Register<Label3D>("Label3D");
    Registry::Register<AudioSource>("AudioSource");
    Registry::Register<AdScreen>("AdScreen");
}

}  // namespace engine
