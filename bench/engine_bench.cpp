// SPDX-License-Identifier: MIT
// Benchmarks of the engine layer: frame-step dispatch, routine resumes, the trigger pass
// over a race layout, and the heap allocations of a steady-state frame; and the rivals'
// drivers of the game, four of them racing.
//
// These measure; they assert nothing. Figures and how to read them: bench/README.md.
//
// Allocation counting: this binary replaces the global operator new/delete. Allocations
// are counted only while `gCounting` is on, which the allocation benchmark switches on
// around each measured frame. With BANCOS_ALLOC_TRACE=N in the environment, the first N
// counted allocations also print a backtrace on stderr (for finding the engine line;
// build with -g and read the addresses with addr2line, or use gdb).
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Scripts/Canvas/CanvasScript.h"
#include "bench/carrera.h"
#include "app/runner/driver.h"
#include "app/runner/game.h"
#include "Scripts/Registro.h"
#include "Scripts/Rivales/RivalesScript.h"
#include "Scripts/SoundsManager/SoundsManager.h"
#include "engine/audio.h"
#include "engine/builtin.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/ui.h"

// ---- counting allocator ------------------------------------------------------------

namespace {

std::atomic<bool> gCounting{false};
std::atomic<std::uint64_t> gNewCalls{0};
std::atomic<std::uint64_t> gNewBytes{0};
std::atomic<std::uint64_t> gDeleteCalls{0};
std::atomic<long> gTraceLeft{0};
thread_local bool tInTrace = false;

void NoteAllocation(std::size_t n) {
    if (!gCounting.load(std::memory_order_relaxed)) return;
    gNewCalls.fetch_add(1, std::memory_order_relaxed);
    gNewBytes.fetch_add(n, std::memory_order_relaxed);
    if (tInTrace || gTraceLeft.load(std::memory_order_relaxed) <= 0) return;
    tInTrace = true;
    gTraceLeft.fetch_sub(1, std::memory_order_relaxed);
    void* frames[32];
    const int depth = backtrace(frames, 32);
    static const char kHead[] = "---- counted allocation, backtrace:\n";
    [[maybe_unused]] const auto w = write(2, kHead, sizeof kHead - 1);
    backtrace_symbols_fd(frames, depth, 2);
    tInTrace = false;
}

void NoteFree(void* p) {
    if (p && gCounting.load(std::memory_order_relaxed)) gDeleteCalls.fetch_add(1, std::memory_order_relaxed);
}

// Out of line, so that the compiler does not pair inlined new and delete expressions with
// malloc and free and take them for mismatched.
[[gnu::noinline]] void* Allocate(std::size_t n) {
    NoteAllocation(n);
    return std::malloc(n ? n : 1);
}

[[gnu::noinline]] void* AllocateAligned(std::size_t n, std::align_val_t al) {
    NoteAllocation(n);
    const auto a = static_cast<std::size_t>(al);
    const std::size_t rounded = (n + a - 1) / a * a;
    return std::aligned_alloc(a, rounded ? rounded : a);
}

[[gnu::noinline]] void Release(void* p) {
    NoteFree(p);
    std::free(p);
}

// Counts of the allocator, read around a measured region.
struct AllocSnapshot {
    std::uint64_t calls, bytes, frees;
    static AllocSnapshot Now() { return {gNewCalls.load(), gNewBytes.load(), gDeleteCalls.load()}; }
};

}  // namespace

