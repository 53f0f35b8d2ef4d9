// SPDX-License-Identifier: MIT
#include "Scripts/Ads/InterstitialAdMob.h"

#include "Scripts/Ads/Comun.h"
#include "engine/log.h"

// Keeps one interstitial ad loaded ahead of time and shows it on request. The instance that takes
// the slot at creation starts the ad service and the first load; a later copy does neither. A load
// stores the ad and attaches its two end handlers, and either handler starts the next load.
void InterstitialAdMob::Describe(engine::TypeBuilder<InterstitialAdMob>& t) {
    t.slot(&Juego::interstitialAdMob);
    t.global("AnuncioCargado", &Juego::AnuncioCargado);
    t.method("LoadInterstitialAd", &InterstitialAdMob::LoadInterstitialAd);
    t.method("ShowAd", &InterstitialAdMob::ShowAd);
}

void InterstitialAdMob::OnCreate() {
    // The helper returns true for the first instance, hence the inversion. OnStart tests the flag,
    // so a copy whose start still runs makes no request.
    duplicado = !anuncios::TomarElLugar(*this, De(engine()).interstitialAdMob, [this] { AlCargarEscena(); });
}

void InterstitialAdMob::AlCargarEscena() {
    // A failed load is not repeated at once: it only clears the flag, and the next scene load
    // retries here.
    if (!De(engine()).AnuncioCargado) LoadInterstitialAd();
}

void InterstitialAdMob::OnStart() {
    if (duplicado) return;
    engine::AdsOf(engine()).Initialize(*this, [] {});
    LoadInterstitialAd();
}

void InterstitialAdMob::LoadInterstitialAd() {
    // Cargar empties interstitialAd before it asks, so ShowAd finds no ad until the answer
    // arrives, while AnuncioCargado keeps its former value.
    anuncios::Cargar(*this, engine::AdKind::Interstitial, _adUnitId, interstitialAd, De(engine()).AnuncioCargado,
                     {"Loading the interstitial ad.",
                      "Interstitial ad loaded with response : ", "interstitial ad failed to load an ad with error : "},
                     [this](engine::Ad& ad) { RegisterReloadHandler(ad); });
}

void InterstitialAdMob::ShowAd() {
    if (!interstitialAd || !interstitialAd->CanShow()) {
        engine().log().Error("Interstitial ad is not ready yet.");
        return;
    }
    engine().log().Info("Showing interstitial ad.");
    interstitialAd->Show();
}

// The handlers belong to one ad object, so every ad that Cargar stores has to pass through here.
void InterstitialAdMob::RegisterReloadHandler(engine::Ad& ad) {
    // Either way the game runs again at normal speed, with the next ad on its way.
    ad.closed = [this] {
        engine().log().Info("Interstitial Ad full screen content closed.");
        LoadInterstitialAd();
        engine().SetTimeScale(1);
    };
    ad.failedToOpen = [this](const engine::AdError& error) {
        engine().log().Error("Interstitial ad failed to open full screen content with error : " + error.Text());
        LoadInterstitialAd();
        engine().SetTimeScale(1);
    };
}
