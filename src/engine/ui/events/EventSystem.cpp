/*
 * Turns touches, mouse buttons, injected scrolls and the Return key into handler calls on scene
 * objects. Process runs these four stages in turn; touch and mouse pointers keep a PointerState
 * between frames, whose hit is refreshed before Press, Release, Move or Drag act on it. Handlers
 * can destroy objects or disable the system, so targets are held through Refs and the pointer
 * steps ask Alive again between deliveries. Records given up during processing are parked until it
 * ends, which keeps references further up the stack valid.
 */
#include "engine/ui/events/EventSystem.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/events/BaseRaycaster.h"
#include "engine/ui/events/ExecuteEvents.h"

namespace engine {
namespace {

// Two presses of one object closer than this count as a double tap.
constexpr float kDoubleClickSeconds = 0.3f;

// Event systems in the order they were enabled; the first live one is current.
std::vector<Ref<EventSystem>>& Systems() {
  static std::vector<Ref<EventSystem>> systems;
  return systems;
}

// Where an object stands in the drawing order of the whole scene: kept
// roots after the scene's roots, then the sibling indices from the root
// down. A later path is drawn later, on top.
std::vector<int> HierarchyPath(const SceneObject* object) {
  std::vector<int> path;
  const SceneObject* root = object;
  // Collected from the object up to its root, then reversed. Child 1 of scene root 2 pushes 1, 2,
  // then 0 for "not kept", and reads {0, 2, 1}.
  for (const SceneObject* at = object; at; at = at->parent()) {
    path.push_back(at->GetSiblingIndex());
    root = at;
  }
  path.push_back(root->keptAcrossLoads() ? 1 : 0);
  std::reverse(path.begin(), path.end());
  return path;
}

// Nearest object on both parent chains, where an object counts as being on its own chain. Moving
// from a child to its parent therefore yields the parent, so the child gets exit and the parent
// gets no second enter. Null when the two share no root.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
  if (!a || !b) return nullptr;
  for (SceneObject* x = a; x; x = x->parent())
    for (SceneObject* y = b; y; y = y->parent())
      if (x == y) return x;
  return nullptr;
}

bool ShouldStartDrag(Vector2 pressPosition, Vector2 currentPosition, float threshold, bool useDragThreshold) {
  if (!useDragThreshold) return true;
  // Comparing squares avoids a square root. With a threshold of 10, a move of (6, 8) gives 36 + 64
  // = 100 >= 100, so the drag starts exactly at the threshold.
  return (pressPosition - currentPosition).sqrMagnitude() >= threshold * threshold;
}

}  // namespace

// Written by hand because pointers_ holds unique_ptr records, which cannot be copied; members not
// named here take their default values.
EventSystem::EventSystem(const EventSystem& other) : Component(other), pixelDragThreshold(other.pixelDragThreshold) {}

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() {
  auto& systems = Systems();
  std::erase_if(systems, [](const Ref<EventSystem>& s) { return !s; });
  return systems.empty() ? nullptr : systems.front().get();
}

void EventSystem::OnEnable() {
  auto& systems = Systems();
  std::erase_if(systems, [](const Ref<EventSystem>& s) { return !s; });
  Ref<EventSystem> self(this);
  // OnDisable removes the entry, so a system enabled again joins at the back, behind those that
  // stayed enabled.
  if (std::find(systems.begin(), systems.end(), self) == systems.end()) systems.push_back(self);
}

void EventSystem::OnDisable() {
  ClearPointers();
  Ref<EventSystem> self(this);
  std::erase_if(Systems(), [&](const Ref<EventSystem>& s) { return !s || s == self; });
}

void EventSystem::Update() { Process(); }

// Gate for the processing steps. It is also false for an enabled system that is not first in the
// list, which is how waiting systems stay idle although their Update still calls Process.
bool EventSystem::Alive() const {
  // A handler may have destroyed or disabled the event system.
  return !isBeingDestroyed() && isActiveAndEnabled() && current() == this;
}

// ---------------------------------------------------------------------------
// Selection

