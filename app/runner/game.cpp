#include "app/runner/game.h"

#include <cstdlib>

#include "Scripts/Registro.h"
#include "engine/log.h"
#include "engine/random.h"
#include "platform/data_folder.h"
#include "platform/file_storage.h"

namespace app {

std::string AssetsFolder(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("CINCO_DATA"); env && *env) return env;
    return CINCO_DATA_DIR;
}

std::unique_ptr<engine::Engine> StartGame(const GameSetup& setup, std::string& error) {
    RegistrarComponentesDelJuego();
    auto project = engine::Project::Load(AssetsFolder(setup.assetsDir), error);
    if (!project) return nullptr;
    engine::Services services;
    services.audio = setup.audio;
    services.links = setup.links;
    static platform::FileStorage files;
    services.storage = setup.storage ? setup.storage : &files;
    services.dataFolder = setup.dataFolder.empty() ? platform::DefaultDataFolder() : setup.dataFolder;
    if (services.dataFolder.empty()) {
        engine::Log::Warning("No home folder: the profile is kept in memory for this run only");
        static engine::MemoryStorage memory;
        services.storage = &memory;
        services.dataFolder = "memoria";
    }
    engine::Random::Seed(setup.seed);
    const std::string first = project->scenes.front();
    auto e = std::make_unique<engine::Engine>(std::move(*project), services);
    e->timeSettings().fixedStep = setup.fixedStep;
    if (!e->LoadSceneNow(first)) {
        error = "the first scene '" + first + "' could not be loaded";
        for (const auto& l : engine::Log::Pending())
            if (l.level == engine::LogLevel::Error) error += "\n  " + l.text;
        return nullptr;
    }
    return e;
}

}  // namespace app
