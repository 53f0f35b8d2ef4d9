// SPDX-License-Identifier: MIT
#include "platform/reachability.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace platform {

namespace {

// Tells whether the machine has a way out to the network, and whether it is a modem, without
// sending anything. ReadReach gathers the interfaces and the kernel's two route tables, and
// DecideReach matches default routes to interfaces able to carry them. SystemReachability does
// this once while being built, then its thread repeats it every kRefresh and stores the result in
// state_ until the destructor sets stop_.
constexpr unsigned kRouteUp = 0x0001;      // RTF_UP
constexpr unsigned kRouteReject = 0x0200;  // RTF_REJECT
constexpr auto kRefresh = std::chrono::seconds(2);

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

bool IsModem(std::string_view name) {
    // The kind is judged by the device name's prefix alone: "ppp0" counts as carrier data, "eth0"
    // does not.
    return StartsWith(name, "wwan") || StartsWith(name, "wwp") || StartsWith(name, "ppp") || StartsWith(name, "rmnet");
}

unsigned Hex(const std::string& word) {
    try {
        // Text that is no hex number gives 0, which lacks the up flag, so its route is passed
        // over.
        return static_cast<unsigned>(std::stoul(word, nullptr, 16));
    } catch (...) { return 0; }
}

// The interfaces that a default route goes out through, of one table.
std::vector<std::string> DefaultRoutes4(std::string_view table) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...; the first line names them.
    std::vector<std::string> out;
    std::istringstream in{std::string(table)};
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string iface, destination, gateway, flags, refs, use, metric, mask;
        if (!(words >> iface >> destination >> gateway >> flags >> refs >> use >> metric >> mask)) continue;
        const unsigned f = Hex(flags);
        if (destination == "00000000" && mask == "00000000" && (f & kRouteUp) && !(f & kRouteReject))
            out.push_back(iface);
    }
    return out;
}

std::vector<std::string> DefaultRoutes6(std::string_view table) {
    // destination, its prefix length, source, its prefix length, next hop, metric,
    // references, use, flags, device; no header line.
    std::vector<std::string> out;
    std::istringstream in{std::string(table)};
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string destination, length, source, sourceLength, hop, metric, refs, use, flags, device;
        if (!(words >> destination >> length >> source >> sourceLength >> hop >> metric >> refs >> use >> flags >>
              device))
            continue;
        const unsigned f = Hex(flags);
        if (destination == std::string(32, '0') && length == "00" && (f & kRouteUp) && !(f & kRouteReject))
            out.push_back(device);
    }
    return out;
}

std::string ReadAll(const char* path) {
    // A table that cannot be opened reads as empty text, which means no default route for that
    // family.
    std::ifstream f(path);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace

engine::NetworkReach DecideReach(const std::vector<NetInterface>& interfaces, std::string_view ipv4Routes,
                                 std::string_view ipv6Routes) {
    // The member pointer picks the address family, so a route counts only if its interface has an
    // address of the same kind.
    auto usable = [&](const std::string& name, bool NetInterface::*family) -> const NetInterface* {
        for (const NetInterface& i : interfaces)
            if (i.name == name && i.up && !i.loopback && i.*family) return &i;
        return nullptr;
    };
    const NetInterface* way = nullptr;
    // The first usable route in table order wins and metrics are not compared; IPv6 is tried only
    // when IPv4 gave nothing.
    for (const std::string& name : DefaultRoutes4(ipv4Routes))
        if (!way) way = usable(name, &NetInterface::ipv4);
    for (const std::string& name : DefaultRoutes6(ipv6Routes))
        if (!way) way = usable(name, &NetInterface::ipv6);
    if (!way) return engine::NetworkReach::NotReachable;
    return IsModem(way->name) ? engine::NetworkReach::ViaCarrierData : engine::NetworkReach::ViaLocalArea;
}

std::vector<NetInterface> ReadInterfaces() {
    std::vector<NetInterface> out;
    ifaddrs* list = nullptr;
    // A failure leaves the list empty, which DecideReach reports as not reachable.
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        NetInterface* i = nullptr;
        // getifaddrs lists an interface once per address, so entries of one name are merged: eth0
        // with an IPv4 and an IPv6 entry becomes one item with both flags set.
        for (NetInterface& known : out)
            if (known.name == a->ifa_name) i = &known;
        if (!i) {
            out.push_back({a->ifa_name});
            i = &out.back();
        }
        // Running is asked for as well as up, since an enabled interface may have no link.
        i->up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        i->loopback = a->ifa_flags & IFF_LOOPBACK;
        // An entry may carry no address; its flags are already noted.
        if (!a->ifa_addr) continue;
        if (a->ifa_addr->sa_family == AF_INET) i->ipv4 = true;
        if (a->ifa_addr->sa_family == AF_INET6) {
            sockaddr_in6 six{};
            std::memcpy(&six, a->ifa_addr, sizeof six);
            const in6_addr& ip = six.sin6_addr;
            // Link-local addresses reach no further than the local link, so they do not make IPv6
            // usable.
            if (!IN6_IS_ADDR_LOOPBACK(&ip) && !IN6_IS_ADDR_LINKLOCAL(&ip)) i->ipv6 = true;
        }
    }
    freeifaddrs(list);
    return out;
}

engine::NetworkReach ReadReach() {
    return DecideReach(ReadInterfaces(), ReadAll("/proc/net/route"), ReadAll("/proc/net/ipv6_route"));
}

// The first reading is taken before the thread starts, so state_ holds a real answer from the
// outset.
SystemReachability::SystemReachability() : state_(ReadReach()) {
    thread_ = std::thread([this] {
        std::unique_lock<std::mutex> lock(mutex_);
        // wait_for gives false when the time runs out, which leads to another reading, and true
        // once stop_ is set, which ends the thread without waiting out the interval.
        while (!wake_.wait_for(lock, kRefresh, [this] { return stop_; })) {
            // Unlocked while reading, so the destructor can set stop_ meanwhile; the next wait
            // checks it before sleeping.
            lock.unlock();
            state_.store(ReadReach());
            lock.lock();
        }
    });
}

SystemReachability::~SystemReachability() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

}  // namespace platform
