// SPDX-License-Identifier: MIT
#include "Scripts/VerificarConexionInternet/VerificarConexionInternetScript.h"
#include "Scripts/Faltante.h"

#include "Scripts/Canvas/CanvasScript.h"
#include "Scripts/GameManager.h"
#include "Scripts/VerificarConexionInternet/Direcciones.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/random.h"

VerificarConexionInternetScript::VerificarConexionInternetScript() = default;

void VerificarConexionInternetScript::Describe(engine::TypeBuilder<VerificarConexionInternetScript>& t) {
    using V = VerificarConexionInternetScript;
    t.slot(&Juego::verificarConexionInternetScript);
    t.field("ConectadoRouterDatosMoviles", &V::ConectadoRouterDatosMoviles);
    t.field("HayInternetEnRed", &V::HayInternetEnRed);
    t.method("IniciarCoroutineComprobarSiRedTieneInternet", &V::IniciarCoroutineComprobarSiRedTieneInternet);
    t.method("IniciarCoroutineVerificarWiFiDatosMoviles", &V::IniciarCoroutineVerificarWiFiDatosMoviles);
    t.method("DetenerCoroutineTiempoDeEsperaRespuestaWeb", &V::DetenerCoroutineTiempoDeEsperaRespuestaWeb);
    t.method("OnGameFocusChange", &V::OnGameFocusChange);
    t.routine("ComprobarSiRedTieneInternet", &V::ComprobarSiRedTieneInternet);
    t.routine("TiempoDeEsperaRespuestaWeb", &V::TiempoDeEsperaRespuestaWeb);
    t.routine("VerificarWiFiDatosMoviles", &V::VerificarWiFiDatosMoviles);
}

void VerificarConexionInternetScript::OnCreate() {
    De(engine()).verificarConexionInternetScript = this;
    urlToCheck = DireccionSondeo(engine());
}

void VerificarConexionInternetScript::OnStart() {
    // The engine forgets the listener once this component is gone: that is the
    // unsubscription when it is destroyed.
    engine().OnFocusChanged(*this, [this](bool hasFocus) { OnGameFocusChange(hasFocus); });
    IniciarCoroutineComprobarSiRedTieneInternet();
    IniciarCoroutineVerificarWiFiDatosMoviles();
}

void VerificarConexionInternetScript::IniciarCoroutineComprobarSiRedTieneInternet() {
    if (CoroutineComprobarSiRedTieneInternet) StopRoutine(CoroutineComprobarSiRedTieneInternet);
    CoroutineComprobarSiRedTieneInternet = StartRoutine(ComprobarSiRedTieneInternet());
}

void VerificarConexionInternetScript::IniciarCoroutineVerificarWiFiDatosMoviles() {
    if (CoroutineVerificarWiFiDatosMoviles) StopRoutine(CoroutineVerificarWiFiDatosMoviles);
    CoroutineVerificarWiFiDatosMoviles = StartRoutine(VerificarWiFiDatosMoviles());
}

void VerificarConexionInternetScript::DetenerCoroutineTiempoDeEsperaRespuestaWeb() {
    if (CoroutineTiempoDeEsperaRespuestaWeb) StopRoutine(CoroutineTiempoDeEsperaRespuestaWeb);
}

// One probe about every 10 s, counted from the end of the one before.
engine::Routine VerificarConexionInternetScript::ComprobarSiRedTieneInternet() {
    for (;;) {
        co_await engine::Wait(engine().random().Range(9.4f, 10.6f));
        // No internet until this probe says otherwise, even while it is on its way.
        HayInternetEnRed = false;
        engine::HttpRequest pedido = engine::HttpRequest::Get(*this, urlToCheck);
        // A new watchdog for this probe; one that an earlier probe started keeps ticking.
        CoroutineTiempoDeEsperaRespuestaWeb = StartRoutine(TiempoDeEsperaRespuestaWeb());
        co_await pedido.Send();
        if (!pedido.succeeded()) {
            engine().log().Error("No hay conexión a Internet: " + pedido.error());
            HayInternetEnRed = false;
            // A fresh probe routine takes over; this one ends here, its request with it.
            IniciarCoroutineComprobarSiRedTieneInternet();
            co_return;
        }
        engine().log().Info("Conexión a Internet establecida");
        HayInternetEnRed = true;
        DetenerCoroutineTiempoDeEsperaRespuestaWeb();
        ContadorVolverAlMenu = 0;
        IniciarCoroutineVerificarWiFiDatosMoviles();
        MostrarPanelConexionInterrumpida(false);
    }
}

// Every 10 s without internet is a miss; the third sends the player back to the menu.
engine::Routine VerificarConexionInternetScript::TiempoDeEsperaRespuestaWeb() {
    for (;;) {
        co_await engine::Wait(10.0f);
        ContadorVolverAlMenu += 1;
        if (HayInternetEnRed) continue;
        engine().log().Error("No hay Conexión a Internet");
        // The poll would hide the panel again; only a probe that succeeds restarts it.
        // The handle keeps its value.
        engine().StopRoutine(CoroutineVerificarWiFiDatosMoviles);
        MostrarPanelConexionInterrumpida(true);
        if (ContadorVolverAlMenu >= 3) {
            if (GameManager* gm = GameManager::De(engine()).gameManager.get())
                gm->VoverAlMenu();
            else
                Avisar(*this, "the scene has no GameManager to return to the menu");
        }
    }
}

engine::Routine VerificarConexionInternetScript::VerificarWiFiDatosMoviles() {
    for (;;) {
        co_await engine::Wait(3.0f);
        ConectadoRouterDatosMoviles = engine::CurrentReachability(engine()) != engine::NetworkReach::NotReachable;
        MostrarPanelConexionInterrumpida(!ConectadoRouterDatosMoviles);
    }
}

void VerificarConexionInternetScript::OnGameFocusChange(bool hasFocus) {
    // Switched off for a local race, perhaps after its own start had already listened:
    // a local race never ends on a focus change.
    if (!IsActiveAndEnabled()) return;
    if (hasFocus) {
        engine().log().Info("¡El juego ha recuperado el foco, se detubo la expulsion");
        return;
    }
    engine().log().Info("Se perdio el enfoque");
    if (GameManager* gm = GameManager::De(engine()).gameManager.get())
        gm->VoverAlMenuPerdiendoElEnfoque();
    else
        Avisar(*this, "the scene has no GameManager to return to the menu");
}

void VerificarConexionInternetScript::MostrarPanelConexionInterrumpida(bool visible) {
    if (CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get())
        Mostrar(engine(), canvas->PanelConexionInterrumpida, visible);
    else
        Avisar(*this, "the scene has no CanvasScript for PanelConexionInterrumpida");
}
