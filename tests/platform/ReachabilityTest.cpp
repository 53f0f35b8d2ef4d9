// SPDX-License-Identifier: MIT
// Reachability from the interfaces and the routing tables, as the kernel lists them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/reachability.h"

namespace {

using engine::NetworkReach;
using platform::NetInterface;

// Feeds DecideReach made-up interfaces together with routing tables written as text in the
// kernel's layout, so the result does not depend on the machine's own network. A way out takes two
// things that agree: a default route in either table, and an interface of that name that is up
// with a usable address. Each case breaks or varies one part of that pair.
constexpr const char* kCabecera =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// A default route out of eth0, and the local subnet.
const std::string kRutaEth0 = std::string(kCabecera) +
    "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
    "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
// Has the subnet's row but no default route, which is enough to reach neighbours and nothing
// beyond.
const std::string kSoloSubred = std::string(kCabecera) + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
const std::string kRutaModem = std::string(kCabecera) + "wwan0\t00000000\t0100000A\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
// The kernel's own unreachable default on lo, which every machine with IPv6 lists.
constexpr const char* kRechazo6 = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                  "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
// A real IPv6 default: it leaves through eth0, where the kernel's refusing entry names lo.
constexpr const char* kDefecto6 = "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
                                  "fd000000000000000000000000000001 00000400 00000002 00000000 00000003     eth0\n";

TEST(Alcance, ADefaultRouteThroughAnInterfaceThatIsUpWithAnAddress) {
    const NetInterface lo{"lo", true, true, true, false};
    const NetInterface eth{"eth0", true, false, true, true};
    // Differs from eth only in its first flag, so the case that uses it fails for that reason
    // alone.
    const NetInterface ethCaida{"eth0", false, false, true, true};
    const NetInterface ethSoloEnlace{"eth0", true, false, false, false};  // fe80:: only
    const NetInterface modem{"wwan0", true, false, true, false};
    struct Case {
        const char* what;
        std::vector<NetInterface> interfaces;
        std::string v4, v6;
        NetworkReach want;
    };
    // The cases that turn on the IPv4 table carry the refusing IPv6 entry too. Since lo is up and
    // has an address, taking that entry for a route would make even the loopback-only case
    // reachable. In the case where no interface matches, both tables point to eth0 but only lo is
    // listed. Empty texts stand for unreadable tables and must give NotReachable.
    const Case cases[] = {
        {"a wired or wireless network", {lo, eth}, kRutaEth0, kRechazo6, NetworkReach::ViaLocalArea},
        {"mobile data", {lo, modem}, kRutaModem, kRechazo6, NetworkReach::ViaCarrierData},
        {"the interface of the route is down", {lo, ethCaida}, kRutaEth0, kRechazo6, NetworkReach::NotReachable},
        {"only the local subnet, no way out", {lo, eth}, kSoloSubred, kRechazo6, NetworkReach::NotReachable},
        {"only the loopback", {lo}, kCabecera, kRechazo6, NetworkReach::NotReachable},
        {"an IPv6 default route", {lo, eth}, kCabecera, kDefecto6, NetworkReach::ViaLocalArea},
        {"an IPv6 default route, a link-local address only",
         {lo, ethSoloEnlace},
         kCabecera,
         kDefecto6,
         NetworkReach::NotReachable},
        {"no interface the route names", {lo}, kRutaEth0, kDefecto6, NetworkReach::NotReachable},
        {"tables that cannot be read", {lo, eth}, "", "", NetworkReach::NotReachable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::DecideReach(c.interfaces, c.v4, c.v6), c.want);
    }
}

}  // namespace
