// SPDX-License-Identifier: MIT
#include "Scripts/Canvas/CanvasScript.h"

#include <charconv>
#include <cmath>

#include "Scripts/Ads/RewardedAdMob.h"
#include "Scripts/Ajustes.h"
#include "Scripts/Canvas/AvisoEnPantalla.h"
#include "Scripts/AutosGirando/AutosGirandoScript.h"
#include "Scripts/Caja/Habilidades.h"
#include "Scripts/Canvas/NitroUIScript.h"
#include "Scripts/Faltante.h"
#include "Scripts/GameManager.h"
#include "Scripts/Obstaculos/SpawnObstaculos.h"
#include "Scripts/Pedidos.h"
#include "Scripts/Player/PlayerController.h"
#include "Scripts/Rivales/RivalesManager.h"
#include "Scripts/SoundsManager/SoundsManager.h"
#include "engine/random.h"
#include "Scripts/NickNames/NickNamesScript.h"
#include "engine/log.h"

#ifndef CINCO_POLITICA_PRIVACIDAD
#define CINCO_POLITICA_PRIVACIDAD "https://cincocarriles.example/privacidad"
#endif

engine::Slot<CanvasScript> CanvasScript::canvasScript;

void PonerTexto(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (auto* l = label.get()) {
        l->text = text;
    } else {
        AvisarFalta(&label);
    }
}

void Mostrar(const engine::Ref<engine::Object>& widget, bool visible) {
    if (auto* o = widget.get()) {
        o->SetActive(visible);
    } else {
        AvisarFalta(&widget);
    }
}

void PonerInteractuable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (auto* b = button.get()) {
        b->SetInteractable(interactable);
    } else {
        AvisarFalta(&button);
    }
}

void Mostrar(const engine::Ref<engine::Label>& label, bool visible) {
    if (auto* l = label.get()) {
        l->object().SetActive(visible);
    } else {
        AvisarFalta(&label);
    }
}

std::string NumeroGeneral(float valor) {
    char texto[64];
    // Plain digits up to a thousand million million; beyond that an exponent.
    const auto formato = std::fabs(valor) < 1e15f ? std::chars_format::fixed : std::chars_format::general;
    const auto [fin, error] = std::to_chars(texto, texto + sizeof texto, valor, formato);
    return error == std::errc{} ? std::string(texto, fin) : std::string("0");
}

std::string NumeroRedondeado(float valor) {
    return NumeroGeneral(std::round(valor) + 0.0f);
}  // never "-0"

const char* CanvasScript::DireccionPoliticaDePrivacidad() {
    return CINCO_POLITICA_PRIVACIDAD;
}

