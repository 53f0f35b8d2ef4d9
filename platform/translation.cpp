// SPDX-License-Identifier: MIT
#include "platform/translation.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace platform {

namespace {

// Reads compiled gettext catalogues and turns the game's Spanish texts into another language.
// Parse fills a map of whole texts and, from those with places, a list of regular expressions.
// Catalogue::Translate tries the map first, then the expressions, and Fill sets the captured
// pieces into the translation. Translator picks a catalogue by the setting or the environment and
// keeps each result until the setting changes or the cache is full.
constexpr std::uint32_t kMagic = 0x950412de;
// What the magic number looks like when the file has the other byte order; each word read after it
// must then be swapped.
constexpr std::uint32_t kMagicSwapped = 0xde120495;

// The caller makes sure that four bytes lie at `at`. memcpy is used because the offset need not be
// aligned. Swapped, 0x01020304 becomes 0x04030201.
std::uint32_t Word(std::string_view bytes, std::size_t at, bool swapped) {
    std::uint32_t w = 0;
    std::memcpy(&w, bytes.data() + at, 4);
    if (swapped) w = (w >> 24) | ((w >> 8) & 0xff00) | ((w << 8) & 0xff0000) | (w << 24);
    return w;
}

// The regular expression of a sentence's source text: %d a number as the game writes it
// (digits, maybe with a decimal point), %s any piece; %% a percent sign.
std::string PatternOf(std::string_view source, std::size_t& literal, bool& hasPlaces) {
    std::string re;
    literal = 0;
    hasPlaces = false;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '%' && i + 1 < source.size()) {
            const char k = source[i + 1];
            if (k == 'd' || k == 's') {
                // "Faltan %d km" becomes "Faltan ([0-9]+(?:\.[0-9]+)?) km" with literal 10. %s
                // needs at least one character and takes as few as it can: "%s: %s" on "a: b: c"
                // gives "a" and "b: c".
                re += k == 'd' ? "([0-9]+(?:\\.[0-9]+)?)" : "(.+?)";
                hasPlaces = true;
                ++i;
                continue;
            }
            // Steps onto the second percent sign, so the pair is added and counted as one
            // character.
            if (k == '%') ++i;
        }
        // Characters with a meaning in regular expressions are escaped, so that a full stop in a
        // text matches only a full stop.
        if (std::strchr("\\^$.|?*+()[]{}", c)) re += '\\';
        re += source[i];
        ++literal;
    }
    return re;
}

// Puts the pieces into a translation: %d and %s take the next piece, %N$d and %N$s the
// N-th; %% is a percent sign.
std::string Fill(std::string_view translation, const std::vector<std::string>& pieces) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < translation.size(); ++i) {
        const char c = translation[i];
        if (c != '%' || i + 1 == translation.size()) {
            out += c;
            continue;
        }
        // Without a number the place takes the piece at next; j is moved on only when a full "N$"
        // is found.
        std::size_t j = i + 1, index = next;
        if (translation[j] >= '1' && translation[j] <= '9') {
            // For "%2$s" n is 2, index becomes 1 and j lands on the 's'. Digits with no '$' after
            // them leave j where it was, and the text comes out as it stands.
            std::size_t n = 0, k = j;
            while (k < translation.size() && translation[k] >= '0' && translation[k] <= '9')
                n = n * 10 + static_cast<std::size_t>(translation[k++] - '0');
            if (k < translation.size() && translation[k] == '$') {
                index = n - 1;
                j = k + 1;
            }
        }
        if (j < translation.size() && (translation[j] == 'd' || translation[j] == 's')) {
            if (index < pieces.size()) out += pieces[index];
            // A numbered place moves next on only if it used that very piece: in "%2$s %s" the
            // second place still gets the first piece.
            if (index == next) ++next;
            i = j;
        } else if (translation[j] == '%') {
            out += '%';
            i = j;
        } else {
            // Only the percent sign is written; the character after it is read in the next round,
            // so "100% seguro" is kept whole.
            out += c;
        }
    }
    return out;
}

// "ll_CC.charset@variant" as "ll_CC", then "ll".
void AddLanguage(std::string_view name, std::vector<std::string>& out) {
    // "es_MX.UTF-8" adds "es_MX" and then "es". A name already in the list keeps its earlier, more
    // wanted position.
    const std::size_t cut = name.find_first_of(".@");
    const std::string base(name.substr(0, cut));
    if (base.empty()) return;
    auto add = [&](const std::string& l) {
        if (std::find(out.begin(), out.end(), l) == out.end()) out.push_back(l);
    };
    add(base);
    if (const std::size_t u = base.find('_'); u != std::string::npos) add(base.substr(0, u));
}

}  // namespace

