// SPDX-License-Identifier: MIT
#include "Scripts/Ajustes.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"

namespace {

// Without a storage service the settings live in memory for this game.
struct EnMemoria {
    engine::MemoryStorage archivos;
};

// Reads and writes both go through this choice, so settings saved without a service land in the
// same memory store that a read uses. The pointer is borrowed and is not null.
engine::Storage* Almacen(engine::Engine& e) {
    engine::Storage* s = e.services().storage;
    return s ? s : &e.Estado<EnMemoria>().archivos;
}

std::string Ruta(engine::Engine& e) {
    // kArchivo brings its own slash, so a folder "perfil" gives "perfil/ajustes.json".
    return e.services().dataFolder + Ajustes::kArchivo;
}

}  // namespace

Ajustes::Juego& Ajustes::De(engine::Engine& e) {
    return e.Estado<Juego>();
}

bool Ajustes::Leer(Juego& ajustes, std::string_view texto, std::vector<std::string>& problemas) {
    // The last argument turns parse exceptions off: malformed text comes back as a discarded
    // value, tested next.
    nlohmann::json j = nlohmann::json::parse(texto, nullptr, false);
    // Valid JSON that is not an object, such as [] or 80, is refused too. A false return comes
    // with one problem added, which CargarSiHaceFalta relies on when it takes the front of the
    // list.
    if (j.is_discarded() || !j.is_object()) {
        problemas.push_back("it is not a table of settings");
        return false;
    }
    // A missing key is silent and a wrong type is a problem; in both cases the field keeps the
    // value it had. Numbers are not converted, so 1 does not count as true.
    auto booleano = [&](const char* nombre, bool& campo) {
        if (!j.contains(nombre)) return;
        if (j[nombre].is_boolean())
            campo = j[nombre].get<bool>();
        else
            problemas.push_back(std::string(nombre) + " is true or false, not " + j[nombre].dump());
    };
    booleano("destellosReducidos", ajustes.DestellosReducidos);
    booleano("lucesConFormas", ajustes.LucesConFormas);
    if (j.contains("escalaInterfaz")) {
        const auto& v = j["escalaInterfaz"];
        // The range is checked in 64 bits before narrowing: 4294967396 would otherwise shrink to
        // 100 and pass. Both limits are accepted, so 80 and 150 pass and 151 does not; 100.0 is
        // refused because it is not stored as an integer.
        if (v.is_number_integer() && v.get<std::int64_t>() >= kEscalaMinima && v.get<std::int64_t>() <= kEscalaMaxima)
            ajustes.EscalaInterfaz = static_cast<std::int32_t>(v.get<std::int64_t>());
        else
            problemas.push_back("escalaInterfaz is a whole percent from " + std::to_string(kEscalaMinima) + " to " +
                                std::to_string(kEscalaMaxima) + ", not " + v.dump());
    }
    // Unknown names are reported without failing the read. The next save drops them, since
    // ComoTexto writes only the known settings.
    for (const auto& [nombre, valor] : j.items())
        if (nombre != "destellosReducidos" && nombre != "lucesConFormas" && nombre != "escalaInterfaz")
            problemas.push_back("there is no setting called '" + nombre + "'");
    return true;
}

std::string Ajustes::ComoTexto(const Juego& ajustes) {
    // The ordered type keeps the keys in the order they are added here; the plain one would sort
    // them by name.
    nlohmann::ordered_json j;
    j["destellosReducidos"] = ajustes.DestellosReducidos;
    j["lucesConFormas"] = ajustes.LucesConFormas;
    j["escalaInterfaz"] = ajustes.EscalaInterfaz;
    return j.dump(2) + "\n";
}

void Ajustes::CargarSiHaceFalta(engine::Engine& e) {
    Juego& ajustes = De(e);
    if (ajustes.cargados) return;
    // Set before the read, so a failure is not tried again and its warning is not repeated on
    // later calls.
    ajustes.cargados = true;
    const std::string ruta = Ruta(e);
    std::vector<std::uint8_t> bytes;
    std::string error;
    switch (Almacen(e)->ReadFile(ruta, bytes, kTamanoMaximo, error)) {
    case engine::Storage::Read::Missing: break;  // the defaults, until the first change
    case engine::Storage::Read::NotAFile: {
        // Kept aside, so that the next change can write the file again.
        std::string aparte, why;
        e.log().Warning("The settings " + ruta + " cannot be read (" + error + "): the defaults are used");
        if (Almacen(e)->MoveAside(ruta, ".dañado", aparte, why))
            e.log().Warning("It was kept as " + aparte);
        else
            e.log().Warning("It could not be moved aside (" + why + ")");
        break;
    }
    case engine::Storage::Read::Failed:
        e.log().Warning("The settings " + ruta + " cannot be read (" + error + "): the defaults are used");
        break;
    case engine::Storage::Read::Ok: {
        std::vector<std::string> problemas;
        const std::string texto(bytes.begin(), bytes.end());
        if (!Leer(ajustes, texto, problemas)) {
            e.log().Warning("The settings " + ruta + " are broken (" + problemas.front() + "): the defaults are used");
            // These repeat the initial values in Juego, and the two places have to change
            // together.
            ajustes.DestellosReducidos = false;
            ajustes.LucesConFormas = false;
            ajustes.EscalaInterfaz = 100;
            break;
        }
        for (const std::string& p : problemas) e.log().Warning("The settings " + ruta + ": " + p);
        break;
    }
    }
    // Every outcome of the read arrives here, so the interface gets its scale even when there is
    // no file.
    Aplicar(e);
}

// A failed write leaves the settings in memory unchanged. Saving does not touch the interface; a
// new scale reaches it through Aplicar.
bool Ajustes::Guardar(engine::Engine& e) {
    const std::string texto = ComoTexto(De(e));
    std::string error;
    if (Almacen(e)->WriteFile(Ruta(e), std::vector<std::uint8_t>(texto.begin(), texto.end()), error)) return true;
    e.log().Error("The settings could not be saved (" + error + ")");
    return false;
}

void Ajustes::Aplicar(engine::Engine& e) {
    // The cast comes before the division: 80 gives 0.8 and 150 gives 1.5, where whole-number
    // division would give 0 and 1.
    e.ui().playerScale = static_cast<float>(De(e).EscalaInterfaz) / 100.0f;
}
