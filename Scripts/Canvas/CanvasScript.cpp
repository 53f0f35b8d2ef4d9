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
#include "Scripts/Carrera/RegistroDeCarrera.h"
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
// Runs the screens of the menu and the race. OnStart asks the GameManager which one to open, a
// countdown routine then hands the race over to it, and buttons reach the methods that Describe
// registers by name. Other managers are fetched from their game-wide slots at each use and may be
// missing, so each result is tested first. The helpers at the top report an empty widget reference
// and carry on. State kept between calls includes the held ability, the two flags that tell where
// the shop was opened from, and the handle of the running control block.
#define CINCO_POLITICA_PRIVACIDAD "https://cincocarriles.example/privacidad"
#endif

// The label comes in by const reference so that &label is the address of the caller's own field,
// which is what AvisarFalta receives; by value it would be the address of a passing copy. The same
// holds for the helpers below, so callers hand over the field itself.
void PonerTexto(engine::Engine& e, const engine::Ref<engine::Label>& label, const std::string& text) {
    if (auto* l = label.get()) {
        l->text = text;
    } else {
        AvisarFalta(e, &label);
    }
}

void Mostrar(engine::Engine& e, const engine::Ref<engine::Object>& widget, bool visible) {
    if (auto* o = widget.get()) {
        o->SetActive(visible);
    } else {
        AvisarFalta(e, &widget);
    }
}

void PonerInteractuable(engine::Engine& e, const engine::Ref<engine::Button>& button, bool interactable) {
    if (auto* b = button.get()) {
        b->SetInteractable(interactable);
    } else {
        AvisarFalta(e, &button);
    }
}

// Switches the object the label sits on, so anything below that object disappears with the text;
// an empty string would leave it showing.
void Mostrar(engine::Engine& e, const engine::Ref<engine::Label>& label, bool visible) {
    if (auto* l = label.get()) {
        l->object().SetActive(visible);
    } else {
        AvisarFalta(e, &label);
    }
}

// The format is named because to_chars without one picks the shorter form, and 100000 would come
// out as "1e+05". Fixed keeps as few decimals as read back to the same float, so 0.1f gives "0.1"
// and 2.0f gives "2". A NaN fails the comparison and takes the general branch.
std::string NumeroGeneral(float valor) {
    char texto[64];
    // Plain digits up to a thousand million million; beyond that an exponent.
    const auto formato = std::fabs(valor) < 1e15f ? std::chars_format::fixed : std::chars_format::general;
    // to_chars writes no terminating zero, so the string is built from the start of the buffer up
    // to fin. Tiny values make the longest fixed text, about fifty characters, which the 64 can
    // hold.
    const auto [fin, error] = std::to_chars(texto, texto + sizeof texto, valor, formato);
    return error == std::errc{} ? std::string(texto, fin) : std::string("0");
}

// Halves round away from zero: 2.5 gives "3" and -2.5 gives "-3". For -0.4 std::round returns
// -0.0, and adding +0.0f turns that into +0.0, which prints as "0".
std::string NumeroRedondeado(float valor) {
    return NumeroGeneral(std::round(valor) + 0.0f);
}  // never "-0"

// The value is fixed at build time: a build that defines CINCO_POLITICA_PRIVACIDAD itself skips
// the default at the top.
const char* CanvasScript::DireccionPoliticaDePrivacidad() {
    return CINCO_POLITICA_PRIVACIDAD;
}

// The names are plain strings next to the member pointers, so renaming a member does not rename
// what is registered here. Changing a widget field's string also changes which widget it finds,
// and odd spellings such as "ContinaurJuego" have to match wherever a method is called by name.
void CanvasScript::Describe(engine::TypeBuilder<CanvasScript>& t) {
    t.slot(&Juego::canvasScript);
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
    De(engine()).canvasScript = this;
}

// ---- the start screens -------------------------------------------------------------