void EventSystem::SetSelectedGameObject(SceneObject* selected) {
  if (selecting_) {
    Log::Error("Attempting to select " + (selected ? selected->name() : std::string("nothing")) +
               " while already selecting an object.");
    return;
  }
  // Selecting the current object again sends no deselect or select events.
  if (selected_.get() == selected) return;
  selecting_ = true;
  BaseEventData data;
  data.selectedObject = selected_;
  if (SceneObject* old = selected_.get()) ExecuteEvents::Execute(old, data, &IDeselectHandler::OnDeselect);
  // Changed after the deselect and before the select, so deselect handlers still read the old
  // object as current and select handlers read the new one.
  selected_ = Ref<SceneObject>(selected);
  data.selectedObject = selected_;
  data.Reset();
  if (selected) ExecuteEvents::Execute(selected, data, &ISelectHandler::OnSelect);
  selecting_ = false;
}

void EventSystem::AdoptSelection(const PointerEventData& data) {
  // A difference after a delivery means the record and the system disagree on the selection, and
  // the record's object is taken. While a change is under way this is skipped, as
  // SetSelectedGameObject would refuse it and log an error.
  if (!(data.selectedObject == selected_) && !selecting_ && Alive()) SetSelectedGameObject(data.selectedObject.get());
}

template <class T>
bool EventSystem::Send(SceneObject* target, PointerEventData& data, void (T::*method)(PointerEventData&)) {
  // Lets callers pass the result of a Ref's get() unchecked: a destroyed target simply receives
  // nothing.
  if (!target) return false;
  data.selectedObject = selected_;
  const bool handled = ExecuteEvents::Execute(target, data, method);
  AdoptSelection(data);
  return handled;
}

template <class T>
SceneObject* EventSystem::SendUpwards(SceneObject* object, PointerEventData& data,
                                      void (T::*method)(PointerEventData&)) {
  SceneObject* handler = ExecuteEvents::GetEventHandler<T>(object);
  if (!handler) return nullptr;
  // The handler may destroy its own object during the call. The Ref then reads null, so the caller
  // gets nullptr instead of a stale pointer, the same answer as when no handler was found.
  Ref<SceneObject> keep(handler);
  Send(handler, data, method);
  return keep.get();
}

// ---------------------------------------------------------------------------
// Raycasts

void EventSystem::RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) {
  raycastResults.clear();
  // Remembers which raycaster appended the hit at `index`; the sort needs this, and it is worked
  // out from how far the list grew during each Raycast.
  struct Tag {
    size_t index;
    BaseRaycaster* module;
    BaseRaycaster* root;
  };
  // Working lists kept between casts (main thread only; a cast starts no
  // other cast).
  static std::vector<Tag> tags;
  static std::vector<BaseRaycaster*> modules;
  static std::vector<RaycastResult> sorted;
  tags.clear();
  BaseRaycaster::GetRaycasters(modules);
  for (BaseRaycaster* module : modules) {
    const size_t before = raycastResults.size();
    module->Raycast(eventData, raycastResults);
    // A raycaster that shortens the shared list would leave tags pointing past its end. They are
    // dropped, and the loop below adds none because `before` already exceeds the size.
    if (raycastResults.size() < before)
      std::erase_if(tags, [&](const Tag& t) { return t.index >= raycastResults.size(); });
    BaseRaycaster* root = module->rootRaycaster();
    for (size_t i = before; i < raycastResults.size(); ++i) tags.push_back({i, module, root});
  }
  if (tags.size() < 2) return;

  // Each path is built once per cast, on first need, as the sort may compare a raycaster many
  // times. Map nodes do not move, so qa below stays valid when looking up qb inserts an entry.
  std::map<const BaseRaycaster*, std::vector<int>> paths;
  auto path = [&](const BaseRaycaster* module) -> const std::vector<int>& {
    auto it = paths.find(module);
    if (it == paths.end()) it = paths.emplace(module, HierarchyPath(module->gameObject())).first;
    return it->second;
  };
  // The index breaks every tie, so a plain sort keeps the stable order.
  std::sort(tags.begin(), tags.end(), [&](const Tag& a, const Tag& b) {
    const RaycastResult& ra = raycastResults[a.index];
    const RaycastResult& rb = raycastResults[b.index];
    if (a.module != b.module) {
      const int pa = a.module->sortOrderPriority(), pb = b.module->sortOrderPriority();
      if (pa != pb) return pa > pb;
      const auto& qa = path(a.module);
      const auto& qb = path(b.module);
      // Vectors compare element by element, and a longer one beats its own prefix: {0, 2, 1} > {0,
      // 2}, so a raycaster on a child comes ahead of one on its parent.
      if (qa != qb) return qa > qb;
    }
    // Reached for hits of one raycaster, or of two whose priority and path are equal.
    if (ra.sortingOrder != rb.sortingOrder) return ra.sortingOrder > rb.sortingOrder;
    if (a.root == b.root && ra.depth != rb.depth) return ra.depth > rb.depth;
    return a.index < b.index;
  });
  sorted.clear();
  for (const Tag& t : tags) sorted.push_back(raycastResults[t.index]);
  raycastResults.swap(sorted);
  // After the swap this holds the unsorted hits. Clearing drops them but keeps the memory for the
  // next cast.
  sorted.clear();
}

