#pragma once
// WinApplyChat: the HUD's notification row ("apply_chat_ui"/"apply_chat",
// under the HUD's "MessagePos"). Each small button shows only while there
// is something to attend to, and a tap opens its window:
// - counters (team applications, friend requests, unread mail, unread
//   private messages, a lost arena report) follow their bus events; a count
//   below 1 hides the button;
// - timed buttons (the flying-mount offer, a running family battle and a
//   running camp battle, whose times the battles' controllers answer by
//   name (ApplyChatBattleTimes), and the handed-over activity items) count
//   down to their end in server seconds, rewritten at most every 0.2 s
//   ("N days", "N hours", then "mm:ss"), and go when less than a second is
//   left;
// - the world-level seal shows while the player stands at the current level
//   cap, unless the notice's skip box was ticked on this day of the month;
// - the first mystery-gacha reward while it can be claimed.
// The HUD hands its remaining operations activities over by name:
// kCreateLimitActivity with an ApplyChatActivities list (copies named
// "Activity_<id>", the last of the list first) and kCloseLimitActivity.
// An arena-report tap opens the reports and closes the row for good: it
// leaves the HUD's plug list, and later hand-overs find no row.
//
// Threads: main thread only.

#include <any>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "home/ApplyChatActivity.h"
#include "net/MessengerListener.h"
#include "protocol/activity/activity_records.pb.h"
#include "ui/windows/WinPlug.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
class NetDataController;

class WinApplyChat : public WinPlug {
 public:
  static constexpr engine::MessageKey<bool> kOpenApplyChat{"OpenApplyChat"};
  static constexpr engine::MessageKey<ApplyChatActivities> kCreateLimitActivity{"CreateLimitActivity"};
  static constexpr engine::MessageKey<> kCloseLimitActivity{"CloseLimitActivity"};
  // Stored preferences: the flying-mount offer's end ("{0}" the player id)
  // and the world-level notice's skip box.
  static constexpr const char* kFlyMountEndKey = "ShowBuyMountEndTime_{0}";
  static constexpr const char* kSkipWorldLevelKey = "SkipNoticeWorldLevel";
  static constexpr float kCountdownSeconds = 0.2f;
  static constexpr int count = 9;

  WinApplyChat();
  WinApplyChat(const WinApplyChat& other);

  void OpenApplyChat(bool show);
  void CreateLimitActivity(const ApplyChatActivities& activities);
  void CloseLimitActivity();
  void InitData();

  void RefreshTeamData();
  void RefreshEmailRefreshData();
  void RefreshFriendAddData();
  void RefreshPrivateChatData();
  void RefreshDuelInfoChatData();
  void CheckFlyMountActivity();
  void CheckFamilyBattleActivity();
  void CheckCampBattleActivity();
  void UpdateWorldLevelState();
  void RefreshGashaponFirstOpenReward();

  void ClickLevelFengyin();
  void ClickFlyMount();
  void ClickFamilyBattle();
  void ClickCampBattle();

  // The experience of a full bar at `level`: the next level's row (row 100
  // above 99), else the level's own row (a full bar at the last level), else 0.
  static int GetPlayerNowLevelMaxExperience(int level);
  // The count-down text of `seconds` whole seconds left.
  static std::string CountdownText(int64_t seconds);

  engine::Ref<engine::SceneObject> bg, btn_list, btn_team, btn_friend_add, btn_email_refresh, btn_private_chat,
      btn_DuelInfo, flyMountObj, familyBattleObj, campBattleObj, _levelFengyin_Btn, btn_Gashapon_First,
      btn_Activity_Item;
  engine::Ref<engine::Text> gashapon_first_time_text, Activity_Item_time_text;
  // The pictures of the seal, flying-mount, family-battle and camp-battle
  // buttons, then the counters' "Icon" children.
  std::array<engine::Ref<engine::SceneObject>, count> icons;
  std::array<engine::Ref<engine::Text>, count> texts;
  // Timed buttons and their end in server seconds, in entry order.
  std::vector<std::pair<engine::Ref<engine::SceneObject>, double>> ShowTimeDic;
  std::vector<engine::Ref<engine::SceneObject>> waitDelateObj;
  float totalTime = 0;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void SetBtnData(int32_t number, engine::SceneObject* button);
  void HideTimed(engine::SceneObject* button);
  void ShowTimed(engine::SceneObject* button, double endTime);
  void UpdateShowTime();
  void BuildActivityItems(const ApplyChatActivities* activities);
  void Bind(engine::SceneObject* button, void (WinApplyChat::*click)(), bool other);
  void BindClicks();
  void OnActivityOpen(const Pb::Activity_Open_Notify& record);
  void OnActivityClose(const Pb::Activity_Closed_Notify& record);
  void OnActivityList(const Pb::Activity_GetOpenDatas_Response& response);
  void RecheckBattleOfType(int32_t type);
  void OnWorldLevelView(std::any record);
  void CreateDynamicActivity(const ApplyChatActivity& activity);

  MessengerListener listener;
  engine::Ref<NetDataController> ndcRechargeRecord, ndcActivity, _NDCWorldLevel, _NDCAccount,
      _NDCCampFight;
};
