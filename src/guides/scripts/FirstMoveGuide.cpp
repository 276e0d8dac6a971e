/*
 * Waits for the HUD, then sets markers into the map room and onto the joystick and ends on the
 * first drag or gate entry. GuideWinOpen starts three independent loads, and each hands its asset
 * to Place, which instantiates it and keeps a reference. Both endings run through Done, which
 * reports and then closes. Close undoes what Place set up, so anything new that Place attaches
 * must be released there too.
 */
#include "guides/scripts/FirstMoveGuide.h"

#include "boot/loader/BundleLoader.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "guides/GuideBaseListen.h"
#include "guides/GuideManager.h"
#include "guides/WinGuide.h"
#include "guides/scripts/FeatureGuideKit.h"
#include "home/WinHome.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "ui/controls/SmallControls.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WinBase.h"
#include "world/MapSceneManager.h"
#include "world/MapTransferGate.h"
#include "world/MapTravelSite.h"
#include "world/WinJoyStick.h"

void FirstMoveGuide::Register() {
  GuideManager::RegisterGuide(kGuideId, [](const Row& row) { return std::make_shared<FirstMoveGuide>(row); });
}

void FirstMoveGuide::Start() {
  // The base start may already close the guide, and the wait must not begin then.
  GuideBase::Start();
  if (closed()) return;
  Restart("WaitWindowOpen", WaitWindowOpen());
}

// No time bound: the guide shows nothing while it waits, and the first
// walk waits for the HUD however long another window stays above it.
engine::Routine FirstMoveGuide::WaitWindowOpen() {
  for (;;) {
    // Read anew each frame so that a HUD opened later is picked up; a null HUD just fails the test
    // and waits on.
    winHome = engine::Ref<WinHome>(WinHome::OpenedHome.get());
    if (FeatureGuideKit::HudOnTop(winHome.get())) break;
    co_await engine::NextFrame{};
  }
  if (!OpenWindow()) {
    Close();
    co_return;
  }
  GuideWinOpen();
}

void FirstMoveGuide::GuideWinOpen() {
  // Each link from map to room may be missing; the first gap leaves room null, which counts as
  // done.
  MapTravelSite* site = MapSceneManager::Sington().nowMapScene ? MapTravelSite::Current() : nullptr;
  engine::SceneObject* holder = site ? site->RoomHolder() : nullptr;
  engine::SceneObject* room = holder ? holder->FindChild(kRoom) : nullptr;
  if (!room) {
    Done();
    return;
  }
  // Set before the loads start, because Place reads it as the parent of the arrow and the hint.
  room_ = engine::Ref<engine::SceneObject>(room);
  Load(Marker::Arrow, kArrow);
  Load(Marker::Hint, kHint);
  Load(Marker::Cursor, kCursor);
  Listen(MapTransferGate::kEnterEvent, "OnEnterMapTransfer", [this] { OnEnterMapTransfer(); });
  if (WinGuide* win = window()) win->ShowTalk({-50, -120}, Localization::GetString(kTalk).value_or(kTalk), false);
}

void FirstMoveGuide::Load(Marker marker, const char* asset) {
  // A strong handle in the callback would keep the guide alive until the load ends; with the weak
  // one, a late asset finds no guide or a closed one and is dropped.
  std::weak_ptr<GuideBase> weak = weak_from_this();
  auto arrived = [weak, marker, asset](std::shared_ptr<engine::Asset> loaded) {
    auto self = std::static_pointer_cast<FirstMoveGuide>(weak.lock());
    if (!self || self->closed()) return;
    self->Place(marker, asset, loaded);
  };
  // The asset is part of the slot name, as in "Load jiantou", so the three loads do not share a
  // slot.
  Restart(std::string("Load ") + asset,
          BundleLoader::LoadAssetAsync(kBundle, asset, arrived, engine::AssetKind::SceneObjectTemplate));
}

void FirstMoveGuide::Place(Marker marker, const char* asset, const std::shared_ptr<engine::Asset>& loaded) {
  auto tmpl = std::dynamic_pointer_cast<engine::SceneObjectTemplate>(loaded);
  // A failed load or an asset of another kind gives null here; it is logged and the other markers
  // still come.
  if (!tmpl) {
    Qz::Logger::LogError(Qz::Format("特效 {0} 未找到！！", asset));
    return;
  }
  if (marker == Marker::Cursor) {
    FixedJoystick* stick = WinJoyStick::Joystick.get();
    engine::SceneObject* handle = stick && stick->handle ? stick->handle->gameObject() : nullptr;
    // Without a joystick handle there is neither a cursor nor a drag listener, and entering a gate
    // remains as the way to finish.
    if (!handle) return;
    guangbiao = engine::Ref<engine::SceneObject>(engine::Instantiate(*tmpl, handle));
    // Kept so that Close removes the listener from the very object it was added to.
    handle_ = engine::Ref<engine::SceneObject>(handle);
    std::weak_ptr<GuideBase> weak = weak_from_this();
    onDrag_ = UIPointerCallback([weak](engine::PointerEventData& e) {
      auto self = std::static_pointer_cast<FirstMoveGuide>(weak.lock());
      if (self && !self->closed()) self->OnDragStick(e);
    });
    WinBase::AddDragEvent(handle, engine::EventTriggerType::Drag, onDrag_);
    return;
  }
  engine::SceneObject* room = room_.get();
  if (!room) return;
  engine::SceneObject* placed = engine::Instantiate(*tmpl, room);
  if (marker == Marker::Arrow) {
    placed->SetLocalPosition({1.1f, 0.1f, -0.16f});
    placed->SetLocalEulerAngles({0, -130, 0});
    jiantou = engine::Ref<engine::SceneObject>(placed);
  } else {
    placed->SetLocalPosition({-2.3f, 0.1f, -3.1f});
    tishi = engine::Ref<engine::SceneObject>(placed);
  }
}

void FirstMoveGuide::OnDragStick(engine::PointerEventData&) { Done(); }

void FirstMoveGuide::OnEnterMapTransfer() {
  listener.RemoveAllListener();
  Done();
}

void FirstMoveGuide::Done() {
  Complete();
  Close();
}

void FirstMoveGuide::Close() {
  // Makes a repeated Close do nothing, so the clean-up below runs once.
  if (closed()) return;
  // onDrag_ is set only when the cursor was placed; otherwise there is no listener to remove.
  if (onDrag_) WinBase::RemoveDragEvent(handle_.get(), engine::EventTriggerType::Drag, onDrag_);
  onDrag_ = {};
  for (engine::Ref<engine::SceneObject>* marker : {&jiantou, &guangbiao, &tishi}) {
    // A marker that was never placed is null and skipped.
    if (engine::SceneObject* object = marker->get()) engine::Destroy(object);
    *marker = {};
  }
  GuideBase::Close();
}
