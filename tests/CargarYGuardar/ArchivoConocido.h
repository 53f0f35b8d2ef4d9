// SPDX-License-Identifier: MIT
#pragma once
// Save files of the known profile laid out by hand, record by record, to read
// without the writer's help: the file the game writes, and the other layouts
// the format allows for the same record.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/CargarYGuardar/PerfilConocido.h"

namespace archivo {

using namespace std::string_view_literals;
using Bytes = std::vector<std::uint8_t>;

inline Bytes ComoBytes(std::string_view texto) {
    return Bytes(texto.begin(), texto.end());
}
inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes Entero(std::int32_t valor) {
    const auto u = static_cast<std::uint32_t>(valor);
    return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
            static_cast<std::uint8_t>(u >> 24)};
}
// A text with its length prefix: 7-bit groups, low group first.
inline Bytes Texto(std::string_view texto) {
    Bytes prefijo;
    std::size_t longitud = texto.size();
    for (; longitud >= 0x80; longitud >>= 7) prefijo.push_back(static_cast<std::uint8_t>(longitud | 0x80));
    prefijo.push_back(static_cast<std::uint8_t>(longitud));
    return prefijo + ComoBytes(texto);
}

inline constexpr std::string_view kBibliotecaDelJuego =
    "CincoCarriles, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// The ClassWithMembersAndTypes record between its ObjectId and its LibraryId.
inline constexpr std::string_view kClase =
    "\x1C"
    "CargarYGuardar+DatosAGuardar"
    "\x1B\x00\x00\x00"  // class name, MemberCount 27
    "\x07"
    "Monedas"
    "\x1A"
    "AnunciosEliminadosComprado"
    "\x0E"
    "CalidadGrafica"
    "\x15"
    "NickNameYaEstablecido"
    "\x0B"
    "NivelPlayer"
    "\x11"
    "ExperienciaPlayer"
    "\x0C"
    "NombrePlayer"
    "\x09"
    "ValorAuto"
    "\x11"
    "Auto0Desbloqueado"
    "\x11"
    "Auto1Desbloqueado"
    "\x11"
    "Auto2Desbloqueado"
    "\x11"
    "Auto3Desbloqueado"
    "\x11"
    "Auto4Desbloqueado"
    "\x11"
    "Auto5Desbloqueado"
    "\x11"
    "Auto6Desbloqueado"
    "\x11"
    "Auto7Desbloqueado"
    "\x11"
    "Auto8Desbloqueado"
    "\x11"
    "Auto9Desbloqueado"
    "\x12"
    "Auto10Desbloqueado"
    "\x12"
    "Auto11Desbloqueado"
    "\x12"
    "Auto12Desbloqueado"
    "\x12"
    "Auto13Desbloqueado"
    "\x12"
    "Auto14Desbloqueado"
    "\x12"
    "Auto15Desbloqueado"
    "\x12"
    "Auto16Desbloqueado"
    "\x12"
    "Auto17Desbloqueado"
    "\x12"
    "Auto18Desbloqueado"
    // BinaryTypeEnum per member: Primitive (0), String (1) for NombrePlayer
    "\x00\x00\x00\x00\x00\x00\x01\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    // PrimitiveTypeEnum per primitive member: Int32 (8), Boolean (1)
    "\x08\x01\x08\x01\x08\x08\x08"
    "\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01"sv;

// The values of PerfilConocido() before and after the nickname's.
inline constexpr std::string_view kValoresAntesDelApodo = "\x87\xD6\x12\x00"
                                                          "\x01"
                                                          "\x02\x00\x00\x00"
                                                          "\x01"
                                                          "\x11\x00\x00\x00"
                                                          "\xD6\xFF\xFF\xFF"sv;
inline constexpr std::string_view kValoresTrasElApodo =
    "\x00\x00\x01\x00"
    "\x01\x00\x00\x01\x00\x00\x01\x00\x00\x01\x00\x00\x01\x00\x00\x01\x00\x00\x01"sv;

