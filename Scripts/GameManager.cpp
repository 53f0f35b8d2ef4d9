// SPDX-License-Identifier: MIT
#include "Scripts/GameManager.h"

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

engine::Slot<GameManager> GameManager::gameManager;

namespace {

// A saved counter never wraps round: it stops at the ends of its 32 bits.
std::int32_t Saturado(std::int64_t valor) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(valor, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void GameManager::Describe(engine::TypeBuilder<GameManager>& t) {
    t.slot(&gameManager);
    t.global("AnunciosEliminadosComprado", &AnunciosEliminadosComprado);
    t.global("NickNameYaEstablecido", &NickNameYaEstablecido);
    t.global("NombrePlayer", &NombrePlayer);
    t.global("NivelPlayer", &NivelPlayer);
    t.global("ExperienciaPlayer", &ExperienciaPlayer);
    t.global("CalidadGrafica", &CalidadGrafica);
    t.global("Silenciar", &Silenciar);
    t.global("TiempoDeJuego", &TiempoDeJuego);
    t.global("EsOnline", &EsOnline);
    t.global("Monedas", &Monedas);
    t.global("ValorAuto", &ValorAuto);
    for (int n = 0; n < kNumeroDeAutos; ++n)
        t.global("Auto" + std::to_string(n) + "Desbloqueado", &AutoDesbloqueado[static_cast<std::size_t>(n)]);
    t.global("NumeroDefinirAutoParaPlayer", &NumeroDefinirAutoParaPlayer);
    t.global("PrimerAnuncioVisto", &PrimerAnuncioVisto);
    t.global("SegundoAnuncioVisto", &SegundoAnuncioVisto);
    t.global("TercerAnuncioVisto", &TercerAnuncioVisto);
    t.global("CuartoAnuncioVisto", &CuartoAnuncioVisto);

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
    gameManager = this;
    Ajustes::CargarSiHaceFalta();
    cargarYGuardar = GetComponent<CargarYGuardar>();
    if (engine::Motor().sceneName() == "Menu") EsElMenu = true;
    EsOnlineVisible = EsOnline;
}

void GameManager::OnStart() {
    // No frame waits for the display; the game holds 60 frames a second itself.
    engine::Motor().timeSettings().vSyncCount = 0;
    engine::Motor().timeSettings().targetFrameRate = 60;

    CanvasScript* canvas = CanvasScript::canvasScript.get();
    if (!canvas) {
        engine::Log::Error("GameManager: the scene has no CanvasScript");
        return;
    }
    PonerTexto(canvas->MonedasText, "Monedas: " + std::to_string(Monedas));
    PonerTexto(canvas->ValorAutoText, "Valor: " + std::to_string(ValorAuto));
    MainCamera = engine::Camera::Main();
    if (!NickNameYaEstablecido) {
        PonerInteractuable(canvas->ConfirmarNickName, false);
        Mostrar(canvas->PanelSeleccionarNickName, true);
        if (auto* nombres = NickNamesScript::nickNamesScript.get()) nombres->AsignarNombresAleatorios();
    }
    PonerTexto(canvas->NickNameText, NombrePlayer.value_or(""));
    if (!EsElMenu) {
        if (auto* jugador = PlayerController::playerController.get())
            jugador->DefinirCarroceria(NumeroDefinirAutoParaPlayer);
    }
    if (EsElMenu) {
        CalidadDeGraficos(CalidadGrafica);
        MostrarExperienciaFaltante();
        PonerTexto(canvas->ValorAutos, "Valor: " + std::to_string(ValorAuto));
        ComprobarSiEstaConectado();
        StartRoutine(ComprobarConexionInternet());
    }
    // A local race has no connection to watch.
    if (!EsElMenu && !EsOnline) {
        if (auto* monitor = VerificarConexionInternetScript::verificarConexionInternetScript.get())
            monitor->object().SetActive(false);
    }
    if (AnunciosEliminadosComprado) {
        PonerInteractuable(canvas->BotonComprarQuitarAnuncios, false);
        PonerTexto(canvas->TextoEliminarAnuncios, "Anuncios Eliminados");
    }
    const std::string nivel = std::to_string(NivelPlayer);
    PonerTexto(canvas->NivelPlayerText1, nivel);
    PonerTexto(canvas->NivelPlayerText2, nivel);
    PonerTexto(canvas->NivelPlayerText3, nivel);
    PonerTexto(canvas->NivelPlayerText3Detallado, "Nivel: " + nivel);
    MostrarApodo();
    // A stored level past the cap is shown as stored this once, then held at the cap.
    NivelPlayerVisible = NivelPlayer;
    if (NivelPlayer >= kNivelMaximo) {
        PonerTexto(canvas->ExperienciaFaltanteText, "Alcanzaste el nivel máximo, felicidades");
        NivelPlayer = kNivelMaximo;
    }
    ComprobarPalomasComprados();
    ActualizarBoolsAutosComprados();
}

void GameManager::ActualizarBoolsAutosComprados() {
    AutoDesbloqueadoVisible = AutoDesbloqueado;
}

// ---- coins and experience ----------------------------------------------------------

void GameManager::SumarMonedas(std::int32_t CantidadRecolectada) {
    Monedas = Saturado(std::int64_t{Monedas} + CantidadRecolectada);
    if (auto* canvas = CanvasScript::canvasScript.get())
        PonerTexto(canvas->MonedasText, "Monedas: " + std::to_string(Monedas));
    Guardar();
}

void GameManager::RestarMonedas(std::int32_t CantidadRestar) {
    // The buyers check the balance first; the coins themselves have no floor.
    Monedas = Saturado(std::int64_t{Monedas} - CantidadRestar);
    if (auto* canvas = CanvasScript::canvasScript.get())
        PonerTexto(canvas->MonedasText, "Monedas: " + std::to_string(Monedas));
    Guardar();
}

void GameManager::AumentarNivel(std::int32_t ExperienciaGanada) {
    ExperienciaPlayer = Saturado(std::int64_t{ExperienciaPlayer} - ExperienciaGanada);
    // At most one level a call, and the surplus is dropped.
    if (ExperienciaPlayer <= 0) {
        NivelPlayer = Saturado(std::int64_t{NivelPlayer} + 1);
        NivelPlayerVisible = NivelPlayer;
        ExperienciaPlayer = kExperienciaPorNivel;
    }
    if (NivelPlayer >= kNivelMaximo) {
        NivelPlayerVisible = kNivelMaximo;
        NivelPlayer = kNivelMaximo;
        ExperienciaPlayer = kExperienciaPorNivel;
    }
    MostrarExperienciaFaltante();
    if (auto* canvas = CanvasScript::canvasScript.get())
        PonerTexto(canvas->NivelPlayerText1, std::to_string(NivelPlayer));
    Guardar();
}

void GameManager::BorrarPartida() {
    Monedas = 0;
    AnunciosEliminadosComprado = false;
    NickNameYaEstablecido = false;
    NivelPlayer = 1;
    ExperienciaPlayer = kExperienciaPorNivel;
    NombrePlayer = "Apodo";
    ValorAuto = 0;
    AutoDesbloqueado.fill(false);
    Guardar();
    engine::Motor().LoadScene(engine::Motor().sceneIndex());
}

// ---- showroom --------------------------------------------------------------------

GameManager::Oferta GameManager::ProximaOferta() {
    Oferta oferta;
    for (std::int32_t n = 0; n < kNumeroDeAutos; ++n)
        if (!AutoDesbloqueado[static_cast<std::size_t>(n)]) {
            oferta.numero = n;
            break;
        }
    oferta.precio = ValorAuto;
    if (oferta.numero < 0) return oferta;
    const GameManager* gm = gameManager.get();
    const auto i = static_cast<std::size_t>(oferta.numero);
    oferta.nombre = gm && i < gm->NombresDeAutos.size() ? gm->NombresDeAutos[i] : "Auto " + std::to_string(i + 1);
    return oferta;
}

void GameManager::ComprarAuto() {
    SoundManagerUI* ui = SoundManagerUI::soundManagerUI.get();
    // Equal coins are enough; short of them, nothing changes but the file is still written.
    if (Monedas < ValorAuto) {
        if (ui) SoundManagerUI::Instanciar(ui->SonidoError);
        Guardar();
        return;
    }
    if (ui) SoundManagerUI::Instanciar(ui->SonidoComprar);
    RestarMonedas(ValorAuto);
    ValorAuto = Saturado(std::int64_t{ValorAuto} + kAumentoPrecioAuto);
    const std::int32_t n = NumeroDeAuto;
    if (n >= 0 && n < kNumeroDeAutos) {
        AutoDesbloqueado[static_cast<std::size_t>(n)] = true;
        AutoDesbloqueadoVisible[static_cast<std::size_t>(n)] = true;
        CanvasScript* canvas = CanvasScript::canvasScript.get();
        if (canvas && static_cast<std::size_t>(n) < canvas->PalomaComprado.size() &&
            canvas->PalomaComprado[static_cast<std::size_t>(n)])
            canvas->PalomaComprado[static_cast<std::size_t>(n)]->object().SetActive(true);
    }
    if (auto* autos = AutosGirandoScript::autosGirandoScript.get())
        autos->MostrarAuto(n);
    else
        engine::Log::Error("GameManager: the scene has no AutosGirandoScript to show the car bought");
    if (auto* canvas = CanvasScript::canvasScript.get())
        PonerTexto(canvas->ValorAutos, "Valor: " + std::to_string(ValorAuto));
    engine::Log::Info("Se compro el " + std::to_string(n));
    Guardar();
    // An ad waiting to be shown speaks of the showroom as it was: a fresh one is asked for,
    // so that what it names and its price are those of the next car now.
    if (auto* anuncio = InterstitialAdMob::interstitialAdMob.get()) anuncio->LoadInterstitialAd();
    if (auto* anuncio = RewardedAdMob::rewardedAdMob.get()) anuncio->LoadRewardedAd();
}

void GameManager::DefinirAutoParaPlayer() {
    NumeroDefinirAutoParaPlayer = NumeroDeAuto;
}

void GameManager::ComprobarPalomasComprados() {
    CanvasScript* canvas = CanvasScript::canvasScript.get();
    if (!canvas) return;
    // Only ever shows marks: they start hidden with each scene.
    for (std::size_t n = 0; n < AutoDesbloqueado.size(); ++n) {
        if (!AutoDesbloqueado[n]) continue;
        if (n < canvas->PalomaComprado.size() && canvas->PalomaComprado[n])
            canvas->PalomaComprado[n]->object().SetActive(true);
        else
            engine::Log::Error("GameManager: no check mark for car " + std::to_string(n));
    }
}

// ---- between the menu and the race -------------------------------------------------

void GameManager::IniciarJuego() {
    NumeroDefinirAutoParaPlayer = NumeroDeAuto;
    engine::Motor().LoadScene("Juego");
}

void GameManager::VoverAlMenu() {
    // A race left while paused reaches a menu that runs at normal speed.
    engine::Motor().SetTimeScale(1);
    MostrarAnuncio();
    engine::Motor().LoadScene("Menu");
}

void GameManager::VoverAlMenuPerdiendoElEnfoque() {
    engine::Motor().SetTimeScale(1);
    engine::Motor().LoadScene("Menu");
}

void GameManager::IniciarCarrera() {
    EncenderCarrera();
}

void GameManager::IniciarCarreraLocal() {
    EncenderCarrera();
}

// Both starts switch on the same machinery, in this order.
void GameManager::EncenderCarrera() {
    auto activar = [](const engine::Ref<engine::Object>& o) {
        if (o) o->SetActive(true);
    };
    activar(SpawnPropsLeft);
    activar(SpawnPropsRight);
    if (PropsPrincipales* principales = PropsPrincipales::propsPrincipales.get())
        principales->SetEnabled(true);
    else
        engine::Log::Error("GameManager: the race scene has no PropsPrincipales to set moving");
    activar(SpawnObstaculos);
    activar(SpawnCajas);
    activar(BanderaManager);
    activar(PropsManagerObjeto);
    pedidos::Retrasar(*this, pedidos::EstablecerPropsGraficos, 0.1f);
    if (CanvasScript* canvas = CanvasScript::canvasScript.get()) {
        Mostrar(canvas->PanelHUD, true);
        Mostrar(canvas->BotonPausa, true);
        Mostrar(canvas->PanelControles, true);
    }
    if (auto* rivales = RivalesManager::rivalesManager.get())
        rivales->iniciarRecargadeNitroyOscilacionRival();
    else
        engine::Log::Error("GameManager: there is no RivalesManager in this scene to start the rivals");
    if (auto* barra = NitroUIScript::nitroUIScript.get())
        barra->IniciarTiempoRecarga();
    else
        engine::Log::Error("GameManager: there is no NitroUIScript in this scene to start the nitro recharge");
    if (CanvasScript* canvas = CanvasScript::canvasScript.get()) canvas->StartRoutine(canvas->TiempoMetroCareera());
    // And the road under the cars starts running; until now they stood on the grid.
    engine::Motor().ForEachObject([](engine::Object* o) {
        if (auto* carretera = o->GetComponent<engine::RoadScroll>()) carretera->SetEnabled(true);
        return false;
    });
}

void GameManager::DesactivarTerminoCarrera() {
    if (SpawnObstaculos) SpawnObstaculos->SetActive(false);
    if (SpawnCajas) SpawnCajas->SetActive(false);
}

void GameManager::EstablecerPropsGraficos() {
    if (EsElMenu) return;
    PropsSegunCalidad(CalidadGrafica);
}

void GameManager::PropsSegunCalidad(std::int32_t calidad) {
    if (calidad != 0 && calidad != 1 && calidad != 2) return;
    PropsManager* props = PropsManager::propsManager.get();
    if (!props) {
        // Before the race starts the scenery's manager is not switched on yet.
        engine::Log::Warning("GameManager: no PropsManager running; the roadside props stay as they are");
        return;
    }
    if (calidad == 0)
        props->DesactivarLosProps();
    else
        props->ReactivarLosProps();
}

// ---- settings ----------------------------------------------------------------------

void GameManager::EstablecerOnline(bool EstadoOnline) {
    EsOnline = EstadoOnline;
    EsOnlineVisible = EstadoOnline;
}

void GameManager::CalidadDeGraficos(std::int32_t Calidad) {
    if (Calidad >= 0 && Calidad <= 2) {
        CalidadGrafica = Calidad;
        engine::Motor().SetQualityLevel(Calidad);
        if (!EsElMenu) PropsSegunCalidad(Calidad);
    }
    // Saved even when nothing changed.
    Guardar();
}

void GameManager::SilenciarJuego() {
    // Nothing is saved: the mute lasts for the rest of the process, across scenes.
    Silenciar = !Silenciar;
    engine::AudioListener::SetPaused(Silenciar);
    const char* texto = Silenciar ? "Activar Sonido" : "Desactivar Sonido";
    if (CanvasScript* canvas = CanvasScript::canvasScript.get()) {
        // Each scene has the caption of its own mute button only.
        if (auto* l = canvas->ActivarDesactivarSonidoText.get()) l->text = texto;
        if (auto* l = canvas->ActivarDesactivarSonidoTextMenuPrincipal.get()) l->text = texto;
    }
}

void GameManager::GuardarnombreSeleccionado(std::string Nombre) {
    // Whatever bytes a script hands in, the profile keeps a text its file reads back.
    NombrePlayer = TextoDelPerfil(Nombre);
    NickNameYaEstablecido = true;
    MostrarApodo();
    // The player card's own nickname line follows at once too; otherwise it would show
    // the old name until the next scene.
    if (CanvasScript* canvas = CanvasScript::canvasScript.get()) PonerTexto(canvas->NickNameText, *NombrePlayer);
    Guardar();
}

// ---- ads ----------------------------------------------------------------------------

// Race play counts towards the next interstitial: from the race scene's load, countdown
// included, and not while paused, since a paused frame lasts no time.
void GameManager::OnFrame() {
    if (AnunciosEliminadosComprado || EsElMenu) return;
    TiempoDeJuego += engine::DeltaTime();
    char numero[16];
    const auto [fin, ec] = std::to_chars(numero, numero + sizeof numero, std::lround(TiempoDeJuego));
    if (ec == std::errc{}) engine::Log::Info(std::string_view(numero, static_cast<std::size_t>(fin - numero)));
}

// The schedule of the interstitials, on the way back to the menu: the first after 80 s
// of play, the second after 180 more, then one every 300. At most one step is taken a
// return, since each sets the count back to 0, and a step counts even when no ad is ready.
void GameManager::MostrarAnuncio() {
    float T = TiempoDeJuego;
    auto tomar = [&T](const char* linea) {
        engine::Log::Info(linea);
        T = 0;
        TiempoDeJuego = 0;
    };
    auto mostrar = [] {
        if (auto* anuncio = InterstitialAdMob::interstitialAdMob.get())
            anuncio->ShowAd();
        else
            engine::Log::Error("GameManager: there is no InterstitialAdMob to show the ad that is due");
    };
    if (T >= kPrimerAnuncio && !PrimerAnuncioVisto) {
        tomar("Primer Anuncio Visto");
        PrimerAnuncioVisto = true;
        mostrar();
    }
    if (T >= kSegundoAnuncio && !SegundoAnuncioVisto && PrimerAnuncioVisto) {
        tomar("segundo Anuncio Visto");
        SegundoAnuncioVisto = true;
        mostrar();
    }
    if (T >= kCadaAnuncio && !TercerAnuncioVisto && SegundoAnuncioVisto && PrimerAnuncioVisto) {
        tomar("tercer Anuncio Visto");
        TercerAnuncioVisto = true;
        mostrar();
    }
    // The fourth step only clears the third's flag, so the two take turns every 300 s.
    if (T >= kCadaAnuncio && !CuartoAnuncioVisto && TercerAnuncioVisto && SegundoAnuncioVisto && PrimerAnuncioVisto) {
        tomar("Cuarto Anuncio Visto");
        mostrar();
        TercerAnuncioVisto = false;
        CuartoAnuncioVisto = false;
    }
}

// A rewarded ad watched to the end: the coins, and the interstitial count starts again.
void GameManager::RecompensaAnuncio() {
    TiempoDeJuego = 0;
    SumarMonedas(kMonedasPorAnuncio);
}

void GameManager::ComprarQuitarAnuncios() {
    if (AnunciosEliminadosComprado) return;
    SoundManagerUI* ui = SoundManagerUI::soundManagerUI.get();
    if (Monedas < kPrecioQuitarAnuncios) {
        if (ui)
            SoundManagerUI::Instanciar(ui->SonidoError);
        else
            engine::Log::Error("GameManager: the scene has no SoundManagerUI for the refused purchase");
        return;
    }
    // Set before the coins are taken, so that their save already carries it.
    AnunciosEliminadosComprado = true;
    if (ui)
        SoundManagerUI::Instanciar(ui->SonidoComprar);
    else
        engine::Log::Error("GameManager: the scene has no SoundManagerUI for the purchase");
    RestarMonedas(kPrecioQuitarAnuncios);
    if (CanvasScript* canvas = CanvasScript::canvasScript.get()) {
        PonerInteractuable(canvas->BotonComprarQuitarAnuncios, false);
        PonerTexto(canvas->TextoEliminarAnuncios, "Anuncios Eliminados");
    }
    TiempoDeJuego = 0;
    Guardar();
}

// ---- the menu's connectivity check ----------------------------------------------------

void GameManager::ComprobarSiEstaConectado() {
    if (engine::CurrentReachability() != engine::NetworkReach::NotReachable) {
        engine::Log::Info("El Dispositivo esta conectado a un router o datos moviles");
        EstaConectado = true;
    } else {
        engine::Log::Error("El Dispositivo no esta conectado a un router o datos moviles");
        EstaConectado = false;
    }
}

// Once a menu: its answer stands until the menu loads again.
engine::Routine GameManager::ComprobarConexionInternet() {
    engine::HttpRequest pedido = engine::HttpRequest::Get(*this, DireccionSondeo());
    co_await pedido.Send();
    if (pedido.succeeded()) {
        engine::Log::Info("Conexión a Internet establecida");
        EstaConectadoConInternet = true;
    } else {
        engine::Log::Warning("No hay conexión a Internet: " + pedido.error());
        EstaConectadoConInternet = false;
    }
}

// ---- helpers -----------------------------------------------------------------------

void GameManager::Guardar() {
    if (auto* guardado = cargarYGuardar.get()) {
        guardado->Guardar(this);
    } else {
        engine::Log::Error("GameManager: no CargarYGuardar beside it; the profile was not saved");
    }
}

void GameManager::MostrarExperienciaFaltante() {
    if (auto* canvas = CanvasScript::canvasScript.get())
        PonerTexto(canvas->ExperienciaFaltanteText,
                   "Faltan " + std::to_string(ExperienciaPlayer) + " de EXP para el siguiente nivel");
}

void GameManager::MostrarApodo() {
    CanvasScript* canvas = CanvasScript::canvasScript.get();
    if (!canvas) return;
    const std::string apodo = NombrePlayer.value_or("");
    PonerTexto(canvas->ApodoPlayer1Text, apodo);
    PonerTexto(canvas->ApodoPlayer2Text, apodo);
    PonerTexto(canvas->ApodoPlayer3Text, apodo);
}