void* operator new(std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = AllocateAligned(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    if (void* p = AllocateAligned(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return AllocateAligned(n, a);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(p);
}

namespace {

using benchmark::Counter;
using engine::BoxCollider;
using engine::Component;
using engine::Engine;
using engine::NextFrame;
using engine::Object;
using engine::Routine;
using engine::Vec3;
using engine::Wait;

// ---- components of the benchmarks -------------------------------------------------------

// A frame step that does the least possible work.
class Stepper : public Component {
public:
    static void Describe(engine::TypeBuilder<Stepper>&) {}
    void OnFrame() override { ++count; }
    std::uint64_t count = 0;
};

// Starts its routines from its first-frame step; it has no frame step of its own.
class Runner : public Component {
public:
    enum class Kind : std::uint8_t { Frames, Seconds };
    static void Describe(engine::TypeBuilder<Runner>&) {}
    void OnStart() override {
        for (int i = 0; i < routines; ++i)
            StartRoutine(kind == Kind::Frames ? EveryFrame() : EverySeconds(offset, seconds));
    }
    Routine EveryFrame() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    // `first` staggers routines that share a wait, so that they do not all end together.
    Routine EverySeconds(float first, float wait) {
        co_await Wait(first);
        for (;;) {
            ++ticks;
            co_await Wait(wait);
        }
    }
    Kind kind = Kind::Frames;
    int routines = 1;
    float seconds = 0;
    float offset = 0;
    std::uint64_t ticks = 0;
};

// Notes the contacts raised on its object.
class ContactCounter : public Component {
public:
    static void Describe(engine::TypeBuilder<ContactCounter>&) {}
    void OnTrigger(BoxCollider&) override { ++contacts; }
    std::uint64_t contacts = 0;
};

// Moves its object along the road (the race's z, or x in the turned layout) and back to
// the start past the end; or, with `sway`, across the lanes and back.
class Mover : public Component {
public:
    static void Describe(engine::TypeBuilder<Mover>&) {}
    void OnFrame() override { Advance(engine().deltaTime()); }
    void Advance(float dt) {
        Vec3 p = object().localPosition();
        phase += dt;
        if (sway > 0) {
            const float across = sway * std::sin(phase * 2.0f);
            (alongX ? p.z : p.x) = base + across;
        } else {
            float& along = alongX ? p.x : p.z;
            along += speed * dt;
            if (along > length) along -= length;
        }
        object().SetLocalPosition(p);
    }
    float speed = 0;
    float length = 0;
    float sway = 0;
    float base = 0;
    float phase = 0;
    bool alongX = false;
};

// Answers operations by name and runs short routines.
class Caller : public Component {
public:
    static void Describe(engine::TypeBuilder<Caller>& t) {
        t.method("Ping", &Caller::Ping);
        t.method("RespawnAfterTheCrash", &Caller::Ping);  // longer than a short string holds
    }
    void Ping() { ++pings; }
    Routine Once() {
        ++pings;
        co_await NextFrame();
    }
    std::uint64_t pings = 0;
};

void RegisterAll() {
    engine::RegisterEngineComponents();
    engine::Registry::Register<Stepper>("BenchStepper");
    engine::Registry::Register<Runner>("BenchRunner");
    engine::Registry::Register<ContactCounter>("BenchContactCounter");
    engine::Registry::Register<Mover>("BenchMover");
    engine::Registry::Register<Caller>("BenchCaller");
}

// "Car3". (Appending, not `"Car" + std::to_string(i)`, which trips a false -Wrestrict
// of g++ 12 at -O3.)
template <class N>
std::string Named(const char* prefix, N i) {
    std::string s(prefix);
    s += std::to_string(i);
    return s;
}

std::unique_ptr<Engine> MakeEngine() {
    auto e = std::make_unique<Engine>(engine::Project{});
    e->log().SetEcho(false);
    e->timeSettings().fixedStep = true;
    return e;
}

// Seconds per item, from a count of items per iteration.
Counter PerItem(double itemsPerIteration) {
    return Counter(itemsPerIteration, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

// ---- 1. frame-step dispatch -----------------------------------------------------------
//
// range(0): components with a frame step; range(1): of them on each object;
// range(2): 1 = objects and components made in a shuffled order, so that the frame list
// walks memory out of order (a scene built up over time), 0 = in order.
void BM_FrameSteps(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto perObject = static_cast<std::size_t>(state.range(1));
    const bool shuffled = state.range(2) != 0;
    auto e = MakeEngine();
    std::vector<Object*> objects;
    for (std::size_t i = 0; i < n / perObject; ++i) objects.push_back(e->CreateObject(Named("o", i)));
    std::vector<Object*> order;
    for (Object* o : objects)
        for (std::size_t k = 0; k < perObject; ++k) order.push_back(o);
    if (shuffled) std::shuffle(order.begin(), order.end(), std::mt19937(7));
    std::vector<Stepper*> steppers;
    for (Object* o : order) {
        steppers.push_back(o->AddComponent<Stepper>());
        if (shuffled) e->CreateObject("filler");  // more objects between the components
    }
    e->Frame();  // first-frame steps
    for (auto _ : state) e->Frame();
    std::uint64_t total = 0;
    for (Stepper* s : steppers) total += s->count;
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.counters["per_step"] = PerItem(static_cast<double>(n));
}
BENCHMARK(BM_FrameSteps)
    ->ArgNames({"steps", "per_object", "shuffled"})
    ->Args({10000, 1, 0})
    ->Args({10000, 10, 0})
    ->Args({10000, 1, 1})
    ->Unit(benchmark::kMicrosecond);

// The fixed cost of a frame with nothing in it, to read the figures above against.
void BM_EmptyFrame(benchmark::State& state) {
    auto e = MakeEngine();
    e->Frame();
    for (auto _ : state) e->Frame();
}
BENCHMARK(BM_EmptyFrame);

// ---- 2. routines ------------------------------------------------------------------------
//
// range(0): routines; range(1): 0 = each waits one frame (NextFrame), 1 = each waits
// Wait(0) (a seconds wait that is over in the next frame), 2 = each waits Wait(0.5 s),
// staggered, so that one in thirty is over in a given frame.
void BM_Routines(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    const auto mode = state.range(1);
    auto e = MakeEngine();
    std::vector<Runner*> runners;
    for (int i = 0; i < n; ++i) {
        auto* r = e->CreateObject(Named("r", i))->AddComponent<Runner>();
        r->kind = mode == 0 ? Runner::Kind::Frames : Runner::Kind::Seconds;
        r->seconds = mode == 2 ? 0.5f : 0.0f;
        r->offset = mode == 2 ? 0.5f * static_cast<float>(i) / static_cast<float>(n) : 0.0f;
        runners.push_back(r);
    }
    e->Frame();  // the routines start, up to their first wait
    for (int i = 0; i < 60; ++i) e->Frame();
    auto ticks = [&runners] {
        std::uint64_t t = 0;
        for (Runner* r : runners) t += r->ticks;
        return t;
    };
    const std::uint64_t before = ticks();
    for (auto _ : state) e->Frame();
    const double resumes = static_cast<double>(ticks() - before);
    state.counters["resumes_per_frame"] = resumes / static_cast<double>(state.iterations());
    // Time per resume (for the mode 2 rows: per resume that was due, the scan included).
    state.counters["per_resume"] = Counter(resumes, Counter::kIsRate | Counter::kInvert);
    state.counters["per_routine"] = PerItem(static_cast<double>(n));
}
BENCHMARK(BM_Routines)
    ->ArgNames({"routines", "wait"})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Unit(benchmark::kMicrosecond);

// ---- 3. the trigger pass over a race layout ------------------------------------------------
//
// Five cars on five lanes, running down a straight road at different speeds (so that they
// overtake and meet the boxes and markers); twenty pickup boxes (triggers); twenty
// obstacles (solid) each with a child damage box (trigger); twenty place markers across
// the road (triggers); two boxes swaying across the lanes; the rest props (solid) along
// both sides, far apart. 200 colliders. All on the default layer, which meets itself.

constexpr float kRoadLength = 2000.0f;
constexpr float kLaneWidth = 3.0f;

struct RaceLayout {
    std::vector<Mover*> movers;
    std::vector<ContactCounter*> counters;
    std::vector<BoxCollider*> colliders;
};

// `alongX`: the road runs along x (the axis the pass sweeps) instead of z.
RaceLayout BuildRace(Engine& e, int colliders, bool alongX) {
    RaceLayout race;
    // Positions and sizes are written as (across, up, along).
    auto place = [alongX](Vec3 p) { return alongX ? Vec3{p.z, p.y, p.x} : p; };
    auto box = [&](Object* o, Vec3 size, bool trigger) {
        auto* c = o->AddComponent<BoxCollider>();
        c->size = place(size);
        c->isTrigger = trigger;
        race.colliders.push_back(c);
        return c;
    };
    auto lane = [](int i) { return (static_cast<float>(i % 5) - 2.0f) * kLaneWidth; };

    for (int i = 0; i < 5; ++i) {
        Object* car = e.CreateObject(Named("Car", i));
        car->SetTag("Player");
        car->SetLocalPosition(place({lane(i), 0.7f, 10.0f + 6.0f * static_cast<float>(i)}));
        box(car, {1.8f, 1.4f, 4.0f}, false);
        race.counters.push_back(car->AddComponent<ContactCounter>());
        auto* m = car->AddComponent<Mover>();
        m->speed = 40.0f + 3.0f * static_cast<float>(i);
        m->length = kRoadLength;
        m->alongX = alongX;
        race.movers.push_back(m);
    }
    for (int i = 0; i < 20; ++i) {
        Object* b = e.CreateObject(Named("Box", i));
        b->SetLocalPosition(place({lane(i * 3), 0.5f, 60.0f + 95.0f * static_cast<float>(i)}));
        box(b, {1.0f, 1.0f, 1.0f}, true);
        race.counters.push_back(b->AddComponent<ContactCounter>());
    }
    for (int i = 0; i < 20; ++i) {
        Object* ob = e.CreateObject(Named("Obstacle", i));
        ob->SetLocalPosition(place({lane(i * 2 + 1), 0.5f, 100.0f + 95.0f * static_cast<float>(i)}));
        box(ob, {2.0f, 1.0f, 1.0f}, false);
        Object* damage = e.CreateObject("Damage", ob);
        box(damage, {2.4f, 1.2f, 1.4f}, true);
        race.counters.push_back(damage->AddComponent<ContactCounter>());
    }
    for (int i = 0; i < 20; ++i) {
        Object* mk = e.CreateObject(Named("Place", i));
        mk->SetLocalPosition(place({0.0f, 1.5f, 80.0f + 100.0f * static_cast<float>(i)}));
        box(mk, {5 * kLaneWidth + 1.0f, 3.0f, 0.5f}, true);
    }
    for (int i = 0; i < 2; ++i) {
        Object* s = e.CreateObject(Named("Sway", i));
        s->SetLocalPosition(place({0.0f, 0.7f, 30.0f + 500.0f * static_cast<float>(i)}));
        box(s, {1.5f, 1.5f, 1.5f}, true);
        race.counters.push_back(s->AddComponent<ContactCounter>());
        auto* m = s->AddComponent<Mover>();
        m->sway = 2.5f * kLaneWidth;
        m->alongX = alongX;
        race.movers.push_back(m);
    }
    const int props = colliders - static_cast<int>(race.colliders.size());
    for (int i = 0; i < props; ++i) {
        Object* p = e.CreateObject(Named("Prop", i));
        const float side = (i % 2) ? 1.0f : -1.0f;
        const float across = side * (14.0f + 9.0f * static_cast<float>((i / 2) % 4));
        const float along = kRoadLength * static_cast<float>(i) / static_cast<float>(props);
        p->SetLocalPosition(place({across, 2.0f, along}));
        box(p, {2.0f, 4.0f, 2.0f}, false);
    }
    return race;
}

std::uint64_t Contacts(const RaceLayout& race) {
    std::uint64_t n = 0;
    for (auto* c : race.counters) n += c->contacts;
    return n;
}

// Pairs whose ranges overlap along one axis: what a sweep along that axis has to look at.
double OverlapsAlong(const RaceLayout& race, int axis) {
    struct Range {
        float lo, hi;
    };
    std::vector<Range> r;
    for (auto* c : race.colliders) {
        const auto b = c->WorldBox();
        r.push_back(axis == 0 ? Range{b.min.x, b.max.x} : Range{b.min.z, b.max.z});
    }
    std::sort(r.begin(), r.end(), [](Range a, Range b) { return a.lo < b.lo; });
    double pairs = 0;
    for (std::size_t i = 0; i < r.size(); ++i)
        for (std::size_t j = i + 1; j < r.size() && r[j].lo <= r[i].hi; ++j) ++pairs;
    return pairs;
}

// range(0): colliders; range(1): 1 = the road runs along x, the axis the pass sweeps.
void BM_TriggerPass(benchmark::State& state) {
    auto e = MakeEngine();
    const bool alongX = state.range(1) != 0;
    RaceLayout race = BuildRace(*e, static_cast<int>(state.range(0)), alongX);
    e->Frame();
    constexpr float kDt = 1.0f / 60.0f;
    for (int i = 0; i < 120; ++i) {  // get going, and let the pass's lists grow
        for (Mover* m : race.movers) m->Advance(kDt);
        e->physics().TriggerPass();
    }
    const std::uint64_t before = Contacts(race);
    for (auto _ : state) {
        for (Mover* m : race.movers) m->Advance(kDt);
        e->physics().TriggerPass();
    }
    state.counters["colliders"] = static_cast<double>(e->physics().colliderCount());
    state.counters["contacts_per_pass"] =
        static_cast<double>(Contacts(race) - before) / static_cast<double>(state.iterations());
    state.counters["x_overlap_pairs"] = OverlapsAlong(race, 0);
    state.counters["z_overlap_pairs"] = OverlapsAlong(race, 2);
}
BENCHMARK(BM_TriggerPass)
    ->ArgNames({"colliders", "road_along_x"})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Unit(benchmark::kMicrosecond);

// The measured frames, with the allocator counting inside each; the counts a frame.
void CountedFrames(benchmark::State& state, Engine& e) {
    const AllocSnapshot before = AllocSnapshot::Now();
    for (auto _ : state) {
        gCounting.store(true, std::memory_order_relaxed);
        e.Frame();
        gCounting.store(false, std::memory_order_relaxed);
    }
    const AllocSnapshot after = AllocSnapshot::Now();
    state.counters["allocs_per_frame"] =
        Counter(static_cast<double>(after.calls - before.calls), Counter::kAvgIterations);
    state.counters["bytes_per_frame"] =
        Counter(static_cast<double>(after.bytes - before.bytes), Counter::kAvgIterations);
    state.counters["frees_per_frame"] =
        Counter(static_cast<double>(after.frees - before.frees), Counter::kAvgIterations);
}

// ---- 4. heap allocations of a steady-state frame ---------------------------------------------
//
// A scene with 1,000 frame steps, 1,000 routines waiting a frame, 1,000 routines waiting
// seconds (0, 0.25 s staggered), 100 animation controllers (half breathing on a boolean,
// half holding the end of a fade), a running road, and the race layout above (whose cars
// and swaying boxes are moved by frame steps, so that colliders overlap and separate).
// The allocator counts only inside Frame(). range(0): 0 = the whole scene; 1 = without
// the colliders.
void BM_FrameAllocations(benchmark::State& state) {
    const bool withColliders = state.range(0) == 0;
    auto e = MakeEngine();
    for (int i = 0; i < 1000; ++i) e->CreateObject(Named("s", i))->AddComponent<Stepper>();
    for (int i = 0; i < 1000; ++i) {
        auto* r = e->CreateObject(Named("f", i))->AddComponent<Runner>();
        r->kind = Runner::Kind::Frames;
    }
    for (int i = 0; i < 1000; ++i) {
        auto* r = e->CreateObject(Named("w", i))->AddComponent<Runner>();
        r->kind = Runner::Kind::Seconds;
        r->seconds = (i % 2) ? 0.25f : 0.0f;
        r->offset = 0.25f * static_cast<float>(i) / 1000.0f;
    }
    for (int i = 0; i < 100; ++i) {
        auto* a = e->CreateObject(Named("a", i))->AddComponent<engine::Animator>();
        if (i % 2)
            a->SetTrigger(i % 4 == 1 ? "FadeSale" : "FadeEntra");
        else
            a->SetBool("Disponible", true);
    }
    e->CreateObject("Carretera")->AddComponent<engine::RoadScroll>();
    RaceLayout race;
    if (withColliders) race = BuildRace(*e, 200, false);
    for (int i = 0; i < 600; ++i) e->Frame();  // ten seconds: starts done, lists grown
    const std::uint64_t contactsBefore = Contacts(race);
    CountedFrames(state, *e);
    state.counters["contacts_per_frame"] =
        Counter(static_cast<double>(Contacts(race) - contactsBefore), Counter::kAvgIterations);
}
BENCHMARK(BM_FrameAllocations)->ArgName("no_colliders")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Allocations of engine calls that game code makes often, each followed by a frame (so
// that a delayed call or a new routine also runs); counted over the call and the frame.
// range(0): 0 = Invoke of a short operation name; 1 = Invoke of a name longer than 15
// characters; 2 = SetActive(false) and SetActive(true) of an object with a child;
// 3 = FindWithTag among 1,000 objects; 4 = StartRoutine of a routine that waits a frame
// and ends; 5 = nothing (the frame alone).
void BM_CallAllocations(benchmark::State& state) {
    const auto what = state.range(0);
    auto e = MakeEngine();
    for (int i = 0; i < 1000; ++i) e->CreateObject(Named("x", i));
    Object* holder = e->CreateObject("Holder");
    e->CreateObject("Child", holder)->AddComponent<Stepper>();
    holder->SetTag("Player");
    auto* caller = holder->AddComponent<Caller>();
    for (int i = 0; i < 10; ++i) e->Frame();
    Object* found = nullptr;
    auto call = [&] {
        switch (what) {
        case 0: caller->Invoke("Ping", 0.0f); break;
        case 1: caller->Invoke("RespawnAfterTheCrash", 0.0f); break;
        case 2:
            holder->SetActive(false);
            holder->SetActive(true);
            break;
        case 3: found = e->FindWithTag("Player"); break;
        case 4: caller->StartRoutine(caller->Once()); break;
        default: break;
        }
        e->Frame();
    };
    for (int i = 0; i < 3; ++i) call();  // the engine's lists reach their size
    const AllocSnapshot before = AllocSnapshot::Now();
    for (auto _ : state) {
        gCounting.store(true, std::memory_order_relaxed);
        call();
        gCounting.store(false, std::memory_order_relaxed);
    }
    const AllocSnapshot after = AllocSnapshot::Now();
    benchmark::DoNotOptimize(found);
    state.counters["allocs_per_op"] = Counter(static_cast<double>(after.calls - before.calls), Counter::kAvgIterations);
    state.counters["bytes_per_op"] = Counter(static_cast<double>(after.bytes - before.bytes), Counter::kAvgIterations);
}
BENCHMARK(BM_CallAllocations)->ArgName("call")->DenseRange(0, 5);

// ---- 5. the rivals' drivers ----------------------------------------------------------------
//
// range(0) rivals spawned from the game's own templates (data/templates), each in a lane
// of its own, their drivers started as at the start of a race: the sway every frame, the
// nitro countdown, a nitro glide every 14 s; with the rivals' sound sources and the game's
// layers. Nothing else is in the scene, so the row with 0 rivals is the frame's own cost.
// Measured from 15 s into the race, past the first nitro; counted over the frames, so
// that the frames with a nitro are in the average.
void BM_Rivales(benchmark::State& state) {
    std::string error;
    auto project = engine::Project::Load(CINCO_DATA_DIR, error);
    if (!project) {
        state.SkipWithError(error.c_str());
        return;
    }
    RegistrarComponentesDelJuego();
    auto e = std::make_unique<Engine>(std::move(*project));
    e->log().SetEcho(false);
    e->timeSettings().fixedStep = true;
    Object* sonidos = e->CreateObject("SoundsManagerRivales");
    auto* rivales = sonidos->AddComponent<SoundsManagerRivales>();
    for (auto* fuente : {&rivales->SonidoGolpe, &rivales->SonidoTomarItem, &rivales->SonidoEscudo,
                         &rivales->SonidoNitro, &rivales->SonidoBloqueo, &rivales->SonidoSeUnio})
        *fuente = e->CreateObject("Fuente", sonidos)->AddComponent<engine::AudioSource>();
    const char* plantillas[] = {"RivalCupe", "RivalFamiliar", "RivalGranTurismo", "RivalHotRod"};
    std::vector<RivalesScript*> conductores;
    for (int i = 0; i < state.range(0); ++i) {
        Object* rival = e->Spawn(e->FindTemplate(plantillas[i]));
        conductores.push_back(rival->GetComponent<RivalesScript>());
        conductores.back()->posicionInicial = i;
    }
    e->Frame();  // their start steps: lanes, names
    for (RivalesScript* c : conductores) c->IniciarScriptRival();
    for (int i = 0; i < 15 * 60; ++i) e->Frame();
    CountedFrames(state, *e);
    state.counters["game_seconds"] = e->time();
    e->audio().TakePlayed();
    e->log().Take();
}
BENCHMARK(BM_Rivales)->ArgName("rivals")->Arg(0)->Arg(4)->Unit(benchmark::kNanosecond);

// ---- slow path: taking a scene down ----------------------------------------------------
//
// The time to destroy a scene of range(0) objects, each with one component that owns
// range(1) routines (the engine's destructor; a scene load takes the old scene down the
// same way, root by root). Per object, so that a cost that grows with the scene shows.
void BM_Teardown(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto e = MakeEngine();
        for (int i = 0; i < n; ++i) {
            auto* r = e->CreateObject(Named("t", i))->AddComponent<Runner>();
            r->routines = static_cast<int>(state.range(1));
        }
        e->Frame();
        state.ResumeTiming();
        e.reset();
    }
    state.counters["per_object"] = PerItem(static_cast<double>(n));
}
BENCHMARK(BM_Teardown)
    ->ArgNames({"objects", "routines"})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

// ---- 7. a whole race ------------------------------------------------------------------------
//
// The real game headless on the real scenes: from the menu a new player takes the first
// car to a local race; measured from the race scene's first frame (the countdown) to the
// frame that shows the end panel, which comes when the flag reaches the player. Frames are
// counted, not timed by the game: it runs at the fixed step as fast as it can. The
// allocator counts over the racing phase only, from the race start to the end panel.
void BM_CarreraCompleta(benchmark::State& state) {
    const std::filesystem::path perfil = bancos::CarpetaDePerfil("carrera");
    std::uint64_t frames = 0, racingFrames = 0;
    const AllocSnapshot before = AllocSnapshot::Now();
    for (auto _ : state) {
        std::filesystem::remove_all(perfil);
        std::string error;
        auto game = bancos::AbrirCarrera(perfil.string(), nullptr, error);
        if (!game) {
            state.SkipWithError(error.c_str());
            return;
        }
        CanvasScript* canvas = CanvasScript::De(*game).canvasScript.get();
        if (!canvas || !canvas->PanelFinDeCarrera || !canvas->PanelControles) {
            state.SkipWithError("the race scene did not open");
            return;
        }
        engine::Object& fin = *canvas->PanelFinDeCarrera;
        engine::Object& controles = *canvas->PanelControles;
        const auto start = std::chrono::steady_clock::now();
        std::uint64_t n = 0;
        for (; !fin.activeSelf() && n < 60 * 300; ++n) {
            const bool racing = controles.activeSelf();
            gCounting.store(racing, std::memory_order_relaxed);
            game->Frame();
            gCounting.store(false, std::memory_order_relaxed);
            racingFrames += racing;
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!fin.activeSelf()) {
            state.SkipWithError("the player never reached the flag");
            return;
        }
        frames += n;
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    const AllocSnapshot after = AllocSnapshot::Now();
    const std::uint64_t allocs = after.calls - before.calls, bytes = after.bytes - before.bytes;
    std::filesystem::remove_all(perfil);
    state.counters["frames"] = Counter(static_cast<double>(frames), Counter::kAvgIterations);
    state.counters["frames_per_second"] = Counter(static_cast<double>(frames), Counter::kIsRate);
    state.counters["racing_allocs_per_frame"] =
        Counter(racingFrames ? static_cast<double>(allocs) / static_cast<double>(racingFrames) : 0.0);
    state.counters["racing_bytes_per_frame"] =
        Counter(racingFrames ? static_cast<double>(bytes) / static_cast<double>(racingFrames) : 0.0);
}
BENCHMARK(BM_CarreraCompleta)->UseManualTime()->Unit(benchmark::kMillisecond);

// Before the benchmarks run: the component classes, and the trace setting.
const struct Setup {
    Setup() {
        if (const char* trace = std::getenv("BANCOS_ALLOC_TRACE")) gTraceLeft = std::atol(trace);
        void* warm[1];
        backtrace(warm, 1);  // loads the unwinder now, not inside a counted allocation
        RegisterAll();
    }
} gSetup;

}  // namespace

BENCHMARK_MAIN();
