// SPDX-License-Identifier: MIT
#include "Scripts/Ads/RewardedAdMob.h"
#include "Scripts/Faltante.h"

#include <sstream>

#include "Scripts/Ads/Comun.h"
#include "Scripts/Canvas/CanvasScript.h"
#include "Scripts/GameManager.h"
#include "Scripts/SoundsManager/SoundsManager.h"
#include "engine/log.h"

// Keeps one rewarded ad loaded, shows it on request and turns the reward callback into the game's
// own payment. The callback starts a routine that plays the sound, opens the reward panel and has
// GameManager pay. Separately, closing the ad or failing to open it clears the loaded flag and
// asks for the next one. ContadorAnuncio links the payments to the watch-ad button: the routine
// raises it, and a scene load resets it.
void RewardedAdMob::Describe(engine::TypeBuilder<RewardedAdMob>& t) {
    t.slot(&Juego::rewardedAdMob);
    t.global("AnuncioCargado", &Juego::AnuncioCargado);
    t.field("ContadorAnuncio", &RewardedAdMob::ContadorAnuncio);
    t.method("LoadRewardedAd", &RewardedAdMob::LoadRewardedAd);
    t.method("ShowRewardedAd", &RewardedAdMob::ShowRewardedAd);
    t.routine("TiempoParaRecibirRecompensa", &RewardedAdMob::TiempoParaRecibirRecompensa);
}

void RewardedAdMob::OnCreate() {
    duplicado = !anuncios::TomarElLugar(*this, De(engine()).rewardedAdMob, [this] { AlCargarEscena(); });
}

void RewardedAdMob::AlCargarEscena() {
    // The watch-ad button is the new scene's, and enabled again.
    ContadorAnuncio = 0;
    // With the flag up, the ad loaded in the earlier scene is still held, because this component
    // outlives the scene, and no request is spent.
    if (!De(engine()).AnuncioCargado) LoadRewardedAd();
}

void RewardedAdMob::OnStart() {
    if (duplicado) return;
    engine::AdsOf(engine()).Initialize(*this, [] {});
    LoadRewardedAd();
}

void RewardedAdMob::LoadRewardedAd() {
    anuncios::Cargar(*this, engine::AdKind::Rewarded, _adUnitId, rewardedAd, De(engine()).AnuncioCargado,
                     {"Loading the rewarded ad.",
                      "Rewarded ad loaded with response : ", "Rewarded ad failed to load an ad with error : "},
                     [this](engine::Ad& ad) { RegisterEventHandlers(ad); });
}

void RewardedAdMob::ShowRewardedAd() {
    // With no ad ready the request ends silently: nothing is logged, counted or paid.
    if (!rewardedAd || !rewardedAd->CanShow()) return;
    // Payment hangs on this callback alone. The closed handler only prepares the next ad, so an ad
    // that closes without the callback pays nothing.
    rewardedAd->Show([this](const engine::AdReward& reward) {
        std::ostringstream amount;
        // The amount goes only to the log; RecompensaAnuncio is called without it. For a floating
        // amount the stream writes 10 where std::to_string would write 10.000000.
        amount << reward.amount;
        engine().log().Info("Rewarded ad rewarded the user. Type: " + reward.type + ", amount: " + amount.str() + ".");
        StartRoutine(TiempoParaRecibirRecompensa());
    });
}

void RewardedAdMob::RegisterEventHandlers(engine::Ad& ad) {
    ad.closed = [this] {
        engine().log().Info("Rewarded ad full screen content closed.");
        // Lowered before the load, so a scene that loads before the answer comes starts another
        // request.
        De(engine()).AnuncioCargado = false;
        LoadRewardedAd();
    };
    ad.failedToOpen = [this](const engine::AdError& error) {
        engine().log().Error("Rewarded ad failed to open full screen content with error : " + error.Text());
        De(engine()).AnuncioCargado = false;
        LoadRewardedAd();
    };
}

// The coins come a moment after the reward, once the game's time runs again.
engine::Routine RewardedAdMob::TiempoParaRecibirRecompensa() {
    co_await engine::Wait(0.1f);
    if (SoundManagerUI* ui = SoundManagerUI::De(engine()).soundManagerUI.get())
        ui->Instanciar(ui->SonidoRecompensa);
    else
        Avisar(*this, "the scene has no SoundManagerUI to play the reward");
    // Looked up after the wait, so it is the canvas current at payment time. The routine does not
    // suspend again, and the same pointer serves the button below.
    CanvasScript* canvas = CanvasScript::De(engine()).canvasScript.get();
    if (canvas)
        Mostrar(engine(), canvas->Recompensa, true);
    else
        Avisar(*this, "the scene has no CanvasScript to show the reward");
    if (GameManager* gm = GameManager::De(engine()).gameManager.get())
        gm->RecompensaAnuncio();
    else
        Avisar(*this, "the scene has no GameManager to pay the reward");
    ContadorAnuncio += 1;
    // The first reward makes the count 1 and leaves the button alone; the second makes it 2, which
    // meets the limit and disables it.
    if (ContadorAnuncio >= kRecompensasPorEscena && canvas) {
        PonerInteractuable(engine(), canvas->BotonVerAnuncio, false);
        PonerTexto(engine(), canvas->TextoVerAnuncio, "Cargando mas Anuncios");
    }
}
