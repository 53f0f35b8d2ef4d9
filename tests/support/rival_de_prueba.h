#pragma once
// Stands in for a rival's driver where the flag and the place markers meet one: the two
// fields they use and the two requests they send, each written down.
#include "engine/engine.h"
#include "engine/ui.h"

namespace prueba {

class RivalDePrueba : public engine::Component {
public:
    engine::Ref<engine::Label3D> NombreENRival;
    std::int32_t NumeroDeLugarEnElQueVa = 0;
    int terminos = 0;
    int desnitros = 0;

    static void Describe(engine::TypeBuilder<RivalDePrueba>& t) {
        t.field("NombreENRival", &RivalDePrueba::NombreENRival);
        t.field("NumeroDeLugarEnElQueVa", &RivalDePrueba::NumeroDeLugarEnElQueVa);
        t.method("DesactivarColisionesFinDeCarrera", &RivalDePrueba::DesactivarColisionesFinDeCarrera);
        t.method("DesnitroPorIrMuyAdelnate", &RivalDePrueba::DesnitroPorIrMuyAdelnate);
    }
    // As a rival does at its finish: off the cars' layer, so nothing meets it any more.
    void DesactivarColisionesFinDeCarrera() {
        ++terminos;
        object().SetLayer(0);
    }
    void DesnitroPorIrMuyAdelnate() { ++desnitros; }
};

}  // namespace prueba
