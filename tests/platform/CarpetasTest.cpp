// SPDX-License-Identifier: MIT
// Where a desktop keeps the game's files: the three folders, the settings moved once from
// the data folder, and the log file that keeps the last five runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/log.h"
#include "platform/data_folder.h"
#include "platform/run_log.h"

namespace prueba {
namespace {

namespace fs = std::filesystem;

// Checks the choice of folders, the one-time move of the settings and the run log against real
// files. The fixture gives each test an empty temporary folder and removes it afterwards. The
// folder choice depends on the process's environment, so that test also holds a Variables object,
// which must exist before the first change and undoes the changes when it leaves scope.
class Carpetas : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Process().SetEcho(false);
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders.
        dir_ = fs::temp_directory_path() /
            ("cinco-carpetas-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left; a folder that is
        // not there is no error.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // A file that cannot be opened reads as an empty string, so a match with non-empty text also
    // proves that the file exists.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir_;
};

// The variables as they were before the test, put back after it.
class Variables {
public:
    Variables() {
        // Only variables that are set get an entry. One set to an empty value is stored too, which
        // keeps it distinct from one that was unset.
        for (const char* v : kNombres)
            if (const char* x = std::getenv(v)) antes_[v] = x;
    }
    // No entry in antes_ means the variable was unset, so it is removed again rather than set to
    // an empty value.
    ~Variables() {
        for (const char* v : kNombres)
            if (antes_.count(v))
                setenv(v, antes_[v].c_str(), 1);
            else
                unsetenv(v);
    }
    // A copy would restore the environment a second time, at the end of its own life.
    Variables(const Variables&) = delete;
    Variables& operator=(const Variables&) = delete;

private:
    static constexpr const char* kNombres[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"};
    std::map<std::string, std::string> antes_;
};

TEST_F(Carpetas, EachKindOfFileHasItsDesktopFolderWithTheHomeAsFallBack) {
    // Has to come before the first setenv, or it would save the test's values as the old ones.
    const Variables guardadas;
    setenv("HOME", dir_.c_str(), 1);
    for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) unsetenv(v);
    EXPECT_EQ(platform::DefaultDataFolder(), dir_.string() + "/.local/share/cinco-carriles");
    EXPECT_EQ(platform::DefaultConfigFolder(), dir_.string() + "/.config/cinco-carriles");
    EXPECT_EQ(platform::DefaultStateFolder(), dir_.string() + "/.local/state/cinco-carriles");
    setenv("XDG_DATA_HOME", "/datos", 1);
    setenv("XDG_CONFIG_HOME", "/config", 1);
    setenv("XDG_STATE_HOME", "relativo", 1);  // not absolute: ignored, as the desktop's rules say
    EXPECT_EQ(platform::DefaultDataFolder(), "/datos/cinco-carriles");
    EXPECT_EQ(platform::DefaultConfigFolder(), "/config/cinco-carriles");
    EXPECT_EQ(platform::DefaultStateFolder(), dir_.string() + "/.local/state/cinco-carriles");
}

TEST_F(Carpetas, SettingsLeftInTheDataFolderMoveOnceAndNeverOverOnesAlreadyMoved) {
    const fs::path datos = dir_ / "datos", config = dir_ / "config";
    fs::create_directories(datos);
    fs::create_directories(config);
    // Each unnamed stream closes at the end of its statement, so the text is on disk before the
    // move. ajustes.json exists only in the old folder and must move; controles.json exists in
    // both, so neither copy may change; datos.dat is no settings file and must stay.
    std::ofstream(datos / "ajustes.json") << "viejos";
    std::ofstream(datos / "controles.json") << "teclas viejas";
    std::ofstream(datos / "datos.dat") << "perfil";
    std::ofstream(config / "controles.json") << "teclas nuevas";
    platform::MoveSettingsOnce(datos.string(), config.string());
    EXPECT_EQ(Read(config / "ajustes.json"), "viejos");
    EXPECT_FALSE(fs::exists(datos / "ajustes.json"));
    EXPECT_EQ(Read(config / "controles.json"), "teclas nuevas") << "the one already moved stays";
    EXPECT_EQ(Read(datos / "controles.json"), "teclas viejas") << "and the old one is left alone";
    EXPECT_TRUE(fs::exists(datos / "datos.dat")) << "the profile stays with the data";
    EXPECT_FALSE(fs::exists(config / "datos.dat"));
}

TEST_F(Carpetas, TheLogFileKeepsTheLastFiveRunsEachLineWithItsTime) {
    for (int run = 1; run <= 7; ++run) {
        // The log lives for one turn of the loop, so each run is over before the next one starts
        // on the same folder.
        platform::RunLog log;
        std::string error;
        ASSERT_TRUE(log.Start(dir_.string(), "1.0", error)) << error;
        log.Write(engine::LogLevel::Info, "run " + std::to_string(run));
    }
    std::ifstream in(dir_ / platform::RunLog::kFile);
    std::vector<std::string> starts, lines;
    for (std::string line; std::getline(in, line);) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. Marker lines open a run; the others are the messages.
        if (line.rfind(platform::RunLog::kRunMark, 0) == 0)
            starts.push_back(line);
        else
            lines.push_back(line);
    }
    EXPECT_EQ(starts.size(), platform::RunLog::kRuns);
    ASSERT_EQ(lines.size(), platform::RunLog::kRuns);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_THAT(lines[i],
                    ::testing::MatchesRegex("[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\\.[0-9][0-9][0-9] \\[info\\] run " +
                                            std::to_string(i + 3)));
    EXPECT_THAT(starts.back(), ::testing::StartsWith("=== Cinco Carriles 1.0, started "));
}

}  // namespace
}  // namespace prueba
