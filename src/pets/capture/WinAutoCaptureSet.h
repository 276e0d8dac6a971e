#pragma once
// WinAutoCaptureSet: the automatic-capture settings window
// (battle_ui/autoCaptureSet). It edits working copies of the opener's
// setting: the online switch (only when opened from the capture window),
// automatic buying, the quality choice and two use-order ball lists (each
// numbers its used balls 1, 2, 3 in the order chosen; the last used ball of
// both lists cannot be released, "-300310"). A second view lists the
// player's capture records.
//
// Saving (Close on the settings view) writes the edits into the opener's
// setting and sends it (30705); every such close sends again. Any answer
// closes the window, accepted or not; the opener's setting keeps the edits
// either way.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "protocol/common/player_records.pb.h"
#include "ui/windows/MainWin.h"

namespace Model {
class Setting;
}
namespace engine {
class PointerEventData;
}
class NDCHangUp;

class WinAutoCaptureSet : public MainWin {
 public:
  enum class AutoCaptureSetType : int { OFF_LINE = 0, LINE = 1 };
  static constexpr int AutoBallsCount = 3;

  WinAutoCaptureSet() = default;
  WinAutoCaptureSet(const WinAutoCaptureSet& other) : MainWin(other) {}

  static void Register();

  engine::Ref<engine::SceneObject> myTran, autoCaptureObj, captureListObj;
  std::array<int32_t, 3> autoBallSort{}, highPetAutoBallSort{};
  int32_t autoBuyBall = 0, autoCapState = 0, autoCapQulity = 0;
  std::array<engine::Ref<engine::SceneObject>, 3> autoBalls, highPetBalls;
  std::array<engine::Ref<engine::SceneObject>, 6> qualityObjs;
  bool firstOpenCapList = true;
  // The opener's setting, edited in place when the player saves.
  std::shared_ptr<Model::Setting> setting;
  AutoCaptureSetType curr_autoCaptureSetType = AutoCaptureSetType::LINE;
  engine::Ref<NDCHangUp> modelHangUp;

  // [std::shared_ptr<Model::Setting>, AutoCaptureSetType].
  void OnInit(std::any param) override;
  void UpdateAutoCapBall();
  void UpdateHighPetCapBall();
  void UpdateAutoCapState(bool needMove);
  void UpdateAutoBuyState();
  void UpdateAutoCapQuality();
  void ClickBall(bool highList, engine::SceneObject* clicked);
  void CaplistClickCallBack();
  void OpenAutoBuyBallClickCallBack();
  void OpenSwitchClickCallBack();
  void SelectClickCallBack();
  void ClickSelectQuality(engine::SceneObject* clicked);
  void ClickClose();
  int ChooseAutoBallNum() const;
  bool IsSetAutoBall() const;
  void RevHangupSet(const Pb::Setting& answer);
  // The record line's time: "MM/DD  HH:MM" in the phone's local time.
  static std::string RecordTime(int64_t unixSeconds);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::SceneObject* Find(const std::string& path) const;
  void ShowBalls(const std::array<engine::Ref<engine::SceneObject>, 3>& balls, const std::array<int32_t, 3>& numbers);
};