void CanvasScript::Describe(engine::TypeBuilder<CanvasScript>& t) {
    t.slot(&canvasScript);
    // Each widget field finds the widget of its own name; the arrays are set in the scene.
    t.referencesByName();
    t.field("PanelHUD", &CanvasScript::PanelHUD);
    t.field("BotonPausa", &CanvasScript::BotonPausa);
    t.field("PanelControles", &CanvasScript::PanelControles);
    t.field("PanelPausa", &CanvasScript::PanelPausa);
    t.field("FondoPausaOffline", &CanvasScript::FondoPausaOffline);
    t.field("MonedasText", &CanvasScript::MonedasText);
    t.field("MonedasGanadasPorHabilidadText", &CanvasScript::MonedasGanadasPorHabilidadText);
    t.field("BotonNitro", &CanvasScript::BotonNitro);
    t.field("HabilidadText", &CanvasScript::HabilidadText);
    t.field("ImagenHabilidades", &CanvasScript::ImagenHabilidades);
    t.field("BotonHabilidad", &CanvasScript::BotonHabilidad);
    t.field("ControlesEnemigosDesactovadosText", &CanvasScript::ControlesEnemigosDesactovadosText);
    t.field("EscudoText", &CanvasScript::EscudoText);
    t.field("ControlesBloqueadosPlayer", &CanvasScript::ControlesBloqueadosPlayer);
    t.field("ContadorBloquearText", &CanvasScript::ContadorBloquearText);
    t.field("DuracionBloquearControles", &CanvasScript::DuracionBloquearControles);
    t.field("ActivarDesactivarSonidoText", &CanvasScript::ActivarDesactivarSonidoText);
    t.field("ActivarDesactivarSonidoTextMenuPrincipal", &CanvasScript::ActivarDesactivarSonidoTextMenuPrincipal);
    t.field("BotonIniciarJuego", &CanvasScript::BotonIniciarJuego);
    t.field("CuadroAutoParaComprar", &CanvasScript::CuadroAutoParaComprar);
    t.field("AutoComprado", &CanvasScript::AutoComprado);
    t.field("ValorAutoText", &CanvasScript::ValorAutoText);
    t.field("TiendaMonedas", &CanvasScript::TiendaMonedas);
    t.field("MenuPrincipal", &CanvasScript::MenuPrincipal);
    t.field("SelectorAutos", &CanvasScript::SelectorAutos);
    t.field("PanelIniciandoSesion", &CanvasScript::PanelIniciandoSesion);
    t.field("TextoConexion", &CanvasScript::TextoConexion);
    t.field("PanelCarreraComienza", &CanvasScript::PanelCarreraComienza);
    t.field("ContadorInicioCarrera", &CanvasScript::ContadorInicioCarrera);
    t.field("Bola1", &CanvasScript::Bola1);
    t.field("Bola2", &CanvasScript::Bola2);
    t.field("HabilidadDisponible", &CanvasScript::HabilidadDisponible);
    t.field("PanelSeleccionarNickName", &CanvasScript::PanelSeleccionarNickName);
    t.field("NickNameText", &CanvasScript::NickNameText);
    t.field("ConfirmarNickName", &CanvasScript::ConfirmarNickName);
    t.field("ExperienciaFaltanteText", &CanvasScript::ExperienciaFaltanteText);
    t.field("NivelPlayerText1", &CanvasScript::NivelPlayerText1);
    t.field("NivelPlayerText2", &CanvasScript::NivelPlayerText2);
    t.field("NivelPlayerText3", &CanvasScript::NivelPlayerText3);
    t.field("NivelPlayerText3Detallado", &CanvasScript::NivelPlayerText3Detallado);
    t.field("ApodoPlayer1Text", &CanvasScript::ApodoPlayer1Text);
    t.field("ApodoPlayer2Text", &CanvasScript::ApodoPlayer2Text);
    t.field("ApodoPlayer3Text", &CanvasScript::ApodoPlayer3Text);
    t.field("TextosParaNombres", &CanvasScript::TextosParaNombres);
    t.field("NombreSelecciobadoFinalPlayer", &CanvasScript::NombreSelecciobadoFinalPlayer);
    t.field("PanelNombreRivales", &CanvasScript::PanelNombreRivales);
    t.field("NombreRivalText", &CanvasScript::NombreRivalText);
    t.field("NombreRivalImagenCuadro", &CanvasScript::NombreRivalImagenCuadro);
    t.field("PanelFinDeCarrera", &CanvasScript::PanelFinDeCarrera);
    t.field("TextoGanadorDeCarreraText", &CanvasScript::TextoGanadorDeCarreraText);
    t.field("TituloFinDeCarreraText", &CanvasScript::TituloFinDeCarreraText);
    t.field("DescripcionDePuntosMonedasGanadasText", &CanvasScript::DescripcionDePuntosMonedasGanadasText);
    t.field("NivelesEnemigos", &CanvasScript::NivelesEnemigos);
    t.field("ContadorMetrosMetaText", &CanvasScript::ContadorMetrosMetaText);
    t.field("ValorAutos", &CanvasScript::ValorAutos);
    t.field("PalomaComprado", &CanvasScript::PalomaComprado);
    t.field("PanelConexionInterrumpida", &CanvasScript::PanelConexionInterrumpida);
    t.field("SePerdioLaConexion", &CanvasScript::SePerdioLaConexion);
    t.field("PanelDebesEstarConectado", &CanvasScript::PanelDebesEstarConectado);
    t.field("BotonComprarQuitarAnuncios", &CanvasScript::BotonComprarQuitarAnuncios);
    t.field("TextoEliminarAnuncios", &CanvasScript::TextoEliminarAnuncios);
    t.field("Recompensa", &CanvasScript::Recompensa);
    t.field("BotonVerAnuncio", &CanvasScript::BotonVerAnuncio);
    t.field("TextoVerAnuncio", &CanvasScript::TextoVerAnuncio);
    t.field("FormaBola1", &CanvasScript::FormaBola1);
    t.field("FormaBola2", &CanvasScript::FormaBola2);
    // Run-time state, shown in the dump.
    t.field("MenuPrincipalBool", &CanvasScript::MenuPrincipalBool);
    t.field("SelectorAutosBool", &CanvasScript::SelectorAutosBool);

    t.method("ActivarTiendaMonedas", &CanvasScript::ActivarTiendaMonedas);
    t.method("DesactivarTiendaMonedas", &CanvasScript::DesactivarTiendaMonedas);
    t.method("AbrirURL", &CanvasScript::AbrirURL);
    t.method("ActivarPanelPausa", &CanvasScript::ActivarPanelPausa);
    t.method("ContinaurJuego", &CanvasScript::ContinaurJuego);
    t.method("GMEstablecerOnline", &CanvasScript::GMEstablecerOnline);
    t.method("IniciarMultiplayer", &CanvasScript::IniciarMultiplayer);
    t.method("IniciarjuegoLocal", &CanvasScript::IniciarjuegoLocal);
    t.method("PlayerControllerMoverIzquerda", &CanvasScript::PlayerControllerMoverIzquerda);
    t.method("PlayerControllerMoverDerecha", &CanvasScript::PlayerControllerMoverDerecha);
    t.method("ActivarBloquearControlesPlayer", &CanvasScript::ActivarBloquearControlesPlayer);
    t.method("DefinirHabilidad", &CanvasScript::DefinirHabilidad);
    t.method("DefinirImagenYTextoEnBoton", &CanvasScript::DefinirImagenYTextoEnBoton);
    t.method("UsarHabilidad", &CanvasScript::UsarHabilidad);
    t.method("RivalesManagerNitroParaPlayer", &CanvasScript::RivalesManagerNitroParaPlayer);
    t.method("RivalesManagerNitroParaPlayerDesdeHabilidad", &CanvasScript::RivalesManagerNitroParaPlayerDesdeHabilidad);
    t.method("GMIniciarJuego", &CanvasScript::GMIniciarJuego);
    t.method("GMVolverAlMenu", &CanvasScript::GMVolverAlMenu);
    t.method("GMCambiarLosGraficos", &CanvasScript::GMCambiarLosGraficos);
    t.method("GMSilenciarJuego", &CanvasScript::GMSilenciarJuego);
    t.method("GMComprarAuto", &CanvasScript::GMComprarAuto);
    t.method("GMBorrarPartida", &CanvasScript::GMBorrarPartida);
    t.method("AutosGirandoDesactivarAutos", &CanvasScript::AutosGirandoDesactivarAutos);
    t.method("NickNamesScriptAsignarNombresAleatorios", &CanvasScript::NickNamesScriptAsignarNombresAleatorios);
    t.method("GMComprarQuitarAnuncios", &CanvasScript::GMComprarQuitarAnuncios);
    t.method("RewardedAdMobShowRewardedAd", &CanvasScript::RewardedAdMobShowRewardedAd);
    t.method("CambiarDestellosReducidos", &CanvasScript::CambiarDestellosReducidos);
    t.method("CambiarLucesConFormas", &CanvasScript::CambiarLucesConFormas);
    t.method("CambiarEscalaInterfaz", &CanvasScript::CambiarEscalaInterfaz);
    t.routine("TimepoPantallaConexion", &CanvasScript::TimepoPantallaConexion);
    t.routine("TimepoPantallaLocal", &CanvasScript::TimepoPantallaLocal);
    t.routine("TiempoActivarBloquearControlesPlayer", &CanvasScript::TiempoActivarBloquearControlesPlayer);
    t.routine("TiempoMetroCareera", &CanvasScript::TiempoMetroCareera);
}

