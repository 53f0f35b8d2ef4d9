// SPDX-License-Identifier: MIT
#include "engine/engine.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/audio.h"
#include "engine/fields.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/scene_loader.h"
#include "engine/ui.h"

namespace engine {

namespace {
// Waits compare game time with this much slack, so that sixty frames of 1/60 s always
// make one second whatever the rounding.
constexpr double kTimeSlack = 1e-6;

// The bits of a word of the runnable set, from place `base` on, that stand for entries of a
// list of `count`.
std::uint64_t Listed(std::size_t base, std::size_t count) {
    return count - base >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (count - base)) - 1;
}

// The bits of the word from place `base` on that stand for places from `first` on.
std::uint64_t From(std::size_t base, std::size_t first) {
    return base < first ? ~((std::uint64_t{1} << (first - base)) - 1) : ~std::uint64_t{0};
}

// When a routine that waits for seconds is over at the earliest; any other wait is
// looked at in every frame.
double DueOf(const Routine::promise_type& p) {
    return p.wait == WaitKind::Seconds ? p.resumeAt : -std::numeric_limits<double>::infinity();
}

// The earlier of a block's soonest due time and one of its routines' due time. A due time
// that is not a number makes the block due at once: a compare with it never passes the
// routine over.
double Sooner(double soonest, double due) {
    return due < soonest ? due : due >= soonest ? soonest : -std::numeric_limits<double>::infinity();
}
}  // namespace

struct Engine::RoutineRecord {
    Routine::Handle coroutine;
    Component* owner = nullptr;
    std::uint32_t serial = 0;
    bool alive = false;
    bool running = false;
    bool stopped = false;
};

struct Engine::Delayed {
    Handle component;
    const MethodInfo* method = nullptr;  // found when asked for
    std::string missing;                 // the name asked for, when there was none
    double at = 0;
    std::uint64_t frame = 0;
    bool done = false;
};

struct Engine::TimedDestroy {
    Handle object;
    double at = 0;
};

struct Engine::Listener {
    Handle owner;
    SceneLoaded sceneLoaded;
    FocusChanged focusChanged;
};

Engine::Engine(Project project, Services services) : project_(std::move(project)), services_(std::move(services)) {
    physics_ = std::make_unique<Physics>(project_);
    renders_ = std::make_unique<RenderLists>();
    ui_ = std::make_unique<Ui>(*this);
    audio_ = std::make_unique<Audio>(services_.audio);
}

Engine::~Engine() {
    pendingLoad_.reset();
    const auto roots = roots_;
    unloading_ = true;
    for (Object* o : roots) DestroyNow(o);
    const auto models = templates_;
    for (Object* o : models) DestroyNow(o);
    for (auto& r : routines_)
        if (r.alive) r.coroutine.destroy();
    graveyard_.clear();
    objects_.clear();
}

std::size_t NextEstadoId() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// ---- the frame loop ------------------------------------------------------------------
//
// One frame, in this order:
//   1. time: the frame time is the real time since the last frame (1/60 s in the fixed-
//      step mode), clamped to 1/3 s, times the time scale; game time advances by it.
//   2. mail: the answers of work done off the main thread (HTTP requests, the ad
//      service) that arrived since the last frame, in arrival order; an answer whose
//      component is gone is dropped. This is the one point where outside work meets the
//      game, and a frame never waits for any.
//   3. first-frame steps of every component enabled since the last frame, in the order
//      they were enabled (objects spawned during this step start in the next frame).
//   4. the trigger pass: contacts of the colliders that started to overlap.
//   5. frame steps, in creation order, of enabled components of active objects that
//      have had their first-frame step.
//   6. routines whose wait is over, in the order they were started; a routine started
//      during this frame resumes in a later one.
//   7. delayed calls whose time has come, in the order they were asked for.
//   8. animation: animation controllers and road lines move on by the frame time (so
//      they stand still at a time scale of 0), in the order they were added, if enabled
//      on an active object and past their first-frame step; a trigger or boolean set
//      earlier in the frame already shows.
//   9. end of frame: timed destructions that are due, destructions asked for during the
//      frame, then a scene load asked for during the frame.
//  10. the focus of the keys and the gamepad finds its button on the screen as it now is.
void Engine::Frame(double realSeconds) {
    ++frame_;
    const double real = timeSettings_.fixedStep ? kFixedStep : FrameTime(realSeconds);
    realTime_ += real;
    const double scaled = real * timeScale_;
    delta_ = static_cast<float>(scaled);
    time_ += scaled;

    mailbox_.Deliver();
    if (!startQueue_.empty()) RunStarts();  // tested here: nearly every frame has none
    physics_->TriggerPass();
    RunFrameSteps();
    RunRoutines();
    if (!delayed_.empty()) RunDelayedCalls();
    RunAnimation();
    EndOfFrame();
    // The focus ring moves on at the unscaled frame time: it breathes on a pause panel too.
    ui_->KeepFocus(static_cast<float>(real));
}

