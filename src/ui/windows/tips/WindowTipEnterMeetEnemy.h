#pragma once
// WindowTipEnterMeetEnemy: the tip shown when the player walks into a
// wild-pet area: the area's core pet ("-400588"), the mean of its level
// range ("-400589") and its flying-height band ("-400591" with the height
// minus and plus 3, or "-400590" when the area has no height), in
// "Border/EnemyName", "Border/Lv" and "Border/Lv_Fly".
// WindowManager::ShowTip_EnterMeetEnemy makes it from "Tip_EnterMeetEnemy",
// fades it in over a sixth of its display time D and destroys it after D;
// once it has been fully opaque for 1.5 s it fades out over D / 3. An area
// or pet without a table row destroys the tip at once and SetTip answers
// none: the map scene, which asks for the tip, takes a tip for being in a
// monster area and none for not.
//
// Threads: main thread only.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

class WindowTipEnterMeetEnemy : public engine::Component {
 public:
  static constexpr const char* kNameTextId = "-400588";
  static constexpr const char* kLevelTextId = "-400589";
  static constexpr const char* kNoHeightTextId = "-400590";
  static constexpr const char* kHeightTextId = "-400591";
  static constexpr float kShownSeconds = 1.5f;

  WindowTipEnterMeetEnemy() = default;
  WindowTipEnterMeetEnemy(const WindowTipEnterMeetEnemy& other) : engine::Component(other) {}

  engine::Ref<engine::Text> _enemyNameText;
  engine::Ref<engine::Text> _lvText;
  engine::Ref<engine::Text> _lvFlyText;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  float _hideTime = 0;
  float _time = 0;

  // This tip, or none when it destroyed itself.
  WindowTipEnterMeetEnemy* SetTip(int _enemyID, float _time);
  void CloseWindow();

 protected:
  void Update() override;
  void OnDestroy() override;
};
