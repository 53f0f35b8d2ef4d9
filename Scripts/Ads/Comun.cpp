// SPDX-License-Identifier: MIT
#include "Scripts/Ads/Comun.h"

#include "Scripts/Ads/Configuracion.h"
#include "engine/log.h"

namespace anuncios {

void Cargar(engine::Component& yo, engine::AdKind kind, const std::string& unidad, std::unique_ptr<engine::Ad>& ad,
            bool& cargado, const Textos& textos, std::function<void(engine::Ad&)> registrar) {
    ad.reset();
    engine::Log::Info(textos.cargando);
    const engine::AdRequest request{{PalabraClave()}};
    // The answer reaches `ad` only while its component lives: the mailbox drops it otherwise.
    engine::AdsOf(engine::Motor())
        .Load(kind, unidad, request, yo,
              [&ad, &cargado, textos, registrar = std::move(registrar)](std::unique_ptr<engine::Ad> nuevo,
                                                                        const engine::AdError* error) {
                  if (!nuevo || error) {
                      engine::Log::Error(textos.fallo + (error ? error->Text() : std::string()));
                      cargado = false;
                      return;
                  }
                  engine::Log::Info(textos.cargado + nuevo->ResponseInfo());
                  // Two loads may be in flight: the one that answers last is kept.
                  ad = std::move(nuevo);
                  cargado = true;
                  registrar(*ad);
              });
}

}  // namespace anuncios
