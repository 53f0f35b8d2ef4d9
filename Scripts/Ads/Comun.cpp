// SPDX-License-Identifier: MIT
#include "Scripts/Ads/Comun.h"

#include "Scripts/Ads/Configuracion.h"
#include "engine/log.h"

namespace anuncios {

void Cargar(engine::Component& yo, engine::AdKind kind, const std::string& unidad, std::unique_ptr<engine::Ad>& ad,
            bool& cargado, const Textos& textos, std::function<void(engine::Ad&)> registrar) {
    ad.reset();
    engine::Engine& e = yo.engine();
    e.log().Info(textos.cargando);
    const engine::AdRequest request{{PalabraClave()}};
    // The answer reaches `ad` only while its component lives: the mailbox drops it otherwise.
    engine::AdsOf(e).Load(kind, unidad, request, yo,
                          [&ad, &cargado, log = &e.log(), textos, registrar = std::move(registrar)](
                              std::unique_ptr<engine::Ad> nuevo, const engine::AdError* error) {
                              if (!nuevo || error) {
                                  log->Error(textos.fallo + (error ? error->Text() : std::string()));
                                  cargado = false;
                                  return;
                              }
                              log->Info(textos.cargado + nuevo->ResponseInfo());
                              // Two loads may be in flight: the one that answers last is kept.
                              ad = std::move(nuevo);
                              cargado = true;
                              registrar(*ad);
                          });
}

}  // namespace anuncios
