// SPDX-License-Identifier: MIT
#pragma once
// The advertising network as the game sees it: full-screen ads of two kinds, loaded for
// an ad unit with a request, then shown. Whatever serves them (a phone's ad network, the
// desktop's house ads, the driver's scripted ads, or nothing at all) answers through the
// engine's mailbox: every answer and notification runs on the main thread at the start
// of a frame, in the order it came, and none reaches a component that is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/handle.h"

namespace engine {

class Component;
class Engine;
class Mailbox;

enum class AdKind : std::uint8_t { Interstitial, Rewarded };
const char* AdKindName(AdKind kind);  // "interstitial", "rewarded"

struct AdRequest {
    std::vector<std::string> keywords;
};

// What went wrong with a load or a show, as the network tells it.
struct AdError {
    int code = 0;
    std::string domain;
    std::string message;
    std::string Text() const;  // "Code: 3, Domain: ..., Message: No fill."
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// Where the answers for one component go: its handle and its engine's mailbox, both
// taken on the main thread, so that a worker never touches the component itself.
class AdReturn {
public:
    AdReturn() = default;
    explicit AdReturn(const Component& owner);
    // From any thread: `answer` runs on the main thread unless the owner is gone by then.
    void Post(std::function<void()> answer) const;
    // Main thread: the game of the owner; null for an empty one.
    Engine* engine() const { return engine_; }

private:
    Mailbox* mailbox_ = nullptr;
    Engine* engine_ = nullptr;
    Handle owner_;
};

// One loaded ad. Its owner sets the handlers below; each runs on the main thread from
// the mailbox, never inside a call of the owner's, so a handler may let the ad go.
class Ad {
public:
    using Rewarded = std::function<void(const AdReward&)>;
    explicit Ad(AdKind kind) : kind_(kind) {}
    virtual ~Ad() = default;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    AdKind kind() const { return kind_; }
    // Who filled it, as text, for the log.
    virtual std::string ResponseInfo() const = 0;
    // An ad shows once.
    virtual bool CanShow() const = 0;
    // Full screen, over the game. A rewarded ad calls `onReward` once it has been
    // watched to the end; closed early, it never does. An interstitial ignores it.
    virtual void Show(Rewarded onReward = {}) = 0;

    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToOpen;

private:
    AdKind kind_;
};

// What a network has done so far, for the state dump.
struct AdReport {
    struct Kind {
        int loads = 0;  // asked for
        int filled = 0;
        int failed = 0;
        int ready = 0;  // filled, still held by someone and not shown yet
    };
    std::string service = "none";
    Kind interstitial, rewarded;
    int opened = 0, failedToOpen = 0, closed = 0, rewards = 0;
    Kind& Of(AdKind kind) { return kind == AdKind::Interstitial ? interstitial : rewarded; }
};

class AdNetwork {
public:
    // Success: an ad and no error (null). Failure: no ad, and the error.
    using Loaded = std::function<void(std::unique_ptr<Ad> ad, const AdError* error)>;
    virtual ~AdNetwork() = default;
    // Main thread. `done` runs on the main thread in a later frame, unless `owner` is gone.
    virtual void Initialize(const Component& owner, std::function<void()> done) = 0;
    virtual void Load(AdKind kind, const std::string& unitId, const AdRequest& request, const Component& owner,
                      Loaded done) = 0;
    // Waits until every load asked for so far has been answered into the mailbox: for
    // scripts and tests, which want the answer in the next frame whatever the latency.
    virtual void Settle() {}
    virtual AdReport Report() const = 0;
};

// No ad network at all: every load fails plainly, and the first to be asked says so
// once in the log.
class NullAdNetwork final : public AdNetwork {
public:
    void Initialize(const Component& owner, std::function<void()> done) override;
    void Load(AdKind kind, const std::string& unitId, const AdRequest& request, const Component& owner,
              Loaded done) override;
    AdReport Report() const override { return report_; }

private:
    AdReport report_;
    bool told_ = false;
};

// The network of the engine's services; the null one when there is none.
AdNetwork& AdsOf(Engine& engine);

}  // namespace engine
