/*
 * Moves a row of items along a one-dimensional value and turns each value into an x position and a
 * scale through curves. Refresh must run first, since it fills Items and hands each item its
 * parent. Dragging and the snap in Update then both push a small change through each item's Drag
 * and finish with Check, which carries items round from one end to the other. Items is kept in
 * order of rising value, and Check, the snap and the choice of Current lean on that order.
 */
#include "ui/controls/ScrollFlow.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"

// Keys must be given in rising order. The two end tests leave only values between keys for the
// loop, and the t1 > t0 test guards the division. With keys {0, 0.6} and {0.5, 1}, v = 0.3 gives
// 0.6 + 0.4 * 0.3 / 0.5 = 0.84.
float ScrollFlowCurve::Evaluate(float v) const {
  if (keys_.empty()) return 0;
  if (v <= keys_.front().first) return keys_.front().second;
  if (v >= keys_.back().first) return keys_.back().second;
  for (size_t i = 1; i < keys_.size(); ++i) {
    const auto& [t1, v1] = keys_[i];
    if (v <= t1) {
      const auto& [t0, v0] = keys_[i - 1];
      return t1 > t0 ? v0 + (v1 - v0) * (v - t0) / (t1 - t0) : v1;
    }
  }
  return keys_.back().second;
}

void UIControlScrollFlowItem::Init(UIControlScrollFlow* parent_) {
  parent = parent_;
  rect = GetComponent<engine::RectTransform>();
}

void UIControlScrollFlowItem::Drag(float value) {
  // The value advances even when parent or rect is gone; only the placement is skipped.
  v += value;
  UIControlScrollFlow* flow = parent.get();
  engine::RectTransform* own = rect.get();
  if (!flow || !own) return;
  // Placed by its local position, whatever its anchors: local y and z stay.
  const engine::Vector3 at = own->localPosition();
  p = {flow->GetPosition(v), at.y, at.z};
  gameObject()->SetLocalPosition(p);
  sv = flow->GetScale(v);
  s = {sv, sv, 1};
  gameObject()->SetLocalScale(s);
}

UIControlScrollFlow::UIControlScrollFlow() { Reserve(); }

// Copies the settings and curves but not the running state: Items, Current and the MoveEnd
// listeners start empty, so a copy needs its own Refresh.
UIControlScrollFlow::UIControlScrollFlow(const UIControlScrollFlow& other)
    : UIDragClickReceiver(other), Rect(other.Rect), Width(other.Width), MaxScale(other.MaxScale),
      StartValue(other.StartValue), AddValue(other.AddValue), VMin(other.VMin), VMax(other.VMax),
      PositionCurve(other.PositionCurve), ScaleCurve(other.ScaleCurve), ApaCurve(other.ApaCurve),
      _anim_speed(other._anim_speed) {
  Reserve();
}

void UIControlScrollFlow::Reserve() {
  // The scratch lists are made once and emptied after use.
  GotoFirstItems.reserve(16);
  GotoLaserItems.reserve(16);
  SortValues.reserve(16);
}

void UIControlScrollFlow::TestCurrent(UIControlScrollFlowItem* item) {
  // Update goes through Items from low to high, so the last one below 0.55 wins: of 0.1, 0.3, 0.5,
  // 0.7 and 0.9 that is 0.5.
  if (static_cast<double>(item->v) - 0.5 < 0.05) Current = item;
}

void UIControlScrollFlow::Refresh() {
  // Laid out anew on every call.
  Items.clear();
  item_max = 0;
  Current = nullptr;
  if (engine::RectTransform* container = Rect.get()) {
    engine::SceneObject* object = container->gameObject();
    for (int i = 0; i < object->childCount(); ++i) {
      engine::SceneObject* child = object->GetChild(i);
      if (!child || !child->activeSelf()) continue;
      auto* item = child->GetComponent<UIControlScrollFlowItem>();
      if (!item) continue;
      ++item_max;
      Items.emplace_back(item);
      item->Init(this);
      // Zeroed because Drag adds to v; the item then lands exactly on its slot, e.g. the third on
      // 0.1 + 0.2 * 2 = 0.5.
      item->v = 0;
      item->Drag(StartValue + AddValue * static_cast<float>(item_max - 1));
      if (static_cast<double>(item->v) - 0.5 < 0.05) Current = Items[static_cast<size_t>(item_max - 1)];
    }
  }
  VMax = StartValue + AddValue * static_cast<float>(item_max - 1);
  if (Current && MoveEnd.listenerCount() > 0) MoveEnd.Invoke(Current.get());
  GotoFirstItems.reserve(Items.size());
  GotoLaserItems.reserve(Items.size());
  SortValues.reserve(Items.size());
}

void UIControlScrollFlow::DragItems(float vv) {
  v = vv;
  for (auto& item : Items)
    if (item) item->Drag(v);
  Check(v);
}