// One record each.
inline Bytes Cabecera(std::int32_t raiz) {  // SerializationHeaderRecord, HeaderId -1, version 1.0
    return Bytes{0x00} + Entero(raiz) + Entero(-1) + Entero(1) + Entero(0);
}
inline Bytes Biblioteca(std::int32_t id, std::string_view nombre = kBibliotecaDelJuego) {
    return Bytes{0x0C} + Entero(id) + Texto(nombre);
}
inline Bytes Cadena(std::int32_t id, std::string_view texto = kApodoCorto) {  // BinaryObjectString
    return Bytes{0x06} + Entero(id) + Texto(texto);
}
inline Bytes Referencia(std::int32_t id) {
    return Bytes{0x09} + Entero(id);
}  // MemberReference
inline Bytes Fin() {
    return {0x0B};
}  // MessageEnd
// The profile record and the values of PerfilConocido(), with `apodo` for the
// nickname's value (records that may stand there).
inline Bytes Clase(std::int32_t id, std::int32_t biblioteca, const Bytes& apodo) {
    return Bytes{0x05} + Entero(id) + ComoBytes(kClase) + Entero(biblioteca) + ComoBytes(kValoresAntesDelApodo) +
        apodo + ComoBytes(kValoresTrasElApodo);
}

// The file the game writes for PerfilConocido(), as BinaryFormatter does.
inline Bytes ComoLoEscribeElJuego() {
    return Cabecera(1) + Biblioteca(2) + Clase(1, 2, Cadena(3)) + Fin();
}

struct Forma {
    const char* nombre;  // also the file name the interop test and the fuzz corpus give it
    Bytes bytes;
};

// Every layout of PerfilConocido() that a reader must take.
inline std::vector<Forma> FormasValidas() {
    return {
        {"escrito", ComoLoEscribeElJuego()},
        {"biblioteca_de_antes",  // the library name earlier saves carry
         Cabecera(1) + Biblioteca(2, "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null") +
             Clase(1, 2, Cadena(3)) + Fin()},
        {"otra_biblioteca",
         Cabecera(1) + Biblioteca(2, "Juego, Version=1.2.3.4, Culture=neutral, PublicKeyToken=0123456789abcdef") +
             Clase(1, 2, Cadena(3)) + Fin()},
        {"otros_ids", Cabecera(7) + Biblioteca(40000) + Clase(7, 40000, Cadena(5)) + Fin()},
        {"prefijo_relleno",  // the nickname's length 23 in three bytes
         Cabecera(1) + Biblioteca(2) +
             Clase(1, 2, Bytes{0x06} + Entero(3) + Bytes{0x97, 0x80, 0x00} + ComoBytes(kApodoCorto)) + Fin()},
        {"apodo_primero", Cabecera(1) + Cadena(3) + Biblioteca(2) + Clase(1, 2, Referencia(3)) + Fin()},
        {"apodo_antes_de_la_clase", Cabecera(1) + Biblioteca(2) + Cadena(3) + Clase(1, 2, Referencia(3)) + Fin()},
        {"apodo_al_final", Cabecera(1) + Biblioteca(2) + Clase(1, 2, Referencia(3)) + Cadena(3) + Fin()},
        {"biblioteca_antes_del_apodo", Cabecera(1) + Biblioteca(2) + Clase(1, 2, Biblioteca(4) + Cadena(3)) + Fin()},
        {"bibliotecas_por_todas_partes",
         Cabecera(1) + Biblioteca(2, "Otra") + Biblioteca(5) +
             Clase(1, 5, Biblioteca(6, "") + Biblioteca(7) + Referencia(3)) + Biblioteca(8) + Cadena(3) +
             Biblioteca(9) + Fin()},
        {"ids_al_reves", Cabecera(9) + Cadena(1) + Biblioteca(4) + Clase(9, 4, Referencia(1)) + Fin()},
        {"cadenas_sueltas",
         Cabecera(1) + Cadena(5, "otra") + Biblioteca(2) + Clase(1, 2, Cadena(3)) + Cadena(4, "") + Fin()},
        {"bytes_tras_el_fin", ComoLoEscribeElJuego() + Bytes{0x00, 0xFF, 0x0B}},
    };
}

}  // namespace archivo
