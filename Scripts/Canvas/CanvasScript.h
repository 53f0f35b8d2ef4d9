// SPDX-License-Identifier: MIT
#pragma once
// The one component that owns a scene's interface: the registry of every widget the
// game touches, the target of the on-screen buttons, and a little state of its own.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui.h"

class CanvasScript : public engine::Component {
    template <class T>
    using Ref = engine::Ref<T>;
    using Objeto = engine::Ref<engine::Object>;
    using Texto = engine::Ref<engine::Label>;

public:
    // What of it lasts for the whole game: its instance slot.
    struct Juego {
        engine::Slot<CanvasScript> canvasScript;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }

    Objeto PanelHUD;
    Objeto BotonPausa;
    Objeto PanelControles;
    Objeto PanelPausa;
    Objeto FondoPausaOffline;
    Texto MonedasText;
    Texto MonedasGanadasPorHabilidadText;
    Objeto BotonNitro;
    Texto HabilidadText;
    std::vector<Objeto> ImagenHabilidades;
    Ref<engine::Animator> BotonHabilidad;
    Texto ControlesEnemigosDesactovadosText;
    Texto EscudoText;
    Objeto ControlesBloqueadosPlayer;
    Texto ContadorBloquearText;
    std::int32_t DuracionBloquearControles = 0;
    Texto ActivarDesactivarSonidoText;
    Texto ActivarDesactivarSonidoTextMenuPrincipal;
    Objeto BotonIniciarJuego;
    Objeto CuadroAutoParaComprar;
    Objeto AutoComprado;
    Texto ValorAutoText;
    Objeto TiendaMonedas;
    Objeto MenuPrincipal;
    Objeto SelectorAutos;
    Objeto PanelIniciandoSesion;
    Texto TextoConexion;
    Objeto PanelCarreraComienza;
    Texto ContadorInicioCarrera;
    Ref<engine::Image> Bola1;
    Ref<engine::Image> Bola2;
    std::int32_t HabilidadDisponible = 0;
    Objeto PanelSeleccionarNickName;
    Texto NickNameText;
    Ref<engine::Button> ConfirmarNickName;
    Texto ExperienciaFaltanteText;
    Texto NivelPlayerText1;
    Texto NivelPlayerText2;
    Texto NivelPlayerText3;
    Texto NivelPlayerText3Detallado;
    Texto ApodoPlayer1Text;
    Texto ApodoPlayer2Text;
    Texto ApodoPlayer3Text;
    std::vector<Texto> TextosParaNombres;
    Texto NombreSelecciobadoFinalPlayer;
    Objeto PanelNombreRivales;
    std::vector<Texto> NombreRivalText;
    std::vector<Objeto> NombreRivalImagenCuadro;
    Objeto PanelFinDeCarrera;
    Texto TextoGanadorDeCarreraText;
    Texto TituloFinDeCarreraText;
    Texto DescripcionDePuntosMonedasGanadasText;
    std::vector<Texto> NivelesEnemigos;
    Texto ContadorMetrosMetaText;
    Texto ValorAutos;
    std::vector<Ref<engine::Image>> PalomaComprado;
    Objeto PanelConexionInterrumpida;
    Texto SePerdioLaConexion;
    Objeto PanelDebesEstarConectado;
    Ref<engine::Button> BotonComprarQuitarAnuncios;
    Texto TextoEliminarAnuncios;
    Objeto Recompensa;
    Ref<engine::Button> BotonVerAnuncio;
    Texto TextoVerAnuncio;
    // The shape on each start light, for the player who reads them by shape.
    Ref<engine::Image> FormaBola1;
    Ref<engine::Image> FormaBola2;

private:
    engine::RoutineHandle CoroutineTiempoActivarBloquearControlesPlayer;
    bool MenuPrincipalBool = false;
    bool SelectorAutosBool = false;

public:
    static void Describe(engine::TypeBuilder<CanvasScript>& t);
    void OnCreate() override;
    void OnStart() override;

    // The coin shop opens from the main menu or the car selector, and returns there.
    void ActivarTiendaMonedas();
    void DesactivarTiendaMonedas();
    // The privacy policy in the system browser.
    void AbrirURL();

    // Pause and the online or local choice.
    void ActivarPanelPausa();
    void ContinaurJuego();
    void PausarAlPerderElFoco();
    void GMEstablecerOnline(bool EsOnline);

    // The start screens of a race.
    void IniciarMultiplayer();
    void IniciarjuegoLocal();
    engine::Routine TimepoPantallaConexion();
    engine::Routine TimepoPantallaLocal();
    void PasoCuentaRegresiva(int digito);
    // The race's progress, "Meta" over the count out of 100, one step a second.
    engine::Routine TiempoMetroCareera();

    // The lane buttons.
    void PlayerControllerMoverIzquerda();
    void PlayerControllerMoverDerecha();
    // A rival blocks them: a cover lies over them for a few seconds, counting down.
    void ActivarBloquearControlesPlayer();
    engine::Routine TiempoActivarBloquearControlesPlayer();

    // The ability button: what a box granted waits on it until it is pressed.
    void DefinirHabilidad(std::int32_t TipoHabilidad);
    void DefinirImagenYTextoEnBoton(std::int32_t Tipo);
    void UsarHabilidad();
    static constexpr std::int32_t kMonedasPorHabilidad = 100;
    // The nitro button fires only with a full bar, and empties it; the nitro of an item
    // box fires the same nitro and leaves the bar alone.
    void RivalesManagerNitroParaPlayer();
    void RivalesManagerNitroParaPlayerDesdeHabilidad();

    // Buttons that only forward to a manager.
    void GMIniciarJuego();
    void GMVolverAlMenu();
    void GMCambiarLosGraficos(std::int32_t CalidadSeleccionada);
    void GMSilenciarJuego();
    void GMComprarAuto();
    void GMBorrarPartida();
    void AutosGirandoDesactivarAutos();
    void NickNamesScriptAsignarNombresAleatorios();
    void GMComprarQuitarAnuncios();
    void RewardedAdMobShowRewardedAd();

    // The player's own settings, applied at once and saved.
    void CambiarDestellosReducidos();
    void CambiarLucesConFormas();
    void CambiarEscalaInterfaz(std::int32_t Porcentaje);

    // The start lights.
    static constexpr engine::Color kRojo{254.0f / 255.0f, 0, 0, 1};
    static constexpr engine::Color kAmarillo{254.0f / 255.0f, 1, 0, 1};
    static constexpr engine::Color kVerde{0, 1, 0, 1};

    // The privacy policy's address, fixed when the game is built.
    static const char* DireccionPoliticaDePrivacidad();
};

// Small guards for the canvas's widgets: a widget missing from the scene is a log line
// that names the field, not a crash.
void PonerTexto(engine::Engine& e, const engine::Ref<engine::Label>& label, const std::string& text);
void Mostrar(engine::Engine& e, const engine::Ref<engine::Object>& widget, bool visible);
void PonerInteractuable(engine::Engine& e, const engine::Ref<engine::Button>& button, bool interactable);
void Mostrar(engine::Engine& e, const engine::Ref<engine::Label>& label, bool visible);  // the label's object

// Numbers on labels: as they are, a whole value without decimals ("5", "2.5"); or rounded
// to a whole number, halves away from zero ("3" for 2.5).
std::string NumeroGeneral(float valor);
std::string NumeroRedondeado(float valor);
