// SPDX-License-Identifier: MIT
#pragma once
// The outside world of a run without a window: the links it opens are written down for the
// dump, and its ads and its network are the ones its script describes. The headless run,
// the simulator's races and the tests all lend the game this one set.
#include "app/runner/dump.h"
#include "app/runner/game.h"
#include "platform/link_opener.h"
#include "platform/scripted_ads.h"
#include "platform/scripted_network.h"

namespace app {

struct HeadlessWorld {
    platform::RecordingLinkOpener links;
    platform::ScriptedAds ads;
    platform::ScriptedNetwork network;

    // The services a game started from `setup` talks to.
    void Lend(GameSetup& setup) {
        setup.links = &links;
        setup.ads = &ads;
        setup.http = &network;
        setup.reachability = &network;
    }
    // What the dump shows of them.
    void Show(DumpConfig& dump) {
        dump.links = &links;
        dump.ads = &ads;
        dump.network = &network;
    }
};

}  // namespace app
