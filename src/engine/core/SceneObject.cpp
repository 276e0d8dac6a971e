/*
 * Keeps the tree of scene objects and answers for its lookups, transforms and named calls. An
 * object in the tree is owned by one list, either its parent's children_ or the scene's roots_ or
 * kept_, while parent_ only points back. Moves find that list through SiblingList, take the object
 * out with Detach and hand activation to Lifecycle afterwards. World transforms are not stored: a
 * read walks up the ancestors and combines their local values. Named calls first collect ids and
 * look each one up again before its turn, because a receiver may change the tree.
 */
#include "engine/core/SceneObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <memory>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// The path's first non-empty piece; `rest` gets what follows it.
std::string_view FirstPiece(std::string_view path, std::string_view& rest) {
  // "/Main/HUD" gives "Main" with "/HUD" as the rest; a path of slashes alone gives two empty
  // views. The rest may keep its leading slash, since Descend skips empty pieces.
  const size_t start = path.find_first_not_of('/');
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  size_t end = path.find('/', start);
  if (end == std::string_view::npos) end = path.size();
  rest = path.substr(end);
  return path.substr(start, end - start);
}

// Follows the non-empty pieces of `path` down from `object`, in place: a
// lookup allocates nothing (name plates and markers look up their children
// every frame, window opens look up "/Main").
const SceneObject* Descend(const SceneObject* object, std::string_view path, bool includeInactive) {
  size_t start = 0;
  // Each turn handles the piece between two slashes, and empty pieces leave the object as it is.
  // "/A//B" looks up "A" and then "B"; an empty path returns the starting object, and a failed
  // lookup ends the loop with null.
  while (object && start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) object = object->FindChild(path.substr(start, slash - start), includeInactive);
    start = slash + 1;
  }
  return object;
}

// A zero divisor returns the dividend unchanged, which keeps infinities and NaN out of a local
// scale.
float SafeDivide(float a, float b) { return b != 0 ? a / b : a; }
}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Children and components go first (without hooks: by the time memory is
  // released, the lifecycle has run them).
  components_.clear();
  children_.clear();
}

// The tree owns the new object and the returned pointer is borrowed. The parent's
// active_in_hierarchy_ can be copied directly, without a refresh, because the object has no
// components or children yet.
SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  detail::RuntimeState& state = detail::Lifecycle::RequireState();
  std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name)));
  SceneObject* object = owned.get();
  if (parent) {
    object->parent_ = parent;
    object->active_in_hierarchy_ = parent->active_in_hierarchy_;
    parent->children_.push_back(std::move(owned));
  } else {
    state.scene.roots_.push_back(std::move(owned));
  }
  return object;
}

// --- hierarchy ----------------------------------------------------------------

SceneObject::Children& SceneObject::SiblingList() const {
  // For a root, kept_ must agree with the list that holds it; otherwise IndexIn finds nothing and
  // Detach returns null.
  if (parent_) return parent_->children_;
  Scene& scene = detail::Lifecycle::RequireState().scene;
  return kept_ ? scene.kept_ : scene.roots_;
}

size_t SceneObject::IndexIn(const Children& list) const {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  // The list's size means "not found"; Detach and SetSiblingIndex test for it.
  return list.size();
}

