// SPDX-License-Identifier: MIT
// The opening splash and the scene's cover, as the dump shows them: the cards' fades at
// their times, once a run, skipped by a tap; the cover lifting and coming down.
#include "tests/support/game_fixture.h"

#include <cmath>

namespace prueba {
namespace {

using json = nlohmann::json;

class Intro : public GameTest {
protected:
    Intro() { intro_ = true; }
    // Seconds since the splash started, which is the first frame of the game.
    void AdvanceTo(double seconds) {
        const auto frame = 1 + static_cast<std::uint64_t>(std::lround(seconds * 60));
        ASSERT_GE(frame, E().frameCount());
        Run("frames " + std::to_string(frame - E().frameCount()));
    }
    static float Alpha(const json& d, const char* object) {
        return d["objects"][object]["fields"]["Animator"]["values"]["alpha"];
    }
    static json Colour(const json& d, const char* object) {
        const json& fields = d["objects"][object]["fields"];
        return fields.contains("Label") ? fields["Label"]["color"] : fields["Image"]["color"];
    }
};

// A fade shows within a frame or two of its clip: 0.05 of alpha is less than three
// frames of the quickest one.
constexpr float kHolgura = 0.05f;

TEST_F(Intro, TheCardsFadeInAndOutAtTheirTimesAndThenTheSplashIsGone) {
    Launch();
    Run("frames 1");
    const json start = Dump();
    const char* cards[] = {"ImagenLogo", "TextoLogo", "TextoCargando", "ImagenJuego"};
    // The ground is opaque as soon as the splash starts.
    EXPECT_THAT(Colour(start, "Intro").get<std::vector<float>>(),
                ::testing::Pointwise(::testing::FloatEq(), std::vector<float>{24 / 255.0f, 0, 43 / 255.0f, 1}));
    const struct {
        double at;
        float logo, caption, loading, game, ground;
    } steps[] = {
        {0.1, 0, 0, 0, 0, 1},                                  // the ground alone
        {0.35, 0.5, 0.5, 0, 0, 1},                             // the studio's card halfway in
        {1.0, 1, 1, 0, 0, 1},      {2.45, 0.5, 0.5, 0, 0, 1},  // and halfway out
        {3.0, 0, 0, 0, 0, 1},      {3.4, 0, 0, 0.5, 0.5, 1},   // the game's card halfway in
        {6.0, 0, 0, 1, 1, 1},      {9.25, 0, 0, 0.5, 0.5, 1},  // and halfway out
        {9.6, 0, 0, 0, 0, 1},      {9.95, 0, 0, 0, 0, 0.5},    // the ground halfway gone
        {10.2, 0, 0, 0, 0, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.at);
        AdvanceTo(s.at);
        const json d = Dump();
        EXPECT_NEAR(Alpha(d, "ImagenLogo"), s.logo, kHolgura);
        EXPECT_NEAR(Alpha(d, "TextoLogo"), s.caption, kHolgura);
        EXPECT_NEAR(Alpha(d, "TextoCargando"), s.loading, kHolgura);
        EXPECT_NEAR(Alpha(d, "ImagenJuego"), s.game, kHolgura);
        EXPECT_NEAR(Alpha(d, "Intro"), s.ground, kHolgura);
        // Only the alpha moves: each card keeps its own colour, white or not.
        for (const char* card : cards) EXPECT_EQ(Colour(d, card), Colour(start, card)) << card;
        EXPECT_TRUE(d["objects"]["Intro"]["active"]);
    }
    AdvanceTo(10.25);
    const json after = Dump();
    EXPECT_FALSE(after["objects"].contains("Intro"));
    for (const char* card : cards) EXPECT_FALSE(after["objects"].contains(card)) << card;
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

// While it plays the splash keeps every touch from the menu under it; a tap on it skips
// it, whatever it shows: the cards still to come never come, the ground fades away with
// those on it, and the menu takes touches at once.
TEST_F(Intro, ATapSkipsItAtAnyMoment) {
    for (double when : {0.05, 1.0, 3.0, 5.0}) {
        SCOPED_TRACE(when);
        Launch();
        AdvanceTo(when);
        const json covered = Run("press SeleccionarNombrePlayer 0").at(0);
        EXPECT_EQ(covered["result"], "covered");
        EXPECT_EQ(covered["by"], "Saltar");
        const float game = Alpha(Dump(), "ImagenJuego");
        EXPECT_EQ(Run("press SaltarIntro").at(0)["result"], "pressed");
        EXPECT_EQ(Run("press SeleccionarNombrePlayer 0").at(0)["result"], "pressed");
        AdvanceTo(when + 0.25);
        json d = Dump();
        EXPECT_NEAR(Alpha(d, "Intro"), 0.5, kHolgura);
        EXPECT_NEAR(Alpha(d, "ImagenJuego"), game, kHolgura);  // not shown if it was not yet
        AdvanceTo(when + 0.6);
        EXPECT_FALSE(Dump()["objects"].contains("Intro"));
        // Nothing of it was left behind to come later.
        AdvanceTo(when + 10.5);
        d = Dump();
        EXPECT_FALSE(d["objects"].contains("Intro"));
        EXPECT_TRUE(d["canvas"]["PanelSeleccionarNickName"]["active"]);
        EXPECT_THAT(Errors(), ::testing::IsEmpty());
    }
}

// Back in the menu from a race, the splash is gone before its first frame is over and
// nothing of it could be drawn before that; a new start of the game shows it again.
TEST_F(Intro, ItPlaysOnceARun) {
    Launch();
    Run(std::string(kPasadaLaIntro) +
        "press SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado\n"
        "press @Canvas/MenuPrincipal/Jugar\npress MostrarAuto 0\npress GMComprarAuto\npress GMIniciarJuego\nframes 2");
    ASSERT_EQ(E().sceneName(), "Juego");
    Run("seconds 1\ncall CanvasScript GMVolverAlMenu\nframes 1");
    ASSERT_EQ(E().sceneName(), "Menu");
    // Loaded, before its first frame: a clear ground and no card showing.
    json d = Dump();
    ASSERT_TRUE(d["objects"].contains("Intro"));
    EXPECT_EQ(Colour(d, "Intro")[3], 0);
    for (const char* card : {"ImagenLogo", "TextoLogo", "TextoCargando", "ImagenJuego"})
        EXPECT_EQ(Alpha(d, card), 0) << card;
    Run("frames 1");
    d = Dump();
    EXPECT_FALSE(d["objects"].contains("Intro"));
    EXPECT_EQ(Run("press @Canvas/MenuPrincipal/Jugar").at(0)["result"], "pressed");

    Launch();
    Run("frames 1");
    d = Dump();
    ASSERT_TRUE(d["objects"].contains("Intro"));
    EXPECT_EQ(Colour(d, "Intro")[3], 1);
    EXPECT_EQ(Run("press @Canvas/MenuPrincipal/Jugar").at(0)["result"], "covered");
}

// The cover lifts off as each scene starts, comes down on request, and never takes a
// touch on the way.
TEST_F(Intro, TheCoverLiftsAsTheSceneStartsAndComesDownOnRequest) {
    Launch();
    Run(kPasadaLaIntro);
    const auto cover = [&] { return Alpha(Dump(), "Fundido"); };
    const struct {
        int frames;
        float alpha;
    } lifting[] = {{14, 0.5f}, {30, 0}, {120, 0}};
    for (const auto& s : lifting) {
        AdvanceTo(s.frames / 60.0);
        EXPECT_NEAR(cover(), s.alpha, kHolgura) << s.frames;
    }
    Run("call FadeScript Desaparece\nframes 15");
    EXPECT_NEAR(cover(), 0.5, kHolgura);
    EXPECT_EQ(Run("press SeleccionarNombrePlayer 0").at(0)["result"], "pressed");
    Run("frames 30");
    EXPECT_NEAR(cover(), 1, kHolgura);
    EXPECT_EQ(Run("press SeleccionarNombrePlayer 1").at(0)["result"], "pressed");

    // The race comes out from under its own cover.
    Run("press GuardarNombreSeleccionado\npress @Canvas/MenuPrincipal/Jugar\npress MostrarAuto 0\n"
        "press GMComprarAuto\npress GMIniciarJuego\nframes 1");
    ASSERT_EQ(E().sceneName(), "Juego");
    EXPECT_NEAR(cover(), 1, kHolgura);
    Run("frames 15");
    EXPECT_NEAR(cover(), 0.5, kHolgura);
    Run("frames 30");
    EXPECT_NEAR(cover(), 0, kHolgura);
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace prueba
