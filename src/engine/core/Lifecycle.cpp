/*
 * Takes components and scene objects through their whole life: awakening, enabling, starting,
 * per-frame updates, copying and destruction. RefreshComponent turns a component's flags into its
 * live state, and a change of that state edits the per-frame lists and calls the enable or disable
 * hook. A component that goes live for the first time waits in pending_start until RunStarts lists
 * it for the passes made by RunUpdates. Hooks may destroy or add objects, so walks that call them
 * keep ids and resolve each one again before use. Destroyed memory waits in the graveyard while
 * callbacks are running.
 */
#include "engine/core/Lifecycle.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine::detail {

namespace {
constexpr double kTimeTolerance = 1e-6;

// The cast is unchecked: the caller must ask for the type the id was registered for. A released id
// gives null.
template <class T>
T* Resolve(ObjectId id) {
  return static_cast<T*>(ObjectDB::Get(id));
}

// Children are pushed last to first so that they pop in sibling order: for A with children B and
// C, and D under B, out gets A, B, D, C. The ids are appended to what out already holds, while
// stack is cleared.
void CollectPreOrder(SceneObject& root, std::vector<ObjectId>& out, std::vector<SceneObject*>& stack) {
  stack.clear();
  stack.push_back(&root);
  while (!stack.empty()) {
    SceneObject* object = stack.back();
    stack.pop_back();
    out.push_back(object->id());
    for (int i = object->childCount(); i-- > 0;) stack.push_back(object->GetChild(i));
  }
}
}  // namespace

// For entry points that cannot work without a runtime; RefreshComponent instead reads State()
// itself and does nothing when it is null.
RuntimeState& Lifecycle::RequireState() {
  RuntimeState* state = State();
  if (!state) throw std::logic_error("engine: no Runtime is alive (create an engine::Runtime first)");
  return *state;
}

void Lifecycle::LogException(const Component& component, std::string_view what, std::string_view hook) {
  Log::Exception(
      fmt::format("Exception in {}.{} on \"{}\": {}", component.typeName(), hook, component.objectName(), what));
}

// --- per-frame lists -------------------------------------------------------

void Lifecycle::AddToList(UpdateList& list, Component& component, uint32_t Component::*index) {
  // The stored index doubles as the membership mark, so a second add does nothing. The member
  // pointer must be the one that belongs to the list passed with it.
  if (component.*index != Component::kNotListed) return;
  component.*index = static_cast<uint32_t>(list.entries.size());
  list.entries.push_back(component.id());
}

// Leaves an empty id in the slot instead of erasing it, so a Dispatch pass over the list neither
// skips nor repeats a neighbour. CompactList closes the gap later.
void Lifecycle::RemoveFromList(UpdateList& list, Component& component, uint32_t Component::*index) {
  const uint32_t at = component.*index;
  if (at == Component::kNotListed) return;
  list.entries[at] = {};
  ++list.holes;
  component.*index = Component::kNotListed;
}

// Closes the gaps in order and rewrites the index kept in each component: entries a, empty, c
// become a, c, and the index of c goes from 2 to 1. It must not run during a pass over the same
// list, which counts on fixed positions.
void Lifecycle::CompactList(UpdateList& list, uint32_t Component::*index) {
  if (list.holes == 0) return;
  size_t out = 0;
  for (const ObjectId id : list.entries) {
    Component* component = Resolve<Component>(id);
    if (!component) continue;
    component->*index = static_cast<uint32_t>(out);
    // The write position is at or behind the read position, so this overwrites no entry that is
    // still to be read.
    list.entries[out++] = id;
  }
  list.entries.resize(out);
  list.holes = 0;
}

// --- enabling ----------------------------------------------------------------

void Lifecycle::RefreshComponent(Component& component) {
  RuntimeState* state = State();
  if (!state) return;
  // A dying component counts as not wanted, so destruction reaches OnDisable through this same
  // path.
  const bool want = !component.destroying_ && component.awoken_ && component.enabled_ && component.object_ &&
                    component.object_->active_in_hierarchy_;
  if (want == component.live_) return;
  if (want)
    EnterLive(*state, component);
  else
    LeaveLive(*state, component);
}