void EventSystem::Cast(PointerState& state) {
  RaycastAll(state.data, hits_);
  // With no hits, a default result overwrites the one from the previous cast, so a stale object is
  // not taken as being under the pointer.
  state.data.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
  hits_.clear();
}

// ---------------------------------------------------------------------------
// Processing

EventSystem::PointerState& EventSystem::State(int pointerId, bool* created) {
  // A finger's slot stays in the map once made, and a retired record is
  // reused, so a tap allocates nothing once the first one has come.
  auto& slot = pointers_[pointerId];
  *created = !slot;
  if (!slot) {
    if (spare_.empty()) {
      slot = std::make_unique<PointerState>();
    } else {
      slot = std::move(spare_.back());
      spare_.pop_back();
      // A spare still carries its previous pointer's values. A member added to PointerState has to
      // be reset here as well.
      slot->data = PointerEventData{};
      slot->hovered.clear();
      slot->lastPress = {};
    }
    slot->data.pointerId = pointerId;
  }
  return *slot;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() || !it->second ? nullptr : &it->second->data;
}

void EventSystem::InjectScroll(Vector2 position, Vector2 delta) { scrolls_.push_back({position, delta}); }

void EventSystem::Process() {
  // The count turns away a handler that calls Process from inside a delivery; the input would
  // otherwise be handled twice.
  if (!Alive() || processing_ > 0) return;
  // Objects (this one included) that handlers destroy at once keep their
  // memory until the processing is over.
  Runtime::CallbackScope scope;
  ++processing_;
  Ref<EventSystem> self(this);
  // Hit tests see the layout of now.
  if (Input::touchCount() > 0 || Input::mousePresent() || !scrolls_.empty()) Canvas::ForceUpdateCanvases();
  ProcessTouches();
  if (self && Alive()) ProcessMouse();
  if (self && Alive()) ProcessScrolls();
  if (self && Alive()) ProcessSubmit();
  // Written even if a handler destroyed this system, which works because the scope above still
  // holds the memory.
  --processing_;
  if (self) {
    // With the count back at zero, ClearPointers frees the records instead of parking them.
    // Recycle comes last, when no step can still be using a parked record.
    if (!Alive()) ClearPointers();
    Recycle();
  }
}

void EventSystem::ProcessTouches() {
  // Copies, as handlers may change the input; the lists are kept between
  // frames.
  touches_ = Input::touches();
  seen_.clear();
  for (const Touch& touch : touches_) {
    if (!Alive()) return;
    seen_.push_back(touch.fingerId);
    bool created = false;
    PointerState& state = State(touch.fingerId, &created);
    PointerEventData& data = state.data;
    const bool pressed = touch.phase == TouchPhase::Began;
    const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    if (created && !pressed) {
      // A finger that went down while nobody listened: follow it from now on
      // without a press, so that it clicks nothing.
      data.position = touch.position;
    }
    data.Reset();
    data.button = PointerButton::Left;
    // Must come before the position is overwritten: from (100, 100) to (103, 98) the delta is (3,
    // -2). A new contact has no earlier position to measure from, so its delta is zero.
    data.delta = (pressed || created) ? Vector2{} : touch.position - data.position;
    data.position = touch.position;
    data.scrollDelta = {};
    Cast(state);

    if (pressed) Press(state, /*touch=*/true);
    if (!Alive()) return;
    if (released) {
      Release(state, /*touch=*/true, /*lost=*/false);
      // The record is given up here, so `state` must not be used afterwards. Move and Drag are
      // skipped; Release has already ended the drag and sent the exits.
      Retire(touch.fingerId);
      continue;
    }
    Move(state);
    if (!Alive()) return;
    Drag(state);
  }
  // Fingers that vanished without an end (the input was reset): released
  // without a click.
  lost_.clear();
  // Mouse records have negative ids and are left alone. Ids are gathered first because handlers
  // called by Release may empty pointers_, which would break a loop over the map; each id is then
  // looked up again.
  for (const auto& [id, state] : pointers_)
    if (state && id >= 0 && std::find(seen_.begin(), seen_.end(), id) == seen_.end()) lost_.push_back(id);
  for (int id : lost_) {
    if (!Alive()) return;
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second) continue;
    Release(*it->second, /*touch=*/true, /*lost=*/true);
    Retire(id);
  }
}