// Passes ownership to the caller but leaves parent_ and kept_ as they were. The caller must put
// the object into a list again, since dropping the result frees the whole subtree without hooks.
std::unique_ptr<SceneObject> SceneObject::Detach() {
  Children& list = SiblingList();
  const size_t index = IndexIn(list);
  if (index == list.size()) return nullptr;
  std::unique_ptr<SceneObject> owned = std::move(list[index]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  return owned;
}

SceneObject* SceneObject::root() noexcept {
  SceneObject* object = this;
  while (object->parent_) object = object->parent_;
  return object;
}

// The root's flag decides for its whole subtree.
bool SceneObject::keptAcrossLoads() const {
  const SceneObject* object = this;
  while (object->parent_) object = object->parent_;
  return object->kept_;
}

// An object counts as its own child here, and SetParent relies on that to refuse an object as its
// own parent.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const noexcept {
  for (const SceneObject* object = this; object; object = object->parent_)
    if (object == ancestor) return true;
  return false;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (destroyingNow() || hooks_done_ || (parent && (parent->destroyingNow() || parent->hooks_done_))) {
    Log::Error(fmt::format("SetParent: \"{}\" or its new parent is being destroyed", name_));
    return;
  }
  // Without this test the parent links would form a loop, and each walk up to the root would never
  // end.
  if (parent && parent->IsChildOf(this)) {
    Log::Error(fmt::format("SetParent: \"{}\" cannot become a child of its own descendant \"{}\"", name_, parent->name_));
    return;
  }
  Vector3 world_position;
  Quaternion world_rotation;
  Vector3 world_scale;
  // Read while the old parent is still in place, because these values are computed through
  // parent_.
  if (worldPositionStays) {
    world_position = position();
    world_rotation = rotation();
    world_scale = lossyScale();
  }
  // Also read before the move: the flag sits on the old root, which can no longer be reached once
  // parent_ changes.
  const bool kept = keptAcrossLoads();
  std::unique_ptr<SceneObject> owned = Detach();
  if (!owned) return;
  parent_ = parent;
  if (parent) {
    // A child's own flag is unused while it has a parent, so it is cleared here and set again if
    // the object becomes a root.
    kept_ = false;
    parent->children_.push_back(std::move(owned));
  } else {
    // A new root stays in the scene its old root was in.
    kept_ = kept;
    Scene& scene = detail::Lifecycle::RequireState().scene;
    (kept ? scene.kept_ : scene.roots_).push_back(std::move(owned));
  }
  StructureChanged();
  // Each setter converts the saved world value through the new parent_, so this must follow the
  // move.
  if (worldPositionStays) {
    SetPosition(world_position);
    SetRotation(world_rotation);
    SetLossyScaleUnderParent(world_scale);
  }
  // Last, so that any hook it triggers sees the final parent and transform.
  detail::Lifecycle::RefreshActivation(*this);
}

SceneObject* SceneObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

int SceneObject::GetSiblingIndex() const {
  const Children& list = SiblingList();
  return static_cast<int>(IndexIn(list));
}

void SceneObject::SetSiblingIndex(int index) {
  Children& list = SiblingList();
  const size_t from = IndexIn(list);
  if (from == list.size()) return;
  // The list holds at least this object, so the upper bound is never negative. The target is the
  // position after the move: in A, B, C, D, moving A to 2 first leaves B, C, D and then gives B,
  // C, A, D.
  const size_t to = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1));
  if (from == to) return;
  std::unique_ptr<SceneObject> owned = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(owned));
}

// Relies on the clamp in SetSiblingIndex to turn the largest int into the last position.
void SceneObject::SetAsLastSibling() { SetSiblingIndex(INT_MAX); }

// Looks only at the child's own flag, so a child switched on under an inactive parent is still
// found.
SceneObject* SceneObject::FindChild(std::string_view name, bool includeInactive) const {
  for (const auto& child : children_)
    if (child->name_ == name && (includeInactive || child->active_self_)) return child.get();
  return nullptr;
}

// Depth first: a child's whole subtree is searched before its next sibling. With children A and X,
// where A also holds an X, the result is the X inside A. Unless includeInactive is set, an
// inactive child hides everything below it.
SceneObject* SceneObject::FindDescendant(std::string_view name, bool includeInactive) const {
  for (const auto& child : children_) {
    if (!includeInactive && !child->active_self_) continue;
    if (child->name_ == name) return child.get();
    if (SceneObject* found = child->FindDescendant(name, includeInactive)) return found;
  }
  return nullptr;
}

SceneObject* SceneObject::Find(std::string_view path) const {
  return const_cast<SceneObject*>(Descend(this, path, true));
}

std::string SceneObject::GetPath() const {
  std::string path = name_;
  for (const SceneObject* object = parent_; object; object = object->parent_) path = object->name_ + "/" + path;
  return path;
}

SceneObject* SceneObject::FindInScene(std::string_view nameOrPath) {
  detail::RuntimeState* state = detail::Lifecycle::State();
  if (!state) return nullptr;
  const Scene& scene = state->scene;
  // One slash anywhere changes the search: "Main" matches at any depth, while "/Main" matches only
  // a root.
  const bool is_path = nameOrPath.find('/') != std::string_view::npos;
  std::string_view below;
  const std::string_view top = is_path ? FirstPiece(nameOrPath, below) : std::string_view{};
  if (is_path && top.empty()) return nullptr;
  for (const auto* list : {&scene.roots_, &scene.kept_}) {
    for (const auto& root : *list) {
      if (!root->active_self_) continue;
      if (is_path) {
        if (root->name_ != top) continue;
        const SceneObject* object = Descend(root.get(), below, false);
        // A root whose name fits but whose path fails does not end the search, as roots can share
        // a name.
        if (object && object->active_in_hierarchy_) return const_cast<SceneObject*>(object);
      } else {
        if (root->name_ == nameOrPath) return root.get();
        if (SceneObject* found = root->FindDescendant(nameOrPath, false)) return found;
      }
    }
  }
  return nullptr;
}

