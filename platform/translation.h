// SPDX-License-Identifier: MIT
#pragma once
// The player's language. The game's own texts are Spanish and are the catalogues' source
// texts (msgid); a catalogue is a compiled gettext file, <folder>/<language>/LC_MESSAGES/
// cinco-carriles.mo, built from po/<language>.po. A text is looked up whole; one that is
// not in the catalogue as it stands is matched against the catalogue's sentences with
// places for numbers (%d) and names (%s), and its translation gets the same numbers and
// names back (a name is itself looked up; %2$s puts the second piece first). A text found
// nowhere is drawn as it stands.
#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

inline constexpr const char* kTextDomain = "cinco-carriles";

// One compiled catalogue: its source texts and their translations (the first form).
class Catalogue {
public:
    bool Load(const std::string& path, std::string& error);
    // Reads the bytes of a .mo file.
    bool Parse(std::string_view bytes, std::string& error);
    // The translation of a text as it stands, or null when there is none.
    const std::string* Find(std::string_view source) const;
    // Every source text with its translation, for the checks.
    const std::map<std::string, std::string, std::less<>>& entries() const { return entries_; }
    // Translates a whole text, with the numbers and names of a sentence put back.
    std::string Translate(const std::string& text) const;
    // Whether a text is in the catalogue, as it stands or as one of its sentences.
    bool Knows(const std::string& text) const;

private:
    std::string Piece(const std::string& piece) const;
    struct Sentence {
        std::regex pattern;
        std::string translation;
        std::size_t literal = 0;  // letters that are not places: the more, the more specific
    };
    std::map<std::string, std::string, std::less<>> entries_;
    std::vector<Sentence> sentences_;
};

// The languages the environment asks for, most wanted first, as gettext reads them:
// LANGUAGE (a list, colon apart), then the first of LC_ALL, LC_MESSAGES and LANG. Each
// "ll_CC.charset@variant" is given as "ll_CC" and then "ll"; "C" and "POSIX" end the list.
std::vector<std::string> LanguagesWanted(const char* language, const char* lcAll, const char* lcMessages,
                                         const char* lang);
std::vector<std::string> LanguagesWantedByTheEnvironment();

// What the painter asks: the texts in the chosen language. Translations are kept once made.
class Translator {
public:
    // `folder` holds a folder of each language with a catalogue (…/share/locale).
    explicit Translator(std::string folder = {}) : folder_(std::move(folder)) {}
    // "es", "en" or another language with a catalogue; empty: what the environment asks
    // for. The game's own Spanish is there whenever nothing else is.
    void Choose(const std::string& setting);
    // The language in use: "es" or the one whose catalogue is loaded.
    const std::string& language() const { return language_; }
    const std::string& Translate(const std::string& text);
    // What went wrong loading the last catalogue (empty when nothing did).
    const std::string& error() const { return error_; }

private:
    bool Use(const std::string& language);
    std::string folder_;
    std::string setting_ = "\x01";  // nothing chosen yet
    std::string language_ = "es";
    std::string error_;
    Catalogue catalogue_;
    bool translating_ = false;
    std::unordered_map<std::string, std::string> done_;
};

}  // namespace platform
