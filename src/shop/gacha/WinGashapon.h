#pragma once
// WinGashapon ("gashapon_ui"/"Gashapon", full screen, cover behind): the
// gacha window. The player picks a pool - the ordinary pool (row 1 of the
// pool table, with its free draws), one of up to three open mystery pools
// (slots 0 to 2), or the pool of a running limited-time gacha activity
// (kind 9 of the activity controller's registry, one button each, with its
// countdown to the activity's end) - and draws once or ten times; the answer opens the
// draw-result window WinGashaponRewardShow. It also shows the mystery power
// bar (or, at full power, the button opening WinGashaPonPools), the give-up
// button of a selected mystery slot when all three are open, and the reward
// preview WinRewardPool.
//
// Draw flow. A single draw is the free one while the ordinary pool offers it;
// otherwise a draw is paid: currency pools check gold or diamonds, ticket
// pools the tickets, offering the missing ones at the shop row's price. A
// sent draw holds further draws (IsWaitting) until its answer or until 2 s
// of frame time have passed; a late answer still opens the result.
//
// Routines, all on the window (they end with it): the free-draw countdown
// (one at a time, timed on the selected pool's row), the mystery
// and the limited countdowns (once a second), the draw lock and the close.
//
// Opened with an activity id (int32), the window preselects that
// activity's limited pool (the first limited pool when none matches, the
// ordinary pool when there is no limited pool at all).
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/EventKey.h"
#include "net/MessengerListener.h"
#include "tables/RechargeTables.h"
#include "ui/windows/MainWin.h"

namespace Pb {
class GashaponLot_Response;
class SelectMysteryPool_Resp;
}  // namespace Pb
class NDCGashapon;
class LimitTimeGashaponActivity;

class WinGashapon : public MainWin {
 public:
  static constexpr const char* kClassName = "WinGashapon";
  // Broadcast as the window opens and as it closes.
  static constexpr EventKey<> kStartEvent{"GashponStart"};
  static constexpr EventKey<> kCloseEvent{"GashponClose"};
  static constexpr float kWaitSeconds = 2.0f;
  static constexpr float kCountdownStep = 0.1f;

  enum class GashponType : int32_t { Putong = 1, other = 2, Mystery = 3, LimitActivity = 4 };

  GashponType CurrentGashponType = GashponType::Putong;
  int32_t CurrentGashaponID = 1;
  int32_t mysterySlot = 0;
  int32_t mysteryCount = 0;
  bool IsCanFreeExtraction = false;
  bool IsWaitting = false;
  bool IsSkipAnimation = false;
  int32_t activityId = -1;
  // The limited pools shown and their buttons, in the same order.
  std::vector<std::shared_ptr<LimitTimeGashaponActivity>> gashaponActivitys;
  std::vector<engine::Ref<engine::SceneObject>> limitGashapons;
  int32_t curGashaponActivityNum = 0;
  engine::Ref<engine::SceneObject> mCamera;

  static void Register();
  // The player's count of ticket item `propId`.
  static int64_t GetNiudanquanCount(int32_t propId);

  void OnInit(std::any param) override;
  void OnInitCurrency() override;
  void Close() override;

  // --- Refresh ---
  void UpdateGashapon(bool needRefreshMysteryInfo, bool needactivityStart);
  void UpdateGashapon_AfterSelect(bool needRefreshMysteryInfo);
  void OnTimeOut() { UpdateGashapon(true, true); }
  void UpdateSkipAnimationShow();

  // --- Controls ---
  void OnCommonGashapon();
  void OnMysteryGroup(int slot);
  void OnMysteryGroup_DIY(int32_t poolId);
  void LimitGashaponClick(int index);
  void GiveUpMystery();
  void RealGiveUpMystery();
  void OnOpenGashapons();
  void TipNoFull();
  void OnDescribe();
  void OnSkipAnimation();
  void CloseMove();

  // --- Draws ---
  void OnSingle();
  void OnTen();
  void OnGashapon(int32_t n);

  // --- Controller views ---
  void RecOnGashaponLotResponse(std::shared_ptr<const Pb::GashaponLot_Response> response);
  void RecOnSelectMysteryPoolResponse(std::shared_ptr<const Pb::SelectMysteryPool_Resp> response);
  void RecOnGetMysteryInfo();

  // The selected pool's row (a limited pool's own row), or none.
  Config::Ptr<Config::GashaponItem> CurrentRow() const;
  // The selected limited pool's activity, or none.
  std::shared_ptr<LimitTimeGashaponActivity> CurrentActivity() const;
  // The mystery slot buttons (slot 0 to 2).
  engine::SceneObject* Slot(int slot) const { return slots_[slot].get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void RebuildSlots(bool switchOnChange);
  void CollectLimitGashapons();
  void InitLimitGashapon();
  void OpenActivityGashapon();
  void MarkLimitButton(int index);
  void SetBgAndText();
  void UpdateMysteryCount();
  void UpdateDisplay(const Config::GashaponItem& row);
  void UpdateConsumeIcon(int32_t id);
  void SelectSlot(int slot);
  bool IsTrueThreeBtn() const;
  void SendDraw(bool free, int32_t n);
  void WaiteForResponse();
  void OpenRecharge();
  void ShowCurrencyType(int type);
  void LoadMachine();
  engine::Routine TimeLoop();
  engine::Routine UpdataMystermTime();
  engine::Routine UpdataMystermTime_activity();
  engine::Routine WaitLoop();
  engine::Routine CloseLater();

  NDCGashapon* controller_ = nullptr;
  engine::Ref<engine::SceneObject> back_, single_, pay_, free_, cd_, ten_, describe_, skip_, checkmark_, bg_;
  engine::Ref<engine::SceneObject> common_, mystery_, power_, openPools_, currencyPos_, limitList_, limitItem_;
  engine::Ref<engine::SceneObject> slots_[3];
  engine::RoutineHandle cdTimer_, mysteryTimer_, limitTimer_, waitTimer_;
  MessengerListener listener_;
  bool closing_ = false;
};
