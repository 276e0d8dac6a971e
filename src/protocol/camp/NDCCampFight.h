#pragma once
// NDCCampFight: the camp battle's controller (NDCType 30). The three camps
// fight a timed war on one map; the server decides every outcome and tells
// the client who holds each stronghold. The controller keeps the player's
// battle record, each camp's state, the stronghold owners and the final
// ranking, and dresses the current map scene for the battle: the light
// walls of the preparation, one energy shield per camp that still holds a
// stronghold, the recovery and rebirth circles and the own camp's road
// sign. Every fight result becomes a line of the system chat channel.
//
// The dressing's routines and loads live on one holder object under the
// controller, made by InitStart and destroyed by the clean-up (and by the
// next InitStart before it builds again): the routines end with it, and a
// load that arrives after it is gone places nothing.
//
// Views (argument in brackets):
//   "JoinCampBattleSucess", "CampFightUserDataChange", "CampBattleFinished",
//   "CampFightPrepareCountDown" (int32 seconds left), "CampFightStart",
//   "RecCampBattleRankInfo" (shared_ptr<Pb::CampBattle_GetRankInfo_Response>),
//   "RecCampBattleMonsterlData" (shared_ptr<Pb::CampBattle_GetGlobalFullData_Response>).
// Named calls it answers: "CampFightStart" (Pb::Activity_Open_Notify, from
// the activity controller).
// It broadcasts GlobalEvent 148 when a battle is announced and when it ends;
// `campFightStarted` says which.
//
// Threads: main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "model/BattleTimes.h"
#include "net/CommandInfo.h"
#include "net/NetDataController.h"

namespace Pb {
class CampBattle_GetRankInfo_Response;
class CampBattle_GetGlobalFullData_Response;
class Activity_Open_Notify;
class CampBattleUserData;
class CampBattle_UserStateBaseInfoChanged_Notify;
class CampBattleDeadRecord;
class SimpleUser;
class campBattleCampData;
}  // namespace Pb

namespace engine {
class SceneObject;
}

class NPC;

class NDCCampFight : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;

  static constexpr float kErrorTipSeconds = 3;
  static constexpr const char* kFollowCaptainTip = "-300797";
  // The views the battle updates, each with what it carries (the prepare
  // countdown: the seconds left).
  static constexpr engine::MessageKey<void> kJoinCampBattleSucess{"JoinCampBattleSucess"};
  static constexpr engine::MessageKey<void> kCampFightUserDataChange{"CampFightUserDataChange"};
  static constexpr engine::MessageKey<void> kCampBattleFinished{"CampBattleFinished"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::CampBattle_GetRankInfo_Response>> kRecCampBattleRankInfo{"RecCampBattleRankInfo"};
  static constexpr engine::MessageKey<std::shared_ptr<Pb::CampBattle_GetGlobalFullData_Response>> kRecCampBattleMonsterlData{"RecCampBattleMonsterlData"};
  static constexpr engine::MessageKey<int32_t> kCampFightPrepareCountDown{"CampFightPrepareCountDown"};

  // One death of the player. holdId other than 0: a stronghold killed the
  // player; otherwise killers[0] is the killer and [1], [2] assisted.
  struct CampUserDeadRecond {
    explicit CampUserDeadRecond(const Pb::CampBattleDeadRecord& record);
    std::vector<std::shared_ptr<Pb::SimpleUser>> killers;
    int32_t killerCampId = 0;
    int64_t time = 0;
    int32_t holdId = 0;
  };

  // The player's battle record.
  struct CampUserData {
    explicit CampUserData(const Pb::CampBattleUserData& data);
    void UpdateUserData(const Pb::CampBattle_UserStateBaseInfoChanged_Notify& changed);
    void AddDeadRecond(const Pb::CampBattleDeadRecord& record);
    // None when the player has not died.
    const CampUserDeadRecond* GetLatestDeadRecond() const;
    int32_t score = 0;
    int64_t reliveTime = 0;
    int32_t killCount = 0;
    int32_t winCount = 0;
    std::vector<CampUserDeadRecond> deadReconds;
  };

  struct CampState {
    explicit CampState(const Pb::campBattleCampData& data) { UpdateCampData(data); }
    void UpdateCampData(const Pb::campBattleCampData& data);
    int32_t campId = 0;
    int32_t score = 0;
    bool isBeated = false;
  };

  std::vector<CommandInfo> commands;
  bool isOpen = false;
  std::shared_ptr<CampUserData> ownerCampData;
  std::map<int32_t, CampState> campStateDic;
  int64_t startTime = 0;
  int64_t endTime = 0;
  int32_t prepareTime = 0;
  std::vector<engine::Ref<engine::SceneObject>> lightWall;
  std::map<int32_t, engine::Ref<engine::SceneObject>> campGuards;
  std::map<int32_t, int32_t> holdBelongDic;
  std::map<int32_t, int32_t> campRank;
  std::vector<engine::Ref<engine::SceneObject>> resumecircles;
  std::vector<engine::Ref<engine::SceneObject>> reborncircles;
  engine::Ref<engine::SceneObject> roadsign;
  // From the announcement to the finish: the camp hall's battle flag.
  bool campFightStarted = false;

  static void Register();
  static NDCCampFight* Instance();

  // --- Requests (game connection) ---
  void SendJoinCampBattle();
  void SendGiveUpCampBattle();
  void SendGetRankInfo(int32_t campId);
  void SendGetGlobalFullData();
  void SendCampDiamondRelive();
  // A test command, which the server accepts or ignores.
  void SendOpenTestCampFight();

  // --- Handlers ---
  void RecCampBattleUserState(const Packet& pkt);
  void RecCampUserStateChange(const Packet& pkt);
  void RecJoinCampBattle(const Packet& pkt);
  void RecGiveUpCampBattle(const Packet& pkt);
  void RecGetCampRankInfo(const Packet& pkt);
  void RecCampBattleFinish(const Packet& pkt);
  void RecCampBattleResult(const Packet& pkt);
  void RecCampBattleGlobalData(const Packet& pkt);
  void RecCampBattleMonsterlData(const Packet& pkt);
  void RecCampBattleOwnerDead(const Packet& pkt);

  // --- The battle ---
  void CampFightStart(const Pb::Activity_Open_Notify& record);
  // The HUD's notification row asks by name for the battle's times and
  // whether the player takes part.
  void AnswerBattleTimes(ApplyChatBattleTimes* times);
  void InitStart();
  bool CheckCampNeedGuard(int32_t campId) const;
  void CheckCampNpcBeated();
  void CheckCampNpcBeated(NPC& npc);
  void CleanCampBattle();
  void DestoryResumeAndReborn();
  void DestoryRoadSign();
  static std::string AddTextColorByCamp(int32_t campId, const std::string& content);

  // Whether the server time lies before the preparation's end.
  bool InPreparation() const;
  // The holder of the running dressing (none between battles).
  engine::SceneObject* dressing() const { return dressing_.get(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void TearDownDressing();
  engine::Ref<engine::SceneObject> dressing_;
};
