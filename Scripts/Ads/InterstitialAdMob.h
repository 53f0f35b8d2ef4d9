// SPDX-License-Identifier: MIT
#pragma once
// The interstitial ad: the full-screen ad that the way back from a race to the menu shows
// when the play time says one is due. One for the whole process: the first takes the
// instance slot and stays through every scene load; a later copy removes itself.
#include <memory>
#include <string>

#include "Scripts/Ads/Configuracion.h"
#include "engine/ads.h"
#include "engine/engine.h"

class InterstitialAdMob : public engine::Component {
public:
    // What of it lasts for the whole game: its instance slot, and whether an ad is loaded.
    struct Juego {
        engine::Slot<InterstitialAdMob> interstitialAdMob;
        bool AnuncioCargado = false;  // the last load succeeded
    };
    static Juego& De(engine::Engine& e) { return e.Estado<Juego>(); }

    static void Describe(engine::TypeBuilder<InterstitialAdMob>& t);
    void OnCreate() override;
    void OnStart() override;

    void LoadInterstitialAd();
    void ShowAd();
    void RegisterReloadHandler(engine::Ad& ad);

private:
    void AlCargarEscena();

    std::string _adUnitId = anuncios::UnidadIntersticial();
    std::unique_ptr<engine::Ad> interstitialAd;
    bool duplicado = false;  // a later copy, on its way out
};
