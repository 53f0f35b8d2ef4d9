// SPDX-License-Identifier: MIT
// The ads as a player meets them: an interstitial on the way back from a race when the
// play time says one is due, the shop's rewarded ad worth 1000 coins twice a visit, and
// the ad-free mode bought with coins. The ads are the scripted network's.
#include "tests/support/game_fixture.h"

#include <algorithm>

#include "engine/ad_screen.h"
#include "platform/house_ads.h"

namespace prueba {
namespace {

using json = nlohmann::json;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class Anuncios : public GameTest {
protected:
    // A launch past the nickname panel, in the menu, with both ads loaded.
    void LaunchNamed() {
        Launch();
        Run("frames 1\npress SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado\nframes 1");
    }
    std::string Result(const std::string& line) { return Run(line).at(0)["result"]; }
    void ToTheRace() {
        Run("call GameManager IniciarJuego\nframes 2");
        ASSERT_EQ(E().sceneName(), "Juego");
    }
    // The way back, with the play time of the races so far at `seconds`; the ad, if one
    // is due, opens at once, and the menu loads at the end of the next frame.
    void BackToTheMenu(float seconds) {
        GameManager::De(E()).TiempoDeJuego = seconds;
        Run("call GameManager VoverAlMenu\nframes 2");
        ASSERT_EQ(E().sceneName(), "Menu");
    }
    // Every log line since the last look, and every sound.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const auto& l : E().log().Take()) out.push_back(l.text);
        return out;
    }
    std::vector<std::string> Sounds() { return Dump()["sounds"].get<std::vector<std::string>>(); }
    json Ads() { return Dump()["ads"]; }
    engine::AdScreen* Showing() { return engine::AdScreen::Showing(E()); }
};

const char* const kPasos[] = {"Primer Anuncio Visto", "segundo Anuncio Visto", "tercer Anuncio Visto",
                              "Cuarto Anuncio Visto"};

TEST_F(Anuncios, PlayTimeCountsInTheRunningRaceOnly) {
    LaunchNamed();
    Run("seconds 2");
    EXPECT_EQ(GameManager::De(E()).TiempoDeJuego, 0) << "the menu";
    ToTheRace();
    Lines();
    Run("seconds 3");
    EXPECT_NEAR(GameManager::De(E()).TiempoDeJuego, 3, 0.05) << "the countdown counts too";
    EXPECT_THAT(Lines(), Contains("3"));  // each frame's count, in whole seconds
    Run("call CanvasScript ActivarPanelPausa\nseconds 2");
    EXPECT_NEAR(GameManager::De(E()).TiempoDeJuego, 3, 0.05) << "paused";
    Run("call CanvasScript ContinaurJuego\nseconds 1");
    EXPECT_NEAR(GameManager::De(E()).TiempoDeJuego, 4, 0.05);
    const float alSalir = GameManager::De(E()).TiempoDeJuego;
    // The frame before the menu loads is still the race's, and so is the next race's first.
    Run("call GameManager VoverAlMenu\nframes 2\nseconds 5\ncall GameManager IniciarJuego\nframes 2");
    EXPECT_NEAR(GameManager::De(E()).TiempoDeJuego, alSalir + 2 / 60.0f, 1e-4) << "kept from one race to the next";
}

// Each return to the menu takes at most one step of the schedule, with the play time of
// the races since the last step.
TEST_F(Anuncios, TheInterstitialsComeAfter80Then180ThenEvery300Seconds) {
    struct Vuelta {
        float segundos;    // race play since the last return
        const char* paso;  // the step taken, or none
    };
    const Vuelta vueltas[] = {
        {79, nullptr},
        {1, "Primer Anuncio Visto"},  // 80 in all, over two races
        {150, nullptr},
        {30, "segundo Anuncio Visto"},
        {1000, "tercer Anuncio Visto"},  // long overdue: still one ad, and the count from 0
        {299, nullptr},
        {1, "Cuarto Anuncio Visto"},
        {300, "tercer Anuncio Visto"},  // the third and fourth steps take turns
        {300, "Cuarto Anuncio Visto"},
    };
    LaunchNamed();
    float cuenta = 0;
    int vuelta = 0;
    for (const Vuelta& v : vueltas) {
        SCOPED_TRACE("return " + std::to_string(++vuelta) + " after " + std::to_string(v.segundos) + " s");
        ToTheRace();
        cuenta += v.segundos;
        Lines();
        BackToTheMenu(cuenta);
        const std::vector<std::string> lines = Lines();
        for (const char* paso : kPasos)
            EXPECT_EQ(std::count(lines.begin(), lines.end(), paso), v.paso && std::string(v.paso) == paso ? 1 : 0)
                << paso;
        if (!v.paso) {
            EXPECT_EQ(Showing(), nullptr);
            EXPECT_NEAR(GameManager::De(E()).TiempoDeJuego, cuenta, 0.05);
            cuenta = GameManager::De(E()).TiempoDeJuego;
            continue;
        }
        cuenta = 0;
        EXPECT_EQ(GameManager::De(E()).TiempoDeJuego, 0);
        EXPECT_THAT(lines, Contains("Showing interstitial ad."));
        ASSERT_TRUE(Showing());
        EXPECT_EQ(Showing()->kind, "interstitial");
        EXPECT_EQ(E().timeScale(), 0) << "the menu waits under the ad";
        EXPECT_EQ(Result("ad close"), "closed");
        Run("frames 2");
        EXPECT_EQ(E().timeScale(), 1);
        const std::vector<std::string> after = Lines();
        EXPECT_THAT(after, Contains("Interstitial Ad full screen content closed."));
        EXPECT_THAT(after, Contains("Loading the interstitial ad."));
        EXPECT_EQ(Ads()["interstitial"]["ready"], 1) << "the next one is in";
    }
    EXPECT_TRUE(GameManager::De(E()).PrimerAnuncioVisto && GameManager::De(E()).SegundoAnuncioVisto);
    EXPECT_FALSE(GameManager::De(E()).TercerAnuncioVisto || GameManager::De(E()).CuartoAnuncioVisto);
}

// A step that finds no ad to show still counts, and the game runs on at normal speed.
TEST_F(Anuncios, AnInterstitialThatCannotShowLeavesTheGameRunning) {
    struct Case {
        const char* what;
        const char* script;  // in the menu, before the race
        const char* error;
    };
    const Case cases[] = {
        {"it fails to open", "ad open-fails", "Interstitial ad failed to open full screen content with error : "},
        {"none came", "ad load nofill\ncall InterstitialAdMob LoadInterstitialAd\nframes 1",
         "Interstitial ad is not ready yet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LaunchNamed();
        Run(c.script);
        ToTheRace();
        Run("call CanvasScript ActivarPanelPausa");  // left while paused
        Errors();
        BackToTheMenu(80);
        Run("frames 2");
        EXPECT_THAT(Errors(), Contains(HasSubstr(c.error)));
        EXPECT_EQ(Showing(), nullptr);
        EXPECT_EQ(E().timeScale(), 1);
        EXPECT_TRUE(GameManager::De(E()).PrimerAnuncioVisto);
        EXPECT_LT(GameManager::De(E()).TiempoDeJuego, 0.05) << "from 0 again, with the race's last frame";
        EXPECT_EQ(Result("press ActivarTiendaMonedas"), "pressed") << "the menu takes touches";
    }
}

TEST_F(Anuncios, ARewardedAdPaysTwiceAVisitOfTheMenu) {
    LaunchNamed();
    ASSERT_EQ(Result("press ActivarTiendaMonedas"), "pressed");
    GameManager::De(E()).TiempoDeJuego = 50;
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE("reward " + std::to_string(n));
        ASSERT_EQ(Result("press RewardedAdMobShowRewardedAd"), "pressed");
        Run("frames 1");
        ASSERT_TRUE(Showing());
        EXPECT_EQ(Showing()->kind, "rewarded");
        EXPECT_EQ(Result("ad watch"), "reward-earned");
        Run("frames 2");
        EXPECT_EQ(GameManager::De(E()).Monedas, (n - 1) * 1000) << "the coins wait for the ad to close";
        Sounds();
        Lines();
        EXPECT_EQ(Result("ad close"), "closed");
        Run("seconds 0.5");
        EXPECT_EQ(GameManager::De(E()).Monedas, n * 1000);
        EXPECT_THAT(Lines(), Contains("Rewarded ad full screen content closed."));
        const json d = Dump();
        EXPECT_THAT(d["sounds"], Contains("SonidoRecompensa"));
        EXPECT_TRUE(d["canvas"]["Recompensa"]["active"]);
        EXPECT_EQ(d["canvas"]["MonedasText"]["text"], "Monedas: " + std::to_string(n * 1000));
        EXPECT_EQ(d["canvas"]["BotonVerAnuncio"]["interactable"], n < 2);
        EXPECT_EQ(d["ads"]["rewards"], n);
    }
    EXPECT_EQ(GameManager::De(E()).TiempoDeJuego, 0) << "a reward restarts the interstitial count";
    const json c = Dump()["canvas"];
    EXPECT_EQ(c["TextoVerAnuncio"]["text"], "Cargando mas Anuncios");
    EXPECT_EQ(Result("press RewardedAdMobShowRewardedAd"), "not-interactable");
    Run("seconds 5");
    EXPECT_EQ(GameManager::De(E()).Monedas, 2000);

    // The next visit of the menu brings the button back.
    ToTheRace();
    BackToTheMenu(0);
    EXPECT_EQ(RewardedAdMob::De(E()).rewardedAdMob->ContadorAnuncio, 0);
    Run("press ActivarTiendaMonedas");
    EXPECT_EQ(Result("press RewardedAdMobShowRewardedAd"), "pressed");
    Run("frames 1\nad watch\nframes 1\nad close\nseconds 0.5");
    EXPECT_EQ(GameManager::De(E()).Monedas, 3000);
    Launch();  // a new start finds the coins saved
    EXPECT_EQ(GameManager::De(E()).Monedas, 3000);
}

TEST_F(Anuncios, ARewardedAdClosedEarlyPaysNothing) {
    LaunchNamed();
    Run("press ActivarTiendaMonedas\npress RewardedAdMobShowRewardedAd\nseconds 2");
    ASSERT_TRUE(Showing());
    EXPECT_EQ(E().Find("Anuncio/TarjetaAnuncio/CuentaAnuncio")->GetComponent<engine::Label>()->text,
              "Recompensa en 3 s");
    Lines();
    // The viewer taps the close button, as a finger would.
    EXPECT_EQ(Result("press @Anuncio/CerrarAnuncio"), "pressed");
    Run("seconds 6");
    EXPECT_EQ(GameManager::De(E()).Monedas, 0);
    EXPECT_EQ(E().timeScale(), 1);
    const std::vector<std::string> lines = Lines();
    EXPECT_THAT(lines, Not(Contains(HasSubstr("rewarded the user"))));
    EXPECT_THAT(lines, Contains("Loading the rewarded ad."));
    const json ads = Ads();
    EXPECT_EQ(ads["rewards"], 0);
    EXPECT_EQ(ads["rewarded"]["ready"], 1);
    EXPECT_FALSE(Dump()["canvas"]["Recompensa"]["active"]);
}

TEST_F(Anuncios, TheAdFreeModeCostsTwentyThousandCoinsAndStopsTheSchedule) {
    struct Case {
        std::int32_t monedas;
        std::int32_t despues;
        bool comprado;
        const char* sonido;
    };
    const Case cases[] = {
        {19999, 19999, false, "SonidoError"}, {20000, 0, true, "SonidoComprar"}, {25000, 5000, true, "SonidoComprar"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.monedas) + " coins");
        profile_ = folder_ / ("perfil" + std::to_string(++n));
        LaunchNamed();
        Run("call GameManager SumarMonedas " + std::to_string(c.monedas) + "\npress ActivarTiendaMonedas");
        GameManager::De(E()).TiempoDeJuego = 70;
        Sounds();
        EXPECT_EQ(Result("press GMComprarQuitarAnuncios"), "pressed");
        EXPECT_THAT(Sounds(), ::testing::ElementsAre("SonidoBoton", c.sonido));
        EXPECT_EQ(GameManager::De(E()).Monedas, c.despues);
        EXPECT_EQ(GameManager::De(E()).AnunciosEliminadosComprado, c.comprado);
        const json canvas = Dump()["canvas"];
        EXPECT_EQ(canvas["BotonComprarQuitarAnuncios"]["interactable"], !c.comprado);
        EXPECT_EQ(canvas["TextoEliminarAnuncios"]["text"],
                  c.comprado ? "Anuncios Eliminados" : "Eliminar anuncios (20000 monedas)");
        EXPECT_EQ(canvas["MonedasText"]["text"], "Monedas: " + std::to_string(c.despues));
        if (!c.comprado) {
            EXPECT_EQ(GameManager::De(E()).TiempoDeJuego, 70);
            continue;
        }
        EXPECT_EQ(GameManager::De(E()).TiempoDeJuego, 0);
        Run("call GameManager ComprarQuitarAnuncios");
        EXPECT_TRUE(Sounds().empty()) << "a second purchase does nothing, not even a sound";
        EXPECT_EQ(GameManager::De(E()).Monedas, c.despues);

        Launch();  // saved, and from now on the races count no play time
        EXPECT_TRUE(GameManager::De(E()).AnunciosEliminadosComprado);
        EXPECT_EQ(GameManager::De(E()).Monedas, c.despues);
        Run("frames 1");
        ToTheRace();
        Run("seconds 100");
        EXPECT_EQ(GameManager::De(E()).TiempoDeJuego, 0);
        Run("call GameManager VoverAlMenu\nframes 2");
        EXPECT_EQ(Showing(), nullptr);
        EXPECT_FALSE(GameManager::De(E()).PrimerAnuncioVisto);
    }
}