bool Catalogue::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "there is no catalogue " + path;
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!Parse(bytes.str(), error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool Catalogue::Parse(std::string_view bytes, std::string& error) {
    // Cleared before any check, so a failed Parse leaves an empty catalogue, not the previous one.
    entries_.clear();
    sentences_.clear();
    // The header is seven 32-bit words, which also covers the fixed offsets read below.
    if (bytes.size() < 28) {
        error = "too short for a compiled catalogue";
        return false;
    }
    std::uint32_t magic = 0;
    std::memcpy(&magic, bytes.data(), 4);
    if (magic != kMagic && magic != kMagicSwapped) {
        error = "not a compiled catalogue";
        return false;
    }
    const bool swapped = magic == kMagicSwapped;
    const std::uint32_t count = Word(bytes, 8, swapped);
    const std::uint32_t sources = Word(bytes, 12, swapped), translations = Word(bytes, 16, swapped);
    auto text = [&](std::uint32_t table, std::uint32_t i, std::string_view& out) {
        // Each table row is a length and an offset, 8 bytes together. The sum is made in 64 bits
        // so that a huge table offset cannot wrap round and pass the check.
        const std::uint64_t at = static_cast<std::uint64_t>(table) + 8ull * i;
        if (at + 8 > bytes.size()) return false;
        const std::uint32_t length = Word(bytes, static_cast<std::size_t>(at), swapped);
        const std::uint32_t offset = Word(bytes, static_cast<std::size_t>(at) + 4, swapped);
        // Equality is refused too, because the format puts a zero byte after each text: in a file
        // of 100 bytes, 5 bytes at offset 95 leave no room for it.
        if (static_cast<std::uint64_t>(offset) + length >= bytes.size()) return false;
        out = bytes.substr(offset, length);
        return true;
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view source, translation;
        if (!text(sources, i, source) || !text(translations, i, translation)) {
            error = "entry " + std::to_string(i) + " lies outside the file";
            entries_.clear();
            return false;
        }
        // A plural entry is "singular\0plural"; the first form is the one the game uses.
        source = source.substr(0, source.find('\0'));
        translation = translation.substr(0, translation.find('\0'));
        if (source.empty() || translation.empty()) continue;  // the header, or untranslated
        // If a source text comes twice, emplace keeps the first translation.
        entries_.emplace(std::string(source), std::string(translation));
    }
    for (const auto& [source, translation] : entries_) {
        Sentence s;
        bool places = false;
        const std::string re = PatternOf(source, s.literal, places);
        // A text without places can only match itself, which the map already covers.
        if (!places) continue;
        s.pattern = std::regex(re);
        s.translation = translation;
        sentences_.push_back(std::move(s));
    }
    // Translate takes the first match, so the more specific sentence must come first: "%s gana"
    // (literal 5) before "%s" (literal 0). Ties stay in the map's order.
    std::stable_sort(sentences_.begin(), sentences_.end(),
                     [](const Sentence& a, const Sentence& b) { return a.literal > b.literal; });
    return true;
}

const std::string* Catalogue::Find(std::string_view source) const {
    const auto it = entries_.find(source);
    return it == entries_.end() ? nullptr : &it->second;
}

// Calls Translate back for a captured piece, which may itself be a sentence with places. This ends
// because Translate passes on only pieces shorter than its own text. For "Norte" with only "norte"
// in the catalogue, translated "north", the result is "North".
std::string Catalogue::Piece(const std::string& piece) const {
    if (const std::string t = Translate(piece); t != piece) return t;
    // A name written with a capital, as at the head of a line: looked up in small letters,
    // translated with a capital.
    if (!piece.empty() && piece[0] >= 'A' && piece[0] <= 'Z') {
        std::string small = piece;
        small[0] = static_cast<char>(small[0] - 'A' + 'a');
        if (const std::string* t = Find(small)) {
            std::string out = *t;
            if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
            return out;
        }
    }
    return piece;
}

// With "Faltan %d km" translated as "%d km left", the text "Faltan 3 km" is not in the map,
// matches the sentence with the piece "3" and comes back as "3 km left".
std::string Catalogue::Translate(const std::string& text) const {
    if (const std::string* t = Find(text)) return *t;
    std::smatch m;
    for (const Sentence& s : sentences_) {
        if (!std::regex_match(text, m, s.pattern)) continue;
        std::vector<std::string> pieces;
        // m[0] is the whole match; the pieces begin at 1.
        for (std::size_t i = 1; i < m.size(); ++i) {
            std::string piece = m[i].str();
            // A piece as long as the whole (a sentence of "%s" alone) is left as it is.
            pieces.push_back(piece.size() < text.size() ? Piece(piece) : std::move(piece));
        }
        return Fill(s.translation, pieces);
    }
    // An unchanged text is how Piece learns that nothing was found.
    return text;
}

// Comparing Translate's result with the text would not do, since a translation may equal its
// source.
bool Catalogue::Knows(const std::string& text) const {
    if (Find(text)) return true;
    return std::any_of(sentences_.begin(), sentences_.end(),
                       [&](const Sentence& s) { return std::regex_match(text, s.pattern); });
}

std::vector<std::string> LanguagesWanted(const char* language, const char* lcAll, const char* lcMessages,
                                         const char* lang) {
    std::vector<std::string> out;
    const char* locale = nullptr;
    // The first variable that is set and not empty decides alone: with LC_ALL "C", LANG is not
    // looked at.
    for (const char* v : {lcAll, lcMessages, lang})
        if (v && *v) {
            locale = v;
            break;
        }
    const bool plain = locale && (std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0);
    if (language && *language) {
        std::string_view list(language);
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            const std::string_view one = list.substr(0, colon);
            // Ends the whole search, the locale included: "fr:C:de" gives just "fr".
            if (one == "C" || one == "POSIX") return out;
            AddLanguage(one, out);
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    // The locale comes after the list: "de:fr_CA" with LANG "en_US.UTF-8" gives de, fr_CA, fr,
    // en_US, en.
    if (locale && !plain) AddLanguage(locale, out);
    return out;
}

std::vector<std::string> LanguagesWantedByTheEnvironment() {
    return LanguagesWanted(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                           std::getenv("LANG"));
}

bool Translator::Use(const std::string& language) {
    // Spanish needs no catalogue, so this succeeds even without a folder.
    if (language == "es" || language.rfind("es_", 0) == 0) {
        language_ = "es";
        translating_ = false;
        return true;
    }
    // Loaded into a local one, so a failure leaves catalogue_ and the language in use untouched.
    Catalogue c;
    std::string why;
    if (folder_.empty() ||
        !c.Load(folder_ + "/" + language + "/LC_MESSAGES/" + std::string(kTextDomain) + ".mo", why)) {
        // Keeps the first reason when several languages are tried in turn.
        if (error_.empty()) error_ = why;
        return false;
    }
    catalogue_ = std::move(c);
    language_ = language;
    translating_ = true;
    return true;
}

void Translator::Choose(const std::string& setting) {
    // The starting value of setting_ differs from the empty string, so a first call with an empty
    // setting still gets through.
    if (setting == setting_) return;
    setting_ = setting;
    // The kept translations belong to the previous language and must not outlive it.
    done_.clear();
    error_.clear();
    language_ = "es";
    translating_ = false;
    if (!setting.empty()) {
        if (!Use(setting)) engine::Log::Process().Warning("The texts stay in Spanish: " + error_);
    } else {
        bool found = false;
        // The first language that can be used wins; "es" in the list ends the search, as Use
        // accepts it without a file.
        for (const std::string& l : LanguagesWantedByTheEnvironment())
            if ((found = Use(l))) break;
        if (!found) error_.clear();  // asking for a language the game does not have is no fault
    }
    engine::Log::Process().Info("The texts are drawn in " +
                                std::string(language_ == "es" ? "the game's own Spanish" : language_) +
                                (setting.empty() ? " (the system's language)" : " (chosen in the settings)"));
}

// The reference returned is either `text` itself or an entry of done_, so it holds only as long as
// the caller's string or until done_ is next cleared.
const std::string& Translator::Translate(const std::string& text) {
    if (!translating_ || text.empty()) return text;
    if (const auto it = done_.find(text); it != done_.end()) return it->second;
    // Texts with changing numbers would otherwise make the map grow without end.
    if (done_.size() > 4096) done_.clear();
    return done_.emplace(text, catalogue_.Translate(text)).first->second;
}

}  // namespace platform
