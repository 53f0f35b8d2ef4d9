// SPDX-License-Identifier: MIT
#pragma once
// The rewarded ad: the player asks for it with the shop's button, and watching it to the
// end grants 1000 coins, twice at most in one visit of a scene. One for the whole
// process, like the interstitial: a later copy removes itself.
#include <memory>
#include <string>

#include "Scripts/Ads/Configuracion.h"
#include "engine/ads.h"
#include "engine/engine.h"

class RewardedAdMob : public engine::Component {
public:
    // What of it lasts for the whole game: its instance slot, and whether an ad is loaded.
    struct Juego {
        engine::Slot<RewardedAdMob> rewardedAdMob;
        // The last load succeeded; cleared once a rewarded ad has been shown.
        bool AnuncioCargado = false;
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }
    // Rewards granted since the last scene load.
    std::int32_t ContadorAnuncio = 0;

    static void Describe(engine::TypeBuilder<RewardedAdMob>& t);
    void OnCreate() override;
    void OnStart() override;

    void LoadRewardedAd();
    void ShowRewardedAd();
    void RegisterEventHandlers(engine::Ad& ad);
    engine::Routine TiempoParaRecibirRecompensa();

    static constexpr std::int32_t kRecompensasPorEscena = 2;

private:
    void AlCargarEscena();

    std::string _adUnitId = anuncios::UnidadBonificada();
    std::unique_ptr<engine::Ad> rewardedAd;
    bool duplicado = false;  // a later copy, on its way out
};
