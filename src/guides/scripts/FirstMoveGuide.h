#pragma once
// FirstMoveGuide (25): the first walk. Once the HUD is on top it talks,
// places an arrow and a position hint in room 6 of the map and a cursor on
// the joystick's handle, and ends as done on the first drag of the handle
// (heard only once the cursor is there) or on the player walking into a
// transfer gate. A map without room 6 counts it done at once.
//
// It leaves nothing behind: Close removes its drag listener from the
// handle, destroys the markers it placed, and a marker whose load
// finishes after Close is never placed (the loads run in the guide's own
// routine slots, and their callbacks hold a weak handle).
//
// Threads: main thread only.

#include <cstdint>
#include <memory>

#include "guides/GuideBase.h"
#include "ui/pointer/UIPointerCallback.h"

namespace engine {
class Asset;
}

class FirstMoveGuide final : public GuideBase {
 public:
  static constexpr int32_t kGuideId = 25;
  static constexpr const char* kRoom = "fangjian6(Clone)";
  static constexpr const char* kBundle = "fx_tip";
  static constexpr const char* kArrow = "jiantou";
  static constexpr const char* kHint = "weizhitishi";
  static constexpr const char* kCursor = "ui_guangbiao01";
  static constexpr const char* kTalk = "-1004542";

  explicit FirstMoveGuide(Row row) : GuideBase(std::move(row)) {}
  void Start() override;
  void Close() override;

  static void Register();

  // The markers while they stand (for tests of the clean-up).
  engine::SceneObject* arrow() const { return jiantou.get(); }
  engine::SceneObject* hint() const { return tishi.get(); }
  engine::SceneObject* cursor() const { return guangbiao.get(); }

 private:
  enum class Marker { Arrow, Hint, Cursor };
  engine::Routine WaitWindowOpen();
  void GuideWinOpen();
  void Load(Marker marker, const char* asset);
  void Place(Marker marker, const char* asset, const std::shared_ptr<engine::Asset>& loaded);
  void OnDragStick(engine::PointerEventData& e);
  void OnEnterMapTransfer();
  void Done();

  engine::Ref<WinHome> winHome;
  engine::Ref<engine::SceneObject> room_, handle_;
  engine::Ref<engine::SceneObject> jiantou, tishi, guangbiao;
  UIPointerCallback onDrag_;
};