void EventSystem::ProcessMouse() {
  if (Input::touchCount() > 0 || !Input::mousePresent()) return;
  const Vector3 mouse = Input::mousePosition();
  const Vector2 position{mouse.x, mouse.y};
  RaycastResult hit;
  for (int button = 0; button < 3; ++button) {
    if (!Alive()) return;
    // Buttons 0, 1 and 2 become ids -1, -2 and -3, clear of the non-negative ids treated as
    // fingers.
    const int id = -(button + 1);
    // Only a mouse that is used gets records for its other buttons.
    if (button > 0 && !GetPointerData(id) && !Input::GetMouseButtonDown(button)) continue;
    bool created = false;
    PointerState& state = State(id, &created);
    PointerEventData& data = state.data;
    data.Reset();
    data.button = static_cast<PointerButton>(button);
    data.delta = created ? Vector2{} : position - data.position;
    data.position = position;
    data.scrollDelta = {};
    if (button == 0) {
      Cast(state);
      hit = data.pointerCurrentRaycast;
    } else {
      // All buttons share one position, so the left button's cast, made first in the loop, serves
      // the others too.
      data.pointerCurrentRaycast = hit;
    }
    if (Input::GetMouseButtonDown(button)) Press(state, /*touch=*/false);
    if (!Alive()) return;
    // Press and release can both fall in one frame and are then handled in that order. Release
    // clears pointerDrag, so the Drag call below does nothing after it.
    if (Input::GetMouseButtonUp(button)) Release(state, /*touch=*/false, /*lost=*/false);
    if (!Alive()) return;
    // Hover belongs to the left button's record alone; moving the others too would send enter and
    // exit again for the same mouse.
    if (button == 0) Move(state);
    if (!Alive()) return;
    Drag(state);
  }
}

void EventSystem::ProcessScrolls() {
  std::vector<Scroll> scrolls;
  // Taken out first, so a scroll injected by a handler waits for the next processing and
  // ClearPointers can empty scrolls_ without disturbing this loop.
  scrolls.swap(scrolls_);
  for (const Scroll& scroll : scrolls) {
    if (!Alive()) return;
    // A temporary record: it carries the left button's id, yet the mouse's real press, drag and
    // hover state stay untouched.
    PointerState state;
    state.data.pointerId = kMouseLeftId;
    state.data.position = scroll.position;
    state.data.scrollDelta = scroll.delta;
    Cast(state);
    SendUpwards(state.data.pointerCurrentRaycast.gameObject.get(), state.data, &IScrollHandler::OnScroll);
  }
}

void EventSystem::ProcessSubmit() {
  SceneObject* selected = selected_.get();
  if (!selected || !Input::GetKeyDown(KeyCode::Return)) return;
  BaseEventData data;
  data.selectedObject = selected_;
  // Goes to the selected object itself, without a search up through its parents.
  ExecuteEvents::Execute(selected, data, &ISubmitHandler::OnSubmit);
}

