// SPDX-License-Identifier: MIT
#include "Scripts/CargarYGuardar/FormatoBinario.h"
#include "tests/CargarYGuardar/ArchivoConocido.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace archivo;

// The file BinaryFormatter (and Mono, byte for byte) writes for PerfilConocido(), 733 bytes:
//     0  SerializationHeaderRecord: RootId 1, HeaderId -1, MajorVersion 1, MinorVersion 0
//    17  BinaryLibrary: LibraryId 2, LibraryName (68 bytes)
//    91  ClassWithMembersAndTypes: ObjectId 1, class name, MemberCount 27
//   129  the member names
//   605  BinaryTypeEnum per member
//   632  PrimitiveTypeEnum per primitive member
//   658  LibraryId 2
//   662  the values; the nickname at 680, a BinaryObjectString with ObjectId 3 and 23 bytes of UTF-8
//   732  MessageEnd
Bytes Canonico() {
    // Handed out by value, so each test case can cut or overwrite its own copy while the next call
    // still starts from intact bytes.
    return ComoLoEscribeElJuego();
}

// The canonical file with `cuantos` bytes from `desde` replaced by `nuevos`.
Bytes Reemplazado(std::size_t desde, std::size_t cuantos, const Bytes& nuevos, Bytes bytes = Canonico()) {
    // The old range goes first and the new bytes land in the gap, so the two lengths may differ.
    // Trading the 29-byte nickname for a 5-byte MemberReference moves MessageEnd from 732 to 708.
    // With `cuantos` 0 nothing is erased and the call is a plain insertion. `desde + cuantos` must
    // not pass the end of `bytes`.
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(desde),
                bytes.begin() + static_cast<std::ptrdiff_t>(desde + cuantos));
    // begin() is asked for again because the erase above invalidated iterators from `desde`
    // onwards.
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(desde), nuevos.begin(), nuevos.end());
    return bytes;
}
Bytes Cambiado(std::size_t desde, const Bytes& nuevos, Bytes bytes = Canonico()) {
    // As many bytes go out as come in, so the length stays the same and the offsets below still
    // hold afterwards. That is what lets calls be nested to change two places of one file.
    return Reemplazado(desde, nuevos.size(), nuevos, std::move(bytes));
}
Bytes Cortado(std::size_t longitud, Bytes bytes = Canonico()) {
    // `longitud` counts the bytes kept, so it is also the offset at which the reader runs out. It
    // must not exceed the current size, since resize would then append zeros instead of cutting.
    bytes.resize(longitud);
    return bytes;
}
Bytes SinLosUltimos(std::size_t cuantos, const Bytes& bytes) {
    // For files put together from pieces, where the end is easier to count from than the start.
    // `cuantos` may be at most the size, because the subtraction is unsigned and would wrap round.
    return Cortado(bytes.size() - cuantos, bytes);
}
std::size_t Donde(std::string_view texto) {
    // One named copy, because both iterators of the search and the subtraction must refer to the
    // same vector, and each call of Canonico() returns another.
    const Bytes bytes = Canonico();
    const auto donde = std::search(bytes.begin(), bytes.end(), texto.begin(), texto.end());
    // The offset of the first match. A text that does not occur gives the size of the file, not an
    // error, so callers pass names known to be in it.
    return static_cast<std::size_t>(donde - bytes.begin());
}

// Offsets in the canonical file.
constexpr std::size_t kRootId = 1, kIdBiblioteca = 18, kNombreBiblioteca = 22, kIdClase = 92, kNombreClase = 96,
                      kTipos = 605, kPrimitivos = 632, kBibliotecaDeClase = 658, kAnuncios = 666, kNombre = 680,
                      kIdNombre = 681, kFin = 732;
// One byte of record type, 4 of ObjectId, 1 of length prefix and 23 of text. The record ends at
// 709, and the 4 bytes of ValorAuto plus 19 Booleans then lead to MessageEnd at 732.
constexpr std::size_t kLargoNombre = 29;  // the nickname's BinaryObjectString record

