#pragma once
// WinOffLineIncome: the offline-income window ("off_line_income_ui"/
// "off_line_income"), opened by the HUD once the hang-up record arrived on
// a world map. It shows the time and rewards gathered at the hang-up
// position, the current and next battlefields, the automatic capture
// target with the balls it used and its switch, the quick hang-up offer,
// and a panel choosing a new capture target among the hang-up positions by
// evolution stage. From it the player collects, buys a quick hang-up,
// walks to a battlefield to fight there, changes the target, switches
// automatic capture and opens the capture settings. Its named call
// SetBattleId (an area picked on the offline-income map) changes nothing.
// Closing it brings the HUD back.
//
// WinOffLineIncomeBox ("off_line_income_box"): what a quick hang-up gained
// and the balls it used.
//
// Hang-up positions or battlefields missing from the tables are skipped
// with a log line; the window shows what it has.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "model/Hangup.h"
#include "net/MessengerListener.h"
#include "protocol/pet/NDCHangUp.h"
#include "ui/windows/MainWin.h"

class WinPetParent;
namespace Config {
struct BattleField;
}

class WinOffLineIncome : public MainWin {
 public:
  static constexpr const char* kClassName = "WinOffLineIncome";
  static constexpr const char* kSetBattleId = "SetBattleId";
  enum class ChangeTargetMenuType : int32_t { 初始 = 1, 进化1型 = 2, 进化2型 = 3 };
  static constexpr double kSwitchGuardSeconds = 3;

  // Sent to fight at a battlefield from this window (the battle window
  // ends the automatic meeting when it is set). The flag itself lives with
  // the hang-up record, where the HUD and the battle window read it.
  static inline bool& IsHangUpBattle = Model::HangupData::IsHangUpBattle;

  static void Register();
  // The accumulated time's text for `minutes` (empty below one minute).
  static std::string HangUpTimeText(int64_t minutes);
  // A capture chance in ten-thousandths as the window writes it ("25.50%").
  static std::string ChanceText(int32_t chance);

  WinOffLineIncome();
  ~WinOffLineIncome() override;

  void OnInit(std::any param) override;
  // Does nothing.
  void SetBattleId(int64_t battleId);

  void InitData();
  void ShowHangUpTime();
  void ShowRewardInfo();
  void ShowHangUpInfo(int64_t fieldId, engine::SceneObject* tran, bool isNext);
  void ShowAutoCaptureTarget();
  void ShowQuickHangUpInfo();
  void ShowChangeTargetInfo();

  void OnClose();
  void OnGoNext();
  void OnSwitch();
  void OnChangeTarget();
  void OnMenu(ChangeTargetMenuType type);
  void OnQuickHangUp();
  void OnCollect();
  void OnSettings();
  void GoToBattle(const Config::BattleField& field);

  void RevHangupSetCapturePetResp(const Pb::HangupSetCapturePet_Resp& rr);
  void RevHangUpSetAutoCaptureResp(const Pb::HangUpSetAutoCapture_Resp& rr);
  void RevHangUpRewardTakeResponse(const NDCHangUp::RewardTake& rr);

  ChangeTargetMenuType changeTargetMenuType = ChangeTargetMenuType::初始;
  // The copy of the hang-up settings taken when the window was created, the
  // one the settings window edits.
  std::shared_ptr<Model::Setting> saveSetting;
  engine::Ref<engine::SceneObject> rewardList, rewardItem, timeText, item0, item1, arrow, goBtn, captureTitle,
      captureItem, ballList, ballItem, captureToggle, captureYes, changeBtn, quickBtn, quickInfo, quickDiamond,
      quickGrey, collectBtn, setBtn, closeBtn, infoBtn, panel, panelList, panelItem;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  NDCHangUp* HangUp() const;
  void Bind(engine::SceneObject* button, std::function<void()> action, bool close = false);
  // One cell per item the item table knows, in the order given.
  void FillItems(engine::SceneObject* list, engine::SceneObject* itemTemplate,
                 std::span<const std::pair<int32_t, int64_t>> items);
  void OpenItemSource(int32_t itemId);
  // The switch's on mark and the automatic-capture title.
  void ShowCaptureSwitch();

  std::unique_ptr<WinPetParent> winPetParent_;
  MessengerListener listener_;
  double lastSwitch_ = -1e9;
};

class WinOffLineIncomeBox : public MainWin {
 public:
  static constexpr const char* kClassName = "WinOffLineIncomeBox";
  static void Register();
  WinOffLineIncomeBox();
  ~WinOffLineIncomeBox() override;

  void OnInit(std::any param) override;
  void InitData();

  // The quick hang-up's answer, its gains and balls in the server's order.
  NDCHangUp::RewardTake pb;
  engine::Ref<engine::SceneObject> gainList, gainItem, ballList, ballItem, okBtn;

 protected:
  void Start() override;
};
