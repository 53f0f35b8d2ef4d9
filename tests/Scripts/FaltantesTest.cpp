// SPDX-License-Identifier: MIT
// A scene that lacks a widget or a sound: the log names the field that should hold it,
// its class and its object.
#include "tests/support/engine_fixture.h"
#include "tests/support/game_fixture.h"

#include <functional>

#include "Scripts/NickNames/NickNamesScript.h"
#include "Scripts/Registro.h"
#include "Scripts/SoundsManager/SoundsManager.h"

namespace prueba {
namespace {

class Faltantes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegistrarComponentesDelJuego();
    }
};

TEST_F(Faltantes, TheLogNamesTheFieldThatTheSceneLeftEmpty) {
    // The pause panel is there and its backdrop is not; the second proposal caption is
    // empty; one race sound has its source and the lane-change sound has none.
    WriteScene("Uno", R"(
      {"name": "Canvas", "components": [{"type": "Canvas"},
         {"type": "CanvasScript", "TextosParaNombres": ["@Canvas/Propuesta", null]}],
       "children": [{"name": "PanelPausa"},
                    {"name": "Propuesta", "components": [{"type": "UiRect"}, {"type": "Label"}]}]},
      {"name": "NickNames", "components": [{"type": "NickNamesScript"}]},
      {"name": "SoundsManager", "components": [{"type": "SoundsManager"}],
       "children": [{"name": "SonidoContador", "components": [{"type": "AudioSource", "clip": "contador"}]}]},
      {"name": "SoundManagerUI", "components": [{"type": "SoundManagerUI"}]})");
    ASSERT_TRUE(E().LoadSceneNow("Uno")) << ::testing::PrintToString(ErrorLines());
    Frames(1);
    ErrorLines();
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* message;
    };
    const Case cases[] = {
        {"a local pause", [this] { CanvasScript::De(E()).canvasScript->ActivarPanelPausa(); },
         "CanvasScript on 'Canvas': the scene has no FondoPausaOffline"},
        {"new nickname proposals", [this] { NickNamesScript::De(E()).nickNamesScript->AsignarNombresAleatorios(); },
         "CanvasScript on 'Canvas': the scene has no TextosParaNombres[1]"},
        {"a lane change sound", [this] { SoundsManager::De(E()).soundsManager->PlayMoverse(); },
         "SoundsManager on 'SoundsManager': the scene has no SonidoMoverse"},
        {"the error sound",
         [this] {
             SoundManagerUI::De(E()).soundManagerUI->Instanciar(SoundManagerUI::De(E()).soundManagerUI->SonidoError);
         },
         "SoundManagerUI on 'SoundManagerUI': the scene has no SonidoError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(ErrorLines(), std::vector<std::string>{c.message});
    }
    EXPECT_TRUE(E().Find("Canvas/PanelPausa")->activeSelf());  // what is there still shows
    SoundsManager::De(E()).soundsManager->PlayContador();
    EXPECT_TRUE(ErrorLines().empty());
}

}  // namespace
}  // namespace prueba
