// Scene objects, their transforms and components, and references that never dangle.
//
// Ownership is the hierarchy: the world owns its root objects, every object owns its
// children and its components. Anything held across frames is a Ref<T> (an id looked
// up on use), which reads empty once its object has been destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace ink {

using ObjectId = std::uint64_t;

class Object;
class GameObject;
class Component;
class Transform;
class Collision2D;
class Collider2D;
struct TypeInfo;

namespace detail {
// Live objects by id. Ids only grow, so the table is a run of fixed pages indexed by
// id: a lookup (every Ref read) is two array reads, inlined. A page goes once every id
// it can hold has been handed out and all of its objects are gone. Plain pointers, so
// the one table is ready before any static constructor runs and is never torn down
// while an object could still read it.
class IdTable {
 public:
  static constexpr ObjectId kPageBits = 10;
  static constexpr ObjectId kPageSize = ObjectId{1} << kPageBits;

  void Add(ObjectId id, Object* o);
  void Remove(ObjectId id);
  Object* Find(ObjectId id) const {
    const size_t page = static_cast<size_t>(id >> kPageBits);
    if (page >= pageCount_ || !pages_[page]) return nullptr;
    return pages_[page]->slots[id & (kPageSize - 1)];
  }

 private:
  struct Page {
    Object* slots[kPageSize] = {};
    size_t live = 0;
  };
  Page** pages_ = nullptr;
  size_t pageCount_ = 0;
};
inline constinit IdTable liveObjects;
// Bumped by every change of an active flag or a parent anywhere.
inline std::uint64_t hierarchyEpoch = 1;
}  // namespace detail

// Anything a reference can point at. Ids are unique for the whole process.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ObjectId id() const { return id_; }
  // The live object with this id, or null once it has been destroyed.
  static Object* Find(ObjectId id) { return detail::liveObjects.Find(id); }

 private:
  ObjectId id_;
};

// A weak reference by id: reads null once the object is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : id_(p ? static_cast<const Object*>(p)->id() : 0) {}  // NOLINT
  T* get() const {
    if (id_ == 0) return nullptr;
    return static_cast<T*>(Object::Find(id_));
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectId id() const { return id_; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { id_ = 0; }

 private:
  ObjectId id_ = 0;
};

// Position, z rotation (degrees) and scale relative to the parent, and the hierarchy.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  GameObject* gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  float localRotation() const { return localRotation_; }  // degrees about z
  void SetLocalRotation(float degrees);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  Vec3 position() const;  // world
  void SetPosition(Vec3 p);
  float rotation() const;  // world z rotation, degrees
  void SetRotation(float degrees);
  Vec3 lossyScale() const;

  // Where the local x and y unit axes point in the world, with scale: the linear part
  // of TransformPoint.
  Vec2 worldAxisX() const;
  Vec2 worldAxisY() const;

  // World <-> local point conversion (z carried through with scale).
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  Transform* parent() const;
  // Re-parents; keeps the world pose when `worldPositionStays`.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  Transform* Find(const std::string& path) const;  // "a/b/c" among descendants

  // Bumped whenever this transform or an ancestor's changes; physics and rendering
  // compare it to see what moved. Cached like the world frame: reading it is O(1) until
  // this transform or an ancestor changes.
  std::uint64_t version() const {
    if (versionStale_) RefreshVersion();
    return worldVersion_;
  }

 private:
  friend class GameObject;
  friend class Engine;
  friend class Cloner;
  friend class TemplateBuilder;
  // World = frame * local: the 2D affine part, z offset and z scale.
  struct Frame {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0, sz = 1;
    Vec3 Apply(Vec3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, tz + p.z * sz}; }
    Vec3 InverseApply(Vec3 p) const;
    Frame Then(const Frame& local) const;  // this * local
    static Frame Local(Vec3 position, float degrees, Vec3 scale);
  };
  // The world frame, recomputed only after this transform or an ancestor changed.
  const Frame& World() const {
    if (dirty_) RefreshWorld();
    return world_;
  }
  void RefreshWorld() const;
  // This transform and every descendant recompute their world frame and version on
  // next use. A dirty transform's descendants are all dirty (and a stale version's all
  // stale), so the walk stops at one that is both.
  void MarkDirty();
  void Touch();
  void RefreshVersion() const;
  GameObject* owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  std::uint64_t version_ = 1;
  mutable std::uint64_t worldVersion_ = 1;  // the highest version_ of this and its ancestors
  mutable Frame world_;
  mutable bool dirty_ = true;
  mutable bool versionStale_ = true;
};

