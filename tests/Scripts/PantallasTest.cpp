// SPDX-License-Identifier: MIT
// Every screen of the game at every window size a player may have, from a small 4:3 window
// to an ultra-wide one and a phone held upright: nothing runs off the screen or out of its
// card, and no widget lies over another.
#include "tests/support/game_fixture.h"
#include "tests/support/layout_check.h"

#include "Scripts/Canvas/NitroUIScript.h"

#include <functional>

namespace prueba {
namespace {

// Brings a newly started game to one screen after another, mostly by pressing its own buttons,
// sometimes by switching a panel on directly, and then measures the layout of that screen. The
// steps build on each other: Named begins with Fresh, InTheSelector with Named, ToTheRace with
// InTheSelector and Racing with ToTheRace, so each table entry starts again from an empty profile
// and inherits no panel from the entry before. Both tests walk a table of names and reach
// functions, stop at a screen that can't be reached, and otherwise let ExpectClean gather the
// faults without ending the walk.
const engine::Vec2 kVentanas[] = {{800, 600}, {1280, 720}, {1920, 1080}, {2560, 1080}, {720, 1280}};

class Pantallas : public GameTest {
protected:
    // The ASSERT returns only from this helper, not from the test that called it; the table loops
    // therefore ask HasFatalFailure after each reach.
    void Press(const std::string& what) {
        const auto lines = Run("press " + what);
        ASSERT_EQ(lines.at(0)["result"], "pressed") << what << ": " << lines.at(0).dump();
    }
    void Show(const engine::Ref<engine::Object>& panel) {
        ASSERT_TRUE(panel);
        panel->SetActive(true);
    }
    CanvasScript& Canvas() { return *CanvasScript::De(E()).canvasScript.get(); }
    // A first launch, on a profile of its own.
    void Fresh() {
        // The running game is dropped before its folder is removed, so it is no longer there to
        // write into it, and Launch then finds no save file.
        game_.reset();
        std::filesystem::remove_all(profile_);
        Launch();
        Run("frames 1");
    }
    void Named() {
        Fresh();
        Press("SeleccionarNombrePlayer 0");
        Press("GuardarNombreSeleccionado");
    }
    void InTheSelector(bool owned) {
        Named();
        Press("@Canvas/MenuPrincipal/Jugar");
        if (owned) Press("GMComprarAuto");
    }
    void ToTheRace(bool online) {
        InTheSelector(true);
        // The mode is set before the start button is pressed, so the race scene is entered with it
        // already chosen.
        GameManager::De(E()).EsOnline = online;
        Press("GMIniciarJuego");
        Run("frames 2");
        ASSERT_EQ(E().sceneName(), "Juego");
    }
    void Racing() {
        ToTheRace(false);
        // Nine seconds carry the race past its countdown; the controls being active in the
        // hierarchy is the proof.
        Run("seconds 9");
        ASSERT_TRUE(Canvas().PanelControles->activeInHierarchy());
    }
    // At every interface size the player may choose, too.
    void ExpectClean(const std::string& screen) {
        // Three scales by five windows make fifteen measurements of each screen.
        for (const float scale : {1.0f, 0.8f, 1.5f})
            for (const engine::Vec2 window : kVentanas) {
                E().ui().playerScale = scale;
                std::string faults;
                for (const std::string& f : LayoutFaults(E(), window)) faults += "\n  " + f;
                // Put back before the faults are judged, so no later step runs at a leftover size.
                E().ui().playerScale = 1;
                EXPECT_TRUE(faults.empty())
                    << screen << " at " << window.x << "x" << window.y << " at " << scale * 100 << "%:" << faults;
            }
    }
};

struct Pantalla {
    const char* name;
    std::function<void()> reach;
};

TEST_F(Pantallas, MenuScreensStayInPlaceAtEveryWindowSize) {
    const Pantalla screens[] = {
        {"nickname panel over the menu", [this] { Fresh(); }},
        {"main menu", [this] { Named(); }},
        {"online needs a connection",
         [this] {
             Named();
             Show(Canvas().PanelDebesEstarConectado);
         }},
        {"coin shop",
         [this] {
             Named();
             Press("ActivarTiendaMonedas");
         }},
        {"coin shop with its reward",
         [this] {
             Named();
             Press("ActivarTiendaMonedas");
             Show(Canvas().Recompensa);
         }},
        {"settings",
         [this] {
             Named();
             Press("@Canvas/MenuPrincipal/Ajustes");
         }},
        {"accessibility and size",
         [this] {
             Named();
             Press("@Canvas/MenuPrincipal/Ajustes");
             Press("@Canvas/PanelAjustes/TarjetaAjustes/Accesibilidad");
         }},
        {"wiping the profile",
         [this] {
             Named();
             Press("@Canvas/MenuPrincipal/Ajustes");
             Press("@Canvas/PanelAjustes/TarjetaAjustes/BorrarPartida");
         }},
        {"car for sale", [this] { InTheSelector(false); }},
        {"car owned", [this] { InTheSelector(true); }},
        {"coin shop from the showroom",
         [this] {
             InTheSelector(false);
             Press("ActivarTiendaMonedas");
         }},
    };
    for (const Pantalla& s : screens) {
        s.reach();
        // A failed press would leave some other screen up, and measuring that under this name
        // would mislead.
        if (HasFatalFailure()) return;
        ExpectClean(s.name);
    }
}

TEST_F(Pantallas, RaceScreensStayInPlaceAtEveryWindowSize) {
    const Pantalla screens[] = {
        {"local countdown", [this] { ToTheRace(false); }},
        {"online match-making with every rival in",
         [this] {
             ToTheRace(true);
             // The frames are switched on by hand, so the panel is measured full without waiting
             // for rivals to join.
             for (auto& frame : Canvas().NombreRivalImagenCuadro) Show(frame);
             Show(Canvas().PanelNombreRivales);
         }},
        {"racing with every notice up",
         [this] {
             Racing();
             CanvasScript& c = Canvas();
             // All three notices are up together, the case in which they could lie over one
             // another.
             for (auto* notice :
                  {&c.EscudoText, &c.ControlesEnemigosDesactovadosText, &c.MonedasGanadasPorHabilidadText})
                 (*notice)->object().SetActive(true);
         }},
        {"racing with the nitro bar full",
         [this] {
             Racing();
             Run("seconds 15");
             // Without this check a bar still filling would be measured as if it were full.
             ASSERT_TRUE(NitroUIScript::De(E()).nitroUIScript->BarraLlena);
         }},
        {"racing with the controls blocked",
         [this] {
             Racing();
             Show(Canvas().ControlesBloqueadosPlayer);
         }},
        {"local pause",
         [this] {
             Racing();
             Press("ActivarPanelPausa");
         }},
        {"online pause",
         [this] {
             Racing();
             // The race was started as a local one; the flag is turned just before the pause
             // button is pressed, so the pause opens as in an online race.
             GameManager::De(E()).EsOnline = true;
             Press("ActivarPanelPausa");
         }},
        {"end of the race",
         [this] {
             Racing();
             Show(Canvas().PanelFinDeCarrera);
         }},
        {"connection lost",
         [this] {
             Racing();
             Show(Canvas().PanelConexionInterrumpida);
         }},
    };
    for (const Pantalla& s : screens) {
        s.reach();
        if (HasFatalFailure()) return;
        ExpectClean(s.name);
    }
}

}  // namespace
}  // namespace prueba
