#pragma once
// engine::SceneObject: a node of the scene: name, active flag, layer, tag, a
// transform, an ordered list of children and an ordered list of components.
//
// Ownership. SceneObject::Create makes an object owned by its parent, or, for
// a root, by the runtime's scene (engine::Scene). The returned pointer is
// valid until the object is destroyed: keep a Ref<SceneObject> across frames.
// Destroying an object destroys its children and components; for one
// subtree the hooks run children first, and within one object OnDisable of
// every live component, then OnDestroy of every awoken one.
//
// Activity. activeSelf is the object's own flag; activeInHierarchy is true
// when it and every ancestor are active. Changing either (SetActive,
// SetParent) runs Awake / OnEnable / OnDisable on the components concerned,
// parents before children, and stops the routines owned by objects and
// components that became inactive.
//
// Transform. Local position, rotation and scale relative to the parent;
// world values are derived through the parents on each read (trees are
// shallow) and the world setters convert back into local values. The lossy
// scale is the world scale without skew, as the game engine reports it.
//
// Order. Children keep their sibling order (windows stack by it); scene roots
// keep creation order. Find("a/b/c") walks names below this object and sees
// inactive children; FindInScene only sees active objects.
//
// Threads: main thread only.

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;

class SceneObject final : public Object {
 public:
  // A new active object with an identity transform, as the last child of
  // `parent` or as the newest root of the runtime's scene. Needs a Runtime.
  static SceneObject* Create(std::string name = "GameObject", SceneObject* parent = nullptr);
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;

