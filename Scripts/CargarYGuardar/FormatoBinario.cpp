// SPDX-License-Identifier: MIT
#include "Scripts/CargarYGuardar/FormatoBinario.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <new>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

// The save file as the game writes it, record by record (MS-NRBF, little-endian):
//   SerializationHeaderRecord   RootId, HeaderId -1, version 1.0
//   BinaryLibrary               LibraryId, assembly name
//   ClassWithMembersAndTypes    ObjectId, class name, the 27 member names, one
//                               BinaryTypeEnum per member, one PrimitiveTypeEnum per
//                               primitive member, LibraryId
//   the 27 values               Int32 as 4 bytes, Boolean as 1 byte, the nickname as
//                               a BinaryObjectString or an ObjectNull record
//   MessageEnd
// The reader takes more, as the format allows: BinaryLibrary records wherever a
// record may begin (before the nickname's value too), BinaryObjectString records
// on their own before or after the profile record, and the nickname as a
// MemberReference to one of them, whatever the order of the identifiers.
// Texts are length-prefixed UTF-8: the byte length in 7-bit groups, low group
// first, the high bit of each byte telling that another group follows.

namespace {

enum class TipoRegistro : std::uint8_t {
    Cabecera = 0,                // SerializationHeaderRecord
    ClaseConMiembrosYTipos = 5,  // ClassWithMembersAndTypes
    CadenaObjeto = 6,            // BinaryObjectString
    ReferenciaMiembro = 9,       // MemberReference
    ObjetoNulo = 10,             // ObjectNull
    FinMensaje = 11,             // MessageEnd
    Biblioteca = 12,             // BinaryLibrary
};

enum class TipoBinario : std::uint8_t { Primitivo = 0, Cadena = 1 };     // BinaryTypeEnum
enum class TipoPrimitivo : std::uint8_t { Booleano = 1, Entero32 = 8 };  // PrimitiveTypeEnum

constexpr std::string_view kNombreClase = "CargarYGuardar+DatosAGuardar";
// The game's own library name, the same in every save.
constexpr std::string_view kNombreBiblioteca = "CincoCarriles, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::int32_t kIdClase = 1;
constexpr std::int32_t kIdBiblioteca = 2;
constexpr std::int32_t kIdNombre = 3;
constexpr std::int32_t kNumeroMiembros = 27;
// A length prefix holds a 32-bit signed length. A text is otherwise bounded only
// by the bytes left in the file, so whatever nickname the game saves reads back.
constexpr std::uint64_t kLongitudMaximaTexto = 0x7FFFFFFF;

constexpr std::array<std::string_view, kNumeroMiembros> kNombresMiembros = {
    "Monedas",
    "AnunciosEliminadosComprado",
    "CalidadGrafica",
    "NickNameYaEstablecido",
    "NivelPlayer",
    "ExperienciaPlayer",
    "NombrePlayer",
    "ValorAuto",
    "Auto0Desbloqueado",
    "Auto1Desbloqueado",
    "Auto2Desbloqueado",
    "Auto3Desbloqueado",
    "Auto4Desbloqueado",
    "Auto5Desbloqueado",
    "Auto6Desbloqueado",
    "Auto7Desbloqueado",
    "Auto8Desbloqueado",
    "Auto9Desbloqueado",
    "Auto10Desbloqueado",
    "Auto11Desbloqueado",
    "Auto12Desbloqueado",
    "Auto13Desbloqueado",
    "Auto14Desbloqueado",
    "Auto15Desbloqueado",
    "Auto16Desbloqueado",
    "Auto17Desbloqueado",
    "Auto18Desbloqueado",
};

static_assert(8 + std::tuple_size_v<decltype(DatosAGuardar::AutoDesbloqueado)> == kNumeroMiembros);

// Calls visitar(name, field) for every member in file order. The field's C++ type
// decides how the member is declared and stored.
template <typename Datos, typename Visitante>
void ParaCadaMiembro(Datos& datos, Visitante&& visitar) {
    visitar(kNombresMiembros[0], datos.Monedas);
    visitar(kNombresMiembros[1], datos.AnunciosEliminadosComprado);
    visitar(kNombresMiembros[2], datos.CalidadGrafica);
    visitar(kNombresMiembros[3], datos.NickNameYaEstablecido);
    visitar(kNombresMiembros[4], datos.NivelPlayer);
    visitar(kNombresMiembros[5], datos.ExperienciaPlayer);
    visitar(kNombresMiembros[6], datos.NombrePlayer);
    visitar(kNombresMiembros[7], datos.ValorAuto);
    for (std::size_t i = 0; i < datos.AutoDesbloqueado.size(); ++i) {
        visitar(kNombresMiembros[8 + i], datos.AutoDesbloqueado[i]);
    }
}

// How a member is declared in the class record; `primitivo` only counts for primitives.
struct Declaracion {
    TipoBinario binario;
    TipoPrimitivo primitivo;
};
constexpr Declaracion DeclaracionDe(const std::int32_t&) {
    return {TipoBinario::Primitivo, TipoPrimitivo::Entero32};
}
constexpr Declaracion DeclaracionDe(const bool&) {
    return {TipoBinario::Primitivo, TipoPrimitivo::Booleano};
}
constexpr Declaracion DeclaracionDe(const std::optional<std::string>&) {
    return {TipoBinario::Cadena, {}};
}

std::string NombreRegistro(std::uint8_t tipo) {
    switch (tipo) {
    case 0: return "SerializationHeaderRecord";
    case 1: return "ClassWithId";
    case 2: return "SystemClassWithMembers";
    case 3: return "ClassWithMembers";
    case 4: return "SystemClassWithMembersAndTypes";
    case 5: return "ClassWithMembersAndTypes";
    case 6: return "BinaryObjectString";
    case 7: return "BinaryArray";
    case 8: return "MemberPrimitiveTyped";
    case 9: return "MemberReference";
    case 10: return "ObjectNull";
    case 11: return "MessageEnd";
    case 12: return "BinaryLibrary";
    case 13: return "ObjectNullMultiple256";
    case 14: return "ObjectNullMultiple";
    case 15: return "ArraySinglePrimitive";
    case 16: return "ArraySingleObject";
    case 17: return "ArraySingleString";
    case 21: return "MethodCall";
    case 22: return "MethodReturn";
    default: return "record type " + std::to_string(tipo) + " (unknown)";
    }
}
std::string NombreRegistro(TipoRegistro tipo) {
    return NombreRegistro(static_cast<std::uint8_t>(tipo));
}

std::string NombreTipoBinario(std::uint8_t tipo) {
    static constexpr std::array<std::string_view, 8> kNombres = {
        "Primitive", "String", "Object", "SystemClass", "Class", "ObjectArray", "StringArray", "PrimitiveArray"};
    return tipo < kNombres.size() ? std::string(kNombres[tipo]) : "unknown (" + std::to_string(tipo) + ")";
}

std::string NombreTipoPrimitivo(std::uint8_t tipo) {
    static constexpr std::array<std::string_view, 19> kNombres = {
        "",      "Boolean", "Byte",     "Char",     "",       "Decimal", "Double", "Int16", "Int32", "Int64",
        "SByte", "Single",  "TimeSpan", "DateTime", "UInt16", "UInt32",  "UInt64", "Null",  "String"};
    return tipo < kNombres.size() && !kNombres[tipo].empty() ? std::string(kNombres[tipo])
                                                             : "unknown (" + std::to_string(tipo) + ")";
}

// A text from the file, quoted for a message: printable ASCII as is, other bytes
// as \xNN, long texts cut.
std::string Citar(std::string_view texto) {
    constexpr std::size_t kMaximo = 60;
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string citado = "'";
    for (std::size_t i = 0; i < texto.size() && i < kMaximo; ++i) {
        const auto c = static_cast<unsigned char>(texto[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            citado += static_cast<char>(c);
        } else {
            citado += "\\x";
            citado += kHex[c >> 4];
            citado += kHex[c & 0xF];
        }
    }
    citado += texto.size() > kMaximo ? "'..." : "'";
    return citado;
}

// Offset of the first byte that breaks UTF-8 (RFC 3629: shortest forms only, no
// surrogates, nothing above U+10FFFF), or npos when the text is sound.
// The character that starts at byte `i`: its length when it is sound UTF-8; otherwise 0,
// with `roto` the length of the broken piece (the lead byte and the continuation bytes
// that still fitted it) and `malo` the offset of the byte that breaks it.
std::size_t Caracter(std::string_view texto, std::size_t i, std::size_t& roto, std::size_t& malo) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(texto[k]); };
    const unsigned char b = byte(i);
    std::size_t seguidos = 0;              // continuation bytes after the lead byte
    unsigned char min = 0x80, max = 0xBF;  // allowed range of the first continuation byte
    if (b < 0x80) {
        seguidos = 0;
    } else if (b >= 0xC2 && b <= 0xDF) {
        seguidos = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        seguidos = 2;
        if (b == 0xE0) min = 0xA0;  // no overlong forms
        if (b == 0xED) max = 0x9F;  // no UTF-16 surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        seguidos = 3;
        if (b == 0xF0) min = 0x90;  // no overlong forms
        if (b == 0xF4) max = 0x8F;  // nothing past U+10FFFF
    } else {
        roto = 1;
        malo = i;
        return 0;
    }
    for (std::size_t k = 1; k <= seguidos; ++k) {
        if (i + k >= texto.size()) {  // the text ends inside the character
            roto = k;
            malo = i;
            return 0;
        }
        const unsigned char c = byte(i + k);
        if (k == 1 ? (c < min || c > max) : (c < 0x80 || c > 0xBF)) {
            roto = k;
            malo = i + k;
            return 0;
        }
    }
    return seguidos + 1;
}