void Engine::RunStarts() {
    std::vector<Handle> batch;
    batch.swap(startQueue_);
    for (Handle h : batch) {
        auto* c = static_cast<Component*>(HandleTable::Get(h, HandleKind::Component));
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        Refresh(*c);
        c->OnStart();
    }
    if (startQueue_.empty()) {
        batch.clear();
        startQueue_.swap(batch);  // keep the capacity
    }
}

// The entries that run, from the list made of their bits. A step that enables or disables
// a component ends the list's use for this frame: the rest of the entries are found from
// their bits as they are then.
void Engine::RunFrameSteps() {
    const std::size_t n = frameList_.size();
    if (runningFrom_ != SIZE_MAX) {
        const std::size_t first = runningFrom_;
        while (!running_.empty() && running_.back().place >= first) running_.pop_back();
        for (std::size_t base = first / 64 * 64; base < n; base += 64)
            for (std::uint64_t bits = runnable_[base / 64] & Listed(base, n) & From(base, first); bits;
                 bits &= bits - 1) {
                const std::size_t place = base + static_cast<std::size_t>(std::countr_zero(bits));
                running_.push_back({frameList_[place], place});
            }
        runningFrom_ = SIZE_MAX;
    }
    runnableChanged_ = false;
    for (const Runner& r : running_) {
        r.component->OnFrame();
        if (runnableChanged_) {
            RunFrameStepsFrom(r.place + 1, n);
            return;
        }
    }
}

// The entries from `first` on that run, each found from its bit when its turn comes: after
// a step that changed a bit, the rest of its word is read again.
void Engine::RunFrameStepsFrom(std::size_t first, std::size_t n) {
    for (std::size_t base = first / 64 * 64; base < n; base += 64) {
        std::uint64_t bits = runnable_[base / 64] & Listed(base, n) & From(base, first);
        while (bits) {
            const int b = std::countr_zero(bits);
            runnableChanged_ = false;
            frameList_[base + static_cast<std::size_t>(b)]->OnFrame();
            const std::uint64_t done = (std::uint64_t{2} << b) - 1;  // this entry and those before it
            bits = runnableChanged_ ? runnable_[base / 64] & Listed(base, n) & ~done : bits & (bits - 1);
        }
    }
}

void Engine::RunAnimation() {
    const std::size_t n = animateList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = animateList_[i];
        if (c && c->started_ && c->IsActiveAndEnabled()) c->OnAnimate();
    }
}

void Engine::EndOfFrame() {
    if (!timedDestroy_.empty()) {
        for (auto& t : timedDestroy_) {
            if (time_ + kTimeSlack < t.at) continue;
            if (auto* o = static_cast<Object*>(HandleTable::Get(t.object, HandleKind::Object))) DestroyNow(o);
            t.object = {};
        }
        std::erase_if(timedDestroy_, [](const TimedDestroy& t) { return !t.object; });
    }
    if (!pendingDestroy_.empty()) {
        for (std::size_t i = 0; i < pendingDestroy_.size(); ++i)  // OnDestroy may ask for more
            if (auto* o = static_cast<Object*>(HandleTable::Get(pendingDestroy_[i], HandleKind::Object))) DestroyNow(o);
        pendingDestroy_.clear();
    }
    if (pendingLoad_) CarryOutLoad();
    graveyard_.clear();
    CompactFrameList();
}

