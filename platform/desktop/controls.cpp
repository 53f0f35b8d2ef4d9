// SPDX-License-Identifier: MIT
#include "platform/desktop/controls.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/log.h"
#include "platform/file_storage.h"

namespace platform::desktop {

namespace {

// Holds a list of SDL keycodes and a list of gamepad buttons for each action, and turns them to
// and from a JSON table. The constructor fills the lists from Actions(); Parse starts again from
// those defaults, replaces the lists the text names, then settles clashes between actions. Load
// wraps Parse with the file reading and falls back on the defaults when there is no usable table.
// ForKey and ForPad then search the finished lists for the action behind an input.
SDL_Keycode KeyNamed(const std::string& name) {
    return name.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(name.c_str());
}

// An empty name and an unknown one both give SDL_CONTROLLER_BUTTON_INVALID, which Parse takes as a
// refusal.
SDL_GameControllerButton ButtonNamed(const std::string& name) {
    return name.empty() ? SDL_CONTROLLER_BUTTON_INVALID : SDL_GameControllerGetButtonFromString(name.c_str());
}

}  // namespace

Controls::Controls() {
    for (const ActionInfo& info : Actions()) {
        // The action's enum value is the index into both arrays, so it has to stay below
        // kActionCount.
        const auto i = static_cast<std::size_t>(info.action);
        for (const auto& k : info.keys) keys_[i].push_back(KeyNamed(k));
        for (const auto& b : info.pad) pad_[i].push_back(ButtonNamed(b));
    }
}

// Both failing returns come before the reset to the defaults, so false leaves the current table
// untouched. Past that point the result is true, even when some entries were skipped and listed in
// `problems`.
bool Controls::Parse(std::string_view text, std::vector<std::string>& problems) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        problems.push_back(std::string("not JSON: ") + e.what());
        return false;
    }
    if (!j.is_object()) {
        problems.push_back("the table is an object with \"teclado\" and \"mando\"");
        return false;
    }
    *this = Controls();
    // Marks the actions whose list came from the text, keys and buttons apart, so that settle can
    // tell the player's choices from leftover defaults.
    std::array<bool, kActionCount> givenKeys{}, givenPad{};

    // Reads one section; `add` turns a name into an entry, false when unknown.
    auto section = [&](const char* title, std::array<bool, kActionCount>& given, auto&& add, auto&& clear) {
        // A section left out is no problem: its actions keep their defaults and stay unmarked.
        if (!j.contains(title)) return;
        const auto& s = j[title];
        if (!s.is_object()) {
            problems.push_back(std::string("\"") + title + "\" is an object of actions");
            return;
        }
        for (const auto& entry : s.items()) {
            const std::string& actionName = entry.key();
            const auto& names = entry.value();
            const auto* info = [&]() -> const ActionInfo* {
                for (const ActionInfo& a : Actions())
                    if (actionName == a.name) return &a;
                return nullptr;
            }();
            if (!info) {
                problems.push_back(std::string(title) + ": no action is called '" + actionName + "'");
                continue;
            }
            // Checked before the list is cleared, so an action with a value of the wrong type
            // keeps its defaults.
            if (!names.is_array()) {
                problems.push_back(std::string(title) + "." + actionName + " is a list of names");
                continue;
            }
            const auto i = static_cast<std::size_t>(info->action);
            // From here the text replaces the defaults rather than adding to them. An empty list
            // therefore leaves the action with no entry at all, and it still counts as given.
            clear(i);
            given[i] = true;
            for (const auto& n : names) {
                // A value that is not a string is written out as JSON for the message, so a 5 is
                // reported as '5'; it is never passed to `add`.
                const std::string name = n.is_string() ? n.template get<std::string>() : n.dump();
                if (!n.is_string() || !add(i, name))
                    problems.push_back(std::string(title) + "." + actionName + ": unknown name '" + name + "'");
            }
        }
    };
    section(
        "teclado", givenKeys,
        [&](std::size_t i, const std::string& name) {
            const SDL_Keycode k = KeyNamed(name);
            if (k == SDLK_UNKNOWN) return false;
            keys_[i].push_back(k);
            return true;
        },
        [&](std::size_t i) { keys_[i].clear(); });
    section(
        "mando", givenPad,
        [&](std::size_t i, const std::string& name) {
            const SDL_GameControllerButton b = ButtonNamed(name);
            if (b == SDL_CONTROLLER_BUTTON_INVALID) return false;
            pad_[i].push_back(b);
            return true;
        },
        [&](std::size_t i) { pad_[i].clear(); });

    // What the player named wins over the defaults of the actions left out; a name given
    // to two actions stays with the first.
    auto settle = [&](auto& table, const std::array<bool, kActionCount>& given, auto&& describe) {
        // Defaults give way first, without a message. Say action 0 has Left by default and the
        // text gives Left to action 1: Left is taken from action 0 here. Without this pass the
        // next one, which favours the lower index, would leave it with action 0 instead.
        for (std::size_t i = 0; i < kActionCount; ++i) {
            if (given[i]) continue;
            std::erase_if(table[i], [&](auto entry) {
                // Lists of given actions are not changed in this pass, so the order of the actions
                // does not matter to it.
                for (std::size_t k = 0; k < kActionCount; ++k)
                    if (given[k] && std::find(table[k].begin(), table[k].end(), entry) != table[k].end()) return true;
                return false;
            });
        }
        // "First" means the lower action index, not the order in the text. A key in lists 0, 2 and
        // 3 is erased from 2 and 3 while i is 0, with one message for each.
        for (std::size_t i = 0; i < kActionCount; ++i)
            for (std::size_t k = i + 1; k < kActionCount; ++k)
                std::erase_if(table[k], [&](auto entry) {
                    if (std::find(table[i].begin(), table[i].end(), entry) == table[i].end()) return false;
                    // Looking names up by i and k needs Actions() to be in enum order, since the
                    // tables are indexed by enum value.
                    problems.push_back(describe(entry) + " is given to both " + Actions()[i].name + " and " +
                                       Actions()[k].name + "; it stays with " + Actions()[i].name);
                    return true;
                });
    };
    settle(keys_, givenKeys, [](SDL_Keycode k) { return std::string("the key ") + SDL_GetKeyName(k); });
    settle(pad_, givenPad, [](SDL_GameControllerButton b) {
        const char* n = SDL_GameControllerGetStringForButton(b);
        return std::string("the button ") + (n ? n : "?");
    });
    return true;
}

