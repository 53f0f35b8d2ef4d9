// The save-file codec on the command line, the twin of Perfil.cs:
//   perfil_tool write FILE [sin-nombre]   writes the known test profile (without nickname if asked)
//   perfil_tool read FILE                 reads FILE and prints every member as Name=value
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/CargarYGuardar/FormatoBinario.h"
#include "tests/CargarYGuardar/PerfilConocido.h"

namespace {

const char* Booleano(bool valor) { return valor ? "true" : "false"; }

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

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if ((args.size() == 2 || args.size() == 3) && args[0] == "write") {
        const bool conNombre = !(args.size() == 3 && args[2] == "sin-nombre");
        const std::vector<std::uint8_t> bytes = EscribirDatos(PerfilConocido(conNombre));
        std::ofstream archivo(std::string(args[1]), std::ios::binary);
        archivo.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!archivo.flush()) {
            std::cerr << args[1] << ": cannot write\n";
            return 1;
        }
        return 0;
    }
    if (args.size() == 2 && args[0] == "read") {
        std::ifstream archivo(std::string(args[1]), std::ios::binary);
        if (!archivo) {
            std::cerr << args[1] << ": cannot open\n";
            return 1;
        }
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(archivo)), std::istreambuf_iterator<char>());
        const LecturaDatos lectura = LeerDatos(bytes);
        if (!lectura.datos) {
            std::cerr << args[1] << ": " << lectura.error << '\n';
            return 1;
        }
        Imprimir(*lectura.datos);
        return 0;
    }
    std::cerr << "usage: perfil_tool write FILE [sin-nombre] | read FILE\n";
    return 2;
}