void Engine::CompactFrameList() {
    if (!frameListHoles_) return;
    std::size_t w = 0;
    for (std::size_t i = 0; i < frameList_.size(); ++i) {
        Component* c = frameList_[i];
        if (!c) continue;
        const bool runs = runnable_[i / 64] >> (i % 64) & 1;
        c->frameIndex_ = static_cast<std::uint32_t>(w);
        SetRunnable(c->frameIndex_, runs);
        frameList_[w++] = c;
    }
    frameList_.resize(w);
    runnable_.resize((w + 63) / 64);
    if (w % 64) runnable_.back() &= Listed(w / 64 * 64, w);
    runningFrom_ = 0;  // the places moved
    w = 0;
    for (Component* c : animateList_) {
        if (!c) continue;
        c->animateIndex_ = static_cast<std::uint32_t>(w);
        animateList_[w++] = c;
    }
    animateList_.resize(w);
    w = 0;
    for (auto& o : objects_) {
        if (!o) continue;
        o->ownerIndex_ = static_cast<std::uint32_t>(w);
        objects_[w++] = std::move(o);
    }
    objects_.resize(w);
    frameListHoles_ = false;
}

// ---- component life ------------------------------------------------------------------

void Engine::Attach(Component& c) {
    if (c.type_->hasFrameStep && c.frameIndex_ == UINT32_MAX) {
        c.frameIndex_ = static_cast<std::uint32_t>(frameList_.size());
        frameList_.push_back(&c);
        if (runnable_.size() * 64 < frameList_.size()) runnable_.push_back(0);
    }
    if (c.type_->hasAnimateStep && c.animateIndex_ == UINT32_MAX) {
        c.animateIndex_ = static_cast<std::uint32_t>(animateList_.size());
        animateList_.push_back(&c);
    }
}

void Engine::Activated(Component& c) {
    Refresh(c);
    c.OnEnable();
    if (!c.started_ && !c.startQueued_ && c.IsActiveAndEnabled()) {
        c.startQueued_ = true;
        startQueue_.push_back(c.handle_);
    }
}

void Engine::Deactivated(Component& c) {
    if (c.frameIndex_ != UINT32_MAX) SetRunnable(c.frameIndex_, false);
    c.OnDisable();
}

void Engine::ComponentGone(Component& c) {
    if (c.frameIndex_ != UINT32_MAX) {
        frameList_[c.frameIndex_] = nullptr;
        SetRunnable(c.frameIndex_, false);
        c.frameIndex_ = UINT32_MAX;
        frameListHoles_ = true;
    }
    if (c.animateIndex_ != UINT32_MAX) {
        animateList_[c.animateIndex_] = nullptr;
        c.animateIndex_ = UINT32_MAX;
        frameListHoles_ = true;
    }
}

Object* Engine::Own(std::unique_ptr<Object> object) {
    Object* o = object.get();
    o->ownerIndex_ = static_cast<std::uint32_t>(objects_.size());
    objects_.push_back(std::move(object));
    return o;
}

Object* Engine::CreateObject(std::string name, Object* parent) {
    Object* o = Own(std::unique_ptr<Object>(new Object(*this, std::move(name))));
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        o->RefreshActive(parent->activeInHierarchy_);
    } else {
        roots_.push_back(o);
        o->RefreshActive(true);
    }
    return o;
}

void Engine::Adopt(Object* object) {
    if (std::find(roots_.begin(), roots_.end(), object) == roots_.end()) roots_.push_back(object);
}

void Engine::Orphan(Object* object) {
    if (!unloading_) std::erase(roots_, object);
}

