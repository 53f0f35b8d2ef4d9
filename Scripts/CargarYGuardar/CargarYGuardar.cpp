// SPDX-License-Identifier: MIT
#include "Scripts/CargarYGuardar/CargarYGuardar.h"

#include "Scripts/Canvas/AvisoEnPantalla.h"
#include "Scripts/CargarYGuardar/FormatoBinario.h"
#include "Scripts/GameManager.h"
#include "engine/log.h"

// Moves the player's profile between GameManager's shared state and a file in the data folder. The
// first instance created loads it; saving copies the whole state into a record, encodes it and
// writes it through the same storage. A file that cannot be read or decoded is set aside and a new
// profile begins. If even that fails, a game-wide flag makes Guardar refuse to write.
void CargarYGuardar::Describe(engine::TypeBuilder<CargarYGuardar>& t) {
    t.field("rutaArchivo", &CargarYGuardar::rutaArchivo);
    t.global("primeraVez", &Juego::primeraVez);
}

namespace {
// Without a storage service the profile lives in memory for this game.
struct EnMemoria {
    engine::MemoryStorage archivos;
};
}  // namespace

engine::Storage& CargarYGuardar::Almacen(engine::Engine& e) {
    engine::Storage* s = e.services().storage;
    return s ? *s : e.Estado<EnMemoria>().archivos;
}

void CargarYGuardar::OnCreate() {
    rutaArchivo = engine().services().dataFolder + "/datos.dat";
    // The path is set first because Cargar reads it. Later instances skip the load, which would
    // replace the profile in memory with the one last saved.
    if (De(engine()).primeraVez) {
        Cargar();
        De(engine()).primeraVez = false;
    }
}

// Resets only the state in memory; the disk is untouched until Guardar runs.
void CargarYGuardar::PerfilNuevo(engine::Engine& e) {
    GameManager::Juego& perfil = GameManager::De(e);
    perfil.Monedas = 0;
    perfil.AnunciosEliminadosComprado = false;
    perfil.NickNameYaEstablecido = false;
    perfil.CalidadGrafica = 1;
    perfil.NivelPlayer = 1;
    perfil.ExperienciaPlayer = GameManager::kExperienciaPorNivel;
    perfil.NombrePlayer = "Apodo";
    perfil.ValorAuto = 0;
    perfil.AutoDesbloqueado.fill(false);
}

void CargarYGuardar::Cargar() {
    GameManager::Juego& perfil = GameManager::De(engine());
    std::vector<std::uint8_t> bytes;
    std::string error;
    // A missing file is a normal first launch and returns without an error. The other failures
    // leave the switch with error filled for the log and go on to the recovery below.
    switch (Almacen(engine()).ReadFile(rutaArchivo, bytes, kTamanoMaximoPerfil, error)) {
    case engine::Storage::Read::Missing:
        PerfilNuevo(engine());  // the first save writes the file
        return;
    case engine::Storage::Read::NotAFile:
    case engine::Storage::Read::Failed: break;
    case engine::Storage::Read::Ok: {
        const LecturaDatos lectura = LeerDatos(bytes);
        if (lectura.datos) {
            const DatosAGuardar& d = *lectura.datos;
            // Taken as stored, without range checks.
            perfil.Monedas = d.Monedas;
            perfil.AnunciosEliminadosComprado = d.AnunciosEliminadosComprado;
            perfil.CalidadGrafica = d.CalidadGrafica;
            perfil.NickNameYaEstablecido = d.NickNameYaEstablecido;
            perfil.NivelPlayer = d.NivelPlayer;
            perfil.ExperienciaPlayer = d.ExperienciaPlayer;
            perfil.NombrePlayer = d.NombrePlayer;
            perfil.ValorAuto = d.ValorAuto;
            perfil.AutoDesbloqueado = d.AutoDesbloqueado;
            return;
        }
        error = rutaArchivo + ": " + lectura.error;
        break;
    }
    }
    // A file we cannot read is never lost: it moves aside under a new name, and the
    // player starts from a new profile.
    engine().log().Error("The profile could not be read (" + error + ")");
    std::string aparte, why;
    if (Almacen(engine()).MoveAside(rutaArchivo, ".dañado", aparte, why)) {
        engine().log().Error("The unreadable profile was kept as " + aparte + "; starting a new profile");
        // Keeps only the file name: "a/b.dat" gives "b.dat". Without a slash, rfind returns npos,
        // npos + 1 wraps to 0 and the whole text is kept.
        De(engine()).perfilApartado = aparte.substr(aparte.rfind('/') + 1);
    } else {
        De(engine()).guardadoBloqueado = true;
        engine().log().Error("The unreadable profile could not be moved aside (" + why +
                             "); it is left as it is and this run will not save");
    }
    // Reached whether or not the file could be moved, so the game has a usable profile either way.
    PerfilNuevo(engine());
}

// Must copy the same fields that Cargar restores: one left out here would be saved with the
// record's default, such as CalidadGrafica 0 where a new profile has 1.
CargarYGuardar::DatosAGuardar CargarYGuardar::DesdeElPerfil(engine::Engine& e) {
    const GameManager::Juego& perfil = GameManager::De(e);
    DatosAGuardar d;
    d.Monedas = perfil.Monedas;
    d.AnunciosEliminadosComprado = perfil.AnunciosEliminadosComprado;
    d.CalidadGrafica = perfil.CalidadGrafica;
    d.NickNameYaEstablecido = perfil.NickNameYaEstablecido;
    d.NivelPlayer = perfil.NivelPlayer;
    d.ExperienciaPlayer = perfil.ExperienciaPlayer;
    d.NombrePlayer = perfil.NombrePlayer;
    d.ValorAuto = perfil.ValorAuto;
    d.AutoDesbloqueado = perfil.AutoDesbloqueado;
    return d;
}

// The argument is ignored, since the profile is read from the engine's shared state. The blocked
// flag is tested before anything is written.
void CargarYGuardar::Guardar(GameManager*) {
    if (De(engine()).guardadoBloqueado) {
        engine().log().Warning("The profile was not saved: " + rutaArchivo + " holds a profile that could not be read");
        Avisar(engine(), kNoSeGuardo);
        return;
    }
    std::string error;
    // A failed write keeps the profile in memory; the next save tries again.
    if (!Almacen(engine()).WriteFile(rutaArchivo, EscribirDatos(DesdeElPerfil(engine())), error)) {
        engine().log().Error("The profile could not be saved (" + error + ")");
        Avisar(engine(), kNoSeGuardo);
    }
}
