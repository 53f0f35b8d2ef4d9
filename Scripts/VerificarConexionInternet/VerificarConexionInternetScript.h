// SPDX-License-Identifier: MIT
#pragma once
// The connectivity monitor of an online race. It polls the device's reachability every
// 3 s and probes the web about every 10 s, each probe with a watchdog that counts a miss
// every 10 s while no probe has succeeded; it shows the interrupted-connection panel
// while the connection is down, and sends the player back to the menu when the misses
// reach three, or at once when the game loses the focus. A local race switches its
// object off at the start, and then it does nothing at all.
#include <cstdint>
#include <string>

#include "engine/engine.h"

class VerificarConexionInternetScript : public engine::Component {
public:
    // What of it lasts for the whole game: its instance slot.
    struct Juego {
        engine::Slot<VerificarConexionInternetScript> verificarConexionInternetScript;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }

private:
    std::string urlToCheck;

public:
    bool ConectadoRouterDatosMoviles = false;
    bool HayInternetEnRed = false;

private:
    engine::RoutineHandle CoroutineComprobarSiRedTieneInternet;
    std::int32_t ContadorVolverAlMenu = 0;
    engine::RoutineHandle CoroutineTiempoDeEsperaRespuestaWeb;
    engine::RoutineHandle CoroutineVerificarWiFiDatosMoviles;

public:
    VerificarConexionInternetScript();
    static void Describe(engine::TypeBuilder<VerificarConexionInternetScript>& t);
    void OnCreate() override;
    void OnStart() override;

    void IniciarCoroutineComprobarSiRedTieneInternet();
    void IniciarCoroutineVerificarWiFiDatosMoviles();
    void DetenerCoroutineTiempoDeEsperaRespuestaWeb();
    engine::Routine ComprobarSiRedTieneInternet();
    engine::Routine TiempoDeEsperaRespuestaWeb();
    engine::Routine VerificarWiFiDatosMoviles();
    void OnGameFocusChange(bool hasFocus);

    // The run-time state, read by the tests.
    std::int32_t contadorVolverAlMenu() const { return ContadorVolverAlMenu; }
    const std::string& direccion() const { return urlToCheck; }

private:
    void MostrarPanelConexionInterrumpida(bool visible);
};