void CanvasScript::OnStart() {
    GameManager* gm = GameManager::De(engine()).gameManager.get();
    // Without a GameManager there is no telling which mode was chosen, so no screen is opened and
    // no countdown starts.
    if (!gm) return;
    if (gm->EsElMenu) {
        Mostrar(engine(), PanelHUD, true);
    } else if (gm->EsOnlineVisible) {
        IniciarMultiplayer();
    } else {
        IniciarjuegoLocal();
        // The focus callback is registered on the local branch alone, so neither the menu nor a
        // race that starts online pauses through it.
        engine().OnFocusChanged(*this, [this](bool hasFocus) {
            if (!hasFocus) PausarAlPerderElFoco();
        });
    }
}

// A local race stops when the window loses focus, as if the pause button had been
// pressed: only while that button is there to press, and never twice. An online race
// keeps its own rule: its connection monitor sends the player back to the menu.
void CanvasScript::PausarAlPerderElFoco() {
    GameManager* gm = GameManager::De(engine()).gameManager.get();
    // The mode is read again at the moment focus is lost, because GMEstablecerOnline can change
    // EsOnlineVisible after OnStart has registered the callback.
    if (!gm || gm->EsOnlineVisible) return;
    // A missing button counts as one that cannot be pressed, so there is no pause without it. The
    // button must be active together with its parents; before the HUD is shown, a button below it
    // is not.
    if (!BotonPausa || !BotonPausa->activeInHierarchy()) return;
    // The panel's own flag is tested here, not the hierarchy, so a panel already switched on
    // counts as open even under a hidden parent. A second pause would call GuardarAlPausar again
    // over the state of the first.
    if (PanelPausa && PanelPausa->activeSelf()) return;
    if (PanelFinDeCarrera && PanelFinDeCarrera->activeInHierarchy()) return;
    ActivarPanelPausa();
}

void CanvasScript::IniciarMultiplayer() {
    Mostrar(engine(), PanelIniciandoSesion, true);
    PonerTexto(engine(), TextoConexion, "Buscando Sesion");
    StartRoutine(TimepoPantallaConexion());
}

void CanvasScript::IniciarjuegoLocal() {
    // The routine does not write the 7: it shows the panel with this text already in it and goes
    // on from 6 a second later.
    PonerTexto(engine(), ContadorInicioCarrera, "7");
    StartRoutine(TimepoPantallaLocal());
}

namespace {
void Luces(const engine::Ref<engine::Image>& a, const engine::Ref<engine::Image>& b, engine::Color c) {
    if (auto* i = a.get()) i->color = c;
    if (auto* i = b.get()) i->color = c;
}
// A square on red, a triangle on yellow, a check on green: the same message as the colour.
void Formas(engine::Engine& e, const engine::Ref<engine::Image>& a, const engine::Ref<engine::Image>& b,
            const char* forma) {
    // The loop runs over pointers to the two references, so that AvisarFalta gets the address of
    // the field and not of a copy.
    for (const auto* f : {&a, &b}) {
        engine::Image* i = f->get();
        if (!i) {
            // A scene without the shape images is worth a report only while the player has the
            // shapes switched on; otherwise nothing would have been shown anyway.
            if (Ajustes::De(e).LucesConFormas) AvisarFalta(e, f);
            continue;
        }
        i->sprite = forma;
        // The setting is read at every light, so a change made during the countdown shows from the
        // next colour on. The sprite is set even while the shapes are off, with its object kept
        // inactive.
        i->object().SetActive(Ajustes::De(e).LucesConFormas);
    }
}
void Pitido(engine::Engine& e) {
    if (auto* s = SoundsManager::De(e).soundsManager.get()) s->PlayContador();
}
}  // namespace

// One second of the countdown: the digit first, then the lights, the beep last.
void CanvasScript::PasoCuentaRegresiva(int digito) {
    // Digits from 3 upwards change the number and beep but leave the lights alone. The local
    // countdown passes 6 to 0 and the online one 2 to 0, so both end on red, yellow, green.
    PonerTexto(engine(), ContadorInicioCarrera, std::to_string(digito));
    if (digito == 2) {
        Luces(Bola1, Bola2, kRojo);
        Formas(engine(), FormaBola1, FormaBola2, "square");
    }
    if (digito == 1) {
        Luces(Bola1, Bola2, kAmarillo);
        Formas(engine(), FormaBola1, FormaBola2, "triangle");
    }
    if (digito == 0) {
        Luces(Bola1, Bola2, kVerde);
        Formas(engine(), FormaBola1, FormaBola2, "check");
    }
    Pitido(engine());
}

