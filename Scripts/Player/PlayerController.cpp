// SPDX-License-Identifier: MIT
#include "Scripts/Player/PlayerController.h"

#include <algorithm>

#include "Scripts/Ajustes.h"
#include "Scripts/Caja/Habilidades.h"
#include "Scripts/Canvas/CanvasScript.h"
#include "Scripts/Carrera/RegistroDeCarrera.h"
#include "Scripts/Faltante.h"
#include "Scripts/Pedidos.h"
#include "Scripts/Posiciones/PosicionDeRivalesManager.h"
#include "Scripts/Rivales/RivalesManager.h"
#include "engine/log.h"
#include "engine/random.h"

void PlayerController::Describe(engine::TypeBuilder<PlayerController>& t) {
    t.slot(&Juego::playerController);
    t.field("CamPoint", &PlayerController::CamPoint);
    t.field("VelocidadDeMovimiento", &PlayerController::VelocidadDeMovimiento);
    t.field("posicionInicial", &PlayerController::posicionInicial);
    t.field("posicionActual", &PlayerController::carro, &AutoDeCarriles::posicionActual);
    t.field("oscilacionZ", &PlayerController::carro, &AutoDeCarriles::oscilacionZ);
    t.field("destinoOscilacionZ", &PlayerController::carro, &AutoDeCarriles::destinoOscilacionZ);
    t.field("velocidadOscilacionZ", &PlayerController::carro, &AutoDeCarriles::velocidadOscilacionZ);
    t.field("HurtBox", &PlayerController::HurtBox);
    t.field("EfectoHumo", &PlayerController::EfectoHumo);
    t.field("Escudo", &PlayerController::Escudo);
    t.field("PartesEscudo", &PlayerController::PartesEscudo);
    t.field("TiempoDuracionEscudo", &PlayerController::TiempoDuracionEscudo);
    t.field("NumeroDeAuto", &PlayerController::NumeroDeAuto);
    t.field("AutoInstanciado", &PlayerController::AutoInstanciado);
    t.field("NombreJugadorText", &PlayerController::NombreJugadorText);
    t.field("MarcaGolpe", &PlayerController::MarcaGolpe);
    t.field("MarcaFinEscudo", &PlayerController::MarcaFinEscudo);
    t.field("Contador", &PlayerController::carro, &AutoDeCarriles::Contador);
    t.method("DefinirCarroceria", &PlayerController::DefinirCarroceria);
    t.method("MoverIzquerda", &PlayerController::MoverIzquerda);
    t.method("MoverDerecha", &PlayerController::MoverDerecha);
    t.method("TeleportAlDespausar", &PlayerController::TeleportAlDespausar);
    t.method("IniciarNuevaOscilacion", &PlayerController::IniciarNuevaOscilacion);
    t.method("PlayerComprobarChoque", &PlayerController::PlayerComprobarChoque);
    t.method("ParpaderoPorChoque", &PlayerController::ParpaderoPorChoque);
    t.method("ActivarEscudo", &PlayerController::ActivarEscudo);
    t.method("DetenerEscudo", &PlayerController::DetenerEscudo);
    t.method("DefinirContenidoCaja", &PlayerController::DefinirContenidoCaja);
    t.routine("Parpadero", &PlayerController::Parpadero);
    t.routine("ActivarExplosionHumo", &PlayerController::ActivarExplosionHumo);
    t.routine("TiempoActivarEscudo", &PlayerController::TiempoActivarEscudo);
    t.routine("ParpadeoEscudoDesactivar", &PlayerController::ParpadeoEscudoDesactivar);
}

void PlayerController::OnCreate() {
    De(engine()).playerController = this;
}

void PlayerController::OnStart() {
    engine::Object& car = object();
    // The camera point rides with the car from now on.
    if (engine::Object* point = engine().FindWithTag("CameraPoint")) {
        CamPoint = point;
        point->SetParent(&car, true);
    } else {
        Avisar(*this, "no object tagged CameraPoint");
    }
    carro.Colocar(car, car.position().y, posicionInicial);
    IniciarNuevaOscilacion();
    if (auto* nombre = NombreJugadorText.get()) {
        CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get();
        nombre->text = canvas && canvas->ApodoPlayer1Text ? canvas->ApodoPlayer1Text->text : "";
    }
}

