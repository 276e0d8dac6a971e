#pragma once
// WinReChargeXG: the recharge centre's daily limited gifts ("recharge_xg").
// Every row of type 10 is a pack bought at most once per daily period
// (until 05:00 of the next day); a free reward may be received once per
// period with a shaking receive button. The page redraws its buttons once a
// second (the period may turn), on a recharge notice (through the centre)
// and on the gift's answer, which also shows the items received.
//
// Short reward lists (3 entries or fewer) are centred and 232 wide: their
// automatic layout is switched off, and a routine settles it over the first
// frames.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "net/MessengerListener.h"
#include "tables/RechargeTables.h"
#include "ui/windows/WinPlug.h"

class NDCRechargesRecord;
namespace Pb {
class LimitReceive_Resp;
}

class WinReChargeXG : public WinPlug {
 public:
  static constexpr const char* kClassName = "WinReChargeXG";
  static constexpr float kShortListWidth = 232;
  static void Register();

  engine::Ref<NDCRechargesRecord> modelRechargesRecord;
  Config::Rows<Config::GameRecharge> recharges;
  engine::Ref<engine::SceneObject> recharge_xg_lq_btns[2];
  engine::Ref<engine::SceneObject> recharge_xg_item_clone_list;
  engine::Ref<engine::SceneObject> recharge_xg_item_clone;
  MessengerListener listener;
  bool IsInit = false;
  std::vector<std::function<void(bool)>> RefreshXGItemEvent;
  std::vector<std::function<void()>> RefreshXGItemBtnEvent;

  void InitXGData();
  void InitXGItemData(const Config::Ptr<Config::GameRecharge>& row, engine::SceneObject* cell);
  void SetXGRewardBtns();
  void TestExceedBeforeSaveDay();
  void RevLimitReceive(std::shared_ptr<Pb::LimitReceive_Resp> answer);
  // The receive button is shaking.
  bool Shaking() const { return shake_.IsActive(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine RefreshXGItem();
  void Relayout(bool on);
  void StopShake();

  engine::Tweener shake_;
  engine::RoutineHandle relayout_;
};