void Engine::DestroyNow(Object* object) {
    if (object->destroyed_) return;
    // Disable steps first, as for a deactivation, while the subtree is still whole.
    if (object->activeInHierarchy_) {
        object->activeSelf_ = false;
        object->RefreshActive(false);
    }
    object->destroyed_ = true;
    const auto kids = object->children_;
    for (Object* child : kids) DestroyNow(child);
    for (auto& c : object->components_) {
        if (c->destroyed_) continue;
        if (c->routineCount_ && !unloading_) StopAllRoutines(*c);  // a whole scene's go in one pass
        if (c->created_) c->OnDestroy();
        c->destroyed_ = true;
        ComponentGone(*c);
        HandleTable::Remove(c->handle_);
    }
    if (object->parent_) {
        std::erase(object->parent_->children_, object);
        object->parent_ = nullptr;
        object->Moved();
    } else if (object->template_) {
        std::erase(templates_, object);
    } else {
        Orphan(object);
    }
    HandleTable::Remove(object->handle_);
    // The memory goes at the end of the frame: a step may still be running on it.
    assert(objects_[object->ownerIndex_].get() == object);
    graveyard_.push_back(std::move(objects_[object->ownerIndex_]));
    frameListHoles_ = true;
}

void Engine::Destroy(Object* object) {
    if (object) pendingDestroy_.push_back(object->handle());
}

void Engine::Destroy(Object* object, float seconds) {
    if (object) timedDestroy_.push_back({object->handle(), time_ + std::max(0.0f, seconds)});
}

void Engine::DestroyImmediate(Object* object) {
    if (object) DestroyNow(object);
}

void Engine::KeepAcrossLoads(Object* object) {
    if (!object) return;
    while (object->parent_) object = object->parent_;  // the whole tree goes along
    object->persistent_ = true;
}

Object* Engine::FindWithTag(std::string_view tag) const {
    Object* found = nullptr;
    ForEachObject([&](Object* o) {
        if (o->activeInHierarchy_ && o->tag_ == tag) found = o;
        return found != nullptr;
    });
    return found;
}

Object* Engine::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Object* r : roots_)
        if (r->name_ == head) {
            if (slash == std::string_view::npos) return r;
            if (Object* o = r->Find(path.substr(slash + 1))) return o;
        }
    if (slash != std::string_view::npos) return nullptr;
    Object* found = nullptr;
    ForEachObject([&](Object* o) {
        if (o->name_ == path) found = o;
        return found != nullptr;
    });
    return found;
}

Component* Engine::FindComponent(const TypeInfo& type) const {
    Component* found = nullptr;
    ForEachObject([&](Object* o) { return (found = o->GetComponent(type)) != nullptr; });
    return found;
}

// ---- templates -----------------------------------------------------------------------

Object* Engine::Clone(const Object& source, Object* parent, std::vector<std::pair<const Object*, Object*>>& map) {
    Object* o = Own(std::unique_ptr<Object>(new Object(*this, source.name_)));
    map.emplace_back(&source, o);
    o->tag_ = source.tag_;
    o->layer_ = source.layer_;
    o->activeSelf_ = source.activeSelf_;
    o->localPosition_ = source.localPosition_;
    o->localRotation_ = source.localRotation_;
    o->localScale_ = source.localScale_;
    o->parent_ = parent;
    o->Moved();
    if (parent) parent->children_.push_back(o);
    for (auto& sc : source.components_) {
        if (sc->destroyed_) continue;
        auto c = sc->type_->create();
        c->object_ = o;
        c->type_ = sc->type_;
        c->handle_ = handles_.Add(c.get(), HandleKind::Component);
        c->enabled_ = sc->enabled_;
        for (const FieldInfo& f : sc->type_->fields) CopyField(f, *sc, *c);
        Attach(*c);
        o->components_.push_back(std::move(c));
    }
    for (Object* child : source.children_)
        if (!child->destroyed_) Clone(*child, o, map);
    return o;
}

Object* Engine::Spawn(const Template& model) {
    Object* source = model.root.get();
    if (!source) {
        log_.Error("Spawn: the template is missing");
        return nullptr;
    }
    return Spawn(model, source->position(), source->rotation(), nullptr);
}

