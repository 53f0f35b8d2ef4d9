// SPDX-License-Identifier: MIT
#pragma once
// The lens of the race's follow camera: the rival field widens and narrows the view
// through it when the player fires a nitro or crashes.
#include "engine/engine.h"
#include "engine/render.h"

class CMVirtualCamera : public engine::Component {
public:
    // What of it lasts for the whole game: its instance slot.
    struct Juego {
        engine::Slot<CMVirtualCamera> cMVirtualCamera;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }

private:
    // The camera of the rig on this same object, whose vertical field of view (degrees)
    // the picture is drawn with.
    engine::Ref<engine::Camera> virtualCamera;

public:
    // What the view reads as when this object has no camera.
    static constexpr float kSinCamara = 60;

    static void Describe(engine::TypeBuilder<CMVirtualCamera>& t);
    void OnCreate() override;

    void CambiarFOV(float Valor);
    float ObtenerFOVActual() const;
};