TEST(FormatoBinario, EscribeLoMismoQueBinaryFormatter) {
    // Compares whole files, so a change in record order, ids or prefix length fails here even if
    // the reader would still accept the result.
    EXPECT_EQ(EscribirDatos(PerfilConocido()), Canonico());

    DatosAGuardar sinNombre = PerfilConocido();
    sinNombre.NombrePlayer.reset();
    // Only the nickname record differs: 29 bytes shrink to one, and the values after it move up
    // unchanged. The type tables still declare the member as a String.
    EXPECT_EQ(EscribirDatos(sinNombre), Reemplazado(kNombre, kLargoNombre, {0x0A}))  // ObjectNull
        << "a missing nickname is an ObjectNull record";
}

// Length prefixes are 7-bit groups, low group first, as short as possible.
TEST(FormatoBinario, PrefijoDeLongitudMasCorto) {
    struct Caso {
        std::size_t longitud;
        Bytes prefijo;
    };
    // The lengths sit on both sides of the step from one byte to two (127 and 128) and at the
    // first that needs three (16384). 400 is 3 * 128 + 16, so the low group 16 gets the
    // continuation bit and gives 0x90, then 0x03. 250000 is 15 * 16384 + 33 * 128 + 16, which
    // gives 0x90, 0xA1, 0x0F.
    const Caso casos[] = {{0, {0x00}},
                          {127, {0x7F}},
                          {128, {0x80, 0x01}},
                          {400, {0x90, 0x03}},
                          {16384, {0x80, 0x80, 0x01}},
                          {250000, {0x90, 0xA1, 0x0F}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.longitud);
        DatosAGuardar datos;
        datos.NombrePlayer = std::string(c.longitud, 'x');
        const Bytes bytes = EscribirDatos(datos);
        // kNombre holds for this profile too, since what precedes the nickname has the same size
        // whatever the values are.
        const std::size_t prefijo = kNombre + 5;  // after the record type and ObjectId
        // After the text come ValorAuto (4 bytes), 19 Booleans and MessageEnd. A prefix longer
        // than expected shows up in this sum, and stopping here keeps the slice below inside the
        // vector.
        ASSERT_EQ(bytes.size(), prefijo + c.prefijo.size() + c.longitud + 4 + 19 + 1);
        EXPECT_EQ(
            Bytes(bytes.begin() + prefijo, bytes.begin() + static_cast<std::ptrdiff_t>(prefijo + c.prefijo.size())),
            c.prefijo);
        // Compared without dereferencing, so a failed read counts as a mismatch. For length 0 it
        // also shows that an empty nickname comes back as empty text and not as a missing one.
        EXPECT_EQ(LeerDatos(bytes).datos, datos);
    }
}

TEST(FormatoBinario, IdaYVuelta) {
    DatosAGuardar vacio;
    DatosAGuardar extremos = PerfilConocido();
    extremos.Monedas = std::numeric_limits<std::int32_t>::max();
    extremos.ExperienciaPlayer = std::numeric_limits<std::int32_t>::min();
    // Empty text, which is written as a string record of length 0. `sinNombre` below has no
    // nickname at all and is written as ObjectNull; the two must stay distinct after reading.
    extremos.NombrePlayer = "";
    extremos.AutoDesbloqueado.fill(true);
    DatosAGuardar largo = PerfilConocido();
    // Replaces the known nickname with an empty one, so that the loop below has a string to append
    // to; dereferencing a missing nickname would be undefined.
    largo.NombrePlayer = "";
    const char* letras[] = {"á", "é", "í", "ó", "ú", "ñ", "Ü", "x", "€", "🏎"};
    // Twenty rounds of ten letters at 22 bytes a round make 440 bytes for 200 characters. A length
    // counted in characters instead of bytes would not survive the round trip.
    for (int i = 0; i < 200; ++i) *largo.NombrePlayer += letras[i % 10];
    DatosAGuardar sinNombre = PerfilConocido();
    sinNombre.NombrePlayer.reset();
    DatosAGuardar conNul = PerfilConocido();
    // The explicit length keeps the zero byte and the 'b' after it; built from the bare literal,
    // the string would end at "a".
    conNul.NombrePlayer = std::string("a\0b", 3);

    // Far longer than any nickname the game offers, and whatever the game writes it reads back.
    const DatosAGuardar muyLargo = PerfilConocido(Apodo::Largo);

    for (const DatosAGuardar& perfil : {vacio, PerfilConocido(), extremos, largo, sinNombre, conNul, muyLargo}) {
        // Labels the profile in a failure message, cut to 40 bytes because the longest nickname
        // here has 250 000.
        SCOPED_TRACE(perfil.NombrePlayer.value_or("(no nickname)").substr(0, 40));
        const LecturaDatos lectura = LeerDatos(EscribirDatos(perfil));
        // Stops before the dereference on the next line and prints the reader's own reason.
        ASSERT_TRUE(lectura.datos) << lectura.error;
        EXPECT_EQ(*lectura.datos, perfil);
    }
}

