// SPDX-License-Identifier: MIT
#include "app/runner/game.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "Scripts/Registro.h"
#include "app/runner/replay.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene_loader.h"
#include "platform/data_folder.h"
#include "platform/file_storage.h"

namespace app {

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

std::string AssetsFolder(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("CINCO_DATA"); env && *env) return env;
    // An installed game keeps its data in <prefix>/share/cinco-carriles, whatever the
    // prefix; a build tree has a link named data beside its programs to the sources' own.
    const std::filesystem::path here = ProgramFolder();
    const std::filesystem::path installed = (here / CINCO_DATA_FROM_BIN).lexically_normal();
    for (const std::filesystem::path& folder : {installed, here / "data"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(folder / "proyecto.json", ec)) {
            const std::filesystem::path real = std::filesystem::canonical(folder, ec);
            return (ec ? folder : real).string();
        }
    }
    return installed.string();  // where it should have been, for the message that says so
}

std::string LocaleFolder() {
    if (const char* env = std::getenv("CINCO_LOCALE"); env && *env) return env;
    const std::filesystem::path here = ProgramFolder();
    const std::filesystem::path installed = (here / CINCO_DATA_FROM_BIN / ".." / "locale").lexically_normal();
    for (const std::filesystem::path& folder : {installed, here / "locale"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(folder / "en" / "LC_MESSAGES" / "cinco-carriles.mo", ec))
            return folder.string();
    }
    return installed.string();
}

namespace {

// The template files of the project, by name, in order.
std::vector<std::string> TemplateNames(const std::string& dataDir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir + "/templates", ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every template file and every scene of the scene list, read and built as the game
// would load them, so that a broken file stops the game at its start and not at the
// press of the button that loads it. Each file is read once: the templates stay loaded,
// the other scenes are built and let go without a step run, and the first scene is
// checked by loading it, last, so that nothing of the game has run when another file
// is broken (or only checked, when `load` is false). Returns one line for each broken file.
std::vector<std::string> LoadCheckingEveryFile(engine::Engine& e, bool load = true) {
    std::vector<std::string> broken;
    std::string error;
    for (const std::string& name : TemplateNames(e.project().dataDir))
        if (!e.FindTemplate(name, error)) broken.push_back(error);
    const std::vector<std::string>& scenes = e.project().scenes;
    for (std::size_t i = 1; i < scenes.size(); ++i)
        if (!engine::SceneLoader(e).Check(scenes[i], error)) broken.push_back(error);
    if (!broken.empty() || !load) {
        if (!engine::SceneLoader(e).Check(scenes.front(), error)) broken.insert(broken.begin(), error);
    } else if (!e.LoadSceneNow(scenes.front(), &error)) {
        broken.push_back(error);
    }
    return broken;
}

std::string Broken(const engine::Engine& e, const std::vector<std::string>& broken) {
    std::string error = "the game's data in " + e.project().dataDir + " is broken:";
    for (const std::string& line : broken) error += "\n  " + line;
    return error;
}

}  // namespace

bool PrepareDataFolder(const std::string& folder, std::string& error) {
    if (!platform::EnsureFolder(folder, error)) {
        error = "the profile's folder " + error;
        return false;
    }
    const auto profileFiles = [](std::string_view file) {
        return file == "datos.dat" || file == "ajustes.json" || file == "controles.json";
    };
    const auto replays = [](std::string_view file) { return file.ends_with(".repeticion"); };
    std::vector<std::string> removed = platform::RemoveTemporaries(folder, profileFiles);
    for (std::string& path : platform::RemoveTemporaries(folder + "/" + kReplayFolder, replays))
        removed.push_back(std::move(path));
    for (const std::string& path : removed)
        engine::Log::Process().Info("Removed " + path + ", left by a save that was cut off");
    return true;
}

std::unique_ptr<engine::Engine> StartGame(const GameSetup& setup, std::string& error) {
    RegistrarComponentesDelJuego();
    auto project = engine::Project::Load(AssetsFolder(setup.assetsDir), error);
    if (!project) return nullptr;
    engine::Services services;
    services.audio = setup.audio;
    services.links = setup.links;
    services.ads = setup.ads;
    services.http = setup.http;
    services.reachability = setup.reachability;
    services.keys = setup.keys;
    services.storage = setup.storage;
    services.dataFolder = setup.dataFolder.empty() ? platform::DefaultDataFolder() : setup.dataFolder;
    services.configFolder = setup.configFolder;
    // The desktop's own folders: the settings move once to where a desktop keeps them.
    if (services.configFolder.empty() && setup.dataFolder.empty()) {
        services.configFolder = platform::DefaultConfigFolder();
        std::string why;
        if (!services.configFolder.empty() && platform::EnsureFolder(services.configFolder, why))
            platform::MoveSettingsOnce(services.dataFolder, services.configFolder);
        else
            services.configFolder.clear();
    }
    const bool noHome = services.dataFolder.empty();
    if (noHome) services.dataFolder = "memoria";
    auto e = std::make_unique<engine::Engine>(std::move(*project), services);
    e->log().SetVerbose(setup.verbose);
    e->log().SetEcho(setup.echo);
    // Files in the data folder, or, with no home folder, in memory for this game only.
    struct Archivos {
        platform::FileStorage disco;
        engine::MemoryStorage memoria;
    };
    Archivos& archivos = e->Estado<Archivos>();
    if (noHome) {
        e->log().Warning("No home folder: the profile is kept in memory for this run only");
        e->services().storage = &archivos.memoria;
    } else if (!setup.storage) {
        e->services().storage = &archivos.disco;
    }
    e->random().Seed(setup.seed);
    e->timeSettings().fixedStep = setup.fixedStep;
    if (setup.prepare) setup.prepare(*e);
    const std::vector<std::string> broken = LoadCheckingEveryFile(*e);
    if (!broken.empty()) {
        error = Broken(*e, broken);
        return nullptr;
    }
    return e;
}

bool CheckGameData(const std::string& assetsDir, std::string& error) {
    RegistrarComponentesDelJuego();
    auto project = engine::Project::Load(AssetsFolder(assetsDir), error);
    if (!project) return false;
    engine::Engine e(std::move(*project));
    const std::vector<std::string> broken = LoadCheckingEveryFile(e, false);
    if (!broken.empty()) error = Broken(e, broken);
    return broken.empty();
}

}  // namespace app
