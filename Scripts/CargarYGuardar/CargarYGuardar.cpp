// SPDX-License-Identifier: MIT
#include "Scripts/CargarYGuardar/CargarYGuardar.h"

#include "Scripts/Canvas/AvisoEnPantalla.h"
#include "Scripts/CargarYGuardar/FormatoBinario.h"
#include "Scripts/GameManager.h"
#include "engine/log.h"

void CargarYGuardar::Describe(engine::TypeBuilder<CargarYGuardar>& t) {
    t.field("rutaArchivo", &CargarYGuardar::rutaArchivo);
    t.global("primeraVez", &primeraVez);
}

engine::Storage& CargarYGuardar::Almacen() {
    // Without a storage service the profile lives in memory for this run.
    static engine::MemoryStorage enMemoria;
    engine::Storage* s = engine::Motor().services().storage;
    return s ? *s : enMemoria;
}

void CargarYGuardar::OnCreate() {
    rutaArchivo = engine::Motor().services().dataFolder + "/datos.dat";
    if (primeraVez) {
        Cargar();
        primeraVez = false;
    }
}

void CargarYGuardar::PerfilNuevo() {
    GameManager::Monedas = 0;
    GameManager::AnunciosEliminadosComprado = false;
    GameManager::NickNameYaEstablecido = false;
    GameManager::CalidadGrafica = 1;
    GameManager::NivelPlayer = 1;
    GameManager::ExperienciaPlayer = GameManager::kExperienciaPorNivel;
    GameManager::NombrePlayer = "Apodo";
    GameManager::ValorAuto = 0;
    GameManager::AutoDesbloqueado.fill(false);
}

void CargarYGuardar::Cargar() {
    std::vector<std::uint8_t> bytes;
    std::string error;
    switch (Almacen().ReadFile(rutaArchivo, bytes, kTamanoMaximoPerfil, error)) {
    case engine::Storage::Read::Missing:
        PerfilNuevo();  // the first save writes the file
        return;
    case engine::Storage::Read::NotAFile:
    case engine::Storage::Read::Failed: break;
    case engine::Storage::Read::Ok: {
        const LecturaDatos lectura = LeerDatos(bytes);
        if (lectura.datos) {
            const DatosAGuardar& d = *lectura.datos;
            // Taken as stored, without range checks.
            GameManager::Monedas = d.Monedas;
            GameManager::AnunciosEliminadosComprado = d.AnunciosEliminadosComprado;
            GameManager::CalidadGrafica = d.CalidadGrafica;
            GameManager::NickNameYaEstablecido = d.NickNameYaEstablecido;
            GameManager::NivelPlayer = d.NivelPlayer;
            GameManager::ExperienciaPlayer = d.ExperienciaPlayer;
            GameManager::NombrePlayer = d.NombrePlayer;
            GameManager::ValorAuto = d.ValorAuto;
            GameManager::AutoDesbloqueado = d.AutoDesbloqueado;
            return;
        }
        error = rutaArchivo + ": " + lectura.error;
        break;
    }
    }
    // A file we cannot read is never lost: it moves aside under a new name, and the
    // player starts from a new profile.
    engine::Log::Error("The profile could not be read (" + error + ")");
    std::string aparte, why;
    if (Almacen().MoveAside(rutaArchivo, ".dañado", aparte, why)) {
        engine::Log::Error("The unreadable profile was kept as " + aparte + "; starting a new profile");
        perfilApartado = aparte.substr(aparte.rfind('/') + 1);
    } else {
        guardadoBloqueado = true;
        engine::Log::Error("The unreadable profile could not be moved aside (" + why +
                           "); it is left as it is and this run will not save");
    }
    PerfilNuevo();
}

CargarYGuardar::DatosAGuardar CargarYGuardar::DesdeElPerfil() {
    DatosAGuardar d;
    d.Monedas = GameManager::Monedas;
    d.AnunciosEliminadosComprado = GameManager::AnunciosEliminadosComprado;
    d.CalidadGrafica = GameManager::CalidadGrafica;
    d.NickNameYaEstablecido = GameManager::NickNameYaEstablecido;
    d.NivelPlayer = GameManager::NivelPlayer;
    d.ExperienciaPlayer = GameManager::ExperienciaPlayer;
    d.NombrePlayer = GameManager::NombrePlayer;
    d.ValorAuto = GameManager::ValorAuto;
    d.AutoDesbloqueado = GameManager::AutoDesbloqueado;
    return d;
}

void CargarYGuardar::Guardar(GameManager*) {
    if (guardadoBloqueado) {
        engine::Log::Warning("The profile was not saved: " + rutaArchivo + " holds a profile that could not be read");
        Avisar(kNoSeGuardo);
        return;
    }
    std::string error;
    // A failed write keeps the profile in memory; the next save tries again.
    if (!Almacen().WriteFile(rutaArchivo, EscribirDatos(DesdeElPerfil()), error)) {
        engine::Log::Error("The profile could not be saved (" + error + ")");
        Avisar(kNoSeGuardo);
    }
}
