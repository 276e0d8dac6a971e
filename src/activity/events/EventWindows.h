#pragma once
// The small event windows and the trainer ranking's row cell:
//
// - WinStrongestMirvale ("activity_ui"/"StrongestMirvale"): the plain named
//   event, opened with its id from the HUD's activity entry. It writes once
//   how long the event still runs and its button opens the pet window on
//   its ranking page; an id no longer held closes it with an error line.
// - WinLuckyWheel: the turntable's window class; it adds nothing.
// - WinAddFrequency ("activity_ui"/"AddFrequency"): a confirmation dialog
//   whose give-up button and background close it; nothing opens it yet.
// - ActiRankItem: one row of the trainer ranking (WinTrainerRank's list),
//   with its place, player, power and the place's reward items. The
//   selected row is shared by the rows (a weak handle); reselecting it does
//   not load the player's model again.
//
// EventWindows::Register registers every window of the events part and
// installs the carve-diamond team question of the friend picker.
//
// Threads: main thread only.

#include <any>
#include <cstdint>
#include <string>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "protocol/rank/rank_records.pb.h"
#include "ui/windows/MainWin.h"

namespace EventWindows {
void Register();
}

class WinStrongestMirvale : public MainWin {
 public:
  static constexpr const char* kClassName = "WinStrongestMirvale";
  static constexpr const char* kMissing = "Mirvale冠名-运营活动找不到数据";
  static constexpr const char* kDaysText = "-1005058";
  static constexpr const char* kHoursText = "-1005059";
  static constexpr const char* kMinutesText = "-1005060";

  WinStrongestMirvale() = default;
  WinStrongestMirvale(const WinStrongestMirvale& other) : MainWin(other) {}

  // The time-left text of `seconds`: whole days with hours and minutes; at
  // least an hour or a minute, hours and minutes; else 0 minutes.
  static std::string TimeLeftText(int64_t seconds);

  void OnInit(std::any param) override;
  void JoinRank();

  int32_t _dynamicID = 0;
  engine::Ref<engine::SceneObject> close, JoinRankBtn, time;

 protected:
  void Start() override;
};

class WinLuckyWheel : public MainWin {
 public:
  static constexpr const char* kClassName = "WinLuckyWheel";
  WinLuckyWheel() = default;
  WinLuckyWheel(const WinLuckyWheel& other) : MainWin(other) {}
};

class WinAddFrequency : public MainWin {
 public:
  static constexpr const char* kClassName = "WinAddFrequency";
  enum class Btn_type : int32_t { giveUpBtn = 0, enterBtn = 1, bgBtn = 2, COUNT = 3 };

  WinAddFrequency() = default;
  WinAddFrequency(const WinAddFrequency& other) : MainWin(other) {}

  void Close() override;
  // By the clicked button's name; a name that is no button is ignored.
  void ShowMenuUI(const std::string& buttonName);
  void OnClick(Btn_type type);

  engine::Ref<engine::SceneObject> bgBtn, giveUpBtn, enterBtn, fristText, secendText, Remainder;
  engine::Ref<engine::SceneObject> ObjBtns[3];

 protected:
  void Start() override;
};

class ActiRankItem : public WinBase {
 public:
  // The named calls it answers, each with the type it carries.
  static constexpr engine::MessageKey<std::pair<std::any, int>> kSetData{"SetData"};
  static constexpr const char* kClassName = "ActiRankItem";
  static constexpr const char* kPowerText = "-300120";
  static constexpr const char* kHiddenPlayerText = "-300810";

  ActiRankItem() = default;
  ActiRankItem(const ActiRankItem& other) : WinBase(other) {}

  // The selection all rows share: the selected row (weak) and the selected
  // place, which is the ranking window's (-1 for none; the window clears it
  // when it loads a list).
  static inline engine::Ref<ActiRankItem> CurrentrankItem;
  static int32_t& Currentrank();
  // How many times a row asked the ranking window to show its player.
  static inline int modelLoads = 0;

  void SetData(const std::any& data, int index);
  void SetUserInfo(const Pb::PowerRankInfo* entry, int32_t mrank);
  void UpdateRanking();
  void OnDefaultThis();
  void Onhead();
  void ReUseCell(const Pb::PowerRankInfo* entry, int32_t mrank);
  void ResetCell();

  engine::Ref<engine::SceneObject> rank, head, FamilyIcon, userName, userValue, choosed, RewardTran;
  Pb::PowerRankInfo powerRankInfo;
  int32_t ranking = 0;
  bool IsInit = false;
  int64_t id = 0;

 protected:
  void Awake() override;

 private:
  void Init();
  void Initialize(const std::string& nick, const std::string& desc, int32_t lv,
                  const google::protobuf::Map<int32_t, int32_t>& decorations);
  void SetDataCall(std::pair<std::any, int> call);
};