// The staged match-making: the rivals join on their own timing while the texts run.
engine::Routine CanvasScript::TimepoPantallaConexion() {
    // The two random waits and the fixed 2 and 2.5 seconds add up to between 9.5 and 24.7 seconds
    // before the countdown panel opens.
    co_await engine::Wait(engine().random().Range(2.5f, 10.1f));
    PonerTexto(engine(), TextoConexion, "Sesion Encontrada, Esperando mas Jugadores");
    // The rivals are asked for between the two random waits, while the text still says that
    // players are awaited. Without a RivalesManager the texts and the countdown run on all the
    // same.
    if (auto* rivales = RivalesManager::De(engine()).rivalesManager.get())
        rivales->AparecerPartesAutos();
    else
        Avisar(*this, "there is no RivalesManager in this scene to bring the rivals in");
    co_await engine::Wait(engine().random().Range(2.5f, 10.1f));
    PonerTexto(engine(), TextoConexion, "Conectado");
    co_await engine::Wait(2.0f);
    Mostrar(engine(), PanelIniciandoSesion, false);
    co_await engine::Wait(2.5f);
    // The countdown panel still shows its own text for the first second.
    Mostrar(engine(), PanelHUD, true);
    Mostrar(engine(), PanelCarreraComienza, true);
    Pitido(engine());
    co_await engine::Wait(1.0f);
    // Each digit stays for its second, green included, so the race starts one second after the 0
    // appears and four seconds after the countdown panel opened.
    for (int digito = 2; digito >= 0; --digito) {
        PasoCuentaRegresiva(digito);
        co_await engine::Wait(1.0f);
    }
    Mostrar(engine(), PanelCarreraComienza, false);
    if (auto* s = SoundsManager::De(engine()).soundsManager.get()) s->PlayNitro();
    // This is the only handover to the race on the online path, and it comes after the panel is
    // hidden. The local routine ends the same way but calls IniciarCarreraLocal.
    if (auto* gm = GameManager::De(engine()).gameManager.get()) gm->IniciarCarrera();
}

// 7, 6, 5 ... 0, one digit a second with a beep each, and the race 8 s after the start.
engine::Routine CanvasScript::TimepoPantallaLocal() {
    Mostrar(engine(), PanelHUD, true);
    Mostrar(engine(), PanelCarreraComienza, true);
    Pitido(engine());
    co_await engine::Wait(1.0f);
    for (int digito = 6; digito >= 0; --digito) {
        PasoCuentaRegresiva(digito);
        co_await engine::Wait(1.0f);
    }
    Mostrar(engine(), PanelCarreraComienza, false);
    if (auto* s = SoundsManager::De(engine()).soundsManager.get()) s->PlayNitro();
    if (auto* gm = GameManager::De(engine()).gameManager.get()) gm->IniciarCarreraLocal();
}

// Counts game time, not the flag: it stands still in a pause and stops at 100.
engine::Routine CanvasScript::TiempoMetroCareera() {
    // The label reads 0/100 at once and 100/100 a hundred seconds of game time later.
    for (int metros = 0; metros <= 100; ++metros) {
        PonerTexto(engine(), ContadorMetrosMetaText, "Meta\n" + std::to_string(metros) + "/100");
        co_await engine::Wait(1.0f);
    }
}

// ---- pause and the mode choice -------------------------------------------------------

void CanvasScript::ActivarPanelPausa() {
    GameManager* gm = GameManager::De(engine()).gameManager.get();
    // Without a GameManager the race is handled as a local one and time is stopped; ContinaurJuego
    // makes the same choice, so the two stay a pair.
    if (gm && gm->EsOnlineVisible) {
        Mostrar(engine(), PanelPausa, true);  // an online race goes on behind the panel
        return;
    }
    // Everything done from here on is undone in ContinaurJuego: the time scale, the backdrop and
    // the panel, with GuardarAlPausar answered there by VolverAlDespausar.
    engine().SetTimeScale(0);
    if (auto* rivales = RivalesManager::De(engine()).rivalesManager.get()) rivales->GuardarAlPausar();
    Mostrar(engine(), FondoPausaOffline, true);
    Mostrar(engine(), PanelPausa, true);
}

