// SPDX-License-Identifier: MIT
#pragma once
// A tiny HTTP server on 127.0.0.1, on a free port, for the tests and the benchmarks: one
// thread, one answer by path, every connection closed when it goes.
//   /ok, /     200 OK
//   /404       404 Not Found
//   /500       500 Internal Server Error
//   /hang      reads the request and never answers
// Waiting on it is always bounded: each wait gives up at its deadline.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace prueba {

class ServidorHttp {
public:
    ServidorHttp() {
        escucha_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int si = 1;
        ::setsockopt(escucha_, SOL_SOCKET, SO_REUSEADDR, &si, sizeof si);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; `getsockname` below reads back which one it
        // was.
        a.sin_port = 0;
        ::bind(escucha_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(escucha_, 16);
        socklen_t n = sizeof a;
        ::getsockname(escucha_, reinterpret_cast<sockaddr*>(&a), &n);
        puerto_ = ntohs(a.sin_port);
        if (::pipe(despertar_) != 0) despertar_[0] = despertar_[1] = -1;
        // Started last, since the thread uses the sockets and the pipe set up above.
        hilo_ = std::thread([this] { Servir(); });
    }
    ~ServidorHttp() {
        const char c = 0;
        // The byte's value is irrelevant: its arrival wakes `poll`, which otherwise waits without
        // limit. The join must come before the closes, as the thread uses these descriptors until
        // it returns.
        if (::write(despertar_[1], &c, 1) != 1) {}
        hilo_.join();
        for (const Conexion& k : conexiones_) ::close(k.fd);
        ::close(escucha_);
        ::close(despertar_[0]);
        ::close(despertar_[1]);
    }
    // The thread holds `this` and the object owns its descriptors, so a copy would share both.
    ServidorHttp(const ServidorHttp&) = delete;
    ServidorHttp& operator=(const ServidorHttp&) = delete;

    int puerto() const { return puerto_; }
    std::string Url(const std::string& camino) const { return "http://127.0.0.1:" + std::to_string(puerto_) + camino; }

    // Until `cuantos` requests for /hang are being held, at most `limite`.
    bool EsperarColgados(int cuantos, std::chrono::milliseconds limite = std::chrono::seconds(10)) {
        return Esperar(limite, [&] { return colgados_ >= cuantos; });
    }
    // Until `cuantos` held requests have been let go by the client, at most `limite`.
    bool EsperarSoltados(int cuantos, std::chrono::milliseconds limite = std::chrono::seconds(10)) {
        return Esperar(limite, [&] { return soltados_ >= cuantos; });
    }
    int atendidos() {
        const std::lock_guard<std::mutex> l(m_);
        return atendidos_;
    }
    int soltados() {
        const std::lock_guard<std::mutex> l(m_);
        return soltados_;
    }

private:
    struct Conexion {
        // Plain number with no owner of its own: `Servir` closes it when the request is done, the
        // destructor if it is still open at the end.
        int fd;
        std::string leido;
        bool colgada = false;
    };

    bool Esperar(std::chrono::milliseconds limite, const std::function<bool()>& listo) {
        std::unique_lock<std::mutex> l(m_);
        // The condition is tested with `m_` held, and before sleeping, so an event that happened
        // before the call is not missed. At the deadline the result is the condition's value then.
        return cambio_.wait_for(l, limite, listo);
    }

    static std::string Respuesta(const std::string& camino) {
        auto texto = [](const char* estado, const char* cuerpo) {
            const std::string c = cuerpo;
            return std::string("HTTP/1.1 ") + estado +
                "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(c.size()) +
                "\r\nConnection: close\r\n\r\n" + c;
        };
        if (camino == "/" || camino == "/ok") return texto("200 OK", "ok");
        if (camino == "/500") return texto("500 Internal Server Error", "roto");
        return texto("404 Not Found", "no hay");
    }

    // One request read from `k`; true when the connection is done with.
    bool Atender(Conexion& k) {
        char buf[2048];
        const ssize_t n = ::recv(k.fd, buf, sizeof buf, 0);
        // Zero means the client closed its side, a negative value an error; either ends the
        // connection. A held one also moves from `colgados_` to `soltados_`, which wakes
        // `EsperarSoltados`.
        if (n <= 0) {
            if (k.colgada) {
                const std::lock_guard<std::mutex> l(m_);
                --colgados_;
                ++soltados_;
                cambio_.notify_all();
            }
            return true;
        }
        // Further bytes on a held request are read and dropped, so `poll` does not keep reporting
        // them.
        if (k.colgada) return false;
        k.leido.append(buf, static_cast<std::size_t>(n));
        // A request can arrive in pieces; the text is kept until the blank line that ends the
        // headers.
        if (k.leido.find("\r\n\r\n") == std::string::npos) return false;
        const auto a = k.leido.find(' ');
        const auto b = k.leido.find(' ', a + 1);
        // For "GET /ok HTTP/1.1", a is 3 and b is 7, so three characters from position 4 give
        // "/ok". A query string stays in the path, so "/ok?x" gets the 404.
        const std::string camino = a == std::string::npos ? "/" : k.leido.substr(a + 1, b - a - 1);
        if (camino == "/hang") {
            k.colgada = true;
            const std::lock_guard<std::mutex> l(m_);
            ++colgados_;
            cambio_.notify_all();
            return false;
        }
        const std::string r = Respuesta(camino);
        // MSG_NOSIGNAL keeps a client that has already gone from killing the process with SIGPIPE.
        // The request counts as attended either way.
        if (::send(k.fd, r.data(), r.size(), MSG_NOSIGNAL) < 0) {}
        const std::lock_guard<std::mutex> l(m_);
        ++atendidos_;
        cambio_.notify_all();
        return true;
    }

    void Servir() {
        std::vector<pollfd> fds;
        for (;;) {
            // Rebuilt each turn because connections come and go. Connection i sits at place i + 2,
            // after the pipe and the listener.
            fds.clear();
            fds.push_back({despertar_[0], POLLIN, 0});
            fds.push_back({escucha_, POLLIN, 0});
            for (const Conexion& k : conexiones_) fds.push_back({k.fd, POLLIN, 0});
            // An interrupted wait leaves no results to trust, so the turn starts again.
            if (::poll(fds.data(), fds.size(), -1) < 0) continue;
            if (fds[0].revents) return;
            if (fds[1].revents & POLLIN) {
                // One connection is taken per turn; others still queued make the next `poll`
                // return at once.
                const int fd = ::accept(escucha_, nullptr, nullptr);
                if (fd >= 0) conexiones_.push_back({fd, {}});
            }
            // Those that were polled, by place; new ones wait for the next turn.
            const std::size_t polled = fds.size() - 2;
            std::vector<Conexion> quedan;
            for (std::size_t i = 0; i < conexiones_.size(); ++i) {
                // The bound is tested first: with 3 polled connections and one just accepted,
                // index 3 has no entry in `fds`. Hang-ups and errors also set `revents`, so a
                // departed client reaches `Atender` too.
                const bool listo = i < polled && fds[i + 2].revents;
                if (listo && Atender(conexiones_[i])) {
                    ::close(conexiones_[i].fd);
                    continue;
                }
                quedan.push_back(std::move(conexiones_[i]));
            }
            conexiones_.swap(quedan);
        }
    }

    int escucha_ = -1;
    int despertar_[2] = {-1, -1};
    int puerto_ = 0;
    std::vector<Conexion> conexiones_;  // the server thread's
    std::mutex m_;
    std::condition_variable cambio_;
    // Guarded by `m_`. The first is how many are held now and can fall; the other two are running
    // totals.
    int colgados_ = 0, soltados_ = 0, atendidos_ = 0;
    std::thread hilo_;
};

}  // namespace prueba