// Gives an idle component a new identity: Refs to the old id go null, and Start will run again
// after the next enable. Awake does not repeat, since awoken_ is kept. It refuses while routines
// exist because those are stopped by owner id.
bool Lifecycle::Renew(Component& component) {
  if (component.live_ || component.destroy_queued_ || component.destroying_ || component.routine_count_ != 0)
    return false;
  // Not live, so on no per-frame list; a queued Start names the old id and
  // is skipped.
  ObjectDB::Release(component.id_);
  component.id_ = ObjectDB::Add(&component);
  component.started_ = false;
  // With the flag left set, EnterLive would take the component for queued and Start would not
  // come.
  component.start_queued_ = false;
  return true;
}

void Lifecycle::EnterLive(RuntimeState& state, Component& component) {
  // Set before the hook, so that a RefreshComponent made from inside OnEnable compares against the
  // new state and does not enter twice.
  component.live_ = true;
  // A started component rejoins the lists at once, at their end, so disabling and enabling costs
  // it its former place in the update order.
  if (component.started_) {
    if (component.type_->has_update) AddToList(state.updates, component, &Component::update_index_);
    if (component.type_->has_late_update) AddToList(state.late_updates, component, &Component::late_update_index_);
  } else if (!component.start_queued_) {
    // LeaveLive does not clear this flag, so enabling, disabling and enabling again before
    // RunStarts leaves one queue entry, not two.
    component.start_queued_ = true;
    state.pending_start.push_back(component.id());
  }
  Call(component, "OnEnable", [&component] { component.OnEnable(); });
}

// The pending Start entry stays in its queue; RunStarts checks live_ and passes over a component
// that was disabled before its turn.
void Lifecycle::LeaveLive(RuntimeState& state, Component& component) {
  component.live_ = false;
  RemoveFromList(state.updates, component, &Component::update_index_);
  RemoveFromList(state.late_updates, component, &Component::late_update_index_);
  Call(component, "OnDisable", [&component] { component.OnDisable(); });
}

// Takes ownership of the component. The result is null when the object is being destroyed, or when
// Awake or OnEnable destroyed the new component, so callers must check it.
Component* Lifecycle::Attach(SceneObject& object, std::unique_ptr<Component> component, const ComponentType& type) {
  if (object.destroying_ || object.hooks_done_) {
    Log::Error(fmt::format("AddComponent {}: \"{}\" is being destroyed", type.name, object.name_));
    return nullptr;
  }
  Component* added = component.get();
  const ObjectId id = added->id();
  added->object_ = &object;
  added->type_ = &type;
  object.components_.push_back(std::move(component));
  SceneObject::StructureChanged();
  // Under an inactive object Awake is put off until RefreshActivation first turns the object on.
  if (object.active_in_hierarchy_) {
    // Marked before the call, so an activation walk started from inside Awake does not call it a
    // second time.
    added->awoken_ = true;
    Call(*added, "Awake", [added] { added->Awake(); });
    if (!ObjectDB::Get(id)) return nullptr;
    RefreshComponent(*added);
  }
  return ObjectDB::Get(id) ? added : nullptr;
}