void CanvasScript::ContinaurJuego() {
    GameManager* gm = GameManager::De(engine()).gameManager.get();
    if (gm && gm->EsOnlineVisible) {
        Mostrar(engine(), PanelPausa, false);
        return;
    }
    // Only the values 0 and 1 are used, so a time scale set to something else before the pause is
    // not brought back.
    engine().SetTimeScale(1);
    Mostrar(engine(), FondoPausaOffline, false);
    Mostrar(engine(), PanelPausa, false);
    // The player and the rivals are told last, when time already runs again and the pause widgets
    // are hidden. Each is skipped on its own if its manager is missing.
    if (auto* jugador = PlayerController::De(engine()).playerController.get()) jugador->TeleportAlDespausar();
    if (auto* rivales = RivalesManager::De(engine()).rivalesManager.get()) rivales->VolverAlDespausar();
}

void CanvasScript::GMEstablecerOnline(bool EsOnline) {
    GameManager* gm = GameManager::De(engine()).gameManager.get();
    if (!gm) return;
    // The choice is kept even without a connection; only the notice tells.
    GameManager::De(engine()).EsOnline = EsOnline;
    // The choice is written twice: into the game-wide state above and into the GameManager
    // component, whose copy OnStart and the pause methods read.
    gm->EsOnlineVisible = EsOnline;
    // Going online takes both flags. With EstaConectado true and EstaConectadoConInternet false,
    // the first test does nothing, the second shows the notice and the third does not hide it;
    // with both true only the third acts. Choosing local play hides the notice whatever the flags
    // say.
    if (EsOnline && !gm->EstaConectado) Mostrar(engine(), PanelDebesEstarConectado, true);
    if (EsOnline && !gm->EstaConectadoConInternet) Mostrar(engine(), PanelDebesEstarConectado, true);
    if (EsOnline && gm->EstaConectado && gm->EstaConectadoConInternet)
        Mostrar(engine(), PanelDebesEstarConectado, false);
    if (!EsOnline) Mostrar(engine(), PanelDebesEstarConectado, false);
}

// ---- lane buttons --------------------------------------------------------------------

namespace {
// Every press costs charge and plays the sound, even in the outermost lane.
void CambiarDeCarril(const CanvasScript& canvas, void (PlayerController::*mover)()) {
    engine::Engine& e = canvas.engine();
    // The direction comes in as a pointer to a PlayerController method, so both buttons share the
    // charge and the sound. Neither of those depends on what the move did, since nothing is
    // returned from it.
    if (auto* jugador = PlayerController::De(e).playerController.get()) (jugador->*mover)();
    if (auto* barra = NitroUIScript::De(e).nitroUIScript.get())
        barra->Restar();
    else
        Avisar(canvas, "there is no NitroUIScript in this scene to charge for the lane change");
    if (auto* s = SoundsManager::De(e).soundsManager.get()) s->PlayMoverse();
}
}  // namespace

void CanvasScript::PlayerControllerMoverIzquerda() {
    CambiarDeCarril(*this, &PlayerController::MoverIzquerda);
}

void CanvasScript::PlayerControllerMoverDerecha() {
    CambiarDeCarril(*this, &PlayerController::MoverDerecha);
}

// No button checks the block: the cover, while shown, lies over the lane buttons and
// takes their touches. A second block starts the count again from the full duration.
void CanvasScript::ActivarBloquearControlesPlayer() {
    // Without this stop the earlier routine would go on beside the new one, writing its own
    // numbers to the same label and lifting the cover too soon: with a duration of 5 and a second
    // block after 2 seconds, the controls would be free after 3 more instead of 5.
    StopRoutine(CoroutineTiempoActivarBloquearControlesPlayer);
    PonerTexto(engine(), ContadorBloquearText, std::to_string(DuracionBloquearControles));
    CoroutineTiempoActivarBloquearControlesPlayer = StartRoutine(TiempoActivarBloquearControlesPlayer());
}