std::string Controls::ToJson() const {
    // The ordered kind keeps the order of insertion, so the file lists the actions as Actions()
    // does; plain nlohmann::json would sort them by name.
    nlohmann::ordered_json j;
    j["teclado"] = nlohmann::ordered_json::object();
    j["mando"] = nlohmann::ordered_json::object();
    for (const ActionInfo& info : Actions()) {
        const auto i = static_cast<std::size_t>(info.action);
        auto keys = nlohmann::ordered_json::array();
        for (SDL_Keycode k : keys_[i]) keys.push_back(SDL_GetKeyName(k));
        j["teclado"][info.name] = keys;
        auto pad = nlohmann::ordered_json::array();
        for (SDL_GameControllerButton b : pad_[i])
            if (const char* n = SDL_GameControllerGetStringForButton(b)) pad.push_back(n);
        j["mando"][info.name] = pad;
    }
    return j.dump(2) + "\n";
}

// Every outcome returns a usable table, and the log alone tells the caller's user what went wrong.
Controls Controls::Load(const std::string& path) {
    Controls c;
    // Read and written as the profile is: only a regular file, replaced whole.
    FileStorage files;
    std::vector<std::uint8_t> bytes;
    std::string error;
    switch (files.ReadFile(path, bytes, kLargestTable, error)) {
    case engine::Storage::Read::Missing: {
        const std::string json = c.ToJson();
        // A failed write costs only a warning, as the defaults are already in `c`.
        if (!files.WriteFile(path, std::vector<std::uint8_t>(json.begin(), json.end()), error))
            engine::Log::Process().Warning("The key table cannot be written (" + error + ")");
        else
            engine::Log::Process().Info("The key table was written to " + path + " with the default keys");
        return c;
    }
    case engine::Storage::Read::NotAFile: {
        std::string moved, why;
        engine::Log::Process().Warning("The key table " + path + " cannot be read (" + error +
                                       "): the default keys are used");
        if (files.MoveAside(path, ".dañado", moved, why))
            engine::Log::Process().Warning("It was kept as " + moved);
        else
            engine::Log::Process().Warning("It could not be moved aside (" + why + ")");
        return c;
    }
    case engine::Storage::Read::Failed:
        engine::Log::Process().Warning("The key table " + path + " cannot be read (" + error +
                                       "): the default keys are used");
        return c;
    case engine::Storage::Read::Ok: break;
    }
    const std::string text(bytes.begin(), bytes.end());
    std::vector<std::string> problems;
    if (!c.Parse(text, problems)) {
        // front() is valid because Parse adds a problem before each return of false.
        engine::Log::Process().Warning("The key table " + path + " is broken (" + problems.front() +
                                       "): the default keys are used");
        return Controls();
    }
    // These problems concern single entries; the rest of the player's table is in force.
    for (const auto& p : problems) engine::Log::Process().Warning("The key table " + path + ": " + p);
    return c;
}

// Searches in enum order and returns the first action holding the key, or nullopt when none does.
std::optional<Action> Controls::ForKey(SDL_Keycode key) const {
    for (std::size_t i = 0; i < kActionCount; ++i)
        if (std::find(keys_[i].begin(), keys_[i].end(), key) != keys_[i].end()) return static_cast<Action>(i);
    return std::nullopt;
}

std::optional<Action> Controls::ForPad(SDL_GameControllerButton button) const {
    for (std::size_t i = 0; i < kActionCount; ++i)
        if (std::find(pad_[i].begin(), pad_[i].end(), button) != pad_[i].end()) return static_cast<Action>(i);
    return std::nullopt;
}

}  // namespace platform::desktop