void PlayerController::OnFrame() {
    OscilarEnEjeZ();
}

void PlayerController::IniciarNuevaOscilacion() {
    carro.NuevaOscilacion(engine().random());
}

// The car wanders slowly around its place, even while paused; a lane change or the
// resume puts it back.
void PlayerController::OscilarEnEjeZ() {
    carro.Oscilar(object());
}

void PlayerController::DefinirCarroceria(std::int32_t NumeroCarroceria) {
    if (NumeroCarroceria < 0 || static_cast<std::size_t>(NumeroCarroceria) >= NumeroDeAuto.size() ||
        !NumeroDeAuto[static_cast<std::size_t>(NumeroCarroceria)]) {
        Avisar(*this, "there is no car body number " + std::to_string(NumeroCarroceria));
        return;
    }
    engine::Object* cuerpo = engine().Spawn(NumeroDeAuto[static_cast<std::size_t>(NumeroCarroceria)],
                                            object().position(), engine::Quat::Identity());
    if (!cuerpo) return;
    AutoInstanciado = cuerpo;
    cuerpo->SetLocalScale({0.8f, 0.8f, 0.8f});
    cuerpo->SetParent(&object(), true);
}

void PlayerController::MoverIzquerda() {
    if (carro.Cambiar(-1)) StartRoutine(MoverASuavemente(carro.Destino()));
}

void PlayerController::MoverDerecha() {
    if (carro.Cambiar(+1)) StartRoutine(MoverASuavemente(carro.Destino()));
}

// A new lane change does not stop a slide in progress: each writes the position every
// frame until it ends, and the latest one started ends last, on its lane.
engine::Routine PlayerController::MoverASuavemente(engine::Vec3 objetivo) {
    return carro.Deslizar(object(), objetivo, VelocidadDeMovimiento, AutoDeCarriles::Forma::Recta);
}

void PlayerController::TeleportAlDespausar() {
    engine::Vec3 p = object().position();
    p.z = 0;
    object().SetPosition(p);
}

// ---- hits and the shield -------------------------------------------------------------

namespace {
void Activar(const engine::Ref<engine::Object>& o, bool activo) {
    if (auto* objeto = o.get()) objeto->SetActive(activo);
}
void MostrarEscudoText(engine::Engine& e, bool visible) {
    if (CanvasScript* canvas = CanvasScript::De(e).canvasScript.get()) Mostrar(e, canvas->EscudoText, visible);
}
void PonerEscudoText(engine::Engine& e, const std::string& numero) {
    if (CanvasScript* canvas = CanvasScript::De(e).canvasScript.get())
        PonerTexto(e, canvas->EscudoText, "Escudo: " + numero);
}
}  // namespace

// With the shield up (its blink-out included) a hit only puffs smoke.
void PlayerController::PlayerComprobarChoque() {
    if (Escudo && Escudo->activeInHierarchy()) {
        StartRoutine(ActivarExplosionHumo());
        return;
    }
    ParpaderoPorChoque();
    if (auto* rivales = RivalesManager::De(engine()).rivalesManager.get())
        rivales->PlayerChocoNitroRivales();
    else
        Avisar(*this, "there is no RivalesManager in this scene to react to the crash");
}

// The hit zone stays off while the car blinks, so nothing can hit it twice.
void PlayerController::ParpaderoPorChoque() {
    if (!HurtBox) Avisar(*this, "no HurtBox to switch off after a hit");
    Activar(HurtBox, false);
    StartRoutine(Parpadero());
    StartRoutine(ActivarExplosionHumo());
}

// The body hides and shows six times over 1.8 s.
engine::Routine PlayerController::Parpadero() {
    return Parpadear(false);
}

// Two puffs that overlap each hide the smoke at the end of their own half second.
engine::Routine PlayerController::ActivarExplosionHumo() {
    return AutoDeCarriles::Humo(EfectoHumo);
}

// A new shield replaces one that runs: the count starts again from the full duration.
void PlayerController::ActivarEscudo() {
    DetenerEscudo();
    MostrarEscudoText(engine(), true);
    PonerEscudoText(engine(), NumeroGeneral(TiempoDuracionEscudo));
    EscudoCoroutine = StartRoutine(TiempoActivarEscudo());
}

