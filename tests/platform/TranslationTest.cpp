// SPDX-License-Identifier: MIT
// The player's language: the catalogues read as the painter reads them, the environment's
// wishes, and every text the game shows as it runs found in the English catalogue while the
// game itself keeps its own Spanish.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/text.h"
#include "Scripts/NickNames/NickNamesScript.h"
#include "platform/translation.h"
#include "tests/support/race_fixture.h"

namespace {

// The catalogues this build compiled from po/.
std::string Catalogues() {
    return CINCO_TEST_LOCALE;
}

platform::Catalogue English() {
    platform::Catalogue c;
    std::string error;
    EXPECT_TRUE(c.Load(Catalogues() + "/en/LC_MESSAGES/cinco-carriles.mo", error)) << error;
    return c;
}

TEST(Translation, ComposedTextsReadTheirOwnNumbersAndNames) {
    EXPECT_EQ(engine::Compose("Faltan %d de EXP para el siguiente nivel", 250),
              "Faltan 250 de EXP para el siguiente nivel");
    EXPECT_EQ(engine::Compose("%s ¡Ven a verlo al salón!", std::string("Valor: 5 monedas.")),
              "Valor: 5 monedas. ¡Ven a verlo al salón!");
    EXPECT_EQ(engine::Compose("100%% y %d%%", 7), "100% y 7%");
    EXPECT_EQ(engine::Compose("sin %d"), "sin %d") << "a place with nothing for it stays";
}

TEST(Translation, TheEnglishCatalogueTranslatesWholeSentences) {
    const platform::Catalogue en = English();
    struct Case {
        const char* spanish;
        const char* english;
    };
    const Case cases[] = {
        {"Jugar", "Play"},
        {"Faltan 250 de EXP para el siguiente nivel", "250 EXP to go to the next level"},
        {"Ganaste 30 de experiencia y 250 de dinero", "You won 30 experience and 250 money"},
        {"Meta\n37/100", "Finish\n37/100"},
        {"Escudo: 2.5", "Shield: 2.5"},
        {"Recompensa en 4 s", "Reward in 4 s"},
        // A name inside a sentence is translated too, with its capital.
        {"Nuevo en el salón: Compacto", "New in the showroom: Compact"},
        // A sentence inside a sentence.
        {"Valor: 3000 monedas. ¡Ven a verlo al salón!", "Price: 3000 coins. Come and see it in the showroom!"},
        // What the catalogue does not have (a nickname) is drawn as it stands.
        {"Rayo Veloz", "Rayo Veloz"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(en.Translate(c.spanish), c.english) << c.spanish;
    EXPECT_TRUE(en.Knows("Monedas: 12"));
    EXPECT_FALSE(en.Knows("Monedas 12"));
}

TEST(Translation, TheEnvironmentsLanguagesComeInGettextsOrder) {
    using V = std::vector<std::string>;
    struct Case {
        const char *language, *all, *messages, *lang;
        V wanted;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "en_GB.UTF-8", {"en_GB", "en"}},
        {"fr:en", nullptr, nullptr, "es_ES.UTF-8", {"fr", "en", "es_ES", "es"}},
        {nullptr, "de_DE@euro", "en_US.UTF-8", "es_AR.UTF-8", {"de_DE", "de"}},
        {nullptr, nullptr, "en_US.UTF-8", "es_AR.UTF-8", {"en_US", "en"}},
        {"", nullptr, nullptr, "C", {}},
        {"C:en", nullptr, nullptr, "en_US.UTF-8", {}},
        {nullptr, nullptr, nullptr, nullptr, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::LanguagesWanted(c.language, c.all, c.messages, c.lang), c.wanted)
            << (c.language ? c.language : "-") << " " << (c.lang ? c.lang : "-");
}

// A language of the test's own, compiled by msgfmt as the build compiles po/.
class OtherLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
            ("cinco-idioma-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_ / "xx/LC_MESSAGES");
        std::ofstream(folder_ / "xx.po") << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                            "msgid \"Jugar\"\nmsgstr \"Zpielen\"\n\n"
                                            "#, c-format\nmsgid \"Ganó %s con %d puntos\"\n"
                                            "msgstr \"%2$d Punkte für %1$s\"\n\n"
                                            "msgid \"Sin traducir\"\nmsgstr \"\"\n";
        const std::string cmd = "msgfmt --check -o " + (folder_ / "xx/LC_MESSAGES/cinco-carriles.mo").string() + " " +
            (folder_ / "xx.po").string();
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        unsetenv("LANGUAGE");
    }
    std::filesystem::path folder_;
};

TEST_F(OtherLanguage, APlaceOfTheTranslationMayTakeAnyPiece) {
    platform::Translator t(folder_.string());
    t.Choose("xx");
    EXPECT_EQ(t.language(), "xx");
    EXPECT_EQ(t.Translate("Ganó Rayo con 12 puntos"), "12 Punkte für Rayo");
    EXPECT_EQ(t.Translate("Jugar"), "Zpielen");
    EXPECT_EQ(t.Translate("Sin traducir"), "Sin traducir") << "an empty translation is the source";
}

TEST_F(OtherLanguage, TheChoiceFallsBackToTheGamesOwnSpanish) {
    platform::Translator t(folder_.string());
    // Automatic: the first language of the environment with a catalogue.
    setenv("LANGUAGE", "fr:xx", 1);
    t.Choose("");
    EXPECT_EQ(t.language(), "xx");
    EXPECT_EQ(t.Translate("Jugar"), "Zpielen");
    // Spanish is chosen: the texts stand as they are, whatever the environment says.
    t.Choose("es");
    EXPECT_EQ(t.language(), "es");
    EXPECT_EQ(t.Translate("Jugar"), "Jugar");
    // A language with no catalogue: Spanish, and the reason.
    t.Choose("fr");
    EXPECT_EQ(t.language(), "es");
    EXPECT_EQ(t.Translate("Jugar"), "Jugar");
    EXPECT_NE(t.error().find("fr/LC_MESSAGES/cinco-carriles.mo"), std::string::npos) << t.error();
    // A broken catalogue is refused the same way.
    std::filesystem::create_directories(folder_ / "zz/LC_MESSAGES");
    std::ofstream(folder_ / "zz/LC_MESSAGES/cinco-carriles.mo") << "not a catalogue at all, but long enough";
    t.Choose("zz");
    EXPECT_EQ(t.language(), "es");
    EXPECT_NE(t.error().find("not a compiled catalogue"), std::string::npos) << t.error();
}

// Every text on screen, through the game's own run: each has its English, and the game's
// widgets still hold the Spanish whatever language the player chose.
class LanguageOfTheGame : public prueba::RaceTest {
protected:
    // The texts of every label on screen now, with letters in them.
    std::set<std::string> OnScreen() {
        std::set<std::string> texts;
        E().ForEachObject([&](engine::Object* o) {
            if (!o->activeInHierarchy()) return false;
            if (auto* l = o->GetComponent<engine::Label>(); l && l->enabled())
                for (char c : l->text)
                    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
                        texts.insert(l->text);
                        break;
                    }
            return false;
        });
        return texts;
    }
};

TEST_F(LanguageOfTheGame, EveryTextShownHasItsEnglish) {
    const platform::Catalogue en = English();
    Launch();
    Run("frames 1\ncall CanvasScript CambiarIdioma 2");
    std::set<std::string> seen;
    const char* const steps[] = {
        "frames 2",
        "press SeleccionarNombrePlayer 0\npress GuardarNombreSeleccionado\nframes 1",
        "press @Canvas/MenuPrincipal/Ajustes\nframes 1",
        "press @Canvas/PanelAjustes/TarjetaAjustes/Accesibilidad\nframes 1",
        "press @Canvas/PanelAjustes/PanelAccesibilidad/TarjetaAccesibilidad/CerrarAccesibilidad\n"
        "press @Canvas/PanelAjustes/TarjetaAjustes/BorrarPartida\nframes 1",
        "press @Canvas/PanelAjustes/ConfirmarBorrado/TarjetaBorrar/CancelarBorrado\n"
        "press @Canvas/PanelAjustes/TarjetaAjustes/CerrarAjustes\npress ActivarTiendaMonedas\nframes 1",
        "press RewardedAdMobShowRewardedAd\nframes 2\nseconds 1",
        "ad watch\nframes 1",
        "ad close\nseconds 0.5\npress DesactivarTiendaMonedas\npress GMEstablecerOnline false\n"
        "press @Canvas/MenuPrincipal/Jugar\nframes 1",
        "press GMComprarAuto\npress GMIniciarJuego\nframes 2\nseconds 1",
        "seconds 9",
        "seconds 20",
        "press ActivarPanelPausa\nframes 1",
        "press ContinaurJuego\nseconds 60",
    };
    for (const char* step : steps) {
        Run(step);
        for (const std::string& t : OnScreen()) seen.insert(t);
    }
    // Names are names: the nicknames of the player and the rivals stand as they are.
    std::set<std::string> names;
    E().ForEachObject([&](engine::Object* o) {
        if (auto* n = o->GetComponent<NickNamesScript>()) names.insert(n->pool().begin(), n->pool().end());
        return false;
    });
    ASSERT_FALSE(names.empty());
    for (const std::string& t : seen) {
        if (names.count(t)) continue;
        EXPECT_TRUE(en.Knows(t)) << "po/en.po has no translation of \"" << t << "\"";
    }
    EXPECT_GT(seen.size(), 40u) << "the walk through the game saw too little";
    // The dump and the widgets keep the game's own words.
    EXPECT_TRUE(seen.count("Continuar")) << "the pause panel";
    EXPECT_TRUE(seen.count("Vacio")) << "the ability button";
    EXPECT_EQ(E().ui().playerLanguage, "en");
}

}  // namespace
