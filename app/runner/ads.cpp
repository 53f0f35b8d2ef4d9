// SPDX-License-Identifier: MIT
#include "app/runner/ads.h"

#include "engine/ad_screen.h"
#include "engine/engine.h"
#include "engine/json_writer.h"
#include "platform/scripted_ads.h"

namespace app {

namespace {

// The answer is a string literal, so the pointer stays good after the return. "wait" comes first
// because it concerns the loads and needs no ad on show; the other two act on the ad screen.
// Finding none is an answer and not a fault: the line is still printed, with "nothing-showing".
const char* AdCommandResult(engine::Engine& e, const std::string& what) {
    if (what == "wait") {
        engine::AdsOf(e).Settle();
        return "settled";
    }
    engine::AdScreen* screen = engine::AdScreen::Showing(e);
    if (!screen) return "nothing-showing";
    if (what == "close") {
        screen->Close();
        return "closed";
    }
    // The caller lets through only close, watch and wait, so what is left here is "watch". An ad
    // of another kind stays on show untouched.
    if (screen->kind != engine::AdKindName(engine::AdKind::Rewarded)) return "no-reward-to-watch-for";
    screen->WatchToTheEnd();
    return "reward-earned";
}

// Writes one whole object as a value, so the caller must have just written its key.
void WriteKind(engine::JsonWriter& out, const engine::AdReport::Kind& k) {
    out.BeginObject().Key("loads").Int(k.loads).Key("filled").Int(k.filled).Key("failed").Int(k.failed);
    out.Key("ready").Int(k.ready).EndObject();
}

}  // namespace

// The form of the words is checked before `scripted` is, so a misspelt load gets its usage line in
// a window's run too. `printed` is set only on success and `error` only on failure.
bool RunAdCommand(engine::Engine& e, platform::ScriptedAds* scripted, const std::vector<std::string>& w, int line,
                  std::string& printed, std::string& error) {
    const std::string what = w.empty() ? "" : w[0];
    std::string result;
    if (what == "load") {
        using Outcome = platform::ScriptedAds::Outcome;
        const std::string how = w.size() >= 2 ? w[1] : "";
        // "ad load fill Sale" makes three words, the most allowed; a bare "ad load" leaves `how`
        // empty and is refused here as well.
        if ((how != "fill" && how != "nofill" && how != "fail") || w.size() > 3) {
            error = "ad load fill|nofill|fail [TEXT]";
            return false;
        }
        if (!scripted) {
            error = "the ads of this run are not scripted: a window's ads are set with CINCO_ADS";
            return false;
        }
        scripted->SetOutcome(how == "fill"         ? Outcome::Fill
                                 : how == "nofill" ? Outcome::NoFill
                                                   : Outcome::Fail,
                             w.size() == 3 ? w[2] : "");
        result = how;
    } else if (what == "open-fails") {
        if (w.size() != 1) {
            error = "ad open-fails takes nothing";
            return false;
        }
        if (!scripted) {
            error = "the ads of this run are not scripted: a window's ads are set with CINCO_ADS";
            return false;
        }
        scripted->FailNextOpen();
        result = "the-next-show-fails";
    } else if (what == "close" || what == "watch" || what == "wait") {
        if (w.size() != 1) {
            error = "ad " + what + " takes nothing";
            return false;
        }
        result = AdCommandResult(e, what);
    } else {
        error = "ad load|open-fails|close|watch|wait";
        return false;
    }
    engine::JsonWriter j;
    j.BeginObject().Key("line").Int(line).Key("ad").String(what).Key("result").String(result).EndObject();
    printed = j.Take();
    return true;
}

// Writes the key and its value, so `out` must be inside an open object.
void WriteAds(engine::JsonWriter& out, engine::Engine& e) {
    const engine::AdReport r = engine::AdsOf(e).Report();
    out.Key("ads").BeginObject().Key("service").String(r.service);
    WriteKind(out.Key("interstitial"), r.interstitial);
    WriteKind(out.Key("rewarded"), r.rewarded);
    out.Key("opened").Int(r.opened).Key("failedToOpen").Int(r.failedToOpen).Key("closed").Int(r.closed);
    out.Key("rewards").Int(r.rewards);
    out.Key("showing");
    if (const engine::AdScreen* s = engine::AdScreen::Showing(e)) {
        out.BeginObject().Key("kind").String(s->kind).Key("headline").String(s->headline);
        out.Key("secondsLeft").Float(s->secondsLeft).Key("rewardEarned").Bool(s->rewardEarned).EndObject();
    } else {
        // The key is already written, so a null has to follow it when no ad is on show.
        out.Null();
    }
    out.EndObject();
}

}  // namespace app