  // --- Identity ---
  const std::string& name() const noexcept { return name_; }
  const std::string& objectName() const override { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const noexcept { return layer_; }
  void SetLayer(int layer) noexcept { layer_ = layer; }
  const std::string& tag() const noexcept { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const noexcept { return tag_ == tag; }

  // --- Activity ---
  bool activeSelf() const noexcept { return active_self_; }
  bool activeInHierarchy() const noexcept { return active_in_hierarchy_; }
  void SetActive(bool active);

  // --- Hierarchy ---
  SceneObject* parent() const noexcept { return parent_; }
  SceneObject* root() noexcept;
  // Moves this object to the end of `parent`'s children (nullptr: to the end
  // of the scene roots, in the scene it was in). worldPositionStays keeps the
  // world position, rotation and (lossy) scale; otherwise the local values are
  // kept. Refused (logged) for a parent inside this object's own subtree and
  // while either is being destroyed.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  bool IsChildOf(const SceneObject* ancestor) const noexcept;  // true for itself too
  int childCount() const noexcept { return static_cast<int>(children_.size()); }
  SceneObject* GetChild(int index) const;  // nullptr when out of range
  // Index among its siblings (for a root: among its scene's roots).
  int GetSiblingIndex() const;
  // Moves it among its siblings; the index is clamped to the valid range.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // The descendant at a relative path of child names ("UICamera/WindowManager"),
  // inactive ones included; an empty path is this object.
  SceneObject* Find(std::string_view path) const;
  // The first direct child with this name.
  SceneObject* FindChild(std::string_view name, bool includeInactive = true) const;
  // The first descendant with this name, depth first in sibling order.
  SceneObject* FindDescendant(std::string_view name, bool includeInactive = true) const;
  // "root/child/grandchild".
  std::string GetPath() const;
  // An active object anywhere in the scene (kept objects included): a name
  // without '/' matches any object, depth first from the roots; a path starts
  // at a root ("UICamera/WindowManager"; a leading '/' is allowed).
  static SceneObject* FindInScene(std::string_view nameOrPath);
  // A root of the scene by path ("/Camera", "Camera", "Map/Zones"): the
  // first root of that name, kept roots after the others, then its children
  // by name; inactive objects are found too.
  static SceneObject* FindRootByPath(std::string_view path);
  // The roots of the scene, then the kept roots, in order.
  static std::vector<SceneObject*> SceneRoots();
  // Every component of type T in the scene, inactive objects included,
  // depth first from the roots in order.
  template <class T>
  static std::vector<T*> FindComponentsInScene() {
    std::vector<T*> out;
    for (SceneObject* root : SceneRoots()) {
      auto found = root->GetComponentsInChildren<T>(true);
      out.insert(out.end(), found.begin(), found.end());
    }
    return out;
  }

  // --- Transform ---
  Vector3 localPosition() const noexcept { return local_position_; }
  void SetLocalPosition(Vector3 position) noexcept { local_position_ = position; }
  Quaternion localRotation() const noexcept { return local_rotation_; }
  void SetLocalRotation(Quaternion rotation) noexcept { local_rotation_ = rotation; }
  Vector3 localScale() const noexcept { return local_scale_; }
  void SetLocalScale(Vector3 scale) noexcept { local_scale_ = scale; }
  Vector3 localEulerAngles() const { return local_rotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { local_rotation_ = Quaternion::Euler(degrees); }

  Vector3 position() const;
  void SetPosition(Vector3 position);
  Quaternion rotation() const;
  void SetRotation(Quaternion rotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 lossyScale() const;
  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 point) const { return localToWorldMatrix().MultiplyPoint3x4(point); }
  Vector3 InverseTransformPoint(Vector3 point) const { return worldToLocalMatrix().MultiplyPoint3x4(point); }

  // --- Components ---
  // Adds a T; Awake and OnEnable run before this returns when the object is
  // active in the hierarchy. nullptr when the object is being destroyed, or
  // when the component destroyed itself in Awake.
  template <class T>
  T* AddComponent();
  // Adds a component of a registered class; nullptr (logged) when the name is
  // not registered.
  Component* AddComponent(std::string_view className);
  // The first component that is a T (T may be a base class).
  template <class T>
  T* GetComponent() const;
  // The first component whose registered class name is exactly `className`.
  Component* GetComponent(std::string_view className) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Depth first: this object, then its children in order. Inactive objects
  // are skipped unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  int componentCount() const noexcept { return static_cast<int>(components_.size()); }
  Component* GetComponentAt(int index) const;
  // `component` as a T, or nullptr (T may be a base class): the look-up
  // GetComponent makes, for walks that pick among the components themselves.
  template <class T>
  static T* As(Component* component) {
    return component ? Match<T>(component) : nullptr;
  }
  template <class T>
  static const T* As(const Component* component) {
    return component ? Match<const T>(const_cast<Component*>(component)) : nullptr;
  }
  // Same as DestroyImmediate(component).
  void RemoveComponent(Component* component);
  // A count that changes whenever some object anywhere gets a new parent or
  // gains or loses a component. What was found by walking the hierarchy (a
  // collider's carrying body) stays right while this value stays the same.
  static uint64_t structureVersion() noexcept { return structure_version_; }

  // --- Named calls (see Component::Receive) ---
  // Calls every component of this object that declared `name`, in component
  // order (disabled components too). Nothing is sent to an object inactive in
  // the hierarchy. True when some component took the call. A receiver that
  // throws is logged and the next one still runs. The argument is lent,
  // not copied: receivers taking it by const reference read the sender's
  // value; one taking it by value, as an rvalue or a non-const reference
  // gets its own copy.
  bool SendMessage(std::string_view name, const std::any& arg = {});
  // SendMessage to this object and every active descendant, depth first.
  bool BroadcastMessage(std::string_view name, const std::any& arg = {});
  // SendMessage to this object and then each ancestor.
  bool SendMessageUpwards(std::string_view name, const std::any& arg = {});
  // The same, by a declared name (MessageKey.h): the argument has the key's type.
  bool SendMessage(const MessageKey<void>& key) { return SendMessage(key.name); }
  template <class T, class U>
  requires detail::FitsKey<T, U>
  bool SendMessage(const MessageKey<T>& key, U&& arg) { return SendMessage(key.name, std::any(std::forward<U>(arg))); }
  bool BroadcastMessage(const MessageKey<void>& key) { return BroadcastMessage(key.name); }
  template <class T, class U>
  requires detail::FitsKey<T, U>
  bool BroadcastMessage(const MessageKey<T>& key, U&& arg) {
    return BroadcastMessage(key.name, std::any(std::forward<U>(arg)));
  }

  // --- Scenes ---
  // Kept across scene loads (DontDestroyOnLoad marking); only roots can be kept.
  bool keptAcrossLoads() const;

 private:
  friend class Scene;
  friend class detail::Lifecycle;
  friend class Component;
  using Children = std::vector<std::unique_ptr<SceneObject>>;

  explicit SceneObject(std::string name);
  Children& SiblingList() const;
  size_t IndexIn(const Children& list) const;
  std::unique_ptr<SceneObject> Detach();
  Component* Attach(std::unique_ptr<Component> component, const ComponentType& type);
  void CollectComponentIds(std::vector<ObjectId>& out) const;
  // The component as a T, or nullptr.
  template <class T>
  static T* Match(Component* component);
  bool SendToComponents(std::string_view name, const std::any& arg);
  // Sets the local scale so that the lossy scale becomes `scale`.
  void SetLossyScaleUnderParent(Vector3 scale);
  static void StructureChanged() noexcept { ++structure_version_; }

  static inline uint64_t structure_version_ = 1;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool kept_ = false;        // a root in the scene's kept list
  bool hooks_done_ = false;  // destruction hooks ran
  SceneObject* parent_ = nullptr;
  Children children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vector3 local_position_;
  Quaternion local_rotation_;
  Vector3 local_scale_ = Vector3::one();
};

// Maps Refs into a tree copied by Instantiate: a Ref to an object or component
// of the original tree becomes a Ref to its copy; any other Ref is unchanged.
class RefRemap {
 public:
  template <class T>
  Ref<T> operator()(const Ref<T>& ref) const {
    auto it = map_.find(ref.id().value());
    if (it == map_.end() || !ref) return ref;
    return Ref<T>(static_cast<T*>(it->second));
  }
  template <class T>
  void Apply(Ref<T>& ref) const {
    ref = (*this)(ref);
  }
  // The copy of an original object or component, or nullptr.
  Object* CopyOf(const Object* original) const {
    auto it = original ? map_.find(original->id().value()) : map_.end();
    return it == map_.end() ? nullptr : it->second;
  }

 private:
  friend class detail::Lifecycle;
  std::unordered_map<uint64_t, Object*> map_;
};

// Copies `original` with its whole subtree and every component (through the
// component type's clone), as the last child of `parent` or as a new root.
// The copy's root is named after the original plus "(Clone)". Refs inside
// the copies are remapped (Component::RemapReferences) before any Awake;
// then the copy is activated like a new object. worldPositionStays places
// the copy at the original's world placement, otherwise its local values are
// kept. A component type that cannot be copied is left out (logged).
SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr, bool worldPositionStays = false);
namespace detail {
// Instantiate that also reports the id of the copy of `find` (an object or
// component of the original tree).
SceneObject* InstantiateFinding(const SceneObject* original, SceneObject* parent, bool worldPositionStays,
                                const Object* find, ObjectId* found);
}  // namespace detail
// Copies the component's object (as above) and returns the copy's component
// that corresponds to `original`.
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, SceneObject* parent = nullptr, bool worldPositionStays = false);

// Keeps a root object across scene loads (moves it to the scene's kept list).
// A child cannot be kept on its own: logged and ignored.
void DontDestroyOnLoad(SceneObject* object);
inline void DontDestroyOnLoad(Component* component) {
  if (component) DontDestroyOnLoad(component->gameObject());
}

// ---------------------------------------------------------------------------

template <class T>
T* SceneObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs T derived from engine::Component");
  auto component = std::make_unique<T>();
  T* raw = component.get();
  const ObjectId id = static_cast<const Object*>(raw)->id();
  Attach(std::move(component), detail::TypeOf<T>());
  return ObjectDB::Get(id) ? raw : nullptr;
}

