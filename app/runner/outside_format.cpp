// SPDX-License-Identifier: MIT
#include "app/runner/outside_format.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/runner/words.h"

namespace app {

namespace {

using nlohmann::json;

// Turns the answers a window run got from the real world into single text lines, and such lines
// back into an OutsideInput. The two directions mirror each other: the first word picks the kind,
// a number says which request or load is answered, and the rest is a bare word or JSON. Nothing is
// kept between calls, so a word, key or array order changed on the writing side must change on the
// reading side too.
constexpr std::size_t kLongestText = 1024;

// Text as JSON, whatever bytes it holds: a byte that is not UTF-8 becomes U+FFFD.
std::string Json(const json& j) {
    // Compact output with control characters escaped holds no raw newline, so the result stays on
    // one line of the replay. The default handler would throw on a byte that is not UTF-8.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool Text(const json& j, const char* key, std::string& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool Real(const json& j, const char* key, double& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<double>();
    return std::isfinite(out);
}

bool ReadAd(const json& j, engine::AdContent& ad) {
    if (!j.is_object()) return false;
    double watch = 0;
    if (!Text(j, "headline", ad.headline) || !Text(j, "body", ad.body) || !Text(j, "picture", ad.picture) ||
        !Text(j, "response", ad.response) || !Real(j, "watchSeconds", watch) || watch < 0 || watch > 3600)
        return false;
    // AdLine wrote a float widened to double, so narrowing it again gives back the same float.
    ad.watchSeconds = static_cast<float>(watch);
    const auto tint = j.find("tint");
    if (tint == j.end() || !tint->is_array() || tint->size() != 4) return false;
    // The order is the one AdLine writes: [1, 0.5, 0, 1] gives r 1, g 0.5, b 0 and a 1.
    float* channel[] = {&ad.tint.r, &ad.tint.g, &ad.tint.b, &ad.tint.a};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!(*tint)[i].is_number()) return false;
        const double v = (*tint)[i].get<double>();
        if (!std::isfinite(v)) return false;
        *channel[i] = static_cast<float>(v);
    }
    const auto reward = j.find("reward");
    return reward != j.end() && reward->is_object() && Text(*reward, "type", ad.reward.type) &&
        Real(*reward, "amount", ad.reward.amount);
}

bool ReadAdError(const json& j, engine::AdError& error) {
    if (!j.is_object()) return false;
    const auto code = j.find("code");
    if (code == j.end() || !code->is_number_integer()) return false;
    const auto n = code->get<std::int64_t>();
    if (n < -1000000 || n > 1000000) return false;
    error.code = static_cast<int>(n);
    return Text(j, "domain", error.domain) && Text(j, "message", error.message);
}

}  // namespace

const char* ReachName(engine::NetworkReach reach) {
    switch (reach) {
    case engine::NetworkReach::ViaLocalArea: return "local";
    case engine::NetworkReach::ViaCarrierData: return "datos";
    case engine::NetworkReach::NotReachable: break;
    }
    return "ninguna";
}

bool ReachNamed(std::string_view name, engine::NetworkReach& reach) {
    // Comparing with ReachName's own words keeps reading and writing in step. The match is exact,
    // and `reach` stays as it was when none fits.
    for (auto r :
         {engine::NetworkReach::ViaLocalArea, engine::NetworkReach::ViaCarrierData, engine::NetworkReach::NotReachable})
        if (name == ReachName(r)) {
            reach = r;
            return true;
        }
    return false;
}

// Playback picks the lines for ReadOutsideInput by this test and gives others to the driver, so
// both must know the same words.
bool IsOutsideCommand(std::string_view word) {
    return word == "red" || word == "respuesta" || word == "anuncio";
}

std::string KeepableText(const std::string& text) {
    // Writing and parsing here does what the replay will do, so the live game sees the string that
    // playback reads. The cut counts bytes and can split a character: 1023 one-byte letters and a
    // two-byte "é" leave half of it, which becomes a three-byte U+FFFD, 1026 bytes in all.
    return json::parse(Json(text.substr(0, kLongestText))).get<std::string>();
}

std::string ReachLine(engine::NetworkReach reach) {
    return std::string("red ") + ReachName(reach);
}

std::string ResponseLine(std::uint64_t request, bool ok, const std::string& error) {
    std::string line = "respuesta " + std::to_string(request);
    return ok ? line + " ok" : line + " falla " + Json(error);
}

std::string AdLine(const engine::ScreenAdNetwork::Answered& a) {
    const std::string line = "anuncio " + std::to_string(a.load) + " ";
    if (!a.content)
        return line + "falla " +
            Json({{"code", a.error.code}, {"domain", a.error.domain}, {"message", a.error.message}});
    const engine::AdContent& ad = *a.content;
    return line +
        Json({{"headline", ad.headline},
              {"body", ad.body},
              {"picture", ad.picture},
              {"tint", {ad.tint.r, ad.tint.g, ad.tint.b, ad.tint.a}},
              {"response", ad.response},
              {"reward", {{"type", ad.reward.type}, {"amount", ad.reward.amount}}},
              {"watchSeconds", ad.watchSeconds}});
}

// `in` is reset first, so nothing from an earlier line shows through; after false it may be half
// filled.
bool ReadOutsideInput(std::string_view line, OutsideInput& in, std::string& error) {
    in = OutsideInput{};
    std::string_view rest = line;
    const std::string_view word = NextWord(rest);
    if (word == "red") {
        in.kind = OutsideInput::Kind::Reach;
        if (ReachNamed(rest, in.reach)) return true;
        error = "'red' is followed by local, datos or ninguna";
        return false;
    }
    const bool response = word == "respuesta";
    if (!response && word != "anuncio") {
        error = "'" + std::string(word) + "' is not an answer of the outside world";
        return false;
    }
    in.kind = response ? OutsideInput::Kind::Response : OutsideInput::Kind::Ad;
    if (!ReadNumber(NextWord(rest), in.number) || in.number == 0) {
        error = "'" + std::string(word) + "' is followed by the number of what it answers";
        return false;
    }
    // The space is part of the test: `anuncio 2 falla` with nothing after it is parsed as an ad
    // and refused.
    const bool failed = rest.starts_with("falla ");
    if (failed) rest.remove_prefix(6);
    if (response && !failed) {
        if (rest == "ok") {
            in.ok = true;
            return true;
        }
        error = "a response is 'ok' or 'falla \"TEXT\"'";
        return false;
    }
    // Without exceptions, broken JSON gives a discarded value that is neither string nor object,
    // so it ends in the errors below.
    const json j = json::parse(rest.begin(), rest.end(), nullptr, false);
    bool good = false;
    if (response) {
        good = j.is_string();
        if (good) in.error = j.get<std::string>();
    } else if (failed) {
        good = ReadAdError(j, in.adError);
    } else {
        // A set `ad` is what marks the load as filled; a failed load leaves it empty and uses
        // adError.
        in.ad.emplace();
        good = ReadAd(j, *in.ad);
    }
    if (good) return true;
    error = response ? "a failed response's text is a JSON string"
        : failed     ? "an ad's failure is a JSON object of code, domain and message"
                     : "an ad is a JSON object of headline, body, picture, tint, response, reward and watchSeconds";
    return false;
}

}  // namespace app
