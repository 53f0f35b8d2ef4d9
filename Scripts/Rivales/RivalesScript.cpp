// SPDX-License-Identifier: MIT
#include "Scripts/Rivales/RivalesScript.h"
#include "Scripts/Faltante.h"

#include <algorithm>

#include "Scripts/Ajustes.h"
#include "Scripts/Canvas/CanvasScript.h"
#include "Scripts/GameManager.h"
#include "Scripts/Obstaculos/SpawnObstaculos.h"
#include "Scripts/NickNames/NickNamesScript.h"
#include "Scripts/Player/PlayerController.h"
#include "Scripts/Rivales/Vivo.h"
#include "Scripts/SoundsManager/SoundsManager.h"
#include "engine/log.h"
#include "engine/random.h"

namespace {

constexpr float kEmpujeNitro = 4;            // units a nitro or a pull-back glides the rival
constexpr float kRetrasoPorEsquive = 0.75f;  // seconds a dodge adds to the nitro countdown
constexpr float kPausaCollider = 0.2f;       // so that one obstacle is dodged once
constexpr float kSinEspera = 0;

float PeriodoNitro(bool online) {
    return online ? 10.0f : 14.0f;
}

SoundsManagerRivales* Sonidos(const engine::Object& quien) {
    return rivales::Vivo(SoundsManagerRivales::De(quien.engine()).soundsManagerRivales, "SoundsManagerRivales", quien);
}

void Poner(const engine::Ref<engine::Object>& parte, bool visible) {
    if (auto* o = parte.get()) o->SetActive(visible);
}

// The box darkens: every box is its own object, asked by name.
void AvisarCaja(engine::Object& caja) {
    caja.SendMessage("Coliciono");
}

// The player's lane buttons are covered for a while, and the rivals stop dodging for a
// while, as with the player's own block.
void BloquearControlesDelJugador(const engine::Object& quien) {
    if (auto* canvas = rivales::Vivo(CanvasScript::De(quien.engine()).canvasScript, "CanvasScript", quien))
        canvas->ActivarBloquearControlesPlayer();
    if (auto* spawner = rivales::Vivo(SpawnObstaculos::De(quien.engine()).spawnObstaculos, "SpawnObstaculos", quien))
        spawner->DesactivarControles();
}

}  // namespace

void RivalesScript::Describe(engine::TypeBuilder<RivalesScript>& t) {
    t.field("EsOnline", &RivalesScript::EsOnline);
    t.field("moviendose", &RivalesScript::moviendose);
    t.field("VelocidadDeMovimiento", &RivalesScript::VelocidadDeMovimiento);
    t.field("posicionInicial", &RivalesScript::posicionInicial);
    t.field("PosicionY", &RivalesScript::PosicionY);
    t.field("posicionActual", &RivalesScript::carro, &AutoDeCarriles::posicionActual);
    t.field("oscilacionZ", &RivalesScript::carro, &AutoDeCarriles::oscilacionZ);
    t.field("destinoOscilacionZ", &RivalesScript::carro, &AutoDeCarriles::destinoOscilacionZ);
    t.field("velocidadOscilacionZ", &RivalesScript::carro, &AutoDeCarriles::velocidadOscilacionZ);
    t.field("TiempoRecargaNitro", &RivalesScript::TiempoRecargaNitro);
    t.field("Partes", &RivalesScript::Partes);
    t.field("HurtBox", &RivalesScript::HurtBox);
    t.field("Escudo", &RivalesScript::Escudo);
    t.field("EfectoHumo", &RivalesScript::EfectoHumo);
    t.field("PartesEscudo", &RivalesScript::PartesEscudo);
    t.field("EscudoActivo", &RivalesScript::EscudoActivo);
    t.field("NombreENRival", &RivalesScript::NombreENRival);
    t.field("isMoving", &RivalesScript::isMoving);
    t.field("Contador", &RivalesScript::carro, &AutoDeCarriles::Contador);
    t.field("TipoDeHabilidad", &RivalesScript::TipoDeHabilidad);
    t.field("NumeroDeLugarEnElQueVa", &RivalesScript::NumeroDeLugarEnElQueVa);
    t.field("TiempoDuracionEscudo", &RivalesScript::TiempoDuracionEscudo);
    t.method("OscilarEnEjeZ", &RivalesScript::OscilarEnEjeZ);
    t.method("IniciarNuevaOscilacion", &RivalesScript::IniciarNuevaOscilacion);
    t.method("DefinirNombre", &RivalesScript::DefinirNombre);
    t.method("ActivarPartesVisibles", &RivalesScript::ActivarPartesVisibles);
    t.method("IniciarScriptRival", &RivalesScript::IniciarScriptRival);
    t.method("Nitro", &RivalesScript::Nitro);
    t.method("DesNitro", &RivalesScript::DesNitro);
    t.method("DesnitroPorIrMuyAdelnate", &RivalesScript::DesnitroPorIrMuyAdelnate);
    t.method("Dano", &RivalesScript::Dano);
    t.method("ParpaderoPorChoque", &RivalesScript::ParpaderoPorChoque);
    t.method("DefinirContenidoCaja", &RivalesScript::DefinirContenidoCaja);
    t.method("ActivarEscudo", &RivalesScript::ActivarEscudo);
    t.method("DesactivarColisionesFinDeCarrera", &RivalesScript::DesactivarColisionesFinDeCarrera);
    t.routine("DesactivarYReactivarCollider", &RivalesScript::DesactivarYReactivarCollider);
    t.routine("TiempoParaNitro", &RivalesScript::TiempoParaNitro);
    t.routine("Parpadero", &RivalesScript::Parpadero);
    t.routine("ActivarExplosionHumo", &RivalesScript::ActivarExplosionHumo);
    t.routine("TiempoActivarEscudo", &RivalesScript::TiempoActivarEscudo);
}

