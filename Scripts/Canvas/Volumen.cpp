// SPDX-License-Identifier: MIT
#include "Scripts/Canvas/Volumen.h"
#include "Scripts/Faltante.h"

#include <algorithm>

#include "Scripts/Ajustes.h"
#include "Scripts/SoundsManager/SoundsManager.h"

// Steps one stored volume, chosen by the text in Cual, and shows it on a label. Both buttons go
// through Cambiar, which edits the shared settings in place, applies and saves them, then
// refreshes the label.
void Volumen::Describe(engine::TypeBuilder<Volumen>& t) {
    t.field("Cual", &Volumen::Cual);
    t.field("Valor", &Volumen::Valor);
    t.method("VolumenBajar", &Volumen::VolumenBajar);
    t.method("VolumenSubir", &Volumen::VolumenSubir);
}

std::string Volumen::Texto(std::int32_t porcentaje) {
    return std::to_string(porcentaje) + " %";
}

// Returns a pointer into the shared settings, so writing through it changes the setting itself;
// null when Cual matches none of the three names.
std::int32_t* Volumen::Campo() {
    Ajustes::Juego& a = Ajustes::De(engine());
    if (Cual == "General") return &a.VolumenGeneral;
    if (Cual == "Efectos") return &a.VolumenEfectos;
    if (Cual == "Musica") return &a.VolumenMusica;
    return nullptr;
}

void Volumen::Mostrar() {
    const std::int32_t* campo = Campo();
    GUARDIA(!campo, *this, "no volume is called '" + Cual + "'");
    if (engine::Label* l = Valor.get(); l && l->text != Texto(*campo)) l->text = Texto(*campo);
}

// The result is held between 0 and 100, so a step down from 0 stays at 0 but is still applied and
// saved.
void Volumen::Cambiar(std::int32_t pasos) {
    std::int32_t* campo = Campo();
    GUARDIA(!campo, *this, "no volume is called '" + Cual + "'");
    *campo = std::clamp(*campo + pasos * Ajustes::kPasoVolumen, 0, 100);
    Ajustes::Aplicar(engine());
    Ajustes::Guardar(engine());
    Mostrar();
    // Heard as it is set: the click comes after the change.
    if (SoundManagerUI* ui = SoundManagerUI::De(engine()).soundManagerUI.get()) ui->InstanciarSonidoBoton();
}

void Volumen::VolumenBajar() {
    Cambiar(-1);
}

void Volumen::VolumenSubir() {
    Cambiar(1);
}
