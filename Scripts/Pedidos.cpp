// SPDX-License-Identifier: MIT
#include "Scripts/Pedidos.h"

#include <cassert>

#include "engine/log.h"

namespace pedidos {

bool EstaPorVenir(std::string_view clase, std::string_view nombre) {
    for (const PorVenir& p : kPorVenir)
        if (p.clase == clase && p.nombre == nombre) return true;
    return false;
}

Resultado Resolver(const Llamada& llamada) {
    if (llamada.clase == engine::Binding::kObject) {
        // The scene object itself: shown or hidden, nothing else.
        if (llamada.nombre != engine::Binding::kSetActive) return Resultado::SinOperacion;
        return llamada.argumento == engine::ValueKind::Bool ? Resultado::Hecho : Resultado::OtroArgumento;
    }
    const engine::TypeInfo* type = engine::Registry::Find(llamada.clase);
    if (!type) {
        if (EstaPorVenir(llamada.clase, llamada.nombre)) return Resultado::PorVenir;
        for (const PorVenir& p : kPorVenir)
            if (p.clase == llamada.clase) return Resultado::SinOperacion;
        return Resultado::SinClase;
    }
    switch (llamada.forma) {
    case Forma::Encender: break;
    case Forma::Rutina:
        if (!type->FindRoutine(llamada.nombre))
            return EstaPorVenir(llamada.clase, llamada.nombre) ? Resultado::PorVenir : Resultado::SinOperacion;
        break;
    case Forma::Operacion:
    case Forma::Retrasada: {
        const engine::MethodInfo* m = type->Method(llamada.nombre);
        if (!m) return EstaPorVenir(llamada.clase, llamada.nombre) ? Resultado::PorVenir : Resultado::SinOperacion;
        if (!engine::ArgumentFits(m->argument, llamada.argumento)) return Resultado::OtroArgumento;
        break;
    }
    }
    return Resultado::Hecho;
}

std::string Explicar(const Llamada& llamada, Resultado resultado) {
    const std::string clase(llamada.clase);
    const std::string que = clase + (llamada.nombre.empty() ? "" : "." + std::string(llamada.nombre));
    switch (resultado) {
    case Resultado::Hecho: return que + " is built";
    case Resultado::PorVenir: return que + " is still to come";
    case Resultado::SinClase: return "Asked for " + que + ", but there is no class " + clase + " and none is to come";
    case Resultado::SinOperacion:
        return "Asked for " + que + ", but " + clase + " has no " +
            (llamada.forma == Forma::Rutina ? "routine" : "operation") + " of that name, built or to come";
    case Resultado::OtroArgumento:
        return "Asked for " + que + " with " + engine::KindName(llamada.argumento) + ", which it does not take";
    }
    return que;
}

bool Pedir(engine::Engine& e, Pedido pedido) {
    const Llamada llamada = Describir(pedido);
    assert(llamada.forma != Forma::Retrasada && "a delayed call goes through Retrasar");
    const Resultado r = Resolver(llamada);
    if (r == Resultado::PorVenir) return false;
    if (r != Resultado::Hecho) {
        e.log().Error(Explicar(llamada, r));
        return false;
    }
    const engine::TypeInfo* type = engine::Registry::Find(llamada.clase);
    if (!type->slot) {
        e.log().Error("Asked for " + std::string(llamada.clase) + ", which keeps no instance slot");
        return false;
    }
    engine::Component* c = type->slot(e);
    if (!c) return false;
    switch (llamada.forma) {
    case Forma::Operacion: return engine::Engine::Call(*c, llamada.nombre, {});
    case Forma::Rutina: return static_cast<bool>(c->StartRoutine(llamada.nombre));
    case Forma::Encender: c->SetEnabled(true); return true;
    case Forma::Retrasada: break;
    }
    return false;
}

void Retrasar(engine::Component& yo, Pedido pedido, float segundos) {
    const Llamada llamada = Describir(pedido);
    assert(llamada.forma == Forma::Retrasada && llamada.clase == yo.type().name);
    const Resultado r = Resolver(llamada);
    if (r == Resultado::PorVenir) return;
    if (r != Resultado::Hecho) {
        yo.engine().log().Error(Explicar(llamada, r));
        return;
    }
    yo.Invoke(llamada.nombre, segundos);
}

}  // namespace pedidos
