// SPDX-License-Identifier: MIT
#pragma once
// The settings' Controles page: every action with its keys and gamepad buttons, from the
// front end's key table. A row's key or button, once chosen, waits for the new one; a key
// another action had is exchanged, and the page says so; "Restaurar valores
// predeterminados" brings the defaults back. Without a key table (no keyboard, no
// gamepad) the page says so and its button is not offered.
//
// It stands on the canvas. `Pagina` is the page's panel: rows "Fila0".."Fila7" of its card
// "TarjetaControles", each with "Accion", "Teclas" and "Mando" (their captions "Texto" +
// name), and the card's "Aviso".
#include <string>

#include "engine/engine.h"

class PaginaControles : public engine::Component {
public:
    static constexpr int kFilas = 8;
    // The settings' button that opens the page, hidden when there is nothing to change.
    engine::Ref<engine::Object> Boton;
    engine::Ref<engine::Object> Pagina;

    static void Describe(engine::TypeBuilder<PaginaControles>& t);
    void OnStart() override;
    void OnFrame() override;

    void ControlesEscucharTeclado(std::int32_t fila);
    void ControlesEscucharMando(std::int32_t fila);
    void ControlesRestaurar();

    // The texts of the page, in one place.
    static std::string Esperando(const std::string& accion, bool mando);
    static std::string Intercambio(const std::string& tecla, const std::string& de, const std::string& queda);
    static constexpr const char* kNinguna = "—";
    static constexpr const char* kRestaurados = "Se restauraron los valores predeterminados";
    static constexpr const char* kAyuda = "Elige una tecla o un botón para cambiarlo";

private:
    engine::KeyTable* Tabla();
    void Escuchar(std::int32_t fila, bool mando);
    void Texto(const std::string& path, const std::string& text);
    bool restaurados_ = false;
    bool mostrada_ = false;      // its rows written since it opened
    std::uint64_t cambios_ = 0;  // the table's changes they show
};
