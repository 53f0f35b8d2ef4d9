// SPDX-License-Identifier: MIT
#pragma once
// The engine: the scene graph, the frame loop, time, routines, delayed calls, spawning
// and destruction, scene loading, triggers, and the services the platform lends it.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/log.h"
#include "engine/mailbox.h"
#include "engine/object.h"
#include "engine/project.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/services.h"

namespace engine {

class Physics;
class RenderLists;
class Ui;
class Audio;

struct TimeSettings {
    bool fixedStep = false;    // every frame lasts 1/60 s of real time
    int targetFrameRate = -1;  // for the front end's limiter; -1: none
    int vSyncCount = 1;        // for the front end; 0: off
};

// The number of a type in every engine's store of the game's own values.
std::size_t NextEstadoId();
template <class T>
std::size_t EstadoId() {
    static const std::size_t id = NextEstadoId();
    return id;
}

// One game: its scenes, its objects, its time, and everything of it that lasts from its
// start to its end (the game's own values, the handle table, the random generator, the
// log). Several engines may run side by side, each on one thread; a component reaches
// its own through its object.
class Engine {
public:
    explicit Engine(Project project, Services services = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // ---- the game's own values ---------------------------------------------------
    // The one value of type T in this game, made (default-constructed) on first use and
    // kept until the engine goes: what a class keeps across scenes, such as the
    // player's profile or the instance slot of a manager.
    template <class T>
    T& Estado() {
        const std::size_t id = EstadoId<T>();
        if (id < estados_.size() && estados_[id]) return static_cast<Valor<T>&>(*estados_[id]).value;
        return NuevoEstado<T>(id);  // out of line: a frame reads its values many times
    }
    HandleTable& handles() { return handles_; }
    Random& random() { return random_; }
    Log& log() { return log_; }

    // ---- the frame loop ----------------------------------------------------------
    // One frame. `realSeconds` is the real time since the last frame (ignored in the
    // fixed-step mode). The order of its parts is written above its definition.
    void Frame(double realSeconds = 1.0 / 60.0);
    std::uint64_t frameCount() const { return frame_; }

    // ---- time --------------------------------------------------------------------
    float deltaTime() const { return delta_; }  // scaled time of this frame
    double time() const { return time_; }       // scaled time since start
    double realTime() const { return realTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    TimeSettings& timeSettings() { return timeSettings_; }
    static constexpr double kFixedStep = 1.0 / 60.0;
    static constexpr double kMaxFrame = 1.0 / 3.0;
    // The time a frame of `realSeconds` runs for: never below 0, never above kMaxFrame
    // (a hitch or a suspend is one long frame's worth).
    static double FrameTime(double realSeconds) {
        return realSeconds >= 0 ? (realSeconds < kMaxFrame ? realSeconds : kMaxFrame) : 0;
    }

    // ---- quality -----------------------------------------------------------------
    int qualityLevel() const { return quality_; }
    void SetQualityLevel(int level) { quality_ = level; }
    // The game asks the front end to draw the picture as it is for that much game time
    // (the countdown's last second): no change of its resolution then.
    void HoldPictureSteady(double seconds) { steadyUntil_ = std::max(steadyUntil_, time_ + seconds); }
    bool pictureHeldSteady() const { return time_ < steadyUntil_; }

    // ---- scenes ------------------------------------------------------------------
    // Carried out at the end of the frame.
    void LoadScene(std::string_view name);
    void LoadScene(int index);
    // At once: used at start-up and by tests. A file that cannot be loaded goes to the
    // log, or to `error` when one is given.
    bool LoadSceneNow(std::string_view name, std::string* error = nullptr);
    const std::string& sceneName() const { return sceneName_; }
    int sceneIndex() const;
    const Project& project() const { return project_; }
    const std::vector<Object*>& roots() const { return roots_; }
    using SceneLoaded = std::function<void(const std::string&)>;
    // Listeners owned by a component stop hearing once the component is gone.
    void OnSceneLoaded(Component& owner, SceneLoaded listener);
    using FocusChanged = std::function<void(bool)>;
    void OnFocusChanged(Component& owner, FocusChanged listener);
    void NotifyFocus(bool hasFocus);

    // ---- objects -----------------------------------------------------------------
    Object* CreateObject(std::string name, Object* parent = nullptr);
    Object* FindWithTag(std::string_view tag) const;
    Object* Find(std::string_view nameOrPath) const;
    // Visits every scene object in scene order without building a list; stops when the
    // visitor returns true.
    template <class F>
    bool ForEachObject(F&& visit) const {
        for (Object* r : roots_)
            if (Visit(r, visit)) return true;
        return false;
    }
    Component* FindComponent(const TypeInfo& type) const;

    // Templates: a copy becomes a new scene object; references that the model's
    // components hold to objects inside the model point, in the copy, to the copy's own.
    Object* Spawn(const Template& model);
    Object* Spawn(const Template& model, Vec3 position, Quat rotation, Object* parent = nullptr);
    Template FindTemplate(std::string_view name);  // from the template files; logs when missing
    Template FindTemplate(std::string_view name, std::string& error);

    void Destroy(Object* object);                 // at the end of the frame
    void Destroy(Object* object, float seconds);  // after that much game time
    void DestroyImmediate(Object* object);
    void KeepAcrossLoads(Object* object);

    // ---- routines and delayed calls ---------------------------------------------
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t routineCount() const;
    void Invoke(Component& owner, std::string_view operation, float seconds);
    // Runs an operation by name on one component; false when it has none of that name.
    static bool Call(Component& target, std::string_view operation, const Value& argument);

    // ---- systems -----------------------------------------------------------------
    Physics& physics() { return *physics_; }
    RenderLists& renders() { return *renders_; }
    Ui& ui() { return *ui_; }
    Audio& audio() { return *audio_; }
    Services& services() { return services_; }
    // Where workers post their answers; they run at the start of the next frame.
    Mailbox& mailbox() { return mailbox_; }

private:
    friend class Object;
    friend class Component;
    friend class SceneLoader;
    struct ValorBase {
        virtual ~ValorBase() = default;
    };
    template <class T>
    struct Valor final : ValorBase {
        T value{};
    };
    struct RoutineRecord;
    struct Delayed;
    struct TimedDestroy;
    struct Listener;

    template <class T>
    [[gnu::noinline]] T& NuevoEstado(std::size_t id) {
        if (id >= estados_.size()) estados_.resize(id + 1);
        auto& slot = estados_[id];
        if (!slot) slot = std::make_unique<Valor<T>>();
        return static_cast<Valor<T>&>(*slot).value;
    }
    template <class F>
    static bool Visit(Object* o, F& visit) {
        if (visit(o)) return true;
        for (std::size_t i = 0; i < o->children().size(); ++i)
            if (Visit(o->children()[i], visit)) return true;
        return false;
    }
    void RunStarts();
    void RunFrameSteps();
    void RunFrameStepsFrom(std::size_t first, std::size_t count);
    void RunDelayedCalls();
    void RunRoutines();
    void SetDue(std::size_t place, double due);
    void RunAnimation();
    void EndOfFrame();
    void DestroyNow(Object* object);
    void CompactFrameList();
    void CarryOutLoad(std::string* error = nullptr);
    void Adopt(Object* object);  // a new top-level object
    void Orphan(Object* object);
    Object* Own(std::unique_ptr<Object> object);  // the engine keeps every object
    void Attach(Component& c);                    // a new component enters the frame-step list
    void Refresh(Component& c) {
        if (c.frameIndex_ != UINT32_MAX) SetRunnable(c.frameIndex_, c.started_ && c.IsActiveAndEnabled());
    }
    void SetRunnable(std::uint32_t place, bool runs) {
        std::uint64_t& word = runnable_[place / 64];
        const std::uint64_t bit = std::uint64_t{1} << (place % 64);
        const std::uint64_t now = runs ? word | bit : word & ~bit;
        if (now == word) return;
        word = now;
        runnableChanged_ = true;
        runningFrom_ = std::min<std::size_t>(runningFrom_, place);
    }
    void Activated(Component& c);
    void Deactivated(Component& c);
    void ComponentGone(Component& c);
    Object* Clone(const Object& source, Object* parent, std::vector<std::pair<const Object*, Object*>>& map);

    // First, so that they outlive every object and component of the game.
    HandleTable handles_;
    Log log_;
    Random random_;
    std::vector<std::unique_ptr<ValorBase>> estados_;

    Project project_;
    Services services_;
    Mailbox mailbox_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<RenderLists> renders_;
    std::unique_ptr<Ui> ui_;
    std::unique_ptr<Audio> audio_;

    std::uint64_t frame_ = 0;
    float delta_ = 0;
    double time_ = 0;
    double realTime_ = 0;
    float timeScale_ = 1;
    TimeSettings timeSettings_;
    int quality_ = 1;
    double steadyUntil_ = -1;

    std::string sceneName_;
    std::optional<std::string> pendingLoad_;
    std::vector<std::unique_ptr<Object>> objects_;    // owner of every object
    std::vector<Object*> roots_;                      // top-level scene objects, in order
    std::vector<Object*> templates_;                  // template files, loaded on first use
    std::vector<std::unique_ptr<Object>> graveyard_;  // destroyed, freed at the end of the frame

    std::vector<Component*> frameList_;
    // A bit for each entry, 64 to a word: whether it runs its frame step now (enabled,
    // active, started), kept up to date as that changes, so that the loop goes straight
    // from one component that runs to the next.
    std::vector<std::uint64_t> runnable_;
    bool runnableChanged_ = false;  // a bit changed since the loop last cleared it
    // The entries that run, in order, as the bits said when it was made; made again from
    // the first place whose bit changed, in the first frame after (one frame in ten in a
    // race).
    struct Runner {
        Component* component;
        std::size_t place;
    };
    std::vector<Runner> running_;
    std::size_t runningFrom_ = SIZE_MAX;   // the list holds for every place before this one
    std::vector<Component*> animateList_;  // components with an animation step, in order added
    bool frameListHoles_ = false;          // in either list
    std::vector<Handle> startQueue_;
    std::vector<Handle> pendingDestroy_;
    std::vector<TimedDestroy> timedDestroy_;
    std::vector<Delayed> delayed_;
    std::vector<Listener> sceneListeners_;
    std::vector<Listener> focusListeners_;

    std::vector<RoutineRecord> routines_;      // slots
    std::vector<std::uint32_t> routineOrder_;  // slots in start order
    // Beside each of the order's routines: the game time its seconds-wait is over, or
    // minus infinity for any other wait, so that the frame passes over a waiting routine
    // without reaching into its frame.
    std::vector<double> routineDue_;
    // Beside each block of kDueBlock routines of the order: a time no later than any of
    // their due times, so that the frame passes over a block whose routines all still
    // wait for their seconds at one compare.
    static constexpr std::size_t kDueBlock = 8;
    std::vector<double> routineSoonest_;
    std::vector<std::uint32_t> freeRoutineSlots_;
    std::uint32_t routineSerial_ = 1;
    bool routinesEnded_ = false;  // since the list was last cleared of ended ones
    bool unloading_ = false;      // top-level objects leave the list all at once afterwards
    std::uint64_t moves_ = 0;     // changes of placement so far: an object's last one is its stamp
};

}  // namespace engine