engine::Routine CanvasScript::TiempoActivarBloquearControlesPlayer() {
    Mostrar(engine(), ControlesBloqueadosPlayer, true);
    // The label already shows the full duration when the loop starts. From 3 it goes to 2, 1 and
    // 0, one a second, and the cover is lifted as soon as the 0 is written. A duration of zero or
    // less skips the loop and lifts the cover without waiting.
    for (std::int32_t quedan = DuracionBloquearControles; quedan > 0;) {
        co_await engine::Wait(1.0f);
        --quedan;
        PonerTexto(engine(), ContadorBloquearText, std::to_string(quedan));
    }
    Mostrar(engine(), ControlesBloqueadosPlayer, false);
}

// ---- the ability button ------------------------------------------------------------------

namespace {
void PonerDisponible(engine::Engine& e, const engine::Ref<engine::Animator>& boton, bool disponible) {
    if (auto* a = boton.get()) {
        a->SetBool("Disponible", disponible);
    } else {
        AvisarFalta(e, &boton);
    }
}
}  // namespace

// The button breathes from the first call on, even for a code that is no ability.
void CanvasScript::DefinirHabilidad(std::int32_t TipoHabilidad) {
    PonerDisponible(engine(), BotonHabilidad, true);
    // This keeps the cast and the index into kNombre within the table. Vacio is refused too, so a
    // call with 0 leaves the held ability, its text and its icon as they were.
    if (!habilidades::EsHabilidad(TipoHabilidad)) return;
    PonerTexto(engine(), HabilidadText, std::string(habilidades::kNombre[static_cast<std::size_t>(TipoHabilidad)]));
    DefinirImagenYTextoEnBoton(TipoHabilidad);
    // There is room for one ability only: a new one replaces an unused one, which is lost and not
    // counted as used.
    HabilidadDisponible = TipoHabilidad;
}

// Exactly one icon shows: the one of that code.
void CanvasScript::DefinirImagenYTextoEnBoton(std::int32_t Tipo) {
    // All icons go off before the range test, so a code without an icon leaves none showing
    // instead of the previous one.
    for (const auto& imagen : ImagenHabilidades) Mostrar(engine(), imagen, false);
    // The array is indexed by the ability code with Vacio at 0, so it takes five icons to cover
    // codes 0 to 4. With four, code 4 reaches the warning.
    if (Tipo < 0 || static_cast<std::size_t>(Tipo) >= ImagenHabilidades.size()) {
        Avisar(*this,
               "ImagenHabilidades has " + std::to_string(ImagenHabilidades.size()) + " icons, none for the ability " +
                   std::to_string(Tipo) + "; the button shows none");
        return;
    }
    Mostrar(engine(), ImagenHabilidades[static_cast<std::size_t>(Tipo)], true);
}

// Pressed with nothing held it only shows the empty button again: "Disponible" stays as it was.
void CanvasScript::UsarHabilidad() {
    RegistroDeCarrera* registro = RegistroActual(engine());
    // The steps shared by the four abilities: count the use, stop the button's "Disponible" state,
    // play the sound. It reads HabilidadDisponible when called, so it has to run before the reset
    // at the end of the method; after it, the use would be counted under Vacio.
    auto usada = [this, registro](void (SoundsManager::*sonido)()) {
        if (registro) ++registro->usadas[static_cast<std::size_t>(HabilidadDisponible)];
        PonerDisponible(engine(), BotonHabilidad, false);
        if (auto* s = SoundsManager::De(engine()).soundsManager.get()) (s->*sonido)();
    };
    switch (HabilidadDisponible) {
    case habilidades::Dinero:
        if (auto* gm = GameManager::De(engine()).gameManager.get()) {
            // The same amount goes to two places: to the player's coins through SumarMonedas and
            // to the record of this race. Changing one without the other would make them disagree.
            gm->SumarMonedas(kMonedasPorHabilidad);
            gm->registro.monedas += kMonedasPorHabilidad;
        }
        Mostrar(engine(), MonedasGanadasPorHabilidadText, true);
        usada(&SoundsManager::PlayDinero);
        break;
    case habilidades::Escudo:
        if (auto* jugador = PlayerController::De(engine()).playerController.get()) jugador->ActivarEscudo();
        usada(&SoundsManager::PlayEscudo);
        break;
    case habilidades::Nitro:
        // The ability goes straight to the nitro without looking at the bar, so it works with the
        // bar half empty and costs no charge from it.
        RivalesManagerNitroParaPlayerDesdeHabilidad();
        usada(&SoundsManager::PlayNitro);
        break;
    case habilidades::BloquearControles:
        if (auto* obstaculos = SpawnObstaculos::De(engine()).spawnObstaculos.get()) {
            obstaculos->DesactivarControles();
        } else {
            Avisar(*this, "no SpawnObstaculos to block the rivals' controls");
        }
        usada(&SoundsManager::PlayBloqueo);
        break;
    default: break;
    }
    // Reached from every case, the default included, so one press spends the ability and the next
    // finds Vacio. Text, icon and code are reset together to keep the button in step with what is
    // held.
    PonerTexto(engine(), HabilidadText, std::string(habilidades::kNombre[habilidades::Vacio]));
    DefinirImagenYTextoEnBoton(habilidades::Vacio);
    HabilidadDisponible = habilidades::Vacio;
}