void CanvasScript::OnCreate() {
    canvasScript = this;
}

// ---- the start screens -------------------------------------------------------------

void CanvasScript::OnStart() {
    GameManager* gm = GameManager::gameManager.get();
    if (!gm) return;
    if (gm->EsElMenu) {
        Mostrar(PanelHUD, true);
    } else if (gm->EsOnlineVisible) {
        IniciarMultiplayer();
    } else {
        IniciarjuegoLocal();
        engine::Motor().OnFocusChanged(*this, [this](bool hasFocus) {
            if (!hasFocus) PausarAlPerderElFoco();
        });
    }
}

// A local race stops when the window loses focus, as if the pause button had been
// pressed: only while that button is there to press, and never twice. An online race
// keeps its own rule: its connection monitor sends the player back to the menu.
void CanvasScript::PausarAlPerderElFoco() {
    GameManager* gm = GameManager::gameManager.get();
    if (!gm || gm->EsOnlineVisible) return;
    if (!BotonPausa || !BotonPausa->activeInHierarchy()) return;
    if (PanelPausa && PanelPausa->activeSelf()) return;
    if (PanelFinDeCarrera && PanelFinDeCarrera->activeInHierarchy()) return;
    ActivarPanelPausa();
}

void CanvasScript::IniciarMultiplayer() {
    Mostrar(PanelIniciandoSesion, true);
    PonerTexto(TextoConexion, "Buscando Sesion");
    StartRoutine(TimepoPantallaConexion());
}