void UIControlScrollFlow::Check(float v_) {
  if (Items.empty()) return;
  if (v_ < 0) {
    // Gathered first, because moving entries while walking Items would break the loop. With the
    // default settings the limit is 0.1 - 0.1 = 0. A moved item gets the last value plus AddValue,
    // but its object is placed there only by its next Drag.
    for (auto& item : Items)
      if (item && item->v < VMin - AddValue * 0.5f) GotoLaserItems.push_back(item);
    for (auto& item : GotoLaserItems) {
      UIControlScrollFlowItem* it = item.get();
      it->v = Items.back()->v + AddValue;
      std::erase(Items, item);
      Items.push_back(item);
    }
    GotoLaserItems.clear();
  } else if (v_ > 0) {
    // Walked from the back, so the highest item is put in front first and each following one goes
    // below it, which keeps the order.
    for (size_t i = Items.size() - 1; i >= 1; --i)
      if (Items[i] && Items[i]->v >= VMax) GotoFirstItems.push_back(Items[i]);
    for (auto& item : GotoFirstItems) {
      UIControlScrollFlowItem* it = item.get();
      it->v = Items.front()->v - AddValue;
      std::erase(Items, item);
      Items.insert(Items.begin(), item);
    }
    GotoFirstItems.clear();
  }
}

void UIControlScrollFlow::OnEndDrag_Do(engine::PointerEventData*) {
  float k = 0;
  for (auto& item : Items) {
    if (item && item->v >= VMin) {
      // r is how far the item has passed its slot. At 0.16 with slots 0.2 apart from 0.1, r is
      // 0.06: a drag to the right goes on by 0.14, a drag to the left goes back by 0.06.
      const float r = std::fmod(item->v - VMin, AddValue);
      k = add_vect.x >= 0 ? AddValue - r : -r;
      break;
    }
  }
  AnimToEnd(k);
}

// k is the distance to travel in value units and its sign the direction; a k of 0 starts nothing.
// Clears add_vect, so callers must read the drag direction before calling.
void UIControlScrollFlow::AnimToEnd(float k) {
  add_vect = {};
  AddV = k;
  if (k > 0) Vk = 1;
  else if (k < 0) Vk = -1;
  else return;
  Vtotal = 0;
  _anim = true;
}

void UIControlScrollFlow::ToLaster(UIControlScrollFlowItem* item) {
  if (!item || Items.empty()) return;
  item->v = Items.back()->v + AddValue;
  std::erase(Items, engine::Ref<UIControlScrollFlowItem>(item));
  Items.emplace_back(item);
}

void UIControlScrollFlow::OnBeginDrag(engine::PointerEventData& eventData) {
  start_point = eventData.position;
  add_vect = {};
  // Taking hold of the row cancels a running snap, whose MoveEnd is then not raised.
  _anim = false;
}

void UIControlScrollFlow::OnDrag(engine::PointerEventData& eventData) {
  add_vect = eventData.position - start_point;
  // Width turns pointer distance into value units: 50 / 500 = 0.1, which the default linear
  // position curve turns back into 50.
  DragItems(eventData.delta.x / Width);
}

void UIControlScrollFlow::OnEndDrag(engine::PointerEventData& eventData) { OnEndDrag_Do(&eventData); }

void UIControlScrollFlow::OnPointerClick(engine::PointerEventData& eventData) {
  engine::SceneObject* pressed = eventData.pointerPressRaycast.gameObject.get();
  engine::Log::Info("OnPointerClick:" + (pressed ? pressed->GetPath() : std::string()));
  if (add_vect.sqrMagnitude() > 1) return;
  engine::Log::Info("============OnPointerClickOK============");
  if (!pressed) return;
  // Brings the clicked item to the middle: one at 0.3 moves the whole row by 0.2.
  if (auto* item = pressed->GetComponent<UIControlScrollFlowItem>()) AnimToEnd(0.5f - item->v);
}

void UIControlScrollFlow::Update() {
  if (!_anim) return;
  const float step = engine::Time::deltaTime() * _anim_speed * Vk;
  CurrentV = step;
  VT = Vtotal + step;
  bool stopped = false;
  // The last step is cut to what remains, so the row travels exactly AddV. With AddV 0.14, Vtotal
  // 0.13 and a step of 0.016, CurrentV becomes 0.01.
  if ((Vk > 0 && VT >= AddV) || (Vk < 0 && VT <= AddV)) {
    _anim = false;
    stopped = true;
    CurrentV = AddV - Vtotal;
  }
  for (auto& item : Items) {
    if (!item) continue;
    item->Drag(CurrentV);
    TestCurrent(item.get());
  }
  Check(CurrentV);
  Vtotal = VT;
  if (stopped && MoveEnd.listenerCount() > 0) MoveEnd.Invoke(Current.get());
}

void UIControlScrollFlow::LateUpdate() {
  for (auto& item : Items) {
    if (!item || item->v < 0.1f || item->v > 0.9f) continue;
    index = 0;
    // Insertion sort by rising scale, so the largest item gets the highest sibling index of those
    // sorted; equal scales keep their order in Items.
    while (index < static_cast<int>(SortValues.size()) && SortValues[static_cast<size_t>(index)]->sv <= item->sv)
      ++index;
    SortValues.insert(SortValues.begin() + index, item);
  }
  for (size_t i = 0; i < SortValues.size(); ++i) SortValues[i]->gameObject()->SetSiblingIndex(static_cast<int>(i));
  SortValues.clear();
}