// ---- nitro ---------------------------------------------------------------------------

void CanvasScript::RivalesManagerNitroParaPlayer() {
    NitroUIScript* barra = NitroUIScript::De(engine()).nitroUIScript.get();
    // The lines below use barra without another test, so they rely on GUARDIA leaving the method
    // when there is no bar.
    GUARDIA(!barra, *this, "there is no NitroUIScript in this scene to fire the nitro from");
    if (!barra->BarraLlena) return;  // not yet: no nitro and no sound
    RivalesManagerNitroParaPlayerDesdeHabilidad();
    // The bar is used up only on this path, after the nitro has been asked for. BarraLlena was
    // tested above, so a press on a bar that is not full costs nothing.
    barra->UsarNitro();
    if (auto* s = SoundsManager::De(engine()).soundsManager.get()) s->PlayNitro();
}

// No sound is played here: UsarHabilidad and RivalesManagerNitroParaPlayer each play the nitro
// sound themselves, and adding one here would double it.
void CanvasScript::RivalesManagerNitroParaPlayerDesdeHabilidad() {
    if (auto* rivales = RivalesManager::De(engine()).rivalesManager.get())
        rivales->ActivarElNitroPlayer();
    else
        Avisar(*this, "there is no RivalesManager in this scene for the player's nitro");
}

// ---- forwarders ------------------------------------------------------------------------

void CanvasScript::GMIniciarJuego() {
    // Like the other GM methods that follow, it lets a button aim at the canvas and finds the
    // GameManager at the moment of the press. Without one the press does nothing.
    if (auto* gm = GameManager::De(engine()).gameManager.get()) gm->IniciarJuego();
}

void CanvasScript::GMVolverAlMenu() {
    if (auto* gm = GameManager::De(engine()).gameManager.get()) gm->VoverAlMenu();
}

void CanvasScript::GMCambiarLosGraficos(std::int32_t CalidadSeleccionada) {
    if (auto* gm = GameManager::De(engine()).gameManager.get()) gm->CalidadDeGraficos(CalidadSeleccionada);
}

void CanvasScript::GMSilenciarJuego() {
    if (auto* gm = GameManager::De(engine()).gameManager.get()) gm->SilenciarJuego();
}

void CanvasScript::GMComprarAuto() {
    if (auto* gm = GameManager::De(engine()).gameManager.get()) gm->ComprarAuto();
}

void CanvasScript::GMComprarQuitarAnuncios() {
    if (auto* gm = GameManager::De(engine()).gameManager.get()) gm->ComprarQuitarAnuncios();
}

// Unlike the plain GameManager forwarders, a missing target is reported here, so that a press
// without effect leaves a trace.
void CanvasScript::RewardedAdMobShowRewardedAd() {
    if (auto* anuncio = RewardedAdMob::De(engine()).rewardedAdMob.get())
        anuncio->ShowRewardedAd();
    else
        Avisar(*this, "there is no RewardedAdMob to show a rewarded ad");
}

