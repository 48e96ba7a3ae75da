// The engine: the live world of objects, the frame loop, time and routines.
//
// Frame order: input; zero or more fixed steps (per-physics-step calls, then the
// physics hook: push, step, pull, contacts); Start for new components; per-frame calls;
// routines resume; tweens advance; late-frame calls; render; deferred destroys; a
// requested scene load.
//
// One Engine is current at a time (the newest constructed); tests make one each.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/component_type.h"
#include "engine/core/routine.h"

namespace ink {

// Where subsystems hook into a frame.
enum class Phase {
  Input,        // before everything else in a frame
  PhysicsStep,  // once per fixed step, after the per-physics-step calls
  Tweens,       // after routines resume
  Render,       // after the late-frame calls
  EndOfFrame,   // after deferred destroys
};

struct EngineConfig {
  double frameTime = 1.0 / 60.0;  // seconds per frame for Frame() with no argument
  float fixedTime = 0.02f;        // seconds per physics step
  int maxStepsPerFrame = 8;       // fixed steps per frame at most
};

// A per-engine service (physics world, renderer, tweens...) created on first use.
class EngineService {
 public:
  virtual ~EngineService() = default;
};

namespace detail {
// Each service type's place in an engine's table, numbered on first use: a lookup is an
// index, not a hash of the type's name (the frame asks for services many times).
std::size_t NextServiceSlot();
template <class T>
std::size_t ServiceSlot() {
  static const std::size_t slot = NextServiceSlot();
  return slot;
}
}  // namespace detail

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  const EngineConfig& config() const { return config_; }

  // One frame of `dt` seconds.
  void Frame(double dt);
  void Frame() { Frame(config_.frameTime); }
  void RunFrames(int n);
  void RunSeconds(double seconds);  // whole frames until `seconds` have passed

  // Focus regained (true) or lost (false): OnApplicationFocus on every active component.
  void SetFocus(bool focused);

  using HookId = std::uint64_t;
  // Hooks of a phase run in ascending `order`, then in the order they were added.
  HookId AddHook(Phase phase, int order, std::function<void()> fn);
  void RemoveHook(HookId id);

  // The service of type T, made on first use. T needs a constructor taking Engine&.
  template <class T>
  T& Service() {
    if (T* found = FindService<T>()) return *found;
    const std::size_t slot = detail::ServiceSlot<T>();
    std::unique_ptr<EngineService> made = std::make_unique<T>(*this);
    if (slot >= services_.size()) services_.resize(slot + 1);
    services_[slot] = std::move(made);
    serviceOrder_.push_back(slot);
    return static_cast<T&>(*services_[slot]);
  }
  template <class T>
  T* FindService() {
    const std::size_t slot = detail::ServiceSlot<T>();
    return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
  }

  // ----- time -----
  double time() const { return time_; }  // seconds at the start of this frame
  float deltaTime() const { return deltaTime_; }
  float fixedDeltaTime() const { return config_.fixedTime; }
  std::int64_t frameCount() const { return frameCount_; }
  // Drops the part of a fixed step that has built up: from here the steps fall on the
  // same frames whatever ran before (a game starting a level calls it).
  void RestartFixedSteps() { fixedAccumulator_ = 0; }
  bool inFrame() const { return inFrame_; }

