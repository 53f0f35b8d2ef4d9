// SPDX-License-Identifier: MIT
// The menu's own screens: the nickname panel, the coin shop and the privacy link.
#include "tests/support/game_fixture.h"

#include <set>

#include "Scripts/NickNames/NickNamesScript.h"

namespace prueba {
namespace {

using json = nlohmann::json;

// Helpers for driving the menu as a player does and reading back what it shows. Tests press
// buttons or call methods through Run, then check the dumped canvas or the live objects; both
// helpers act on the game as it stands at the call, so Launch has to come first.
class Menu : public GameTest {
protected:
    // Dumps the game anew at each call and hands back a copy. A json kept in a variable is a
    // snapshot and has to be taken again after a Run to see its effect.
    json Canvas() { return Dump()["canvas"]; }
    // Reads only the result of the first command, so `what` should hold a single press with its
    // argument, as in "SeleccionarNombrePlayer 0".
    std::string Press(const std::string& what) { return Run("press " + what).at(0)["result"]; }
};

TEST_F(Menu, NicknameProposalsAreDistinctPoolEntries) {
    Launch();
    Run("frames 1");
    const json captions = Canvas()["TextosParaNombres"];
    ASSERT_GE(captions.size(), 2u);
    const auto& pool = NickNamesScript::De(E()).nickNamesScript->pool();
    ASSERT_EQ(pool.size(), 200u);
    // The same name stands at 51 and at 113, so two different indices can still give equal
    // captions. That is why distinctness is checked below on the texts.
    EXPECT_EQ(pool[51], "NébulaEterna");
    EXPECT_EQ(pool[113], "NébulaEterna");
    EXPECT_EQ(pool[199], "ElCaminanteDelMultiverso");
    std::set<std::string> seen;
    for (const auto& c : captions) {
        const std::string text = c["text"];
        EXPECT_NE(std::find(pool.begin(), pool.end(), text), pool.end()) << text;
        seen.insert(text);
    }
    // The set drops repeats: a name proposed twice would leave it smaller than the list of
    // captions.
    EXPECT_EQ(seen.size(), captions.size());
    Run("call CanvasScript NickNamesScriptAsignarNombresAleatorios");
    std::vector<std::string> again;
    const json fresh = Canvas()["TextosParaNombres"];
    for (const auto& c : fresh) again.push_back(c["text"]);
    std::vector<std::string> first;
    for (const auto& c : captions) first.push_back(c["text"]);
    // The vectors compare in order, so the same names in other places would count as a new set
    // too.
    EXPECT_NE(again, first);  // a fresh set each time
}

TEST_F(Menu, PickingAProposalEnablesConfirmAndConfirmingStoresAndCloses) {
    Launch();
    Run(kPasadaLaIntro);
    EXPECT_EQ(Press("GuardarNombreSeleccionado"), "not-interactable");
    // Taken before any pick, this is the text that the press with index 1 must store, not the one
    // of index 0 pressed first.
    const std::string second = Canvas()["TextosParaNombres"][1]["text"];
    EXPECT_EQ(Press("SeleccionarNombrePlayer 0"), "pressed");
    EXPECT_EQ(Press("SeleccionarNombrePlayer 1"), "pressed");  // picking again replaces it
    json c = Canvas();
    EXPECT_EQ(c["NombreSelecciobadoFinalPlayer"]["text"], second);
    EXPECT_TRUE(c["ConfirmarNickName"]["interactable"]);
    EXPECT_EQ(Press("GuardarNombreSeleccionado"), "pressed");
    const json d = Dump();
    EXPECT_FALSE(d["canvas"]["PanelSeleccionarNickName"]["active"]);
    EXPECT_EQ(d["profile"]["NombrePlayer"], second);
    EXPECT_EQ(d["profile"]["NickNameYaEstablecido"], true);
    // Every label of the nickname, the player card's line too, without a new scene.
    for (const char* f : {"ApodoPlayer1Text", "ApodoPlayer2Text", "ApodoPlayer3Text", "NickNameText"})
        EXPECT_EQ(d["canvas"][f]["text"], second) << f;
    Launch();  // the next start no longer asks
    Run("frames 1");
    c = Canvas();
    EXPECT_FALSE(c["PanelSeleccionarNickName"]["active"]);
    EXPECT_EQ(c["NickNameText"]["text"], second);
}

TEST_F(Menu, TheNicknamePanelCoversTheMenuUntilConfirmed) {
    Launch();
    Run(kPasadaLaIntro);
    const json press = Run("press ActivarTiendaMonedas").at(0);
    EXPECT_EQ(press["result"], "covered");
    EXPECT_EQ(press["by"], "PanelSeleccionarNickName");
}

TEST_F(Menu, CoinShopReturnsToThePanelItWasOpenedFrom) {
    Launch();
    Run("frames 1\ncall NickNamesScript SeleccionarNombrePlayer 0\ncall NickNamesScript GuardarNombreSeleccionado");
    engine::Object* shop = CanvasScript::De(E()).canvasScript->TiendaMonedas.get();
    engine::Object* main = CanvasScript::De(E()).canvasScript->MenuPrincipal.get();
    engine::Object* selector = CanvasScript::De(E()).canvasScript->SelectorAutos.get();
    ASSERT_TRUE(shop && main && selector);
    // The first two flags are the panels showing before the shop opens, shopAfter is the shop
    // right after the opening call, and the last two are the panels once it has closed.
    struct Case {
        const char* what;
        bool mainShown, selectorShown;
        bool shopAfter, mainAfterClose, selectorAfterClose;
    };
    // The shop opens only over a panel it can return to: with neither showing it stays shut, and
    // closing it brings nothing back.
    const Case cases[] = {
        {"from the main menu", true, false, true, true, false},
        {"from the car selector", false, true, true, false, true},
        {"from both", true, true, true, true, true},
        {"from neither", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The three panels are set by hand for each case, because the one before leaves its own
        // panels showing.
        shop->SetActive(false);
        main->SetActive(c.mainShown);
        selector->SetActive(c.selectorShown);
        Run("call CanvasScript ActivarTiendaMonedas");
        EXPECT_EQ(shop->activeSelf(), c.shopAfter);
        EXPECT_FALSE(main->activeSelf());
        EXPECT_FALSE(selector->activeSelf());
        // By now both panels are hidden. If this second call noted them afresh, it would forget
        // where the shop was opened from, and closing it in the first case would leave the main
        // menu hidden.
        Run("call CanvasScript ActivarTiendaMonedas");  // again while open: nothing changes
        Run("call CanvasScript DesactivarTiendaMonedas");
        EXPECT_EQ(main->activeSelf(), c.mainAfterClose);
        EXPECT_EQ(selector->activeSelf(), c.selectorAfterClose);
        EXPECT_EQ(shop->activeSelf(), false);
        const json canvas = Canvas();
        // Closing also clears the notes of where to return, so the next opening starts with none.
        EXPECT_FALSE(canvas["MenuPrincipalBool"]);
        EXPECT_FALSE(canvas["SelectorAutosBool"]);
    }
}

TEST_F(Menu, APanelUnderAHiddenParentDoesNotCountAsShowing) {
    Launch();
    Run("frames 1");
    engine::Object* main = CanvasScript::De(E()).canvasScript->MenuPrincipal.get();
    ASSERT_TRUE(main && main->parent());
    main->SetActive(true);
    // The menu's own switch stays on while its parent hides it: activeSelf is true and
    // activeInHierarchy false. The note must follow what is really on screen.
    main->parent()->SetActive(false);
    Run("call CanvasScript ActivarTiendaMonedas");
    EXPECT_FALSE(Canvas()["MenuPrincipalBool"]);
}

// What a player sees of the showroom: the tile of the car on display outlined, and the
// price of a car for sale once, as it stands now.
class Vitrina : public Menu {
protected:
    // Leaves each test at the main menu with the nickname confirmed, since the nickname panel
    // would otherwise cover the buttons pressed next.
    void SetUp() override {
        Menu::SetUp();
        Launch();
        Run("frames 1\npress SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado");
    }
    std::vector<int> OutlinedTiles() {
        std::vector<int> out;
        for (int n = 0; n < kNumeroDeAutos; ++n) {
            // The tile's number is part of its path. A missing frame is reported without ending
            // the loop, hence the null check after it; a frame under a hidden parent does not
            // count as outlined.
            const engine::Object* marco =
                E().Find("Canvas/SelectorAutos/Autos/BotonAuto" + std::to_string(n) + "/Marco");
            EXPECT_NE(marco, nullptr);
            if (marco && marco->activeInHierarchy()) out.push_back(n);
        }
        return out;
    }
    std::vector<std::string> PricesOnScreen() {
        std::vector<std::string> out;
        E().ForEachObject([&](engine::Object* o) {
            auto* l = o->GetComponent<engine::Label>();
            // With position 0, rfind can match only at the start, so "Valor: 750" counts and a
            // label with the word further on does not. Repeats are kept: a price shown twice gives
            // two entries and fails the comparison.
            if (l && o->activeInHierarchy() && l->text.rfind("Valor", 0) == 0) out.push_back(l->text);
            return false;
        });
        return out;
    }
};

TEST_F(Vitrina, TheTileOfTheCarOnDisplayIsOutlined) {
    // The steps build on one another in this order: buying car 7 needs it on display and must
    // leave its outline alone, and going back leaves no tile outlined.
    struct Step {
        const char* press;
        std::vector<int> outlined;
    } steps[] = {{"@Canvas/MenuPrincipal/Jugar", {0}},
                 {"MostrarAuto 7", {7}},
                 {"GMComprarAuto", {7}},
                 {"MostrarAuto 18", {18}},
                 {"@Canvas/SelectorAutos/Volver", {}}};
    for (const Step& s : steps) {
        ASSERT_EQ(Press(s.press), "pressed") << s.press;
        Run("frames 1");
        EXPECT_EQ(OutlinedTiles(), s.outlined) << "after " << s.press;
    }
}

TEST_F(Vitrina, ACarForSaleShowsItsPriceOnceAndAnOwnedCarNone) {
    using Prices = std::vector<std::string>;
    ASSERT_EQ(Press("@Canvas/MenuPrincipal/Jugar"), "pressed");
    EXPECT_EQ(PricesOnScreen(), Prices{"Valor: 0"});
    ASSERT_EQ(Press("GMComprarAuto"), "pressed");
    EXPECT_EQ(PricesOnScreen(), Prices{}) << "the first car is owned now";
    // Has to follow the purchase, as 750 is the price expected with one car already bought.
    ASSERT_EQ(Press("MostrarAuto 1"), "pressed");
    EXPECT_EQ(PricesOnScreen(), Prices{"Valor: 750"}) << "the next car costs what the purchase left";
}

TEST_F(Menu, ThePrivacyPolicyOpensInTheBrowser) {
    // Takes the place of the system's link opener: it records each address and reports success, so
    // no browser starts.
    struct Browser : engine::LinkOpener {
        std::vector<std::string> opened;
        bool Open(const std::string& a, engine::Log&) override {
            opened.push_back(a);
            return true;
        }
    } browser;
    Launch();
    E().services().links = &browser;
    Run("frames 1\ncall CanvasScript AbrirURL");
    ASSERT_EQ(browser.opened.size(), 1u);
    // Checks the scheme alone, leaving the address itself free to change.
    EXPECT_EQ(browser.opened[0].rfind("https://", 0), 0u);
}

}  // namespace
}  // namespace prueba

namespace prueba {
namespace {

// A double click on Comprar: the purchase puts "¡Correr!" where Comprar was, and the
// second click, a few frames later, lands on it. A button that has just come into sight
// takes no touch for 0.3 s of real time; after that it presses as any other.
TEST_F(Menu, TheSecondClickOfADoubleClickOnComprarDoesNotStartTheRace) {
    Launch();
    // The last second lets Comprar outlast the wait of a newly shown button, so the first click
    // counts.
    Run("frames 1\npress SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado\n"
        "press @Canvas/MenuPrincipal/Jugar\npress MostrarAuto 0\nseconds 1");
    engine::Object* comprar = E().Find("Canvas/SelectorAutos/CuadroAutoParaComprar/Comprar");
    ASSERT_TRUE(comprar);
    // The point is kept because Comprar gives way to another button. Touch goes by position, not
    // by name, so the same spot reaches whatever stands there at the time.
    const engine::Vec2 click = E().ui().ScreenRect(*comprar).Center();
    ASSERT_EQ(E().ui().Touch(click), engine::PressResult::Pressed);
    Run("frames 1");
    engine::Object* correr = E().Find("Canvas/SelectorAutos/BotonIniciarJuego");
    ASSERT_TRUE(correr && correr->activeInHierarchy());
    ASSERT_EQ(E().ui().HitTest(click).button, correr->GetComponent<engine::Button>()) << "it stands where Comprar was";
    // It came into sight with the first click; one frame has passed since.
    int visto = 1;
    // The values are total frames in sight, so each turn runs only the difference: 2 - 1 = 1
    // frame, then 17 - 2 = 15. At 60 frames a second, 17 is still short of 0.3 s.
    for (int hasta : {2, 17}) {  // 0.03 s and 0.28 s in sight
        SCOPED_TRACE(hasta);
        Run("frames " + std::to_string(hasta - visto));
        EXPECT_EQ(E().ui().Touch(click), engine::PressResult::Settling);
        EXPECT_EQ(E().sceneName(), "Menu");
        visto = hasta;
    }
    // Two more frames make 19, just past the wait. The refused touches in between did not start it
    // over.
    Run("frames " + std::to_string(19 - visto));  // 0.32 s
    EXPECT_EQ(E().ui().Touch(click), engine::PressResult::Pressed);
    Run("frames 2");
    EXPECT_EQ(E().sceneName(), "Juego");
}

}  // namespace
}  // namespace prueba
