// SPDX-License-Identifier: MIT
#pragma once
// The desktop's ad network. A desktop player has no phone ad network, so the game shows
// its own house ads: the next car of the showroom the player does not own yet, by its
// name, in its paint, at the price the showroom asks. A load takes a short while on a worker thread, as a network's would, and its
// answer comes back through the mailbox; the ads show on the engine's ad screen.
//
// Set with two variables, so that every answer can be seen:
//   CINCO_ADS=fill|nofill|fail|open-fails   fill (the default); no ad to give; the
//                                           network fails; filled, but no show opens
//   CINCO_ADS_DELAY=SECONDS                 how long a load takes (0.6 by default, 0 to 30)
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ad_screen.h"

namespace platform {

struct HouseAdSettings {
    enum class Fill { Fill, NoFill, Fail };
    Fill fill = Fill::Fill;
    bool opensFail = false;
    double delay = 0.6;      // seconds a load takes
    float watchSeconds = 5;  // a rewarded ad's countdown to its reward
};

// Reads the two variables' values (null: not set). A value it does not know leaves the
// default and is told in `warning`.
HouseAdSettings ReadHouseAdSettings(const char* ads, const char* delay, std::string& warning);

struct HouseAdCar {
    std::string name;  // "deportivo", shown as "Deportivo" when the offer names none
    engine::Color paint;
};

// What the showroom offers at the moment of a load.
struct HouseAdOffer {
    std::int32_t car = -1;  // the first car not owned; -1: every car is
    std::string name;       // its name, as the showroom shows it
    std::int32_t price = 0;
};

class HouseAds final : public engine::ScreenAdNetwork {
public:
    // `offer` is asked on the main thread, at each load: the car to show and its price.
    HouseAds(HouseAdSettings settings, std::vector<HouseAdCar> cars, std::function<HouseAdOffer()> offer);
    // Stops the worker at once, a load in flight unanswered.
    ~HouseAds() override;
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    void Load(engine::AdKind kind, const std::string& unitId, const engine::AdRequest& request,
              const engine::Component& owner, Loaded done) override;
    void Settle() override;

private:
    struct Job {
        std::uint64_t load;
        engine::AdKind kind;
        std::string unitId;
        std::size_t car;  // whose paint, when every car is owned
        HouseAdOffer offer;
        engine::AdReturn to;
        Loaded done;
    };
    void Work();
    void Serve(Job& job) const;

    const HouseAdSettings settings_;
    const std::vector<HouseAdCar> cars_;
    const std::function<HouseAdOffer()> offer_;
    std::size_t next_ = 0;  // main thread: the paint of the next load once every car is owned

    std::mutex mutex_;
    std::condition_variable wake_;  // a job, or the stop
    std::condition_variable idle_;  // every job answered
    std::deque<Job> jobs_;          // guarded by mutex_
    bool busy_ = false;             // guarded by mutex_
    bool stop_ = false;             // guarded by mutex_
    std::thread worker_;
};

}  // namespace platform
