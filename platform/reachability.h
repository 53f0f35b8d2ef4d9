// SPDX-License-Identifier: MIT
#pragma once
// Whether the machine has a way out to a network, from its interfaces and its routes: an
// interface that is up and running with an address other than a loopback one, and a
// default route (IPv4 or IPv6) through it. A worker thread reads them every two seconds;
// the game reads the latest answer and never waits for one.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/services.h"

namespace platform {

// One network interface as getifaddrs tells of it, its addresses gathered.
struct NetInterface {
    std::string name;
    bool up = false;  // up and running
    bool loopback = false;
    bool ipv4 = false;  // has an IPv4 address
    bool ipv6 = false;  // has an IPv6 address that is neither loopback nor link-local
};

// The decision, from the interfaces and the text of /proc/net/route and
// /proc/net/ipv6_route. Mobile data is an interface named as modems are (wwan, ppp,
// rmnet); any other is a local network.
engine::NetworkReach DecideReach(const std::vector<NetInterface>& interfaces, std::string_view ipv4Routes,
                                 std::string_view ipv6Routes);

// The machine's interfaces now.
std::vector<NetInterface> ReadInterfaces();
// The machine's reachability now (reads the system; for the worker and for start-up).
engine::NetworkReach ReadReach();

class SystemReachability final : public engine::Reachability {
public:
    // Reads once at once, so the first question already has an answer.
    SystemReachability();
    ~SystemReachability() override;
    SystemReachability(const SystemReachability&) = delete;
    SystemReachability& operator=(const SystemReachability&) = delete;

    engine::NetworkReach Current() override { return state_.load(); }

private:
    std::atomic<engine::NetworkReach> state_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;  // under mutex_
    std::thread thread_;
};

}  // namespace platform
