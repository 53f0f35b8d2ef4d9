// SPDX-License-Identifier: MIT
// Starting the game as a front end does: every data file is checked before anything runs,
// and what the game hands to the outside stays inside a run without a window.
#include "tests/support/game_fixture.h"

#include <algorithm>

namespace prueba {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class Start : public GameTest {
protected:
    // A copy of the game's data, to break.
    void CopyData() {
        std::filesystem::remove_all(folder_);
        data_ = folder_ / "datos";
        std::filesystem::create_directories(folder_);
        std::filesystem::copy(CINCO_DATA_DIR, data_, std::filesystem::copy_options::recursive);
    }
    // Replaces `find` by `replace` in one file of the copy; returns the line it starts on.
    int Edit(const std::string& file, const std::string& find, const std::string& replace) {
        std::ifstream in(data_ / file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto at = text.find(find);
        EXPECT_NE(at, std::string::npos) << find << " is not in " << file;
        if (at == std::string::npos) return 0;
        text.replace(at, find.size(), replace);
        std::ofstream(data_ / file, std::ios::trunc) << text;
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    }
    std::unique_ptr<engine::Engine> StartOnCopy(std::string& error) {
        app::GameSetup setup;
        setup.assetsDir = data_.string();
        setup.dataFolder = profile_.string();
        setup.fixedStep = true;
        setup.links = &links_;
        return app::StartGame(setup, error);
    }
    std::filesystem::path data_;
};

// A broken scene or template stops the start with the file, the line and the field, not
// the press of the button that would load it; nothing of the game has run by then.
TEST_F(Start, ABrokenSceneOrTemplateStopsTheGameBeforeAnythingRuns) {
    struct Case {
        const char* file;
        const char* find;
        const char* replace;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"scenes/Juego.json",
         R"("fieldOfView": 60)",
         R"("fieldOfView": "sesenta")",
         {"'Main Camera'", "Camera.fieldOfView"}},
        {"scenes/Juego.json", R"("rotation": [10, 0, 0],)", R"("rotation": [10, 0, 0],,)", {"syntax error"}},
        {"scenes/Menu.json", R"("enabled": true)", R"("enabled": 1)", {".enabled is true or false"}},
        {"templates/Auto3.json", R"("shape": "car:3")", R"("shape": 3)", {"'Auto3'", "MeshRenderer.shape"}},
        {"templates/SonidoBoton.json",
         R"("name": "SonidoBoton")",
         R"("name": "SonidoBoton", "sonido": 1)",
         {"unknown key 'sonido'"}},
        // Numbers past their field's type are refused, never cut down to fit.
        {"scenes/Juego.json",
         R"("HabilidadDisponible": 0,)",
         R"("HabilidadDisponible": 4294967338,)",
         {"CanvasScript.HabilidadDisponible", "4294967338 is out of the range of a whole number"}},
        {"scenes/Juego.json",
         R"("Tiempo": 2)",
         R"("Tiempo": 1e308)",
         {"DeshabilitarObjeto.Tiempo", "out of the range"}},
        {"scenes/Juego.json", R"("Tiempo": 2)", R"("Tiempo": 1e999)", {"number overflow parsing '1e999'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + std::string(": ") + c.replace);
        CopyData();
        const int line = Edit(c.file, c.find, c.replace);
        std::string error;
        EXPECT_EQ(StartOnCopy(error), nullptr);
        EXPECT_THAT(error, HasSubstr(std::string(c.file) + ":" + std::to_string(line) + ": "));
        for (const auto& part : c.says) EXPECT_THAT(error, HasSubstr(part));
        EXPECT_TRUE(Errors().empty()) << "the message is the caller's to print, once";
        EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "the profile was touched";
    }
}

TEST_F(Start, EveryBrokenFileIsNamedAMissingSceneToo) {
    CopyData();
    Edit("scenes/Juego.json", R"("fieldOfView": 60)", R"("fieldOfView": false)");
    Edit("proyecto.json", R"("Juego"])", R"("Juego", "Taller"])");
    std::string error;
    EXPECT_EQ(StartOnCopy(error), nullptr);
    EXPECT_THAT(error, HasSubstr("Camera.fieldOfView"));
    EXPECT_THAT(error, HasSubstr("scenes/Taller.json: cannot be opened"));
    EXPECT_THAT(error, Not(HasSubstr("scenes/Menu.json")));
}

// The privacy policy in a run without a window: written down for the dump, no browser.
TEST_F(Start, ALinkOpenedIsRecordedForTheDumpOnce) {
    Launch();
    const auto out = Run("frames 1\ncall CanvasScript AbrirURL\ndump\ndump");
    ASSERT_EQ(out.size(), 3u);
    ASSERT_EQ(out[1]["links"].size(), 1u);
    EXPECT_EQ(out[1]["links"][0].get<std::string>().rfind("https://", 0), 0u);
    const auto& log = out[1]["log"];
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const nlohmann::json& l) {
        return l["text"].get<std::string>().find("no browser started") != std::string::npos;
    }));
    EXPECT_TRUE(out[2]["links"].empty());
}

}  // namespace
}  // namespace prueba
