#pragma once
// WinKirePrays: the prayer event's window ("kireprays_ui"/"KirePrays"),
// opened by the HUD's activity entry with the activity's id. Three day
// slots, one prayer each (a tap sends the slot, 1 to 3; the server decides);
// the diamond sum so far, whole and spread digit by digit over the slots,
// units on the first; the take button with its cover and countdown until
// the end, then the take, then the taken mark. A sum of more than three
// digits shows its last three in the slots (the whole in the total).
//
// The countdown is the window's own routine and ends with it.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/windows/MainWin.h"

namespace Model {
class KirePraysActivity;
}
namespace Pb {
class KiraPraysSign_Resp;
class KiraPraysTakeAward_Resp;
}  // namespace Pb
class NDCActivity;

class WinKirePrays : public MainWin {
 public:
  static constexpr const char* kClassName = "WinKirePrays";
  static void Register();
  // The countdown's text for `remaining` seconds (empty at 0).
  static std::string CountdownText(int64_t remaining);

  void OnInit(std::any param) override;

  void ClickDay(int32_t slot);
  void ClickGet();
  void ClickQues();
  void ClickClose();
  void UpdateKiraPraysSign(const Pb::KiraPraysSign_Resp& resp);
  void UpdateKiraPraysTakeAward(const Pb::KiraPraysTakeAward_Resp& resp);
  void InitRedPoint();
  void InitEffct();
  void TimeSet();
  void UpdateLeftDate();
  void UpdateRightDate();
  bool Ended() const;

  std::array<engine::Ref<engine::SceneObject>, 3> days_text;
  engine::Ref<engine::SceneObject> diamond_text;
  std::array<engine::Ref<engine::SceneObject>, 3> days_btn;
  std::array<engine::Ref<engine::SceneObject>, 4> days_effct;
  std::array<engine::Ref<engine::SceneObject>, 3> redPoint;
  engine::Ref<engine::SceneObject> get_btn, noGet_btn, hasGet_btn, time_text, priceTime_text, close_btn, ques_btn;
  int32_t activityId = 0;
  std::shared_ptr<Model::KirePraysActivity> activity;
  engine::RoutineHandle countdown;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine UpdataTime();
};
