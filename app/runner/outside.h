// SPDX-License-Identifier: MIT
#pragma once
// The outside world of a run in a window, kept in its replay, and played back from it.
//
// A window run talks to the real network and the real ads, whose answers come from
// worker threads whenever they come. Kept, each one is held until the start of the next
// frame and let into the game there, and the replay notes it as an input after the
// frame before: which request it answers and how, which load and with what ad, and the
// network's reachability each time it changes. Played back, the same answers go to the
// same requests before the same frames, so the game meets them exactly where it did.
//
// The inputs, after their frame number:
//   red local|datos|ninguna               reachable through a local network, through
//                                         mobile data, or not at all, from now on
//   respuesta 3 ok                        the third request succeeded
//   respuesta 3 falla "TEXT"              it failed, TEXT saying why (a JSON string)
//   anuncio 2 {"headline":...}            the second ad load was filled with that ad
//   anuncio 2 falla {"code":3,...}        it failed with that error
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/runner/dump.h"
#include "app/runner/game.h"
#include "app/runner/headless.h"
#include "app/runner/outside_format.h"
#include "app/runner/replay.h"
#include "engine/ad_screen.h"
#include "engine/services.h"
#include "platform/link_opener.h"

namespace app {

// The real network, the real reachability and the real ads of a window run, kept for its
// replay. The game talks to this in place of the first two; the ads hold their answers.
class KeptWorld final : public engine::HttpClient, public engine::Reachability {
public:
    // `ads` may be null: no ads to keep.
    KeptWorld(engine::HttpClient& http, engine::Reachability& reachability, engine::ScreenAdNetwork* ads);
    KeptWorld(const KeptWorld&) = delete;
    KeptWorld& operator=(const KeptWorld&) = delete;

    // What the replay's start says of this world.
    Replay::World Start() const;
    // Main thread, before the frame after `frame` frames: the reachability as it is now,
    // and every answer that came since the last call, go to the game, each noted in
    // `recorder` as an input after `frame`.
    void LetIn(std::uint64_t frame, Recorder& recorder);

    std::uint64_t Get(const std::string& address, Done done) override;
    void Cancel(std::uint64_t request) override;
    // The reachability as it was let in before this frame: it changes only between frames.
    engine::NetworkReach Current() override { return reach_; }

private:
    struct Arrived {
        std::uint64_t request = 0;
        bool ok = false;
        std::string error;
    };
    struct Inbox {
        std::mutex mutex;
        std::vector<Arrived> arrived;  // guarded by mutex
    };
    struct Pending {
        std::uint64_t real = 0;  // the real client's number
        Done done;
    };
    engine::HttpClient& http_;
    engine::Reachability& reachability_;
    engine::ScreenAdNetwork* ads_;
    engine::NetworkReach reach_;
    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    std::map<std::uint64_t, Pending> pending_;  // main thread
    std::uint64_t next_ = 0;
};

// The ads of a kept world played back: each load waits for the answer its replay gives.
class ReplayedAds final : public engine::ScreenAdNetwork {
public:
    explicit ReplayedAds(const Replay::World& world);
    void Load(engine::AdKind kind, const std::string& unitId, const engine::AdRequest& request,
              const engine::Component& owner, Loaded done) override;
    // False when no load of that number is waiting.
    bool Give(const OutsideInput& answer);

private:
    struct Waiting {
        engine::AdKind kind;
        engine::AdReturn to;
        Loaded done;
    };
    std::map<std::uint64_t, Waiting> waiting_;
};

// A kept world played back: requests and loads wait for the answers of the replay, and
// the reachability is the replay's.
class ReplayedWorld final : public engine::HttpClient, public engine::Reachability {
public:
    explicit ReplayedWorld(const Replay::World& world);
    // Runs one of the kept world's inputs; false, with a warning in the log, when it
    // answers nothing that is waiting.
    bool Run(const OutsideInput& input);

    std::uint64_t Get(const std::string& address, Done done) override;
    void Cancel(std::uint64_t request) override;
    engine::NetworkReach Current() override { return reach_; }
    ReplayedAds& ads() { return ads_; }

private:
    engine::NetworkReach reach_;
    ReplayedAds ads_;
    std::map<std::uint64_t, Done> waiting_;
    std::uint64_t next_ = 0;
};

// The outside world a replay is played back in: the one its window run met, kept in it,
// or the scripted one of a run without a window.
class PlaybackWorld {
public:
    explicit PlaybackWorld(const Replay& replay);
    void Lend(GameSetup& setup);
    void Show(DumpConfig& dump);
    ReplayedWorld* kept() { return kept_ ? &*kept_ : nullptr; }

private:
    HeadlessWorld scripted_;
    std::optional<ReplayedWorld> kept_;
};

}  // namespace app
