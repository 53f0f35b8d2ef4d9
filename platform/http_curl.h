// SPDX-License-Identifier: MIT
#pragma once
// HTTP for real: libcurl's multi interface on a worker thread of its own. A request is
// handed to the worker and belongs to it alone; several run at once, and any can be
// cancelled. Name lookups, connections, TLS, reads, cancelling and the shutdown all
// happen on the worker, never on the caller's thread. The usual proxy variables
// (http_proxy, https_proxy, no_proxy) apply.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "engine/services.h"

namespace platform {

class CurlHttpClient final : public engine::HttpClient {
public:
    struct Limits {
        long connectSeconds = 15;  // to reach the server, the name lookup included
        long stallSeconds = 30;    // a transfer that moves no byte for this long fails
        long totalSeconds = 60;    // the whole request, redirects included
    };
    // How long the destructor waits for the worker to let go of a request that hangs
    // (a name lookup that will not return, say); past it the worker is left to end on its
    // own, and no answer of it is delivered.
    static constexpr std::chrono::milliseconds kShutdownWait{150};

    CurlHttpClient();
    explicit CurlHttpClient(Limits limits);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    // `done` runs on the worker thread; it must not call back into the client.
    std::uint64_t Get(const std::string& address, Done done) override;
    void Cancel(std::uint64_t request) override;

    // The transfers the worker is carrying out; by the time a request is answered, it is
    // no longer counted.
    std::size_t InFlight() const;

private:
    struct Worker;
    std::shared_ptr<Worker> worker_;
    std::thread thread_;
};

// A host under the special name "invalid" never resolves: it is refused at once, before any
// lookup goes out, with the text a failed lookup gives.
bool IsReservedInvalidHost(const std::string& host);

}  // namespace platform
