// SPDX-License-Identifier: MIT
#include "platform/house_ads.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <string_view>

#include "engine/text.h"

namespace platform {

// Answers ad loads with ads built from the showroom's cars, on one worker thread that takes jobs
// strictly in turn. Load runs on the caller's thread and puts everything the answer depends on
// into a job; Work holds that job for the set delay, and Serve turns it into content or an error
// and passes it to Answer. The queue, busy_ and stop_ are shared under mutex_, with wake_ calling
// the worker and idle_ releasing Settle. Settings are read beforehand and stay fixed while the
// worker runs.
HouseAdSettings ReadHouseAdSettings(const char* ads, const char* delay, std::string& warning) {
    HouseAdSettings s;
    warning.clear();
    if (ads && *ads) {
        const std::string_view v = ads;
        if (v == "fill")
            s.fill = HouseAdSettings::Fill::Fill;
        else if (v == "nofill")
            s.fill = HouseAdSettings::Fill::NoFill;
        else if (v == "fail")
            s.fill = HouseAdSettings::Fill::Fail;
        else if (v == "open-fails")
            s.opensFail = true;
        else
            warning = "CINCO_ADS='" + std::string(v) + "' is none of fill, nofill, fail or open-fails; the ads fill";
    }
    if (delay && *delay) {
        const std::string_view v = delay;
        double seconds = -1;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds);
        // The whole text must be a number: "2s" stops at the s and is turned down, as are "31" and
        // "nan", which fails both comparisons.
        if (ec == std::errc{} && end == v.data() + v.size() && seconds >= 0 && seconds <= 30) {
            s.delay = seconds;
        } else {
            if (!warning.empty()) warning += "; ";
            warning +=
                "CINCO_ADS_DELAY='" + std::string(v) + "' is not a number of seconds from 0 to 30; a load takes 0.6 s";
        }
    }
    return s;
}

HouseAds::HouseAds(HouseAdSettings settings, std::vector<HouseAdCar> cars, std::function<HouseAdOffer()> offer)
    : ScreenAdNetwork("house"), settings_(settings), cars_(std::move(cars)), offer_(std::move(offer)) {
    SetOpensFail(settings_.opensFail);
    // Started last, once the settings, cars and queue that Work reads are in place.
    worker_ = std::thread([this] { Work(); });
}

HouseAds::~HouseAds() {
    {
        // Setting stop_ under the lock keeps it from falling between the worker's check and its
        // sleep, where the wake-up would be lost and join would hang.
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void HouseAds::Load(engine::AdKind kind, const std::string& unitId, const engine::AdRequest&,
                    const engine::Component& owner, Loaded done) {
    // The offer is asked here, before the lock, so the worker never calls offer_. With 3 cars
    // next_ gives 0, 1, 2, 0; the empty check avoids a division by zero.
    const std::uint64_t load = Asked(kind);
    Job job{load,
            kind,
            unitId,
            cars_.empty() ? 0 : next_++ % cars_.size(),
            offer_ ? offer_() : HouseAdOffer{},
            engine::AdReturn(owner),
            std::move(done)};
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void HouseAds::Settle() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough, since the job in hand has already left it; busy_ covers that
    // one.
    idle_.wait(lock, [this] { return stop_ || (jobs_.empty() && !busy_); });
}

void HouseAds::Work() {
    const auto delay = std::chrono::duration<double>(settings_.delay);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) break;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // The network's own time to answer; the end of the game cuts it short.
        if (wake_.wait_for(lock, delay, [this] { return stop_; })) break;
        // Serve runs unlocked, so a slow answer blocks neither Load nor the destructor's stop.
        lock.unlock();
        Serve(job);
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

void HouseAds::Serve(Job& job) const {
    using Fill = HouseAdSettings::Fill;
    if (settings_.fill == Fill::Fail) {
        Answer(job.load, job.kind, job.to, std::move(job.done), std::nullopt, {2, "cinco.casa", "Network error."});
        return;
    }
    // With no cars there is nothing to index below, so this also protects cars_[job.car].
    if (settings_.fill == Fill::NoFill || cars_.empty()) {
        Answer(job.load, job.kind, job.to, std::move(job.done), std::nullopt, {3, "cinco.casa", "No fill."});
        return;
    }
    const HouseAdOffer& offer = job.offer;
    // An offer of -1, or an index past the list, falls back to the paint picked in Load.
    const bool forSale = offer.car >= 0 && static_cast<std::size_t>(offer.car) < cars_.size();
    const HouseAdCar& car = cars_[forSale ? static_cast<std::size_t>(offer.car) : job.car];
    engine::AdContent ad;
    // The name alone, capitalised: an article would have to agree with it.
    std::string name = offer.name.empty() ? car.name : offer.name;
    // Only a plain a to z changes: "deportivo" becomes "Deportivo", while an accented first letter
    // keeps its bytes.
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    std::string price;
    if (!forSale) {
        ad.headline = engine::Shown("Tu salón está completo");
        price = engine::Shown("Ya tienes todos los autos.");
    } else {
        ad.headline = engine::Compose("Nuevo en el salón: %s", name);
        price = offer.price > 0 ? engine::Compose("Valor: %d monedas.", offer.price)
                                : std::string(engine::Shown("Tu próximo auto no cuesta nada."));
    }
    // The amount promised here must stay equal to the one in ad.reward.
    ad.body = job.kind == engine::AdKind::Rewarded
        ? engine::Compose("%s Míralo hasta el final y gana %d monedas", price, 1000)
        : engine::Compose("%s ¡Ven a verlo al salón!", price);
    ad.picture = "car";
    ad.tint = car.paint;
    ad.reward = {"monedas", 1000};
    ad.watchSeconds = settings_.watchSeconds;
    ad.response = "{Adapter: house ads, Ad unit: " + job.unitId +
        ", Car: " + std::to_string(forSale ? offer.car : static_cast<std::int32_t>(job.car)) + "}";
    Answer(job.load, job.kind, job.to, std::move(job.done), std::move(ad), {});
}

}  // namespace platform
