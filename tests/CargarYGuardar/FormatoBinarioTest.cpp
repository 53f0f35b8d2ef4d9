#include "Scripts/CargarYGuardar/FormatoBinario.h"
#include "tests/CargarYGuardar/PerfilConocido.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace std::string_view_literals;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Everything up to the values, the same in every save; 664 bytes.
constexpr std::string_view kCabeceraYClase =
    // 0: SerializationHeaderRecord: RootId 1, HeaderId -1, MajorVersion 1, MinorVersion 0
    "\x00" "\x01\x00\x00\x00" "\xFF\xFF\xFF\xFF" "\x01\x00\x00\x00" "\x00\x00\x00\x00"
    // 17: BinaryLibrary: LibraryId 2, LibraryName (70 bytes)
    "\x0C" "\x02\x00\x00\x00" "\x46" "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
    // 93: ClassWithMembersAndTypes: ObjectId 1, class name, MemberCount 27
    "\x05" "\x01\x00\x00\x00" "\x1C" "CargarYGuardar+DatosAGuardar" "\x1B\x00\x00\x00"
    // 131: the member names
    "\x07" "Monedas" "\x1A" "AnunciosEliminadosComprado" "\x0E" "CalidadGrafica" "\x15" "NickNameYaEstablecido"
    "\x0B" "NivelPlayer" "\x11" "ExperienciaPlayer" "\x0C" "NombrePlayer" "\x09" "ValorAuto"
    "\x11" "Auto0Desbloqueado" "\x11" "Auto1Desbloqueado" "\x11" "Auto2Desbloqueado" "\x11" "Auto3Desbloqueado"
    "\x11" "Auto4Desbloqueado" "\x11" "Auto5Desbloqueado" "\x11" "Auto6Desbloqueado" "\x11" "Auto7Desbloqueado"
    "\x11" "Auto8Desbloqueado" "\x11" "Auto9Desbloqueado" "\x12" "Auto10Desbloqueado" "\x12" "Auto11Desbloqueado"
    "\x12" "Auto12Desbloqueado" "\x12" "Auto13Desbloqueado" "\x12" "Auto14Desbloqueado" "\x12" "Auto15Desbloqueado"
    "\x12" "Auto16Desbloqueado" "\x12" "Auto17Desbloqueado" "\x12" "Auto18Desbloqueado"
    // 607: BinaryTypeEnum per member: Primitive (0), String (1) for NombrePlayer
    "\x00\x00\x00\x00\x00\x00\x01\x00" "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    // 634: PrimitiveTypeEnum per primitive member: Int32 (8), Boolean (1)
    "\x08\x01\x08\x01\x08\x08\x08" "\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01"
    // 660: LibraryId 2
    "\x02\x00\x00\x00"sv;

// The values of PerfilConocido() and MessageEnd, from byte 664.
constexpr std::string_view kValoresConocidos =
    "\x87\xD6\x12\x00" "\x01" "\x02\x00\x00\x00" "\x01" "\x11\x00\x00\x00" "\xD6\xFF\xFF\xFF"
    // 682: the nickname: BinaryObjectString, ObjectId 3, 23 bytes of UTF-8
    "\x06" "\x03\x00\x00\x00" "\x17" "Ñandú Pérez € 🏎"
    // 711: ValorAuto 65536, then Auto0..Auto18
    "\x00\x00\x01\x00" "\x01\x00\x00\x01\x00\x00\x01\x00\x00\x01\x00\x00\x01\x00\x00\x01\x00\x00\x01"
    // 734: MessageEnd
    "\x0B"sv;

Bytes ComoBytes(std::string_view texto) { return Bytes(texto.begin(), texto.end()); }
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The file BinaryFormatter (and Mono, byte for byte) writes for PerfilConocido().
Bytes Canonico() { return ComoBytes(kCabeceraYClase) + ComoBytes(kValoresConocidos); }