void RivalesScript::OnCreate() {
    boxCollider = GetComponent<engine::BoxCollider>();
}

void RivalesScript::OnStart() {
    engine::Object& coche = object();
    if (!boxCollider) Avisar(*this, "'" + coche.name() + "' has no box collider, so it meets nothing");
    if (!Partes || !HurtBox || !Escudo || !EfectoHumo || !NombreENRival)
        Advertir(*this, "'" + coche.name() + "' lacks some of its parts (body, hurt box, shield, smoke or name)");

    carro.Colocar(coche, PosicionY, posicionInicial);

    GameManager* gm = GameManager::De(engine()).gameManager.get();
    if (gm && gm->EsOnlineVisible) {
        EsOnline = true;
        Poner(Partes, false);  // unseen until it joins the match-making
    } else {
        EsOnline = false;
        if (NombreENRival) NombreENRival->object().SetActive(true);
    }
}

// ---- sway and name -------------------------------------------------------------------

void RivalesScript::OnFrame() {
    OscilarEnEjeZ();
}

void RivalesScript::OscilarEnEjeZ() {
    carro.Oscilar(object());
}

void RivalesScript::IniciarNuevaOscilacion() {
    carro.NuevaOscilacion(engine().random());
}

void RivalesScript::DefinirNombre(std::string Nombre) {
    if (auto* nombre = NombreENRival.get()) {
        nombre->text = std::move(Nombre);
    } else {
        Avisar(*this, "has no name label for \"" + Nombre + "\"");
    }
}

void RivalesScript::ActivarPartesVisibles() {
    Poner(Partes, true);
    if (NombreENRival) NombreENRival->object().SetActive(true);
    if (auto* nombres = rivales::Vivo(NickNamesScript::De(engine()).nickNamesScript, "NickNamesScript", object()))
        nombres->ActivarNombreRivalImagenCuadro();
    if (auto* s = Sonidos(object())) s->PlaySeUnio();
}

void RivalesScript::IniciarScriptRival() {
    IniciarNuevaOscilacion();
    StartRoutine(TiempoParaNitro());
}

// ---- dodging and picking up -------------------------------------------------------------

