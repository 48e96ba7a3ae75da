/*
 * Keeps the tree of scene objects: GameObjects own their children and components, and each
 * object's Transform holds its place relative to its parent. Moving a Transform stores local
 * values and marks its subtree stale; world values are worked out again from the parent chain when
 * needed. Changes of parent or active state compare activeInHierarchy before and after, then tell
 * the engine to Sleep or Wake the object. Dormant objects, the templates, skip those engine calls.
 * Each Object also enters itself in a table of live ids for as long as it exists.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"

namespace ink {

namespace {
// Starts at 1, so 0 is not the first id, and goes up with each Object; a destroyed object's id is
// not given back.
ObjectId g_nextId = 1;

// One clock for all transforms, so versions from different ones can be compared, as RefreshVersion
// does.
std::uint64_t g_transformClock = 1;
std::uint64_t g_enableEpoch = 1;

}  // namespace

// ----- Object -----

namespace detail {

// The high bits of the id pick a page and the low bits a slot. With 4 page bits and 16 slots, id
// 35 would land in page 2, slot 3.
void IdTable::Add(ObjectId id, Object* o) {
  const size_t page = static_cast<size_t>(id >> kPageBits);
  if (page >= pageCount_) {
    // At least doubles, so growth stays rare, while page + 1 covers the empty table. The new array
    // starts out all null, which is how a page not yet made is recognised below. The pages
    // themselves stay where they are.
    const size_t count = std::max(page + 1, pageCount_ * 2);
    Page** grown = new Page*[count]();
    std::copy(pages_, pages_ + pageCount_, grown);
    delete[] pages_;
    pages_ = grown;
    pageCount_ = count;
  }
  if (!pages_[page]) pages_[page] = new Page();
  Page& p = *pages_[page];
  p.slots[id & (kPageSize - 1)] = o;
  ++p.live;
}

void IdTable::Remove(ObjectId id) {
  const size_t page = static_cast<size_t>(id >> kPageBits);
  Page& p = *pages_[page];
  p.slots[id & (kPageSize - 1)] = nullptr;
  // An empty page is freed once new ids have moved past it. Freeing the page still being filled
  // would make repeated creation and destruction of one object allocate it again each time.
  if (--p.live == 0 && page < static_cast<size_t>(g_nextId >> kPageBits)) {
    delete pages_[page];
    pages_[page] = nullptr;
  }
}

}  // namespace detail

Object::Object() : id_(g_nextId++) { detail::liveObjects.Add(id_, this); }
// The base destructor runs last, so the id is still in the table while a derived class's
// destructor runs.
Object::~Object() { detail::liveObjects.Remove(id_); }

// ----- Transform -----


Transform::Frame Transform::Frame::Then(const Frame& local) const {
  // Applies `local` first, then this frame, so the parent stands on the left. A parent at x 10
  // with scale 2 puts a child at local x 3 at 2 * 3 + 10 = 16. Rotation is about z only, so z
  // needs just its own scale and offset.
  Frame r;
  r.a = a * local.a + b * local.c;
  r.b = a * local.b + b * local.d;
  r.c = c * local.a + d * local.c;
  r.d = c * local.b + d * local.d;
  r.tx = a * local.tx + b * local.ty + tx;
  r.ty = c * local.tx + d * local.ty + ty;
  r.tz = tz + local.tz * sz;
  r.sz = sz * local.sz;
  return r;
}

// Undoes Apply: with scale 2 and tx 10, x 16 goes back to (16 - 10) * 2 / 4 = 3. A frame flattened
// in x or y has no inverse and gives the origin; one flattened in z alone loses only z.
Vec3 Transform::Frame::InverseApply(Vec3 p) const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return {0, 0, 0};
  float x = p.x - tx, y = p.y - ty;
  float z = std::fabs(sz) < 1e-12f ? 0 : (p.z - tz) / sz;
  return {(d * x - b * y) / det, (-c * x + a * y) / det, z};
}

// Scale comes before rotation. At 90 degrees with scale {2, 1}, a is about 0 and c is 2: the local
// x axis points along y with length 2.
Transform::Frame Transform::Frame::Local(Vec3 pos, float rotDeg, Vec3 scale) {
  float cs = std::cos(rotDeg * kDeg2Rad), sn = std::sin(rotDeg * kDeg2Rad);
  Frame m;
  m.a = cs * scale.x;
  m.b = -sn * scale.y;
  m.c = sn * scale.x;
  m.d = cs * scale.y;
  m.tx = pos.x;
  m.ty = pos.y;
  m.tz = pos.z;
  m.sz = scale.z;
  return m;
}

void Transform::RefreshWorld() const {
  const Transform* up = parent();
  world_ = (up ? up->World() : Frame{}).Then(Frame::Local(localPosition_, localRotation_, localScale_));
  dirty_ = false;
}

void Transform::MarkDirty() {
  // With both flags set, an earlier pass has already marked the subtree. One flag would not be
  // enough: RefreshWorld clears dirty_ alone and RefreshVersion clears versionStale_ alone, so a
  // node with one flag set may have descendants that were refreshed since.
  if (dirty_ && versionStale_) return;
  dirty_ = true;
  versionStale_ = true;
  for (auto& c : owner_->children_) c->transform.MarkDirty();
}

void Transform::Touch() {
  // Raised even when the transform is already dirty, so a second change before the next read still
  // counts as a new version.
  version_ = ++g_transformClock;
  MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  Touch();
}
void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Touch();
}

void Transform::SetPosition(Vec3 p) {
  // Turns the world point into the parent's space. Under a parent flattened in x or y,
  // InverseApply gives the origin, so the object lands on its parent.
  SetLocalPosition(parent() ? parent()->World().InverseApply(p) : p);
}
void Transform::SetRotation(float degrees) {
  float parentRot = 0;
  // Adds up the local angles of all ancestors: with parents at 30 and 60, a world angle of 100 is
  // stored as 10. Nothing is wrapped to a single turn.
  for (Transform* t = parent(); t; t = t->parent()) parentRot += t->localRotation_;
  SetLocalRotation(degrees - parentRot);
}
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  // Multiplies the scales component by component and ignores rotation, so it is not exact for a
  // rotated object under an unevenly scaled parent.
  for (Transform* t = parent(); t; t = t->parent()) s = Scale(s, t->localScale_);
  return s;
}
Vec3 Transform::TransformPoint(Vec3 local) const { return World().Apply(local); }
Vec2 Transform::worldAxisX() const { return {World().a, World().c}; }
Vec2 Transform::worldAxisY() const { return {World().b, World().d}; }
Vec3 Transform::InverseTransformPoint(Vec3 world) const { return World().InverseApply(world); }

Transform* Transform::parent() const {
  GameObject* p = owner_->parent_;
  return p ? &p->transform : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* self = owner_;
  GameObject* target = newParent ? newParent->owner_ : nullptr;
  if (self->parent_ == target) return;
  // Starts at the target itself, so an object cannot become its own parent either. A loop would
  // make the objects own each other, cut off from the scene's roots.
  for (GameObject* g = target; g; g = g->parent_)
    if (g == self) {
      Log::Error("SetParent: \"" + self->name + "\" cannot become a child of its own descendant");
      return;
    }
  if (target && target->dormant_ != self->dormant_) {
    Log::Error("SetParent: cannot mix template objects and live objects (\"" + self->name + "\")");
    return;
  }
  // Read before anything is unlinked, since all four depend on the old parent.
  Vec3 worldPos = position();
  float worldRot = rotation();
  Vec3 worldScale = lossyScale();
  bool wasActive = self->activeInHierarchy();

  std::unique_ptr<GameObject> owned;
  auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == self) {
        // Moved out before the erase, which would otherwise destroy the object whose transform is
        // running this code.
        owned = std::move(*it);
        list.erase(it);
        return;
      }
  };
  if (self->parent_) {
    take(self->parent_->children_);
  } else if (!self->dormant_ && Engine::HasCurrent()) {
    take(Engine::Current().roots_);
  }
  // Nothing has been changed up to here, so returning leaves the tree as it was.
  if (!owned) {
    Log::Error("SetParent: \"" + self->name + "\" is not owned by the scene");
    return;
  }
  self->parent_ = target;
  // Comes after the new parent_ is set and before activeInHierarchy is asked again below, so that
  // answer is not the one cached under the old parent.
  GameObject::HierarchyChanged();
  if (target) {
    target->children_.push_back(std::move(owned));
  } else {
    Engine::Current().roots_.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 ps = parent() ? parent()->lossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent scale of 2 is stored as 3. A parent scale near zero cannot
    // be divided out, so the world figure is kept as it is.
    auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
    SetLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
  }
  // Needed even when no setter ran above: the local values are the same, but under a new parent
  // the world values are not.
  Touch();
  if (!self->dormant_ && Engine::HasCurrent()) {
    // Done last, so whatever Sleep or Wake runs sees the object under its new parent and in its
    // final place.
    bool nowActive = self->activeInHierarchy();
    if (wasActive && !nowActive) Engine::Current().Sleep(self, false);
    if (!wasActive && nowActive) Engine::Current().Wake(self);
  }
}

int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }
Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &owner_->children_[static_cast<size_t>(index)]->transform;
}

// Goes down one level for each name between slashes. Empty parts and "." are skipped, so "a//b"
// equals "a/b" and an empty path gives this transform. Among children of the same name the first
// one wins; a missing name gives null.
Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty() && part != ".") {
      const Transform* next = nullptr;
      for (auto& c : cur->owner_->children_)
        if (c->name == part) {
          next = &c->transform;
          break;
        }
      cur = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

void Transform::RefreshVersion() const {
  const Transform* up = parent();
  // Takes the newest change along the chain: own version 7 under a parent at 9 gives 9. The clock
  // only goes up, so moving this object or any ancestor raises the result.
  worldVersion_ = up ? std::max(version_, up->version()) : version_;
  versionStale_ = false;
}

// ----- GameObject -----

GameObject::GameObject(std::string n) : name(std::move(n)) {}
// A vector promises no order for destroying its elements, hence the explicit pops from the back.
GameObject::~GameObject() {
  // Children first, then components in reverse order of addition.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(const std::string& n) { return Engine::Current().CreateObject(n); }


bool GameObject::WorkOutActiveInHierarchy() const {
  if (dormant_) {  // templates are written field by field as they load: never cached
    for (const GameObject* g = this; g; g = g->parent_)
      if (!g->activeSelf_) return false;
    return true;
  }
  if (activeEpoch_ != detail::hierarchyEpoch) {
    // Asking the parent fills its cache too, so siblings asked later in the same epoch stop one
    // level up.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy());
    activeEpoch_ = detail::hierarchyEpoch;
  }
  return activeInHierarchy_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before activeSelf_ changes. Under an inactive parent both answers are false, so the flag
  // is stored and the engine is not called.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  HierarchyChanged();
  if (dormant_ || !Engine::HasCurrent() || destroyPending_) return;
  bool now = activeInHierarchy();
  if (was && !now) Engine::Current().Sleep(this, false);
  if (!was && now) Engine::Current().Wake(this);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  auto c = type.create();
  // Set before attaching, because attaching may wake the component, and Invoke needs type_ to find
  // methods.
  c->type_ = &type;
  Component* raw = c.get();
  AttachComponent(std::move(c));
  return raw;
}

Component* GameObject::AddComponent(const std::string& typeName) {
  const TypeInfo* t = Registry::Get().Find(typeName);
  if (!t) {
    Log::Error("AddComponent: unknown component type \"" + typeName + "\"");
    return nullptr;
  }
  return AddComponent(*t);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  if (dormant_ || !Engine::HasCurrent()) return;
  Engine& e = Engine::Current();
  // Inactive objects' components are registered too; waking waits until the object is active.
  e.Register(raw);
  if (activeInHierarchy() && !destroyPending_) e.WakeComponent(raw);
}

void GameObject::DestroyComponent(Component* c) {
  if (!c || c->owner_ != this) return;
  if (dormant_ || !Engine::HasCurrent()) {
    Engine* e = Engine::HasCurrent() ? &Engine::Current() : nullptr;
    for (auto it = components_.begin(); it != components_.end(); ++it)
      if (it->get() == c) {
        if (e && !dormant_) e->ReleaseComponent(c);
        components_.erase(it);
        return;
      }
    return;
  }
  // Only queued: the component is still owned by this object when the call returns, even if it
  // asked for its own removal.
  Engine::Current().pendingComponentDestroy_.push_back(c);
}

void GameObject::CollectInChildren(bool includeInactive,
                                   const std::function<bool(Component*)>& visit) const {
  // Depth first, this object first.
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    if (!includeInactive && !g->activeInHierarchy()) continue;
    // `visit` must not add or remove components here, since the loop walks the live list.
    // Returning false ends the whole search, not just this object.
    for (auto& c : g->components_)
      if (!visit(c.get())) return;
    // Pushed in reverse so that the first child is popped first: with children A and B, all of A's
    // subtree is visited before B.
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
  }
}

// ----- Component -----

Component::~Component() = default;

const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag; }


std::uint64_t Component::enableEpoch() { return g_enableEpoch; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Counts each real change, on templates too, so a caller that kept the old number can tell that
  // some component was switched.
  ++g_enableEpoch;
  if (!owner_ || owner_->dormant_ || !Engine::HasCurrent()) return;
  Engine& e = Engine::Current();
  if (enabled) {
    if (owner_->activeInHierarchy() && !owner_->destroyPending_) e.WakeComponent(this);
  } else if (onEnableCalled_) {
    // Cleared before the call, so code reached from OnDisable does not find the component still
    // marked as enabled.
    onEnableCalled_ = false;
    OnDisable();
  }
}

RoutineId Component::StartCoroutine(Routine routine) {
  return Engine::Current().StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) { Engine::Current().StopRoutine(id); }
void Component::StopAllCoroutines() {
  if (Engine::HasCurrent()) Engine::Current().StopRoutines(this);
}

namespace {
// Takes its arguments by value because they must live in the coroutine's frame; a reference could
// dangle once DelayCall has returned.
Routine DelayRoutine(double seconds, std::function<void()> fn) {
  co_await WaitForSeconds(seconds);
  if (fn) fn();
}
}  // namespace

// Started under this component, so StopAllCoroutines covers delayed calls as well.
RoutineId Component::DelayCall(float seconds, std::function<void()> fn) {
  return StartCoroutine(DelayRoutine(seconds, std::move(fn)));
}

void Component::Invoke(const std::string& method, float seconds) {
  // The name is looked up now, so an unknown method warns at once and not after the delay.
  const auto* m = type_ ? type_->FindMethod(method) : nullptr;
  if (!m) {
    Log::Warning("Invoke: \"" + method + "\" is not a method of " + (type_ ? type_->name : "this component"));
    return;
  }
  auto fn = *m;
  // Holds a Ref instead of `this`: if the component is gone when the delay ends, get() gives null
  // and the call is dropped.
  Ref<Component> self(this);
  DelayCall(seconds, [self, fn] {
    if (Component* c = self.get()) fn(c, Json());
  });
}

}  // namespace ink
