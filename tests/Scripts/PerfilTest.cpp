// SPDX-License-Identifier: MIT
// The player's profile as the menu shows it and the save file keeps it.
#include "tests/support/game_fixture.h"

#include <limits>

#include "Scripts/CargarYGuardar/FormatoBinario.h"
#include "tests/CargarYGuardar/PerfilConocido.h"
#include "engine/services.h"

namespace prueba {
namespace {

using ::testing::HasSubstr;
using json = nlohmann::json;

// Compares three views of one profile: the values the game holds in memory, the texts and marks on
// the menu canvas, and the bytes in the save file. A typical test writes a profile, launches, runs
// commands through the driver, and then sets Dump against ReadProfile. The file has to be written
// before Launch, because a later scene load does not read it again, and the canvas is looked at
// after a frame has run, since the menu's start-up happens there. Tests that count writes or make
// them fail put a MemoryStorage in storage_ before Launch, so that saves go to memory instead of
// the disk.
class Perfil : public GameTest {
protected:
    json Canvas() { return Dump()["canvas"]; }
    json Profile() { return Dump()["profile"]; }
    // Binary mode keeps any byte from being translated as a line end. The stream is a temporary,
    // closed at the end of its statement, so the whole file is there before the next Launch.
    void WriteProfile(const DatosAGuardar& d) {
        std::filesystem::create_directories(profile_);
        const auto bytes = EscribirDatos(d);
        std::ofstream(SaveFile(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    DatosAGuardar ReadProfile() {
        std::ifstream in(SaveFile(), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        auto r = LeerDatos(bytes);
        // A file that can't be read fails the test with the reader's own reason, yet a default
        // profile is returned, so the caller's checks still run instead of touching an empty
        // optional.
        EXPECT_TRUE(r.datos) << r.error;
        return r.datos.value_or(DatosAGuardar{});
    }
    // ExperienciaPlayer is the experience still missing for the next level, so it counts down. The
    // nickname is marked as chosen, which keeps the nickname panel of a first launch closed.
    static DatosAGuardar Stored(int nivel, int experiencia) {
        DatosAGuardar d;
        d.NivelPlayer = nivel;
        d.ExperienciaPlayer = experiencia;
        d.CalidadGrafica = 1;
        d.NickNameYaEstablecido = true;
        d.NombrePlayer = "Ana";
        return d;
    }
};

TEST_F(Perfil, FirstLaunchShowsANewProfileAndWritesTheFileOnce) {
    engine::MemoryStorage memory;
    storage_ = &memory;
    Launch();
    EXPECT_EQ(memory.writes, 0);  // loading writes nothing
    Run("frames 1");
    EXPECT_EQ(memory.writes, 1);  // the menu's start-up saves once, through the quality setting
    const json c = Canvas();
    EXPECT_EQ(c["MonedasText"]["text"], "Monedas: 0");
    EXPECT_EQ(c["ValorAutoText"]["text"], "Valor: 0");
    EXPECT_EQ(c["ValorAutos"]["text"], "Valor: 0");
    // A new level begins with 900 missing, and the saved field holds that same number.
    EXPECT_EQ(c["ExperienciaFaltanteText"]["text"], "Faltan 900 de EXP para el siguiente nivel");
    for (const char* f : {"NivelPlayerText1", "NivelPlayerText2", "NivelPlayerText3"})
        EXPECT_EQ(c[f]["text"], "1") << f;
    EXPECT_EQ(c["NivelPlayerText3Detallado"]["text"], "Nivel: 1");
    for (const char* f : {"NickNameText", "ApodoPlayer1Text", "ApodoPlayer2Text", "ApodoPlayer3Text"})
        EXPECT_EQ(c[f]["text"], "Apodo") << f;
    EXPECT_TRUE(c["PanelSeleccionarNickName"]["active"]);
    EXPECT_FALSE(c["ConfirmarNickName"]["interactable"]);
    ASSERT_EQ(c["PalomaComprado"].size(), 19u);
    for (const auto& mark : CanvasScript::De(E()).canvasScript->PalomaComprado)
        EXPECT_FALSE(mark->object().activeSelf());
    EXPECT_TRUE(Errors().empty());
    ASSERT_EQ(memory.files.size(), 1u);
    EXPECT_THAT(memory.files.begin()->first, HasSubstr("/datos.dat"));
}

TEST_F(Perfil, FirstLaunchOnDiskCreatesTheFolderAndTheFile) {
    Launch();
    // Launch alone creates no file; the first frame does, with the start-up save.
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    Run("frames 1");
    ASSERT_TRUE(std::filesystem::exists(SaveFile()));
    const DatosAGuardar d = ReadProfile();
    EXPECT_EQ(d.NivelPlayer, 1);
    EXPECT_EQ(d.ExperienciaPlayer, 900);
    EXPECT_EQ(d.CalidadGrafica, 1);
    EXPECT_EQ(d.NombrePlayer, "Apodo");
    EXPECT_FALSE(d.NickNameYaEstablecido);
}

TEST_F(Perfil, ExperienceLevelsUpOnceACallUpToTheCap) {
    // Each case subtracts ganada from faltante. From 100, a gain of 600 goes below 0, so the level
    // rises to 6 and the counter restarts at 900, not 400; from 601 it leaves 1 and the level
    // stays. A gain of 5000 would cover several levels of 900, but one call gives one.
    struct Case {
        int nivel, faltante, ganada;
        int nivelDespues, faltanteDespues;
    };
    const Case cases[] = {
        {5, 100, 600, 6, 900},                                                     // the surplus is dropped
        {5, 600, 600, 6, 900},                                                     // reaching exactly 0 is a level-up
        {5, 601, 600, 5, 1},    {98, 100, 400, 99, 900}, {99, 900, 600, 99, 900},  // nothing moves at the cap
        {1, 900, 5000, 2, 900},                                                    // one level at most
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nivel) + "/" + std::to_string(c.faltante) + " +" + std::to_string(c.ganada));
        // Each case overwrites the file and launches again, so nothing carries over from the case
        // before.
        WriteProfile(Stored(c.nivel, c.faltante));
        Launch();
        Run("frames 1\ncall GameManager AumentarNivel " + std::to_string(c.ganada));
        const json d = Dump();
        EXPECT_EQ(d["profile"]["NivelPlayer"], c.nivelDespues);
        EXPECT_EQ(d["profile"]["ExperienciaPlayer"], c.faltanteDespues);
        // The component keeps a visible copy of the level beside the profile's own, and the two
        // must agree.
        EXPECT_EQ(d["objects"]["GameManager"]["fields"]["GameManager"]["NivelPlayerVisible"], c.nivelDespues);
        EXPECT_EQ(d["canvas"]["NivelPlayerText1"]["text"], std::to_string(c.nivelDespues));
        EXPECT_EQ(d["canvas"]["ExperienciaFaltanteText"]["text"],
                  "Faltan " + std::to_string(c.faltanteDespues) + " de EXP para el siguiente nivel");
        // No command asks for a save here: the file is up to date because AumentarNivel saves by
        // itself.
        const DatosAGuardar saved = ReadProfile();
        EXPECT_EQ(saved.NivelPlayer, c.nivelDespues);
        EXPECT_EQ(saved.ExperienciaPlayer, c.faltanteDespues);
    }
}

TEST_F(Perfil, CoinsAreAddedAndTakenWithOneSaveEach) {
    engine::MemoryStorage memory;
    storage_ = &memory;
    Launch();
    Run("frames 1");
    // The start-up save is counted out first, so the difference belongs to the two calls alone.
    const int before = memory.writes;
    Run("call GameManager SumarMonedas 1000\ncall GameManager RestarMonedas 1500");
    EXPECT_EQ(memory.writes, before + 2);
    const json d = Dump();
    EXPECT_EQ(d["profile"]["Monedas"], -500);  // no floor: the buyers check first
    EXPECT_EQ(d["canvas"]["MonedasText"]["text"], "Monedas: -500");
}

// A counter near its 32-bit end stops there: the file never holds a count that wrapped.
TEST_F(Perfil, CountersStopAtTheEndsOfTheirRangeInsteadOfWrapping) {
    static constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    static constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // A case edits a plain level 5 profile through stored, runs one GameManager call, and looks at
    // the file through saved.
    struct Case {
        const char* call;
        std::function<void(DatosAGuardar&)> stored;
        std::function<void(const DatosAGuardar&)> saved;
    };
    const Case cases[] = {
        {"SumarMonedas 1000", [](DatosAGuardar& d) { d.Monedas = kMax - 10; },
         [](const DatosAGuardar& d) { EXPECT_EQ(d.Monedas, kMax); }},
        {"RestarMonedas 1000", [](DatosAGuardar& d) { d.Monedas = kMin + 10; },
         [](const DatosAGuardar& d) { EXPECT_EQ(d.Monedas, kMin); }},
        {"SumarMonedas -1000", [](DatosAGuardar& d) { d.Monedas = kMin + 10; },
         [](const DatosAGuardar& d) { EXPECT_EQ(d.Monedas, kMin); }},
        {"AumentarNivel 600",
         [](DatosAGuardar& d) {
             d.NivelPlayer = 5;
             // Taking 600 from this value passes the lower end. A wrapped result would be a large
             // positive number and hold the level back; stopped at kMin it is still below 0, so
             // level 6 follows and the counter restarts at 900.
             d.ExperienciaPlayer = kMin + 10;  // taken as stored
         },
         [](const DatosAGuardar& d) {
             EXPECT_EQ(d.NivelPlayer, 6);
             EXPECT_EQ(d.ExperienciaPlayer, 900);
         }},
        {"AumentarNivel -2147483647",
         [](DatosAGuardar& d) {
             d.NivelPlayer = 5;
             // A negative gain adds to what is missing: 10 plus 2147483647 lies beyond the range,
             // so the counter stops at kMax and the level doesn't move.
             d.ExperienciaPlayer = 10;
         },
         [](const DatosAGuardar& d) {
             EXPECT_EQ(d.NivelPlayer, 5);
             EXPECT_EQ(d.ExperienciaPlayer, kMax);
         }},
        {"ComprarAuto",
         [](DatosAGuardar& d) {
             d.Monedas = kMax;
             // The stored value is the price paid: kMax less kMax - 100 leaves 100 coins. The
             // purchase then raises the value, which has only 100 of room left and stops at kMax.
             d.ValorAuto = kMax - 100;
         },
         [](const DatosAGuardar& d) {
             EXPECT_EQ(d.ValorAuto, kMax);
             EXPECT_EQ(d.Monedas, 100);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        DatosAGuardar d = Stored(5, 900);
        c.stored(d);
        WriteProfile(d);
        Launch();
        Run(std::string("frames 1\ncall GameManager ") + c.call);
        // The check reads the file, not the memory, so it covers what the next launch would load.
        c.saved(ReadProfile());
    }
}

TEST_F(Perfil, LevelNinetyNineShowsTheMaximumMessageAtEveryStart) {
    // 120 lies above the cap of 99, so the stored, the shown and the capped level can be told
    // apart.
    WriteProfile(Stored(120, 900));
    Launch();
    Run("frames 1");
    json c = Canvas();
    EXPECT_EQ(c["NivelPlayerText1"]["text"], "120");  // shown as stored this once
    EXPECT_EQ(c["ExperienciaFaltanteText"]["text"], "Alcanzaste el nivel máximo, felicidades");
    EXPECT_EQ(Profile()["NivelPlayer"], 99);
    EXPECT_EQ(ReadProfile().NivelPlayer, 120);  // the cap at start is not saved
    // The second start works from the profile in memory, already capped, so the label now says 99
    // while the file may still hold 120.
    E().LoadScene("Menu");
    Run("frames 2");
    c = Canvas();
    EXPECT_EQ(c["NivelPlayerText1"]["text"], "99");
    EXPECT_EQ(c["ExperienciaFaltanteText"]["text"], "Alcanzaste el nivel máximo, felicidades");
}

TEST_F(Perfil, EveryFieldSurvivesASaveAndAFreshProcess) {
    // Forty rounds of five accented letters make 200 letters, which are 400 bytes in UTF-8, so a
    // limit counted in letters and one counted in bytes would act at different places.
    const std::string largo = [] {
        std::string s;
        for (int i = 0; i < 40; ++i) s += "ÁéíÑü";
        return s;
    }();
    // However long a nickname the game holds, the file it writes loads at the next launch.
    for (const std::optional<std::string>& nombre :
         {std::optional<std::string>("Señor Ñandú ¡Olé!"), std::optional<std::string>(largo),
          std::optional<std::string>(ApodoLargo()), std::optional<std::string>()}) {
        SCOPED_TRACE(nombre.value_or("(none)").substr(0, 40));
        DatosAGuardar d;
        d.Monedas = 123456;
        d.AnunciosEliminadosComprado = true;
        d.CalidadGrafica = 2;
        d.NickNameYaEstablecido = true;
        d.NivelPlayer = 42;
        d.ExperienciaPlayer = 17;
        d.NombrePlayer = nombre;
        d.ValorAuto = 3750;
        // Cars 0, 3, 6 and so on are owned. With a free car beside each owned one, a list shifted
        // by one place would show at once, as in the checks of cars 3 and 4 below.
        for (std::size_t i = 0; i < d.AutoDesbloqueado.size(); i += 3) d.AutoDesbloqueado[i] = true;
        WriteProfile(d);
        Launch();
        // Adding 0 coins changes no value but still saves, so the file compared next was written
        // by the game and not by the test.
        Run("frames 1\ncall GameManager SumarMonedas 0");  // a save of everything as loaded
        EXPECT_EQ(ReadProfile(), d);
        Launch();  // a new process reads it back
        Run("frames 1");
        const json p = Profile();
        EXPECT_EQ(p["Monedas"], 123456);
        EXPECT_EQ(p["NivelPlayer"], 42);
        EXPECT_EQ(p["Auto3Desbloqueado"], true);
        EXPECT_EQ(p["Auto4Desbloqueado"], false);
        // A profile without a name must come back as null, not as an empty text; only the label on
        // the canvas shows the two alike.
        if (nombre)
            EXPECT_EQ(p["NombrePlayer"], *nombre);
        else
            EXPECT_TRUE(p["NombrePlayer"].is_null());
        const json c = Canvas();
        EXPECT_EQ(c["ApodoPlayer1Text"]["text"], nombre.value_or(""));
        // Having bought the removal of the adverts, the player can't press the button to buy it
        // again.
        EXPECT_FALSE(c["BotonComprarQuitarAnuncios"]["interactable"]);
        EXPECT_EQ(c["TextoEliminarAnuncios"]["text"], "Anuncios Eliminados");
        EXPECT_FALSE(c["PanelSeleccionarNickName"]["active"]);
        // The marks sit in the car selector, hidden at the start: they are shown themselves.
        const auto& marks = CanvasScript::De(E()).canvasScript->PalomaComprado;
        for (std::size_t i = 0; i < 19; ++i) EXPECT_EQ(marks[i]->object().activeSelf(), i % 3 == 0) << i;
    }
}

// A script may hand the nickname any bytes: the profile keeps them as a text its own
// reader takes, so the next launch finds the player's coins, not a damaged file.
TEST_F(Perfil, ANicknameOfRawBytesIsSavedAsATextTheNextLaunchReads) {
    WriteProfile(Stored(4, 900));
    Launch();
    // Through the driver as a script runs it; its own answer line is not read here.
    std::ostringstream answer;
    // The bytes \xff and \xfe never occur in UTF-8, while \xe2\x82 are the first two of the euro
    // sign's three bytes. One name thus holds both kinds of damage: bytes wrong in themselves and
    // a sequence cut short.
    std::istringstream script("frames 1\ncall GameManager SumarMonedas 321\n"
                              "call GameManager GuardarnombreSeleccionado Jo\xff\xfe"
                              "se\xe2\x82\n");
    app::Driver(E(), answer, app::DumpConfig{}).Run(script);
    Launch();
    Run("frames 1");
    EXPECT_TRUE(Errors().empty());
    const json p = Profile();
    EXPECT_EQ(p["Monedas"], 321);
    EXPECT_EQ(p["NivelPlayer"], 4);
    // Each broken piece is one U+FFFD; the cut-off euro sign at the end of the line too.
    EXPECT_EQ(p["NombrePlayer"], "Jo\uFFFD\uFFFDse\uFFFD");
}

TEST_F(Perfil, ADamagedFileIsKeptAsideAndTheGameStartsAfresh) {
    std::filesystem::create_directories(profile_);
    std::ofstream(SaveFile(), std::ios::binary) << "esto no es un perfil";
    Launch();
    const auto errors = Errors();
    // One error names the file that could not be read, the other the name its copy was given.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], HasSubstr("datos.dat"));
    EXPECT_THAT(errors[1], HasSubstr("datos.dat.dañado"));
    EXPECT_TRUE(std::filesystem::exists(profile_ / "datos.dat.dañado"));
    // The new profile reaches the disk in this frame, through the start-up save, so ReadProfile
    // may only be called after it.
    Run("frames 1");
    EXPECT_EQ(Canvas()["MonedasText"]["text"], "Monedas: 0");
    EXPECT_EQ(ReadProfile().NivelPlayer, 1);  // the new profile has its own file
    std::ifstream kept(profile_ / "datos.dat.dañado");
    std::string text;
    std::getline(kept, text);
    // The copy still holds the damaged content itself, so the player's bytes are not lost.
    EXPECT_EQ(text, "esto no es un perfil");
    // A second damaged file never replaces the first copy.
    std::ofstream(SaveFile(), std::ios::binary) << "otro";
    Launch();
    // The first name is taken by now, so this copy gets a number at its end.
    EXPECT_TRUE(std::filesystem::exists(profile_ / "datos.dat.dañado.2"));
}

TEST_F(Perfil, AFolderThatCannotBeWrittenDoesNotStopTheGame) {
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "archivo") << "x";
    profile_ = folder_ / "archivo" / "perfil";  // nothing can be created under a file
    Launch();
    // The ten frames after the coins must bring no further error: a failed save is reported once
    // and not tried again on each frame.
    Run("frames 1\ncall GameManager SumarMonedas 50\nframes 10");
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 2u);  // the start-up save and the coins
    EXPECT_THAT(errors[0], HasSubstr("could not be saved"));
    EXPECT_EQ(Profile()["Monedas"], 50);  // kept in memory
    // One frame and then ten: the game kept running after both failures.
    EXPECT_EQ(Dump()["frame"], 11);
}

TEST_F(Perfil, AFailedWriteIsTriedAgainByTheNextSave) {
    engine::MemoryStorage memory;
    storage_ = &memory;
    Launch();
    Run("frames 1");
    // The start-up save has already gone through, so the storage holds an older file, and the
    // check below must not find that one.
    memory.failWrites = true;
    Run("call GameManager SumarMonedas 10");
    memory.failWrites = false;
    Run("call GameManager SumarMonedas 5");
    auto r = LeerDatos(memory.files.begin()->second);
    ASSERT_TRUE(r.datos);
    // The 10 coins stayed in memory when their write failed, and the next save writes the whole
    // profile, so 10 + 5 arrive together. A file with 5 would mean that the failed save had lost
    // them.
    EXPECT_EQ(r.datos->Monedas, 15);
}

TEST_F(Perfil, WipingTheProfileReloadsTheMenuKeepingTheQuality) {
    // These values differ from those of a new profile, so anything the wipe leaves behind shows up
    // below.
    DatosAGuardar d = Stored(7, 300);
    d.Monedas = 900;
    d.CalidadGrafica = 2;
    d.AnunciosEliminadosComprado = true;
    d.AutoDesbloqueado[4] = true;
    d.ValorAuto = 750;
    WriteProfile(d);
    Launch();
    Run("frames 1");
    EXPECT_EQ(E().qualityLevel(), 2);
    // The wipe loads the menu scene again; the two frames let the load happen and the new canvas
    // fill.
    Run("call CanvasScript GMBorrarPartida\nframes 2");
    const json dump = Dump();
    EXPECT_EQ(dump["scene"], "Menu");
    EXPECT_EQ(dump["profile"]["CalidadGrafica"], 2);
    EXPECT_EQ(dump["profile"]["NombrePlayer"], "Apodo");
    const json& c = dump["canvas"];
    EXPECT_EQ(c["MonedasText"]["text"], "Monedas: 0");
    EXPECT_EQ(c["ValorAutoText"]["text"], "Valor: 0");
    EXPECT_EQ(c["NivelPlayerText1"]["text"], "1");
    EXPECT_TRUE(c["PanelSeleccionarNickName"]["active"]);
    EXPECT_TRUE(c["BotonComprarQuitarAnuncios"]["interactable"]);
    // Car 4 was unlocked above; its mark must go from the canvas, and its flag from the file as
    // well.
    EXPECT_FALSE(CanvasScript::De(E()).canvasScript->PalomaComprado[4]->object().activeSelf());
    const DatosAGuardar saved = ReadProfile();
    EXPECT_EQ(saved.Monedas, 0);
    EXPECT_EQ(saved.CalidadGrafica, 2);
    EXPECT_FALSE(saved.AutoDesbloqueado[4]);
}

TEST_F(Perfil, ASecondSceneLoadDoesNotReadTheFileAgain) {
    WriteProfile(Stored(3, 900));
    Launch();
    Run("frames 1");
    WriteProfile(Stored(50, 900));  // changed behind the game's back
    E().LoadScene("Menu");
    Run("frames 2");
    // The profile outlives the scene, so level 3 stays; reading the file again would give 50.
    EXPECT_EQ(Profile()["NivelPlayer"], 3);
}

}  // namespace
}  // namespace prueba