// Differs from FindInScene in that inactive objects match too and the first piece must name a root
// even without a slash.
SceneObject* SceneObject::FindRootByPath(std::string_view path) {
  std::string_view below;
  const std::string_view top = FirstPiece(path, below);
  if (top.empty()) return nullptr;
  detail::RuntimeState* state = detail::Lifecycle::State();
  if (!state) return nullptr;
  for (const auto* list : {&state->scene.roots_, &state->scene.kept_}) {
    for (const auto& root : *list) {
      if (root->name_ != top) continue;
      if (const SceneObject* object = Descend(root.get(), below, true)) return const_cast<SceneObject*>(object);
    }
  }
  return nullptr;
}

std::vector<SceneObject*> SceneObject::SceneRoots() {
  std::vector<SceneObject*> out;
  detail::RuntimeState* state = detail::Lifecycle::State();
  if (!state) return out;
  for (const auto* list : {&state->scene.roots_, &state->scene.kept_})
    for (const auto& root : *list) out.push_back(root.get());
  return out;
}

// --- activity -------------------------------------------------------------------

void SceneObject::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  // Once hooks_done_ is set, only the flag changes and no activation follows.
  if (hooks_done_) return;
  detail::Lifecycle::RefreshActivation(*this);
}

// --- transform ------------------------------------------------------------------

Matrix4x4 SceneObject::localToWorldMatrix() const {
  // Ancestors multiply from the left, so a point goes through this object's own transform first
  // and the root's last.
  Matrix4x4 m = Matrix4x4::TRS(local_position_, local_rotation_, local_scale_);
  for (const SceneObject* p = parent_; p; p = p->parent_)
    m = Matrix4x4::TRS(p->local_position_, p->local_rotation_, p->local_scale_) * m;
  return m;
}

Vector3 SceneObject::position() const {
  // The local position is already a point in the parent's space, so only the parent's matrix
  // applies; the object's own rotation and scale do not move its origin.
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(local_position_) : local_position_;
}

void SceneObject::SetPosition(Vector3 position) {
  local_position_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(position) : position;
}

// Combines rotations alone, so a negative scale on an ancestor does not show in the result.
Quaternion SceneObject::rotation() const {
  Quaternion q = local_rotation_;
  for (const SceneObject* p = parent_; p; p = p->parent_) q = p->local_rotation_ * q;
  return q;
}

void SceneObject::SetRotation(Quaternion rotation) {
  // With parent rotation P and wanted rotation W this stores inverse(P) * W, which rotation()
  // multiplies by P to get W back.
  local_rotation_ = parent_ ? parent_->rotation().Inverse() * rotation : rotation;
}

Vector3 SceneObject::lossyScale() const {
  if (!parent_) return local_scale_;
  // The world matrix with its rotation taken out; its diagonal is the scale
  // (off-diagonal terms are skew, which a scale cannot carry).
  const Matrix4x4 m = localToWorldMatrix();
  const Quaternion inverse = rotation().Inverse();
  // Column i of the matrix is where local axis i ends up in the world; undoing the rotation lines
  // it up with its own axis again.
  const Vector3 x = inverse * Vector3{m.m[0][0], m.m[1][0], m.m[2][0]};
  const Vector3 y = inverse * Vector3{m.m[0][1], m.m[1][1], m.m[2][1]};
  const Vector3 z = inverse * Vector3{m.m[0][2], m.m[1][2], m.m[2][2]};
  return {x.x, y.y, z.z};
}

void SceneObject::SetLossyScaleUnderParent(Vector3 scale) {
  if (!parent_) {
    local_scale_ = scale;
    return;
  }
  const Vector3 parent_scale = parent_->lossyScale();
  // Divides axis by axis: a world scale of 6 under a parent scale of 2 stores 3. This ignores the
  // object's own rotation, so it is exact where the ancestors scale uniformly.
  local_scale_ = {SafeDivide(scale.x, parent_scale.x), SafeDivide(scale.y, parent_scale.y),
                  SafeDivide(scale.z, parent_scale.z)};
}

// --- components -------------------------------------------------------------------

Component* SceneObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
  return detail::Lifecycle::Attach(*this, std::move(component), type);
}

