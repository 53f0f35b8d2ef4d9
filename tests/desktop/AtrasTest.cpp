// SPDX-License-Identifier: MIT
// Back (Escape, Backspace, the gamepad's east button) on every screen that has a way back:
// it presses that screen's own back or close button and nothing else, closes only the
// panel on top, and in a race pauses it and then continues it.
#include "tests/support/race_fixture.h"

#include <functional>
#include <string>

#include "platform/desktop/actions.h"
#include "platform/desktop/input.h"

namespace prueba {
namespace {

class Atras : public RaceTest {
protected:
    engine::PressResult Back() {
        const auto r =
            platform::desktop::PressAction(E().ui(), platform::desktop::InfoOf(platform::desktop::Action::Back));
        Run("frames 2");
        return r;
    }
    bool ShownAt(const std::string& path) {
        engine::Object* o = E().Find(path);
        return o && o->activeInHierarchy();
    }
    void Named() {
        Launch();
        Run("frames 1\npress SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado");
    }
};

TEST_F(Atras, BackClosesTheScreenOnTopWithItsOwnButton) {
    const struct {
        const char* screen;
        std::function<void()> reach;
        const char* closed;  // hidden by Back
        const char* stays;   // still shown after it
    } cases[] = {
        {"settings",
         [this] {
             Named();
             Run("press @Canvas/MenuPrincipal/Ajustes");
         },
         "Canvas/PanelAjustes", "Canvas/MenuPrincipal"},
        {"a page of the settings",
         [this] {
             Named();
             Run("press @Canvas/MenuPrincipal/Ajustes\npress @Canvas/PanelAjustes/TarjetaAjustes/Volumenes");
         },
         "Canvas/PanelAjustes/PanelSonido", "Canvas/PanelAjustes"},
        {"the wipe's confirmation",
         [this] {
             Named();
             Run("press @Canvas/MenuPrincipal/Ajustes\npress @Canvas/PanelAjustes/TarjetaAjustes/BorrarPartida");
         },
         "Canvas/PanelAjustes/ConfirmarBorrado", "Canvas/PanelAjustes"},
        {"the coin shop",
         [this] {
             Named();
             Run("press ActivarTiendaMonedas");
         },
         "Canvas/TiendaMonedas", "Canvas/MenuPrincipal"},
        {"the car selector",
         [this] {
             Named();
             Run("press @Canvas/MenuPrincipal/Jugar");
         },
         "Canvas/SelectorAutos", "Canvas/MenuPrincipal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        c.reach();
        Run("frames 30");
        ASSERT_TRUE(ShownAt(c.closed));
        EXPECT_EQ(Back(), engine::PressResult::Pressed);
        EXPECT_FALSE(ShownAt(c.closed));
        EXPECT_TRUE(ShownAt(c.stays));
    }
    // The wipe was given up, not done.
    EXPECT_TRUE(GameManager::De(E()).NickNameYaEstablecido);
}

TEST_F(Atras, TheFirstNicknameCannotBeLeftByBack) {
    Launch();
    Run("frames 30");
    ASSERT_TRUE(ShownAt("Canvas/PanelSeleccionarNickName"));
    EXPECT_TRUE(platform::desktop::FoundNothing(Back()));
    EXPECT_TRUE(ShownAt("Canvas/PanelSeleccionarNickName"));
}

TEST_F(Atras, InARaceBackPausesAndThenContinues) {
    StartRace();
    EXPECT_EQ(Back(), engine::PressResult::Pressed);
    EXPECT_EQ(E().timeScale(), 0);
    EXPECT_TRUE(Canvas().PanelPausa->activeInHierarchy());
    EXPECT_EQ(Back(), engine::PressResult::Pressed);
    Run("frames 10");
    EXPECT_EQ(E().timeScale(), 1);
    EXPECT_FALSE(Canvas().PanelPausa->activeInHierarchy());
}

}  // namespace
}  // namespace prueba