  // ----- world -----
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* CreateObject(const std::string& name);
  // Copies `original` (a template root or a live object) with its whole subtree,
  // under `parent` (the scene root when null). Creation calls of the copy run before
  // this returns.
  GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject* original, Vec3 position, float rotation,
                          Transform* parent = nullptr);
  // At the end of the frame (between frames: as the next one begins), with its children.
  void Destroy(GameObject* g);
  void DestroyImmediate(GameObject* g);
  void KeepAcrossLoads(GameObject* g);  // for a root object

  // The active object named `name`, searched depth first from the roots; "a/b" paths.
  GameObject* Find(const std::string& name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& r : roots_)
      if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& r : roots_) {
      auto v = r->GetComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), v.begin(), v.end());
    }
    return out;
  }

  // ----- scenes -----
  // Resource paths of the scenes by build index ("Scenes/Loading", "Scenes/Game").
  void SetBuildScenes(std::vector<std::string> scenes);
  // Loads at the end of the current frame (at once outside a frame). Every object not
  // kept across loads is destroyed; every creation call of the new scene runs before
  // any Start. False for an unknown index or a scene that fails to load.
  bool LoadScene(int buildIndex);
  int activeSceneIndex() const { return activeScene_; }

  // ----- routines (used by Component) -----
  RoutineId StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component* owner);
  size_t RoutineCount(const Component* owner) const;

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class Cloner;
  friend class TemplateBuilder;

  struct RoutineState {
    RoutineId id = 0;
    ObjectId owner = 0;
    Routine::Handle handle{};
    RoutineId parent = 0;  // waiting routine when this is a nested one
    bool waitingOnChild = false;
    double waitStart = 0;
    std::int64_t waitFrame = 0;
    bool running = false;
    bool stopRequested = false;
  };
  struct Hook {
    HookId id;
    Phase phase;
    int order;
    std::shared_ptr<const std::function<void()>> fn;
  };

  // A detached copy of `original` placed under `parent` (or the roots), not yet awake.
  GameObject* Attach(const GameObject* original, Transform* parent);
  void RunHooks(Phase phase);
  void FixedStep();
  // Calls `call` on every live, started, active component whose type overrides it.
  template <class Call>
  void ForEachLive(std::uint8_t unusedBit, Call call);
  static size_t CallerList(std::uint8_t unusedBit);
  void AddCaller(std::uint32_t slot, std::uint8_t unused);
  void RunStarts();
  // Changes whenever an active flag, a parent or an enabled flag changes anywhere.
  struct ActivityEpoch {
    std::uint64_t hierarchy = 0, enabled = 0;
    bool operator==(const ActivityEpoch&) const = default;
  };
  static ActivityEpoch CurrentActivity();
  void ResumeRoutines();
  void FlushDestroys();
  bool DoLoadScene(int buildIndex);

  // Lifecycle plumbing.
  void Register(Component* c);   // c became part of the live world
  void Wake(GameObject* g);      // activation: Awake/OnEnable for the subtree
  void WakeComponent(Component* c);
  void Sleep(GameObject* g, bool destroying);  // deactivation: OnDisable, routines end
  void SleepComponent(Component* c, bool destroying);
  void ReleaseComponent(Component* c);  // c is about to be deleted
  void MarkDestroy(GameObject* g);
  void Step(RoutineState& s);  // resumes one routine
  void FinishRoutine(RoutineState& s);
  RoutineState* FindRoutine(RoutineId id);

  EngineConfig config_;
  Engine* previous_ = nullptr;
  double time_ = 0;
  float deltaTime_ = 0;
  double fixedAccumulator_ = 0;
  std::int64_t frameCount_ = 0;
  bool inFrame_ = false;

  std::vector<std::unique_ptr<GameObject>> roots_;
  struct LiveSlot {
    Component* component = nullptr;
    std::uint8_t unused = 0;  // the component's per-frame callbacks left at the default
  };
  std::vector<LiveSlot> components_;  // live, in creation order; empty slots compacted
  // Slots of the live components whose type overrides Update, FixedUpdate and
  // LateUpdate, each list in creation order.
  std::vector<std::uint32_t> callers_[3];
  size_t releasedSlots_ = 0;          // empty slots in components_
  std::vector<Component*> pendingStart_;
  size_t pendingStartIdle_ = 0;          // leading entries of pendingStart_ found not startable
  ActivityEpoch pendingStartEpoch_;      // CurrentActivity() when they were
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;

  std::vector<RoutineState> routines_;
  RoutineId nextRoutine_ = 1;

  std::vector<Hook> hooks_;
  std::vector<std::shared_ptr<const std::function<void()>>> hookSnapshot_;
  HookId nextHook_ = 1;

  std::vector<std::string> buildScenes_;
  int activeScene_ = -1;
  int requestedScene_ = -1;

  std::vector<std::unique_ptr<EngineService>> services_;  // by service slot
  std::vector<std::size_t> serviceOrder_;                   // slots, oldest first
};

// ----- shortcuts on the current engine -----
namespace Time {
inline float deltaTime() { return Engine::Current().deltaTime(); }
inline float fixedDeltaTime() { return Engine::Current().fixedDeltaTime(); }
inline double time() { return Engine::Current().time(); }
inline std::int64_t frameCount() { return Engine::Current().frameCount(); }
}  // namespace Time

inline GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr) {
  return Engine::Current().Instantiate(original, parent);
}
inline GameObject* Instantiate(const GameObject* original, Vec3 position, float rotation,
                               Transform* parent = nullptr) {
  return Engine::Current().Instantiate(original, position, rotation, parent);
}
inline void Destroy(GameObject* g) {
  if (g) Engine::Current().Destroy(g);
}
inline GameObject* FindObject(const std::string& name) { return Engine::Current().Find(name); }

}  // namespace ink
