// A player's comforts on a desktop: a race that waits while the window is away, a save
// that cannot be written said on the screen, the current choices marked in the menu, and
// the player's own settings.
#include "tests/support/race_fixture.h"

#include <functional>

namespace prueba {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class Comodidades : public RaceTest {
protected:
    bool Paused() {
        return E().timeScale() == 0 && Canvas().PanelPausa->activeSelf() && Canvas().FondoPausaOffline->activeSelf();
    }
    std::string Meta() { return Text(Canvas().ContadorMetrosMetaText); }
};

// ---- the window loses focus ------------------------------------------------------------

TEST_F(Comodidades, ALocalRaceStopsWhenTheWindowLosesFocusAndWaitsForThePlayer) {
    StartRace();
    Run("seconds 3");
    Run("focus lost\nframes 1");
    EXPECT_TRUE(Paused());
    const std::string meta = Meta();
    const float jugado = GameManager::TiempoDeJuego;
    // Coming back to the window does not set the race off behind the player's back.
    Run("seconds 5\nfocus gained\nseconds 5");
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Meta(), meta);
    EXPECT_EQ(GameManager::TiempoDeJuego, jugado);
    // A second loss while paused changes nothing; the resume button goes on as usual.
    Run("focus lost\nframes 1\npress ContinaurJuego\nseconds 2");
    EXPECT_EQ(E().timeScale(), 1);
    EXPECT_FALSE(Canvas().PanelPausa->activeSelf());
    EXPECT_NE(Meta(), meta);
}

TEST_F(Comodidades, AFocusLossPausesOnlyWhileThePauseButtonIsThereToPress) {
    struct Case {
        const char* when;
        std::function<void()> reach;
    };
    const Case cases[] = {
        {"during the countdown",
         [this] {
             StartRace();
             Run("call CanvasScript GMVolverAlMenu\nframes 2\ncall GameManager IniciarJuego\nframes 2\nseconds 3");
             ASSERT_EQ(E().sceneName(), "Juego");
             ASSERT_FALSE(Canvas().BotonPausa->activeInHierarchy());
         }},
        {"after the finish",
         [this] {
             StartRace();
             Canvas().PanelFinDeCarrera->SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        c.reach();
        if (HasFatalFailure()) return;
        Run("focus lost\nframes 1");
        EXPECT_EQ(E().timeScale(), 1);
        EXPECT_FALSE(Canvas().PanelPausa->activeSelf());
    }
}

TEST_F(Comodidades, AnOnlineRaceIsNotPausedByAFocusLossButEndsAsItsConnectionRuleSays) {
    Launch();
    Run("frames 1\npress SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado\n"
        "call GameManager EstablecerOnline true\ncall GameManager IniciarJuego\nframes 2\nseconds 30");
    ASSERT_EQ(E().sceneName(), "Juego");
    ASSERT_TRUE(Canvas().BotonPausa->activeInHierarchy());
    Run("focus lost");
    EXPECT_EQ(E().timeScale(), 1);
    EXPECT_FALSE(Canvas().PanelPausa->activeSelf());
    Run("frames 1");
    EXPECT_EQ(E().sceneName(), "Menu");
}

// ---- a save that does not reach the disk ---------------------------------------------------

TEST_F(Comodidades, ASaveThatCannotBeWrittenIsToldOnTheScreenForThreeSecondsEvenOverAPause) {
    struct Case {
        const char* where;
        std::function<void()> reach;
        const char* save;
    };
    engine::MemoryStorage memory;
    storage_ = &memory;
    const Case cases[] = {
        {"in the menu", [this] { Launch(); Run("frames 1"); }, "call GameManager SumarMonedas 10"},
        {"over a paused race", [this] { StartRace(); Run("press ActivarPanelPausa"); },
         "press @Canvas/PanelPausa/CalidadAlto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        memory.failWrites = false;
        c.reach();
        if (HasFatalFailure()) return;
        engine::Object& aviso = Named("AvisoPanel");
        EXPECT_FALSE(aviso.activeSelf());
        memory.failWrites = true;
        Run(c.save);
        EXPECT_TRUE(aviso.activeInHierarchy());
        EXPECT_EQ(Named("AvisoTexto").GetComponent<engine::Label>()->text, "No se pudo guardar la partida");
        EXPECT_THAT(Errors(), Contains(HasSubstr("The profile could not be saved")));
        Run("seconds 2.9");
        EXPECT_TRUE(aviso.activeSelf());
        Run("seconds 0.2");
        EXPECT_FALSE(aviso.activeSelf());
        // A save that works again says nothing.
        memory.failWrites = false;
        Run(c.save);
        EXPECT_FALSE(aviso.activeSelf());
    }
}

}  // namespace
}  // namespace prueba