Object* Engine::Spawn(const Template& model, Vec3 position, Quat rotation, Object* parent) {
    Object* source = model.root.get();
    if (!source) {
        log_.Error("Spawn: the template is missing");
        return nullptr;
    }
    std::vector<std::pair<const Object*, Object*>> map;
    Object* copy = Clone(*source, nullptr, map);
    for (auto& [from, to] : map)
        for (auto& c : to->components_)
            for (const FieldInfo& f : c->type_->fields) RemapField(f, *c, map);
    copy->localScale_ = source->lossyScale();
    copy->Moved();
    copy->activeSelf_ = true;  // a copy is a new active object, even of a hidden model
    if (parent) {
        copy->parent_ = parent;
        parent->children_.push_back(copy);
    } else {
        roots_.push_back(copy);
    }
    copy->SetPosition(position);
    copy->SetRotation(rotation);
    copy->RefreshActive(parent ? parent->activeInHierarchy_ : true);  // creation steps run now
    return copy;
}

Template Engine::FindTemplate(std::string_view name) {
    std::string error;
    Template t = FindTemplate(name, error);
    if (!t) log_.Error(error);
    return t;
}

Template Engine::FindTemplate(std::string_view name, std::string& error) {
    for (Object* t : templates_)
        if (t->name_ == name) return Template{Ref<Object>(t)};
    Object* root = SceneLoader(*this).LoadTemplate(std::string(name), error);
    return root ? Template{Ref<Object>(root)} : Template{};
}

// ---- scenes --------------------------------------------------------------------------

void Engine::LoadScene(std::string_view name) {
    pendingLoad_ = std::string(name);
}

void Engine::LoadScene(int index) {
    if (index < 0 || index >= static_cast<int>(project_.scenes.size())) {
        log_.Error("LoadScene: no scene at position " + std::to_string(index) + " of the scene list");
        return;
    }
    pendingLoad_ = project_.scenes[static_cast<std::size_t>(index)];
}

int Engine::sceneIndex() const {
    for (std::size_t i = 0; i < project_.scenes.size(); ++i)
        if (project_.scenes[i] == sceneName_) return static_cast<int>(i);
    return -1;
}

bool Engine::LoadSceneNow(std::string_view name, std::string* error) {
    pendingLoad_ = std::string(name);
    CarryOutLoad(error);
    return sceneName_ == name;
}

void Engine::CarryOutLoad(std::string* errorOut) {
    const std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    std::string error;
    SceneLoader loader(*this);
    std::vector<Object*> staged;
    if (!loader.StageScene(name, staged, error)) {
        if (errorOut)
            *errorOut = error;
        else
            log_.Error(error);
        return;  // the scene that was running stays
    }
    const auto old = roots_;
    unloading_ = true;
    for (Object* o : old)
        if (!o->persistent_) DestroyNow(o);
    unloading_ = false;
    std::erase_if(roots_, [](Object* o) { return o->destroyed_; });
    for (std::uint32_t slot : routineOrder_) {
        RoutineRecord& r = routines_[slot];
        if (r.alive && r.owner->destroyed_) StopRoutine({slot, r.serial});
    }
    sceneName_ = name;
    for (Object* o : staged) roots_.push_back(o);
    // Creation and enable steps, object by object in scene order; first-frame steps come
    // at the start of the next frame, after every creation step of the scene.
    for (Object* o : staged)
        if (!o->destroyed_) o->RefreshActive(true);
    std::erase_if(sceneListeners_, [](const Listener& l) { return !HandleTable::Get(l.owner, HandleKind::Component); });
    const auto listeners = sceneListeners_;
    for (const Listener& l : listeners)
        if (HandleTable::Get(l.owner, HandleKind::Component)) l.sceneLoaded(sceneName_);
}

void Engine::OnSceneLoaded(Component& owner, SceneLoaded listener) {
    sceneListeners_.push_back({owner.handle(), std::move(listener), {}});
}

void Engine::OnFocusChanged(Component& owner, FocusChanged listener) {
    focusListeners_.push_back({owner.handle(), {}, std::move(listener)});
}

void Engine::NotifyFocus(bool hasFocus) {
    std::erase_if(focusListeners_, [](const Listener& l) { return !HandleTable::Get(l.owner, HandleKind::Component); });
    const auto listeners = focusListeners_;
    for (const Listener& l : listeners)
        if (HandleTable::Get(l.owner, HandleKind::Component)) l.focusChanged(hasFocus);
}

