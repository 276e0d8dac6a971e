#pragma once
// UIControlScrollFlow: a horizontal carousel. Its items lie on a ring of
// position values AddValue apart; each item's x and scale follow designer
// curves of its value. Dragging moves every item, items leaving one end
// come back at the other, and a release snaps the ring onto its slots. The
// item at the middle slot is Current, reported through MoveEnd when a snap
// ends.
//
// Refresh lays the ring out from the container's active children; called
// again it lays out the ring anew (the items are not appended twice).

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"
#include "ui/pointer/PointerBaseComponents.h"

// A designer curve: keys (v, value), linear between keys, flat outside.
class ScrollFlowCurve {
 public:
  ScrollFlowCurve() = default;
  ScrollFlowCurve(std::initializer_list<std::pair<float, float>> keys) : keys_(keys) {}
  float Evaluate(float v) const;

 private:
  std::vector<std::pair<float, float>> keys_;
};

class UIControlScrollFlow;

class UIControlScrollFlowItem : public engine::Component {
 public:
  engine::Ref<UIControlScrollFlow> parent;
  engine::Ref<engine::RectTransform> rect;
  float v = 0;
  engine::Vector3 p;
  engine::Vector3 s;
  float sv = 1;

  void Init(UIControlScrollFlow* parent_);
  void Drag(float value);
};

class UIControlScrollFlow : public UIDragClickReceiver {
 public:
  template <class T>
  using CallBack = engine::UIEvent<T*>;

  engine::Ref<engine::RectTransform> Rect;
  float Width = 500;
  float MaxScale = 1;
  float StartValue = 0.1f;
  float AddValue = 0.2f;
  float VMin = 0.1f;
  float VMax = 0.9f;
  ScrollFlowCurve PositionCurve{{0, -0.5f}, {1, 0.5f}};
  ScrollFlowCurve ScaleCurve{{0, 0.6f}, {0.5f, 1}, {1, 0.6f}};
  ScrollFlowCurve ApaCurve{{0, 0.3f}, {0.5f, 1}, {1, 0.3f}};
  float _anim_speed = 1;

  std::vector<engine::Ref<UIControlScrollFlowItem>> Items;
  int item_max = 0;
  engine::Ref<UIControlScrollFlowItem> Current;
  float v = 0;
  engine::Vector2 start_point;
  engine::Vector2 add_vect;
  bool _anim = false;
  float AddV = 0;
  float Vk = 0;
  float Vtotal = 0;
  float CurrentV = 0;
  float VT = 0;
  std::vector<engine::Ref<UIControlScrollFlowItem>> GotoFirstItems, GotoLaserItems, SortValues;
  int index = 0;
  CallBack<UIControlScrollFlowItem> MoveEnd;

  UIControlScrollFlow();
  UIControlScrollFlow(const UIControlScrollFlow& other);

  void Refresh();
  void DragItems(float vv);
  void Check(float v_);
  void OnEndDrag_Do(engine::PointerEventData* eventData);
  void AnimToEnd(float k);
  void ToLaster(UIControlScrollFlowItem* item);
  void SetVect(engine::Vector2 vo) { add_vect = vo; }
  float GetPosition(float v_) const { return PositionCurve.Evaluate(v_) * Width; }
  float GetScale(float v_) const { return ScaleCurve.Evaluate(v_) * MaxScale; }
  float GetApa(float v_) const { return ApaCurve.Evaluate(v_); }

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;

  void Update() override;
  void LateUpdate() override;

 private:
  void TestCurrent(UIControlScrollFlowItem* item);
  void Reserve();
};