void EventSystem::Press(PointerState& state, bool touch) {
  PointerEventData& data = state.data;
  SceneObject* over = data.pointerCurrentRaycast.gameObject.get();
  // The handlers called below may destroy the hit object, so `over` is read again from this Ref
  // after deliveries.
  Ref<SceneObject> overRef(over);
  data.eligibleForClick = true;
  data.delta = {};
  data.dragging = false;
  // Set before any handler runs, so that one called during this press, such as
  // OnInitializePotentialDrag, can clear it and have the drag begin at the first move.
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;

  // A press elsewhere than on the selection's handler clears the selection.
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.get()) SetSelectedGameObject(nullptr);
  if (!Alive()) return;

  // A finger had no hover before it landed, so its enter is sent here, ahead of the down. Mouse
  // hover is left to Move.
  if (touch && !(data.pointerEnter == overRef)) ExitAndEnter(state, overRef.get());
  if (!Alive()) return;

  over = overRef.get();
  SceneObject* pressed = SendUpwards(over, data, &IPointerDownHandler::OnPointerDown);
  if (!Alive()) return;
  over = overRef.get();
  // The pressed control takes the selection (it focuses), before its up
  // and click arrive; a control that is not interactable does not.
  if (pressed && ExecuteEvents::GetEventHandler<ISelectHandler>(over) == pressed && selected_.get() != pressed) {
    Ref<SceneObject> pressedRef(pressed);
    auto* selectable = pressed->GetComponent<Selectable>();
    // An object without a Selectable component takes the selection too; the component can only
    // veto it.
    if (!selectable || selectable->IsInteractable()) SetSelectedGameObject(pressed);
    if (!Alive()) return;
    over = overRef.get();
    pressed = pressedRef.get();
  }
  // Also reached when the down handler destroyed its object, since SendUpwards then returns null.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

  const float now = static_cast<float>(Time::unscaledTime());
  // Times are taken at the press. Mouse presses of one object at 1.0 s and 1.2 s are 0.2 s apart
  // and count 2; another at 1.6 s comes 0.4 s later and starts again at 1.
  if (pressed && state.lastPress.get() == pressed && now - data.clickTime < kDoubleClickSeconds)
    ++data.clickCount;
  else
    data.clickCount = 1;
  data.clickTime = now;

  data.pointerPress = Ref<SceneObject>(pressed);
  data.rawPointerPress = overRef;
  // Kept apart from pointerPress, which Release clears, so that the next press can still be
  // compared with this one.
  state.lastPress = data.pointerPress;

  // Searched from the hit object independently of the press, so a button inside a draggable list
  // can be the press while the list is the drag target.
  SceneObject* dragTarget = ExecuteEvents::GetEventHandler<IDragHandler>(overRef.get());
  data.pointerDrag = Ref<SceneObject>(dragTarget);
  if (dragTarget) Send(dragTarget, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Release(PointerState& state, bool touch, bool lost) {
  PointerEventData& data = state.data;
  Ref<SceneObject> over = data.pointerCurrentRaycast.gameObject;
  // With nothing under it and no eligibility, a lost finger yields neither click nor drop, but the
  // press still gets its up and a running drag its end.
  if (lost) {
    over = nullptr;
    data.eligibleForClick = false;
  }

  Send(data.pointerPress.get(), data, &IPointerUpHandler::OnPointerUp);
  if (!Alive()) return;

  // Looked up after the up event, whose handler may have changed or destroyed objects. A pointer
  // that slid off the press finds another handler or none, and no click is sent.
  SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());
  if (data.pointerPress.get() && data.pointerPress.get() == clickHandler && data.eligibleForClick) {
    Send(data.pointerPress.get(), data, &IPointerClickHandler::OnPointerClick);
  } else if (data.pointerDrag && data.dragging && over) {
    SendUpwards(over.get(), data, &IDropHandler::OnDrop);
  }
  if (!Alive()) return;
  // Cleared after the click or drop, so those handlers can still read which object was pressed. In
  // the same way, `dragging` stays true until OnEndDrag has run.
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;

  if (data.pointerDrag && data.dragging) Send(data.pointerDrag.get(), data, &IEndDragHandler::OnEndDrag);
  if (!Alive()) return;
  data.dragging = false;
  data.pointerDrag = nullptr;

  if (touch) {
    // The finger leaves the screen: everything under it is left.
    ExitAndEnter(state, nullptr);
  } else if (data.pointerId == kMouseLeftId && !(over == data.pointerEnter)) {
    // The mouse stays: hover (kept by the left button's record) follows
    // what is under it now.
    ExitAndEnter(state, nullptr);
    // Because everything was left first, ancestors shared by the old and new objects get exit and
    // enter here, unlike in Move.
    if (Alive()) ExitAndEnter(state, over.get());
  }
}

void EventSystem::Move(PointerState& state) {
  ExitAndEnter(state, state.data.pointerCurrentRaycast.gameObject.get());
}