// ---- routines ------------------------------------------------------------------------

void Routine::promise_type::unhandled_exception() noexcept {
    if (engine) engine->log().Error("A routine ended with an exception");
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::Seconds;
    p.resumeAt = p.engine->time() + static_cast<double>(seconds);
    p.suspendFrame = p.engine->frameCount();
}

void Until::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::Until;
    p.until = flag;
    p.suspendFrame = p.engine->frameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::Frame;
    p.suspendFrame = p.engine->frameCount();
}

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner.object_->activeInHierarchy_) {
        log_.Error("A routine of " + owner.type_->name + " could not start: '" + owner.object_->name_ +
                   "' is not active");
        h.destroy();
        return {};
    }
    std::uint32_t slot;
    if (!freeRoutineSlots_.empty()) {
        slot = freeRoutineSlots_.back();
        freeRoutineSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(routines_.size());
        routines_.emplace_back();
    }
    const std::uint32_t serial = routineSerial_++;
    routines_[slot] = {h, &owner, serial, true, true, false};
    h.promise().engine = this;
    const std::size_t place = routineOrder_.size();
    routineOrder_.push_back(slot);
    routineDue_.push_back(0);
    if (routineSoonest_.size() * kDueBlock < routineDue_.size())
        routineSoonest_.push_back(std::numeric_limits<double>::infinity());
    ++owner.routineCount_;

    h.resume();  // at once, up to its first wait
    RoutineRecord& r = routines_[slot];
    r.running = false;
    SetDue(place, DueOf(h.promise()));
    if (h.done() || r.stopped) {
        h.destroy();
        r.alive = false;
        routinesEnded_ = true;
        --r.owner->routineCount_;
    }
    return {slot, serial};
}

bool Engine::IsRunning(RoutineHandle handle) const {
    return handle.slot < routines_.size() && routines_[handle.slot].serial == handle.serial &&
        routines_[handle.slot].alive;
}

std::size_t Engine::routineCount() const {
    std::size_t n = 0;
    for (const auto& r : routines_) n += r.alive ? 1 : 0;
    return n;
}

void Engine::StopRoutine(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    RoutineRecord& r = routines_[handle.slot];
    if (r.running) {
        r.stopped = true;  // it finishes its current step and is not resumed
        return;
    }
    r.coroutine.destroy();
    r.alive = false;
    routinesEnded_ = true;
    --r.owner->routineCount_;
}

void Engine::StopAllRoutines(const Component& owner) {
    if (owner.routineCount_ == 0) return;
    if (owner.routineCount_ == 1) {
        // Its one routine is found from the newest: most are short-lived, started late.
        for (std::size_t i = routineOrder_.size(); i-- > 0;) {
            const std::uint32_t slot = routineOrder_[i];
            RoutineRecord& r = routines_[slot];
            if (r.alive && r.owner == &owner) {
                if (!r.stopped) StopRoutine({slot, r.serial});
                return;
            }
        }
        return;
    }
    for (std::uint32_t slot : routineOrder_) {
        if (owner.routineCount_ == 0) return;
        RoutineRecord& r = routines_[slot];
        if (r.alive && r.owner == &owner && !r.stopped) StopRoutine({slot, r.serial});
    }
}

void Engine::SetDue(std::size_t place, double due) {
    routineDue_[place] = due;
    double& soonest = routineSoonest_[place / kDueBlock];
    soonest = Sooner(soonest, due);
}

