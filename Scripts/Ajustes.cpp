// SPDX-License-Identifier: MIT
#include "Scripts/Ajustes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"

namespace {

// Without a storage service the settings live in memory for this game.
struct EnMemoria {
    engine::MemoryStorage archivos;
};

engine::Storage* Almacen(engine::Engine& e) {
    engine::Storage* s = e.services().storage;
    return s ? s : &e.Estado<EnMemoria>().archivos;
}

std::string Ruta(engine::Engine& e) {
    const engine::Services& s = e.services();
    return (s.configFolder.empty() ? s.dataFolder : s.configFolder) + Ajustes::kArchivo;
}

}  // namespace

Ajustes::Juego& Ajustes::De(engine::Engine& e) {
    return e.Estado<Juego>();
}

bool Ajustes::Leer(Juego& ajustes, std::string_view texto, std::vector<std::string>& problemas) {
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
    booleano("destellosReducidos", ajustes.DestellosReducidos);
    booleano("lucesConFormas", ajustes.LucesConFormas);
    if (j.contains("escalaInterfaz")) {
        const auto& v = j["escalaInterfaz"];
        if (v.is_number_integer() && v.get<std::int64_t>() >= kEscalaMinima && v.get<std::int64_t>() <= kEscalaMaxima)
            ajustes.EscalaInterfaz = static_cast<std::int32_t>(v.get<std::int64_t>());
        else
            problemas.push_back("escalaInterfaz is a whole percent from " + std::to_string(kEscalaMinima) + " to " +
                                std::to_string(kEscalaMaxima) + ", not " + v.dump());
    }
    if (j.contains("idioma")) {
        const auto& v = j["idioma"];
        std::int32_t cual = -1;
        for (std::int32_t i = 0; i < kCuantosIdiomas; ++i)
            if (v.is_string() && v.get<std::string>() == kIdiomas[i]) cual = i;
        if (cual >= 0)
            ajustes.Idioma = cual;
        else
            problemas.push_back("idioma is automatico, es or en, not " + v.dump());
    }
    booleano("sincronizacionVertical", ajustes.SincronizacionVertical);
    // One of the values the settings page offers.
    auto entre = [&](const char* nombre, std::int32_t& campo, const auto& validos, const char* cuales) {
        if (!j.contains(nombre)) return;
        const auto& v = j[nombre];
        if (v.is_number_integer() && std::find(validos.begin(), validos.end(), v.get<std::int64_t>()) != validos.end())
            campo = static_cast<std::int32_t>(v.get<std::int64_t>());
        else
            problemas.push_back(std::string(nombre) + " is one of " + cuales + ", not " + v.dump());
    };
    entre("resolucion3D", ajustes.Resolucion3D, kResoluciones, "0 (Auto), 100, 85, 70 and 50");
    entre("limiteFotogramas", ajustes.LimiteFotogramas, kLimites, "30, 60, 120, 144 and 0 (none)");
    auto volumen = [&](const char* nombre, std::int32_t& campo) {
        if (!j.contains(nombre)) return;
        const auto& v = j[nombre];
        if (v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 100 &&
            v.get<std::int64_t>() % kPasoVolumen == 0)
            campo = static_cast<std::int32_t>(v.get<std::int64_t>());
        else
            problemas.push_back(std::string(nombre) + " is a percent from 0 to 100 in steps of " +
                                std::to_string(kPasoVolumen) + ", not " + v.dump());
    };
    volumen("volumenGeneral", ajustes.VolumenGeneral);
    volumen("volumenEfectos", ajustes.VolumenEfectos);
    volumen("volumenMusica", ajustes.VolumenMusica);
    static constexpr std::string_view kNombres[] = {
        "destellosReducidos",     "lucesConFormas",   "escalaInterfaz", "idioma",         "resolucion3D",
        "sincronizacionVertical", "limiteFotogramas", "volumenGeneral", "volumenEfectos", "volumenMusica"};
    for (const auto& [nombre, valor] : j.items())
        if (std::find(std::begin(kNombres), std::end(kNombres), nombre) == std::end(kNombres))
            problemas.push_back("there is no setting called '" + nombre + "'");
    return true;
}

std::string Ajustes::ComoTexto(const Juego& ajustes) {
    nlohmann::ordered_json j;
    j["destellosReducidos"] = ajustes.DestellosReducidos;
    j["lucesConFormas"] = ajustes.LucesConFormas;
    j["escalaInterfaz"] = ajustes.EscalaInterfaz;
    j["idioma"] = kIdiomas[ajustes.Idioma];
    // How the window draws is written once the player has changed it from its default.
    const Juego predeterminados;
    if (ajustes.Resolucion3D != predeterminados.Resolucion3D) j["resolucion3D"] = ajustes.Resolucion3D;
    if (ajustes.SincronizacionVertical != predeterminados.SincronizacionVertical)
        j["sincronizacionVertical"] = ajustes.SincronizacionVertical;
    if (ajustes.LimiteFotogramas != predeterminados.LimiteFotogramas) j["limiteFotogramas"] = ajustes.LimiteFotogramas;
    j["volumenGeneral"] = ajustes.VolumenGeneral;
    j["volumenEfectos"] = ajustes.VolumenEfectos;
    j["volumenMusica"] = ajustes.VolumenMusica;
    return j.dump(2) + "\n";
}

void Ajustes::CargarSiHaceFalta(engine::Engine& e) {
    Juego& ajustes = De(e);
    if (ajustes.cargados) return;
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
            ajustes = Juego{};
            ajustes.cargados = true;
            break;
        }
        for (const std::string& p : problemas) e.log().Warning("The settings " + ruta + ": " + p);
        break;
    }
    }
    Aplicar(e);
}

bool Ajustes::Guardar(engine::Engine& e) {
    const std::string texto = ComoTexto(De(e));
    std::string error;
    if (Almacen(e)->WriteFile(Ruta(e), std::vector<std::uint8_t>(texto.begin(), texto.end()), error)) return true;
    e.log().Error("The settings could not be saved (" + error + ")");
    return false;
}

void Ajustes::Aplicar(engine::Engine& e) {
    const Juego& a = De(e);
    e.ui().playerScale = static_cast<float>(a.EscalaInterfaz) / 100.0f;
    e.ui().playerLanguage = a.Idioma == 0 ? "" : kIdiomas[a.Idioma];
    e.audio().SetVolumes(static_cast<float>(a.VolumenGeneral) / 100.0f, static_cast<float>(a.VolumenEfectos) / 100.0f,
                         static_cast<float>(a.VolumenMusica) / 100.0f);
}