void RivalesScript::OnTrigger(engine::BoxCollider& other) {
    engine::Object& tocado = other.object();
    // Behind its shield the rival drives straight on and lets the obstacle hit it.
    if (tocado.CompareTag("Obstaculo") && !EscudoActivo) {
        TiempoRecargaNitro += kRetrasoPorEsquive;
        StartRoutine(DesactivarYReactivarCollider());
        // From an outer lane the only way is in; otherwise either way at random.
        const auto ultimo = static_cast<std::int32_t>(carro.posiciones.size()) - 1;
        if (carro.posicionActual == 0)
            carro.Cambiar(+1);
        else if (carro.posicionActual == ultimo)
            carro.Cambiar(-1);
        else
            carro.Cambiar(engine().random().Range(0, 2) == 0 ? -1 : 1);
        StartRoutine(MoverASuavemente(carro.Destino()));
    }
    if (tocado.CompareTag("Caja")) {
        AvisarCaja(tocado);
        DefinirContenidoCaja();
        if (auto* s = Sonidos(object())) s->PlayTomarItem();
    }
}

// The glide keeps the z the rival had when it began, plus the sway of the moment. A
// second glide does not stop a first: both write the position until they end, and the
// later one ends last, on its lane.
engine::Routine RivalesScript::MoverASuavemente(engine::Vec3 objetivo) {
    return carro.Deslizar(object(), objetivo, VelocidadDeMovimiento, AutoDeCarriles::Forma::Cruzada, &moviendose);
}

engine::Routine RivalesScript::DesactivarYReactivarCollider() {
    if (auto* c = boxCollider.get()) c->SetEnabled(false);
    co_await engine::Wait(kPausaCollider);
    if (auto* c = boxCollider.get()) c->SetEnabled(true);
}

// ---- nitro -------------------------------------------------------------------------

// The countdown steps by whole seconds, so a dodge's 0.75 s costs a whole second more.
// Every nitro, whatever fired it, sets the countdown back to the full period; then the
// timer counts it down again, for the whole race.
engine::Routine RivalesScript::TiempoParaNitro() {
    for (;;) {
        while (TiempoRecargaNitro > 0) {
            co_await engine::Wait(1.0f);
            TiempoRecargaNitro -= 1;
        }
        Nitro();
        TiempoRecargaNitro = PeriodoNitro(EsOnline);
    }
}

void RivalesScript::Nitro() {
    if (isMoving) return;
    TiempoRecargaNitro = PeriodoNitro(EsOnline);
    StopRoutine(moverZSuavementeCoroutine);
    moverZSuavementeCoroutine = StartRoutine(MoverZSuavemente(object().position().z + kEmpujeNitro));
    if (auto* s = Sonidos(object())) s->PlayNitro();
}

void RivalesScript::DesNitro() {
    if (isMoving) return;
    StopRoutine(moverZSuavementeCoroutine);
    moverZSuavementeCoroutine = StartRoutine(MoverZSuavemente(object().position().z - kEmpujeNitro));
}

void RivalesScript::DesnitroPorIrMuyAdelnate() {
    DesNitro();
}

// One second from where the rival is now: a glide that replaces another starts from the
// middle of it.
engine::Routine RivalesScript::MoverZSuavemente(float destinoZ) {
    float transcurrido = 0;
    const float z0 = object().position().z;
    while (transcurrido < 1.0f) {
        transcurrido += engine().deltaTime();
        engine::Vec3 p = object().position();
        p.z = z0 + (destinoZ - z0) * std::clamp(transcurrido, 0.0f, 1.0f);
        object().SetPosition(p);
        co_await engine::NextFrame();
    }
    engine::Vec3 p = object().position();
    p.z = destinoZ;
    object().SetPosition(p);
}

// ---- hits --------------------------------------------------------------------------

void RivalesScript::Dano() {
    if (!EscudoActivo) {
        ParpaderoPorChoque();
        DesNitro();
    } else {
        StartRoutine(ActivarExplosionHumo());
    }
}

void RivalesScript::ParpaderoPorChoque() {
    Poner(HurtBox, false);
    StartRoutine(Parpadero());
    StartRoutine(ActivarExplosionHumo());
}

engine::Routine RivalesScript::ActivarExplosionHumo() {
    return AutoDeCarriles::Humo(EfectoHumo);
}

