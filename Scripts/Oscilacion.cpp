// SPDX-License-Identifier: MIT
#include "Scripts/Oscilacion.h"

#include <cmath>

#include "engine/random.h"

namespace oscilacion {

// Drifts a car's z offset at a steady rate towards a drawn target, with the caller keeping offset,
// target and rate between frames.
void Nueva(engine::Random& azar, float& destino, float& velocidad) {
    destino = azar.Range(-0.005f, 0.005f);
    velocidad = azar.Range(0.008f, 0.035f);
}

void Avanzar(engine::Object& coche, float& oscilacionZ, float& destino, float& velocidad) {
    const float paso = velocidad * coche.engine().deltaTime();
    const float d = destino - oscilacionZ;
    // Landing exactly on the target prevents an overshoot and lets the equality test below
    // succeed.
    if (std::fabs(d) <= paso) {
        oscilacionZ = destino;
    } else {
        oscilacionZ += d >= 0 ? paso : -paso;
    }
    if (oscilacionZ == destino) Nueva(coche.engine().random(), destino, velocidad);
    engine::Vec3 p = coche.position();
    p.z += oscilacionZ;
    coche.SetPosition(p);
}

}  // namespace oscilacion
