// SPDX-License-Identifier: MIT
// Where routines' frames live: freed frames wait in a list by size, in steps of 64 bytes,
// and are handed to the next routine that needs that size. The lists only grow to the
// most routines of a size alive at once. Frames past the largest step, and every frame
// in a build with AddressSanitizer (which then sees each frame's own lifetime), come
// from the heap as usual.
#include <array>
#include <new>

#include "engine/routine.h"

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kReuse = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kReuse = false;
#else
constexpr bool kReuse = true;
#endif
#else
constexpr bool kReuse = true;
#endif

constexpr std::size_t kStep = 64;
constexpr std::size_t kSteps = 32;  // frames up to 2 KiB

struct Free {
    Free* next;
};
// Routines run on the main thread only.
std::array<Free*, kSteps> gFree{};

std::size_t StepOf(std::size_t size) {
    return (size + kStep - 1) / kStep;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t step = StepOf(size);
    if (!kReuse || step == 0 || step > kSteps) return ::operator new(size);
    if (Free* f = gFree[step - 1]) {
        gFree[step - 1] = f->next;
        return f;
    }
    return ::operator new(step* kStep);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t step = StepOf(size);
    if (!kReuse || step == 0 || step > kSteps) {
        ::operator delete(frame);
        return;
    }
    Free* f = static_cast<Free*>(frame);
    f->next = gFree[step - 1];
    gFree[step - 1] = f;
}

}  // namespace engine
