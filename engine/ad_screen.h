// SPDX-License-Identifier: MIT
#pragma once
// The engine's own full-screen ad: the ads of the desktop's house network and of the
// driver's scripted one are shown here. The engine holds the ad on show as widgets of a
// canvas of its own, over every other canvas: the front end draws it like any widget,
// and a touch reaches its close button through the one hit-test, while nothing of the
// game under it can be touched. The game's time stands still while it shows and comes
// back to where it was when it closes; a rewarded ad counts down to its reward at real
// time, on the screen.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads.h"
#include "engine/object.h"

namespace engine {

class Label;

// What one house or scripted ad shows.
struct AdContent {
    std::string headline;
    std::string body;
    std::string picture;  // a sprite of the front end's, tinted; empty: none
    Color tint{1, 1, 1, 1};
    std::string response;    // its response information, for the log
    AdReward reward;         // rewarded ads only
    float watchSeconds = 5;  // rewarded ads: real seconds of watching to the reward
};

// What the ads of one network have done, shared by the network, its ads and their
// screens, so that none of them outlives what it writes to. Main thread only.
struct AdLedger {
    AdReport report;
    bool failOpens = false;     // every show fails to open
    bool failNextOpen = false;  // the next show fails to open
};

class AdScreen : public Component {
public:
    // Shown in the dump.
    std::string kind;
    std::string headline;
    float secondsLeft = 0;  // to the reward; 0 for an interstitial
    bool rewardEarned = false;
    float timeScaleBefore = 1;  // given back on closing

    struct Hooks {
        std::function<void()> earned;  // the countdown ran out
        std::function<void()> closed;
    };

    static void Describe(TypeBuilder<AdScreen>& t);
    void OnFrame() override;
    // The close button. Early on a rewarded ad, the reward never comes.
    void Close();
    // The rest of the countdown at once: a script's viewer who sat it out.
    void WatchToTheEnd();

    // Puts the ad over the game and stops the game's time. Null, and nothing changes,
    // when another ad is on show already.
    static AdScreen* Open(Engine& engine, AdKind kind, const AdContent& content, Hooks hooks);
    // The ad on show in that engine, if any.
    static AdScreen* Showing(const Engine& engine);

private:
    void Earn();
    void ShowCountdown();

    Hooks hooks_;
    Ref<Label> countdown_;
    double lastReal_ = 0;
    int shownSeconds_ = -1;
    bool rewarded_ = false;
    bool closing_ = false;
};

// An ad shown on the AdScreen.
class ScreenAd final : public Ad {
public:
    ScreenAd(AdKind kind, AdContent content, AdReturn to, std::shared_ptr<AdLedger> ledger);
    ~ScreenAd() override;
    std::string ResponseInfo() const override { return content_.response; }
    bool CanShow() const override { return !shown_; }
    void Show(Rewarded onReward) override;
    const AdContent& content() const { return content_; }

private:
    void FailToOpen(const std::string& why);
    AdContent content_;
    AdReturn to_;
    std::shared_ptr<AdLedger> ledger_;
    bool shown_ = false;
};

// What the engine's own networks share: the ledger, and the answer of a load.
class ScreenAdNetwork : public AdNetwork {
public:
    explicit ScreenAdNetwork(std::string service);
    // The engine's own networks are ready at once, and say so in the next frame.
    void Initialize(const Component& owner, std::function<void()> done) override;
    AdReport Report() const override { return ledger_->report; }
    // Every show from now on fails to open, or only the next one.
    void SetOpensFail(bool fail) { ledger_->failOpens = fail; }
    void FailNextOpen() { ledger_->failNextOpen = true; }
    bool opensFail() const { return ledger_->failOpens; }

    // The answer of one load, as the network gave it.
    struct Answered {
        std::uint64_t load = 0;  // the network's loads, counted from 1
        AdKind kind = AdKind::Interstitial;
        std::optional<AdContent> content;  // none: it failed with `error`
        AdError error;
    };
    // From now on the answers of loads wait, in the order they came, until the main
    // thread lets them in with LetIn() at the start of a frame: a run that keeps its
    // replay notes the frame each one came in.
    void HoldAnswers();
    // Main thread: the answers held so far go on to the game's mailbox, in the order they
    // came, and are returned.
    std::vector<Answered> LetIn();

protected:
    // Main thread: counts a load asked for, and returns its number.
    std::uint64_t Asked(AdKind kind);
    // From any thread: answers load number `load`, filled with `content` or failed with
    // `error`. The ad itself is made on the main thread, when the answer is delivered.
    void Answer(std::uint64_t load, AdKind kind, const AdReturn& to, Loaded done, std::optional<AdContent> content,
                AdError error) const;

private:
    struct Held;
    std::shared_ptr<AdLedger> ledger_;
    std::shared_ptr<Held> held_;  // none until HoldAnswers
    std::uint64_t loads_ = 0;
};

}  // namespace engine
