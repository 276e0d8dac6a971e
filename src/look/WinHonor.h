#pragma once
// WinHonor: the player's honour rank ("honor_ui"/"Honor", opened full screen
// by the HUD's title button and the jump table). One page per honour level
// (`Config::TrainerLevel`), paged with two arrows from level 1 up to the
// player's level: the rank and the next rank, the level's honour tasks as
// rows (HonorMainData, WinHonorRows.h) in slots that double when a page
// needs more (6, 12, 24 ...), the level's welfare (free, or bought for
// diamonds through an OK box) and, once every task of the player's level is
// completed, the promotion panel.
//
// Every request goes through the task controller, which calls the seven
// receivers by name: unlock 70504 at level 0, promotion 70501 and welfare
// 70502 (each behind its own 3 s interval), the honour task states 70050
// (type 9) on the first activation, after re-entering the game and when the
// player comes back to this window from one above. A promotion answer opens
// the promotion show (WinHonorPromotion) and keeps the page just left in
// view; a collect answer shows the next page, never one past the table.
//
// The overview button opens WinHonorOverView. Closing brings the HUD back
// and refreshes the task tracker as soon as it shows.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "net/MessengerListener.h"
#include "tables/Rows.h"
#include "ui/windows/MainWin.h"

namespace Config {
struct TrainerLevel;
}
namespace Model {
class Task;
}
namespace Pb {
class Task_HonourUpgrade_Response;
class Task_HonourCollectWelfare_Response;
class Task_HonourUnlock_Response;
class Task_TasksState_response;
}  // namespace Pb
class NDCTask;

class WinHonor : public MainWin {
 public:
  static constexpr const char* kClassName = "WinHonor";
  static constexpr int32_t kHonourTaskType = 9;
  static constexpr int kFirstSlots = 6;
  static constexpr double kClickInterval = 3;
  static constexpr float kOwnLevelTipSeconds = 3, kOtherLevelTipSeconds = 5;

  static void Register();
  // The open window, or none.
  static WinHonor* Open();

  WinHonor();

  // --- Answers the task controller passes on ---
  void RecTaskHonourSubmitRequest(const std::shared_ptr<Pb::Task_HonourUpgrade_Response>& answer);
  void RecTaskHonourCollectWelfare();
  void RecTaskHonourUnlockRequest();
  void GetHonorStateResponse(const std::shared_ptr<Pb::Task_TasksState_response>& answer);
  void HonourReach();
  void RecTaskSubmit();
  void ReceiveWinHonor();

  // --- Buttons ---
  void WinClose();
  void OpenOverView();
  void RightDelimit();
  void LeftDelimit();
  void SendTaskHonourSubmitRequest();
  void SendTaskHonourFreeWelfare();
  void SendTaskHonourCollectWelfare();
  void ShowAttributeAddition(const Config::TrainerLevel& level);

  // Draws the page of level h.
  void InitShow(int32_t h);

  // Set once a page has been drawn; the honour guide waits for it.
  bool IsInitialize = false;

  // --- For the tests ---
  int32_t ShownPage() const { return ShowHonorPage; }
  int32_t CurrentLevel() const { return CurrHonorId; }
  int Slots() const { return InfoNumMax; }
  const std::vector<std::shared_ptr<Model::Task>>& PageTasks() const { return currHonorTasks; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void LookUpControls();
  void SizeRows();
  void SendStates();
  void DrawWelfare(int32_t h, const Config::TrainerLevel& level);
  void BuyConfirmed();
  engine::Routine WaitForTracker();

  engine::Ref<NDCTask> _NDCTask;
  int32_t CurrHonorId = 0;
  int32_t ShowHonorPage = 0;
  std::vector<std::shared_ptr<Model::Task>> currHonorTasks;
  int InfoNumMax = kFirstSlots;
  int currCount = 1;
  bool isAllFinish = false;
  Config::Ptr<Config::TrainerLevel> trainerLevel, next_trainerLevel;
  int64_t _need = 0;
  int64_t lastPower = 0;
  // When the last promotion, buy and receive taps were accepted (game time).
  double deletime = -1e9, deletime_1 = -1e9, deletime_2 = -1e9;
  MessengerListener _listener;
  engine::RoutineHandle _trackerWait;
  bool _activated = false;

  engine::Ref<engine::SceneObject> _bg, _root, _close, _currName, _between, _nextName, _overview, _right, _left,
      _list, _rowTemplate, _promotion, _promotionText, _promotionButton, _rankName, _reward, _grid, _receive, _buy,
      _buyCost, _finished, _tip;
};
