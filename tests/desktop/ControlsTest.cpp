// SPDX-License-Identifier: MIT
// The key table in the profile's folder: the default keys, remapping, and a broken file
// falling back to the defaults.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "platform/desktop/controls.h"

namespace {

using platform::desktop::Action;
using platform::desktop::Controls;

// Checks how the key table is loaded from JSON, written when missing, and repaired when entries
// are bad. The fixture gives each test an empty folder of its own and empties the process-wide
// log, so warnings left by earlier tests are not counted. A test writes a file or leaves it
// absent, loads it through Controls::Load, then looks up keys and buttons or compares ToJson with
// a default table.
class KeyTable : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Process().SetEcho(false);
        engine::Log::Process().Take();
        dir_ = std::filesystem::temp_directory_path() /
            ("cinco-controles-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a folder left by an interrupted run could share this name,
        // and its old file would spoil the missing-file test.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path() const { return (dir_ / "controles.json").string(); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it. Opening truncates, so each write replaces the previous one.
    void Write(const std::string& text) const { std::ofstream(Path()) << text; }
    // Taking the lines also empties the log: each call counts only the warnings since the last
    // one.
    static int Warnings() {
        int n = 0;
        for (const auto& l : engine::Log::Process().Take()) n += l.level == engine::LogLevel::Warning;
        return n;
    }
    std::filesystem::path dir_;
};

// SDL turns a name it does not know into SDLK_UNKNOWN, so a misspelt name here would look like an
// unbound key.
std::optional<Action> Key(const Controls& c, const char* name) {
    return c.ForKey(SDL_GetKeyFromName(name));
}

TEST_F(KeyTable, TheDefaultsDriveTheCarFromTheKeyboardAndTheGamepad) {
    const Controls c;
    const struct {
        const char* key;
        Action action;
    } keys[] = {{"Left", Action::Left},     {"A", Action::Left},       {"Right", Action::Right},
                {"D", Action::Right},       {"Up", Action::Nitro},     {"W", Action::Nitro},
                {"Space", Action::Nitro},   {"Down", Action::Ability}, {"S", Action::Ability},
                {"E", Action::Ability},     {"Escape", Action::Pause}, {"F11", Action::Fullscreen},
                {"F12", Action::Screenshot}};
    for (const auto& k : keys) EXPECT_EQ(Key(c, k.key), k.action) << k.key;
    EXPECT_EQ(Key(c, "Q"), std::nullopt);
    EXPECT_EQ(c.ForPad(SDL_CONTROLLER_BUTTON_DPAD_LEFT), Action::Left);
    EXPECT_EQ(c.ForPad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), Action::Right);
    EXPECT_EQ(c.ForPad(SDL_CONTROLLER_BUTTON_A), Action::Nitro);
    EXPECT_EQ(c.ForPad(SDL_CONTROLLER_BUTTON_X), Action::Ability);
    EXPECT_EQ(c.ForPad(SDL_CONTROLLER_BUTTON_START), Action::Pause);
    // The pause key skips the opening splash while it plays, closes an ad on show, and
    // resumes first when the pause panel is up.
    EXPECT_THAT(platform::desktop::InfoOf(Action::Pause).operations,
                ::testing::ElementsAre("SaltarIntro", "Close", "ContinaurJuego", "ActivarPanelPausa"));
}

TEST_F(KeyTable, AMissingFileIsWrittenWithTheDefaultsAndReadsBackTheSame) {
    const Controls first = Controls::Load(Path());
    ASSERT_TRUE(std::filesystem::exists(Path()));
    EXPECT_EQ(Warnings(), 0);
    // This load reads the file the first one wrote, so a default that did not survive the round
    // trip would show up in the comparison.
    const Controls again = Controls::Load(Path());
    EXPECT_EQ(again.ToJson(), Controls().ToJson());
    EXPECT_EQ(first.ToJson(), again.ToJson());
}

TEST_F(KeyTable, ARemappedKeyMovesAndTheRestKeepTheirDefaults) {
    Write(R"({"teclado": {"nitro": ["A", "Return"], "habilidad": ["Keypad 0"]}, "mando": {"habilidad": ["y"]}})");
    const Controls c = Controls::Load(Path());
    // Taking a key from another action's defaults is no conflict and warns nothing; naming it
    // twice in the file does.
    EXPECT_EQ(Warnings(), 0);
    EXPECT_EQ(Key(c, "A"), Action::Nitro);  // taken from the left lane's defaults
    EXPECT_EQ(Key(c, "Left"), Action::Left);
    EXPECT_EQ(Key(c, "Return"), Action::Nitro);
    EXPECT_EQ(Key(c, "W"), std::nullopt);  // the player's list replaces the defaults
    EXPECT_EQ(Key(c, "Keypad 0"), Action::Ability);
    EXPECT_EQ(Key(c, "E"), std::nullopt);
    EXPECT_EQ(c.ForPad(SDL_CONTROLLER_BUTTON_Y), Action::Ability);
    EXPECT_EQ(c.ForPad(SDL_CONTROLLER_BUTTON_X), std::nullopt);
    // The keyboard and gamepad sections are separate: the file remaps nitro's keys only, so its
    // button stays.
    EXPECT_EQ(c.ForPad(SDL_CONTROLLER_BUTTON_A), Action::Nitro);
    // The file is the player's: it is not rewritten.
    std::stringstream text;
    text << std::ifstream(Path()).rdbuf();
    EXPECT_NE(text.str().find("Keypad 0"), std::string::npos);
}

TEST_F(KeyTable, BadEntriesAreReportedAndSkipped) {
    const struct {
        const char* file;
        // The count is exact. In the third case the unknown action gives one warning, with none
        // for its key, and the unknown key name gives the other.
        int warnings;
        bool defaults;  // everything falls back to the defaults
    } cases[] = {
        {"{not json", 1, true},
        {"[1, 2]", 1, true},
        {R"({"teclado": {"volar": ["F"], "nitro": ["NoSuchKey", "N"]}})", 2, false},
        {R"({"teclado": {"nitro": "N"}})", 1, false},
        {R"({"teclado": {"izquierda": ["J"], "derecha": ["J", "L"]}})", 1, false},
        {R"({"mando": {"nitro": [7, "b"]}})", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Write(c.file);
        const Controls read = Controls::Load(Path());
        EXPECT_EQ(Warnings(), c.warnings);
        if (c.defaults) { EXPECT_EQ(read.ToJson(), Controls().ToJson()); }
    }
    // A key claimed twice stays with the first action that names it.
    Write(R"({"teclado": {"izquierda": ["J"], "derecha": ["J", "L"]}})");
    const Controls twice = Controls::Load(Path());
    EXPECT_EQ(Key(twice, "J"), Action::Left);
    // The refused J does not cost the rest of its list: L still binds.
    EXPECT_EQ(Key(twice, "L"), Action::Right);
}

}  // namespace