Bytes Entero(std::int32_t valor) {
    const auto u = static_cast<std::uint32_t>(valor);
    return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
            static_cast<std::uint8_t>(u >> 24)};
}
// A short text with its one-byte length prefix.
Bytes Texto(std::string_view texto) { return Bytes{static_cast<std::uint8_t>(texto.size())} + ComoBytes(texto); }

// The canonical file with `cuantos` bytes from `desde` replaced by `nuevos`.
Bytes Reemplazado(std::size_t desde, std::size_t cuantos, const Bytes& nuevos, Bytes bytes = Canonico()) {
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(desde),
                bytes.begin() + static_cast<std::ptrdiff_t>(desde + cuantos));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(desde), nuevos.begin(), nuevos.end());
    return bytes;
}
Bytes Cambiado(std::size_t desde, const Bytes& nuevos, Bytes bytes = Canonico()) {
    return Reemplazado(desde, nuevos.size(), nuevos, std::move(bytes));
}
Bytes Cortado(std::size_t longitud) {
    Bytes bytes = Canonico();
    bytes.resize(longitud);
    return bytes;
}
std::size_t Donde(std::string_view texto) {
    return kCabeceraYClase.find(texto);
}

// Offsets in the canonical file.
constexpr std::size_t kRootId = 1, kIdBiblioteca = 18, kNombreBiblioteca = 22, kIdClase = 94, kNombreClase = 98,
                      kTipos = 607, kPrimitivos = 634, kBibliotecaDeClase = 660, kAnuncios = 668, kNombre = 682,
                      kIdNombre = 683, kFin = 734;
constexpr std::size_t kLargoNombre = 29;  // the nickname's BinaryObjectString record
const Bytes kRegistroNombre = Bytes{0x06} + Entero(3) + Texto("Ñandú Pérez € 🏎");

TEST(FormatoBinario, EscribeLoMismoQueBinaryFormatter) {
    EXPECT_EQ(EscribirDatos(PerfilConocido()), Canonico());

    DatosAGuardar sinNombre = PerfilConocido();
    sinNombre.NombrePlayer.reset();
    EXPECT_EQ(EscribirDatos(sinNombre), Reemplazado(kNombre, kLargoNombre, {0x0A}))  // ObjectNull
        << "a missing nickname is an ObjectNull record";
}

