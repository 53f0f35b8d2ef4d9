// SPDX-License-Identifier: MIT
// The player's nitro: the bar that fills during the race and pays for every lane change,
// the button that fires it, what it does to the rivals and to the view, and the crash
// that does the reverse.
#include "tests/support/race_fixture.h"

#include <algorithm>
#include <functional>

#include "Scripts/Ajustes.h"
#include "Scripts/Canvas/NitroUIScript.h"
#include "Scripts/Player/LlamasNitro.h"
#include "Scripts/Posiciones/PosicionDeRivalesManager.h"
#include "Scripts/Rivales/RivalesManager.h"
#include "Scripts/Rivales/RivalesScript.h"
#include "engine/render.h"

namespace prueba {
namespace {

using json = nlohmann::json;
using ::testing::HasSubstr;

constexpr int kFramesPorPaso = 3;  // the scene's Velocidad, 0.05 s, at 60 frames a second

// The tests drive the game by running script commands and stepping frames, then read the live
// objects back. The accessors look their object up again on each call and cache nothing, so a test
// may call EnCarrera several times in a loop and still work on the current race.
class Nitro : public RaceTest {
protected:
    // The race under way with the road cleared, the rivals' own nitro timers far off and
    // the place markers out of play (one would pull back a rival that surged too far), so
    // that every move of a rival is the player's doing.
    void EnCarrera() {
        StartRace();
        ClearRoad();
        for (RivalesScript* r : Conductores()) r->TiempoRecargaNitro = 1000;
        for (engine::Object* zona : Named("PosicionesDeRivales").children()) zona->SetActive(false);
    }
    NitroUIScript& Barra() { return *NitroUIScript::De(E()).nitroUIScript.get(); }
    RivalesManager& Campo() { return *RivalesManager::De(E()).rivalesManager.get(); }
    engine::UiRect& Relleno() { return *Barra().Relleno->GetComponent<engine::UiRect>(); }
    bool Disponible() { return Canvas().BotonNitro->GetComponent<engine::Animator>()->GetBool("Disponible"); }
    float Fov() { return engine::Camera::Main(E())->fieldOfView; }
    std::int32_t LugarMasAlto() {
        return PosicionDeRivalesManager::De(E()).posicionDeRivalesManager->NumeroDeLugarMasAlto;
    }
    void Frames(int n) { Run("frames " + std::to_string(n)); }
    // Empty references are skipped and the order of the manager's list is kept. Tests pair
    // positions by index across two calls, so a rival destroyed between them would shift the later
    // indexes. One that must go has to go before the first snapshot.
    std::vector<RivalesScript*> Conductores() {
        std::vector<RivalesScript*> out;
        for (const auto& rival : RivalesManager::De(E()).rivalesManager->instanciasRivales)
            if (rival) out.push_back(rival->GetComponent<RivalesScript>());
        return out;
    }
    std::vector<float> Zs() {
        std::vector<float> out;
        for (RivalesScript* r : Conductores()) out.push_back(r->object().position().z);
        return out;
    }
    // Height and width describe the same charge and have to be set together: -76 and 0 when empty,
    // 72.5 and 148 when full. BarraLlena is left alone, so a test that wants a full bar must set
    // it too or let the last step come, as Llenar does.
    void PonerRelleno(float y, float ancho) {
        Relleno().anchoredPosition.y = y;
        Relleno().sizeDelta.x = ancho;
    }
    // One step short of full, then that step: the bar fills as the recharge leaves it.
    void Llenar() {
        PonerRelleno(72, 147.5f);
        // A step falls due every three frames, so four frames contain one wherever the timer
        // stands. The spare frame adds nothing, because a full bar stops growing.
        Frames(kFramesPorPaso + 1);
        ASSERT_TRUE(Barra().BarraLlena);
        // Both results are thrown away on purpose. What was played or logged while the race
        // started and the bar filled must not show up in what a test reads after firing.
        Sounds();
        E().log().Take();
    }
    std::string Press(const std::string& what) { return Run("press " + what).at(0)["result"]; }
    // This goes to the canvas method directly, past the button and the bar, so it works at any
    // charge. The view tests use it because they need no full bar first.
    void NitroDeHabilidad() { Run("call CanvasScript RivalesManagerNitroParaPlayerDesdeHabilidad"); }
    // The view frame by frame from now on.
    std::vector<float> Vista(int frames) {
        // Element f is the view after f + 1 frames. The nitro and the crash already take their
        // first step inside the call that starts them, so f + 2 steps have been taken by then. The
        // expected values below count on this.
        std::vector<float> out;
        for (int f = 0; f < frames; ++f) {
            Frames(1);
            out.push_back(Fov());
        }
        return out;
    }