void CanvasScript::IniciarjuegoLocal() {
    PonerTexto(ContadorInicioCarrera, "7");
    StartRoutine(TimepoPantallaLocal());
}

namespace {
void Luces(const engine::Ref<engine::Image>& a, const engine::Ref<engine::Image>& b, engine::Color c) {
    if (auto* i = a.get()) i->color = c;
    if (auto* i = b.get()) i->color = c;
}
// A square on red, a triangle on yellow, a check on green: the same message as the colour.
void Formas(const engine::Ref<engine::Image>& a, const engine::Ref<engine::Image>& b, const char* forma) {
    for (const auto* f : {&a, &b}) {
        engine::Image* i = f->get();
        if (!i) {
            if (Ajustes::LucesConFormas) AvisarFalta(f);
            continue;
        }
        i->sprite = forma;
        i->object().SetActive(Ajustes::LucesConFormas);
    }
}
void Pitido() {
    if (auto* s = SoundsManager::soundsManager.get()) s->PlayContador();
}
}  // namespace

// One second of the countdown: the digit first, then the lights, the beep last.
void CanvasScript::PasoCuentaRegresiva(int digito) {
    PonerTexto(ContadorInicioCarrera, std::to_string(digito));
    if (digito == 2) {
        Luces(Bola1, Bola2, kRojo);
        Formas(FormaBola1, FormaBola2, "square");
    }
    if (digito == 1) {
        Luces(Bola1, Bola2, kAmarillo);
        Formas(FormaBola1, FormaBola2, "triangle");
    }
    if (digito == 0) {
        Luces(Bola1, Bola2, kVerde);
        Formas(FormaBola1, FormaBola2, "check");
    }
    Pitido();
}

// The staged match-making: the rivals join on their own timing while the texts run.
engine::Routine CanvasScript::TimepoPantallaConexion() {
    co_await engine::Wait(engine::Random::Range(2.5f, 10.1f));
    PonerTexto(TextoConexion, "Sesion Encontrada, Esperando mas Jugadores");
    if (auto* rivales = RivalesManager::rivalesManager.get())
        rivales->AparecerPartesAutos();
    else
        engine::Log::Error("CanvasScript: there is no RivalesManager in this scene to bring the rivals in");
    co_await engine::Wait(engine::Random::Range(2.5f, 10.1f));
    PonerTexto(TextoConexion, "Conectado");
    co_await engine::Wait(2.0f);
    Mostrar(PanelIniciandoSesion, false);
    co_await engine::Wait(2.5f);
    // The countdown panel still shows its own text for the first second.
    Mostrar(PanelHUD, true);
    Mostrar(PanelCarreraComienza, true);
    Pitido();
    co_await engine::Wait(1.0f);
    for (int digito = 2; digito >= 0; --digito) {
        PasoCuentaRegresiva(digito);
        co_await engine::Wait(1.0f);
    }
    Mostrar(PanelCarreraComienza, false);
    if (auto* s = SoundsManager::soundsManager.get()) s->PlayNitro();
    if (auto* gm = GameManager::gameManager.get()) gm->IniciarCarrera();
}

