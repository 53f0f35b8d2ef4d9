// SPDX-License-Identifier: MIT
#include "Scripts/Ajustes.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"

namespace {

engine::Storage* Almacen() {
    // Without a storage service the settings live in memory for this run.
    static engine::MemoryStorage enMemoria;
    engine::Storage* s = engine::Motor().services().storage;
    return s ? s : &enMemoria;
}

std::string Ruta() {
    return engine::Motor().services().dataFolder + Ajustes::kArchivo;
}

}  // namespace

void Ajustes::Predeterminados() {
    DestellosReducidos = false;
    LucesConFormas = false;
    EscalaInterfaz = 100;
    cargados = false;
    Aplicar();
}

bool Ajustes::Leer(std::string_view texto, std::vector<std::string>& problemas) {
    nlohmann::json j = nlohmann::json::parse(texto, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        problemas.push_back("it is not a table of settings");
        return false;
    }
    auto booleano = [&](const char* nombre, bool& campo) {
        if (!j.contains(nombre)) return;
        if (j[nombre].is_boolean())
            campo = j[nombre].get<bool>();
        else
            problemas.push_back(std::string(nombre) + " is true or false, not " + j[nombre].dump());
    };
    booleano("destellosReducidos", DestellosReducidos);
    booleano("lucesConFormas", LucesConFormas);
    if (j.contains("escalaInterfaz")) {
        const auto& v = j["escalaInterfaz"];
        if (v.is_number_integer() && v.get<std::int64_t>() >= kEscalaMinima && v.get<std::int64_t>() <= kEscalaMaxima)
            EscalaInterfaz = static_cast<std::int32_t>(v.get<std::int64_t>());
        else
            problemas.push_back("escalaInterfaz is a whole percent from " + std::to_string(kEscalaMinima) + " to " +
                                std::to_string(kEscalaMaxima) + ", not " + v.dump());
    }
    for (const auto& [nombre, valor] : j.items())
        if (nombre != "destellosReducidos" && nombre != "lucesConFormas" && nombre != "escalaInterfaz")
            problemas.push_back("there is no setting called '" + nombre + "'");
    return true;
}

std::string Ajustes::ComoTexto() {
    nlohmann::ordered_json j;
    j["destellosReducidos"] = DestellosReducidos;
    j["lucesConFormas"] = LucesConFormas;
    j["escalaInterfaz"] = EscalaInterfaz;
    return j.dump(2) + "\n";
}

void Ajustes::CargarSiHaceFalta() {
    if (cargados) return;
    cargados = true;
    const std::string ruta = Ruta();
    std::vector<std::uint8_t> bytes;
    std::string error;
    switch (Almacen()->ReadFile(ruta, bytes, kTamanoMaximo, error)) {
    case engine::Storage::Read::Missing: break;  // the defaults, until the first change
    case engine::Storage::Read::NotAFile: {
        // Kept aside, so that the next change can write the file again.
        std::string aparte, why;
        engine::Log::Warning("The settings " + ruta + " cannot be read (" + error + "): the defaults are used");
        if (Almacen()->MoveAside(ruta, ".dañado", aparte, why))
            engine::Log::Warning("It was kept as " + aparte);
        else
            engine::Log::Warning("It could not be moved aside (" + why + ")");
        break;
    }
    case engine::Storage::Read::Failed:
        engine::Log::Warning("The settings " + ruta + " cannot be read (" + error + "): the defaults are used");
        break;
    case engine::Storage::Read::Ok: {
        std::vector<std::string> problemas;
        const std::string texto(bytes.begin(), bytes.end());
        if (!Leer(texto, problemas)) {
            engine::Log::Warning("The settings " + ruta + " are broken (" + problemas.front() +
                                 "): the defaults are used");
            DestellosReducidos = false;
            LucesConFormas = false;
            EscalaInterfaz = 100;
            break;
        }
        for (const std::string& p : problemas) engine::Log::Warning("The settings " + ruta + ": " + p);
        break;
    }
    }
    Aplicar();
}

bool Ajustes::Guardar() {
    const std::string texto = ComoTexto();
    std::string error;
    if (Almacen()->WriteFile(Ruta(), std::vector<std::uint8_t>(texto.begin(), texto.end()), error)) return true;
    engine::Log::Error("The settings could not be saved (" + error + ")");
    return false;
}

void Ajustes::Aplicar() {
    engine::Canvas::playerScale = static_cast<float>(EscalaInterfaz) / 100.0f;
}
