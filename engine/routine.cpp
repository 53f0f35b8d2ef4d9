// SPDX-License-Identifier: MIT
#include "engine/routine.h"

#include <new>

namespace engine {

namespace {

// Frames of ended routines, by size in steps of 64 bytes up to 1 KiB; larger ones go back
// to the heap. A routine's frame is a few hundred bytes at most, and the game has a few
// hundred routines at a time at most, so the lists stay small. Under AddressSanitizer
// every frame comes from the heap, so that a frame used after its routine has ended is
// still caught.
constexpr std::size_t kPaso = 64;
constexpr std::size_t kClases = 16;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kGuardar = false;
#else
constexpr bool kGuardar = true;
#endif

struct Libre {
    Libre* siguiente;
};
thread_local Libre* tLibres[kClases] = {};

std::size_t Clase(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kPaso;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t clase = Clase(size);
    if (!kGuardar || clase >= kClases) return ::operator new(size);
    if (Libre* libre = tLibres[clase]) {
        tLibres[clase] = libre->siguiente;
        return libre;
    }
    return ::operator new((clase + 1) * kPaso);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t clase = Clase(size);
    if (!kGuardar || clase >= kClases) {
        ::operator delete(frame);
        return;
    }
    auto* libre = static_cast<Libre*>(frame);
    libre->siguiente = tLibres[clase];
    tLibres[clase] = libre;
}

}  // namespace engine