namespace {
// The lists of the activation and destroy walks, kept between walks so that
// showing, hiding or destroying an object allocates nothing for them. A
// component's callback may start another walk, so each nesting depth has
// lists of its own.
struct WalkFrame {
  SceneObject* object;
  // Where to resume among the children once the subtree of the previous child is finished.
  int next_child;
};
struct WalkLists {
  std::vector<ObjectId> objects, components, owners;
  std::vector<SceneObject*> stack;
  std::vector<WalkFrame> frames;
};
// Held by pointer so that a nested walk can grow this vector without moving the lists an outer
// walk has references to.
std::vector<std::unique_ptr<WalkLists>> g_walkLists;
// The number of scopes now open, which is also the index of the next lists to hand out.
size_t g_walkDepth = 0;

// Borrows the lists of the current depth. Scopes must close in the reverse order of opening, as
// locals do, or two walks would share one set.
class WalkScope {
 public:
  WalkScope() {
    if (g_walkDepth == g_walkLists.size()) g_walkLists.push_back(std::make_unique<WalkLists>());
    lists_ = g_walkLists[g_walkDepth++].get();
  }
  ~WalkScope() {
    // Clearing keeps the capacity for the next walk at this depth, and that walk relies on finding
    // the lists empty, as CollectPreOrder appends to objects.
    lists_->objects.clear();
    lists_->components.clear();
    lists_->stack.clear();
    lists_->owners.clear();
    lists_->frames.clear();
    --g_walkDepth;
  }
  WalkLists& lists() { return *lists_; }

 private:
  WalkLists* lists_;
};
}  // namespace

void Lifecycle::RefreshActivation(SceneObject& start) {
  WalkScope scope;
  std::vector<ObjectId>& objects = scope.lists().objects;
  CollectPreOrder(start, objects, scope.lists().stack);
  std::vector<ObjectId>& components = scope.lists().components;
  for (const ObjectId id : objects) {
    SceneObject* object = Resolve<SceneObject>(id);
    if (!object) continue;
    // Parents come first in the walk, so the parent's flag is already settled here. Hiding A with
    // an active child B sets A to false, and B then computes false as well.
    const bool want = object->active_self_ && (!object->parent_ || object->parent_->active_in_hierarchy_);
    if (want == object->active_in_hierarchy_) continue;
    object->active_in_hierarchy_ = want;
    components.clear();
    object->CollectComponentIds(components);
    for (const ObjectId component_id : components) {
      Component* component = Resolve<Component>(component_id);
      if (!component) continue;
      // First activation: Awake has to come before the OnEnable that RefreshComponent may call
      // below.
      if (want && !component->awoken_ && !component->destroying_) {
        component->awoken_ = true;
        Call(*component, "Awake", [component] { component->Awake(); });
        // Awake may have destroyed its own component; the refresh below must not run on it then.
        if (!ObjectDB::Get(component_id)) continue;
      }
      // Reads the flags afresh instead of using want, so the component follows the current state
      // if a hook has toggled the object meanwhile.
      RefreshComponent(*component);
    }
    if (!want) {
      // Resolved again because an OnDisable above may have destroyed the object.
      if (SceneObject* still = Resolve<SceneObject>(id)) StopRoutinesOf(*still);
    }
  }
}

void Lifecycle::StopRoutinesOf(SceneObject& object) {
  RoutineScheduler* scheduler = Scheduler();
  if (!scheduler) return;
  WalkScope scope;
  // All owner ids are gathered before the first stop, so the loop over components_ is finished by
  // the time routines are being ended.
  std::vector<ObjectId>& owners = scope.lists().owners;
  if (object.routine_count_ > 0) owners.push_back(object.id());
  for (const auto& component : object.components_)
    if (component->routine_count_ > 0) owners.push_back(component->id());
  for (const ObjectId owner : owners) scheduler->StopOwnedBy(owner);
}

// --- frame steps ---------------------------------------------------------------

void Lifecycle::RunStarts(RuntimeState& state) {
  // Repeats until the queue is empty, so a component that goes live during another's Start gets
  // its own Start in this same call.
  while (!state.pending_start.empty()) {
    // After the swap, new arrivals go to pending_start while the batch is walked, and the two
    // vectors keep trading their storage.
    std::swap(state.start_batch, state.pending_start);
    for (const ObjectId id : state.start_batch) {
      Component* component = Resolve<Component>(id);
      if (!component) continue;
      // Cleared before the live check, so a component that is disabled right now can be queued
      // again when it is next enabled.
      component->start_queued_ = false;
      if (!component->live_ || component->started_) continue;
      component->started_ = true;
      // Listed before Start runs: if Start disables its component, LeaveLive can take it out
      // again. Listing it afterwards would leave a disabled component updating.
      if (component->type_->has_update) AddToList(state.updates, *component, &Component::update_index_);
      if (component->type_->has_late_update)
        AddToList(state.late_updates, *component, &Component::late_update_index_);
      Call(*component, "Start", [component] { component->Start(); });
    }
    state.start_batch.clear();
  }
}

