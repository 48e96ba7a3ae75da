/*
 * Drives a world of objects through frames and is the sole place where their lifecycle calls are
 * ordered. Frame advances time, runs the fixed steps and then walks the phases, reaching
 * components through slot numbers that Register hands out and FlushDestroys compacts. Destruction
 * has two stages: MarkDestroy flags a subtree and queues its top, and FlushDestroys later runs the
 * callbacks and frees the memory. Callbacks may create, destroy or stop almost anything, so the
 * loops work on snapshots, indexes or ids and look their state up again after each call. Routines
 * are coroutines kept in one list and resumed once per frame.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/cloner.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"

namespace ink {

namespace {
// The newest engine constructed. Each engine remembers the one before it in previous_ and puts it
// back when destroyed, so nested engines must be destroyed newest first.
Engine* g_current = nullptr;
// Waits compare engine time; this absorbs the rounding of summed frame times so that a
// wait of exactly n frames' worth resumes after n frames.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// Numbers are shared by the whole process, not by one engine, so a service type has the same slot
// in every engine. An engine that never used some type simply has an empty entry at that slot.
std::size_t detail::NextServiceSlot() {
  static std::atomic<std::size_t> next{0};  // engines on several threads share the numbering
  return next++;
}

Engine::Engine(EngineConfig config) : config_(config), previous_(g_current) {
  // Set before anything else in the body, so code reached from here on already finds this engine
  // through Current().
  g_current = this;
  Layers::Reset();
  const Json& project = Resources::ProjectSettings();
  if (project.contains("layers") && project["layers"].is_object())
    for (auto& [k, v] : project["layers"].items()) {
      // The end pointer makes sure the whole key is a number: "8" leaves it at the terminator and
      // is accepted, while "8a" leaves it at the "a" and gets the warning. An empty key also ends
      // at the terminator, hence the separate check for it.
      char* end = nullptr;
      long layer = std::strtol(k.c_str(), &end, 10);
      if (!k.empty() && *end == '\0' && v.is_string())
        Layers::SetName(static_cast<int>(layer), v.get<std::string>());
      else
        Log::Warning("project.json: layer entry \"" + k + "\" is not a layer number and a name");
    }
}

Engine::~Engine() {
  // Objects first (their components may talk to services), then services newest first.
  for (auto& r : roots_) MarkDestroy(r.get());
  inFrame_ = false;
  FlushDestroys();
  // Most routines ended with their owners above. Whatever is left still owns a coroutine frame,
  // which nothing frees unless destroy() is called on its handle.
  for (auto& s : routines_)
    if (s.handle) s.handle.destroy();
  routines_.clear();
  // Reverse creation order lets a service use, in its destructor, the services that were finished
  // before it.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
    // Out of the table before it goes, so its destructor finds it gone.
    std::unique_ptr<EngineService> doomed = std::move(services_[*it]);
    doomed.reset();
  }
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) {
    Log::Error("no engine is running");
    std::abort();
  }
  return *g_current;
}
bool Engine::HasCurrent() { return g_current != nullptr; }

// ----- frame loop -----

void Engine::Frame(double dt) {
  // A negative step is treated as zero, so time_ never runs backwards and waits measured against
  // it stay valid.
  if (dt < 0) dt = 0;
  FlushDestroys();  // destroys requested between frames
  inFrame_ = true;
  ++frameCount_;
  time_ += dt;
  deltaTime_ = static_cast<float>(dt);

  RunHooks(Phase::Input);

  // Unused time carries over between frames. With the defaults (1/60 s frames, 0.02 s steps) the
  // first frame holds 0.0167 and runs no step; the second holds 0.0333, runs one and keeps 0.0133;
  // by the sixth the sum is back at 0.02 and is used up, giving five steps in six frames. The
  // tolerance keeps rounding from pushing that last step into the seventh frame.
  fixedAccumulator_ += dt;
  int steps = 0;
  while (fixedAccumulator_ + kTimeEpsilon >= config_.fixedTime && steps < config_.maxStepsPerFrame) {
    fixedAccumulator_ -= config_.fixedTime;
    ++steps;
    FixedStep();
  }
  // Eight default steps cover 0.16 s, so a 1 s frame leaves 0.84 s over, which is dropped. A
  // remainder of one step or less is kept, because that is ordinary carry-over.
  if (steps == config_.maxStepsPerFrame && fixedAccumulator_ > config_.fixedTime)
    fixedAccumulator_ = 0;  // a long stall: drop the backlog instead of spiralling
  // FixedStep sets deltaTime_ to the step length for its callbacks; Update and everything after it
  // must see the frame's length again.
  deltaTime_ = static_cast<float>(dt);

  // Starts come before the Update pass, so a component started here gets its first Update in the
  // same frame. The fixed steps have already run, and they skip components that have not started.
  RunStarts();
  ForEachLive(Component::kNoUpdate, [](Component* c) { c->Update(); });
  ResumeRoutines();
  RunHooks(Phase::Tweens);
  ForEachLive(Component::kNoLateUpdate, [](Component* c) { c->LateUpdate(); });
  RunHooks(Phase::Render);
  FlushDestroys();
  RunHooks(Phase::EndOfFrame);
  inFrame_ = false;
  // Each request made during the frame overwrites the one before, so only the last is loaded. This
  // happens once inFrame_ is false and every phase is over, when no pass is still walking the old
  // objects.
  if (requestedScene_ >= 0) {
    int s = requestedScene_;
    requestedScene_ = -1;
    DoLoadScene(s);
  }
}

void Engine::FixedStep() {
  deltaTime_ = config_.fixedTime;
  ForEachLive(Component::kNoFixedUpdate, [](Component* c) { c->FixedUpdate(); });
  RunHooks(Phase::PhysicsStep);
}

template <class Call>
void Engine::ForEachLive(std::uint8_t unusedBit, Call call) {
  // Components made during the pass wait for the next one. Only the components whose
  // type overrides the callback are in its list, so the pass never touches the others.
  const std::vector<std::uint32_t>& list = callers_[CallerList(unusedBit)];
  const size_t n = list.size();
  // The length is read again on each turn because a callback that calls DestroyImmediate makes
  // FlushDestroys rebuild this list, possibly shorter. A released component leaves a null slot
  // until that compaction, which the next line skips.
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    Component* c = list[i] < components_.size() ? components_[list[i]].component : nullptr;
    if (c && c->started_ && c->isActiveAndEnabled()) call(c);
  }
}

size_t Engine::CallerList(std::uint8_t unusedBit) {
  return unusedBit == Component::kNoUpdate ? 0 : unusedBit == Component::kNoFixedUpdate ? 1 : 2;
}

// A set bit means the type leaves that callback at its default. A value of 0 therefore enters all
// three lists, which is always correct and only costs some empty calls.
void Engine::AddCaller(std::uint32_t slot, std::uint8_t unused) {
  for (std::uint8_t bit : {Component::kNoUpdate, Component::kNoFixedUpdate, Component::kNoLateUpdate})
    if (!(unused & bit)) callers_[CallerList(bit)].push_back(slot);
}

void Engine::RunFrames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

void Engine::RunSeconds(double seconds) {
  // The tolerance stops rounding from adding a frame: 0.05 s at 1/60 s per frame ends after three
  // frames even if their sum falls just short of 0.05. The configured frame time must be above
  // zero, or time_ never reaches the end.
  double end = time_ + seconds - kTimeEpsilon;
  while (time_ < end) Frame();
}

void Engine::SetFocus(bool focused) {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i].component;
    if (c && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
  }
}

Engine::HookId Engine::AddHook(Phase phase, int order, std::function<void()> fn) {
  HookId id = nextHook_++;
  Hook h{id, phase, order, std::make_shared<const std::function<void()>>(std::move(fn))};
  // upper_bound places the new hook after those with an equal phase and order, which keeps ties in
  // the order they were added. With orders 0, 0 and 10 in a phase, another 0 goes in third.
  auto pos = std::upper_bound(hooks_.begin(), hooks_.end(), h, [](const Hook& a, const Hook& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
  });
  hooks_.insert(pos, std::move(h));
  return id;
}

void Engine::RemoveHook(HookId id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }),
               hooks_.end());
}

void Engine::RunHooks(Phase phase) {
  // A snapshot: a hook may add or remove hooks. The snapshot's storage is kept for the
  // next pass (a nested pass makes its own).
  std::vector<std::shared_ptr<const std::function<void()>>> fns = std::move(hookSnapshot_);
  fns.clear();
  // The snapshot shares ownership of each function, so a hook that removes itself is not freed
  // while running. As a result, a hook removed during a pass still runs in that pass, and one
  // added waits for the next pass of its phase.
  for (auto& h : hooks_)
    if (h.phase == phase) fns.push_back(h.fn);
  for (auto& f : fns) (*f)();
  fns.clear();
  hookSnapshot_ = std::move(fns);
}

void Engine::RunStarts() {
  // Starts may create components; those start in this pass too. What stays pending is
  // inactive or disabled; while no active flag, parent or enabled flag has changed
  // since, it still is, and the pass begins after it.
  const ActivityEpoch epoch = CurrentActivity();
  // Suppose A is inactive and B is active: this pass starts B and leaves A with an idle count of
  // 1. If C is queued and no flag has changed by the next pass, that pass begins at C without
  // testing A again. The size is read on every turn of the loop so that entries added by a Start
  // are reached.
  size_t i = epoch == pendingStartEpoch_ ? std::min(pendingStartIdle_, pendingStart_.size()) : 0;
  for (; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c || c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;  // stays pending until it is
    // Marked as started and taken out of the queue before the call, so that nothing Start triggers
    // can start it a second time.
    c->started_ = true;
    pendingStart_[i] = nullptr;
    c->Start();
  }
  pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr), pendingStart_.end());
  // If a Start changed some flag or parent, an entry already passed over may have become
  // startable, so the idle count is discarded and the next pass looks from the beginning.
  const bool unchanged = CurrentActivity() == epoch;
  pendingStartEpoch_ = unchanged ? epoch : ActivityEpoch{};
  pendingStartIdle_ = unchanged ? pendingStart_.size() : 0;
}

Engine::ActivityEpoch Engine::CurrentActivity() { return {GameObject::hierarchyEpoch(), Component::enableEpoch()}; }

// ----- world -----

GameObject* Engine::CreateObject(const std::string& name) {
  roots_.push_back(std::make_unique<GameObject>(name));
  return roots_.back().get();
}

GameObject* Engine::Instantiate(const GameObject* original, Transform* parent) {
  GameObject* copy = Attach(original, parent);
  if (copy) Cloner::Activate(*this, copy);
  return copy;
}

GameObject* Engine::Instantiate(const GameObject* original, Vec3 position, float rotation, Transform* parent) {
  GameObject* copy = Attach(original, parent);
  if (!copy) return nullptr;
  // The pose is set after attaching, when the parent is in place, and before Activate, so the
  // creation calls already see the final position and rotation.
  copy->transform.SetPosition(position);
  copy->transform.SetRotation(rotation);
  Cloner::Activate(*this, copy);
  return copy;
}

GameObject* Engine::Attach(const GameObject* original, Transform* parent) {
  if (!original) {
    Log::Error("Instantiate: the original is missing");
    return nullptr;
  }
  std::unique_ptr<GameObject> copy = Cloner::Copy(*original);
  GameObject* raw = copy.get();
  if (parent) {
    raw->parent_ = parent->gameObject();
    GameObject::HierarchyChanged();
    parent->gameObject()->children_.push_back(std::move(copy));
  } else {
    roots_.push_back(std::move(copy));
  }
  return raw;
}

void Engine::Destroy(GameObject* g) {
  if (!g || g->destroyPending_) return;
  if (g->dormant_) {
    Log::Error("Destroy: \"" + g->name + "\" is a template, not a scene object");
    return;
  }
  // Always deferred, even between frames: the caller may be inside that object's own
  // creation call. Between frames it takes effect when the next frame begins.
  MarkDestroy(g);
}

// Empties the whole destroy queue, not just `g`: objects and components queued earlier in the
// frame go now as well. An object that is already pending is not queued twice but is still removed
// by the flush.
void Engine::DestroyImmediate(GameObject* g) {
  if (!g || g->dormant_) return;
  MarkDestroy(g);
  FlushDestroys();
}

// The whole subtree is flagged and its routines stopped at once, while OnDisable and OnDestroy
// wait for the flush. Only the top object is queued, since erasing it deletes its children;
// destroying a child of a flagged object afterwards does nothing.
void Engine::MarkDestroy(GameObject* g) {
  if (g->destroyPending_) return;
  std::vector<GameObject*> stack{g};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyPending_ = true;
    for (auto& c : o->components_) StopRoutines(c.get());
    for (auto& ch : o->children_) stack.push_back(ch.get());
  }
  pendingDestroy_.push_back(g);
}

void Engine::FlushDestroys() {
  // Component removals first, then objects; a destroy callback may destroy more.
  while (!pendingComponentDestroy_.empty() || !pendingDestroy_.empty()) {
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (Component* c : comps) {
      GameObject* g = c->owner_;
      auto& list = g->components_;
      auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
      if (it == list.end()) continue;
      SleepComponent(c, true);
      ReleaseComponent(c);
      list.erase(it);
    }
    auto objs = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (GameObject* g : objs) {
      if (!Object::Find(g->id())) continue;  // already gone with an ancestor
      // All callbacks of the subtree run before any of it is released or deleted, so an OnDestroy
      // can still reach its parent, children and sibling components.
      Sleep(g, true);
      // Release every component of the subtree from the live lists.
      std::vector<GameObject*> stack{g};
      while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) ReleaseComponent(c.get());
        for (auto& ch : o->children_) stack.push_back(ch.get());
      }
      auto& owner = g->parent_ ? g->parent_->children_ : roots_;
      // Searched for only now, because the callbacks above may have added or removed entries in
      // the same list.
      auto it = std::find_if(owner.begin(), owner.end(), [g](auto& p) { return p.get() == g; });
      if (it != owner.end()) owner.erase(it);  // deletes the subtree
    }
  }
  // Closes the gaps left by released components while keeping creation order. Slots A, empty, C
  // become A, C, and C's slot_ changes from 2 to 1; the caller lists store slot numbers, so they
  // have to be rebuilt in the same pass.
  if (releasedSlots_ == 0) return;
  size_t kept = 0;
  for (auto& list : callers_) list.clear();
  for (const LiveSlot& s : components_)
    if (s.component) {
      s.component->slot_ = kept;
      AddCaller(static_cast<std::uint32_t>(kept), s.unused);
      components_[kept++] = s;
    }
  components_.resize(kept);
  releasedSlots_ = 0;
}

void Engine::KeepAcrossLoads(GameObject* g) {
  if (!g) return;
  GameObject* root = g;
  while (root->parent_) root = root->parent_;
  // The flag goes on the topmost ancestor because DoLoadScene tests it on roots only. Passing a
  // child therefore keeps its entire tree.
  root->keep_ = true;
}

GameObject* Engine::Find(const std::string& name) const {
  // The first segment picks an active root and the rest is resolved below it: "a/b/c" looks for
  // "b/c" under root "a". If one root of that name lacks the path, the next root with the same
  // name is tried.
  if (name.find('/') != std::string::npos) {
    std::string first = name.substr(0, name.find('/'));
    for (auto& r : roots_)
      if (r->name == first && r->activeInHierarchy() && !r->destroyPending_) {
        Transform* t = r->transform.Find(name.substr(name.find('/') + 1));
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
      }
    return nullptr;
  }
  std::vector<GameObject*> stack;
  // Pushed in reverse so that the first root, and below it the first child, is popped first. An
  // object that is inactive itself is dropped along with its subtree, which is why testing
  // activeSelf_ is enough here.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (!g->activeSelf_ || g->destroyPending_) continue;
    if (g->name == name) return g;
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

// ----- lifecycle plumbing -----

void Engine::Register(Component* c) {
  c->slot_ = components_.size();
  // Appending keeps the list in creation order. A component without type information is recorded
  // as overriding every callback, so none of its calls is missed.
  components_.push_back({c, c->type_ ? c->type_->unusedCallbacks : std::uint8_t{0}});
  AddCaller(static_cast<std::uint32_t>(c->slot_), components_.back().unused);
}

void Engine::ReleaseComponent(Component* c) {
  if (c->slot_ < components_.size() && components_[c->slot_].component == c) {
    // The slot is emptied rather than erased, since erasing would shift the slot numbers that a
    // running pass and other components rely on. The entries of pendingStart_ are nulled for the
    // same reason: RunStarts may be walking it by index.
    components_[c->slot_] = {};
    ++releasedSlots_;
  }
  for (auto& slot : pendingStart_)
    if (slot == c) slot = nullptr;
  StopRoutines(c);
}

void Engine::WakeComponent(Component* c) {
  if (!c->awoken_) {
    // Set before the call, so that reactivation from inside Awake cannot run Awake again. A
    // disabled component still gets its Awake here, but no OnEnable and no place in the Start
    // queue until it is enabled.
    c->awoken_ = true;
    c->Awake();
    // Awake may have deactivated or destroyed its own object.
    if (!c->owner_->activeInHierarchy() || c->owner_->destroyPending_) return;
  }
  if (c->enabled_ && !c->onEnableCalled_) {
    c->onEnableCalled_ = true;
    c->OnEnable();
    if (!c->started_) pendingStart_.push_back(c);
  }
}

void Engine::Wake(GameObject* g) {
  if (g->destroyPending_ || !g->activeInHierarchy()) return;
  // Components of this object, then the children, in order. Copies: callbacks may
  // add components or children.
  std::vector<Component*> comps;
  for (auto& c : g->components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (!Object::Find(c->id())) continue;
    WakeComponent(c);
    if (!g->activeInHierarchy()) return;
  }
  // Held as Refs because waking one child may destroy a sibling that comes later; the check on
  // get() passes over it.
  std::vector<Ref<GameObject>> kids;
  for (auto& ch : g->children_) kids.emplace_back(ch.get());
  for (auto& k : kids)
    if (GameObject* ch = k.get())
      if (ch->activeSelf_) Wake(ch);
}

// Keeps the calls paired: OnDisable runs only after an OnEnable, and OnDestroy only for a
// component that had its Awake. When destroying, OnDisable comes first.
void Engine::SleepComponent(Component* c, bool destroying) {
  if (c->onEnableCalled_) {
    c->onEnableCalled_ = false;
    c->OnDisable();
  }
  StopRoutines(c);
  if (destroying && c->awoken_) c->OnDestroy();
}

void Engine::Sleep(GameObject* g, bool destroying) {
  std::vector<Component*> comps;
  for (auto& c : g->components_) comps.push_back(c.get());
  for (Component* c : comps) SleepComponent(c, destroying);
  // On deactivation, a child switched off by its own flag is already asleep and is skipped.
  // Destruction visits it anyway, because it may have been awake earlier and is then owed its
  // OnDestroy.
  for (auto& ch : g->children_)
    if (destroying || ch->activeSelf_) Sleep(ch.get(), destroying);
}

// ----- scenes -----

void Engine::SetBuildScenes(std::vector<std::string> scenes) { buildScenes_ = std::move(scenes); }

bool Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size())) {
    Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  // Inside a frame, true means only that the index is valid and the load is queued; the scene
  // resource is not read until the frame ends.
  if (inFrame_) {
    requestedScene_ = buildIndex;
    return true;
  }
  return DoLoadScene(buildIndex);
}

bool Engine::DoLoadScene(int buildIndex) {
  // Loaded before anything is destroyed, so a failure leaves the current world and activeScene_ as
  // they were.
  GameObject* scene = Resources::Load(buildScenes_[static_cast<size_t>(buildIndex)]);
  if (!scene) return false;
  for (auto& r : roots_)
    if (!r->keep_) MarkDestroy(r.get());
  bool wasInFrame = inFrame_;
  inFrame_ = false;
  FlushDestroys();
  inFrame_ = wasInFrame;
  activeScene_ = buildIndex;
  // Every object of the scene exists before any creation call runs.
  std::vector<GameObject*> fresh;
  for (auto& copy : Cloner::CopyChildren(*scene)) {
    fresh.push_back(copy.get());
    roots_.push_back(std::move(copy));
  }
  // The whole scene is registered before the first Awake, and Start waits for RunStarts in the
  // next frame.
  for (GameObject* g : fresh) Cloner::Register(*this, g);
  for (GameObject* g : fresh)
    if (Object::Find(g->id())) Wake(g);
  return true;
}

// ----- routines -----

Engine::RoutineState* Engine::FindRoutine(RoutineId id) {
  for (auto& s : routines_)
    if (s.id == id) return &s;
  return nullptr;
}

// Runs the routine up to its first suspension before returning, so the id may belong to one that
// has already finished. Ids begin at 1, and 0 means nothing was started.
RoutineId Engine::StartRoutine(Component* owner, Routine routine) {
  if (!routine.valid()) return 0;
  if (!owner || !owner->owner_ || !owner->owner_->activeInHierarchy() || owner->owner_->destroyPending_ ||
      owner->owner_->dormant_) {
    Log::Warning("a routine cannot start on an inactive object" +
                 std::string(owner && owner->owner_ ? " (\"" + owner->owner_->name + "\")" : ""));
    return 0;
  }
  RoutineState s;
  s.id = nextRoutine_++;
  s.owner = owner->id();
  s.handle = routine.Release();
  routines_.push_back(s);
  RoutineId id = s.id;
  Step(routines_.back());
  return id;
}

void Engine::Step(RoutineState& ref) {
  // The id and handle are copied because `ref` points into routines_, which may reallocate or lose
  // entries while the coroutine runs. After resume() only the copies may be used.
  RoutineId id = ref.id;
  ref.running = true;
  Routine::Handle h = ref.handle;
  h.promise().wait = Routine::WaitKind::None;
  h.resume();
  // The vector may have grown during resume: look the state up again.
  RoutineState* s = FindRoutine(id);
  if (!s) return;
  s->running = false;
  if (s->stopRequested || h.done()) {
    FinishRoutine(*s);
    return;
  }
  auto& p = h.promise();
  // Waits are measured from the moment of suspension, not from when the routine was started.
  s->waitStart = time_;
  s->waitFrame = frameCount_;
  if (p.wait == Routine::WaitKind::Child) {
    Routine::Handle child = std::exchange(p.child, {});
    RoutineState c;
    c.id = nextRoutine_++;
    c.owner = s->owner;
    c.handle = child;
    c.parent = id;
    // Must be set before the child's first step: a child that finishes at once clears the flag
    // through FinishRoutine and steps the parent from there. Setting it afterwards would leave the
    // parent waiting for a child that is gone. The push may also move the list, so `s` is not used
    // after it.
    s->waitingOnChild = true;
    routines_.push_back(c);
    Step(routines_.back());
  }
}

void Engine::FinishRoutine(RoutineState& s) {
  // Copied first, since `s` refers to the element that is erased below.
  RoutineId id = s.id;
  RoutineId parent = s.parent;
  bool stopped = s.stopRequested;
  if (s.handle) s.handle.destroy();
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [id](auto& r) { return r.id == id; }),
                  routines_.end());
  // A finished nested routine wakes its parent in the same frame; a stopped one was
  // stopped with its parent.
  if (parent && !stopped)
    if (RoutineState* p = FindRoutine(parent)) {
      p->waitingOnChild = false;
      Step(*p);
    }
}

void Engine::ResumeRoutines() {
  // Works through ids because any step may add or remove routines. Those started during the pass
  // are not in the snapshot.
  std::vector<RoutineId> ids;
  for (auto& s : routines_) ids.push_back(s.id);
  for (RoutineId id : ids) {
    RoutineState* s = FindRoutine(id);
    if (!s || s->running || s->waitingOnChild || s->stopRequested) continue;
    // A routine that suspended in frame 7 is considered again in frame 8 at the earliest, even for
    // a wait of zero seconds.
    if (s->waitFrame >= frameCount_) continue;  // began waiting this frame
    auto* owner = static_cast<Component*>(Object::Find(s->owner));
    if (!owner || !owner->owner_->activeInHierarchy()) continue;
    auto& p = s->handle.promise();
    bool ready = p.wait == Routine::WaitKind::Frame ||
                 (p.wait == Routine::WaitKind::Seconds && time_ - s->waitStart + kTimeEpsilon >= p.seconds) ||
                 p.wait == Routine::WaitKind::None;
    if (ready) Step(*s);
  }
}

void Engine::StopRoutine(RoutineId id) {
  RoutineState* s = FindRoutine(id);
  if (!s) return;
  // Nested routines go with their parent.
  std::vector<RoutineId> children;
  for (auto& r : routines_)
    if (r.parent == id) children.push_back(r.id);
  for (RoutineId c : children) StopRoutine(c);
  // Stopping the children erased entries and may have moved this one, so the earlier pointer is no
  // longer valid.
  s = FindRoutine(id);
  if (!s) return;
  // A coroutine cannot be destroyed while it is executing, as when a routine stops itself. The
  // flag makes Step finish it as soon as it suspends or returns.
  if (s->running) {
    s->stopRequested = true;  // destroyed once it suspends
    return;
  }
  // Set so that FinishRoutine does not step the parent, as it would after a normal finish.
  s->stopRequested = true;
  FinishRoutine(*s);
}

void Engine::StopRoutines(const Component* owner) {
  if (!owner) return;
  std::vector<RoutineId> ids;
  // Only top-level routines are collected, as StopRoutine takes their nested ones along. Ids are
  // gathered first because each stop alters the list.
  for (auto& s : routines_)
    if (s.owner == owner->id() && s.parent == 0) ids.push_back(s.id);
  for (RoutineId id : ids) StopRoutine(id);
}

size_t Engine::RoutineCount(const Component* owner) const {
  size_t n = 0;
  // Nested routines count as well, since they carry their parent's owner id. One that was told to
  // stop while running no longer counts.
  for (auto& s : routines_)
    if (s.owner == owner->id() && !s.stopRequested) ++n;
  return n;
}

}  // namespace ink