TEST_F(Anuncios, TheMenusLaterCopiesRemoveThemselves) {
    LaunchNamed();
    InterstitialAdMob* intersticial = InterstitialAdMob::De(E()).interstitialAdMob.get();
    RewardedAdMob* bonificado = RewardedAdMob::De(E()).rewardedAdMob.get();
    ASSERT_TRUE(intersticial && bonificado);
    const json antes = Ads();
    for (int visita = 0; visita < 2; ++visita) {
        ToTheRace();
        BackToTheMenu(0);
    }
    EXPECT_EQ(InterstitialAdMob::De(E()).interstitialAdMob.get(), intersticial);
    EXPECT_EQ(RewardedAdMob::De(E()).rewardedAdMob.get(), bonificado);
    const json d = Dump();
    EXPECT_TRUE(d["objects"]["InterstitialAdMob"].is_object()) << "one, not an array";
    EXPECT_TRUE(d["objects"]["RewardedAdMob"].is_object());
    EXPECT_EQ(d["ads"]["interstitial"]["loads"], antes["interstitial"]["loads"]) << "no copy loaded an ad";
    EXPECT_EQ(d["ads"]["rewarded"]["loads"], antes["rewarded"]["loads"]);
}

// A load that fails leaves no ad and is tried again at the next scene load.
TEST_F(Anuncios, AFailedLoadIsLoggedAndTriedAgainAtTheNextScene) {
    struct Case {
        const char* what;
        const char* script;
        bool network;
        const char* error;
    };
    const Case cases[] = {
        {"no fill", "ad load nofill", true, "Code: 3, Domain: cinco.ads, Message: No fill."},
        {"a failing network", "ad load fail \"Sin red\"", true, "Code: 2, Domain: cinco.ads, Message: Sin red"},
        {"no network at all", "", false, "Code: 0, Domain: cinco.ads, Message: There is no ad network in this run."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LaunchNamed();
        Run(c.script);
        if (!c.network) E().services().ads = nullptr;
        Errors();
        Run("call InterstitialAdMob LoadInterstitialAd\ncall RewardedAdMob LoadRewardedAd\nframes 1");
        const std::vector<std::string> errors = Errors();
        EXPECT_THAT(errors, Contains(std::string("interstitial ad failed to load an ad with error : ") + c.error));
        EXPECT_THAT(errors,
                    Contains(HasSubstr(std::string("Rewarded ad failed to load an ad with error : ") + c.error)));
        EXPECT_FALSE(InterstitialAdMob::De(E()).AnuncioCargado);
        EXPECT_FALSE(RewardedAdMob::De(E()).AnuncioCargado);
        EXPECT_EQ(Result("press ActivarTiendaMonedas"), "pressed");
        EXPECT_EQ(Result("press RewardedAdMobShowRewardedAd"), "pressed");
        Run("frames 1");
        EXPECT_EQ(Showing(), nullptr) << "no ad, nothing shown";
        if (!c.network) continue;
        Run("ad load fill");
        ToTheRace();
        EXPECT_TRUE(InterstitialAdMob::De(E()).AnuncioCargado);
        EXPECT_TRUE(RewardedAdMob::De(E()).AnuncioCargado);
    }
}

// Two loads in flight at once: the ad of the answer that comes last is the one kept, and
// the earlier one's is let go, not kept alive beside it.
TEST_F(Anuncios, AReplacedAdIsLetGo) {
    LaunchNamed();
    ASSERT_EQ(Ads()["interstitial"]["ready"], 1);
    Run("call InterstitialAdMob LoadInterstitialAd\ncall InterstitialAdMob LoadInterstitialAd\n"
        "call RewardedAdMob LoadRewardedAd\ncall RewardedAdMob LoadRewardedAd\nframes 1");
    const json ads = Ads();
    for (const char* kind : {"interstitial", "rewarded"}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(ads[kind]["loads"], 4);
        EXPECT_EQ(ads[kind]["filled"], 4);
        EXPECT_EQ(ads[kind]["ready"], 1);
    }
    Lines();
    Run("call InterstitialAdMob ShowAd");
    EXPECT_THAT(Lines(), Contains("Showing interstitial ad."));
}

// The house ads speak of the showroom as it stands: once the free first car is bought the
// next car is named by its tile and priced as the showroom prices it, and the ads loaded
// before the purchase are replaced by fresh ones.
TEST_F(Anuncios, AfterAPurchaseTheHouseAdNamesTheNextCarAtTheShowroomsPrice) {
    LaunchNamed();
    platform::HouseAdSettings settings;
    settings.delay = 0;
    platform::HouseAds casa(settings, {{"compacto", {1, 0, 0, 1}}, {"deportivo", {1, 1, 0, 1}}}, [this] {
        const GameManager::Oferta o = GameManager::ProximaOferta(E());
        return platform::HouseAdOffer{o.numero, o.nombre, o.precio};
    });
    auto cargar = [&] {
        std::unique_ptr<engine::Ad> ad;
        casa.Load(engine::AdKind::Interstitial, "unidad", {}, *CanvasScript::De(E()).canvasScript.get(),
                  [&](std::unique_ptr<engine::Ad> nuevo, const engine::AdError*) { ad = std::move(nuevo); });
        casa.Settle();
        Run("frames 1");
        EXPECT_TRUE(ad);
        return ad ? static_cast<engine::ScreenAd&>(*ad).content() : engine::AdContent{};
    };
    EXPECT_EQ(cargar().body, "Tu próximo auto no cuesta nada. ¡Ven a verlo al salón!");
    const json antes = Ads();
    Run("press @Canvas/MenuPrincipal/Jugar\npress MostrarAuto 0\npress GMComprarAuto\nframes 1");
    const std::string valor = CanvasScript::De(E()).canvasScript->ValorAutos->text;
    ASSERT_EQ(valor, "Valor: 750");
    const engine::AdContent ahora = cargar();
    const engine::Object* tile = E().Find("Canvas/SelectorAutos/Autos/BotonAuto1/TextoAuto1");
    ASSERT_TRUE(tile);
    EXPECT_EQ(ahora.headline, "Nuevo en el salón: " + tile->GetComponent<engine::Label>()->text);
    EXPECT_EQ(ahora.headline, "Nuevo en el salón: Deportivo");
    EXPECT_EQ(ahora.body, valor + " monedas. ¡Ven a verlo al salón!");
    const json despues = Ads();
    for (const char* kind : {"interstitial", "rewarded"}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(despues[kind]["loads"].get<int>(), antes[kind]["loads"].get<int>() + 1);
    }
}

// Nothing that the scene leaves out is reached for: each is a line in the log that names
// it, and the game carries on.
TEST_F(Anuncios, MissingAdsAndWidgetsAreLogged) {
    struct Case {
        const char* what;
        std::function<void()> quitar;  // what the scene lacks
        const char* script;            // in the menu, with the shop open
        const char* error;
    };
    const Case cases[] = {
        {"no interstitial ad component",
         [this] { E().DestroyImmediate(&InterstitialAdMob::De(E()).interstitialAdMob->object()); },
         "call GameManager IniciarJuego\nframes 2\ncall GameManager MostrarAnuncio",
         "GameManager on 'GameManager': there is no InterstitialAdMob to show the ad that is due"},
        {"no rewarded ad component", [this] { E().DestroyImmediate(&RewardedAdMob::De(E()).rewardedAdMob->object()); },
         "press RewardedAdMobShowRewardedAd",
         "CanvasScript on 'Canvas': there is no RewardedAdMob to show a rewarded ad"},
        {"no watch-ad button", [this] { CanvasScript::De(E()).canvasScript->BotonVerAnuncio = nullptr; },
         "call RewardedAdMob ShowRewardedAd\nad watch\nad close\nseconds 0.5\n"
         "call RewardedAdMob ShowRewardedAd\nad watch\nad close\nseconds 0.5",
         "CanvasScript on 'Canvas': the scene has no BotonVerAnuncio"},
        {"no reward notice", [this] { CanvasScript::De(E()).canvasScript->Recompensa = nullptr; },
         "call RewardedAdMob ShowRewardedAd\nad watch\nad close\nseconds 0.5",
         "CanvasScript on 'Canvas': the scene has no Recompensa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LaunchNamed();
        GameManager::De(E()).TiempoDeJuego = 100;
        Run("press ActivarTiendaMonedas");
        c.quitar();
        Errors();
        Run(c.script);
        EXPECT_THAT(Errors(), Contains(c.error));
        Run("frames 2");
        EXPECT_EQ(E().timeScale(), 1);
    }
}

}  // namespace
}  // namespace prueba