namespace {
template <bool kLate>
void Dispatch(RuntimeState& state, UpdateList& list) {
  // Components that join during the pass start next frame; those that leave
  // are nulled in place, so indexing stays valid.
  const size_t count = list.entries.size();
  // The list may grow and move its storage during a hook, so each entry is read by index and no
  // iterator is held.
  for (size_t i = 0; i < count; ++i) {
    Object* object = ObjectDB::Get(list.entries[i]);
    if (!object) continue;
    Component* component = static_cast<Component*>(object);
    // While the depth is above zero destroyed components stay in memory, so the handlers below can
    // still name a component whose hook destroyed itself and then threw.
    ++state.callback_depth;
    try {
      if constexpr (kLate)
        Lifecycle::InvokeLateUpdate(*component);
      else
        Lifecycle::InvokeUpdate(*component);
    } catch (const std::exception& e) {
      Lifecycle::LogException(*component, e.what(), kLate ? "LateUpdate" : "Update");
    } catch (...) {
      Lifecycle::LogException(*component, "unknown exception", kLate ? "LateUpdate" : "Update");
    }
    // The decrement comes first in the condition, so it happens whether or not anything waits.
    // Release is tried after each component, not at the end of the pass.
    if (--state.callback_depth == 0 && (!state.graveyard_objects.empty() || !state.graveyard_components.empty()))
      Lifecycle::ReleaseGraveyard(state);
  }
}
}  // namespace

void Lifecycle::RunUpdates(RuntimeState& state, bool late) {
  if (late) {
    CompactList(state.late_updates, &Component::late_update_index_);
    Dispatch<true>(state, state.late_updates);
  } else {
    CompactList(state.updates, &Component::update_index_);
    Dispatch<false>(state, state.updates);
  }
}

void Lifecycle::ReleaseGraveyard(RuntimeState& state) {
  // A destructor that leads back here returns at once; the loop of the outer call picks up what
  // was added.
  if (state.releasing) return;
  state.releasing = true;
  // Destructors may destroy more; loop until nothing is left.
  while (!state.graveyard_objects.empty() || !state.graveyard_components.empty()) {
    // Moved to locals so that destructors can add to the graveyard without touching the vectors
    // being emptied.
    auto objects = std::move(state.graveyard_objects);
    auto components = std::move(state.graveyard_components);
    state.graveyard_objects.clear();
    state.graveyard_components.clear();
    // Components go first, while the objects taken in the same round still exist.
    components.clear();
    objects.clear();
  }
  state.releasing = false;
}

// --- destruction -----------------------------------------------------------------

void Lifecycle::Destroy(Object& object) {
  RuntimeState& state = RequireState();
  if (object.destroying_) return;
  if (object.destroy_queued_) {
    Log::Warning(fmt::format("Destroy: \"{}\" is already queued for destruction", object.objectName()));
    return;
  }
  // Limits the object to one queue entry and makes Renew refuse, since a new id would leave the
  // queued one pointing at nothing.
  object.destroy_queued_ = true;
  state.destroy_queue.push_back(object.id());
}

void Lifecycle::Destroy(Object& object, double seconds) {
  if (seconds <= 0) {
    Destroy(object);
    return;
  }
  RuntimeState& state = RequireState();
  if (object.destroying_) return;
  // The deadline is absolute: a delay of 2.5 at time 10 is stored as 12.5. destroy_queued_ stays
  // clear, so a plain Destroy is still accepted before then.
  state.timed_destroys.push_back({object.id(), Time::time() + seconds});
}

