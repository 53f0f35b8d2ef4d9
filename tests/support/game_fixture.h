// SPDX-License-Identifier: MIT
#pragma once
// The real game, headless at the fixed step, on the real scenes, with the profile in a
// scratch folder of its own; links opened are written down, never shown, and the network
// is the scripted one, reachable and answering at once unless a test says otherwise.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "Scripts/Ads/InterstitialAdMob.h"
#include "Scripts/Ads/RewardedAdMob.h"
#include "Scripts/Ajustes.h"
#include "Scripts/Canvas/CanvasScript.h"
#include "Scripts/Canvas/FadeIntroScript.h"
#include "Scripts/CargarYGuardar/CargarYGuardar.h"
#include "Scripts/GameManager.h"
#include "app/runner/driver.h"
#include "app/runner/game.h"
#include "app/runner/headless.h"
#include "engine/log.h"

namespace prueba {

// How a script starts the game as a player does: the first frame, then a tap that skips
// the opening splash.
inline constexpr const char* kPasadaLaIntro = "frames 1\npress SaltarIntro\n";

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
            ("cinco-juego-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        profile_ = folder_ / "perfil";
    }
    void TearDown() override {
        game_.reset();
        std::filesystem::remove_all(folder_);
    }

    // Launches the game as a player would; a second call is a new launch of the process.
    engine::Engine& Launch(std::uint64_t seed = 1) {
        game_.reset();  // a new engine is a new game: nothing of the last one is left
        app::GameSetup setup;
        setup.assetsDir = assets_.string();
        setup.dataFolder = profile_.string();
        setup.seed = seed;
        setup.fixedStep = true;
        setup.storage = storage_;
        setup.echo = false;
        setup.prepare = [intro = intro_](engine::Engine& e) { FadeIntroScript::De(e).IntroVista = !intro; };
        mundo_.Lend(setup);
        std::string error;
        game_ = app::StartGame(setup, error);
        EXPECT_TRUE(game_) << error;
        return *game_;
    }
    engine::Engine& E() { return *game_; }

    // Runs driver lines; returns the JSON lines they printed.
    std::vector<nlohmann::json> Run(const std::string& script) {
        std::ostringstream out;
        std::istringstream in(script);
        app::DumpConfig dump;
        mundo_.Show(dump);
        app::Driver(*game_, out, dump).Run(in);
        std::vector<nlohmann::json> lines;
        std::istringstream read(out.str());
        for (std::string line; std::getline(read, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    nlohmann::json Dump() { return Run("dump").at(0); }

    // The game's scenes, copied to the scratch folder with the objects of one of them
    // changed; the next launch reads the copy.
    void CambiarEscena(const std::string& escena, const std::function<void(nlohmann::json& objetos)>& cambiar) {
        assets_ = folder_ / "datos";
        std::filesystem::remove_all(assets_);
        std::filesystem::create_directories(folder_);
        std::filesystem::copy(app::AssetsFolder(""), assets_, std::filesystem::copy_options::recursive);
        const auto ruta = assets_ / "scenes" / (escena + ".json");
        nlohmann::json datos = nlohmann::json::parse(std::ifstream(ruta));
        cambiar(datos["objects"]);
        std::ofstream(ruta) << datos.dump();
    }

    std::filesystem::path SaveFile() const { return profile_ / "datos.dat"; }
    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        if (!game_) return out;  // a game that did not start kept nothing
        for (const auto& l : E().log().Take())
            if (l.level == engine::LogLevel::Error) out.push_back(l.text);
        return out;
    }

    std::filesystem::path folder_, profile_;
    std::filesystem::path assets_;  // empty: the game's own data
    engine::Storage* storage_ = nullptr;
    // A new outside world for each test: the same as a new process.
    app::HeadlessWorld mundo_;
    platform::RecordingLinkOpener& links_ = mundo_.links;
    // Most tests start where a player stands once the opening splash has played, as on a
    // return to the menu; the splash's own tests ask for it.
    bool intro_ = false;
    platform::ScriptedAds& ads_ = mundo_.ads;
    platform::ScriptedNetwork& net_ = mundo_.network;
    std::unique_ptr<engine::Engine> game_;
};

}  // namespace prueba
