// SPDX-License-Identifier: MIT
#pragma once
// What the two ad components share: each is one for the whole process, and each loads
// its ad the same way, in its own words in the log.
#include <functional>
#include <memory>
#include <string>

#include "engine/ads.h"
#include "engine/engine.h"

namespace anuncios {

// At creation. The first component of its class takes `slot`, stays through every scene
// load and hears each of them; a later copy removes its own object and does nothing
// more. True for the first.
template <class T>
bool TomarElLugar(T& yo, engine::Slot<T>& slot, std::function<void()> alCargarEscena) {
    if (slot) {
        yo.engine().Destroy(&yo.object());
        return false;
    }
    slot = &yo;
    yo.engine().KeepAcrossLoads(&yo.object());
    yo.engine().OnSceneLoaded(yo, [alCargar = std::move(alCargarEscena)](const std::string&) { alCargar(); });
    return true;
}

// The log lines of one kind of ad.
struct Textos {
    const char* cargando;  // "Loading the interstitial ad."
    const char* cargado;   // followed by the ad's response information
    const char* fallo;     // followed by the error
};

// Lets the ad held go back to the network, then asks for a new one for `unidad` with the
// build's keyword. Its answer keeps the ad (letting go of one that an earlier load
// brought), sets `cargado` and hands the ad to `registrar`; a failure is logged and
// clears `cargado`.
void Cargar(engine::Component& yo, engine::AdKind kind, const std::string& unidad, std::unique_ptr<engine::Ad>& ad,
            bool& cargado, const Textos& textos, std::function<void(engine::Ad&)> registrar);

}  // namespace anuncios