// Length prefixes are 7-bit groups, low group first, as short as possible.
TEST(FormatoBinario, PrefijoDeLongitudMasCorto) {
    struct Caso {
        std::size_t longitud;
        Bytes prefijo;
    };
    const Caso casos[] = {{0, {0x00}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {400, {0x90, 0x03}},
                          {16384, {0x80, 0x80, 0x01}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.longitud);
        DatosAGuardar datos;
        datos.NombrePlayer = std::string(c.longitud, 'x');
        const Bytes bytes = EscribirDatos(datos);
        const std::size_t prefijo = kNombre + 5;  // after the record type and ObjectId
        ASSERT_EQ(bytes.size(), prefijo + c.prefijo.size() + c.longitud + 4 + 19 + 1);
        EXPECT_EQ(Bytes(bytes.begin() + prefijo, bytes.begin() + static_cast<std::ptrdiff_t>(prefijo + c.prefijo.size())),
                  c.prefijo);
        EXPECT_EQ(LeerDatos(bytes).datos, datos);
    }
}

TEST(FormatoBinario, IdaYVuelta) {
    DatosAGuardar vacio;
    DatosAGuardar extremos = PerfilConocido();
    extremos.Monedas = std::numeric_limits<std::int32_t>::max();
    extremos.ExperienciaPlayer = std::numeric_limits<std::int32_t>::min();
    extremos.NombrePlayer = "";
    extremos.AutoDesbloqueado.fill(true);
    DatosAGuardar largo = PerfilConocido();
    largo.NombrePlayer = "";
    const char* letras[] = {"á", "é", "í", "ó", "ú", "ñ", "Ü", "x", "€", "🏎"};
    for (int i = 0; i < 200; ++i) *largo.NombrePlayer += letras[i % 10];
    DatosAGuardar sinNombre = PerfilConocido();
    sinNombre.NombrePlayer.reset();
    DatosAGuardar conNul = PerfilConocido();
    conNul.NombrePlayer = std::string("a\0b", 3);

    for (const DatosAGuardar& perfil : {vacio, PerfilConocido(), extremos, largo, sinNombre, conNul}) {
        SCOPED_TRACE(perfil.NombrePlayer.value_or("(no nickname)"));
        const LecturaDatos lectura = LeerDatos(EscribirDatos(perfil));
        ASSERT_TRUE(lectura.datos) << lectura.error;
        EXPECT_EQ(*lectura.datos, perfil);
    }
}

// Files written by other tools that follow the same rules.
TEST(FormatoBinario, AceptaOtrasFormasValidas) {
    const std::string otraBiblioteca = "Juego, Version=1.2.3.4, Culture=neutral, PublicKeyToken=0123456789abcdef";
    Bytes otrosIds = Cambiado(kRootId, Entero(7));
    otrosIds = Cambiado(kIdBiblioteca, Entero(std::numeric_limits<std::int32_t>::max()), otrosIds);
    otrosIds = Cambiado(kIdClase, Entero(7), otrosIds);
    otrosIds = Cambiado(kBibliotecaDeClase, Entero(std::numeric_limits<std::int32_t>::max()), otrosIds);
    otrosIds = Cambiado(kIdNombre, Entero(5), otrosIds);
    // The nickname as a MemberReference to a BinaryObjectString after the values.
    Bytes referencia = Reemplazado(kFin, 0, kRegistroNombre);
    referencia = Reemplazado(kNombre, kLargoNombre, Bytes{0x09} + Entero(3), referencia);

    struct Caso {
        const char* caso;
        Bytes bytes;
    };
    const Caso casos[] = {
        {"another library name", Reemplazado(kNombreBiblioteca, 71, Texto(otraBiblioteca))},
        {"other identifiers", otrosIds},
        {"a padded length prefix", Reemplazado(kNombre + 5, 1, {0x97, 0x80, 0x00})},
        {"a forward MemberReference", referencia},
        {"bytes after MessageEnd", Canonico() + Bytes{0x00, 0xFF, 0x0B}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const LecturaDatos lectura = LeerDatos(c.bytes);
        ASSERT_TRUE(lectura.datos) << lectura.error;
        EXPECT_EQ(*lectura.datos, PerfilConocido());
    }
}

TEST(FormatoBinario, RechazaArchivosDanados) {
    const std::size_t nivel = Donde("NivelPlayer");
    const Bytes referencia = Reemplazado(kNombre, kLargoNombre, Bytes{0x09} + Entero(3));
    struct Caso {
        const char* caso;
        Bytes bytes;
        const char* fragmento;
    };
    const Caso casos[] = {
        // Cut short.
        {"empty", Cortado(0), "byte 0: the file ends before the SerializationHeaderRecord record"},
        {"cut in RootId", Cortado(3), "byte 1: the file ends inside the RootId of the SerializationHeaderRecord "
                                      "(4 bytes needed, 2 left)"},
        {"cut before the library", Cortado(17), "byte 17: the file ends before the BinaryLibrary record"},
        {"cut in the library name", Cortado(50), "byte 22: the length 70 of the LibraryName of the BinaryLibrary "
                                                 "record goes past the end of the file (27 bytes left)"},
        {"cut in a member name", Cortado(nivel + 3), "goes past the end of the file"},
        {"cut in the type enums", Cortado(kTipos + 13),
         "byte 620: the file ends before the BinaryTypeEnum of member 'Auto5Desbloqueado'"},
        {"cut in a value", Cortado(676), "byte 674: the file ends inside the value of member 'NivelPlayer'"},
        {"nickname one byte short", Cortado(710), "byte 687: the length 23 of the text of member 'NombrePlayer' goes "
                                                  "past the end of the file (22 bytes left)"},
        {"no MessageEnd", Cortado(kFin), "byte 734: the file ends before the MessageEnd record"},
        // Header.
        {"not a header", Cambiado(0, {0x05}), "byte 0: expected a SerializationHeaderRecord record, found "
                                              "ClassWithMembersAndTypes"},
        {"message headers", Cambiado(5, Entero(2)), "byte 5: the HeaderId of the SerializationHeaderRecord is 2, "
                                                    "expected -1"},
        {"version 2.0", Cambiado(9, Entero(2)), "byte 9: the MajorVersion of the SerializationHeaderRecord is 2"},
        // Class record.
        {"no library", Cambiado(17, {0x05}), "byte 17: expected a BinaryLibrary record, found ClassWithMembersAndTypes"},
        {"class without types", Cambiado(93, {0x03}), "byte 93: expected a ClassWithMembersAndTypes record, "
                                                      "found ClassWithMembers"},
        {"namespace-style class name", Cambiado(kNombreClase + 15, {'.'}),
         "byte 98: the class is 'CargarYGuardar.DatosAGuardar', expected 'CargarYGuardar+DatosAGuardar'"},
        {"26 members", Cambiado(127, Entero(26)), "byte 127: the MemberCount of the ClassWithMembersAndTypes record "
                                                  "is 26, expected 27"},
        {"huge member count", Cambiado(127, Entero(0x7FFFFFFF)), "MemberCount of the ClassWithMembersAndTypes "
                                                                 "record is 2147483647, expected 27"},
        {"wrong member name", Cambiado(nivel, {'n'}),
         "member 5 is named 'nivelPlayer', expected 'NivelPlayer'"},
        {"nickname as a primitive", Cambiado(kTipos + 6, {0x00}),
         "byte 613: member 'NombrePlayer' has binary type Primitive, expected String"},
        {"coins as an object", Cambiado(kTipos, {0x02}),
         "byte 607: member 'Monedas' has binary type Object, expected Primitive"},
        {"level as a Boolean", Cambiado(kPrimitivos + 4, {0x01}),
         "byte 638: member 'NivelPlayer' has type Boolean, expected Int32"},
        {"car as an Int64", Cambiado(kPrimitivos + 25, {0x09}),
         "byte 659: member 'Auto18Desbloqueado' has type Int64, expected Boolean"},
        {"unknown primitive", Cambiado(kPrimitivos, {0x04}), "member 'Monedas' has type unknown (4), expected Int32"},
        // Identifiers.
        {"RootId elsewhere", Cambiado(kRootId, Entero(5)),
         "byte 94: the ObjectId 1 of the ClassWithMembersAndTypes record is not the header's RootId 5"},
        {"LibraryId elsewhere", Cambiado(kBibliotecaDeClase, Entero(3)),
         "byte 660: the LibraryId 3 of the ClassWithMembersAndTypes record is not the BinaryLibrary's 2"},
        {"class and library share an id", Cambiado(kIdBiblioteca, Entero(1)),
         "byte 94: the ObjectId of the ClassWithMembersAndTypes record is 1, already used by the BinaryLibrary record"},
        {"nickname shares the class id", Cambiado(kIdNombre, Entero(1)),
         "byte 683: the ObjectId of the BinaryObjectString record is 1, already used by the ClassWithMembersAndTypes"},
        {"library id 0", Cambiado(kIdBiblioteca, Entero(0)),
         "byte 18: the LibraryId of the BinaryLibrary record is 0, it must be positive"},
        {"negative class id", Cambiado(kIdClase, Entero(-1), Cambiado(kRootId, Entero(-1))),
         "byte 94: the ObjectId of the ClassWithMembersAndTypes record is -1, it must be positive"},
        {"negative nickname id", Cambiado(kIdNombre, Entero(-3)), "byte 683: the ObjectId of the BinaryObjectString "
                                                                  "record is -3, it must be positive"},
        // Texts.
        {"6-byte length prefix", Reemplazado(kNombreBiblioteca, 1, {0xC6, 0x80, 0x80, 0x80, 0x80, 0x00}),
         "byte 22: the length prefix of the LibraryName of the BinaryLibrary record is longer than 5 bytes"},
        {"huge length", Reemplazado(kNombreBiblioteca, 1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),
         "byte 22: the length 4294967295 of the LibraryName of the BinaryLibrary record is over the limit"},
        {"nickname past the end", Cambiado(kNombre + 5, {0x7F}),
         "byte 687: the length 127 of the text of member 'NombrePlayer' goes past the end of the file (47 bytes left)"},
        {"nickname with 0xFF", Cambiado(688, {0xFF}), "byte 688: the text of member 'NombrePlayer' is not valid UTF-8"},
        {"nickname with a cut sequence", Cambiado(688, {'N'}), "byte 689: the text of member 'NombrePlayer' is not "
                                                               "valid UTF-8"},
        {"nickname with an overlong pair", Cambiado(688, {0xC0, 0xAE}), "byte 688: the text of member"},
        {"nickname with an overlong triple", Cambiado(688, {0xE0, 0x80, 0xAE}), "byte 689: the text of member"},
        {"nickname past U+10FFFF", Cambiado(688, {0xF4, 0x90, 0x80, 0x80}), "byte 689: the text of member"},
        {"nickname with lead byte F5", Cambiado(707, {0xF5}), "byte 707: the text of member"},
        {"nickname with a bad third byte", Cambiado(705, {0xC0}), "byte 705: the text of member"},
        {"nickname ending mid-character", Cambiado(707, {'a', 'b', 'c', 0xF0}), "byte 710: the text of member"},
        {"nickname with a surrogate", Cambiado(688, {0xED, 0xA0, 0x80}), "byte 689: the text of member"},
        // Values and records after them.
        {"Boolean 2", Cambiado(kAnuncios, {0x02}),
         "byte 668: member 'AnunciosEliminadosComprado' holds the Boolean byte 2, expected 0 or 1"},
        {"nickname as an unknown record", Cambiado(kNombre, {0x42}),
         "byte 682: member 'NombrePlayer' comes as record type 66 (unknown), expected a BinaryObjectString, "
         "ObjectNull or MemberReference"},
        {"nickname as ObjectNullMultiple256", Reemplazado(kNombre, kLargoNombre, {0x0D, 0x01}),
         "member 'NombrePlayer' comes as ObjectNullMultiple256"},
        {"unknown record for MessageEnd", Cambiado(kFin, {0x42}),
         "byte 734: expected a MessageEnd record, found record type 66 (unknown)"},
        {"string nobody refers to", Reemplazado(kFin, 0, kRegistroNombre),
         "byte 734: expected a MessageEnd record, found BinaryObjectString"},
        {"unresolved MemberReference", referencia, "byte 710: MessageEnd comes before the BinaryObjectString that "
                                                   "member 'NombrePlayer' refers to (ObjectId 3, byte 682)"},
        {"MemberReference to the class", Cambiado(kNombre + 1, Entero(1), referencia),
         "byte 683: the MemberReference of member 'NombrePlayer' names the ClassWithMembersAndTypes record"},
        {"MemberReference to id 0", Cambiado(kNombre + 1, Entero(0), referencia),
         "byte 683: the MemberReference of member 'NombrePlayer' names ObjectId 0, it must be positive"},
        {"MemberReference to another string", Reemplazado(710, 0, Bytes{0x06} + Entero(4) + Texto("x"), referencia),
         "byte 711: the BinaryObjectString has ObjectId 4, but member 'NombrePlayer' refers to 3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const LecturaDatos lectura = LeerDatos(c.bytes);
        EXPECT_FALSE(lectura.datos);
        EXPECT_NE(lectura.error.find(c.fragmento), std::string::npos) << lectura.error;
    }
}

}  // namespace