std::size_t PrimerByteNoUtf8(std::string_view texto) {
    for (std::size_t i = 0, roto = 0, malo = 0; i < texto.size();) {
        const std::size_t largo = Caracter(texto, i, roto, malo);
        if (largo == 0) return malo;
        i += largo;
    }
    return std::string_view::npos;
}

// ---------------------------------------------------------------------------
// Writing

class EscritorBytes {
public:
    void Byte(std::uint8_t valor) { bytes_.push_back(valor); }
    void Registro(TipoRegistro tipo) { Byte(static_cast<std::uint8_t>(tipo)); }
    void Booleano(bool valor) { Byte(valor ? 1 : 0); }
    void Entero32(std::int32_t valor) {
        const auto u = static_cast<std::uint32_t>(valor);
        for (int desplazamiento = 0; desplazamiento < 32; desplazamiento += 8) {
            Byte(static_cast<std::uint8_t>(u >> desplazamiento));
        }
    }
    // Length-prefixed text, the shortest prefix for its length.
    void Texto(std::string_view texto) {
        std::size_t longitud = texto.size();
        while (longitud >= 0x80) {
            Byte(static_cast<std::uint8_t>(longitud | 0x80));
            longitud >>= 7;
        }
        Byte(static_cast<std::uint8_t>(longitud));
        bytes_.insert(bytes_.end(), texto.begin(), texto.end());
    }
    std::vector<std::uint8_t> Tomar() && { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

// ---------------------------------------------------------------------------
// Reading

// What is wrong with the file and the byte where it shows.
struct ErrorFormato {
    std::size_t byte;
    std::string mensaje;
};

[[noreturn]] void Fallar(std::size_t byte, std::string mensaje) {
    throw ErrorFormato{byte, std::move(mensaje)};
}

// Reads the file front to back and never past its end. Every read names what it
// reads, so a file cut short says where.
class LectorBytes {
public:
    explicit LectorBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Posicion() const { return posicion_; }

    std::uint8_t Byte(std::string_view que) {
        Exigir(1, que);
        return bytes_[posicion_++];
    }

    std::int32_t Entero32(std::string_view que) {
        Exigir(4, que);
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= std::uint32_t{bytes_[posicion_++]} << (8 * i);
        return static_cast<std::int32_t>(u);
    }

    // A length-prefixed UTF-8 text: a prefix of one to five bytes (longer prefixes
    // are refused; padded ones such as 0x85 0x00 for 5 are accepted, as .NET does),
    // then that many bytes.
    std::string Texto(std::string_view que) {
        const std::size_t inicio = posicion_;
        std::uint64_t longitud = 0;
        for (int grupo = 0;; ++grupo) {
            if (grupo == 5) Fallar(inicio, "the length prefix of " + std::string(que) + " is longer than 5 bytes");
            const std::uint8_t b = Byte("the length prefix of " + std::string(que));
            longitud |= std::uint64_t{b & 0x7Fu} << (7 * grupo);
            if ((b & 0x80) == 0) break;
        }
        const std::size_t restantes = bytes_.size() - posicion_;
        if (longitud > kLongitudMaximaTexto) {
            Fallar(inicio,
                   "the length " + std::to_string(longitud) + " of " + std::string(que) +
                       " is over the format's limit of " + std::to_string(kLongitudMaximaTexto) + " bytes");
        }
        if (longitud > restantes) {
            Fallar(inicio,
                   "the length " + std::to_string(longitud) + " of " + std::string(que) +
                       " goes past the end of the file (" + std::to_string(restantes) + " bytes left)");
        }
        const auto* datos = bytes_.data() + posicion_;
        std::string texto(reinterpret_cast<const char*>(datos), static_cast<std::size_t>(longitud));
        if (const std::size_t malo = PrimerByteNoUtf8(texto); malo != std::string_view::npos) {
            Fallar(posicion_ + malo, std::string(que) + " is not valid UTF-8");
        }
        posicion_ += texto.size();
        return texto;
    }

private:
    void Exigir(std::size_t cuantos, std::string_view que) const {
        const std::size_t restantes = bytes_.size() - posicion_;
        if (restantes == 0) Fallar(posicion_, "the file ends before " + std::string(que));
        if (restantes < cuantos) {
            Fallar(posicion_,
                   "the file ends inside " + std::string(que) + " (" + std::to_string(cuantos) + " bytes needed, " +
                       std::to_string(restantes) + " left)");
        }
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t posicion_ = 0;
};

// Reads one profile file. The records after the header are read as they come:
// BinaryLibrary records anywhere a record may begin, BinaryObjectString records
// standing on their own, the one profile record with its values, then MessageEnd.
// A MemberReference is settled at MessageEnd, when every record has been met.
class LectorPerfil {
public:
    explicit LectorPerfil(std::span<const std::uint8_t> bytes) : lector_(bytes) {}

    DatosAGuardar Leer() {
        DatosAGuardar datos;
        LeerCabecera();
        LeerRegistros(datos);
        ResolverReferencia(datos);
        return datos;
    }

private:
    // What carries an ObjectId or LibraryId, and the text when it is a string.
    struct IdUsado {
        TipoRegistro registro;
        std::string texto;
    };

    // A MemberReference waiting for its string.
    struct Referencia {
        std::int32_t id;
        std::size_t byte;  // of the IdRef
        std::string miembro;
    };

    // Reads the record type byte and refuses any other record than `esperado`.
    void ExigirRegistro(TipoRegistro esperado) {
        const std::size_t byte = lector_.Posicion();
        const std::uint8_t tipo = lector_.Byte("the " + NombreRegistro(esperado) + " record");
        if (tipo != static_cast<std::uint8_t>(esperado)) {
            Fallar(byte, "expected a " + NombreRegistro(esperado) + " record, found " + NombreRegistro(tipo));
        }
    }

    // Reads an identifier of `registro`, which must be positive and not used before,
    // by an ObjectId or a LibraryId alike.
    std::int32_t LeerIdNuevo(std::string_view campo, TipoRegistro registro) {
        const std::size_t byte = lector_.Posicion();
        const std::string que = std::string(campo) + " of the " + NombreRegistro(registro) + " record";
        const std::int32_t id = lector_.Entero32("the " + que);
        if (id <= 0) Fallar(byte, "the " + que + " is " + std::to_string(id) + ", it must be positive");
        const auto [usado, nuevo] = ids_.try_emplace(id, IdUsado{registro, {}});
        if (!nuevo) {
            Fallar(byte,
                   "the " + que + " is " + std::to_string(id) + ", already used by the " +
                       NombreRegistro(usado->second.registro) + " record");
        }
        return id;
    }

    const IdUsado* Buscar(std::int32_t id) const {
        const auto usado = ids_.find(id);
        return usado == ids_.end() ? nullptr : &usado->second;
    }

    void ExigirEntero(std::string_view campo, std::int32_t esperado) {
        const std::size_t byte = lector_.Posicion();
        const std::int32_t valor = lector_.Entero32("the " + std::string(campo));
        if (valor != esperado) {
            Fallar(byte,
                   "the " + std::string(campo) + " is " + std::to_string(valor) + ", expected " +
                       std::to_string(esperado));
        }
    }

    void LeerCabecera() {
        ExigirRegistro(TipoRegistro::Cabecera);
        idRaiz_ = lector_.Entero32("the RootId of the SerializationHeaderRecord");
        ExigirEntero("HeaderId of the SerializationHeaderRecord", -1);  // -1: no message headers
        ExigirEntero("MajorVersion of the SerializationHeaderRecord", 1);
        ExigirEntero("MinorVersion of the SerializationHeaderRecord", 0);
    }

    // Every record after the header, up to and including MessageEnd.
    void LeerRegistros(DatosAGuardar& datos) {
        for (;;) {
            const std::size_t byte = lector_.Posicion();
            const std::string siguiente = byteClase_ ? "MessageEnd" : "ClassWithMembersAndTypes";
            const std::uint8_t tipo = lector_.Byte("the " + siguiente + " record");
            switch (static_cast<TipoRegistro>(tipo)) {
            case TipoRegistro::Biblioteca: LeerBiblioteca(); break;
            case TipoRegistro::CadenaObjeto:
                LeerCadenaObjeto("the text of the BinaryObjectString record at byte " + std::to_string(byte));
                break;
            case TipoRegistro::ClaseConMiembrosYTipos:
                if (byteClase_) {
                    Fallar(byte,
                           "a second ClassWithMembersAndTypes record; the file holds one profile, "
                           "at byte " +
                               std::to_string(*byteClase_));
                }
                byteClase_ = byte;
                LeerClase(datos);
                LeerValores(datos);
                break;
            case TipoRegistro::FinMensaje:
                // Bytes after MessageEnd are ignored, as .NET stops reading there
                // too; they are what is left of a longer file overwritten in place.
                if (!byteClase_) Fallar(byte, "MessageEnd comes before the ClassWithMembersAndTypes record");
                byteFin_ = byte;
                return;
            default: Fallar(byte, "expected a " + siguiente + " record, found " + NombreRegistro(tipo));
            }
        }
    }

    // The library's name is not checked: any assembly may have written the class.
    // A library nothing uses is read and left alone.
    void LeerBiblioteca() {
        LeerIdNuevo("LibraryId", TipoRegistro::Biblioteca);
        lector_.Texto("the LibraryName of the BinaryLibrary record");
    }

    // The rest of a BinaryObjectString record after its record type byte.
    std::string LeerCadenaObjeto(std::string_view que) {
        const std::int32_t id = LeerIdNuevo("ObjectId", TipoRegistro::CadenaObjeto);
        std::string& texto = ids_.at(id).texto;
        texto = lector_.Texto(que);
        return texto;
    }

    void LeerClase(DatosAGuardar& datos) {
        const std::size_t byteId = lector_.Posicion();
        const std::int32_t id = LeerIdNuevo("ObjectId", TipoRegistro::ClaseConMiembrosYTipos);
        if (id != idRaiz_) {
            Fallar(byteId,
                   "the ObjectId " + std::to_string(id) +
                       " of the ClassWithMembersAndTypes record is not "
                       "the header's RootId " +
                       std::to_string(idRaiz_));
        }

        const std::size_t byteNombre = lector_.Posicion();
        const std::string nombre = lector_.Texto("the class name of the ClassWithMembersAndTypes record");
        if (nombre != kNombreClase) {
            Fallar(byteNombre, "the class is " + Citar(nombre) + ", expected " + Citar(kNombreClase));
        }
        ExigirEntero("MemberCount of the ClassWithMembersAndTypes record", kNumeroMiembros);

        int indice = 0;
        ParaCadaMiembro(datos, [&](std::string_view esperado, const auto&) {
            const std::size_t byte = lector_.Posicion();
            const std::string numero = std::to_string(++indice);
            const std::string leido =
                lector_.Texto("member name " + numero + " of the ClassWithMembersAndTypes record");
            if (leido != esperado) {
                Fallar(byte, "member " + numero + " is named " + Citar(leido) + ", expected " + Citar(esperado));
            }
        });
        ParaCadaMiembro(datos, [&](std::string_view miembro, const auto& campo) {
            const std::size_t byte = lector_.Posicion();
            const std::uint8_t leido = lector_.Byte("the BinaryTypeEnum of member '" + std::string(miembro) + "'");
            const TipoBinario esperado = DeclaracionDe(campo).binario;
            if (leido != static_cast<std::uint8_t>(esperado)) {
                Fallar(byte,
                       "member '" + std::string(miembro) + "' has binary type " + NombreTipoBinario(leido) +
                           ", expected " + NombreTipoBinario(static_cast<std::uint8_t>(esperado)));
            }
        });
        ParaCadaMiembro(datos, [&](std::string_view miembro, const auto& campo) {
            const Declaracion declaracion = DeclaracionDe(campo);
            if (declaracion.binario != TipoBinario::Primitivo) return;  // only primitives say more
            const std::size_t byte = lector_.Posicion();
            const std::uint8_t leido = lector_.Byte("the PrimitiveTypeEnum of member '" + std::string(miembro) + "'");
            if (leido != static_cast<std::uint8_t>(declaracion.primitivo)) {
                Fallar(byte,
                       "member '" + std::string(miembro) + "' has type " + NombreTipoPrimitivo(leido) + ", expected " +
                           NombreTipoPrimitivo(static_cast<std::uint8_t>(declaracion.primitivo)));
            }
        });

        // The library must already have been met: a reader resolves the class when it reads it.
        const std::size_t byteBiblioteca = lector_.Posicion();
        const std::int32_t biblioteca = lector_.Entero32("the LibraryId of the ClassWithMembersAndTypes record");
        const IdUsado* usado = Buscar(biblioteca);
        if (!usado) {
            Fallar(byteBiblioteca,
                   "the LibraryId " + std::to_string(biblioteca) +
                       " of the ClassWithMembersAndTypes record names no BinaryLibrary before it");
        }
        if (usado->registro != TipoRegistro::Biblioteca) {
            Fallar(byteBiblioteca,
                   "the LibraryId " + std::to_string(biblioteca) +
                       " of the ClassWithMembersAndTypes record names the " + NombreRegistro(usado->registro) +
                       " record, not a BinaryLibrary");
        }
    }

    void LeerValores(DatosAGuardar& datos) {
        ParaCadaMiembro(datos, [&](std::string_view miembro, auto& campo) { LeerValor(miembro, campo); });
    }

    // Primitive values come bare, with no record type before them, so nothing
    // else can stand in their place.
    void LeerValor(std::string_view miembro, std::int32_t& campo) {
        campo = lector_.Entero32("the value of member '" + std::string(miembro) + "'");
    }

    // BinaryFormatter writes a Boolean as 0 or 1. .NET reads any other byte as
    // true, but no writer produces one: such a byte means the file is damaged or
    // out of step, so it is refused rather than unlocking a car by accident.
    void LeerValor(std::string_view miembro, bool& campo) {
        const std::size_t byte = lector_.Posicion();
        const std::uint8_t valor = lector_.Byte("the value of member '" + std::string(miembro) + "'");
        if (valor > 1) {
            Fallar(byte,
                   "member '" + std::string(miembro) + "' holds the Boolean byte " + std::to_string(valor) +
                       ", expected 0 or 1");
        }
        campo = valor == 1;
    }

    // The nickname comes inline as a BinaryObjectString, as an ObjectNull when
    // there is none, or as a MemberReference to a BinaryObjectString standing on
    // its own before or after the profile record. BinaryLibrary records may come
    // first.
    void LeerValor(std::string_view miembro, std::optional<std::string>& campo) {
        const std::string que = "the value of member '" + std::string(miembro) + "'";
        for (;;) {
            const std::size_t byte = lector_.Posicion();
            const std::uint8_t tipo = lector_.Byte(que);
            switch (static_cast<TipoRegistro>(tipo)) {
            case TipoRegistro::Biblioteca: LeerBiblioteca(); continue;
            case TipoRegistro::CadenaObjeto:
                campo = LeerCadenaObjeto("the text of member '" + std::string(miembro) + "'");
                return;
            case TipoRegistro::ObjetoNulo: campo.reset(); return;
            case TipoRegistro::ReferenciaMiembro: {
                const std::size_t byteId = lector_.Posicion();
                const std::int32_t id =
                    lector_.Entero32("the IdRef of the MemberReference of member '" + std::string(miembro) + "'");
                if (id <= 0) {
                    Fallar(byteId,
                           "the MemberReference of member '" + std::string(miembro) + "' names ObjectId " +
                               std::to_string(id) + ", it must be positive");
                }
                referencia_ = Referencia{id, byteId, std::string(miembro)};
                return;
            }
            default:
                Fallar(byte,
                       "member '" + std::string(miembro) + "' comes as " + NombreRegistro(tipo) +
                           ", expected a BinaryObjectString, ObjectNull or MemberReference");
            }
        }
    }

    // At MessageEnd every record is known: the reference must name a string.
    void ResolverReferencia(DatosAGuardar& datos) {
        if (!referencia_) return;
        const Referencia& r = *referencia_;
        const std::string de = "the MemberReference of member '" + r.miembro + "' names ";
        const IdUsado* usado = Buscar(r.id);
        if (!usado) {
            Fallar(r.byte,
                   de + "ObjectId " + std::to_string(r.id) + ", which no record up to MessageEnd (byte " +
                       std::to_string(byteFin_) + ") carries");
        }
        if (usado->registro != TipoRegistro::CadenaObjeto) {
            Fallar(r.byte, de + "the " + NombreRegistro(usado->registro) + " record, not a string");
        }
        datos.NombrePlayer = usado->texto;
    }

    LectorBytes lector_;
    std::unordered_map<std::int32_t, IdUsado> ids_;
    std::int32_t idRaiz_ = 0;
    std::optional<std::size_t> byteClase_;  // where the profile record starts, once met
    std::size_t byteFin_ = 0;               // where MessageEnd stands
    std::optional<Referencia> referencia_;
};

}  // namespace

std::string TextoDelPerfil(std::string_view texto) {
    if (texto.size() <= kLongitudMaximaApodo && PrimerByteNoUtf8(texto) == std::string_view::npos)
        return std::string(texto);
    std::string sano;
    sano.reserve(std::min(texto.size(), kLongitudMaximaApodo));
    for (std::size_t i = 0, roto = 0, malo = 0; i < texto.size() && sano.size() <= kLongitudMaximaApodo;) {
        const std::size_t largo = Caracter(texto, i, roto, malo);
        if (largo == 0) {
            sano += "\xEF\xBF\xBD";  // U+FFFD REPLACEMENT CHARACTER
            i += roto;
        } else {
            sano.append(texto.substr(i, largo));
            i += largo;
        }
    }
    if (sano.size() > kLongitudMaximaApodo) {
        std::size_t corte = kLongitudMaximaApodo;
        while (corte > 0 && (static_cast<unsigned char>(sano[corte]) & 0xC0) == 0x80) --corte;
        sano.resize(corte);
    }
    return sano;
}

std::vector<std::uint8_t> EscribirDatos(const DatosAGuardar& datos) {
    EscritorBytes escritor;

    escritor.Registro(TipoRegistro::Cabecera);
    escritor.Entero32(kIdClase);  // RootId: the profile record
    escritor.Entero32(-1);        // HeaderId: no message headers
    escritor.Entero32(1);         // MajorVersion
    escritor.Entero32(0);         // MinorVersion

    escritor.Registro(TipoRegistro::Biblioteca);
    escritor.Entero32(kIdBiblioteca);
    escritor.Texto(kNombreBiblioteca);

    escritor.Registro(TipoRegistro::ClaseConMiembrosYTipos);
    escritor.Entero32(kIdClase);
    escritor.Texto(kNombreClase);
    escritor.Entero32(kNumeroMiembros);
    ParaCadaMiembro(datos, [&](std::string_view nombre, const auto&) { escritor.Texto(nombre); });
    ParaCadaMiembro(datos, [&](std::string_view, const auto& campo) {
        escritor.Byte(static_cast<std::uint8_t>(DeclaracionDe(campo).binario));
    });
    ParaCadaMiembro(datos, [&](std::string_view, const auto& campo) {
        const Declaracion declaracion = DeclaracionDe(campo);
        if (declaracion.binario == TipoBinario::Primitivo)
            escritor.Byte(static_cast<std::uint8_t>(declaracion.primitivo));
    });
    escritor.Entero32(kIdBiblioteca);

    ParaCadaMiembro(datos, [&](std::string_view, const auto& campo) {
        using Tipo = std::decay_t<decltype(campo)>;
        if constexpr (std::is_same_v<Tipo, bool>) {
            escritor.Booleano(campo);
        } else if constexpr (std::is_same_v<Tipo, std::int32_t>) {
            escritor.Entero32(campo);
        } else if (campo) {
            escritor.Registro(TipoRegistro::CadenaObjeto);
            escritor.Entero32(kIdNombre);
            escritor.Texto(TextoDelPerfil(*campo));
        } else {
            escritor.Registro(TipoRegistro::ObjetoNulo);
        }
    });

    escritor.Registro(TipoRegistro::FinMensaje);
    return std::move(escritor).Tomar();
}

LecturaDatos LeerDatos(std::span<const std::uint8_t> bytes) {
    try {
        return {LectorPerfil(bytes).Leer(), {}};
    } catch (const ErrorFormato& error) {
        return {std::nullopt, "byte " + std::to_string(error.byte) + ": " + error.mensaje};
    } catch (const std::bad_alloc&) {
        return {std::nullopt, "not enough memory to read the profile"};
    } catch (const std::exception& error) {
        return {std::nullopt, std::string("the profile could not be read: ") + error.what()};
    }
}