// Where a text enters the profile it becomes one the reader takes: every broken piece one
// U+FFFD, and a text past the limit cut at a whole character.
TEST(FormatoBinario, TextoDelPerfilEsUtf8QueElLectorAcepta) {
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    // A piece is the longest run that could still begin a valid character. E2 82 is the start of a
    // three-byte letter, so it becomes one U+FFFD. After ED a byte A0 can never follow, so ED A0
    // 80 falls into three pieces. The literal "a\xff" is closed before "b" because a hex escape
    // would otherwise take in the b as another digit.
    const std::pair<std::string, std::string> casos[] = {
        {"Ñandú €🏎", "Ñandú €🏎"},
        {"a\xff"
         "b",
         "a" + r + "b"},
        {"\xc3", r},             // cut inside a letter
        {"x\xe2\x82", "x" + r},  // one piece, however long
        {"\xf0\x9f\x8f", r},
        {"\xc0\xaf", r + r},                  // overlong forms
        {"\xed\xa0\x80", r + r + r},          // a UTF-16 surrogate
        {"\xf4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
        {"\x80\x80", r + r},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& [dado, guardado] : casos) {
        SCOPED_TRACE(dado);
        EXPECT_EQ(TextoDelPerfil(dado), guardado);
    }
    // Filled with three-byte characters until it just passes the limit, so a cut at the limit
    // itself may fall inside one.
    std::string largo;
    while (largo.size() <= kLongitudMaximaApodo) largo += "€";
    const std::string cortado = TextoDelPerfil(largo);
    EXPECT_LE(cortado.size(), kLongitudMaximaApodo);
    // Together with the checks around it this leaves one allowed size: the largest multiple of 3
    // within the limit. Cutting off more than needed fails as well as splitting a character.
    EXPECT_GT(cortado.size(), kLongitudMaximaApodo - 3);
    EXPECT_EQ(cortado.size() % 3, 0u);
}

// Thousands of profiles drawn at random, with texts of every length up to the limit:
// each one the writer writes, the reader reads back equal, in a file the game reads.
TEST(FormatoBinario, PerfilesAlAzarSeLeenIguales) {
    // A fixed seed, so that a failure reported with its round number `n` can be met again by
    // running the same test.
    std::mt19937_64 azar(20261230);
    auto entero = [&] {
        constexpr std::int32_t kBordes[] = {
            0, 1, -1, 900, 99, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()};
        // One draw in four takes an edge value, which a uniform draw over 32 bits would hardly
        // ever hit.
        if (azar() % 4 == 0) return kBordes[azar() % std::size(kBordes)];
        // Keeps the low 32 bits of the draw and reads them as signed, so negative values come up
        // as often as the others.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(azar()));
    };
    // A code point of any plane, never a surrogate, written in UTF-8.
    auto letra = [&](std::string& out) {
        // Exclusive upper bounds of what one, two, three and four bytes can hold in UTF-8. Picking
        // the bound first gives short encodings a fair share; a single draw below 0x110000 would
        // nearly always need four bytes.
        const std::uint32_t planos[] = {0x80, 0x800, 0x10000, 0x110000};
        std::uint32_t c = static_cast<std::uint32_t>(azar() % planos[azar() % 4]);
        // UTF-8 has no form for surrogates. Encoded anyway, each would be turned into three U+FFFD
        // by TextoDelPerfil.
        if (c >= 0xD800 && c <= 0xDFFF) c = 'x';
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // The lead byte carries the bits above the low six. U+00F1 (ñ) becomes 0xC0 | 3 = C3,
            // then 0x80 | 0x31 = B1.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // U+20AC (€) splits into 2, 0x02 and 0x2C, giving E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // U+1F3CE (🏎) splits into 0, 0x1F, 0x0F and 0x0E, giving F0 9F 8F 8E.
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    };
    // Mostly short texts; one in five of any length up to the limit, drawn evenly over the
    // powers of two, the limit itself among them.
    auto largo = [&]() -> std::size_t {
        // Any nonzero remainder lands here, so four draws in five give 0 to 64 bytes.
        if (azar() % 5) return azar() % 65;
        if (azar() % 20 == 0) return kLongitudMaximaApodo;
        const int bits = static_cast<int>(azar() % 21);
        // The range doubles with `bits`: 0 or 1 byte for 0, up to 2 097 151 for 20, and min brings
        // larger results down to the limit. The 2 is a size_t so that the shift is done in that
        // type.
        return std::min<std::size_t>(kLongitudMaximaApodo, azar() % (std::size_t{2} << bits));
    };
    for (int n = 0; n < 3000; ++n) {
        DatosAGuardar d;
        d.Monedas = entero();
        d.AnunciosEliminadosComprado = azar() % 2;
        d.CalidadGrafica = entero();
        d.NickNameYaEstablecido = azar() % 2;
        d.NivelPlayer = entero();
        d.ExperienciaPlayer = entero();
        d.ValorAuto = entero();
        for (bool& b : d.AutoDesbloqueado) b = azar() % 2;
        // One profile in ten skips this block and keeps the nickname a new DatosAGuardar starts
        // with.
        if (azar() % 10) {
            const std::size_t bytes = largo();
            std::string texto;
            while (texto.size() < bytes) letra(texto);
            while (texto.size() > bytes) texto.pop_back();  // may break the last letter:
            // Mending can lengthen the text: a four-byte letter cut to its first byte becomes a
            // three-byte U+FFFD, so 64 bytes may turn into 66. The stored size can therefore
            // differ from the size drawn.
            d.NombrePlayer = TextoDelPerfil(texto);         // the profile mends it where it enters
            // Text already mended must pass through unchanged. Otherwise a nickname would alter
            // each time it entered a profile again.
            ASSERT_EQ(TextoDelPerfil(*d.NombrePlayer), *d.NombrePlayer) << n;
        }
        const std::vector<std::uint8_t> archivo = EscribirDatos(d);
        // The size bound has to cover the longest nickname the profile accepts along with the
        // fixed parts of the file.
        ASSERT_LE(archivo.size(), kTamanoMaximoPerfil) << n;
        const LecturaDatos lectura = LeerDatos(archivo);
        ASSERT_TRUE(lectura.datos) << n << ": " << lectura.error;
        ASSERT_EQ(*lectura.datos, d) << n;
    }
}

// Every layout the format allows for the record reads as the same profile.
TEST(FormatoBinario, AceptaOtrasFormasValidas) {
    std::vector<Forma> formas = FormasValidas();
    constexpr std::int32_t kMaximo = std::numeric_limits<std::int32_t>::max();  // too large for Mono's tables
    // The three ids are distinct and agree with one another: RootId equals the class's ObjectId,
    // and the class names the library written before it. The string comes ahead of the class, so
    // the nickname's MemberReference points backwards.
    formas.push_back({"the largest ids",
                      Cabecera(kMaximo - 1) + Cadena(kMaximo) + Biblioteca(kMaximo - 2) +
                          Clase(kMaximo - 1, kMaximo - 2, Referencia(kMaximo)) + Fin()});
    for (const Forma& forma : formas) {
        SCOPED_TRACE(forma.nombre);
        const LecturaDatos lectura = LeerDatos(forma.bytes);
        ASSERT_TRUE(lectura.datos) << lectura.error;
        // One expected profile for all layouts, since they differ in records and ids but not in
        // the values they carry.
        EXPECT_EQ(*lectura.datos, PerfilConocido());
    }
}

TEST(FormatoBinario, RechazaArchivosDanados) {
    // Start of the letters of the name, after its length prefix. Cutting at `nivel + 3` leaves
    // "Niv" of it, and overwriting one byte there changes just the first letter.
    const std::size_t nivel = Donde("NivelPlayer");
    // A 709-byte file whose nickname points at ObjectId 3, which no record carries any more. Cases
    // below extend it or repoint it; adding Cadena(4, "x") before MessageEnd moves that record 7
    // bytes on, from 708 to 715.
    const Bytes referencia = Reemplazado(kNombre, kLargoNombre, Referencia(3));
    // `fragmento` need only occur somewhere in the reader's message, so some cases pin the whole
    // sentence and others just the offset or the wording that matters.
    struct Caso {
        const char* caso;
        Bytes bytes;
        const char* fragmento;
    };
    // Offsets follow from the layout. The primitive table has no entry for the nickname, so
    // NivelPlayer is entry 4 of both tables, but Auto18Desbloqueado is entry 26 of the first and
    // 25 of the second. Without the 74-byte library, the class's LibraryId moves from 658 to 584.
    // For bad UTF-8 the byte named is the first that cannot stand where it is: 'N' over the lead
    // byte of Ñ leaves a stray continuation byte at 687, while C0 is already wrong at 686.
    const Caso casos[] = {
        // Cut short.
        {"empty", Cortado(0), "byte 0: the file ends before the SerializationHeaderRecord record"},
        {"cut in RootId", Cortado(3),
         "byte 1: the file ends inside the RootId of the SerializationHeaderRecord "
         "(4 bytes needed, 2 left)"},
        {"cut before the library", Cortado(17), "byte 17: the file ends before the ClassWithMembersAndTypes record"},
        {"cut in the library name", Cortado(50),
         "byte 22: the length 68 of the LibraryName of the BinaryLibrary "
         "record goes past the end of the file (27 bytes left)"},
        {"cut in a member name", Cortado(nivel + 3), "goes past the end of the file"},
        {"cut in the type enums", Cortado(kTipos + 13),
         "byte 618: the file ends before the BinaryTypeEnum of member 'Auto5Desbloqueado'"},
        {"cut in a value", Cortado(674), "byte 672: the file ends inside the value of member 'NivelPlayer'"},
        {"nickname one byte short", Cortado(708),
         "byte 685: the length 23 of the text of member 'NombrePlayer' goes "
         "past the end of the file (22 bytes left)"},
        {"no MessageEnd", Cortado(kFin), "byte 732: the file ends before the MessageEnd record"},
        {"cut after a library before the nickname",
         SinLosUltimos(kValoresTrasElApodo.size(), Cabecera(1) + Biblioteca(2) + Clase(1, 2, Biblioteca(4))),
         "the file ends before the value of member 'NombrePlayer'"},
        {"cut in a library before MessageEnd", SinLosUltimos(3, Cortado(kFin) + Biblioteca(8)),
         "the LibraryName of the BinaryLibrary record goes past the end of the file"},
        // Header.
        {"not a header", Cambiado(0, {0x05}),
         "byte 0: expected a SerializationHeaderRecord record, found "
         "ClassWithMembersAndTypes"},
        {"message headers", Cambiado(5, Entero(2)),
         "byte 5: the HeaderId of the SerializationHeaderRecord is 2, "
         "expected -1"},
        {"version 2.0", Cambiado(9, Entero(2)), "byte 9: the MajorVersion of the SerializationHeaderRecord is 2"},
        // Class record.
        {"class without types", Cambiado(91, {0x03}),
         "byte 91: expected a ClassWithMembersAndTypes record, "
         "found ClassWithMembers"},
        {"namespace-style class name", Cambiado(kNombreClase + 15, {'.'}),
         "byte 96: the class is 'CargarYGuardar.DatosAGuardar', expected 'CargarYGuardar+DatosAGuardar'"},
        {"26 members", Cambiado(125, Entero(26)),
         "byte 125: the MemberCount of the ClassWithMembersAndTypes record "
         "is 26, expected 27"},
        {"huge member count", Cambiado(125, Entero(0x7FFFFFFF)),
         "MemberCount of the ClassWithMembersAndTypes "
         "record is 2147483647, expected 27"},
        {"wrong member name", Cambiado(nivel, {'n'}), "member 5 is named 'nivelPlayer', expected 'NivelPlayer'"},
        {"nickname as a primitive", Cambiado(kTipos + 6, {0x00}),
         "byte 611: member 'NombrePlayer' has binary type Primitive, expected String"},
        {"coins as an object", Cambiado(kTipos, {0x02}),
         "byte 605: member 'Monedas' has binary type Object, expected Primitive"},
        {"level as a Boolean", Cambiado(kPrimitivos + 4, {0x01}),
         "byte 636: member 'NivelPlayer' has type Boolean, expected Int32"},
        {"car as an Int64", Cambiado(kPrimitivos + 25, {0x09}),
         "byte 657: member 'Auto18Desbloqueado' has type Int64, expected Boolean"},
        {"unknown primitive", Cambiado(kPrimitivos, {0x04}), "member 'Monedas' has type unknown (4), expected Int32"},
        // Identifiers.
        {"RootId elsewhere", Cambiado(kRootId, Entero(5)),
         "byte 92: the ObjectId 1 of the ClassWithMembersAndTypes record is not the header's RootId 5"},
        {"LibraryId elsewhere", Cambiado(kBibliotecaDeClase, Entero(3)),
         "byte 658: the LibraryId 3 of the ClassWithMembersAndTypes record names no BinaryLibrary before it"},
        {"class and library share an id", Cambiado(kIdBiblioteca, Entero(1)),
         "byte 92: the ObjectId of the ClassWithMembersAndTypes record is 1, already used by the BinaryLibrary record"},
        {"nickname shares the class id", Cambiado(kIdNombre, Entero(1)),
         "byte 681: the ObjectId of the BinaryObjectString record is 1, already used by the ClassWithMembersAndTypes"},
        {"library id 0", Cambiado(kIdBiblioteca, Entero(0)),
         "byte 18: the LibraryId of the BinaryLibrary record is 0, it must be positive"},
        {"negative class id", Cambiado(kIdClase, Entero(-1), Cambiado(kRootId, Entero(-1))),
         "byte 92: the ObjectId of the ClassWithMembersAndTypes record is -1, it must be positive"},
        {"negative nickname id", Cambiado(kIdNombre, Entero(-3)),
         "byte 681: the ObjectId of the BinaryObjectString "
         "record is -3, it must be positive"},
        // Texts.
        {"6-byte length prefix", Reemplazado(kNombreBiblioteca, 1, {0xC6, 0x80, 0x80, 0x80, 0x80, 0x00}),
         "byte 22: the length prefix of the LibraryName of the BinaryLibrary record is longer than 5 bytes"},
        {"huge length", Reemplazado(kNombreBiblioteca, 1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),
         "byte 22: the length 4294967295 of the LibraryName of the BinaryLibrary record is over the format's limit"},
        {"nickname past the end", Cambiado(kNombre + 5, {0x7F}),
         "byte 685: the length 127 of the text of member 'NombrePlayer' goes past the end of the file (47 bytes left)"},
        {"nickname with 0xFF", Cambiado(686, {0xFF}), "byte 686: the text of member 'NombrePlayer' is not valid UTF-8"},
        {"nickname with a cut sequence", Cambiado(686, {'N'}),
         "byte 687: the text of member 'NombrePlayer' is not "
         "valid UTF-8"},
        {"nickname with an overlong pair", Cambiado(686, {0xC0, 0xAE}), "byte 686: the text of member"},
        {"nickname with an overlong triple", Cambiado(686, {0xE0, 0x80, 0xAE}), "byte 687: the text of member"},
        {"nickname past U+10FFFF", Cambiado(686, {0xF4, 0x90, 0x80, 0x80}), "byte 687: the text of member"},
        {"nickname with lead byte F5", Cambiado(705, {0xF5}), "byte 705: the text of member"},
        {"nickname with a bad third byte", Cambiado(703, {0xC0}), "byte 703: the text of member"},
        {"nickname ending mid-character", Cambiado(705, {'a', 'b', 'c', 0xF0}), "byte 708: the text of member"},
        {"nickname with a surrogate", Cambiado(686, {0xED, 0xA0, 0x80}), "byte 687: the text of member"},
        {"string on its own with 0xFF",
         Cabecera(1) + Cadena(4, "\xFF") + Biblioteca(2) + Clase(1, 2, Cadena(3)) + Fin(),
         "byte 23: the text of the BinaryObjectString record at byte 17 is not valid UTF-8"},
        // Values.
        {"Boolean 2", Cambiado(kAnuncios, {0x02}),
         "byte 666: member 'AnunciosEliminadosComprado' holds the Boolean byte 2, expected 0 or 1"},
        {"nickname as an unknown record", Cambiado(kNombre, {0x42}),
         "byte 680: member 'NombrePlayer' comes as record type 66 (unknown), expected a BinaryObjectString, "
         "ObjectNull or MemberReference"},
        {"nickname as ObjectNullMultiple256", Reemplazado(kNombre, kLargoNombre, {0x0D, 0x01}),
         "member 'NombrePlayer' comes as ObjectNullMultiple256"},
        {"unknown record for MessageEnd", Cambiado(kFin, {0x42}),
         "byte 732: expected a MessageEnd record, found record type 66 (unknown)"},
        // Records that do not fit together.
        {"no library", Cabecera(1) + Clase(1, 2, Cadena(3)) + Fin(),
         "byte 584: the LibraryId 2 of the ClassWithMembersAndTypes record names no BinaryLibrary before it"},
        {"library only after the class", Cabecera(1) + Clase(1, 2, Cadena(3)) + Biblioteca(2) + Fin(),
         "byte 584: the LibraryId 2 of the ClassWithMembersAndTypes record names no BinaryLibrary before it"},
        {"a string for a library", Cabecera(1) + Cadena(2) + Clase(1, 2, Referencia(2)) + Fin(),
         "the LibraryId 2 of the ClassWithMembersAndTypes record names the BinaryObjectString record, not a "
         "BinaryLibrary"},
        {"two libraries with one id",
         Cabecera(1) + Biblioteca(2, "Otra") + Biblioteca(2) + Clase(1, 2, Cadena(3)) + Fin(),
         "byte 28: the LibraryId of the BinaryLibrary record is 2, already used by the BinaryLibrary record"},
        {"two strings with one id", Cabecera(1) + Cadena(3) + Biblioteca(2) + Clase(1, 2, Cadena(3)) + Fin(),
         "the ObjectId of the BinaryObjectString record is 3, already used by the BinaryObjectString record"},
        {"the root is the string", Cabecera(3) + Cadena(3) + Biblioteca(2) + Clase(1, 2, Referencia(3)) + Fin(),
         "the ObjectId 1 of the ClassWithMembersAndTypes record is not the header's RootId 3"},
        {"no profile record", Cabecera(1) + Biblioteca(2) + Cadena(3) + Fin(),
         "byte 120: MessageEnd comes before the ClassWithMembersAndTypes record"},
        {"a second profile record", Cortado(kFin) + Clase(4, 2, Cadena(5)) + Fin(),
         "byte 732: a second ClassWithMembersAndTypes record; the file holds one profile, at byte 91"},
        {"a MemberReference on its own", Cabecera(1) + Biblioteca(2) + Referencia(3) + Clase(1, 2, Cadena(3)) + Fin(),
         "byte 91: expected a ClassWithMembersAndTypes record, found MemberReference"},
        {"unresolved MemberReference", referencia,
         "byte 681: the MemberReference of member 'NombrePlayer' names ObjectId 3, which no record up to MessageEnd "
         "(byte 708) carries"},
        {"MemberReference to another string", Reemplazado(708, 0, Cadena(4, "x"), referencia),
         "byte 681: the MemberReference of member 'NombrePlayer' names ObjectId 3, which no record up to MessageEnd "
         "(byte 715) carries"},
        {"string only after MessageEnd", referencia + Cadena(3),
         "names ObjectId 3, which no record up to MessageEnd (byte 708) carries"},
        {"MemberReference to the class", Cambiado(kNombre + 1, Entero(1), referencia),
         "byte 681: the MemberReference of member 'NombrePlayer' names the ClassWithMembersAndTypes record, not a "
         "string"},
        {"MemberReference to a library", Cambiado(kNombre + 1, Entero(2), referencia),
         "byte 681: the MemberReference of member 'NombrePlayer' names the BinaryLibrary record, not a string"},
        {"MemberReference to id 0", Cambiado(kNombre + 1, Entero(0), referencia),
         "byte 681: the MemberReference of member 'NombrePlayer' names ObjectId 0, it must be positive"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const LecturaDatos lectura = LeerDatos(c.bytes);
        // A damaged file must yield no profile at all, not one filled up to the point of the
        // damage.
        EXPECT_FALSE(lectura.datos);
        // Not fatal, so one run reports the whole table; the full message is printed to compare
        // with the fragment.
        EXPECT_NE(lectura.error.find(c.fragmento), std::string::npos) << lectura.error;
    }
}

}  // namespace
