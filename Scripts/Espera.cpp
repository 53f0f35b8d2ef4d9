// SPDX-License-Identifier: MIT
#include "Scripts/Espera.h"

#include <string>

#include "Scripts/Canvas/CanvasScript.h"
#include "Scripts/Faltante.h"
#include "engine/log.h"

// Passes a positive wait through unchanged, else returns `minima`; the caller keeps `avisado`
// between calls, so the warning comes once.
float EsperaConPiso(const engine::Component& quien, std::string_view campo, float espera, float minima,
                    std::string_view que, bool& avisado) {
    // NaN fails this test too and gets the floor.
    if (espera > 0) return espera;
    if (!avisado)
        Advertir(quien,
                 std::string(campo) + " is " + NumeroGeneral(espera) + "; " + std::string(que) + " every " +
                     NumeroGeneral(minima) + " s instead");
    avisado = true;
    return minima;
}