// 7, 6, 5 ... 0, one digit a second with a beep each, and the race 8 s after the start.
engine::Routine CanvasScript::TimepoPantallaLocal() {
    Mostrar(PanelHUD, true);
    Mostrar(PanelCarreraComienza, true);
    Pitido();
    co_await engine::Wait(1.0f);
    for (int digito = 6; digito >= 0; --digito) {
        PasoCuentaRegresiva(digito);
        co_await engine::Wait(1.0f);
    }
    Mostrar(PanelCarreraComienza, false);
    if (auto* s = SoundsManager::soundsManager.get()) s->PlayNitro();
    if (auto* gm = GameManager::gameManager.get()) gm->IniciarCarreraLocal();
}

// Counts game time, not the flag: it stands still in a pause and stops at 100.
engine::Routine CanvasScript::TiempoMetroCareera() {
    for (int metros = 0; metros <= 100; ++metros) {
        PonerTexto(ContadorMetrosMetaText, "Meta\n" + std::to_string(metros) + "/100");
        co_await engine::Wait(1.0f);
    }
}

// ---- pause and the mode choice -------------------------------------------------------

void CanvasScript::ActivarPanelPausa() {
    GameManager* gm = GameManager::gameManager.get();
    if (gm && gm->EsOnlineVisible) {
        Mostrar(PanelPausa, true);  // an online race goes on behind the panel
        return;
    }
    engine::Motor().SetTimeScale(0);
    if (auto* rivales = RivalesManager::rivalesManager.get()) rivales->GuardarAlPausar();
    Mostrar(FondoPausaOffline, true);
    Mostrar(PanelPausa, true);
}

void CanvasScript::ContinaurJuego() {
    GameManager* gm = GameManager::gameManager.get();
    if (gm && gm->EsOnlineVisible) {
        Mostrar(PanelPausa, false);
        return;
    }
    engine::Motor().SetTimeScale(1);
    Mostrar(FondoPausaOffline, false);
    Mostrar(PanelPausa, false);
    if (auto* jugador = PlayerController::playerController.get()) jugador->TeleportAlDespausar();
    if (auto* rivales = RivalesManager::rivalesManager.get()) rivales->VolverAlDespausar();
}

void CanvasScript::GMEstablecerOnline(bool EsOnline) {
    GameManager* gm = GameManager::gameManager.get();
    if (!gm) return;
    // The choice is kept even without a connection; only the notice tells.
    GameManager::EsOnline = EsOnline;
    gm->EsOnlineVisible = EsOnline;
    if (EsOnline && !gm->EstaConectado) Mostrar(PanelDebesEstarConectado, true);
    if (EsOnline && !gm->EstaConectadoConInternet) Mostrar(PanelDebesEstarConectado, true);
    if (EsOnline && gm->EstaConectado && gm->EstaConectadoConInternet) Mostrar(PanelDebesEstarConectado, false);
    if (!EsOnline) Mostrar(PanelDebesEstarConectado, false);
}

// ---- lane buttons --------------------------------------------------------------------

namespace {
// Every press costs charge and plays the sound, even in the outermost lane.
void CambiarDeCarril(void (PlayerController::*mover)()) {
    if (auto* jugador = PlayerController::playerController.get()) (jugador->*mover)();
    if (auto* barra = NitroUIScript::nitroUIScript.get())
        barra->Restar();
    else
        engine::Log::Error("CanvasScript: there is no NitroUIScript in this scene to charge for the lane change");
    if (auto* s = SoundsManager::soundsManager.get()) s->PlayMoverse();
}
}  // namespace

void CanvasScript::PlayerControllerMoverIzquerda() {
    CambiarDeCarril(&PlayerController::MoverIzquerda);
}

void CanvasScript::PlayerControllerMoverDerecha() {
    CambiarDeCarril(&PlayerController::MoverDerecha);
}

// No button checks the block: the cover, while shown, lies over the lane buttons and
// takes their touches. A second block starts the count again from the full duration.
void CanvasScript::ActivarBloquearControlesPlayer() {
    StopRoutine(CoroutineTiempoActivarBloquearControlesPlayer);
    PonerTexto(ContadorBloquearText, std::to_string(DuracionBloquearControles));
    CoroutineTiempoActivarBloquearControlesPlayer = StartRoutine(TiempoActivarBloquearControlesPlayer());
}

