// SPDX-License-Identifier: MIT
#include "platform/scripted_ads.h"

#include "engine/engine.h"
#include "engine/text.h"

namespace platform {

// Ends each load as the outcome set last says, with a made-up ad or an error. Load takes a number
// from Asked and passes it to Answer on each path, together with `done`, which is moved just once.
// Outcome and text stay in force until SetOutcome is called again.
void ScriptedAds::SetOutcome(Outcome outcome, std::string text) {
    outcome_ = outcome;
    text_ = std::move(text);
}

void ScriptedAds::Load(engine::AdKind kind, const std::string& unitId, const engine::AdRequest& request,
                       const engine::Component& owner, Loaded done) {
    const std::uint64_t load = Asked(kind);
    const engine::AdReturn to(owner);
    switch (outcome_) {
    case Outcome::NoFill:
        Answer(load, kind, to, std::move(done), std::nullopt, {3, "cinco.ads", text_.empty() ? "No fill." : text_});
        return;
    case Outcome::Fail:
        Answer(load, kind, to, std::move(done), std::nullopt,
               {2, "cinco.ads", text_.empty() ? "The ad network could not be reached." : text_});
        return;
    case Outcome::Fill: break;
    }
    engine::AdContent ad;
    ad.headline = text_.empty() ? std::string(engine::Shown("Anuncio de prueba")) : text_;
    ad.body = std::string(kind == engine::AdKind::Rewarded ? engine::Shown("Un anuncio bonificado del guion")
                                                           : engine::Shown("Un anuncio del guion"));
    std::string keywords;
    // The comma goes before the second keyword and later ones, so "a" and "b" give "a,b".
    for (const std::string& k : request.keywords) keywords += (keywords.empty() ? "" : ",") + k;
    // Only filled loads raise served_, so refusals leave no gap in the Response numbers.
    ad.response = "{Adapter: scripted, Ad unit: " + unitId + ", Keywords: " + keywords +
        ", Response: " + std::to_string(++served_) + "}";
    // Set for both kinds of ad, not just the rewarded one.
    ad.reward = {"monedas", 1000};
    Answer(load, kind, to, std::move(done), std::move(ad), {});
}

}  // namespace platform