Component* SceneObject::AddComponent(std::string_view className) {
  const ComponentType* type = ComponentRegistry::Find(className);
  if (!type || !type->create) {
    Log::Error(fmt::format("AddComponent: no component class \"{}\" is registered", className));
    return nullptr;
  }
  std::unique_ptr<Component> component(type->create());
  // The id is kept because Attach takes over the component; the lookup afterwards gives null if it
  // was destroyed in the meantime.
  const ObjectId id = component->id();
  Attach(std::move(component), *type);
  return static_cast<Component*>(ObjectDB::Get(id));
}

// Compares the exact type name, so the name of a base class does not match; the first match in
// list order wins.
Component* SceneObject::GetComponent(std::string_view className) const {
  for (const auto& component : components_)
    if (component->typeName() == className) return component.get();
  return nullptr;
}

Component* SceneObject::GetComponentAt(int index) const {
  if (index < 0 || index >= componentCount()) return nullptr;
  return components_[static_cast<size_t>(index)].get();
}

// Null and components of other objects are ignored. The destruction is immediate, not queued for
// the end of the frame.
void SceneObject::RemoveComponent(Component* component) {
  if (component && component->gameObject() == this) DestroyImmediate(component);
}

// Appends to `out` without clearing it, so ids from several objects can be gathered in one vector.
void SceneObject::CollectComponentIds(std::vector<ObjectId>& out) const {
  for (const auto& component : components_) out.push_back(component->id());
}

// --- named calls -------------------------------------------------------------------

bool SceneObject::SendToComponents(std::string_view name, const std::any& arg) {
  // A snapshot of the ids, on the stack for the usual handful of components:
  // receivers may add, remove or destroy components while we go.
  // The room is left unset: an id is written to each slot before it is
  // read, and setting all of it first cost more than the walk itself.
  constexpr int kInline = 16;
  alignas(ObjectId) std::byte inline_ids[kInline * sizeof(ObjectId)];
  std::vector<ObjectId> more;
  const int count = componentCount();
  ObjectId* ids = reinterpret_cast<ObjectId*>(inline_ids);
  // Up to 16 ids fit on the stack; from 17 on the vector holds them all.
  if (count > kInline) {
    more.resize(static_cast<size_t>(count));
    ids = more.data();
  }
  for (int i = 0; i < count; ++i) std::construct_at(ids + i, components_[static_cast<size_t>(i)]->id());
  bool received = false;
  // A component added by a receiver is not in the snapshot and gets no call. Dispatch stands left
  // of the ||, so the remaining components are still called after one has answered true.
  for (int i = 0; i < count; ++i)
    if (auto* component = static_cast<Component*>(ObjectDB::Get(ids[i])))
      received = component->Dispatch(name, arg) || received;
  return received;
}

bool SceneObject::SendMessage(std::string_view name, const std::any& arg) {
  if (!active_in_hierarchy_) return false;
  return SendToComponents(name, arg);
}

bool SceneObject::BroadcastMessage(std::string_view name, const std::any& arg) {
  if (!active_in_hierarchy_) return false;
  std::vector<ObjectId> objects;
  std::vector<SceneObject*> stack{this};
  while (!stack.empty()) {
    SceneObject* object = stack.back();
    stack.pop_back();
    // An inactive object is dropped together with its subtree, since its children are never
    // pushed.
    if (!object->active_in_hierarchy_) continue;
    objects.push_back(object->id());
    // Pushed in reverse so that the stack gives them back in sibling order: for children A and B,
    // A and its subtree come before B.
    for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it) stack.push_back(it->get());
  }
  bool received = false;
  for (const ObjectId id : objects) {
    auto* object = static_cast<SceneObject*>(ObjectDB::Get(id));
    // Checked again because an earlier receiver may have destroyed or deactivated the object.
    if (object && object->active_in_hierarchy_) received = object->SendToComponents(name, arg) || received;
  }
  return received;
}

bool SceneObject::SendMessageUpwards(std::string_view name, const std::any& arg) {
  std::vector<ObjectId> objects;
  // The chain is fixed before the first call, so a receiver that changes a parent does not change
  // who is called. Unlike SendMessage, an inactive starting object does not end the call: it is
  // skipped, and its active ancestors still receive.
  for (SceneObject* object = this; object; object = object->parent_) objects.push_back(object->id());
  bool received = false;
  for (const ObjectId id : objects) {
    auto* object = static_cast<SceneObject*>(ObjectDB::Get(id));
    if (object && object->active_in_hierarchy_) received = object->SendToComponents(name, arg) || received;
  }
  return received;
}

}  // namespace engine
