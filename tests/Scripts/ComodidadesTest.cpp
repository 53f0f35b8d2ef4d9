// SPDX-License-Identifier: MIT
// A player's comforts on a desktop: a race that waits while the window is away, a save
// that cannot be written said on the screen, the current choices marked in the menu, and
// the player's own settings.
#include "tests/support/race_fixture.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "Scripts/Ajustes.h"
#include "Scripts/Rivales/RivalesScript.h"

namespace prueba {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;

class Comodidades : public RaceTest {
protected:
    // All three must hold: an online pause shows the panel too, but leaves the time scale at 1 and
    // the offline backdrop off.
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
    // Both values are taken once the pause is in. They are compared for exact equality later,
    // which works even for the float because no time is added while the race stands still.
    const std::string meta = Meta();
    const float jugado = GameManager::De(E()).TiempoDeJuego;
    // Coming back to the window does not set the race off behind the player's back.
    Run("seconds 5\nfocus gained\nseconds 5");
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Meta(), meta);
    EXPECT_EQ(GameManager::De(E()).TiempoDeJuego, jugado);
    // A second loss while paused changes nothing; the resume button goes on as usual.
    Run("focus lost\nframes 1\npress ContinaurJuego\nseconds 2");
    EXPECT_EQ(E().timeScale(), 1);
    EXPECT_FALSE(Canvas().PanelPausa->activeSelf());
    // A counter that has moved after two seconds shows that the race itself goes on, not just that
    // the panel has closed.
    EXPECT_NE(Meta(), meta);
}