void Lifecycle::DestroyImmediate(Object& object) {
  RuntimeState& state = RequireState();
  CallbackGuard guard;  // memory goes when the outermost callback ends
  // An Object that is neither a scene object nor a component is left untouched.
  if (auto* scene_object = dynamic_cast<SceneObject*>(&object))
    DestroyObjectNow(state, *scene_object);
  else if (auto* component = dynamic_cast<Component*>(&object))
    DestroyComponentNow(state, *component);
}

void Lifecycle::DestroyComponentNow(RuntimeState& state, Component& component) {
  if (component.destroying_) return;
  const ObjectId id = component.id();
  // Makes RefreshComponent compute not live, and turns a second destroy made from one of the hooks
  // below into a no-op.
  component.destroying_ = true;
  RefreshComponent(component);  // OnDisable
  // OnDestroy is the counterpart of Awake, so a component that was not awoken gets the other hook.
  if (component.awoken_)
    Call(component, "OnDestroy", [&component] { component.OnDestroy(); });
  else
    component.OnReleasedUnawoken();
  if (component.routine_count_ > 0) state.routines.StopOwnedBy(id);
  // Done after the hooks, so Refs to the component still resolve during OnDisable and OnDestroy.
  ObjectDB::Release(id);
  if (SceneObject* object = component.object_) {
    auto& list = object->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->get() == &component) {
        // Ownership moves on before the slot is erased; the component may be the one whose hook is
        // running, so it must not be freed here.
        state.graveyard_components.push_back(std::move(*it));
        list.erase(it);
        SceneObject::StructureChanged();
        break;
      }
    }
  }
}

// Works in three stages: hooks for the whole subtree, then release of its ids, then the move of
// the root to the graveyard. The round limit stops hooks that keep adding children from holding it
// here forever.
void Lifecycle::DestroyObjectNow(RuntimeState& state, SceneObject& root) {
  if (root.destroying_) return;
  const ObjectId root_id = root.id();
  WalkScope scope;
  std::vector<ObjectId>& order = scope.lists().objects;
  std::vector<ObjectId>& components = scope.lists().components;
  std::vector<WalkFrame>& walk = scope.lists().frames;
  // Hooks may add children to the dying subtree: repeat until every object
  // in it has had its hooks.
  for (int round = 0; round < 100; ++round) {
    // A hook may have destroyed an ancestor, which finishes this subtree too; the root id is then
    // gone and nothing remains to be done.
    SceneObject* top = Resolve<SceneObject>(root_id);
    if (!top) return;
    order.clear();
    // Post-order: children (in sibling order) before their parent.
    walk.assign(1, WalkFrame{top, 0});
    while (!walk.empty()) {
      WalkFrame& frame = walk.back();
      if (frame.next_child < frame.object->childCount()) {
        // The position advances before the push, because growing walk may move the frame this
        // reference points to.
        SceneObject* child = frame.object->GetChild(frame.next_child++);
        walk.push_back({child, 0});
      } else {
        // For A with children B and C, and D under B, the order is D, B, C, A. Objects handled in
        // an earlier round are left out.
        if (!frame.object->hooks_done_) order.push_back(frame.object->id());
        walk.pop_back();
      }
    }
    // Ordinarily the first round does the work and the second finds nothing and ends here.
    if (order.empty()) break;
    // The whole subtree is marked before any hook runs, so from then on Attach refuses these
    // objects and a nested destroy of one returns at once.
    for (const ObjectId id : order)
      if (SceneObject* object = Resolve<SceneObject>(id)) object->destroying_ = true;
    for (const ObjectId id : order) {
      SceneObject* object = Resolve<SceneObject>(id);
      if (!object || object->hooks_done_) continue;
      // Set before the hooks, so a nested walk, such as one from a hook that destroys an ancestor,
      // does not run them again.
      object->hooks_done_ = true;
      components.clear();
      object->CollectComponentIds(components);
      // Three passes over the components: mark all, disable all, then destroy all. Live X and Y
      // get X.OnDisable, Y.OnDisable, X.OnDestroy, Y.OnDestroy.
      for (const ObjectId component_id : components)
        if (Component* component = Resolve<Component>(component_id)) component->destroying_ = true;
      for (const ObjectId component_id : components)
        if (Component* component = Resolve<Component>(component_id)) RefreshComponent(*component);
      for (const ObjectId component_id : components) {
        Component* component = Resolve<Component>(component_id);
        if (!component) continue;
        if (component->awoken_)
          Call(*component, "OnDestroy", [component] { component->OnDestroy(); });
        else
          component->OnReleasedUnawoken();
      }
      // Comes after the hooks, so a routine started by one of them is stopped too.
      if (SceneObject* still = Resolve<SceneObject>(id)) StopRoutinesOf(*still);
    }
  }
  SceneObject* top = Resolve<SceneObject>(root_id);
  if (!top) return;
  // Every Ref into the subtree goes null now.
  std::vector<SceneObject*>& stack = scope.lists().stack;
  stack.assign(1, top);
  while (!stack.empty()) {
    SceneObject* object = stack.back();
    stack.pop_back();
    for (const auto& component : object->components_) ObjectDB::Release(component->id());
    ObjectDB::Release(object->id());
    for (const auto& child : object->children_) stack.push_back(child.get());
  }
  // Children are owned by their parents, so moving the root carries the whole subtree along.
  state.graveyard_objects.push_back(top->Detach());
  SceneObject::StructureChanged();
}

