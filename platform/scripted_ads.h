// SPDX-License-Identifier: MIT
#pragma once
// The headless run's and the tests' ad network: it fills or refuses each load as the
// script last said, answers in the next frame, and shows its ads on the engine's ad
// screen like the desktop's house ads. Nothing leaves the process.
#include <string>

#include "engine/ad_screen.h"

namespace platform {

class ScriptedAds final : public engine::ScreenAdNetwork {
public:
    enum class Outcome { Fill, NoFill, Fail };
    ScriptedAds() : ScreenAdNetwork("scripted") {}

    // Every load from now on ends that way. `text` is the headline of the ads filled, or
    // the message of the failure; empty: the usual one.
    void SetOutcome(Outcome outcome, std::string text = {});

    void Load(engine::AdKind kind, const std::string& unitId, const engine::AdRequest& request,
              const engine::Component& owner, Loaded done) override;

private:
    Outcome outcome_ = Outcome::Fill;
    std::string text_;
    int served_ = 0;
};

}  // namespace platform
