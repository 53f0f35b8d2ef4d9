#include "Scripts/DatosDeRival.h"

#include "engine/ui.h"

namespace rival {

namespace {

// The address of the field of that name and type in the first component of the object
// that describes one.
void* Campo(const engine::Object& auto_, std::string_view nombre, engine::FieldKind kind,
            const engine::TypeInfo* refType = nullptr) {
    for (const auto& c : auto_.components()) {
        const engine::FieldInfo* f = c->type().Field(nombre);
        if (f && f->type.kind == kind && !f->type.array && f->type.refType == refType) return f->address(c.get());
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> NombreENRival(const engine::Object& auto_) {
    void* campo = Campo(auto_, "NombreENRival", engine::FieldKind::ComponentRef, &engine::TypeOf<engine::Label3D>());
    if (!campo) return std::nullopt;
    const engine::Label3D* etiqueta = static_cast<engine::Ref<engine::Label3D>*>(campo)->get();
    if (!etiqueta) return std::nullopt;
    return etiqueta->text;
}

bool PonerNumeroDeLugarEnElQueVa(const engine::Object& auto_, std::int32_t numero) {
    void* campo = Campo(auto_, "NumeroDeLugarEnElQueVa", engine::FieldKind::Int);
    if (!campo) return false;
    *static_cast<std::int32_t*>(campo) = numero;
    return true;
}

}  // namespace rival
