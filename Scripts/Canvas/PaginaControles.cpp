// SPDX-License-Identifier: MIT
#include "Scripts/Canvas/PaginaControles.h"

#include "engine/ui.h"

// Draws the key table into the rows of a page and passes the player's choices back to it. The
// button methods only tell the table to listen or to restore; they write no text themselves.
// OnFrame notices through the table's change counter that something moved, then rewrites the rows
// and picks the notice under them. The table comes from the engine's services and may be null, so
// each use checks it.
engine::KeyTable* PaginaControles::Tabla() {
    return engine().services().keys;
}

void PaginaControles::Describe(engine::TypeBuilder<PaginaControles>& t) {
    t.field("Boton", &PaginaControles::Boton);
    t.field("Pagina", &PaginaControles::Pagina);
    t.method("ControlesEscucharTeclado", &PaginaControles::ControlesEscucharTeclado);
    t.method("ControlesEscucharMando", &PaginaControles::ControlesEscucharMando);
    t.method("ControlesRestaurar", &PaginaControles::ControlesRestaurar);
}

std::string PaginaControles::Esperando(const std::string& accion, bool mando) {
    return mando ? "Pulsa el botón del mando para «" + accion + "» (Esc cancela)"
                 : "Pulsa la tecla para «" + accion + "» (Esc cancela)";
}

std::string PaginaControles::Intercambio(const std::string& tecla, const std::string& de, const std::string& queda) {
    return "«" + tecla + "» era de «" + de + "», que ahora usa «" + queda + "»";
}

void PaginaControles::OnStart() {
    if (Boton && !Tabla()) Boton->SetActive(false);
}

// A path that is not found, or has no Label, is skipped silently. An equal text is not assigned
// again.
void PaginaControles::Texto(const std::string& path, const std::string& text) {
    engine::Object* o = Pagina ? Pagina->Find(path) : nullptr;
    engine::Label* l = o ? o->GetComponent<engine::Label>() : nullptr;
    if (l && l->text != text) l->text = text;
}

void PaginaControles::OnFrame() {
    if (!Pagina || !Pagina->activeInHierarchy()) {
        // Forgetting the page was shown makes the next opening rewrite it, even if the change
        // counter has not moved meanwhile.
        mostrada_ = false;
        return;
    }
    engine::KeyTable* tabla = Tabla();
    // The rows are written when the page opens and at each change of the table only.
    const std::uint64_t cambios = tabla ? tabla->changes() : 0;
    if (mostrada_ && cambios == cambios_) return;
    mostrada_ = true;
    cambios_ = cambios;
    const std::vector<engine::KeyTable::Row> filas = tabla ? tabla->Rows() : std::vector<engine::KeyTable::Row>{};
    for (int i = 0; i < kFilas; ++i) {
        const std::string fila = "TarjetaControles/Fila" + std::to_string(i);
        engine::Object* o = Pagina->Find(fila);
        if (!o) continue;
        // Rows beyond the table are switched off: with 5 entries, i = 5 to 7 give false and Fila5
        // to Fila7 are hidden.
        const bool hay = i < static_cast<int>(filas.size());
        if (o->activeSelf() != hay) o->SetActive(hay);
        if (!hay) continue;
        const engine::KeyTable::Row& r = filas[static_cast<std::size_t>(i)];
        Texto(fila + "/Accion", r.action);
        Texto(fila + "/Teclas/TextoTeclas", r.keys.empty() ? kNinguna : r.keys);
        Texto(fila + "/Mando/TextoMando", r.pad.empty() ? kNinguna : r.pad);
    }
    std::string aviso = kAyuda;
    if (tabla) {
        const engine::KeyTable::Listening l = tabla->listening();
        const engine::KeyTable::Exchanged s = tabla->lastExchange();
        // The order sets the priority: a row waiting for input hides the restored notice, which
        // hides the last exchange. Row indices from the table are checked against filas before
        // use.
        if (l.on && l.row < filas.size())
            aviso = Esperando(filas[l.row].action, l.pad);
        else if (restaurados_)
            aviso = kRestaurados;
        else if (s.happened && s.from < filas.size())
            aviso = Intercambio(s.key, filas[s.from].action, s.given.empty() ? kNinguna : s.given);
    }
    Texto("TarjetaControles/Aviso", aviso);
}

void PaginaControles::Escuchar(std::int32_t fila, bool mando) {
    engine::KeyTable* tabla = Tabla();
    // The sign is checked before the cast to size_t, where -1 would become a huge index.
    if (!tabla || fila < 0 || fila >= kFilas) return;
    restaurados_ = false;
    tabla->Listen(static_cast<std::size_t>(fila), mando);
}

void PaginaControles::ControlesEscucharTeclado(std::int32_t fila) {
    Escuchar(fila, false);
}

void PaginaControles::ControlesEscucharMando(std::int32_t fila) {
    Escuchar(fila, true);
}

void PaginaControles::ControlesRestaurar() {
    if (engine::KeyTable* tabla = Tabla()) {
        tabla->RestoreDefaults();
        // Stays set until Escuchar starts listening on a row, so an earlier exchange is not
        // announced again after a restore.
        restaurados_ = true;
    }
}