// The handles are kept after their routines end, so stopping an ended blink-out still
// puts the shared counter back to 0.
void PlayerController::DetenerEscudo() {
    if (EscudoCoroutine) {
        MostrarEscudoText(engine(), false);
        StopRoutine(EscudoCoroutine);
    }
    if (ParpadeoEscudoCoroutine) {
        carro.Contador = 0;
        MostrarEscudoText(engine(), false);
        StopRoutine(ParpadeoEscudoCoroutine);
        // A blink-out cut short takes its steady ring with it.
        if (MarcaFinEscudo) Activar(MarcaFinEscudo, false);
    }
}

engine::Routine PlayerController::TiempoActivarEscudo() {
    if (!Escudo) Avisar(*this, "no Escudo to raise");
    Activar(Escudo, true);
    float quedan = TiempoDuracionEscudo;
    while (quedan > 0) {
        co_await engine::Wait(1.0f);
        quedan -= 1;
        // A duration with a fraction would end below 0; the label stops at 0.
        PonerEscudoText(engine(), NumeroRedondeado(std::max(quedan, 0.0f)));
    }
    ParpadeoEscudoCoroutine = StartRoutine(ParpadeoEscudoDesactivar());
}

// The shield stays up, and the car protected, until the last step of its blink-out.
engine::Routine PlayerController::ParpadeoEscudoDesactivar() {
    return Parpadear(true);
}

// Both blinks count with the same field: when they run together they hurry each other
// along, and a shield started again puts the count back to 0 under a running hit blink.
engine::Routine PlayerController::Parpadear(bool escudo) {
    const engine::Ref<engine::Object>& marca = escudo ? MarcaFinEscudo : MarcaGolpe;
    auto empieza = [this, &marca](bool reducido) {
        if (!reducido) return;
        if (!marca) AvisarFalta(engine(), &marca);
        Activar(marca, true);
    };
    auto ver = [this, escudo](bool visible, bool reducido) {
        if (reducido) return;
        if (!escudo) {
            Activar(AutoInstanciado, visible);
            return;
        }
        for (const auto& parte : PartesEscudo) Activar(parte, visible);
    };
    auto fin = [this, escudo, &marca](bool reducido) {
        if (reducido) Activar(marca, false);
        if (escudo) {
            Activar(Escudo, false);
            MostrarEscudoText(engine(), false);
        } else {
            Activar(HurtBox, true);
        }
    };
    static constexpr float kSinEspera = 0;
    return carro.Parpadear(engine(), false, kSinEspera, empieza, ver, fin);
}

// ---- item boxes ----------------------------------------------------------------------

namespace {
void Otorgar(engine::Engine& e, habilidades::Codigo codigo) {
    e.log().Info(habilidades::kRecogida[static_cast<std::size_t>(codigo)]);
    if (CanvasScript* canvas = CanvasScript::De(e).canvasScript.get()) canvas->DefinirHabilidad(codigo);
}
}  // namespace

// The first draw is granted at once. With a rival ahead a second draw may replace it in
// the same frame: the button is then set twice and only the second ability is held.
void PlayerController::DefinirContenidoCaja() {
    RegistroDeCarrera::Recogida recogida;
    recogida.cuadro = engine().frameCount();
    recogida.primera = habilidades::PorPrimerSorteo(engine().random().Range(1, 11));
    Otorgar(engine(), recogida.primera);
    const PosicionDeRivalesManager* lugares = PosicionDeRivalesManager::De(engine()).posicionDeRivalesManager.get();
    if (!lugares) Avisar(*this, "the scene has no PosicionDeRivalesManager; the draw takes no account of the rivals");
    recogida.ventaja = lugares ? lugares->NumeroDeLugarMasAlto : 0;
    if (recogida.ventaja > 0) {
        recogida.segunda = habilidades::PorSegundoSorteo(recogida.ventaja, engine().random().Range(1, 11));
        if (recogida.segunda != habilidades::Vacio) Otorgar(engine(), recogida.segunda);
    }
    if (RegistroDeCarrera* registro = RegistroActual(engine())) registro->recogidas.push_back(recogida);
}