void EventSystem::Drag(PointerState& state) {
  PointerEventData& data = state.data;
  if (!data.IsPointerMoving() || !data.pointerDrag) return;
  if (!data.dragging && ShouldStartDrag(data.pressPosition, data.position, static_cast<float>(pixelDragThreshold),
                                        data.useDragThreshold)) {
    // OnBeginDrag still reads `dragging` as false. The first OnDrag follows in this same call,
    // with the same delta.
    Send(data.pointerDrag.get(), data, &IBeginDragHandler::OnBeginDrag);
    if (!Alive()) return;
    data.dragging = true;
  }
  if (!data.dragging) return;
  // When one object is both press and drag target, it keeps its press and can still be clicked at
  // release.
  if (data.pointerPress && !(data.pointerPress == data.pointerDrag)) {
    // A drag took over the press: the pressed control is let go and cannot
    // click any more.
    Send(data.pointerPress.get(), data, &IPointerUpHandler::OnPointerUp);
    if (!Alive()) return;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  Send(data.pointerDrag.get(), data, &IDragHandler::OnDrag);
}

void EventSystem::ExitAndEnter(PointerState& state, SceneObject* newEnter) {
  PointerEventData& data = state.data;
  Ref<SceneObject> target(newEnter);
  // pointerEnter also reads null when its object was destroyed; surviving ancestors in `hovered`
  // then get their exit here.
  if (!target || !data.pointerEnter) {
    std::vector<Ref<SceneObject>> hovered;
    // Emptied before the calls, so a handler that leads to ClearPointers does not send these exits
    // a second time or change the list being walked.
    hovered.swap(state.hovered);
    for (const auto& object : hovered) {
      if (!Alive()) return;
      Send(object.get(), data, &IPointerExitHandler::OnPointerExit);
    }
    if (!target) {
      data.pointerEnter = nullptr;
      return;
    }
  }
  if (data.pointerEnter == target && data.pointerEnter) return;

  // With buttons A and B under one panel, going from A to B finds the panel: A gets exit, B gets
  // enter, and the panel gets neither.
  SceneObject* common = CommonRoot(data.pointerEnter.get(), target.get());
  if (SceneObject* old = data.pointerEnter.get()) {
    std::vector<Ref<SceneObject>> leaving;
    // The chain is collected before any call, as handlers may move or destroy objects on it.
    for (SceneObject* at = old; at && at != common; at = at->parent()) leaving.emplace_back(at);
    for (const auto& object : leaving) {
      if (!Alive()) return;
      Send(object.get(), data, &IPointerExitHandler::OnPointerExit);
      std::erase_if(state.hovered, [&](const Ref<SceneObject>& h) { return !h || h == object; });
    }
  }
  // Set between the two rounds: exit handlers read the old object here, enter handlers the new
  // one. An exit handler may have destroyed the target, hence the check that follows.
  data.pointerEnter = target;
  if (!target) return;
  std::vector<Ref<SceneObject>> entering;
  for (SceneObject* at = target.get(); at && at != common; at = at->parent()) entering.emplace_back(at);
  for (const auto& object : entering) {
    if (!Alive()) return;
    if (!object) continue;
    Send(object.get(), data, &IPointerEnterHandler::OnPointerEnter);
    state.hovered.push_back(object);
  }
}

void EventSystem::Retire(int pointerId) {
  auto it = pointers_.find(pointerId);
  // The slot is already gone when a handler disabled the system during Release and ClearPointers
  // emptied the map.
  if (it == pointers_.end() || !it->second) return;
  // A handler further up the stack may still read the record.
  (processing_ > 0 ? retired_ : spare_).push_back(std::move(it->second));
}

void EventSystem::Recycle() {
  // A few records wait for the next fingers; more are not worth keeping.
  constexpr size_t kSpare = 4;
  for (auto& state : retired_)
    if (spare_.size() < kSpare) spare_.push_back(std::move(state));
  retired_.clear();
  if (spare_.size() > kSpare) spare_.resize(kSpare);
}

void EventSystem::ClearPointers() {
  // Whatever pointers were over gets exit; nothing stays selected.
  std::map<int, std::unique_ptr<PointerState>> pointers;
  // Detached first, so handlers called below find no pointers in the system and cannot disturb the
  // loop.
  pointers.swap(pointers_);
  for (auto& [id, state] : pointers) {
    if (!state) continue;
    std::vector<Ref<SceneObject>> hovered;
    hovered.swap(state->hovered);
    for (const auto& object : hovered)
      if (SceneObject* o = object.get()) ExecuteEvents::Execute(o, state->data, &IPointerExitHandler::OnPointerExit);
    // During processing, Release or ExitAndEnter may still hold a reference to this record.
    // Otherwise it is freed with the local map.
    if (processing_ > 0) retired_.push_back(std::move(state));
  }
  scrolls_.clear();
  // Inside a select or deselect handler the change under way continues, since a nested one would
  // be refused with an error.
  if (!selecting_) SetSelectedGameObject(nullptr);
}

}  // namespace engine