// --- scenes and copies -------------------------------------------------------------

void Lifecycle::DontDestroyOnLoad(SceneObject& object) {
  RuntimeState& state = RequireState();
  if (object.parent_) {
    Log::Warning(fmt::format("DontDestroyOnLoad: \"{}\" is not a root object", object.name_));
    return;
  }
  if (object.kept_) return;
  auto& roots = state.scene.roots_;
  for (auto it = roots.begin(); it != roots.end(); ++it) {
    if (it->get() == &object) {
      // Taken out before the erase, which would destroy whatever the slot still owned. The object
      // keeps its address and id.
      auto owned = std::move(*it);
      roots.erase(it);
      object.kept_ = true;
      state.scene.kept_.push_back(std::move(owned));
      return;
    }
  }
}

// Copies the subtree recursively without calling any Awake or OnEnable, and records in remap which
// copy stands for each original id. The result belongs to no scene yet.
std::unique_ptr<SceneObject> Lifecycle::CopyTree(const SceneObject& original, RefRemap& remap) {
  std::unique_ptr<SceneObject> copy(new SceneObject(original.name_));
  copy->tag_ = original.tag_;
  copy->layer_ = original.layer_;
  copy->active_self_ = original.active_self_;
  copy->active_in_hierarchy_ = false;  // activated once the whole copy is in place
  copy->local_position_ = original.local_position_;
  copy->local_rotation_ = original.local_rotation_;
  copy->local_scale_ = original.local_scale_;
  remap.map_[original.id().value()] = copy.get();
  for (const auto& component : original.components_) {
    const ComponentType& type = *component->type_;
    if (!type.clone) {
      Log::Error(fmt::format("Instantiate: component {} on \"{}\" cannot be copied", type.name, original.name_));
      // The copy goes on without this component, and remap gets no entry for it.
      continue;
    }
    std::unique_ptr<Component> cloned;
    try {
      cloned.reset(type.clone(*component));
    } catch (const std::exception& e) {
      Log::Exception(fmt::format("Exception copying {} on \"{}\": {}", type.name, original.name_, e.what()));
      continue;
    }
    cloned->object_ = copy.get();
    cloned->type_ = &type;
    remap.map_[component->id().value()] = cloned.get();
    copy->components_.push_back(std::move(cloned));
  }
  for (const auto& child : original.children_) {
    auto child_copy = CopyTree(*child, remap);
    child_copy->parent_ = copy.get();
    copy->children_.push_back(std::move(child_copy));
  }
  return copy;
}