template <class T>
T* SceneObject::Match(Component* component) {
  if constexpr (std::is_final_v<T> && requires(Component* c) { static_cast<T*>(c); }) {
    // A final class has no subclasses: the component's type record answers
    // without a cast, which would search the component's whole class
    // hierarchy by name (UI code asks for rect transforms and canvases
    // many times a frame).
    return &component->type() == &detail::TypeOf<std::remove_cv_t<T>>() ? static_cast<T*>(component) : nullptr;
  } else {
    // Whether a component is a T depends only on its type: the answer is
    // asked of the class hierarchy once per (component type, T) and read from
    // the type's record afterwards.
    using Plain = std::remove_cv_t<T>;
    const int slot = detail::LookupSlot<Plain>();
    const signed char known = detail::KnownLookup(*component, slot);
    if (known == detail::kLookupIsNot) return nullptr;
    constexpr bool kDownCast = requires(Component* c) { static_cast<T*>(c); };
    if constexpr (kDownCast) {
      if (known == detail::kLookupIs) return static_cast<T*>(component);
    }
    T* found = dynamic_cast<T*>(component);
    if (known == detail::kLookupUnknown) detail::LearnLookup(*component, slot, found != nullptr);
    return found;
  }
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& component : components_)
    if (auto* match = Match<T>(component.get())) return match;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& component : components_)
    if (auto* match = Match<T>(component.get())) out.push_back(match);
  return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !active_in_hierarchy_) return nullptr;
  if (T* match = GetComponent<T>()) return match;
  for (const auto& child : children_)
    if (T* match = child->GetComponentInChildren<T>(includeInactive)) return match;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  std::vector<const SceneObject*> stack{this};
  while (!stack.empty()) {
    const SceneObject* object = stack.back();
    stack.pop_back();
    if (!includeInactive && !object->active_in_hierarchy_) continue;
    for (const auto& component : object->components_)
      if (auto* match = Match<T>(component.get())) out.push_back(match);
    for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it) stack.push_back(it->get());
  }
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
  for (const SceneObject* object = this; object; object = object->parent_) {
    if (!includeInactive && !object->active_in_hierarchy_) continue;
    if (T* match = object->GetComponent<T>()) return match;
  }
  return nullptr;
}

template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, SceneObject* parent, bool worldPositionStays) {
  if (!original) return nullptr;
  ObjectId found;
  detail::InstantiateFinding(original->gameObject(), parent, worldPositionStays, original, &found);
  return dynamic_cast<T*>(ObjectDB::Get(found));
}

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return object_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
