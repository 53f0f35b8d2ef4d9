// SPDX-License-Identifier: MIT
#include "Scripts/AutoDeCarriles.h"

#include <algorithm>

#include "Scripts/Oscilacion.h"

// Places a car on the lanes and moves it between them. Colocar has to run first, because the lane
// points are all zero until it fills them. Cambiar then changes only the lane index, and the car
// itself moves when a Deslizar routine runs towards a point such as Destino().
void AutoDeCarriles::Colocar(engine::Object& coche, float y, std::int32_t inicial) {
    const float z = coche.position().z;
    for (std::size_t i = 0; i < posiciones.size(); ++i) posiciones[i] = {kCarriles[i], y, z};
    posicionActual = std::clamp<std::int32_t>(inicial, 0, static_cast<std::int32_t>(posiciones.size()) - 1);
    coche.SetPosition(Destino());
}

bool AutoDeCarriles::Cambiar(std::int32_t paso) {
    const std::int32_t nuevo = posicionActual + paso;
    // Checked before it is stored: from lane 4, a step of +1 gives 5, which is refused, and the
    // car stays in lane 4.
    if (nuevo < 0 || nuevo >= static_cast<std::int32_t>(posiciones.size())) return false;
    posicionActual = nuevo;
    return true;
}

void AutoDeCarriles::NuevaOscilacion(engine::Random& azar) {
    oscilacion::Nueva(azar, destinoOscilacionZ, velocidadOscilacionZ);
}

// The car, the duration and the flag are used again after each suspension, so all of them must
// outlive the slide.
engine::Routine AutoDeCarriles::Deslizar(engine::Object& coche, engine::Vec3 objetivo, const float& duracion,
                                         Forma forma, bool* moviendose) {
    if (moviendose) *moviendose = true;
    const engine::Vec3 inicio = coche.position();
    // Across only: the sway of the moment is added to the depth the slide began at.
    auto en = [&](float t) -> engine::Vec3 {
        if (forma == Forma::Recta) return inicio + (objetivo - inicio) * t;
        // Halfway from x -1.8 to -0.05 the car is at -0.925. The target's depth is ignored.
        return {inicio.x + (objetivo.x - inicio.x) * t, inicio.y + (objetivo.y - inicio.y) * t, inicio.z + oscilacionZ};
    };
    float transcurrido = 0;
    while (transcurrido < duracion) {
        transcurrido += coche.engine().deltaTime();
        coche.SetPosition(en(std::clamp(transcurrido / duracion, 0.0f, 1.0f)));
        co_await engine::NextFrame();
    }
    // Lands on the exact end point, and does the whole move when the duration is zero or less and
    // the loop never runs.
    coche.SetPosition(forma == Forma::Recta ? objetivo : engine::Vec3{objetivo.x, objetivo.y, inicio.z + oscilacionZ});
    if (moviendose) *moviendose = false;
}

// Two puffs that overlap each hide the smoke at the end of their own half second.
engine::Routine AutoDeCarriles::Humo(const engine::Ref<engine::Object>& efecto) {
    if (auto* o = efecto.get()) o->SetActive(true);
    co_await engine::Wait(kDuracionHumo);
    // Fetched again, since the effect may have gone during the wait.
    if (auto* o = efecto.get()) o->SetActive(false);
}