void CanvasScript::AutosGirandoDesactivarAutos() {
    if (auto* autos = AutosGirandoScript::De(engine()).autosGirandoScript.get()) autos->DesactivarAutos();
}

void CanvasScript::ActivarTiendaMonedas() {
    // The selector is tested after the main menu has been handled.
    if (MenuPrincipal && MenuPrincipal->activeInHierarchy()) {
        // If the selector lies below the main menu, hiding the menu makes it inactive in the
        // hierarchy, and the test further down then fails. In that case only MenuPrincipalBool is
        // set and closing the shop goes back to the menu alone. With neither screen active the
        // shop does not open.
        Mostrar(engine(), TiendaMonedas, true);
        Mostrar(engine(), MenuPrincipal, false);
        MenuPrincipalBool = true;
    }
    if (SelectorAutos && SelectorAutos->activeInHierarchy()) {
        Mostrar(engine(), TiendaMonedas, true);
        Mostrar(engine(), SelectorAutos, false);
        SelectorAutosBool = true;
    }
}

void CanvasScript::DesactivarTiendaMonedas() {
    // The flags, not the widgets, tell where to go back to, since both screens are hidden while
    // the shop is open. With neither flag set this changes no widget.
    if (MenuPrincipalBool) {
        Mostrar(engine(), MenuPrincipal, true);
        Mostrar(engine(), TiendaMonedas, false);
    }
    if (SelectorAutosBool) {
        Mostrar(engine(), SelectorAutos, true);
        Mostrar(engine(), TiendaMonedas, false);
    }
    // Both flags are cleared so that the next visit to the shop starts fresh; one left set would
    // bring back a screen that visit did not come from.
    MenuPrincipalBool = false;
    SelectorAutosBool = false;
}

void CanvasScript::AbrirURL() {
    engine::LinkOpener* links = engine().services().links;
    // The null test comes first, so Open is not called without a link service. A missing service
    // and a failed Open end in the same warning.
    if (!links || !links->Open(DireccionPoliticaDePrivacidad(), engine().log()))
        engine().log().Warning(std::string("The privacy policy could not be opened: ") +
                               DireccionPoliticaDePrivacidad());
}

void CanvasScript::GMBorrarPartida() {
    if (auto* gm = GameManager::De(engine()).gameManager.get()) gm->BorrarPartida();
}

void CanvasScript::NickNamesScriptAsignarNombresAleatorios() {
    if (auto* nombres = NickNamesScript::De(engine()).nickNamesScript.get()) nombres->AsignarNombresAleatorios();
}

// ---- the player's settings -------------------------------------------------------------

namespace {
void GuardarAjustes(engine::Engine& e) {
    // The new value is already in memory at this point and stays in force when saving fails; the
    // player is told through the on-screen notice.
    if (!Ajustes::Guardar(e)) Avisar(e, "No se pudieron guardar los ajustes");
}
}  // namespace

void CanvasScript::CambiarDestellosReducidos() {
    Ajustes::De(engine()).DestellosReducidos = !Ajustes::De(engine()).DestellosReducidos;
    GuardarAjustes(engine());
}

void CanvasScript::CambiarLucesConFormas() {
    // Nothing has to be applied to the screen: Formas reads the setting at each light of the
    // countdown.
    Ajustes::De(engine()).LucesConFormas = !Ajustes::De(engine()).LucesConFormas;
    GuardarAjustes(engine());
}

void CanvasScript::CambiarEscalaInterfaz(std::int32_t Porcentaje) {
    // Both limits are themselves allowed. A value outside them is turned away before the setting
    // is touched, so neither the interface nor the saved settings change.
    GUARDIA(Porcentaje < Ajustes::kEscalaMinima || Porcentaje > Ajustes::kEscalaMaxima, *this,
            "no interface size of " + std::to_string(Porcentaje) + "%");
    Ajustes::De(engine()).EscalaInterfaz = Porcentaje;
    // The size is applied before it is saved, so the player sees the change even when the settings
    // cannot be written.
    Ajustes::Aplicar(engine());
    GuardarAjustes(engine());
}
