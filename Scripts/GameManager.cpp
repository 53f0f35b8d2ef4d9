// SPDX-License-Identifier: MIT
#include "Scripts/GameManager.h"
#include "Scripts/Faltante.h"
#include "engine/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "Scripts/Ads/InterstitialAdMob.h"
#include "Scripts/Ads/RewardedAdMob.h"
#include "Scripts/Ajustes.h"
#include "Scripts/AutosGirando/AutosGirandoScript.h"
#include "Scripts/Canvas/CanvasScript.h"
#include "Scripts/Canvas/NitroUIScript.h"
#include "Scripts/CargarYGuardar/CargarYGuardar.h"
#include "Scripts/CargarYGuardar/FormatoBinario.h"
#include "Scripts/NickNames/NickNamesScript.h"
#include "Scripts/Objetos/PropsManager.h"
#include "Scripts/Objetos/PropsPrincipales.h"
#include "Scripts/Pedidos.h"
#include "Scripts/Player/PlayerController.h"
#include "Scripts/Rivales/RivalesManager.h"
#include "Scripts/SoundsManager/SoundsManager.h"
#include "Scripts/VerificarConexionInternet/Direcciones.h"
#include "Scripts/VerificarConexionInternet/VerificarConexionInternetScript.h"
#include "engine/audio.h"
#include "engine/http.h"
#include "engine/log.h"