    // The race scene with one component taken off one of its top objects.
    void SinComponente(const std::string& objeto, const std::string& tipo) {
        // The flag proves that the edit found its target. Without it a renamed object or component
        // would leave the scene whole, and the test would go on without the condition it is about.
        bool quitado = false;
        CambiarEscena("Juego", [&](json& objetos) {
            for (json& o : objetos) {
                if (o["name"] != objeto) continue;
                auto& cs = o["components"];
                for (auto it = cs.begin(); it != cs.end(); ++it)
                    if ((*it)["type"] == tipo) {
                        // Erasing invalidates the iterator, so the inner loop has to be left
                        // straight afterwards.
                        cs.erase(it);
                        quitado = true;
                        break;
                    }
            }
        });
        ASSERT_TRUE(quitado) << "no " << tipo << " on " << objeto;
    }
};

// ---- the bar --------------------------------------------------------------------------

TEST_F(Nitro, FromEmptyTheBarFillsIn297StepsAndOnlyThenTheButtonBreathes) {
    EnCarrera();
    Barra().UsarNitro();  // empty, and the recharge starts from this moment
    int frames = 0;
    // The limit turns a bar that never fills into a failed count instead of an endless loop. The
    // expected 297 steps of three frames come to 891, well under 2000.
    while (!Barra().BarraLlena && frames < 2000) {
        EXPECT_FALSE(Disponible());
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 297 * kFramesPorPaso);
    EXPECT_TRUE(Disponible());
    // Each step raises the height by 0.5, so 297 of them give -76 + 148.5 = 72.5. Halves are exact
    // in a float, which is why these values can be compared without a tolerance. The fill's x and
    // its thickness stay as they were.
    EXPECT_EQ(Relleno().anchoredPosition, (engine::Vec2{-229.769f, 72.5f}));
    EXPECT_EQ(Relleno().sizeDelta, (engine::Vec2{148, 17.9433f}));
    // Full, it stops: nothing more is added.
    Frames(60);
    EXPECT_EQ(Relleno().anchoredPosition.y, 72.5f);
    EXPECT_EQ(Relleno().sizeDelta.x, 148);
    EXPECT_GT(Canvas().BotonNitro->GetComponent<engine::Animator>()->Value("glow", 0), 0);
}

TEST_F(Nitro, ALaneChangeTakesChargeAndFlashesTheFillRedUnlessTheBarIsFull) {
    struct Case {
        const char* name;
        float y, ancho;
        bool llena;
        bool alBorde;  // the car already in the rightmost lane, where the press moves nothing
        float yDespues, anchoDespues;
    };
    // A change takes 5 from both height and width: 0 and 76 become -5 and 71. The whole 5 goes
    // even when less is left, so 2 becomes -3. Only a bar already at empty, or a full one, loses
    // nothing.
    const Case cases[] = {
        {"half full", 0, 76, false, false, -5, 71},
        {"in the outermost lane", 0, 76, false, true, -5, 71},
        // Nothing keeps it from going below empty; the recharge climbs back from there.
        {"just above empty", -74, 2, false, false, -79, -3},
        {"empty", -76, 0, false, false, -76, 0},
        {"full", 72.5f, 148, true, false, 72.5f, 148},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnCarrera();
        if (c.alBorde) {
            // Five presses reach lane 4 from any of the five lanes. They also cost charge and
            // start flashes, so the 30 frames that follow outlast the 24 of a flash, and the bar
            // is set up only after that.
            for (int i = 0; i < 5; ++i) ASSERT_EQ(Press("PlayerControllerMoverDerecha"), "pressed");
            Frames(30);
            ASSERT_EQ(Player().carril(), 4);
        }
        PonerRelleno(c.y, c.ancho);
        Barra().BarraLlena = c.llena;
        const engine::Color azul{0, 0, 1, 1};  // a colour no flash leaves
        Barra().Relleno->color = azul;
        ASSERT_EQ(Press("PlayerControllerMoverDerecha"), "pressed");
        // No frame has run since the press, so the penalty and the red must come from the press
        // itself and not from a later update.
        EXPECT_EQ(Relleno().anchoredPosition.y, c.yDespues);
        EXPECT_EQ(Relleno().sizeDelta.x, c.anchoDespues);
        EXPECT_EQ(Relleno().anchoredPosition.x, -229.769f);
        EXPECT_EQ(Relleno().sizeDelta.y, 17.9433f);
        const engine::Color rojo{0.8509804f, 0.03529412f, 0.07450981f, 1};
        const engine::Color verde{0.59607846f, 0.8509804f, 0.03529412f, 1};
        EXPECT_EQ(Barra().Relleno->color, c.llena ? azul : rojo);
        Frames(23);
        EXPECT_EQ(Barra().Relleno->color, c.llena ? azul : rojo);
        Frames(1);  // 0.4 s
        EXPECT_EQ(Barra().Relleno->color, c.llena ? azul : verde);
        EXPECT_EQ(Barra().BarraLlena, c.llena);
    }
}

// For a player who asked for reduced flashing the penalty shows only as the bar shrinking.
TEST_F(Nitro, WithReducedFlashingALaneChangeShrinksTheBarWithoutTheRedFlash) {
    EnCarrera();
    Ajustes::De(E()).DestellosReducidos = true;
    PonerRelleno(0, 76);
    const engine::Color verde{0.59607846f, 0.8509804f, 0.03529412f, 1};
    // The number is the time since the press in frames, not the amount to run: each later pass
    // adds 12. The last check therefore falls at 24, where an ordinary flash would have ended.
    for (int frames : {0, 12, 24}) {
        if (frames == 0) {
            ASSERT_EQ(Press("PlayerControllerMoverDerecha"), "pressed");
            EXPECT_EQ(Relleno().sizeDelta.x, 71);
        } else {
            Frames(12);
        }
        EXPECT_EQ(Barra().Relleno->color, verde) << frames;
    }
    Ajustes::De(E()).DestellosReducidos = false;
}

TEST_F(Nitro, EachLaneChangeStartsTheStepOverSoQuickChangesKeepTheBarFromFilling) {
    EnCarrera();
    PonerRelleno(0, 76);
    ASSERT_EQ(Press("PlayerControllerMoverIzquerda"), "pressed");
    Frames(kFramesPorPaso);
    EXPECT_EQ(Relleno().anchoredPosition.y, -4.5f);
    Frames(2);  // two frames into the next step
    ASSERT_EQ(Press("PlayerControllerMoverDerecha"), "pressed");
    Frames(kFramesPorPaso - 1);
    // Four frames have passed since the last step, enough for another had the timer kept running.
    // The height is exactly -4.5 - 5, so the second press restarted the count, and the step
    // arrives three frames after that press.
    EXPECT_EQ(Relleno().anchoredPosition.y, -9.5f) << "the step under way was lost";
    Frames(1);
    EXPECT_EQ(Relleno().anchoredPosition.y, -9);

    // A change every other frame, left and right: never a step, only penalties, down to
    // empty and a little past it.
    for (int i = 0; i < 30; ++i) {
        const float y = Relleno().anchoredPosition.y;
        ASSERT_EQ(Press(i % 2 ? "PlayerControllerMoverIzquerda" : "PlayerControllerMoverDerecha"), "pressed");
        Frames(kFramesPorPaso - 1);
        // Equality is allowed because the penalties run out before the presses do.
        EXPECT_LE(Relleno().anchoredPosition.y, y);
    }
    // From -9, fourteen changes of 5 reach -79. That is past empty, so the other sixteen take
    // nothing.
    EXPECT_EQ(Relleno().anchoredPosition.y, -79);
    EXPECT_FALSE(Barra().BarraLlena);
}

// ---- firing ---------------------------------------------------------------------------

TEST_F(Nitro, TheButtonDoesNothingUntilTheBarIsFull) {
    EnCarrera();
    PonerRelleno(72, 147.5f);  // one step short
    Sounds();
    const std::int32_t lugar = LugarMasAlto();
    const std::vector<float> antes = Zs();
    ASSERT_EQ(Press("RivalesManagerNitroParaPlayer"), "pressed");
    Frames(60);
    EXPECT_EQ(Sounds(), std::vector<std::string>{});
    EXPECT_EQ(Fov(), 60);
    EXPECT_EQ(LugarMasAlto(), lugar);
    const std::vector<float> despues = Zs();
    // The tolerance covers the rivals' own small movements. A nitro would have moved them by 4,
    // far outside it.
    for (std::size_t i = 0; i < antes.size(); ++i) EXPECT_NEAR(despues[i], antes[i], 0.2f);
    EXPECT_TRUE(Barra().BarraLlena) << "meanwhile the last step has come";
}

TEST_F(Nitro, AFullBarFiresPullsEveryRivalBackAndStartsFillingAgainFromEmpty) {
    EnCarrera();
    Llenar();
    const std::vector<float> antes = Zs();
    // The checks on the rivals are loops over this list, and with an empty list they would pass
    // without testing anything.
    ASSERT_EQ(antes.size(), 4u);
    const std::int32_t lugar = LugarMasAlto();
    ASSERT_EQ(Press("RivalesManagerNitroParaPlayer"), "pressed");
    EXPECT_EQ(Sounds(), std::vector<std::string>{"SonidoNitro"});
    EXPECT_FALSE(Barra().BarraLlena);
    EXPECT_FALSE(Disponible());
    EXPECT_EQ(Relleno().anchoredPosition, (engine::Vec2{-229.769f, -76}));
    EXPECT_EQ(Relleno().sizeDelta, (engine::Vec2{0, 17.9433f}));
    // All the checks so far come before any frame is run: the sound, the emptied bar and the
    // lowered mark belong to the press, while the glide and the view need time.
    EXPECT_EQ(LugarMasAlto(), lugar - 1);

    // Through the driver, as a script sees it: the rivals glide back over a second while
    // the view widens.
    std::vector<json> dumps;
    // The four dumps stand at 20, 40, 60 and 80 frames after the press, so the last one is past
    // the end of the one-second glide.
    for (int i = 0; i < 4; ++i) dumps.push_back(Run("frames 20\ndump").at(0));
    auto z = [&](const json& d, std::size_t i) {
        return d["objects"][Conductores()[i]->object().name()]["position"][2].get<float>();
    };
    for (std::size_t i = 0; i < antes.size(); ++i) {
        EXPECT_LT(z(dumps[0], i), antes[i] - 0.8f);
        EXPECT_LT(z(dumps[1], i), z(dumps[0], i));
        EXPECT_NEAR(z(dumps[3], i), antes[i] - 4, 0.2f);
    }
    EXPECT_GT(dumps[0]["fov"].get<float>(), 60.5f);
    EXPECT_GT(dumps[1]["fov"].get<float>(), dumps[0]["fov"].get<float>());
    // The division is between whole numbers on purpose: 80 frames hold 26 complete steps, which
    // gives -76 + 13 = -63. The two frames left over add nothing yet.
    EXPECT_EQ(Relleno().anchoredPosition.y, -76 + 0.5f * (80 / kFramesPorPaso));
}

TEST_F(Nitro, TheAbilitysNitroFiresTheSameAndLeavesAFullBarReady) {
    EnCarrera();
    Llenar();
    const std::vector<float> antes = Zs();
    const std::int32_t lugar = LugarMasAlto();
    NitroDeHabilidad();
    Frames(70);
    EXPECT_TRUE(Barra().BarraLlena);
    EXPECT_TRUE(Disponible());
    EXPECT_EQ(Relleno().sizeDelta.x, 148);
    EXPECT_EQ(Sounds(), std::vector<std::string>{}) << "the ability plays its own sound";
    EXPECT_EQ(LugarMasAlto(), lugar - 1);
    const std::vector<float> despues = Zs();
    for (std::size_t i = 0; i < antes.size(); ++i) EXPECT_NEAR(despues[i], antes[i] - 4, 0.2f);
    // After 70 frames the view has turned at 62.9 and narrowed for about ten frames, so it is
    // still near 62.6.
    EXPECT_GT(Fov(), 62);
}

TEST_F(Nitro, EveryNitroLowersTheHighestPlaceMarkEvenBelowZero) {
    EnCarrera();
    PosicionDeRivalesManager::De(E()).posicionDeRivalesManager->NumeroDeLugarMasAlto = 1;
    for (std::int32_t esperado : {0, -1, -2}) {
        NitroDeHabilidad();
        EXPECT_EQ(LugarMasAlto(), esperado);
    }
}

// ---- the view -------------------------------------------------------------------------

TEST_F(Nitro, TheNitroWidensTheViewForASecondAndNarrowsItOverTheNext) {
    EnCarrera();
    NitroDeHabilidad();
    const auto fov = Vista(180);
    // Thirty frames plus the step taken in the call make 31 of the 60 steps from 60 to 62.9, about
    // 61.5.
    EXPECT_NEAR(fov[29], 60 + 2.9f * 31 / 60, 0.05f);
    EXPECT_NEAR(fov[58], 62.9f, 0.1f);
    EXPECT_NEAR(fov[89], 62.9f - 1.9f * 0.5f, 0.1f);
    for (int f = 1; f < 58; ++f) EXPECT_GT(fov[f], fov[f - 1]) << f;
    // The frames around the turn, 58 to 61, are left out of both loops, so the test does not fix
    // the exact frame on which widening becomes narrowing.
    for (int f = 62; f < 119; ++f) EXPECT_LT(fov[f], fov[f - 1]) << f;
    // The nitro ends at 61, not at the 60 the race started with. The exact comparison also
    // requires the view to land on its target and not merely come close.
    EXPECT_EQ(fov[125], 61);
    EXPECT_EQ(fov.back(), 61);
}

TEST_F(Nitro, ASecondNitroWithinASecondWidensFromWhereTheViewStandsAndNarrowsASecondAfterIt) {
    EnCarrera();
    const std::int32_t lugar = LugarMasAlto();
    NitroDeHabilidad();
    Frames(30);
    const float entonces = Fov();
    NitroDeHabilidad();
    const auto fov = Vista(150);
    // Two sixtieths: one step inside the call and one in the frame that Vista ran. The starting
    // point is the current view, not 60, so a second nitro causes no jump.
    EXPECT_NEAR(fov[0], entonces + (62.9f - entonces) * 2 / 60, 0.02f);
    // The first one's narrowing, due 30 frames in, never comes: still widening at 40.
    EXPECT_GT(fov[40], fov[39]);
    EXPECT_NEAR(fov[58], 62.9f, 0.1f);
    EXPECT_LT(fov[90], 62.5f);
    EXPECT_EQ(fov.back(), 61);
    EXPECT_EQ(LugarMasAlto(), lugar - 2);
}

TEST_F(Nitro, WithNoRivalTheViewWaitsASecondThenJumpsWideAndNarrows) {
    EnCarrera();
    Campo().instanciasRivales.clear();
    NitroDeHabilidad();
    const auto fov = Vista(150);
    for (int f = 0; f < 58; ++f) EXPECT_EQ(fov[f], 60) << f;
    EXPECT_NEAR(fov[61], 62.9f, 0.1f);
    EXPECT_EQ(fov.back(), 61);
}

TEST_F(Nitro, AnInstantRateOrDurationEndsAtTheTargetAtOnce) {
    for (float nunca : {0.0f, -1.0f}) {
        SCOPED_TRACE(nunca);
        EnCarrera();
        Campo().velocidadTransicion = nunca;
        NitroDeHabilidad();
        EXPECT_FLOAT_EQ(Fov(), 62.9f);
        Frames(61);
        EXPECT_FLOAT_EQ(Fov(), 61);

        Campo().duration = nunca;
        Run("call RivalesManager PlayerChocoNitroRivales");
        // Seven frames cover the six of the snap to 45 and the one on which the return begins.
        // With no duration, that one frame also finishes it.
        Frames(7);
        EXPECT_FLOAT_EQ(Fov(), 60) << "the return from the snap is instant";
        Frames(3);
        EXPECT_FLOAT_EQ(Fov(), 60);
    }
}

// ---- the crash -------------------------------------------------------------------------

TEST_F(Nitro, ACrashSnapsTheViewInAndEasesItBackWhileEveryRivalSurges) {
    EnCarrera();
    const std::vector<float> antes = Zs();
    ASSERT_EQ(antes.size(), 4u);
    Place("Barrera1", 8);
    float fov = Fov();
    int golpe = 0;
    // The moment of impact is not fixed in advance: frames run singly until the view first leaves
    // 60. The checks that follow count from that frame, the first of the six in the snap.
    for (; golpe < 120 && fov == 60; ++golpe) {
        Frames(1);
        fov = Fov();
    }
    ASSERT_LT(fov, 60) << "no crash";
    EXPECT_NEAR(fov, 57.5f, 0.01f);  // a sixth of the way to 45
    Frames(5);
    EXPECT_NEAR(Fov(), 45, 0.01f);
    const std::vector<float> alChocar = Zs();
    for (std::size_t i = 0; i < antes.size(); ++i) EXPECT_NEAR(alChocar[i], antes[i], 0.2f) << "not yet";
    Frames(1);  // the snap has ended: the rivals go, the view starts back out
    EXPECT_GT(Fov(), 45);
    EXPECT_LT(Fov(), 45.5f);
    const json d = Run("frames 60\ndump").at(0);
    // The way back from 45 to 60 takes 120 frames. One has run already and 60 more follow, so the
    // view stands at 45 + 15 * 61 / 120, about 52.6.
    EXPECT_NEAR(d["fov"].get<float>(), 45 + 15.0f * 61 / 120, 0.1f);
    for (std::size_t i = 0; i < antes.size(); ++i)
        EXPECT_NEAR(d["objects"][Conductores()[i]->object().name()]["position"][2].get<float>(), antes[i] + 4, 0.2f);
    Frames(80);
    EXPECT_EQ(Fov(), 60);
}

TEST_F(Nitro, ACrashDuringANitroReturnsToTheCrashViewAndNotTheNitrosOwn) {
    EnCarrera();
    NitroDeHabilidad();
    Frames(40);
    ASSERT_TRUE(LlamasNitro::De(E()).llamasNitro->encendidas());
    Run("call RivalesManager PlayerChocoNitroRivales");
    EXPECT_FALSE(LlamasNitro::De(E()).llamasNitro->encendidas()) << "the crash puts the flames out";
    const auto fov = Vista(200);
    EXPECT_NEAR(fov[4], 45, 0.01f);
    // The nitro was still widening when the crash came, so its narrowing was yet to start. If that
    // had survived the crash, the view would fall somewhere in this range.
    for (int f = 7; f < 120; ++f) EXPECT_GT(fov[f], fov[f - 1]) << "never narrowing, frame " << f;
    EXPECT_EQ(fov.back(), 60);
}

TEST_F(Nitro, ANitroRightAfterACrashCutsTheSnapShortAndTheRivalsDoNotSurge) {
    EnCarrera();
    const std::vector<float> antes = Zs();
    Run("call RivalesManager PlayerChocoNitroRivales\nframes 3");
    const float snap = Fov();
    ASSERT_GT(snap, 45);
    NitroDeHabilidad();
    EXPECT_NEAR(Fov(), snap + (62.9f - snap) / 60, 0.02f);
    Frames(70);
    const std::vector<float> despues = Zs();
    // Four back from the start means the surge was dropped, not merely delayed: a surge of 4 as
    // well would have left the rivals about where they began.
    for (std::size_t i = 0; i < antes.size(); ++i) EXPECT_NEAR(despues[i], antes[i] - 4, 0.2f);
}

// ---- looks ------------------------------------------------------------------------------

TEST_F(Nitro, FlamesBurnBehindTheCarWhileTheViewIsWide) {
    EnCarrera();
    engine::Object& llamas = Named("Player/LlamasNitro/Llamas");
    EXPECT_FALSE(llamas.activeInHierarchy());
    Llenar();
    ASSERT_EQ(Press("RivalesManagerNitroParaPlayer"), "pressed");
    std::vector<float> largos;
    for (int f = 0; f < 110; ++f) {
        Frames(1);
        EXPECT_TRUE(llamas.activeInHierarchy()) << f;
        largos.push_back(llamas.localScale().z);
    }
    EXPECT_LT(*std::min_element(largos.begin(), largos.begin() + 60),
              *std::max_element(largos.begin(), largos.begin() + 60))
        << "they flicker";
    EXPECT_LT(largos.back(), 0.5f) << "dying down as the view narrows";
    // This makes 125 frames in all, just past the two seconds that widening and narrowing take
    // together.
    Frames(15);
    EXPECT_FALSE(llamas.activeInHierarchy());
}

// ---- what the scene may lack -------------------------------------------------------------

TEST_F(Nitro, AMissingPieceIsLoggedAndTheRestOfTheNitroStillHappens) {
    struct Case {
        const char* name;
        std::function<void()> antes;    // to the scene, before the race
        std::function<void()> durante;  // to the race under way
        const char* linea;
        bool vistaCambia;
    };
    const auto nada = [] {};
    const Case cases[] = {
        {"a rival gone from the road", nada, [this] { E().DestroyImmediate(&Conductores()[1]->object()); },
         "rival number 1 is not on the road (for DesNitro)", true},
        {"no camera rig", [this] { SinComponente("Main Camera", "CMVirtualCamera"); }, nada,
         "There is no CMVirtualCamera in this scene ('RivalesManager' asked for it)", false},
        {"no place markers", [this] { SinComponente("PosicionesDeRivales", "PosicionDeRivalesManager"); }, nada,
         "There is no PosicionDeRivalesManager in this scene ('RivalesManager' asked for it)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        assets_.clear();
        c.antes();
        EnCarrera();
        c.durante();
        // Taken after the case has done its damage, so a destroyed rival is absent from both
        // snapshots and the remaining ones still pair up by index.
        const std::vector<float> zs = Zs();
        Llenar();
        ASSERT_EQ(Press("RivalesManagerNitroParaPlayer"), "pressed");
        EXPECT_THAT(Errors(), ::testing::Contains(HasSubstr(c.linea)));
        EXPECT_FALSE(Barra().BarraLlena);
        Frames(70);
        const std::vector<float> despues = Zs();
        ASSERT_EQ(despues.size(), zs.size());
        for (std::size_t i = 0; i < zs.size(); ++i) EXPECT_NEAR(despues[i], zs[i] - 4, 0.2f);
        EXPECT_EQ(Fov() != 60, c.vistaCambia);
    }
}

}  // namespace
}  // namespace prueba
