// SPDX-License-Identifier: MIT
// The save-file codec on the command line, the twin of Perfil.cs:
//   perfil_tool write FILE APODO   writes the known test profile; APODO is corto, ninguno or largo
//   perfil_tool read FILE          reads FILE and prints every member as Name=value
//   perfil_tool formas DIR         writes every valid layout of the known profile (with its
//                                  short nickname) as DIR/NAME.dat
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/CargarYGuardar/FormatoBinario.h"
#include "tests/CargarYGuardar/ArchivoConocido.h"

namespace {

// Puts the save codec on the command line: main picks a mode from the argument count and the first
// word, then runs it straight through. Writing takes a known profile through EscribirDatos to
// Escribir, or hands over the ready-made bytes of the valid layouts; reading takes a file's bytes
// through LeerDatos to Imprimir. Values go to standard output and complaints to standard error.
// The exit status is 0 for success, 1 for a file that could not be opened, decoded or written, and
// 2 for arguments that match no mode.
const char* Booleano(bool valor) {
    return valor ? "true" : "false";
}

// A missing name prints as a bare null, while an empty one prints as two quotes, so the reader of
// the output can tell them apart.
void Imprimir(const DatosAGuardar& d) {
    std::cout << "Monedas=" << d.Monedas << '\n'
              << "AnunciosEliminadosComprado=" << Booleano(d.AnunciosEliminadosComprado) << '\n'
              << "CalidadGrafica=" << d.CalidadGrafica << '\n'
              << "NickNameYaEstablecido=" << Booleano(d.NickNameYaEstablecido) << '\n'
              << "NivelPlayer=" << d.NivelPlayer << '\n'
              << "ExperienciaPlayer=" << d.ExperienciaPlayer << '\n'
              << "NombrePlayer=" << (d.NombrePlayer ? '"' + *d.NombrePlayer + '"' : std::string("null")) << '\n'
              << "ValorAuto=" << d.ValorAuto << '\n';
    for (std::size_t i = 0; i < d.AutoDesbloqueado.size(); ++i) {
        std::cout << "Auto" << i << "Desbloqueado=" << Booleano(d.AutoDesbloqueado[i]) << '\n';
    }
}

// The match is exact. An unknown word gives nullopt, which main uses to turn the command line
// down.
std::optional<Apodo> ApodoLlamado(std::string_view nombre) {
    if (nombre == "corto") return Apodo::Corto;
    if (nombre == "ninguno") return Apodo::Ninguno;
    if (nombre == "largo") return Apodo::Largo;
    return std::nullopt;
}

bool Escribir(const std::string& ruta, const std::vector<std::uint8_t>& bytes) {
    std::ofstream archivo(ruta, std::ios::binary);
    archivo.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One test covers opening, writing and flushing: a stream that failed to open stays failed
    // through write. Without the flush, bytes still in the buffer could fail only in the
    // destructor, where nobody would hear of it.
    if (!archivo.flush()) {
        std::cerr << ruta << ": cannot write\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // Checking the nickname here is what allows the dereference below; an unknown one falls
    // through to the usage text.
    if (args.size() == 3 && args[0] == "write" && ApodoLlamado(args[2])) {
        return Escribir(std::string(args[1]), EscribirDatos(PerfilConocido(*ApodoLlamado(args[2])))) ? 0 : 1;
    }
    if (args.size() == 2 && args[0] == "formas") {
        for (const archivo::Forma& forma : archivo::FormasValidas()) {
            // The first failure ends the run. DIR has to exist already, since an ofstream creates
            // no folders.
            if (!Escribir(std::string(args[1]) + "/" + forma.nombre + ".dat", forma.bytes)) return 1;
        }
        return 0;
    }
    if (args.size() == 2 && args[0] == "read") {
        std::ifstream archivo(std::string(args[1]), std::ios::binary);
        if (!archivo) {
            std::cerr << args[1] << ": cannot open\n";
            return 1;
        }
        // The extra parentheses keep this from being parsed as a function declaration. Stream
        // buffer iterators take every byte as it is, whitespace included.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(archivo)),
                                              std::istreambuf_iterator<char>());
        const LecturaDatos lectura = LeerDatos(bytes);
        if (!lectura.datos) {
            std::cerr << args[1] << ": " << lectura.error << '\n';
            return 1;
        }
        Imprimir(*lectura.datos);
        return 0;
    }
    std::cerr << "usage: perfil_tool write FILE corto|ninguno|largo | read FILE | formas DIR\n";
    return 2;
}