class GameObject final : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  // Creates a live object at the scene root (runs nothing: components added to it
  // wake at once since it is active).
  static GameObject* Create(const std::string& name = "GameObject");

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  Transform transform{this};

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const {
    if (!dormant_ && activeEpoch_ == detail::hierarchyEpoch) return activeInHierarchy_;
    return WorkOutActiveInHierarchy();
  }
  void SetActive(bool active);
  // A dormant object belongs to a loaded template: it takes part in no lifecycle.
  bool dormant() const { return dormant_; }
  bool destroyed() const { return destroyPending_; }
  bool keepAcrossLoads() const { return keep_; }

  Component* AddComponent(const TypeInfo& type);
  Component* AddComponent(const std::string& typeName);  // null for an unknown type
  template <class T>
  T* AddComponent();
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* parentObject() const { return parent_; }
  // Whether this object is `root` or lies somewhere under it.
  bool IsWithin(const GameObject* root) const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (g == root) return true;
    return false;
  }
  // Changes whenever an active flag or a parent changes anywhere: what was worked out
  // from the hierarchy at one value still holds while it stays the same.
  static std::uint64_t hierarchyEpoch() { return detail::hierarchyEpoch; }
  bool CompareTag(const std::string& t) const { return tag == t; }

  // Removes a component at the end of the frame.
  void DestroyComponent(Component* c);

 private:
  friend class Transform;
  friend class Engine;
  friend class Component;
  friend class Cloner;
  friend class TemplateBuilder;
  void AttachComponent(std::unique_ptr<Component> c);
  void CollectInChildren(bool includeInactive,
                         const std::function<bool(Component*)>& visit) const;
  // Every change of an active flag or a parent anywhere: cached hierarchy activity
  // older than this is recomputed.
  static void HierarchyChanged() { ++detail::hierarchyEpoch; }
  bool WorkOutActiveInHierarchy() const;
  bool activeSelf_ = true;
  mutable bool activeInHierarchy_ = false;
  mutable std::uint64_t activeEpoch_ = 0;  // when activeInHierarchy_ was worked out
  bool dormant_ = false;
  bool destroyPending_ = false;
  bool keep_ = false;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Read every step for every body: inline, with the cached frame of the parent.
inline Vec3 Transform::position() const {
  const GameObject* up = owner_->parent_;
  return up ? up->transform.World().Apply(localPosition_) : localPosition_;
}
inline float Transform::rotation() const {
  float r = localRotation_;
  for (const GameObject* up = owner_->parent_; up; up = up->parent_) r += up->transform.localRotation_;
  return r;
}

class Routine;
using RoutineId = std::uint64_t;

// A behaviour attached to an object. Every callback is optional.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const { return owner_->transform; }
  const std::string& name() const;
  const std::string& tag() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Changes whenever any component's enabled flag does.
  static std::uint64_t enableEpoch();
  bool isActiveAndEnabled() const {
    return enabled_ && owner_ && !owner_->destroyPending_ && !owner_->dormant_ && owner_->activeInHierarchy();
  }
  const TypeInfo* typeInfo() const { return type_; }

  template <class T>
  T* GetComponent() const { return owner_->GetComponent<T>(); }

  // Creation call: runs as soon as the object is live and active (inside a copy, before
  // the copy returns; on a scene load, for every object before any Start).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

  // Timed routines owned by this component; the first step runs at once. Returns 0
  // when the object is inactive (the routine is dropped).
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  // Calls `fn` after `seconds` as a routine of this component.
  RoutineId DelayCall(float seconds, std::function<void()> fn);
  // Calls the method registered under `method` (see TypeBuilder::Method) after `seconds`.
  void Invoke(const std::string& method, float seconds);

  bool started() const { return started_; }

  // Per-frame and contact callbacks a type leaves at the default
  // (TypeInfo::unusedCallbacks): the frame passes and contact deliveries skip them.
  enum UnusedCallback : std::uint8_t { kNoUpdate = 1, kNoFixedUpdate = 2, kNoLateUpdate = 4, kNoContacts = 8 };

 private:
  friend class GameObject;
  friend class Engine;
  friend class Cloner;
  friend class TemplateBuilder;
  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  size_t slot_ = 0;  // index in the engine's live list
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnableCalled_ = false;
  bool started_ = false;
};

// ----- template members -----

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  CollectInChildren(includeInactive, [&](Component* c) {
    if (auto* t = dynamic_cast<T*>(c)) { found = t; return false; }
    return true;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(includeInactive, [&](Component* c) {
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (T* t = g->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace ink
