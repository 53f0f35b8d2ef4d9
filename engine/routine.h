// SPDX-License-Identifier: MIT
#pragma once
// Timed routines: C++ coroutines owned by a component. A routine runs at once, when it
// is started, up to its first wait; afterwards the frame loop resumes it after the frame
// steps of each frame in which its wait is over, routines in the order they were started.
//
//   Routine CanvasScript::TimepoPantallaLocal() {
//       ...; co_await Wait(1.0f); ...
//   }
//
// A wait costs no allocation: its state lives in the routine's own frame.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class Component;
class Engine;

enum class WaitKind : std::uint8_t { None, Seconds, Frame, Until };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;             // game time at which a seconds-wait is over
        std::uint64_t suspendFrame = 0;  // the frame in which the routine last waited
        const bool* until = nullptr;     // an until-wait is over once this reads true
        Engine* engine = nullptr;        // the engine that runs it, set as it starts

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        // A routine's frame is kept for the next routine of its size when it ends, so
        // that starting routines in a running game costs no heap allocation.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Handle to a started routine; safe to use after the routine has ended.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t serial = 0;
    explicit operator bool() const { return serial != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// Awaitable: N seconds of game time. Over in the first later frame whose game time has
// reached the end of the wait; a time scale of 0 holds it.
struct Wait {
    constexpr explicit Wait(float s) noexcept : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Awaitable: until `*flag` is true, looked at once a frame where the routines run. The
// flag is written on the main thread and must outlive the wait.
struct Until {
    const bool* flag;
    bool await_ready() const noexcept { return *flag; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Awaitable: until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
