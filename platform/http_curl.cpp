// SPDX-License-Identifier: MIT
#include "platform/http_curl.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <curl/curl.h>

#include "engine/log.h"

namespace platform {

namespace {

void InitCurlOnce() {
    // Never cleaned up: a worker left to end on its own may still be using it at exit.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t Discard(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

std::string Trimmed(const char* text, std::size_t n) {
    while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n' || text[n - 1] == ' ')) --n;
    return std::string(text, n);
}

// The host part of an address, as curl reads it; empty when it has none.
std::string HostOf(const std::string& address) {
    std::string host;
    CURLU* u = curl_url();
    if (!u) return host;
    char* part = nullptr;
    if (curl_url_set(u, CURLUPART_URL, address.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK && part) {
        host = part;
        curl_free(part);
    }
    curl_url_cleanup(u);
    return host;
}

}  // namespace

bool IsReservedInvalidHost(const std::string& host) {
    std::string h;
    for (char c : host) h.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    while (!h.empty() && h.back() == '.') h.pop_back();
    constexpr std::string_view kInvalid = "invalid";
    if (h == kInvalid) return true;
    return h.size() > kInvalid.size() && h.compare(h.size() - kInvalid.size() - 1, std::string::npos, ".invalid") == 0;
}

struct CurlHttpClient::Worker {
    struct Command {
        bool cancel = false;
        std::uint64_t id = 0;
        std::string address;
    };
    // One request the worker is carrying out; its memory stays put while curl uses it.
    struct Transfer {
        std::uint64_t id = 0;
        CURL* easy = nullptr;
        std::string status;  // the last status line heard, redirects followed
        char error[CURL_ERROR_SIZE] = {};
    };

    explicit Worker(Limits l) : limits(l), multi(curl_multi_init()) {}
    ~Worker() {
        if (multi) curl_multi_cleanup(multi);
    }

    void Run();
    void Start(const Command& c);
    void Finish(Transfer& t, CURLcode result);
    void Deliver(std::uint64_t id, bool ok, const std::string& error);
    void Drop(std::uint64_t id);

    const Limits limits;
    CURLM* const multi;

    // Shared with the client's side, under `mutex`. A done runs with the lock held, so
    // that Cancel, which takes it, returns only once no done of that request can run.
    std::mutex mutex;
    std::vector<Command> commands;
    std::unordered_map<std::uint64_t, Done> waiting;  // requests whose done may still run
    std::uint64_t next = 0;
    bool stop = false;
    std::atomic<std::size_t> inFlight{0};

    std::mutex exitMutex;
    std::condition_variable exited;
    bool finished = false;

    // The worker's own.
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> transfers;
};

void CurlHttpClient::Worker::Run() {
    std::vector<Command> todo;
    for (;;) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (stop) break;
            todo.swap(commands);
        }
        for (const Command& c : todo) {
            if (c.cancel)
                Drop(c.id);
            else
                Start(c);
        }
        todo.clear();
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
            const CURLcode result = m->data.result;
            if (t) Finish(*t, result);
        }
        // Woken by a new command at once; otherwise curl's own timers and sockets.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // The game is closing: every transfer goes without a word.
    while (!transfers.empty()) Drop(transfers.begin()->first);
    {
        const std::lock_guard<std::mutex> lock(exitMutex);
        finished = true;
    }
    exited.notify_all();
}

void CurlHttpClient::Worker::Start(const Command& c) {
    const std::string host = HostOf(c.address);
    if (IsReservedInvalidHost(host)) {
        Deliver(c.id, false, "Could not resolve host: " + host);
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->id = c.id;
    t->easy = curl_easy_init();
    if (!t->easy) {
        Deliver(c.id, false, "Could not start a transfer");
        return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, c.address.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, limits.totalSeconds);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "cinco-carriles");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(
        e, CURLOPT_HEADERFUNCTION, +[](char* text, std::size_t size, std::size_t count, void* self) {
            const std::size_t n = size * count;
            if (n >= 5 && std::string_view(text, 5) == "HTTP/") static_cast<Transfer*>(self)->status = Trimmed(text, n);
            return n;
        });
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
        curl_easy_cleanup(e);
        Deliver(c.id, false, "Could not start a transfer");
        return;
    }
    transfers.emplace(c.id, std::move(t));
    inFlight.store(transfers.size());
}

void CurlHttpClient::Worker::Finish(Transfer& t, CURLcode result) {
    bool ok = false;
    std::string error;
    if (result != CURLE_OK) {
        error = t.error[0] ? std::string(t.error) : std::string(curl_easy_strerror(result));
    } else {
        long code = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
        ok = code >= 200 && code < 300;
        if (!ok) error = t.status.empty() ? "HTTP " + std::to_string(code) : t.status;
    }
    const std::uint64_t id = t.id;
    Drop(id);
    Deliver(id, ok, error);
}

void CurlHttpClient::Worker::Deliver(std::uint64_t id, bool ok, const std::string& error) {
    const std::lock_guard<std::mutex> lock(mutex);
    auto it = waiting.find(id);
    if (it == waiting.end()) return;  // cancelled meanwhile
    const Done done = std::move(it->second);
    waiting.erase(it);
    done(ok, error);
}

void CurlHttpClient::Worker::Drop(std::uint64_t id) {
    auto it = transfers.find(id);
    if (it == transfers.end()) return;
    curl_multi_remove_handle(multi, it->second->easy);
    curl_easy_cleanup(it->second->easy);
    transfers.erase(it);
    inFlight.store(transfers.size());
}

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Limits{}) {}

CurlHttpClient::CurlHttpClient(Limits limits) {
    InitCurlOnce();
    worker_ = std::make_shared<Worker>(limits);
    if (!worker_->multi) {
        engine::Log::Process().Error("HTTP: libcurl could not start; every request fails");
        return;
    }
    thread_ = std::thread([w = worker_] { w->Run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        const std::lock_guard<std::mutex> lock(worker_->mutex);
        worker_->stop = true;
        worker_->waiting.clear();  // no answer is delivered from here on
    }
    if (!thread_.joinable()) return;
    curl_multi_wakeup(worker_->multi);
    std::unique_lock<std::mutex> lock(worker_->exitMutex);
    if (worker_->exited.wait_for(lock, kShutdownWait, [this] { return worker_->finished; })) {
        lock.unlock();
        thread_.join();
    } else {
        // A transfer holds the worker (a name lookup that has not returned): the worker
        // keeps its own share of the state and ends when the lookup does, or with the
        // process.
        lock.unlock();
        thread_.detach();
    }
}

std::uint64_t CurlHttpClient::Get(const std::string& address, Done done) {
    std::uint64_t id = 0;
    bool handed = false;
    {
        const std::lock_guard<std::mutex> lock(worker_->mutex);
        id = ++worker_->next;
        if (!worker_->stop && thread_.joinable()) {
            worker_->waiting.emplace(id, std::move(done));
            worker_->commands.push_back({false, id, address});
            handed = true;
        }
    }
    if (!handed) {  // no worker to carry it out
        done(false, "No HTTP worker");
        return id;
    }
    curl_multi_wakeup(worker_->multi);
    return id;
}

void CurlHttpClient::Cancel(std::uint64_t request) {
    {
        const std::lock_guard<std::mutex> lock(worker_->mutex);
        if (worker_->waiting.erase(request) == 0) return;  // over, or never handed over
        worker_->commands.push_back({true, request, {}});
    }
    curl_multi_wakeup(worker_->multi);
}

std::size_t CurlHttpClient::InFlight() const {
    return worker_->inFlight.load();
}

}  // namespace platform
