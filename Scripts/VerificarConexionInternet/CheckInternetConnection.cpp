// SPDX-License-Identifier: MIT
#include "Scripts/VerificarConexionInternet/CheckInternetConnection.h"

#include "Scripts/VerificarConexionInternet/Direcciones.h"
#include "engine/http.h"
#include "engine/log.h"

// Runs one endless routine from OnStart that requests an address and logs the outcome.
void CheckInternetConnection::Describe(engine::TypeBuilder<CheckInternetConnection>& t) {
    t.routine("VerificarConexion", &CheckInternetConnection::VerificarConexion);
}

void CheckInternetConnection::OnStart() {
    StartRoutine(VerificarConexion());
}

engine::Routine CheckInternetConnection::VerificarConexion() {
    // Chosen once, before the loop, so a changed variable has no effect on a running routine.
    const std::string direccion = DireccionSondeoHttp(engine());
    for (;;) {
        {
            // The inner block ends the request's life before the wait, so none is held while idle.
            engine::HttpRequest pedido = engine::HttpRequest::Get(*this, direccion);
            co_await pedido.Send();
            if (pedido.succeeded())
                engine().log().Info("Hay conexión a Internet");
            else
                engine().log().Warning("No hay conexión a Internet");
        }
        co_await engine::Wait(4.0f);
    }
}