namespace {

// A saved counter never wraps round: it stops at the ends of its 32 bits.
std::int32_t Saturado(std::int64_t valor) {
    // The callers widen one operand to 64 bits before adding or subtracting, so the exact result
    // arrives here and is clamped before it is narrowed. A balance of 2147483647 plus 1000 stays
    // 2147483647 instead of turning negative.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(valor, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Binds names to the game-wide values in Juego, to this scene's fields and to the operations that
// can be called by name. The names are separate strings, so renaming a C++ member leaves its
// registered name as it was, and a new member stays unknown to the engine's descriptions until it
// is added here.
void GameManager::Describe(engine::TypeBuilder<GameManager>& t) {
    t.slot(&Juego::gameManager);
    t.global("AnunciosEliminadosComprado", &Juego::AnunciosEliminadosComprado);
    t.global("NickNameYaEstablecido", &Juego::NickNameYaEstablecido);
    t.global("NombrePlayer", &Juego::NombrePlayer);
    t.global("NivelPlayer", &Juego::NivelPlayer);
    t.global("ExperienciaPlayer", &Juego::ExperienciaPlayer);
    t.global("CalidadGrafica", &Juego::CalidadGrafica);
    t.global("Silenciar", &Juego::Silenciar);
    t.global("TiempoDeJuego", &Juego::TiempoDeJuego);
    t.global("EsOnline", &Juego::EsOnline);
    t.global("Monedas", &Juego::Monedas);
    t.global("ValorAuto", &Juego::ValorAuto);
    // With kNumeroDeAutos at 19 this gives Auto0Desbloqueado to Auto18Desbloqueado, each bound to
    // the array element of the same number. Raising the constant adds names at the end and keeps
    // the earlier ones.
    for (int n = 0; n < kNumeroDeAutos; ++n)
        t.global("Auto" + std::to_string(n) + "Desbloqueado", &Juego::AutoDesbloqueado, static_cast<std::size_t>(n));
    t.global("NumeroDefinirAutoParaPlayer", &Juego::NumeroDefinirAutoParaPlayer);
    t.global("PrimerAnuncioVisto", &Juego::PrimerAnuncioVisto);
    t.global("SegundoAnuncioVisto", &Juego::SegundoAnuncioVisto);
    t.global("TercerAnuncioVisto", &Juego::TercerAnuncioVisto);
    t.global("CuartoAnuncioVisto", &Juego::CuartoAnuncioVisto);

    t.field("cargarYGuardar", &GameManager::cargarYGuardar);
    t.field("EsElMenu", &GameManager::EsElMenu);
    t.field("NivelPlayerVisible", &GameManager::NivelPlayerVisible);
    t.field("MainCamera", &GameManager::MainCamera);
    t.field("EstaConectado", &GameManager::EstaConectado);
    t.field("EstaConectadoConInternet", &GameManager::EstaConectadoConInternet);
    t.field("EsOnlineVisible", &GameManager::EsOnlineVisible);
    t.field("SpawnPropsLeft", &GameManager::SpawnPropsLeft);
    t.field("SpawnPropsRight", &GameManager::SpawnPropsRight);
    t.field("SpawnObstaculos", &GameManager::SpawnObstaculos);
    t.field("SpawnCajas", &GameManager::SpawnCajas);
    t.field("BanderaManager", &GameManager::BanderaManager);
    t.field("PropsManagerObjeto", &GameManager::PropsManagerObjeto);
    // Same numbering as the game-wide flags above, but bound to this scene's copies, from
    // Auto0DesbloqueadoVisible to Auto18DesbloqueadoVisible.
    for (std::size_t n = 0; n < kNumeroDeAutos; ++n)
        t.element("Auto" + std::to_string(n) + "DesbloqueadoVisible", &GameManager::AutoDesbloqueadoVisible, n);
    t.field("NumeroDeAuto", &GameManager::NumeroDeAuto);
    t.field("NombresDeAutos", &GameManager::NombresDeAutos);

    t.method("ActualizarBoolsAutosComprados", &GameManager::ActualizarBoolsAutosComprados);
    t.method("SumarMonedas", &GameManager::SumarMonedas);
    t.method("RestarMonedas", &GameManager::RestarMonedas);
    t.method("AumentarNivel", &GameManager::AumentarNivel);
    t.method("BorrarPartida", &GameManager::BorrarPartida);
    t.method("ComprarAuto", &GameManager::ComprarAuto);
    t.method("ComprobarPalomasComprados", &GameManager::ComprobarPalomasComprados);
    t.method("DefinirAutoParaPlayer", &GameManager::DefinirAutoParaPlayer);
    t.method("IniciarJuego", &GameManager::IniciarJuego);
    t.method("VoverAlMenu", &GameManager::VoverAlMenu);
    t.method("VoverAlMenuPerdiendoElEnfoque", &GameManager::VoverAlMenuPerdiendoElEnfoque);
    t.method("IniciarCarrera", &GameManager::IniciarCarrera);
    t.method("IniciarCarreraLocal", &GameManager::IniciarCarreraLocal);
    t.method("DesactivarTerminoCarrera", &GameManager::DesactivarTerminoCarrera);
    t.method("EstablecerPropsGraficos", &GameManager::EstablecerPropsGraficos);
    t.method("EstablecerOnline", &GameManager::EstablecerOnline);
    t.method("CalidadDeGraficos", &GameManager::CalidadDeGraficos);
    t.method("SilenciarJuego", &GameManager::SilenciarJuego);
    t.method("GuardarnombreSeleccionado", &GameManager::GuardarnombreSeleccionado);
    t.method("MostrarAnuncio", &GameManager::MostrarAnuncio);
    t.method("RecompensaAnuncio", &GameManager::RecompensaAnuncio);
    t.method("ComprarQuitarAnuncios", &GameManager::ComprarQuitarAnuncios);
    t.method("ComprobarSiEstaConectado", &GameManager::ComprobarSiEstaConectado);
}

void GameManager::OnCreate() {
    // The slot lives in Juego, which outlasts the scene, so each new scene's GameManager has to
    // put itself there. ProximaOferta finds the car names through it.
    De(engine()).gameManager = this;
    Ajustes::CargarSiHaceFalta(engine());
    cargarYGuardar = GetComponent<CargarYGuardar>();
    // This can turn the flag on but does not turn it off, so a value of true set in the scene's
    // data survives in a scene with another name.
    if (engine().sceneName() == "Menu") EsElMenu = true;
    EsOnlineVisible = De(engine()).EsOnline;
}

// Brings the scene's labels in line with the profile. The frame settings come before the canvas
// guard, so they apply even in a scene that has no canvas.
void GameManager::OnStart() {
    // No frame waits for the display; the game holds 60 frames a second itself.
    engine().timeSettings().vSyncCount = 0;
    engine().timeSettings().targetFrameRate = 60;

    CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get();
    // Leaves the whole method: without a canvas the player's car body, the menu's connection
    // checks, the level cap and the copies of the owned cars are skipped as well, not just the
    // labels.
    GUARDIA(!canvas, *this, "the scene has no CanvasScript");
    PonerTexto(engine(), canvas->MonedasText, engine::Compose("Monedas: %d", De(engine()).Monedas));
    PonerTexto(engine(), canvas->ValorAutoText, engine::Compose("Valor: %d", De(engine()).ValorAuto));
    MainCamera = engine::Camera::Main(engine());
    // Until a nickname has been confirmed, each scene start opens the panel for choosing one.
    // GuardarnombreSeleccionado sets the flag that ends this, and BorrarPartida clears it again.
    if (!De(engine()).NickNameYaEstablecido) {
        PonerInteractuable(engine(), canvas->ConfirmarNickName, false);
        Mostrar(engine(), canvas->PanelSeleccionarNickName, true);
        if (auto* nombres = NickNamesScript::De(engine()).nickNamesScript.get()) nombres->AsignarNombresAleatorios();
    }
    PonerTexto(engine(), canvas->NickNameText, De(engine()).NombrePlayer.value_or(""));
    if (!EsElMenu) {
        // The car number was stored in Juego by the menu's GameManager, which is a different
        // object from this one. Juego is what carries the choice across the scene change.
        if (auto* jugador = PlayerController::De(engine()).playerController.get())
            jugador->DefinirCarroceria(De(engine()).NumeroDefinirAutoParaPlayer);
    }
    if (EsElMenu) {
        // Goes through the same operation as the settings buttons, so starting the menu also saves
        // the profile. In the menu it leaves the roadside props alone.
        CalidadDeGraficos(De(engine()).CalidadGrafica);
        MostrarExperienciaFaltante();
        PonerTexto(engine(), canvas->ValorAutos, engine::Compose("Valor: %d", De(engine()).ValorAuto));
        ComprobarSiEstaConectado();
        // The route check above answers at once, while this probe finishes some time later. Until
        // then EstaConectadoConInternet keeps the value it had, so it can't be relied on during
        // the menu's first frames.
        StartRoutine(ComprobarConexionInternet());
    }
    // A local race has no connection to watch.
    if (!EsElMenu && !De(engine()).EsOnline) {
        if (auto* monitor = VerificarConexionInternetScript::De(engine()).verificarConexionInternetScript.get())
            monitor->object().SetActive(false);
    }
    if (De(engine()).AnunciosEliminadosComprado) {
        PonerInteractuable(engine(), canvas->BotonComprarQuitarAnuncios, false);
        PonerTexto(engine(), canvas->TextoEliminarAnuncios, std::string(engine::Shown("Anuncios Eliminados")));
    }
    const std::string nivel = std::to_string(De(engine()).NivelPlayer);
    PonerTexto(engine(), canvas->NivelPlayerText1, nivel);
    PonerTexto(engine(), canvas->NivelPlayerText2, nivel);
    PonerTexto(engine(), canvas->NivelPlayerText3, nivel);
    PonerTexto(engine(), canvas->NivelPlayerText3Detallado, engine::Compose("Nivel: %d", nivel));
    MostrarApodo();
    // A stored level past the cap is shown as stored this once, then held at the cap.
    NivelPlayerVisible = De(engine()).NivelPlayer;
    // Has to come after MostrarExperienciaFaltante, which writes to the same label in the menu;
    // the other way round, the message for the highest level would be replaced by the experience
    // count.
    if (De(engine()).NivelPlayer >= kNivelMaximo) {
        PonerTexto(engine(), canvas->ExperienciaFaltanteText,
                   std::string(engine::Shown("Alcanzaste el nivel máximo, felicidades")));
        De(engine()).NivelPlayer = kNivelMaximo;
    }
    ComprobarPalomasComprados();
    ActualizarBoolsAutosComprados();
}

void GameManager::ActualizarBoolsAutosComprados() {
    // Copies the whole array one way, from the profile to the scene. A change made to the visible
    // copies alone does not reach the profile and is lost at the next call.
    AutoDesbloqueadoVisible = De(engine()).AutoDesbloqueado;
}

// ---- coins and experience ----------------------------------------------------------

void GameManager::SumarMonedas(std::int32_t CantidadRecolectada) {
    // Widening before the addition matters: a sum made in 32 bits could overflow before Saturado
    // had a chance to clamp it.
    De(engine()).Monedas = Saturado(std::int64_t{De(engine()).Monedas} + CantidadRecolectada);
    if (auto* canvas = CanvasScript::De(engine()).canvasScript.get())
        PonerTexto(engine(), canvas->MonedasText, engine::Compose("Monedas: %d", De(engine()).Monedas));
    Guardar();
}

void GameManager::RestarMonedas(std::int32_t CantidadRestar) {
    // The buyers check the balance first; the coins themselves have no floor.
    De(engine()).Monedas = Saturado(std::int64_t{De(engine()).Monedas} - CantidadRestar);
    if (auto* canvas = CanvasScript::De(engine()).canvasScript.get())
        PonerTexto(engine(), canvas->MonedasText, engine::Compose("Monedas: %d", De(engine()).Monedas));
    Guardar();
}

// ExperienciaPlayer counts down: it holds what is still missing for the next level, so a gain is
// subtracted. With 200 missing, a gain of 350 gives -150, the level goes up by one, the counter
// returns to 900 and the other 150 are lost.
void GameManager::AumentarNivel(std::int32_t ExperienciaGanada) {
    De(engine()).ExperienciaPlayer = Saturado(std::int64_t{De(engine()).ExperienciaPlayer} - ExperienciaGanada);
    // At most one level a call, and the surplus is dropped.
    if (De(engine()).ExperienciaPlayer <= 0) {
        De(engine()).NivelPlayer = Saturado(std::int64_t{De(engine()).NivelPlayer} + 1);
        NivelPlayerVisible = De(engine()).NivelPlayer;
        De(engine()).ExperienciaPlayer = kExperienciaPorNivel;
    }
    // Holds the level at 99 and refills the counter, so at the cap a gain leaves no trace: 900
    // less 300 gives 600, which is put back to 900 here. It runs after the level step, so a rise
    // from 99 to 100 is undone in the same call.
    if (De(engine()).NivelPlayer >= kNivelMaximo) {
        NivelPlayerVisible = kNivelMaximo;
        De(engine()).NivelPlayer = kNivelMaximo;
        De(engine()).ExperienciaPlayer = kExperienciaPorNivel;
    }
    MostrarExperienciaFaltante();
    // Refreshes one of the level labels; the others keep the text that OnStart gave them until a
    // scene starts again.
    if (auto* canvas = CanvasScript::De(engine()).canvasScript.get())
        PonerTexto(engine(), canvas->NivelPlayerText1, std::to_string(De(engine()).NivelPlayer));
    Guardar();
}

// Resets the profile in memory, saves it and reloads the running scene. The graphics quality, the
// mute and the interstitial schedule keep their values.
void GameManager::BorrarPartida() {
    De(engine()).Monedas = 0;
    De(engine()).AnunciosEliminadosComprado = false;
    De(engine()).NickNameYaEstablecido = false;
    De(engine()).NivelPlayer = 1;
    De(engine()).ExperienciaPlayer = kExperienciaPorNivel;
    De(engine()).NombrePlayer = "Apodo";
    De(engine()).ValorAuto = 0;
    De(engine()).AutoDesbloqueado.fill(false);
    Guardar();
    // Reloading saves updating each label by hand: the new scene's OnStart reads the blank profile
    // and, with the nickname flag cleared, opens the nickname panel again.
    engine().LoadScene(engine().sceneIndex());
}

// ---- showroom --------------------------------------------------------------------

GameManager::Oferta GameManager::ProximaOferta(engine::Engine& e) {
    // Static and based on Juego, so it gives a number and a price even when no GameManager is
    // registered; only the name depends on the scene. With cars 0, 1 and 3 owned, the offer is car
    // 2.
    const Juego& juego = De(e);
    Oferta oferta;
    for (std::int32_t n = 0; n < kNumeroDeAutos; ++n)
        if (!juego.AutoDesbloqueado[static_cast<std::size_t>(n)]) {
            oferta.numero = n;
            break;
        }
    // Set before the early return, so the price is filled in even when numero stays at -1. There
    // is a single asking price for the whole showroom, not one for each car.
    oferta.precio = juego.ValorAuto;
    if (oferta.numero < 0) return oferta;
    const GameManager* gm = juego.gameManager.get();
    const auto i = static_cast<std::size_t>(oferta.numero);
    // A missing GameManager or a list shorter than the car's index falls back to a made-up name
    // counted from 1, so car 2 becomes "Auto 3".
    oferta.nombre = gm && i < gm->NombresDeAutos.size() ? gm->NombresDeAutos[i] : "Auto " + std::to_string(i + 1);
    return oferta;
}

// Buys the car that NumeroDeAuto points at, at the current asking price. The showroom is updated
// after the payment, and the last save comes once all the profile's changes are in place.
void GameManager::ComprarAuto() {
    SoundManagerUI* ui = SoundManagerUI::De(engine()).soundManagerUI.get();
    // Equal coins are enough; short of them, nothing changes but the file is still written.
    if (De(engine()).Monedas < De(engine()).ValorAuto) {
        if (ui) ui->Instanciar(ui->SonidoError);
        Guardar();
        return;
    }
    if (ui) ui->Instanciar(ui->SonidoComprar);
    // The old price has to be charged before the next line raises it by 750: at a price of 1500
    // the player pays 1500 and the next car costs 2250. RestarMonedas saves too, but at this
    // moment neither the new price nor the car is in the profile, so the save further down is the
    // one that holds the complete purchase.
    RestarMonedas(De(engine()).ValorAuto);
    De(engine()).ValorAuto = Saturado(std::int64_t{De(engine()).ValorAuto} + kAumentoPrecioAuto);
    const std::int32_t n = NumeroDeAuto;
    // NumeroDeAuto is a plain described field that can hold any integer; the check keeps the index
    // inside the two arrays of 19.
    if (n >= 0 && n < kNumeroDeAutos) {
        De(engine()).AutoDesbloqueado[static_cast<std::size_t>(n)] = true;
        // Updates the scene's copy together with the profile, so the two agree without another
        // call to ActualizarBoolsAutosComprados.
        AutoDesbloqueadoVisible[static_cast<std::size_t>(n)] = true;
        MostrarComoComprado(static_cast<std::size_t>(n));
    }
    if (auto* autos = AutosGirandoScript::De(engine()).autosGirandoScript.get())
        autos->MostrarAuto(n);
    else
        Avisar(*this, "the scene has no AutosGirandoScript to show the car bought");
    if (auto* canvas = CanvasScript::De(engine()).canvasScript.get())
        PonerTexto(engine(), canvas->ValorAutos, engine::Compose("Valor: %d", De(engine()).ValorAuto));
    engine().log().Info("Se compro el " + std::to_string(n));
    Guardar();
    // An ad waiting to be shown speaks of the showroom as it was: a fresh one is asked for,
    // so that what it names and its price are those of the next car now.
    if (auto* anuncio = InterstitialAdMob::De(engine()).interstitialAdMob.get()) anuncio->LoadInterstitialAd();
    if (auto* anuncio = RewardedAdMob::De(engine()).rewardedAdMob.get()) anuncio->LoadRewardedAd();
}

void GameManager::DefinirAutoParaPlayer() {
    // Keeps the choice in Juego, where the race scene's OnStart picks it up to dress the player's
    // car. Nothing is saved here.
    De(engine()).NumeroDefinirAutoParaPlayer = NumeroDeAuto;
}

void GameManager::ComprobarPalomasComprados() {
    CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get();
    if (!canvas) return;
    // Only ever marks cars as owned: every tile starts locked with each scene.
    for (std::size_t n = 0; n < De(engine()).AutoDesbloqueado.size(); ++n)
        if (De(engine()).AutoDesbloqueado[n]) MostrarComoComprado(n);
}

// Marks one tile as owned, for ComprarAuto right after a purchase and for
// ComprobarPalomasComprados at scene start. The canvas lists may be shorter than the number of
// cars or have empty entries, so each one is checked by itself.
void GameManager::MostrarComoComprado(std::size_t n) {
    CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get();
    if (!canvas) return;
    if (n < canvas->PalomaComprado.size() && canvas->PalomaComprado[n])
        canvas->PalomaComprado[n]->object().SetActive(true);
    else
        Avisar(*this, "no check mark for car " + std::to_string(n));
    // A missing lock or photo is passed over in silence; of the three parts of a tile, the check
    // mark is the one whose absence is logged.
    if (n < canvas->CandadoAuto.size() && canvas->CandadoAuto[n]) canvas->CandadoAuto[n]->object().SetActive(false);
    if (n < canvas->FotoAuto.size() && canvas->FotoAuto[n]) canvas->FotoAuto[n]->color = {1, 1, 1, 1};
}

// ---- between the menu and the race -------------------------------------------------

void GameManager::IniciarJuego() {
    // Has to be written before the scene change, because NumeroDeAuto belongs to this scene's
    // GameManager and the race has its own.
    De(engine()).NumeroDefinirAutoParaPlayer = NumeroDeAuto;
    engine().LoadScene("Juego");
}

void GameManager::VoverAlMenu() {
    // A race left while paused reaches a menu that runs at normal speed.
    engine().SetTimeScale(1);
    // Called before the change of scene, while this scene's InterstitialAdMob is the one
    // registered. It takes a step in the schedule only if enough play has built up.
    MostrarAnuncio();
    engine().LoadScene("Menu");
}

// Goes back without consulting the ad schedule. The play counted so far is kept, so it still adds
// up towards the ad on a later return through VoverAlMenu.
void GameManager::VoverAlMenuPerdiendoElEnfoque() {
    engine().SetTimeScale(1);
    engine().LoadScene("Menu");
}

void GameManager::IniciarCarrera() {
    EncenderCarrera();
}

void GameManager::IniciarCarreraLocal() {
    EncenderCarrera();
}

// Both starts switch on the same machinery, in this order.
void GameManager::EncenderCarrera() {
    // An empty reference is skipped without a word, so a scene can leave out any of these objects;
    // the managers looked up below are reported when they are absent.
    auto activar = [](const engine::Ref<engine::Object>& o) {
        if (o) o->SetActive(true);
    };
    activar(SpawnPropsLeft);
    activar(SpawnPropsRight);
    if (PropsPrincipales* principales = PropsPrincipales::De(engine()).propsPrincipales.get())
        principales->SetEnabled(true);
    else
        Avisar(*this, "the race scene has no PropsPrincipales to set moving");
    activar(SpawnObstaculos);
    activar(SpawnCajas);
    activar(BanderaManager);
    activar(PropsManagerObjeto);
    // Put off by 0.1 instead of called here, because PropsManagerObjeto was switched on just one
    // line above. PropsSegunCalidad needs a registered PropsManager, and without one it logs a
    // warning and leaves the props as they are.
    pedidos::Retrasar(*this, pedidos::EstablecerPropsGraficos, 0.1f);
    if (CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get()) {
        Mostrar(engine(), canvas->PanelHUD, true);
        Mostrar(engine(), canvas->BotonPausa, true);
        Mostrar(engine(), canvas->PanelControles, true);
    }
    if (auto* rivales = RivalesManager::De(engine()).rivalesManager.get())
        rivales->iniciarRecargadeNitroyOscilacionRival();
    else
        Avisar(*this, "there is no RivalesManager in this scene to start the rivals");
    if (auto* barra = NitroUIScript::De(engine()).nitroUIScript.get())
        barra->IniciarTiempoRecarga();
    else
        Avisar(*this, "there is no NitroUIScript in this scene to start the nitro recharge");
    // The canvas is both the source of the routine and the component it is started on. The slot is
    // read again because the pointer above was local to its own block.
    if (CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get())
        canvas->StartRoutine(canvas->TiempoMetroCareera());
    // And the road under the cars starts running; until now they stood on the grid.
    engine().ForEachObject([](engine::Object* o) {
        // Objects without a RoadScroll are passed over, and returning false keeps the walk going
        // so that each piece of road starts, not just the first.
        if (auto* carretera = o->GetComponent<engine::RoadScroll>()) carretera->SetEnabled(true);
        return false;
    });
}

// Switches off the obstacles and the boxes. The side props, the flag object and the props manager
// that EncenderCarrera switched on stay on.
void GameManager::DesactivarTerminoCarrera() {
    if (SpawnObstaculos) SpawnObstaculos->SetActive(false);
    if (SpawnCajas) SpawnCajas->SetActive(false);
}

void GameManager::EstablecerPropsGraficos() {
    // The menu has no race scenery to adjust, so the call does nothing there, not even the warning
    // about a missing PropsManager.
    if (EsElMenu) return;
    PropsSegunCalidad(De(engine()).CalidadGrafica);
}

void GameManager::PropsSegunCalidad(std::int32_t calidad) {
    // Levels outside 0 to 2 are ignored before the manager is looked up, so they cause no warning
    // either. Level 0 takes the props away, while 1 and 2 both bring them back.
    if (calidad != 0 && calidad != 1 && calidad != 2) return;
    PropsManager* props = PropsManager::De(engine()).propsManager.get();
    if (!props) {
        // Before the race starts the scenery's manager is not switched on yet.
        Advertir(*this, "no PropsManager running; the roadside props stay as they are");
        return;
    }
    if (calidad == 0)
        props->DesactivarLosProps();
    else
        props->ReactivarLosProps();
}

// ---- settings ----------------------------------------------------------------------

void GameManager::EstablecerOnline(bool EstadoOnline) {
    // The value in Juego is the one that reaches the race, where OnStart uses it to decide whether
    // to keep the connection monitor. The other is this scene's copy.
    De(engine()).EsOnline = EstadoOnline;
    EsOnlineVisible = EstadoOnline;
}

// A level outside 0 to 2 changes neither the profile nor the engine. OnStart passes the stored
// level through here as well, so an odd value from the profile is not applied.
void GameManager::CalidadDeGraficos(std::int32_t Calidad) {
    if (Calidad >= 0 && Calidad <= 2) {
        De(engine()).CalidadGrafica = Calidad;
        engine().SetQualityLevel(Calidad);
        // In a race the change shows on the roadside at once. From the menu it waits in the
        // profile until EncenderCarrera asks for EstablecerPropsGraficos.
        if (!EsElMenu) PropsSegunCalidad(Calidad);
    }
    // Saved even when nothing changed.
    Guardar();
}

void GameManager::SilenciarJuego() {
    // Nothing is saved: the mute lasts for the rest of the process, across scenes.
    De(engine()).Silenciar = !De(engine()).Silenciar;
    engine::AudioListener::SetPaused(engine(), De(engine()).Silenciar);
    // The caption names what the next press will do, not the present state: while muted it reads
    // "Activar Sonido".
    const char* texto =
        (De(engine()).Silenciar ? engine::Shown("Activar Sonido") : engine::Shown("Desactivar Sonido")).data();
    if (CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get()) {
        // Each scene has the caption of its own mute button only.
        if (auto* l = canvas->ActivarDesactivarSonidoText.get()) l->text = texto;
        if (auto* l = canvas->ActivarDesactivarSonidoTextMenuPrincipal.get()) l->text = texto;
    }
}

// The scenes' buttons hand their argument over by value, so the operation takes it so.
void GameManager::GuardarnombreSeleccionado(std::string Nombre) {  // NOLINT(performance-unnecessary-value-param)
    // Whatever bytes a script hands in, the profile keeps a text its file reads back.
    De(engine()).NombrePlayer = TextoDelPerfil(Nombre);
    // Keeps OnStart from opening the nickname panel in later scenes.
    De(engine()).NickNameYaEstablecido = true;
    // Covers the three ApodoPlayer labels; NickNameText is a separate one, which is why it is
    // written on its own below.
    MostrarApodo();
    // The player card's own nickname line follows at once too; otherwise it would show
    // the old name until the next scene.
    if (CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get())
        PonerTexto(engine(), canvas->NickNameText, *De(engine()).NombrePlayer);
    Guardar();
}

// ---- ads ----------------------------------------------------------------------------

// Race play counts towards the next interstitial: from the race scene's load, countdown
// included, and not while paused, since a paused frame lasts no time.
void GameManager::OnFrame() {
    auto& juego = De(engine());
    // With the ads bought, or in the menu, the count stands still and nothing is logged.
    if (juego.AnunciosEliminadosComprado || EsElMenu) return;
    juego.TiempoDeJuego += engine().deltaTime();
    char numero[16];
    // Writes into a small buffer on the stack, so no string is built each frame. The seconds are
    // rounded, so 79.6 is logged as 80, and a number too long for 16 characters is left out of the
    // log.
    const auto [fin, ec] = std::to_chars(numero, numero + sizeof numero, std::lround(juego.TiempoDeJuego));
    if (ec == std::errc{}) engine().log().Info(std::string_view(numero, static_cast<std::size_t>(fin - numero)));
}

// The schedule of the interstitials, on the way back to the menu: the first after 80 s
// of play, the second after 180 more, then one every 300. At most one step is taken a
// return, since each sets the count back to 0, and a step counts even when no ad is ready.
void GameManager::MostrarAnuncio() {
    // A working copy that the conditions below compare against. Each threshold is play since the
    // last reset, not total play: with no other resets, the first three steps fall due after 80,
    // 260 and 560 seconds in all.
    float T = De(engine()).TiempoDeJuego;
    // Takes a step by clearing both the stored count and the local copy. The local one is what
    // blocks the later conditions: with 400 seconds and no ad seen yet, the first step sets its
    // flag and T to 0, so the second finds 0 instead of 400 and waits for the next return.
    auto tomar = [this, &T](const char* linea) {
        engine().log().Info(linea);
        T = 0;
        De(engine()).TiempoDeJuego = 0;
    };
    auto mostrar = [this] {
        if (auto* anuncio = InterstitialAdMob::De(engine()).interstitialAdMob.get())
            anuncio->ShowAd();
        else
            Avisar(*this, "there is no InterstitialAdMob to show the ad that is due");
    };
    if (T >= kPrimerAnuncio && !De(engine()).PrimerAnuncioVisto) {
        tomar("Primer Anuncio Visto");
        De(engine()).PrimerAnuncioVisto = true;
        mostrar();
    }
    // Asks for the first flag as well as the time, so the steps are taken in order however long
    // the race lasted.
    if (T >= kSegundoAnuncio && !De(engine()).SegundoAnuncioVisto && De(engine()).PrimerAnuncioVisto) {
        tomar("segundo Anuncio Visto");
        De(engine()).SegundoAnuncioVisto = true;
        mostrar();
    }
    if (T >= kCadaAnuncio && !De(engine()).TercerAnuncioVisto && De(engine()).SegundoAnuncioVisto &&
        De(engine()).PrimerAnuncioVisto) {
        tomar("tercer Anuncio Visto");
        De(engine()).TercerAnuncioVisto = true;
        mostrar();
    }
    // The fourth step only clears the third's flag, so the two take turns every 300 s.
    if (T >= kCadaAnuncio && !De(engine()).CuartoAnuncioVisto && De(engine()).TercerAnuncioVisto &&
        De(engine()).SegundoAnuncioVisto && De(engine()).PrimerAnuncioVisto) {
        tomar("Cuarto Anuncio Visto");
        mostrar();
        // Reopens the third step for the next 300 seconds. The fourth step's own flag is left
        // false, so after the third it can be taken again, and the pair repeats for as long as the
        // ads go on.
        De(engine()).TercerAnuncioVisto = false;
        De(engine()).CuartoAnuncioVisto = false;
    }
}

// A rewarded ad watched to the end: the coins, and the interstitial count starts again.
void GameManager::RecompensaAnuncio() {
    // The full interval has to be played again: 170 seconds counted towards the 180 of the second
    // ad are dropped, and 180 more are needed. The coins are saved by SumarMonedas.
    De(engine()).TiempoDeJuego = 0;
    SumarMonedas(kMonedasPorAnuncio);
}

void GameManager::ComprarQuitarAnuncios() {
    // A second call leaves before the price check, so the ad-free mode is not charged twice.
    if (De(engine()).AnunciosEliminadosComprado) return;
    SoundManagerUI* ui = SoundManagerUI::De(engine()).soundManagerUI.get();
    // Exactly 20000 coins are enough and leave a balance of 0. A refusal changes nothing in the
    // profile and, unlike in ComprarAuto, writes no file.
    if (De(engine()).Monedas < kPrecioQuitarAnuncios) {
        if (ui)
            ui->Instanciar(ui->SonidoError);
        else
            Avisar(*this, "the scene has no SoundManagerUI for the refused purchase");
        return;
    }
    // Set before the coins are taken, so that their save already carries it.
    De(engine()).AnunciosEliminadosComprado = true;
    if (ui)
        ui->Instanciar(ui->SonidoComprar);
    else
        Avisar(*this, "the scene has no SoundManagerUI for the purchase");
    RestarMonedas(kPrecioQuitarAnuncios);
    if (CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get()) {
        PonerInteractuable(engine(), canvas->BotonComprarQuitarAnuncios, false);
        PonerTexto(engine(), canvas->TextoEliminarAnuncios, std::string(engine::Shown("Anuncios Eliminados")));
    }
    // MostrarAnuncio does not look at the purchase itself. What stops the interstitials is the
    // count: it is cleared here and OnFrame no longer adds to it, so it stays below the first
    // threshold of 80.
    De(engine()).TiempoDeJuego = 0;
    Guardar();
}

// ---- the menu's connectivity check ----------------------------------------------------

void GameManager::ComprobarSiEstaConectado() {
    // Tells whether the device has a network route at all, not whether the web answers; that
    // second question is left to ComprobarConexionInternet, with its own flag.
    if (engine::CurrentReachability(engine()) != engine::NetworkReach::NotReachable) {
        engine().log().Info("El Dispositivo esta conectado a un router o datos moviles");
        EstaConectado = true;
    } else {
        engine().log().Error("El Dispositivo no esta conectado a un router o datos moviles");
        EstaConectado = false;
    }
}

// Once a menu: its answer stands until the menu loads again.
engine::Routine GameManager::ComprobarConexionInternet() {
    engine::HttpRequest pedido = engine::HttpRequest::Get(*this, DireccionSondeo(engine()));
    // The routine is suspended here until the request ends, so the menu keeps running and the flag
    // below is written on a later resumption.
    co_await pedido.Send();
    if (pedido.succeeded()) {
        engine().log().Info("Conexión a Internet establecida");
        EstaConectadoConInternet = true;
    } else {
        engine().log().Warning("No hay conexión a Internet: " + pedido.error());
        EstaConectadoConInternet = false;
    }
}

// ---- helpers -----------------------------------------------------------------------

void GameManager::Guardar() {
    // The reference is taken in OnCreate from the same object. When it is empty the failure is
    // logged and the game goes on with the values it has in memory.
    if (auto* guardado = cargarYGuardar.get()) {
        guardado->Guardar(this);
    } else {
        Avisar(*this, "no CargarYGuardar beside it; the profile was not saved");
    }
}

// ExperienciaPlayer already is the amount still missing, so it goes into the text without any
// subtraction from kExperienciaPorNivel.
void GameManager::MostrarExperienciaFaltante() {
    if (auto* canvas = CanvasScript::De(engine()).canvasScript.get())
        PonerTexto(engine(), canvas->ExperienciaFaltanteText,
                   engine::Compose("Faltan %d de EXP para el siguiente nivel", De(engine()).ExperienciaPlayer));
}

void GameManager::MostrarApodo() {
    CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get();
    if (!canvas) return;
    // A profile without a name yet gives empty labels instead of reading an empty optional.
    const std::string apodo = De(engine()).NombrePlayer.value_or("");
    PonerTexto(engine(), canvas->ApodoPlayer1Text, apodo);
    PonerTexto(engine(), canvas->ApodoPlayer2Text, apodo);
    PonerTexto(engine(), canvas->ApodoPlayer3Text, apodo);
}
