// SPDX-License-Identifier: MIT
#include "Scripts/Espera.h"

#include <string>

#include "Scripts/Canvas/CanvasScript.h"
#include "engine/log.h"

float EsperaConPiso(const engine::Component& quien, std::string_view campo, float espera, float minima,
                    std::string_view que, bool& avisado) {
    if (espera > 0) return espera;
    if (!avisado)
        quien.engine().log().Warning(quien.type().name + " on '" + quien.object().name() + "': " + std::string(campo) +
                                     " is " + NumeroGeneral(espera) + "; " + std::string(que) + " every " +
                                     NumeroGeneral(minima) + " s instead");
    avisado = true;
    return minima;
}
