// SPDX-License-Identifier: MIT
#include "engine/ad_screen.h"

#include <cmath>
#include <mutex>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui.h"

namespace engine {

namespace {

constexpr Color kVeil{0.02f, 0.03f, 0.08f, 0.96f};
constexpr Color kCard{0.1f, 0.14f, 0.28f, 1};
constexpr Color kQuiet{0.72f, 0.77f, 0.88f, 1};
constexpr Color kGold{1, 0.8f, 0.12f, 1};
constexpr Color kCyan{0.4f, 0.85f, 1, 1};
// Over every canvas of the game's scenes.
constexpr std::int32_t kOverEverything = 1000;

// A widget at (x, y) from its parent's anchor point, which is also its own pivot.
Object* Widget(Engine& e, const char* name, Object* parent, Vec2 anchor, Vec2 at, Vec2 size) {
    // With both anchor corners on one point, sizeDelta is the widget's plain size, and offsets
    // from the right or top edge are negative: the close button, at anchor {1, 1} and {-40, -40},
    // has its top right corner 40 units in from the root's.
    Object* o = e.CreateObject(name, parent);
    auto* r = o->AddComponent<UiRect>();
    r->anchorMin = r->anchorMax = r->pivot = anchor;
    r->anchoredPosition = at;
    r->sizeDelta = size;
    return o;
}

Label* Text(Engine& e, const char* name, Object* parent, Vec2 anchor, Vec2 at, Vec2 size, const std::string& text,
            float fontSize, Color color, bool bold = false) {
    auto* l = Widget(e, name, parent, anchor, at, size)->AddComponent<Label>();
    l->text = text;
    l->fontSize = fontSize;
    l->color = color;
    l->bold = bold;
    return l;
}

}  // namespace

// The close button made in Open finds its handler by the strings "AdScreen" and "Close", so
// renaming the method here means changing them there too.
void AdScreen::Describe(TypeBuilder<AdScreen>& t) {
    t.field("kind", &AdScreen::kind);
    t.field("headline", &AdScreen::headline);
    t.field("secondsLeft", &AdScreen::secondsLeft);
    t.field("rewardEarned", &AdScreen::rewardEarned);
    t.field("timeScaleBefore", &AdScreen::timeScaleBefore);
    t.method("Close", &AdScreen::Close);
}

// A screen already closing does not count, so the next ad can open even while the old object is
// still among the engine's objects.
AdScreen* AdScreen::Showing(const Engine& engine) {
    AdScreen* found = nullptr;
    engine.ForEachObject([&](Object* o) {
        if (auto* s = o->GetComponent<AdScreen>(); s && !s->closing_) found = s;
        return found != nullptr;
    });
    return found;
}

AdScreen* AdScreen::Open(Engine& e, AdKind kind, const AdContent& content, Hooks hooks) {
    // Nothing has been created yet and the hooks are dropped uncalled; ScreenAd::Show turns the
    // null into a failure to open.
    if (Showing(e)) return nullptr;
    Object* root = e.CreateObject("Anuncio");
    // A scene load under it (the race's way back to the menu) leaves it on the screen.
    e.KeepAcrossLoads(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kOverEverything;
    auto* screen = root->AddComponent<AdScreen>();
    screen->kind = AdKindName(kind);
    screen->rewarded_ = kind == AdKind::Rewarded;
    screen->headline = content.headline;
    screen->hooks_ = std::move(hooks);
    // Counting starts from now, or the first OnFrame would take off time that passed before the ad
    // was up.
    screen->lastReal_ = e.realTime();
    // Read before the scale goes to zero below. A game already paused at 0 therefore stays paused
    // after Close.
    screen->timeScaleBefore = e.timeScale();

    // The veil takes every touch that misses the ad's own button.
    Object* veil = e.CreateObject("FondoAnuncio", root);
    auto* fill = veil->AddComponent<UiRect>();
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    fill->sizeDelta = {0, 0};
    veil->AddComponent<Image>()->color = kVeil;

    Object* card = Widget(e, "TarjetaAnuncio", root, {0.5f, 0.5f}, {0, -20}, {1500, 860});
    auto* back = card->AddComponent<Image>();
    back->color = kCard;
    back->sprite = "rounded";
    Text(e, "MarcaAnuncio", card, {0, 1}, {40, -24}, {260, 56}, "Anuncio", 30, kQuiet)->alignment = "left";
    Text(e, "TituloAnuncio", card, {0.5f, 1}, {0, -90}, {1400, 120}, content.headline, 64, kGold, true);
    if (!content.picture.empty()) {
        auto* picture = Widget(e, "ImagenAnuncio", card, {0.5f, 0.5f}, {0, 40}, {700, 330})->AddComponent<Image>();
        picture->sprite = content.picture;
        picture->color = content.tint;
        picture->raycastTarget = false;
    }
    Text(e, "TextoAnuncio", card, {0.5f, 0}, {0, 190}, {1400, 90}, content.body, 44, {1, 1, 1, 1});
    // The caption stays empty on an ad without a reward; otherwise ShowCountdown and Earn write
    // it.
    screen->countdown_ = Text(e, "CuentaAnuncio", card, {0.5f, 0}, {0, 80}, {1400, 80}, "", 40, kCyan, true);

    Object* close = Widget(e, "CerrarAnuncio", root, {1, 1}, {-40, -40}, {130, 130});
    auto* disc = close->AddComponent<Image>();
    disc->sprite = "circle";
    disc->color = {0, 0, 0, 0.65f};
    close->AddComponent<Button>()->onClick.push_back({root, "AdScreen", "Close", {}});
    Text(e, "TextoCerrarAnuncio", close, {0.5f, 0.5f}, {0, 4}, {110, 110}, "×", 80, {1, 1, 1, 1}, true);

    if (screen->rewarded_) {
        // A watch time of zero or less earns the reward right here, before Open returns, so its
        // handler is posted ahead of the opened one.
        screen->secondsLeft = std::max(content.watchSeconds, 0.0f);
        screen->ShowCountdown();
    }
    e.SetTimeScale(0);
    return screen;
}

// Runs on real time, because the screen itself has set the time scale to 0. The clock reading is
// renewed even on frames that count nothing. A long frame cannot overshoot: 1.5 s left and 2 s
// gone gives 0, and the reward is earned.
void AdScreen::OnFrame() {
    const double now = object().engine().realTime();
    const auto seconds = static_cast<float>(now - lastReal_);
    lastReal_ = now;
    if (closing_ || !rewarded_ || rewardEarned) return;
    secondsLeft = std::max(0.0f, secondsLeft - seconds);
    ShowCountdown();
}

void AdScreen::ShowCountdown() {
    if (secondsLeft <= 0) {
        Earn();
        return;
    }
    // The caption changes once a second, not every frame.
    const int whole = static_cast<int>(std::ceil(secondsLeft));
    if (whole == shownSeconds_) return;
    shownSeconds_ = whole;
    if (auto* l = countdown_.get()) l->text = "Recompensa en " + std::to_string(whole) + " s";
}

// Reached from the countdown and from WatchToTheEnd. The flag is set before the hook runs, so a
// reward is given once per screen. The screen stays up until Close.
void AdScreen::Earn() {
    if (rewardEarned) return;
    rewardEarned = true;
    secondsLeft = 0;
    if (auto* l = countdown_.get()) l->text = "¡Recompensa lista! Ya puedes cerrar el anuncio";
    if (hooks_.earned) hooks_.earned();
}

// Skips what is left of the wait but takes the same path as a full countdown; it does not close
// the screen.
void AdScreen::WatchToTheEnd() {
    if (closing_ || !rewarded_) return;
    secondsLeft = 0;
    Earn();
}

// Closing before the countdown ends calls closed without earned. The flag goes up first, so a
// second press cannot restore the time scale or report again. hooks_ is still read after Destroy,
// so the component has to outlive that call.
void AdScreen::Close() {
    if (closing_) return;
    closing_ = true;
    Engine& e = object().engine();
    e.SetTimeScale(timeScaleBefore);
    e.Destroy(&object());
    if (hooks_.closed) hooks_.closed();
}

// ---- the ad ------------------------------------------------------------------------

ScreenAd::ScreenAd(AdKind kind, AdContent content, AdReturn to, std::shared_ptr<AdLedger> ledger)
    : Ad(kind), content_(std::move(content)), to_(to), ledger_(std::move(ledger)) {
    // The ready count covers ads loaded and not yet shown: one up here, one down at the first Show
    // or, failing that, in the destructor.
    ++ledger_->report.Of(kind).ready;
}

ScreenAd::~ScreenAd() {
    if (!shown_) --ledger_->report.Of(kind()).ready;
}

void ScreenAd::FailToOpen(const std::string& why) {
    // The count changes at once, while the handler is copied into the post and so does not need
    // this ad to be alive when it runs.
    ++ledger_->report.failedToOpen;
    to_.Post([handler = failedToOpen, error = AdError{1, "cinco.ads", why}] {
        if (handler) handler(error);
    });
}

void ScreenAd::Show(Rewarded onReward) {
    if (shown_) return FailToOpen("The ad has been shown already.");
    // Set before anything can fail, so an ad is spent by its first Show even if that one did not
    // open; a retry needs a newly loaded ad.
    shown_ = true;
    --ledger_->report.Of(kind()).ready;
    // failOpens holds for every ad until it is cleared elsewhere, while failNextOpen is used up by
    // this one.
    if (ledger_->failOpens || ledger_->failNextOpen) {
        ledger_->failNextOpen = false;
        return FailToOpen("The ad could not be shown.");
    }
    // The handlers as they stand now go with the screen: the ad itself may be let go
    // while it shows.
    AdScreen::Hooks hooks;
    // The ledger counts the closing immediately; the game's handler waits its turn in the post.
    hooks.closed = [to = to_, ledger = ledger_, handler = closed] {
        ++ledger->report.closed;
        to.Post([handler] {
            if (handler) handler();
        });
    };
    if (kind() == AdKind::Rewarded)
        hooks.earned = [to = to_, ledger = ledger_, onReward = std::move(onReward), reward = content_.reward] {
            ++ledger->report.rewards;
            to.Post([onReward, reward] {
                if (onReward) onReward(reward);
            });
        };
    // The engine is checked first because Open takes a reference to it. On failure the hooks go
    // unused, so neither closed nor earned follows.
    if (!to_.engine() || !AdScreen::Open(*to_.engine(), kind(), content_, std::move(hooks)))
        return FailToOpen("Another ad is on show.");
    ++ledger_->report.opened;
    to_.Post([handler = opened] {
        if (handler) handler();
    });
}

// ---- the networks' share -------------------------------------------------------------

ScreenAdNetwork::ScreenAdNetwork(std::string service) : ledger_(std::make_shared<AdLedger>()) {
    // Each ad shares this ledger, so its counts still have a home if the ad outlives the network.
    ledger_->report.service = std::move(service);
}

// Answers kept back until LetIn, each with all that Deliver needs. The mutex guards the letters,
// not the held_ pointer, so holding should be switched on before loads are under way.
struct ScreenAdNetwork::Held {
    struct Letter {
        Answered answered;
        AdReturn to;
        Loaded done;
    };
    std::mutex mutex;
    std::vector<Letter> letters;  // guarded by mutex
};

void ScreenAdNetwork::Initialize(const Component& owner, std::function<void()> done) {
    // Nothing needs setting up, yet done is still posted rather than called from inside this
    // function.
    AdReturn(owner).Post(std::move(done));
}

std::uint64_t ScreenAdNetwork::Asked(AdKind kind) {
    ++ledger_->report.Of(kind).loads;
    return ++loads_;
}

void ScreenAdNetwork::HoldAnswers() {
    // A repeated call keeps the letters already waiting.
    if (!held_) held_ = std::make_shared<Held>();
}

namespace {
void Deliver(const std::shared_ptr<AdLedger>& ledger, const AdReturn& to, AdNetwork::Loaded done,
             ScreenAdNetwork::Answered answered) {
    // Counting and building the ad both happen inside the posted function, so an answer still held
    // is neither filled nor failed. The caller gets an ad or an error, never both.
    to.Post([kind = answered.kind, to, ledger, done = std::move(done), content = std::move(answered.content),
             error = std::move(answered.error)] {
        if (!content) {
            ++ledger->report.Of(kind).failed;
            done(nullptr, &error);
            return;
        }
        ++ledger->report.Of(kind).filled;
        done(std::make_unique<ScreenAd>(kind, *content, to, ledger), nullptr);
    });
}
}  // namespace

void ScreenAdNetwork::Answer(std::uint64_t load, AdKind kind, const AdReturn& to, Loaded done,
                             std::optional<AdContent> content, AdError error) const {
    Answered answered{load, kind, std::move(content), std::move(error)};
    if (held_) {
        const std::lock_guard<std::mutex> lock(held_->mutex);
        held_->letters.push_back({std::move(answered), to, std::move(done)});
        return;
    }
    Deliver(ledger_, to, std::move(done), std::move(answered));
}

// Hands over the waiting answers in the order they came and returns copies of them. Holding stays
// on: later answers wait for the next call.
std::vector<ScreenAdNetwork::Answered> ScreenAdNetwork::LetIn() {
    std::vector<Answered> out;
    if (!held_) return out;
    std::vector<Held::Letter> letters;
    {
        const std::lock_guard<std::mutex> lock(held_->mutex);
        // The swap keeps the lock short, so Deliver runs without it and an answer arriving
        // meanwhile goes into the emptied list.
        letters.swap(held_->letters);
    }
    for (Held::Letter& l : letters) {
        // Copied before the next line moves the answer's contents away.
        out.push_back(l.answered);
        Deliver(ledger_, l.to, std::move(l.done), std::move(l.answered));
    }
    return out;
}

}  // namespace engine