engine::Routine CanvasScript::TiempoActivarBloquearControlesPlayer() {
    Mostrar(ControlesBloqueadosPlayer, true);
    for (std::int32_t quedan = DuracionBloquearControles; quedan > 0;) {
        co_await engine::Wait(1.0f);
        --quedan;
        PonerTexto(ContadorBloquearText, std::to_string(quedan));
    }
    Mostrar(ControlesBloqueadosPlayer, false);
}

// ---- the ability button ------------------------------------------------------------------

namespace {
void PonerDisponible(const engine::Ref<engine::Animator>& boton, bool disponible) {
    if (auto* a = boton.get()) {
        a->SetBool("Disponible", disponible);
    } else {
        AvisarFalta(&boton);
    }
}
}  // namespace

// The button breathes from the first call on, even for a code that is no ability.
void CanvasScript::DefinirHabilidad(std::int32_t TipoHabilidad) {
    PonerDisponible(BotonHabilidad, true);
    if (!habilidades::EsHabilidad(TipoHabilidad)) return;
    PonerTexto(HabilidadText, std::string(habilidades::kNombre[static_cast<std::size_t>(TipoHabilidad)]));
    DefinirImagenYTextoEnBoton(TipoHabilidad);
    HabilidadDisponible = TipoHabilidad;
}

// Exactly one icon shows: the one of that code.
void CanvasScript::DefinirImagenYTextoEnBoton(std::int32_t Tipo) {
    for (const auto& imagen : ImagenHabilidades) Mostrar(imagen, false);
    if (Tipo < 0 || static_cast<std::size_t>(Tipo) >= ImagenHabilidades.size()) {
        engine::Log::Error("CanvasScript: ImagenHabilidades has " + std::to_string(ImagenHabilidades.size()) +
                           " icons, none for the ability " + std::to_string(Tipo) + "; the button shows none");
        return;
    }
    Mostrar(ImagenHabilidades[static_cast<std::size_t>(Tipo)], true);
}

// Pressed with nothing held it only shows the empty button again: "Disponible" stays as it was.
void CanvasScript::UsarHabilidad() {
    auto usada = [this](void (SoundsManager::*sonido)()) {
        PonerDisponible(BotonHabilidad, false);
        if (auto* s = SoundsManager::soundsManager.get()) (s->*sonido)();
    };
    switch (HabilidadDisponible) {
    case habilidades::Dinero:
        if (auto* gm = GameManager::gameManager.get()) gm->SumarMonedas(kMonedasPorHabilidad);
        Mostrar(MonedasGanadasPorHabilidadText, true);
        usada(&SoundsManager::PlayDinero);
        break;
    case habilidades::Escudo:
        if (auto* jugador = PlayerController::playerController.get()) jugador->ActivarEscudo();
        usada(&SoundsManager::PlayEscudo);
        break;
    case habilidades::Nitro:
        RivalesManagerNitroParaPlayerDesdeHabilidad();
        usada(&SoundsManager::PlayNitro);
        break;
    case habilidades::BloquearControles:
        if (auto* obstaculos = SpawnObstaculos::spawnObstaculos.get()) {
            obstaculos->DesactivarControles();
        } else {
            engine::Log::Error("CanvasScript: no SpawnObstaculos to block the rivals' controls");
        }
        usada(&SoundsManager::PlayBloqueo);
        break;
    default: break;
    }
    PonerTexto(HabilidadText, std::string(habilidades::kNombre[habilidades::Vacio]));
    DefinirImagenYTextoEnBoton(habilidades::Vacio);
    HabilidadDisponible = habilidades::Vacio;
}

// ---- nitro ---------------------------------------------------------------------------

void CanvasScript::RivalesManagerNitroParaPlayer() {
    NitroUIScript* barra = NitroUIScript::nitroUIScript.get();
    if (!barra) {
        engine::Log::Error("CanvasScript: there is no NitroUIScript in this scene to fire the nitro from");
        return;
    }
    if (!barra->BarraLlena) return;  // not yet: no nitro and no sound
    RivalesManagerNitroParaPlayerDesdeHabilidad();
    barra->UsarNitro();
    if (auto* s = SoundsManager::soundsManager.get()) s->PlayNitro();
}

void CanvasScript::RivalesManagerNitroParaPlayerDesdeHabilidad() {
    if (auto* rivales = RivalesManager::rivalesManager.get())
        rivales->ActivarElNitroPlayer();
    else
        engine::Log::Error("CanvasScript: there is no RivalesManager in this scene for the player's nitro");
}