// The order is copy, place, remap, activate, so that Awake finds the copy under its parent with
// its references already remapped. The result is null if the parent is being destroyed or a hook
// destroyed the copy.
SceneObject* Lifecycle::Instantiate(const SceneObject& original, SceneObject* parent, bool world_position_stays,
                                    const Object* find, ObjectId* found) {
  RuntimeState& state = RequireState();
  if (parent && (parent->destroying_ || parent->hooks_done_)) {
    Log::Error(fmt::format("Instantiate: the parent \"{}\" is being destroyed", parent->name_));
    return nullptr;
  }
  CallbackGuard guard;
  RefRemap remap;
  std::unique_ptr<SceneObject> owned = CopyTree(original, remap);
  SceneObject* copy = owned.get();
  // Kept for the end: hooks may destroy the copy, and only the id can tell.
  const ObjectId copy_id = copy->id();
  copy->name_ += "(Clone)";
  if (find && found) {
    // Reported as an id because hooks further down may destroy the match; it is the empty id when
    // find has no copy in this tree.
    Object* match = remap.CopyOf(find);
    *found = match ? match->id() : ObjectId{};
  }

  // Remap references before anything runs.
  std::vector<ObjectId> objects;
  std::vector<SceneObject*> stack;
  CollectPreOrder(*copy, objects, stack);
  std::vector<ObjectId> components;
  for (const ObjectId id : objects) {
    SceneObject* object = Resolve<SceneObject>(id);
    if (object) object->CollectComponentIds(components);
  }

  Vector3 world_position;
  Quaternion world_rotation;
  Vector3 world_scale;
  if (world_position_stays) {
    world_position = original.position();
    world_rotation = original.rotation();
    world_scale = original.lossyScale();
  }
  copy->parent_ = parent;
  if (parent)
    parent->children_.push_back(std::move(owned));
  else
    state.scene.roots_.push_back(std::move(owned));
  SceneObject::StructureChanged();
  // Local values alone would land elsewhere under a new parent. With plain offsets, an original at
  // 1 under a parent at 10 is at 11 in the world; under a parent at 4 the copy would be at 5, so
  // it is set back to 11.
  if (world_position_stays) {
    copy->SetPosition(world_position);
    copy->SetRotation(world_rotation);
    copy->SetLossyScaleUnderParent(world_scale);
  }

  // All copied components are remapped before the first Awake, which may otherwise follow a
  // neighbour's reference back into the original.
  for (const ObjectId id : components)
    if (Component* component = Resolve<Component>(id))
      Call(*component, "RemapReferences", [component, &remap] { component->RemapReferences(remap); });

  // The copies were made inactive, so this walk sees each one that should be active as a change
  // and wakes it, parents first.
  if (SceneObject* placed = Resolve<SceneObject>(copy_id)) RefreshActivation(*placed);
  return Resolve<SceneObject>(copy_id);
}

}  // namespace engine::detail

namespace engine {

// The public functions from here on accept null and do nothing, which lets the Lifecycle methods
// take references.
void Destroy(Object* object) {
  if (object) detail::Lifecycle::Destroy(*object);
}
void Destroy(Object* object, float seconds) {
  if (object) detail::Lifecycle::Destroy(*object, seconds);
}
void DestroyImmediate(Object* object) {
  if (object) detail::Lifecycle::DestroyImmediate(*object);
}
void DontDestroyOnLoad(SceneObject* object) {
  if (object) detail::Lifecycle::DontDestroyOnLoad(*object);
}
SceneObject* Instantiate(const SceneObject* original, SceneObject* parent, bool worldPositionStays) {
  if (!original) return nullptr;
  return detail::Lifecycle::Instantiate(*original, parent, worldPositionStays, nullptr, nullptr);
}
namespace detail {
// Also reports the id of the copy made of find. found is left unwritten when original or find is
// null or the parent is being destroyed, so callers should initialise it.
SceneObject* InstantiateFinding(const SceneObject* original, SceneObject* parent, bool worldPositionStays,
                                const Object* find, ObjectId* found) {
  if (!original) return nullptr;
  return Lifecycle::Instantiate(*original, parent, worldPositionStays, find, found);
}
}  // namespace detail

}  // namespace engine
