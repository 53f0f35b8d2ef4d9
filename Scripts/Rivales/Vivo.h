// SPDX-License-Identifier: MIT
#pragma once
// The live component of a manager class, reached through its instance slot; when the
// scene has none, a log line says who was looking for it, and the caller carries on.
#include <string>

#include "engine/engine.h"
#include "engine/log.h"

namespace rivales {

template <class T>
T* Vivo(const engine::Slot<T>& slot, const char* clase, const engine::Object& quien) {
    if (T* vivo = slot.get()) return vivo;
    quien.engine().log().Error(std::string("There is no ") + clase + " in this scene ('" + quien.name() +
                               "' asked for it)");
    return nullptr;
}

}  // namespace rivales