// The body goes off and on six times, 0.15 s a step, and the hurt box comes back 1.8 s
// after the hit. The count is the one the shield's blink-out also steps.
engine::Routine RivalesScript::Parpadero() {
    // With reduced flashing the rival keeps its body through the same 1.8 s.
    return carro.Parpadear(
        engine(), false, kSinEspera, [](bool) {},
        [this](bool visible, bool reducido) {
            if (visible || !reducido) Poner(Partes, visible);
        },
        [this](bool) { Poner(HurtBox, true); });
}

// ---- item boxes and abilities --------------------------------------------------------------

// The ability of one box. Behind the leaders (a marker numbered below 0) the draw turns
// aggressive; ahead of them (above 0) it is money or nothing.
habilidades::Codigo RivalesScript::HabilidadPorSorteo(std::int32_t lugar, std::int32_t r) {
    namespace h = habilidades;
    if (lugar == 0) return r <= 13 ? h::Dinero : (r == 14 ? h::Escudo : h::Nitro);  // r in 1..15
    if (lugar >= 1) return r <= 9 ? h::Dinero : h::Vacio;                           // r in 1..10
    if (lugar == -1) {
        if (r <= 5) return h::Dinero;
        if (r <= 8) return h::Escudo;
        return r == 9 ? h::Vacio : h::Nitro;
    }
    if (r <= 4) return h::BloquearControles;
    if (r <= 8) return h::Nitro;
    return r == 9 ? h::Vacio : h::Escudo;
}

void RivalesScript::DefinirContenidoCaja() {
    const std::int32_t r = engine().random().Range(1, NumeroDeLugarEnElQueVa == 0 ? 16 : 11);
    TipoDeHabilidad = r;
    if (const habilidades::Codigo habilidad = HabilidadPorSorteo(NumeroDeLugarEnElQueVa, r);
        habilidad != habilidades::Vacio)
        StartRoutine(TiempoUsarHabilidadRival(habilidad));
}

// Each box has its own wait; the abilities of several boxes run side by side.
engine::Routine RivalesScript::TiempoUsarHabilidadRival(habilidades::Codigo Tipo) {
    co_await engine::Wait(EsOnline ? engine().random().Range(1.1f, 1.9f) : engine().random().Range(2.1f, 2.9f));
    switch (Tipo) {
    case habilidades::Dinero:  // a rival has no coins to win
        engine().log().Info("Enemy Uso Dinero");
        break;
    case habilidades::Escudo:
        ActivarEscudo();
        if (auto* s = Sonidos(object())) s->PlayEscudo();
        engine().log().Info("Enemy Uso Escudo");
        break;
    case habilidades::Nitro:
        Nitro();
        if (auto* s = Sonidos(object())) s->PlayNitro();
        engine().log().Info("Enemy Uso Nitro");
        break;
    case habilidades::BloquearControles:
        BloquearControlesDelJugador(object());
        if (auto* s = Sonidos(object())) s->PlayBloqueo();
        engine().log().Info("Enemy Bloqueo Los Controles");
        break;
    default: break;
    }
}

void RivalesScript::ActivarEscudo() {
    StopRoutine(EscudoCoroutine);
    EscudoCoroutine = StartRoutine(TiempoActivarEscudo());
}

// Up for its duration, then its parts blink out over 1.8 s; the count is the one the hit
// blink also steps.
engine::Routine RivalesScript::TiempoActivarEscudo() {
    Poner(Escudo, true);
    EscudoActivo = true;
    return carro.Parpadear(
        engine(), true, TiempoDuracionEscudo, [](bool) {},
        [this](bool visible, bool reducido) {
            if (visible || !reducido)
                for (const auto& parte : PartesEscudo) Poner(parte, visible);
        },
        [this](bool) {
            Poner(Escudo, false);
            EscudoActivo = false;
        });
}

// ---- the flag -------------------------------------------------------------------------

// Whatever the stopped routines were doing stays as it was; only the sway goes on. On the
// default layer the car meets no obstacle, box, marker or flag any more.
void RivalesScript::DesactivarColisionesFinDeCarrera() {
    StopAllRoutines();
    object().SetLayer(0);
    Poner(HurtBox, false);
}
