// SPDX-License-Identifier: MIT
#include "Scripts/VerificarConexionInternet/Direcciones.h"

#include <cstdlib>
#include <string_view>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

bool EsDireccionWeb(std::string_view d) {
    const std::string_view esquema = d.starts_with("https://") ? "https://" : "http://";
    if (!d.starts_with(esquema) || d.size() <= esquema.size() || d[esquema.size()] == '/' || d.size() > 2048)
        return false;
    // Unsigned, since where char is signed the bytes from 0x80 up would be negative and refused as
    // control characters.
    for (unsigned char c : d)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

// The last address refused in this game, so that it is told once.
struct Dicha {
    std::string direccion;
};

std::string Elegir(engine::Engine& e, const char* variable, const char* fija) {
    const char* dada = std::getenv(variable);
    if (!dada || !*dada) return fija;
    if (EsDireccionWeb(dada)) return dada;
    // Whoever set it meant the game not to ask the public address: it stays offline, and
    // says so once for each address refused.
    std::string& dicha = e.Estado<Dicha>().direccion;
    if (dicha != dada) {
        dicha = dada;
        e.log().Warning(std::string(variable) + " is no http or https address ('" + dada +
                        "'); the game stays offline and its probe asks nothing");
    }
    return {};
}

}  // namespace

std::string DireccionSondeo(engine::Engine& e) {
    return Elegir(e, "CINCO_PROBE_URL", CINCO_SONDEO);
}

std::string DireccionSondeoHttp(engine::Engine& e) {
    return Elegir(e, "CINCO_PROBE_HTTP_URL", CINCO_SONDEO_HTTP);
}