void Engine::RunRoutines() {
    const std::size_t n = routineOrder_.size();
    const double now = time_ + kTimeSlack;
    for (std::size_t start = 0; start < n; start += kDueBlock) {
        const std::size_t block = start / kDueBlock;
        if (now < routineSoonest_[block]) continue;  // the seconds they all wait for are not over
        const std::size_t end = std::min(start + kDueBlock, n);
        for (std::size_t i = start; i < end; ++i) {
            if (now < routineDue_[i]) continue;  // the seconds it waits for are not over
            const std::uint32_t slot = routineOrder_[i];
            RoutineRecord* r = &routines_[slot];
            if (!r->alive) continue;
            auto& p = r->coroutine.promise();
            if (p.suspendFrame >= frame_) continue;
            if (p.wait == WaitKind::Seconds && now < p.resumeAt) continue;
            if (p.wait == WaitKind::Until && !*p.until) continue;
            r->running = true;
            const Routine::Handle h = r->coroutine;
            h.resume();
            r = &routines_[slot];  // the step may have started routines
            r->running = false;
            routineDue_[i] = DueOf(h.promise());
            if (h.done() || r->stopped) {
                h.destroy();
                r->alive = false;
                routinesEnded_ = true;
                --r->owner->routineCount_;
            }
        }
        // The block's soonest due time as its routines now wait, those started during this
        // pass among them.
        double soonest = std::numeric_limits<double>::infinity();
        const std::size_t last = std::min(start + kDueBlock, routineDue_.size());
        for (std::size_t i = start; i < last; ++i) soonest = Sooner(soonest, routineDue_[i]);
        routineSoonest_[block] = soonest;
    }
    // Forget the routines that ended; their slots may now be reused. Those before the first
    // that ended keep their places, and the blocks before its block their soonest times.
    if (!routinesEnded_) return;
    routinesEnded_ = false;
    std::size_t first = 0;
    while (first < routineOrder_.size() && routines_[routineOrder_[first]].alive) ++first;
    std::size_t w = first;
    for (std::size_t i = first; i < routineOrder_.size(); ++i) {
        const std::uint32_t slot = routineOrder_[i];
        if (routines_[slot].alive) {
            routineDue_[w] = routineDue_[i];
            routineOrder_[w++] = slot;
        } else {
            freeRoutineSlots_.push_back(slot);
        }
    }
    routineOrder_.resize(w);
    routineDue_.resize(w);
    const std::size_t block = first / kDueBlock;
    routineSoonest_.resize((w + kDueBlock - 1) / kDueBlock);
    std::fill(routineSoonest_.begin() + static_cast<std::ptrdiff_t>(block), routineSoonest_.end(),
              std::numeric_limits<double>::infinity());
    for (std::size_t i = block * kDueBlock; i < w; ++i) SetDue(i, routineDue_[i]);
}

// ---- delayed calls and calls by name -------------------------------------------------

void Engine::Invoke(Component& owner, std::string_view operation, float seconds) {
    Delayed d{owner.handle(), owner.type_->Method(operation), {}, time_ + std::max(0.0f, seconds), frame_, false};
    if (!d.method) d.missing = std::string(operation);
    delayed_.push_back(std::move(d));
}

void Engine::RunDelayedCalls() {
    const double now = time_ + kTimeSlack;
    bool any = false;
    for (std::size_t i = 0; i < delayed_.size(); ++i) {
        Delayed& d = delayed_[i];
        if (d.done || d.frame >= frame_ || now < d.at) continue;
        d.done = true;
        any = true;
        auto* c = static_cast<Component*>(HandleTable::Get(d.component, HandleKind::Component));
        if (!c) continue;
        if (!d.method) {
            log_.Error("Trying to Invoke method: " + c->type_->name + "." + d.missing + " couldn't be called.");
            continue;
        }
        const MethodInfo* m = d.method;  // the call may add delayed calls and move this one
        m->invoke(*c, {});
    }
    if (any) std::erase_if(delayed_, [](const Delayed& d) { return d.done; });
}

bool Engine::Call(Component& target, std::string_view operation, const Value& argument) {
    const MethodInfo* m = target.type_->Method(operation);
    if (!m) return false;
    const ValueKind given = KindOf(argument);
    if (!ArgumentFits(m->argument, given)) {
        target.engine().log().Error(target.type_->name + "." + std::string(operation) + " of '" +
                                    target.object_->name_ + "' takes " + KindName(m->argument) + ", was given " +
                                    KindName(given));
        return true;
    }
    m->invoke(target, argument);
    return true;
}

}  // namespace engine