// Each case starts its own race and brings it to a moment when a pause must not happen; the loss
// of focus must then leave both the time scale and the panel as they were.
TEST_F(Comodidades, AFocusLossPausesOnlyWhileThePauseButtonIsThereToPress) {
    struct Case {
        const char* when;
        std::function<void()> reach;
    };
    const Case cases[] = {
        {"during the countdown",
         [this] {
             StartRace();
             // Goes through the menu into a fresh race scene. A local countdown lasts 8 seconds,
             // so 3 seconds in it is still running and the pause button is not there yet. The two
             // frames after each change cover the loading of the scene and its first frame.
             Run("call CanvasScript GMVolverAlMenu\nframes 2\ncall GameManager IniciarJuego\nframes 2\nseconds 3");
             ASSERT_EQ(E().sceneName(), "Juego");
             ASSERT_FALSE(Canvas().BotonPausa->activeInHierarchy());
         }},
        {"after the finish",
         [this] {
             StartRace();
             // Switched on by hand, with no race driven to its end: the panel being active has to
             // be enough to hold the pause back.
             Canvas().PanelFinDeCarrera->SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        c.reach();
        // An ASSERT inside the lambda leaves only the lambda, so the test has to look for the
        // failure itself before going on.
        if (HasFatalFailure()) return;
        Run("focus lost\nframes 1");
        EXPECT_EQ(E().timeScale(), 1);
        EXPECT_FALSE(Canvas().PanelPausa->activeSelf());
    }
}

TEST_F(Comodidades, AnOnlineRaceIsNotPausedByAFocusLossButEndsAsItsConnectionRuleSays) {
    Launch();
    // The online staging takes up to 28.7 seconds, so after 30 the race is under way whatever
    // waits were drawn.
    Run("frames 1\npress SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado\n"
        "call GameManager EstablecerOnline true\ncall GameManager IniciarJuego\nframes 2\nseconds 30");
    ASSERT_EQ(E().sceneName(), "Juego");
    ASSERT_TRUE(Canvas().BotonPausa->activeInHierarchy());
    // No frame is run here on purpose: the race must still be there, unpaused, right after the
    // loss. The return to the menu is seen one frame later.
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
        // The command that makes the game save; it is sent once with writes failing and once with
        // writes working.
        const char* save;
    };
    engine::MemoryStorage memory;
    // Set before the first case runs, since the cases launch the game and the game has to start on
    // this storage.
    storage_ = &memory;
    const Case cases[] = {
        {"in the menu",
         [this] {
             Launch();
             Run("frames 1");
         },
         "call GameManager SumarMonedas 10"},
        {"over a paused race",
         [this] {
             StartRace();
             Run("press ActivarPanelPausa");
         },
         "press @Canvas/PanelPausa/CalidadAlto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Each launch happens with writes working, so that the notice starts hidden and what shows
        // it later is the save under test.
        memory.failWrites = false;
        c.reach();
        if (HasFatalFailure()) return;
        // Looked up after the case has launched its game, so that it is an object of that game and
        // not of the one before.
        engine::Object& aviso = Named("AvisoPanel");
        EXPECT_FALSE(aviso.activeSelf());
        memory.failWrites = true;
        Run(c.save);
        EXPECT_TRUE(aviso.activeInHierarchy());
        EXPECT_EQ(Named("AvisoTexto").GetComponent<engine::Label>()->text, "No se pudo guardar la partida");
        EXPECT_THAT(Errors(), Contains(HasSubstr("The profile could not be saved")));
        // 2.9 seconds and then 0.2 more stand on either side of the 3 second limit: still shown at
        // 2.9, gone at 3.1. In the paused case the time scale is 0, so the notice must count real
        // time or it would stay up.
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

// ---- the current choices --------------------------------------------------------------

TEST_F(Comodidades, EveryChoiceOfTheMenuMarksTheOneThatStands) {
    Launch();
    Run("frames 1\npress SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado\n"
        "press @Canvas/MenuPrincipal/Ajustes\npress @Canvas/PanelAjustes/TarjetaAjustes/Accesibilidad\nframes 1");
    // The buttons whose marks show, by the end of their paths.
    auto marked = [this](const std::vector<std::string>& buttons) {
        // The places are tried in order and the first that has the button wins. The bare Canvas
        // entry comes last and serves the longer paths, such as those of the pause panel.
        static const char* const kLugares[] = {"Canvas/MenuPrincipal/", "Canvas/PanelAjustes/TarjetaAjustes/",
                                               "Canvas/PanelAjustes/PanelAccesibilidad/TarjetaAccesibilidad/",
                                               "Canvas/"};
        std::vector<std::string> out;
        for (const std::string& b : buttons) {
            engine::Object* marca = nullptr;
            for (const char* lugar : kLugares)
                if (!marca) marca = E().Find(lugar + b + "/Marca");
            // A button without a mark object fails by name; otherwise it would pass for one that
            // is simply not chosen.
            EXPECT_NE(marca, nullptr) << b;
            // Looks at the mark's own switch, so a button on a page that is closed or covered can
            // be read as well.
            if (marca && marca->activeSelf()) out.push_back(b);
        }
        return out;
    };
    const std::vector<std::string> modo = {"Online", "Local"};
    const std::vector<std::string> calidad = {"CalidadBajo", "CalidadMedio", "CalidadAlto"};
    const std::vector<std::string> escala = {"Escala80", "Escala100", "Escala125", "Escala150"};
    // These are switches independent of each other, so several can be marked at once; in the other
    // groups one mark replaces another.
    const std::vector<std::string> solos = {"TarjetaJugador/Sonido", "DestellosReducidos", "LucesConFormas"};
    const std::vector<std::string> idioma = {"Idioma0", "Idioma1", "Idioma2"};
    // A new profile: local play, medium quality, sound on, the settings as they come, the
    // system's language.
    EXPECT_EQ(marked(modo), std::vector<std::string>{"Local"});
    EXPECT_EQ(marked(calidad), std::vector<std::string>{"CalidadMedio"});
    EXPECT_EQ(marked(escala), std::vector<std::string>{"Escala100"});
    EXPECT_TRUE(marked(solos).empty());
    EXPECT_EQ(marked(idioma), std::vector<std::string>{"Idioma0"});
    struct Case {
        const char* press;
        const std::vector<std::string>& group;
        std::vector<std::string> then;
    };
    // The cases run in one game and build on each other. In the switches group the mute marks the
    // sound button, the next two presses add their own marks, and the second mute takes away only
    // the first, leaving two of the three.
    const Case cases[] = {
        {"call CanvasScript GMEstablecerOnline true", modo, {"Online"}},
        {"call CanvasScript GMCambiarLosGraficos 2", calidad, {"CalidadAlto"}},
        {"press CambiarEscalaInterfaz 125", escala, {"Escala125"}},
        {"call CanvasScript GMSilenciarJuego", solos, {"TarjetaJugador/Sonido"}},
        {"press @Canvas/PanelAjustes/PanelAccesibilidad/TarjetaAccesibilidad/DestellosReducidos",
         solos,
         {"TarjetaJugador/Sonido", "DestellosReducidos"}},
        {"press CambiarLucesConFormas", solos, {"TarjetaJugador/Sonido", "DestellosReducidos", "LucesConFormas"}},
        {"call CanvasScript GMSilenciarJuego", solos, {"DestellosReducidos", "LucesConFormas"}},
        {"call CanvasScript CambiarIdioma 2", idioma, {"Idioma2"}},
        {"press @Canvas/PanelAjustes/PanelAccesibilidad/TarjetaAccesibilidad/CerrarAccesibilidad\n"
         "press @Canvas/PanelAjustes/TarjetaAjustes/Idioma1",
         idioma,
         {"Idioma1"}},
    };
    for (const Case& c : cases) {
        Run(std::string(c.press) + "\nframes 1");
        EXPECT_EQ(marked(c.group), c.then) << c.press;
    }
    // The race's pause panel marks what the menu chose.
    Run("call GameManager EstablecerOnline false\ncall GameManager IniciarJuego\nframes 2\nseconds 9");
    ASSERT_EQ(E().sceneName(), "Juego");
    EXPECT_EQ(Run("press ActivarPanelPausa\nframes 1").at(0)["result"], "pressed");
    EXPECT_EQ(marked({"PanelPausa/CalidadBajo", "PanelPausa/CalidadMedio", "PanelPausa/CalidadAlto"}),
              std::vector<std::string>{"PanelPausa/CalidadAlto"});
}

// ---- the player's settings ---------------------------------------------------------------

TEST_F(Comodidades, TheSettingsLastFromOneLaunchToTheNext) {
    Launch();
    Run("frames 1\ncall CanvasScript CambiarDestellosReducidos\ncall CanvasScript CambiarLucesConFormas\n"
        "call CanvasScript CambiarEscalaInterfaz 150\ncall CanvasScript CambiarIdioma 2");
    // The percentage reaches the interface as a factor, 150 becoming 1.5, and language 2 reaches
    // it as a code.
    EXPECT_EQ(E().ui().playerScale, 1.5f) << "at once";
    EXPECT_EQ(E().ui().playerLanguage, "en") << "at once";
    Launch();
    Run("frames 1");
    EXPECT_TRUE(Ajustes::De(E()).DestellosReducidos);
    EXPECT_TRUE(Ajustes::De(E()).LucesConFormas);
    EXPECT_EQ(Ajustes::De(E()).EscalaInterfaz, 150);
    // The interface is checked beside the stored settings because loading them is not enough: they
    // must also be applied at launch.
    EXPECT_EQ(E().ui().playerScale, 1.5f);
    EXPECT_EQ(Ajustes::De(E()).Idioma, 2);
    EXPECT_EQ(E().ui().playerLanguage, "en");
    std::ifstream file(profile_ / "ajustes.json");
    const nlohmann::json stored = nlohmann::json::parse(file);
    // Compared as parsed JSON, so key order and spacing do not matter, but a missing or extra key
    // fails. The image settings, untouched in this test, are expected to be absent, and the
    // language is stored by its code and not by its number.
    EXPECT_EQ(stored, nlohmann::json::parse(R"({"destellosReducidos": true, "lucesConFormas": true,
                                                "escalaInterfaz": 150, "idioma": "en",
        "volumenGeneral": 100, "volumenEfectos": 100, "volumenMusica": 100})"));
    // Back to the system's language: the painter follows the environment again.
    Run("frames 1\ncall CanvasScript CambiarIdioma 0");
    EXPECT_EQ(E().ui().playerLanguage, "");
}

// What the sound device is asked to play, and how loud.
struct Oido : engine::AudioBackend {
    void Play(std::uint64_t, const std::string& clip, const engine::VoiceTone& tone, bool,
              engine::AudioGroup group) override {
        ultimo = clip;
        // Keeps the loudness as it was when the sound began: a later change of a group's volume
        // shows here only once another sound is played.
        volumen = tone.volume * grupos[static_cast<int>(group)];
    }
    void Tune(std::uint64_t, const engine::VoiceTone&) override {}
    void Stop(std::uint64_t) override {}
    void SetPaused(bool p) override { pausado = p; }
    // The group serves as the index, so its values must fit the two slots of the array.
    void SetVolume(engine::AudioGroup group, float volume) override { grupos[static_cast<int>(group)] = volume; }
    std::string ultimo;
    // Below any real volume, so a test can tell that nothing has been played yet.
    float volumen = -1;
    float grupos[2] = {1, 1};
    bool pausado = false;
};

TEST_F(Comodidades, TheVolumesGoInStepsOfFiveAreHeardAsTheyMoveAndLeaveTheMuteAlone) {
    Launch();
    Run("frames 1\npress SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado");
    Oido oido;
    E().audio().SetBackend(&oido);
    const std::string pagina = "@Canvas/PanelAjustes/PanelSonido/TarjetaSonido/";
    // The ASSERT leaves only this lambda; the test goes on, and the message names the press that
    // failed.
    auto press = [&](const std::string& what) { ASSERT_EQ(Run("press " + what).at(0)["result"], "pressed") << what; };
    auto valor = [&](const char* fila) {
        return Named("Canvas/PanelAjustes/PanelSonido/TarjetaSonido/Volumen" + std::string(fila) + "/Valor")
            .GetComponent<engine::Label>()
            ->text;
    };
    press("@Canvas/MenuPrincipal/Ajustes");
    press("@Canvas/PanelAjustes/TarjetaAjustes/Volumenes");
    Run("frames 1");
    // The later volumes are written as fractions of this one, so the test does not depend on how
    // loud the click itself is.
    const float entero = oido.volumen;  // the click of the page's button, at full volume
    ASSERT_GT(entero, 0);
    EXPECT_EQ(valor("General"), "100 %");
    for (int i = 0; i < 3; ++i) press(pagina + "VolumenGeneral/Bajar");
    EXPECT_EQ(valor("General"), "85 %");
    // Each step is heard at once, at the volume it sets.
    EXPECT_FLOAT_EQ(oido.volumen, entero * 0.85f);
    press(pagina + "VolumenEfectos/Bajar");
    // General at 85 and effects at 95 multiply to 0.8075 of the full click.
    EXPECT_FLOAT_EQ(oido.volumen, entero * 0.85f * 0.95f) << "all times effects";
    press(pagina + "VolumenEfectos/Subir");
    // The first press up brings the effects from 95 back to 100; this second one tries to go past
    // the end.
    press(pagina + "VolumenEfectos/Subir");
    EXPECT_EQ(valor("Efectos"), "100 %") << "no further than 100";
    // Twenty steps of five take the music from 100 to 0; the two presses beyond that test the
    // lower end.
    for (int i = 0; i < 22; ++i) press(pagina + "VolumenMusica/Bajar");
    EXPECT_EQ(valor("Musica"), "0 %") << "no lower than 0";
    // The clicks of the music buttons belong to the effects, now back at 100, so only the general
    // 85 still lowers them.
    EXPECT_FLOAT_EQ(oido.volumen, entero * 0.85f) << "the music's volume is not the effects'";

    // The mute silences everything and changes no volume; the volumes do not unmute.
    Run("call GameManager SilenciarJuego");
    EXPECT_TRUE(oido.pausado);
    // Raises the general volume from 85 to 90 while muted: the number must move and the sound must
    // stay paused.
    press(pagina + "VolumenGeneral/Subir");
    EXPECT_TRUE(oido.pausado);
    EXPECT_EQ(valor("General"), "90 %");

    Launch();
    Run("frames 1");
    EXPECT_EQ(Ajustes::De(E()).VolumenGeneral, 90);
    EXPECT_EQ(Ajustes::De(E()).VolumenEfectos, 100);
    EXPECT_EQ(Ajustes::De(E()).VolumenMusica, 0);
}

TEST_F(Comodidades, ABrokenSettingsFileIsReportedAndTheDefaultsOrTheGoodValuesAreUsed) {
    struct Case {
        const char* file;
        // The two values expected after loading; a setting that is refused or not given shows its
        // default, false or 100.
        bool reducidos;
        int escala;
        const char* warning;
    };
    // A file that cannot be parsed, or is not an object, gives the defaults throughout. In a
    // readable one a bad value costs only itself: a scale of 400 falls back to 100 while the true
    // beside it is kept. A volume of 33 draws a warning though it lies between 0 and 100, as the
    // volumes go in steps of five.
    const Case cases[] = {
        {"{\"destellosReducidos\": tru", false, 100, "are broken"},
        {"[1, 2]", false, 100, "are broken"},
        {R"({"destellosReducidos": true, "escalaInterfaz": 400})", true, 100, "escalaInterfaz is a whole percent"},
        {R"({"destellosReducidos": "si", "escalaInterfaz": 80})", false, 80, "destellosReducidos is true or false"},
        {R"({"brillo": 3, "escalaInterfaz": 125})", false, 125, "no setting called 'brillo'"},
        {R"({"idioma": "fr", "escalaInterfaz": 125})", false, 125, "idioma is automatico, es or en"},
        {R"({"volumenGeneral": 33, "escalaInterfaz": 80})", false, 80, "volumenGeneral is a percent from 0 to 100"},
        {R"({"volumenMusica": 105, "volumenEfectos": "alto"})", false, 100, "volumenMusica is a percent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The first case writes its file before any launch in this test, so the folder may not
        // exist yet.
        std::filesystem::create_directories(profile_);
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before the launch reads it.
        std::ofstream(profile_ / "ajustes.json") << c.file;
        Launch();
        Run("frames 1");
        EXPECT_EQ(Ajustes::De(E()).DestellosReducidos, c.reducidos);
        EXPECT_EQ(Ajustes::De(E()).EscalaInterfaz, c.escala);
        std::vector<std::string> warnings;
        for (const auto& l : E().log().Take())
            if (l.level == engine::LogLevel::Warning) warnings.push_back(l.text);
        // One and the same warning must name both the file and the reason; other warnings may
        // stand beside it.
        EXPECT_THAT(warnings, Contains(AllOf(HasSubstr("ajustes.json"), HasSubstr(c.warning))));
        EXPECT_EQ(E().sceneName(), "Menu");
    }
}

TEST_F(Comodidades, HowTheWindowDrawsIsChosenOnItsPageMarkedAndKeptForTheNextLaunch) {
    Launch();
    Run("frames 1\npress SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado\n"
        "press @Canvas/MenuPrincipal/Ajustes\npress @Canvas/PanelAjustes/TarjetaAjustes/Imagen\nframes 1");
    const std::string pagina = "Canvas/PanelAjustes/PanelImagen/TarjetaImagen/";
    ASSERT_TRUE(Named(pagina).activeInHierarchy());
    // Joins the marks of three choices in the order listed: one resolution, the vertical sync if
    // it is on, and one frame limit.
    auto marked = [&] {
        std::vector<std::string> out;
        for (const char* b :
             {"ResolucionAuto", "Resolucion100", "Resolucion85", "Resolucion70", "Resolucion50",
              "SincronizacionVertical", "Limite30", "Limite60", "Limite120", "Limite144", "LimiteNinguno"})
            if (Named(pagina + b + "/Marca").activeSelf()) out.push_back(b);
        return out;
    };
    // As they come: Auto, vertical sync on, 60 frames a second.
    EXPECT_EQ(marked(), (std::vector<std::string>{"ResolucionAuto", "SincronizacionVertical", "Limite60"}));
    // The vertical sync button is a switch, so pressing it while on turns it off and its mark
    // goes.
    Run("press @" + pagina + "Resolucion70\npress @" + pagina + "SincronizacionVertical\npress @" + pagina +
        "LimiteNinguno\nframes 1");
    EXPECT_EQ(marked(), (std::vector<std::string>{"Resolucion70", "LimiteNinguno"}));
    Launch();
    Run("frames 1");
    EXPECT_EQ(Ajustes::De(E()).Resolucion3D, 70);
    EXPECT_FALSE(Ajustes::De(E()).SincronizacionVertical);
    // No limit is kept as 0, so 0 is a choice here and not a missing value.
    EXPECT_EQ(Ajustes::De(E()).LimiteFotogramas, 0);
    std::ifstream file(profile_ / "ajustes.json");
    const nlohmann::json stored = nlohmann::json::parse(file);
    // With the image choices changed, the file carries their three keys beside the others, which
    // still hold their defaults.
    EXPECT_EQ(stored, nlohmann::json::parse(R"({"destellosReducidos": false, "lucesConFormas": false,
        "escalaInterfaz": 100, "idioma": "automatico", "volumenGeneral": 100, "volumenEfectos": 100,
        "volumenMusica": 100, "resolucion3D": 70, "sincronizacionVertical": false, "limiteFotogramas": 0})"));
    // Only the values the page offers are taken, from a button or from the file.
    Run("call CanvasScript CambiarResolucion3D 60\ncall CanvasScript CambiarLimiteFotogramas 75");
    EXPECT_EQ(Ajustes::De(E()).Resolucion3D, 70);
    EXPECT_EQ(Ajustes::De(E()).LimiteFotogramas, 0);
    struct Case {
        const char* file;
        int resolucion, limite;
        const char* warning;
    };
    // Refused values go back to their own defaults: a resolution of 60 gives 0, which is Auto,
    // while the 144 beside it is taken; a limit of -1 gives 60, not the unlimited 0. The sync
    // given as the number 0 is refused as well, since it must be true or false.
    const Case cases[] = {
        {R"({"resolucion3D": 60, "limiteFotogramas": 144})", 0, 144, "resolucion3D is one of"},
        {R"({"resolucion3D": 85, "limiteFotogramas": -1})", 85, 60, "limiteFotogramas is one of"},
        {R"({"resolucion3D": "auto", "sincronizacionVertical": 0})", 0, 60, "sincronizacionVertical is true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::ofstream(profile_ / "ajustes.json") << c.file;
        Launch();
        Run("frames 1");
        EXPECT_EQ(Ajustes::De(E()).Resolucion3D, c.resolucion);
        EXPECT_EQ(Ajustes::De(E()).LimiteFotogramas, c.limite);
        // Holds in each case: two files leave the sync out and the third gives a value that is
        // refused, so the default returns in place of the false saved earlier.
        EXPECT_TRUE(Ajustes::De(E()).SincronizacionVertical);
        std::vector<std::string> warnings;
        for (const auto& l : E().log().Take())
            if (l.level == engine::LogLevel::Warning) warnings.push_back(l.text);
        EXPECT_THAT(warnings, Contains(AllOf(HasSubstr("ajustes.json"), HasSubstr(c.warning))));
    }
}

TEST_F(Comodidades, TheInterfaceGrowsOnlyAsFarAsTheWindowHasRoomForItsLayout) {
    Launch();
    Run("frames 1");
    const engine::Canvas& canvas = *Named("Canvas").GetComponent<engine::Canvas>();
    struct Case {
        int percent;
        engine::Vec2 window;
        float scale;
    };
    // The layout is scaled against 1920 by 1080, so 100% on a window of twice that size gives 2.
    // At 150% the same window would ask for 3, but at least 1780 units of width must fit, which
    // stops it at 3840 / 1780, about 2.16. At 1280 wide, 150% would ask for 1 and gets about 0.72.
    const Case cases[] = {
        {100, {3840, 2160}, 2.0f},
        {150, {3840, 2160}, 3840.0f / 1780},
        {80, {1920, 1080}, 0.8f},
        {150, {1280, 720}, 1280.0f / 1780},
    };
    for (const Case& c : cases) {
        Run("call CanvasScript CambiarEscalaInterfaz " + std::to_string(c.percent));
        EXPECT_NEAR(canvas.ScaleFor(c.window), c.scale, 1e-4)
            << c.percent << "% at " << c.window.x << "x" << c.window.y;
    }
    // A window with no room to spare keeps the layout as made.
    Run("call CanvasScript CambiarEscalaInterfaz 100");
    // Measured at 100% and not written as a number: the test asks only that 150% changes nothing
    // here.
    const float comoHecho = canvas.ScaleFor({800, 600});
    Run("call CanvasScript CambiarEscalaInterfaz 150");
    EXPECT_EQ(canvas.ScaleFor({800, 600}), comoHecho);
}

TEST_F(Comodidades, ReducedFlashingKeepsTheCarInSightThroughAHitWithASteadyRing) {
    StartRace();
    // Set straight on the live settings, without the button, once the race is running.
    Ajustes::De(E()).DestellosReducidos = true;
    // The road is emptied first so that the barrier placed next is what the car meets, and no
    // other hit disturbs the count of frames.
    ClearRoad();
    Place("Barrera1", 8);
    engine::Object& cuerpo = *Player().AutoInstanciado;
    engine::Object& marca = Named("Player/MarcaGolpe");
    bool golpeado = false, oculto = false;
    int conMarca = 0;
    for (int f = 0; f < 200; ++f) {
        Run("frames 1");
        // The hit zone goes off while the car recovers, so seeing it off in some frame is the sign
        // that the hit took place.
        golpeado = golpeado || !Player().HurtBox->activeSelf();
        oculto = oculto || !cuerpo.activeSelf();
        conMarca += marca.activeSelf() ? 1 : 0;
    }
    // Without this, a car that was never hit would pass the check that it stayed in sight.
    ASSERT_TRUE(golpeado);
    EXPECT_FALSE(oculto);
    // Shown for the blink's whole 1.8 s, then gone with it, the hit zone back on.
    EXPECT_NEAR(conMarca, 108, 2);
    EXPECT_FALSE(marca.activeSelf());
    EXPECT_TRUE(Player().HurtBox->activeSelf());
}

TEST_F(Comodidades, ReducedFlashingHoldsTheShieldSteadyThroughItsBlinkOut) {
    StartRace();
    Ajustes::De(E()).DestellosReducidos = true;
    Run("call PlayerController ActivarEscudo");
    engine::Object& marca = Named("Player/MarcaFinEscudo");
    bool parteOculta = false, marcada = false;
    // Eight seconds, long enough for the shield to run out, so that its blink and its end both
    // fall inside the loop.
    for (int f = 0; f < 60 * 8; ++f) {
        Run("frames 1");
        // Reads each part's own switch, which stays on when a parent is turned off; the shield's
        // end therefore does not count as a hidden part.
        for (const auto& parte : Player().PartesEscudo) parteOculta = parteOculta || !parte->activeSelf();
        marcada = marcada || marca.activeSelf();
    }
    EXPECT_FALSE(parteOculta);
    // Shows that the blink-out was reached; without it, parts that never blinked would prove
    // nothing.
    EXPECT_TRUE(marcada);
    EXPECT_FALSE(marca.activeSelf());
    EXPECT_FALSE(Player().Escudo->activeSelf());
}

TEST_F(Comodidades, ReducedFlashingKeepsAHitRivalInSight) {
    StartRace();
    Ajustes::De(E()).DestellosReducidos = true;
    RivalesScript* rival = nullptr;
    E().ForEachObject([&](engine::Object* o) {
        rival = o->GetComponent<RivalesScript>();
        // Returning true ends the search at the first rival; going on would overwrite the pointer
        // with the null of the next object that has no such script.
        return rival != nullptr;
    });
    ASSERT_NE(rival, nullptr);
    engine::Object* cuerpo = rival->Partes.get();
    ASSERT_NE(cuerpo, nullptr);
    // Starts the blink directly, so no collision has to be staged; the 150 frames below watch it
    // for 2.5 seconds.
    rival->ParpaderoPorChoque();
    bool oculto = false;
    for (int f = 0; f < 150; ++f) {
        Run("frames 1");
        oculto = oculto || !cuerpo->activeSelf();
    }
    EXPECT_FALSE(oculto);
}

TEST_F(Comodidades, TheStartLightsCarryAShapeForEachColourWhenAsked) {
    for (const bool formas : {false, true}) {
        SCOPED_TRACE(formas ? "with shapes" : "colour only");
        Launch();
        // Set after the launch, which brings up a game with its own settings, and before the race
        // and its lights begin.
        Ajustes::De(E()).LucesConFormas = formas;
        Run("frames 1\ncall GameManager IniciarJuego\nframes 2");
        ASSERT_EQ(E().sceneName(), "Juego");
        std::vector<std::string> seen;
        for (int f = 0; f < 60 * 8; ++f) {
            Run("frames 1");
            const engine::Image& forma = *Canvas().FormaBola1;
            // A hidden shape is read as empty text, so the time before the lights and the time
            // after them both show as an empty entry.
            const std::string now = forma.object().activeInHierarchy() ? forma.sprite : "";
            // Keeps only the changes, so the list gives the order of the shapes whatever number of
            // frames each one lasts.
            if (seen.empty() || seen.back() != now) seen.push_back(now);
        }
        // The lights go red, yellow, green, and the shapes follow as square, triangle and check.
        // The last empty entry comes when the countdown's panel closes, 8 seconds in. With the
        // setting off, no shape may show in any frame.
        const std::vector<std::string> expected =
            formas ? std::vector<std::string>{"", "square", "triangle", "check", ""} : std::vector<std::string>{""};
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(Canvas().FormaBola2->sprite, Canvas().FormaBola1->sprite);
    }
}

}  // namespace
}  // namespace prueba
