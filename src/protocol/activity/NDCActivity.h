#pragma once
// NDCActivity: the controller of the operations activities (NDCType 28). It
// carries the time-limited activity notices, the dynamic activities the
// server defines at run time, and the answers of single kinds of them, all
// on the game connection.
//
// The registry (`dynamicActivities`) holds one record per activity id in
// arrival order: a login list (240001) empties and refills it, new
// activities (240002) add to it (an id already held is replaced in place),
// a removal (240005) shrinks it; the other notices change held records
// through the records' slots. The class of each record is chosen by kind
// from the factory (RegisterKind): kinds 3 to 13 are made, the turntable
// (7) as LuckyWheelActivity, the family all-together event (4), the
// million-diamond team event (5) and the trainer ranking (10) as their own
// classes (NDCActivityEvents.h), the seven-day road (3), the diamond
// princess (12) and the prayer (13) as theirs, every kind whose class has
// not been registered as the plain base; other kinds are skipped. A definition whose
// configuration does not read is skipped with an error line.
//
// Answers that belong to one kind (the million-diamond group, diamonds,
// team size and rates) go to the record of their activity id through the
// kind's reaction (SetKindAnswer); an id of another kind skips that step
// with an error line, an unknown id skips it silently; the views and
// events follow in every case. An answer with an error code shows the code
// as a tip and goes no further.
//
// Team invitations are queued in arrival order and shown one at a time in
// an OK/Cancel box; OK accepts. The queue empties at logout; the box goes
// with the controller.
//
// Threads: main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MessageKey.h"
#include "engine/core/Ref.h"
#include "net/CommandInfo.h"
#include "net/EventKey.h"
#include "net/NetDataController.h"
#include "protocol/PbID.h"
#include "protocol/activity/million_diamond.pb.h"

class MessageBox;

namespace google::protobuf {
class Message;
}
namespace Model {
class DynamicActivity;
struct DiamondPrincessDrawAnswer;
struct DiamondPrincessStateAnswer;
}  // namespace Model
namespace Pb {
class Activity_Open_Notify;
class Activity_Closed_Notify;
class Activity_GetOpenDatas_Response;
class DynAct_LumbroxReceivedRewardRsp;
class DynamicActivity;
class DynamicActivityGlobalState;
class DynamicActivityUserState;
class DynamicActivity_7Day_BuySaleItem_Response;
class KiraPraysSign_Resp;
class KiraPraysTakeAward_Resp;
class totalRechargeUserInfo;
class totalRechargeTakeAward;
class DynamicActivity_MillionDiamond_BeInviteJoinedTeam_Notify;
class DynamicActivity_MillionDiamond_GetTeamInfo_Response;
class DynamicActivity_MillionDiamond_TakeDiamond_Response;
class DynamicActivity_MillionDiamond_TakeGroupBonuse_Response;
class DynamicActivity_SubmitTask_Response;
class totalRechargeTakeAward_Resp;
}  // namespace Pb

