// SPDX-License-Identifier: MIT
#include "Scripts/Cameras/CMVirtualCamera.h"
#include "Scripts/Faltante.h"

#include "engine/log.h"

// Publishes the component in its game-wide slot and takes the Camera from its own object at
// creation; CambiarFOV then writes that camera's field of view and ObtenerFOVActual reads it back.
void CMVirtualCamera::Describe(engine::TypeBuilder<CMVirtualCamera>& t) {
    t.slot(&Juego::cMVirtualCamera);
    t.field("virtualCamera", &CMVirtualCamera::virtualCamera);
    t.method("CambiarFOV", &CMVirtualCamera::CambiarFOV);
}

// Told once here: without a camera the view simply never changes.
void CMVirtualCamera::OnCreate() {
    De(engine()).cMVirtualCamera = this;
    virtualCamera = GetComponent<engine::Camera>();
    if (!virtualCamera) Avisar(*this, "has no Camera whose view it could change");
}

void CMVirtualCamera::CambiarFOV(float Valor) {
    if (engine::Camera* camara = virtualCamera.get()) camara->fieldOfView = Valor;
}

// Without a camera this gives kSinCamara, 60, whatever value CambiarFOV was last called with.
float CMVirtualCamera::ObtenerFOVActual() const {
    const engine::Camera* camara = virtualCamera.get();
    return camara ? camara->fieldOfView : kSinCamara;
}
