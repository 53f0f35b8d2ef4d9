// SPDX-License-Identifier: MIT
#pragma once
// The central game state: the player's profile, which lives for the whole game (its
// engine's own values), and the state of the scene that is running. One GameManager in each scene, on the same
// object as its CargarYGuardar.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Carrera/RegistroDeCarrera.h"
#include "engine/engine.h"
#include "engine/render.h"

class CargarYGuardar;

constexpr int kNumeroDeAutos = 19;

class GameManager : public engine::Component {
public:
    // ---- for the whole game: the profile and what crosses scenes -----------------
    struct Juego {
        engine::Slot<GameManager> gameManager;
        bool AnunciosEliminadosComprado = false;
        bool NickNameYaEstablecido = false;
        std::optional<std::string> NombrePlayer;
        std::int32_t NivelPlayer = 0;
        std::int32_t ExperienciaPlayer = 0;
        std::int32_t CalidadGrafica = 0;
        bool Silenciar = false;
        float TiempoDeJuego = 0;
        bool EsOnline = false;
        std::int32_t Monedas = 0;
        std::int32_t ValorAuto = 0;
        // Auto0Desbloqueado ... Auto18Desbloqueado: car N of the showroom is owned.
        std::array<bool, kNumeroDeAutos> AutoDesbloqueado{};
        std::int32_t NumeroDefinirAutoParaPlayer = 0;
        bool PrimerAnuncioVisto = false;
        bool SegundoAnuncioVisto = false;
        bool TercerAnuncioVisto = false;
        bool CuartoAnuncioVisto = false;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }

    // ---- per scene ---------------------------------------------------------------
    engine::Ref<CargarYGuardar> cargarYGuardar;
    bool EsElMenu = false;
    std::int32_t NivelPlayerVisible = 0;
    engine::Ref<engine::Camera> MainCamera;
    bool EstaConectado = false;
    bool EstaConectadoConInternet = false;
    bool EsOnlineVisible = false;
    engine::Ref<engine::Object> SpawnPropsLeft;
    engine::Ref<engine::Object> SpawnPropsRight;
    engine::Ref<engine::Object> SpawnObstaculos;
    engine::Ref<engine::Object> SpawnCajas;
    engine::Ref<engine::Object> BanderaManager;
    engine::Ref<engine::Object> PropsManagerObjeto;
    // Auto0DesbloqueadoVisible ... Auto18DesbloqueadoVisible: this scene's copies.
    std::array<bool, kNumeroDeAutos> AutoDesbloqueadoVisible{};
    std::int32_t NumeroDeAuto = 0;
    // The showroom's cars by name, in the order of their tiles: what the tiles and the
    // house ads call them.
    std::vector<std::string> NombresDeAutos;
    RegistroDeCarrera registro;  // what this scene's race has come to

    static void Describe(engine::TypeBuilder<GameManager>& t);
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void ActualizarBoolsAutosComprados();

    // Coins and experience.
    void SumarMonedas(std::int32_t CantidadRecolectada);
    void RestarMonedas(std::int32_t CantidadRestar);
    void AumentarNivel(std::int32_t ExperienciaGanada);
    void BorrarPartida();

    // Showroom.
    // What the showroom offers next: the first car not owned yet (-1 once all are), its
    // name from this scene's data, and the price the showroom asks for it.
    struct Oferta {
        std::int32_t numero = -1;
        std::string nombre;
        std::int32_t precio = 0;
    };
    static Oferta ProximaOferta(engine::Engine& e);
    void ComprarAuto();
    void ComprobarPalomasComprados();
    void DefinirAutoParaPlayer();

    // Between the menu and the race.
    void IniciarJuego();
    void VoverAlMenu();
    void VoverAlMenuPerdiendoElEnfoque();
    void IniciarCarrera();
    void IniciarCarreraLocal();
    void DesactivarTerminoCarrera();
    void EstablecerPropsGraficos();

    // Settings.
    void EstablecerOnline(bool EstadoOnline);
    void CalidadDeGraficos(std::int32_t Calidad);
    void SilenciarJuego();
    void GuardarnombreSeleccionado(std::string Nombre);

    // Ads: the interstitial schedule, the rewarded ad's coins, the ad-free mode.
    void MostrarAnuncio();
    void RecompensaAnuncio();
    void ComprarQuitarAnuncios();

    // Seconds of race play before the first interstitial, the second, and each after.
    static constexpr float kPrimerAnuncio = 80;
    static constexpr float kSegundoAnuncio = 180;
    static constexpr float kCadaAnuncio = 300;
    static constexpr std::int32_t kMonedasPorAnuncio = 1000;
    static constexpr std::int32_t kPrecioQuitarAnuncios = 20000;

    // The menu's connectivity check: the device's route, then one probe of the web.
    void ComprobarSiEstaConectado();

    static constexpr std::int32_t kAumentoPrecioAuto = 750;

    static constexpr std::int32_t kExperienciaPorNivel = 900;
    static constexpr std::int32_t kNivelMaximo = 99;

private:
    engine::Routine ComprobarConexionInternet();
    void EncenderCarrera();
    void PropsSegunCalidad(std::int32_t calidad);
    void Guardar();
    void MostrarExperienciaFaltante();
    void MostrarApodo();
};