class NDCActivity : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;
  using Record = std::shared_ptr<Model::DynamicActivity>;
  using InviteNotice = Pb::DynamicActivity_MillionDiamond_BeInviteJoinedTeam_Notify;

  enum class DynamicActivityState : int32_t { Idle = 0, Shown = 1, Start = 2, End = 3, Remove = 4 };
  enum DynamicActivityType : int32_t {
    七日狂欢 = 3, 家族同心同族 = 4, 百万钻石 = 5, 累积充值 = 6, 转盘 = 7, 连续充值 = 8, 限时扭蛋 = 9, 最强训练师 = 10,
    Mirvale冠名 = 11, 大胃王 = 12, 基拉的祝福 = 13, 超值限购 = 14,
  };

  // One tier of the continuous recharge.
  struct TotalRechargeUserInfo {
    TotalRechargeUserInfo() = default;
    explicit TotalRechargeUserInfo(const Pb::totalRechargeUserInfo& message) { FormPB(message); }
    void FormPB(const Pb::totalRechargeUserInfo& message);
    int32_t day = 0;
    int32_t rechargeid = 0;
    // Day to whether its reward was taken.
    std::map<int32_t, bool> isTakeAward;
  };

  // View names.
  static constexpr engine::MessageKey<Pb::Activity_Open_Notify> kTimelimitActivityOpen{"TimelimitActivityOpen"};
  static constexpr engine::MessageKey<Pb::Activity_Closed_Notify> kTimelimitActivityClose{"TimelimitActivityClose"};
  static constexpr engine::MessageKey<Pb::Activity_GetOpenDatas_Response>
      kTimelimitActivityRecvAll{"TimelimitActivityRecvAll"};
  static constexpr engine::MessageKey<> kRecDynamicActivities{"RecDynamicActivities"};
  static constexpr engine::MessageKey<> kInitDynamicActivity{"InitDynamicActivity"};
  static constexpr engine::MessageKey<> kDynamicGlobalStateChange{"DynamicGlobalStateChange"};
  static constexpr engine::MessageKey<int32_t> kActivityTaskStateChange{"ActivityTaskStateChange"};
  static constexpr engine::MessageKey<Pb::DynamicActivity_SubmitTask_Response>
      kRecSubmitActivityTask{"RecSubmitActivityTask"};
  static constexpr engine::MessageKey<Pb::DynamicActivity_MillionDiamond_GetTeamInfo_Response>
      kUpdateCarveTeamMem{"UpdateCarveTeamMem"};
  static constexpr engine::MessageKey<Pb::DynamicActivity_MillionDiamond_TakeGroupBonuse_Response>
      kUpdateMillionDiamondGroupTaken{"UpdateMillionDiamondGroupTaken"};
  static constexpr engine::MessageKey<Pb::DynamicActivity_MillionDiamond_TakeDiamond_Response>
      kRecTakenDiamondRepsonse{"RecTakenDiamondRepsonse"};
  static constexpr engine::MessageKey<> kRecActivityInviteJoinTeam_Repsonse{"RecActivityInviteJoinTeam_Repsonse"};
  static constexpr engine::MessageKey<Pb::DynamicActivity_MillionDiamond_BeInviteJoinedTeam_Notify>
      kRecBeInviteJoinedTeam_Response{"RecBeInviteJoinedTeam_Response"};
  static constexpr engine::MessageKey<> kRecActivityReplyJoinTeam_Response{"RecActivityReplyJoinTeam_Response"};
  static constexpr engine::MessageKey<> kRecTeamMemCountChanged_Notify{"RecTeamMemCountChanged_Notify"};
  static constexpr engine::MessageKey<int32_t> kRecRateChanged_Notify{"RecRateChanged_Notify"};
  static constexpr engine::MessageKey<> kUpdateUnitySubmitItemWin{"UpdateUnitySubmitItemWin"};
  static constexpr engine::MessageKey<> kUpdateUnityTakeAwardWin{"UpdateUnityTakeAwardWin"};
  static constexpr engine::MessageKey<> kUpdateFamilyUnityInfoWin{"UpdateFamilyUnityInfoWin"};
  static constexpr engine::MessageKey<Pb::totalRechargeUserInfo>
      kTotalRechargeInfoView{"RecDynamicActivityTotalRechargeUserInfoChangeNotify"};
  static constexpr engine::MessageKey<Pb::totalRechargeTakeAward_Resp>
      kTotalRechargeTakeAwardView{"RecDynamicActivityTotalRechargeTakeAward"};
  // The time-limited kinds the controller acts on.
  enum TimeActivity : int32_t { WorldBoss = 21, FamilyBoss = 24, AirDrop = 25, CampTrans = 27, FamilyBattle = 29, CampFight = 35 };
  // Events for the features above the controller: a world boss appeared
  // (the camera shake decides whether it may shake), and the camp
  // transport's mark (bool) that the camp window keeps.
  static constexpr EventKey<> kWorldBossAppearEvent{"世界Boss出现"};
  static constexpr EventKey<bool> kCampTransStateEvent{"阵营运输状态"};
  // The named call on the camp fight's controller found by kind: its start
  // (with the open notice).
  static constexpr const char* kCampFightStartCall = "CampFightStart";
  static constexpr const char* kCampTransOverLog = "运输结束!";
  // The invitation box's text: the sender and "{count}/8".
  static constexpr const char* kInviteText = "-300666";
  static constexpr int32_t kTeamSize = 8;

  NDCActivity();
  // Registers the controller under its NDCType name and answers the
  // hyperlinks' question for an activity of a kind.
  static void Register();
  static NDCActivity* Instance();
  static void ResetStatics();

  // Set by the home screen when it asks for the open time-limited
  // activities on entering; the map entry then asks the mirror-boss data.
  static inline bool ActivityGetOpenDatasByEnter = false;
  // The family battle is running.
  static inline bool GuildBattleOpen = false;
  // The folder of downloaded activity pictures (set at start).
  static inline std::string ActivityPicPath;
  // End of the running family battle, server seconds; 0 after it closes.
  double GuildBattleEndTime = 0;

  // --- The registry ---
  std::vector<Record> dynamicActivities;
  Record FindDynamicActivity(int32_t id) const;
  // The first held activity of a kind, in arrival order.
  Record FirstOfKind(int32_t type) const;

  // The record of a definition, by kind; none for a kind outside the
  // factory. Kinds register their class at start-up (replacing the plain
  // base) and their reactions to their answers (SetKindAnswer); ResetKinds
  // goes back to the built-in classes and reactions.
  using Factory = std::function<Record(const Pb::DynamicActivity& definition)>;
  static void RegisterKind(int32_t type, Factory make);
  static void ResetKinds();
  static Record MakeActivity(const Pb::DynamicActivity& definition);
  // A kind's reaction to an answer naming one of its activities.
  using KindAnswer = std::function<void(Model::DynamicActivity& record, const google::protobuf::Message& answer)>;
  static void SetKindAnswer(PbID::MessageId id, int32_t kind, KindAnswer answer);

  // --- Continuous recharge ---
  std::map<int32_t, TotalRechargeUserInfo> TotalRechargeUserInfo_Dic;

  // --- Invitations ---
  std::deque<InviteNotice> InviteReq;
  bool IsShowInviteReqBox = false;
  void SetNewInviteReq(const InviteNotice& notice);

  // --- Requests ---
  void SendSubmitActivityTask(int32_t activityId, int32_t taskId);
  void SendDynamicActivityTotalRechargeTakeAward(const Pb::totalRechargeTakeAward& request);
  // The time-limited list request (230003, no body); counted.
  void SendGetTimelimitActivity();
  int listRequests = 0;

  // --- Handlers ---
  void RecTimelimitActivityOpen(const Pb::Activity_Open_Notify& notice);
  void RecTimelimitActivityClose(const Pb::Activity_Closed_Notify& notice);
  // `errcode` is the answer's header code: with one the list is not read.
  void RecActivityDatas(const Pb::Activity_GetOpenDatas_Response& response, uint32_t errcode = 0);
  void RecLoginDynamicActivities(const Packet& packet);
  void RecNewDynamicActivity(const Packet& packet);
  void RecDynamicGlobalStateChange(const Packet& packet);
  void RecDynamicUserStateChange(const Packet& packet);
  void RecDynamicActivityRemove(const Packet& packet);
  void RecActivityTaskStateChange(const Packet& packet);
  void RecSubmitActivityTask(const Packet& packet);
  void RecUpdateActivityData(const Packet& packet);
  void GetActivityTeamInfo(const Packet& packet);
  void RecTakeGroupBonuse(const Packet& packet);
  void RecTakenDiamond(const Packet& packet);
  void RecActivityInviteJoinTeam_Repsonse(const Packet& packet);
  void RecBeInviteJoinedTeam_Notify(const Packet& packet);
  void RecActivityReplyJoinTeam_Response(const Packet& packet);
  void RecTeamMemCountChanged_Notify(const Packet& packet);
  void RecRateChanged_Notify(const Packet& packet);
  void RecDynamicActivityTotalRechargeUserInfoChangeNotify(const Packet& packet);
  void RecDynamicActivityTotalRechargeTakeAward(const Packet& packet);
  // The family unity answers (NDCActivityEvents.cpp).
  void FamilySubmitItem(const Packet& packet);
  void FamilyTakeAward(const Packet& packet);
  void GetFamilyInfo(const Packet& packet);

  // --- The seven-day road, the diamond princess and the prayer ---
  // (NDCActivityTrainRoad.cpp)
  static constexpr engine::MessageKey<Pb::DynamicActivity_7Day_BuySaleItem_Response>
      kBuySaleItemResponse{"BuySaleItemResponse"};
  static constexpr engine::MessageKey<int32_t> kGetAchieveScoreReward{"GetAchieveScoreReward"};
  static constexpr engine::MessageKey<> kUpdate7DayGoalScore{"Update7DayGoalScore"};
  static constexpr engine::MessageKey<Model::DiamondPrincessDrawAnswer> kLumbroxDrawRsp{"LumbroxDrawRsp"};
  static constexpr engine::MessageKey<Model::DiamondPrincessStateAnswer> kLumbroxRefreshRsp{"LumbroxRefreshRsp"};
  static constexpr engine::MessageKey<Pb::DynAct_LumbroxReceivedRewardRsp>
      kLumbroxReceivedRewardRsp{"LumbroxReceivedRewardRsp"};
  static constexpr engine::MessageKey<Model::DiamondPrincessStateAnswer> kLumbroxGetUserStateRsp{
      "LumbroxGetUserStateRsp"};
  static constexpr engine::MessageKey<Pb::KiraPraysSign_Resp> kUpdateKiraPraysSign{"UpdateKiraPraysSign"};
  static constexpr engine::MessageKey<Pb::KiraPraysTakeAward_Resp>
      kUpdateKiraPraysTakeAward{"UpdateKiraPraysTakeAward"};
  void Send7DayBuySaleItem(int32_t activityId, int32_t conIndex, int32_t moduleItemId, int32_t saleId);
  void Rec7DayBuySaleItem(const Packet& packet);
  void RecGetAchieveScoreReward(const Packet& packet);
  void Rec7DayGoalScoreChanged(const Packet& packet);
  void RecLumbroxDraw(const Packet& packet);
  void RecLumbroxRefresh(const Packet& packet);
  void RecLumbroxReceivedReward(const Packet& packet);
  void RecLumbroxGetUserState(const Packet& packet);
  void RecKiraPraysSign_Resp(const Packet& packet);
  void RecKiraPraysTakeAward_Resp(const Packet& packet);
  // The classes of kinds 3, 12 and 13 and the seven-day answers' routes.
  static void FillTrainRoadKinds(std::map<int32_t, Factory>& kinds);
  static void FillTrainRoadRoutes();

  // Whether an activity has something to claim, as its kind reports it
  // (the seven-day road, family unity, carve diamond, accumulated recharge
  // and one tier of a continuous recharge). Family unity and carve diamond
  // ask their models, the seven-day road and the recharge kinds their
  // records (false for an id no record of a claiming kind holds);
  // ContinuousRechargeIds gives a continuous recharge's tiers in order.
  bool CheckTrainRoadActivity(int32_t id) const;
  bool CheckAllTogetherActivity(int32_t id) const;
  bool GetCarveDiamondActivityOrRed(int32_t id) const;
  bool CheckRechargeOrRed(int32_t id) const;
  bool CheckRechargeRedPoint(int32_t id, int32_t rechargeId) const;
  std::vector<int32_t> ContinuousRechargeIds(int32_t id) const;

  // Whether `closed` names the activity of `open`: same kind (at most 35);
  // 24, 27, 29 and 35 by kind alone, the world boss (21) by boss id, the air
  // drop (25) by NPC id; other kinds never match.
  static bool CompareLimitActivity(const Pb::Activity_Open_Notify& open, const Pb::Activity_Closed_Notify& closed);
  // The same for two open notices (a repeated notice of one activity).
  static bool CompareLimitActivity(const Pb::Activity_Open_Notify& shown, const Pb::Activity_Open_Notify& again);

  void OnRoleLogout() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // The common steps of the login list and new activities.
  template <class Notice>
  void ApplyDefinitions(const Notice& notice);
  void AddRecord(Record record);
  // The kind's reaction to an answer for `activityId`, when the record is
  // held and of the answer's kind.
  void RouteToKind(PbID::MessageId id, int32_t activityId, const google::protobuf::Message& answer);
  void ShowNextInviteReq();
  void OnInviteOk();
  void OnInviteCancel();
  void DropRow(const Packet& packet);
  void DecodeTimelimitOpen(const Packet& packet);
  void DecodeTimelimitClose(const Packet& packet);
  void DecodeTimelimitAll(const Packet& packet);

  std::vector<CommandInfo> _commands;
  std::optional<InviteNotice> shownInvite_;
  engine::Ref<MessageBox> inviteBox_;
};