// ---- forwarders ------------------------------------------------------------------------

void CanvasScript::GMIniciarJuego() {
    if (auto* gm = GameManager::gameManager.get()) gm->IniciarJuego();
}

void CanvasScript::GMVolverAlMenu() {
    if (auto* gm = GameManager::gameManager.get()) gm->VoverAlMenu();
}

void CanvasScript::GMCambiarLosGraficos(std::int32_t CalidadSeleccionada) {
    if (auto* gm = GameManager::gameManager.get()) gm->CalidadDeGraficos(CalidadSeleccionada);
}

void CanvasScript::GMSilenciarJuego() {
    if (auto* gm = GameManager::gameManager.get()) gm->SilenciarJuego();
}

void CanvasScript::GMComprarAuto() {
    if (auto* gm = GameManager::gameManager.get()) gm->ComprarAuto();
}

void CanvasScript::GMComprarQuitarAnuncios() {
    if (auto* gm = GameManager::gameManager.get()) gm->ComprarQuitarAnuncios();
}

void CanvasScript::RewardedAdMobShowRewardedAd() {
    if (auto* anuncio = RewardedAdMob::rewardedAdMob.get())
        anuncio->ShowRewardedAd();
    else
        engine::Log::Error("CanvasScript: there is no RewardedAdMob to show a rewarded ad");
}

void CanvasScript::AutosGirandoDesactivarAutos() {
    if (auto* autos = AutosGirandoScript::autosGirandoScript.get()) autos->DesactivarAutos();
}

void CanvasScript::ActivarTiendaMonedas() {
    // The selector is tested after the main menu has been handled.
    if (MenuPrincipal && MenuPrincipal->activeInHierarchy()) {
        Mostrar(TiendaMonedas, true);
        Mostrar(MenuPrincipal, false);
        MenuPrincipalBool = true;
    }
    if (SelectorAutos && SelectorAutos->activeInHierarchy()) {
        Mostrar(TiendaMonedas, true);
        Mostrar(SelectorAutos, false);
        SelectorAutosBool = true;
    }
}

void CanvasScript::DesactivarTiendaMonedas() {
    if (MenuPrincipalBool) {
        Mostrar(MenuPrincipal, true);
        Mostrar(TiendaMonedas, false);
    }
    if (SelectorAutosBool) {
        Mostrar(SelectorAutos, true);
        Mostrar(TiendaMonedas, false);
    }
    MenuPrincipalBool = false;
    SelectorAutosBool = false;
}

void CanvasScript::AbrirURL() {
    engine::LinkOpener* links = engine::Motor().services().links;
    if (!links || !links->Open(DireccionPoliticaDePrivacidad()))
        engine::Log::Warning(std::string("The privacy policy could not be opened: ") + DireccionPoliticaDePrivacidad());
}

void CanvasScript::GMBorrarPartida() {
    if (auto* gm = GameManager::gameManager.get()) gm->BorrarPartida();
}

void CanvasScript::NickNamesScriptAsignarNombresAleatorios() {
    if (auto* nombres = NickNamesScript::nickNamesScript.get()) nombres->AsignarNombresAleatorios();
}

// ---- the player's settings -------------------------------------------------------------

namespace {
void GuardarAjustes() {
    if (!Ajustes::Guardar()) Avisar("No se pudieron guardar los ajustes");
}
}  // namespace

void CanvasScript::CambiarDestellosReducidos() {
    Ajustes::DestellosReducidos = !Ajustes::DestellosReducidos;
    GuardarAjustes();
}

void CanvasScript::CambiarLucesConFormas() {
    Ajustes::LucesConFormas = !Ajustes::LucesConFormas;
    GuardarAjustes();
}

void CanvasScript::CambiarEscalaInterfaz(std::int32_t Porcentaje) {
    if (Porcentaje < Ajustes::kEscalaMinima || Porcentaje > Ajustes::kEscalaMaxima) {
        engine::Log::Error("CanvasScript: no interface size of " + std::to_string(Porcentaje) + "%");
        return;
    }
    Ajustes::EscalaInterfaz = Porcentaje;
    Ajustes::Aplicar();
    GuardarAjustes();
}
