/*
 * Maps a message's numeric id and its direction to the protobuf class that reads its body, and
 * uses that map to turn raw bytes into a typed message. Build lists the rows by hand and sorts
 * them, Table keeps the one sorted copy, and All and Find give read-only access to it. Decode goes
 * through Find, creates an empty message from the row's prototype and parses the bytes into it.
 * The only shared state is that table, which is filled on first use and constant afterwards, so no
 * set-up call is needed. NeverExchanged stands apart: it answers from fixed numbers and does not
 * consult the table.
 */
#include "protocol/PbPairing.h"

#include "protocol/activity/activity_records.pb.h"
#include "protocol/activity/airdrop.pb.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/activity/explore.pb.h"
#include "protocol/activity/gashapon.pb.h"
#include "protocol/activity/million_diamond.pb.h"
#include "protocol/activity/welfare.pb.h"
#include "protocol/activity/recharge.pb.h"
#include "protocol/activity/lumbrox.pb.h"
#include "protocol/activity/prayer.pb.h"
#include "protocol/activity/seven_day.pb.h"
#include "protocol/battle/battle.pb.h"
#include "protocol/battle/battle_requests.pb.h"
#include "protocol/battle/fight.pb.h"
#include "protocol/boss/boss.pb.h"
#include "protocol/camp/camp.pb.h"
#include "protocol/camp/camp_battle.pb.h"
#include "protocol/camp/camp_records.pb.h"
#include "protocol/common/account.pb.h"
#include "protocol/common/common.pb.h"
#include "protocol/common/player_notices.pb.h"
#include "protocol/common/test.pb.h"
#include "protocol/dungeon/dungeon.pb.h"
#include "protocol/family/family.pb.h"
#include "protocol/family/family_activity.pb.h"
#include "protocol/family/family_battle.pb.h"
#include "protocol/family/family_records.pb.h"
#include "protocol/family/family_unity.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "protocol/ids/BattleIds.h"
#include "protocol/ids/BossIds.h"
#include "protocol/ids/CampIds.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/DungeonIds.h"
#include "protocol/ids/FamilyIds.h"
#include "protocol/ids/LightHouseIds.h"
#include "protocol/ids/MapIds.h"
#include "protocol/ids/PetIds.h"
#include "protocol/ids/PyratsIds.h"
#include "protocol/ids/RoadHallIds.h"
#include "protocol/ids/SocialIds.h"
#include "protocol/ids/TaskIds.h"
#include "protocol/ids/WorldBattleIds.h"
#include "protocol/ids/WorldMapIds.h"
#include "protocol/lighthouse/light_house.pb.h"
#include "protocol/social/team.pb.h"
#include "protocol/social/team_notices.pb.h"
#include "protocol/social/team_requests.pb.h"
#include "protocol/map/map.pb.h"
#include "protocol/map/map_boss.pb.h"
#include "protocol/map/map_feature.pb.h"
#include "protocol/map/map_feature_records.pb.h"
#include "protocol/map/worldmap.pb.h"
#include "protocol/common/player_records.pb.h"
#include "protocol/pet/capture.pb.h"
#include "protocol/pet/handbook.pb.h"
#include "protocol/pet/hangup.pb.h"
#include "protocol/roadhall/road_hall.pb.h"
#include "protocol/social/chat.pb.h"
#include "protocol/social/chat_records.pb.h"
#include "protocol/social/friend.pb.h"
#include "protocol/social/mail.pb.h"
#include "protocol/task/task.pb.h"
#include "protocol/worldbattle/world_battle.pb.h"
#include "protocol/worldmap/world_map.pb.h"

#include <algorithm>
#include <vector>

namespace PbPairing {

namespace {

namespace M = PbID::Message;
// Short name that keeps the rows of the table readable. In the table this direction carries the
// requests, such as ChatRequest, but an id's name does not settle it: MapCompeteResponse is listed
// as going Up only. Choose the direction by who sends the message, not by a word in its name. The
// unnamed namespace keeps this short name out of other translation units.
constexpr Direction Up = Direction::Up;
// The opposite direction, used for answers and for notices that nobody asked for. An id may have a
// row for this direction alone, as MailReceived and MailExpired do, and looking such an id up with
// Up then finds nothing. The two directions of one id are independent rows, so adding one does not
// add the other.
constexpr Direction Down = Direction::Down;

// Gives the table a type-erased handle on a generated class: every row stores the same base
// pointer, whatever class it stands for, so one column can hold them all. The conversion compiles
// only when T derives from google::protobuf::Message, which catches a wrong kind of type at build
// time. It also needs the complete class, so the generated header that defines T must be included
// above before a row can name it.
template <class T>
const google::protobuf::Message* Of() {
  // The address is that of the shared default object protobuf keeps for each generated class, not
  // of a fresh one. Nobody who receives this pointer owns it, so it must not be deleted or wrapped
  // in a smart pointer. It is const because the object is shared: to obtain something that can be
  // filled, call New() on it, as Decode does. Two rows that name the same class hold the same
  // pointer.
  return &T::default_instance();
}

// Produces the full table in the order Find depends on. The rows are written grouped by feature,
// which suits a reader but not a binary search, so the sort at the end is part of the result and
// not a nicety. Table is the only caller and runs it to fill its static. Nothing here checks for
// duplicate or contradictory rows, so a new row has to be compared by hand with those already
// present for the same id.
std::vector<Pairing> Build() {
  // Each row gives the id, the direction and the prototype, in that order. A protobuf body does
  // not name its own class, so the row alone decides how the bytes are read, and a wrong class may
  // parse without an error and yield wrong fields. For example, one body under MailRead becomes a
  // Mail_Read when it goes Up and a Mail_Read_Response when it comes Down. A nullptr prototype, as
  // for HangupGetInfo Up, records that the pair is known but has no class to decode into. Classes
  // may repeat, so a class does not identify an id.
  std::vector<Pairing> table = {
      {M::Ping, Up, Of<Pb::Ping>()},
      {M::Ping, Down, Of<Pb::Ping>()},
      // Chat: the player's line goes up as a request and every line comes
      // down as a delivered message on the same id.
      {M::ChatForbidEndTimeChanged, Down, Of<Pb::Chat_ForbidEndTimeChanged_Notify>()},
      {M::ChatChatRequest, Up, Of<Pb::ChatRequest>()},
      {M::ChatChatRequest, Down, Of<Pb::ChatResponse>()},
      {M::ChatChatTachChatGoup, Up, Of<Pb::TachChatgroup>()},
      {M::ChatChatTachChatGoup, Down, Of<Pb::TachChatgroupResp>()},
      {M::ChatSetChatChannelSwitch, Up, Of<Pb::SetChatChannelSwitch>()},
      {M::ChatSetChatChannelSwitch, Down, Of<Pb::SetChatChannelSwitchResponse>()},
      {M::ChatChatSystemRequest, Up, Of<Pb::ChatSystemRequest>()},
      {M::ChatChatRequestIsNotOnline, Down, Of<Pb::ChatResponseIsOnline>()},
      {M::ChatChatGetDetailInfo, Up, Of<Pb::ChatGetDetailInfoReq>()},
      {M::ChatChatGetDetailInfo, Down, Of<Pb::ChatGetDetailInfoResp>()},
      {M::ChatChatHistoryData, Down, Of<Pb::ChatHistoryData>()},
      {M::ChatChatPrivateData, Down, Of<Pb::ChatPrivateData>()},
      {M::ChatChatHadSawFriendPrivateMsg, Up, Of<Pb::ChatPrivateHadSaw_Req>()},
      {M::ChatChatHadSawFriendPrivateMsg, Down, Of<Pb::ChatPrivateHadSaw_Rsp>()},
      // Teams: both level limits share one request; the fast match is answered
      // as a create.
      {M::TeamCreate, Up, Of<Pb::Team_Create>()},
      {M::TeamCreate, Down, Of<Pb::Team_Create_Response>()},
      {M::TeamInviteJoin, Up, Of<Pb::Team_InviteJoin>()},
      {M::TeamInviteJoin, Down, Of<Pb::Team_InviteJoin_Response>()},
      {M::TeamReplyInviteJoin, Up, Of<Pb::Team_ReplyInviteJoin>()},
      {M::TeamReplyInviteJoin, Down, Of<Pb::Team_ReplyInviteJoin_Response>()},
      {M::TeamApplyJoin, Up, Of<Pb::Team_ApplyJoin>()},
      {M::TeamApplyJoin, Down, Of<Pb::Team_ApplyJoin_Response>()},
      {M::TeamReplyApplyJoin, Up, Of<Pb::Team_ReplyApplyJoin>()},
      {M::TeamReplyApplyJoin, Down, Of<Pb::Team_ReplyApplyJoin_Response>()},
      {M::TeamLeave, Up, Of<Pb::Team_Leave>()},
      {M::TeamLeave, Down, Of<Pb::Team_Leave_Response>()},
      {M::TeamKick, Up, Of<Pb::Team_Kick>()},
      {M::TeamKick, Down, Of<Pb::Team_Kick_Response>()},
      {M::TeamSetGoal, Up, Of<Pb::Team_SetGoal>()},
      {M::TeamSetGoal, Down, Of<Pb::Team_SetGoal_Response>()},
      {M::TeamSetLvLimitMin, Up, Of<Pb::Team_SetLvLimit>()},
      {M::TeamSetLvLimitMin, Down, Of<Pb::Team_SetLvLimit_Response>()},
      {M::TeamTransLeader, Up, Of<Pb::Team_TransLeader>()},
      {M::TeamTransLeader, Down, Of<Pb::Team_TransLeader_Response>()},
      {M::TeamGetFilterTeams, Up, Of<Pb::Team_GetFilterTeams>()},
      {M::TeamGetFilterTeams, Down, Of<Pb::Team_GetFilterTeams_Response>()},
      {M::TeamSetFollowing, Up, Of<Pb::Team_SetFollowing>()},
      {M::TeamSetFollowing, Down, Of<Pb::Team_SetFollowing_Response>()},
      {M::TeamCancelFollow, Up, Of<Pb::Team_CancelFollow>()},
      {M::TeamCancelFollow, Down, Of<Pb::Team_CancelFollow_Response>()},
      {M::TeamClump, Up, Of<Pb::Team_Clump>()},
      {M::TeamClump, Down, Of<Pb::Team_Clump_Response>()},
      {M::TeamSetLvLimitMax, Up, Of<Pb::Team_SetLvLimit>()},
      {M::TeamSetLvLimitMax, Down, Of<Pb::Team_SetLvLimit_Response>()},
      {M::TeamFastMatch, Up, Of<Pb::Team_FastMatch>()},
      {M::TeamFastMatch, Down, Of<Pb::Team_Create_Response>()},
      {M::TeamBeInvitedJoin, Down, Of<Pb::Team_BeInvitedJoin_Notify>()},
      {M::TeamBeAppliedJoin, Down, Of<Pb::Team_BeAppliedJoin_Notify>()},
      {M::TeamLeaderChanged, Down, Of<Pb::Team_LeaderChanged_Notify>()},
      {M::TeamMemAdded, Down, Of<Pb::Team_MemAdded_Notify>()},
      {M::TeamMemRemoved, Down, Of<Pb::Team_MemRemoved_Notify>()},
      {M::TeamMemOnline, Down, Of<Pb::Team_MemOnline_Notify>()},
      {M::TeamMemOffline, Down, Of<Pb::Team_MemOffline_Notify>()},
      {M::TeamBeAgreeApplyJoin, Down, Of<Pb::Team_BeAgreeApplyJoin_Notify>()},
      {M::TeamGoalLevelChanged, Down, Of<Pb::Team_GoalLevelChanged_Notify>()},
      {M::TeamFollowStateChanged, Down, Of<Pb::Team_FollowStateChanged_Notify>()},
      {M::TeamApplyRemoved, Down, Of<Pb::Team_ApplyRemoved_Notify>()},
      {M::TeamMemberDataChanged, Down, Of<Pb::Team_MemberDataChanged_Notify>()},
      {M::TeamBeClumped, Down, Of<Pb::Team_BeClumped_Notify>()},
      {M::TeamFollowMemEnterFbFailed, Down, Of<Pb::Team_FollowMemEnterFbFailed_Notify>()},
      {M::TeamBeReplyInviteTeamCreated, Down, Of<Pb::Team_BeReplyInviteTeamCreated_Notify>()},
      // Mail: one mail or several by id; the new and expired mails are notices.
      {M::MailReceived, Down, Of<Pb::Mail_Received_Notify>()},
      {M::MailRead, Up, Of<Pb::Mail_Read>()},
      {M::MailRead, Down, Of<Pb::Mail_Read_Response>()},
      {M::MailTakeAttach, Up, Of<Pb::Mail_TakeAttach>()},
      {M::MailTakeAttach, Down, Of<Pb::Mail_TakeAttach_Response>()},
      {M::MailDelete, Up, Of<Pb::Mail_Delete>()},
      {M::MailDelete, Down, Of<Pb::Mail_Delete_Response>()},
      {M::MailExpired, Down, Of<Pb::Mail_Expired_Notify>()},
      {M::MailDeleteMultiple, Up, Of<Pb::Mail_DeleteMultiple>()},
      {M::MailDeleteMultiple, Down, Of<Pb::Mail_DeleteMultiple_Response>()},
      {M::MailTakeAttachMultiple, Up, Of<Pb::Mail_TakeAttachMultiple>()},
      {M::MailTakeAttachMultiple, Down, Of<Pb::Mail_TakeAttachMultiple_Response>()},
      // Friends: requests and their answers; the list changes come as notices.
      {M::FriendApplyAdd, Up, Of<Pb::Friend_ApplyAdd>()},
      {M::FriendApplyAdd, Down, Of<Pb::Friend_ApplyAdd_Response>()},
      {M::FriendReplyAddApply, Up, Of<Pb::Friend_ReplyAddApply>()},
      {M::FriendReplyAddApply, Down, Of<Pb::Friend_ReplyAddApply_Response>()},
      {M::FriendReplyAddApplyMul, Up, Of<Pb::Friend_ReplyAddApplyMul>()},
      {M::FriendReplyAddApplyMul, Down, Of<Pb::Friend_ReplyAddApplyMul_Response>()},
      {M::FriendApplyReqAdded, Down, Of<Pb::Friend_ApplyReqAdded_Notify>()},
      {M::FriendApplyReqRemoved, Down, Of<Pb::Friend_ApplyReqRemoved_Notify>()},
      {M::FriendBeAdded, Down, Of<Pb::Friend_BeAdded_Notify>()},
      {M::FriendRemove, Up, Of<Pb::Friend_Remove>()},
      {M::FriendRemove, Down, Of<Pb::Friend_Remove_Response>()},
      {M::FriendBeRemoved, Down, Of<Pb::Friend_BeRemoved_Notify>()},
      {M::FriendAddBlackList, Up, Of<Pb::Friend_AddBlackList>()},
      {M::FriendAddBlackList, Down, Of<Pb::Friend_AddBlackList_Response>()},
      {M::FriendRemoveBlackList, Up, Of<Pb::Friend_RemoveBlackList>()},
      {M::FriendRemoveBlackList, Down, Of<Pb::Friend_RemoveBlackList_Response>()},
      {M::FriendBlackListRemoved, Down, Of<Pb::Friend_BlackListRemoved_Notify>()},
      {M::FriendOnline, Down, Of<Pb::Friend_Online_Notify>()},
      {M::FriendOffline, Down, Of<Pb::Friend_Offline_Notify>()},
      {M::FriendDataChanged, Down, Of<Pb::Friend_DataChanged_Notify>()},
      {M::FriendFavorChanged, Down, Of<Pb::Friend_FavorChanged_Notify>()},
      {M::FriendGetRecommend, Up, Of<Pb::Friend_GetRecommend>()},
      {M::FriendGetRecommend, Down, Of<Pb::Friend_GetRecommend_Response>()},
      // The story windows' task requests and the award choice's answer.
      {M::TaskAccept, Up, Of<Pb::Task_Accept>()},
      {M::TaskSubmit, Up, Of<Pb::Task_Submit>()},
      {M::TaskNpcTalk, Up, Of<Pb::Task_NpcTalk>()},
      {M::TaskGatherItem, Up, Of<Pb::Task_GatherItem>()},
      {M::TaskGatherItem, Down, Of<Pb::Task_GatherItem_Response>()},
      // The rest of the task family, with its foreign classes: 70002 the
      // plural notice, 70051 answered as a security hand-in, 70602 as a
      // family hand-in; 100002's answer is never decoded.
      {M::TaskTaskStateChanged, Down, Of<Pb::Task_TaskStateChanged_Notify>()},
      {M::TaskTaskStateRemoved, Down, Of<Pb::Task_TasksStateRemoved_Notify>()},
      {M::TaskTaskPlotStateChanged, Down, Of<Pb::Task_TaskPlotStateChanged_Notify>()},
      {M::TaskAccept, Down, Of<Pb::Task_Accept_Response>()},
      {M::TaskSubmit, Down, Of<Pb::Task_Submit_Response>()},
      {M::TaskAbandon, Up, Of<Pb::Task_Abandon>()},
      {M::TaskAbandon, Down, Of<Pb::Task_Abandon_Response>()},
      {M::TaskNpcTalk, Down, Of<Pb::Task_NpcTalk_Response>()},
      {M::TaskStartRing, Up, Of<Pb::Task_StartRing>()},
      {M::TaskStartRing, Down, Of<Pb::Task_StartRing_Response>()},
      {M::TaskRefreshRingStar, Up, Of<Pb::Task_RefreshRingStar>()},
      {M::TaskRefreshRingStar, Down, Of<Pb::Task_RefreshRingStar_Response>()},
      {M::TaskFastCompleteRingTask, Up, Of<Pb::Task_FastCompleteRingTask>()},
      {M::TaskFastCompleteRingTask, Down, Of<Pb::Task_FastCompleteRingTask_Response>()},
      {M::TaskTakeRingGoalBonus, Up, Of<Pb::Task_TakeRingGoalBonus>()},
      {M::TaskTakeRingGoalBonus, Down, Of<Pb::Task_TakeRingGoalBonus_Response>()},
      {M::TaskBuyRingGoalCount, Up, Of<Pb::Task_BuyRingGoalCount>()},
      {M::TaskBuyRingGoalCount, Down, Of<Pb::Task_BuyRingGoalCount_Response>()},
      {M::TaskRingBaseStateChanged, Down, Of<Pb::Task_RingBaseStateChanged_Notify>()},
      {M::TaskRingGoalStateChanged, Down, Of<Pb::Task_RingGoalStateChanged_Notify>()},
      {M::TaskTakeDailyDayGoalBouns, Up, Of<Pb::Task_TakeDailyDayGoalBouns>()},
      {M::TaskTakeDailyDayGoalBouns, Down, Of<Pb::Task_TakeDailyDayGoalBouns_Response>()},
      {M::TaskTakeDailyWeekGoalBonus, Up, Of<Pb::Task_TakeDailyWeekGoalBonus>()},
      {M::TaskTakeDailyWeekGoalBonus, Down, Of<Pb::Task_TakeDailyWeekGoalBonus_Response>()},
      {M::TaskDailyStateChanged, Down, Of<Pb::Task_DailyStateChanged_Notify>()},
      {M::TaskDailyDayGoalChanged, Down, Of<Pb::Task_DailyDayGoalChanged_Notify>()},
      {M::TaskDailyWeekGoalChanged, Down, Of<Pb::Task_DailyWeekGoalChanged_Notify>()},
      {M::TaskDailyVitalityChanged, Down, Of<Pb::Task_DailyVitalityChanged_Notify>()},
      {M::TaskTargetTurnOver, Up, Of<Pb::Task_TargetTurnOver>()},
      {M::TaskTargetTurnOver, Down, Of<Pb::Task_TargetTurnOver_Resonse>()},
      {M::TaskStartSecurityTask, Down, Of<Pb::Task_StartSecurityTask_Response>()},
      {M::TaskSubmitSecurityTask, Up, Of<Pb::Task_SubmitSecurityTask>()},
      {M::TaskSubmitSecurityTask, Down, Of<Pb::Task_SubmitSecurityTask_Response>()},
      {M::TaskSecurityTaskStateChanged, Down, Of<Pb::Task_SecurityTaskStateChanged_Notify>()},
      {M::TaskSecurityExchangePool, Up, Of<Pb::Task_SecurityExchangePool>()},
      {M::TaskSecurityExchangePool, Down, Of<Pb::Task_SecurityExchangePool_Response>()},
      {M::TaskSecurityBuyMedalSuc, Down, Of<Pb::Task_SecurityBuyMedalSuc_Notify>()},
      {M::TaskGetTasksState, Up, Of<Pb::Task_TasksState_request>()},
      {M::TaskGetTasksState, Down, Of<Pb::Task_TasksState_response>()},
      {M::TaskFastCompleteScurityTask, Up, Of<Pb::Task_FastCompleteSecurityTask_Request>()},
      {M::TaskFastCompleteScurityTask, Down, Of<Pb::Task_SubmitSecurityTask_Response>()},
      {M::TaskFastCanSubmitCampExpTask, Up, Of<Pb::Task_FastCanSubmitExpTask>()},
      {M::TaskFastCanSubmitCampExpTask, Down, Of<Pb::Task_FastCanSubmitExpTask_Response>()},
      {M::TaskSubmitCampExpTask, Up, Of<Pb::Task_SubmitCampExpTask_Request>()},
      {M::TaskSubmitCampExpTask, Down, Of<Pb::Task_SubmitCampExpTask_Response>()},
      {M::TaskHonourSubmitRequest, Up, Of<Pb::Task_HonourUpgrade_Request>()},
      {M::TaskHonourSubmitRequest, Down, Of<Pb::Task_HonourUpgrade_Response>()},
      {M::TaskHonourCollectWelfare, Up, Of<Pb::Task_HonourCollectWelfare_Request>()},
      {M::TaskHonourCollectWelfare, Down, Of<Pb::Task_HonourCollectWelfare_Response>()},
      {M::TaskHonourCollectStageReward, Up, Of<Pb::Task_HonourCollectStageReward_Request>()},
      {M::TaskHonourCollectStageReward, Down, Of<Pb::Task_HonourCollectStageReward_Response>()},
      {M::TaskHonourUnlockRequest, Up, Of<Pb::Task_HonourUnlock_Request>()},
      {M::TaskHonourUnlockRequest, Down, Of<Pb::Task_HonourUnlock_Response>()},
      {M::TaskFamilySubmit, Up, Of<Pb::TaskFamily_Submit_Req>()},
      {M::TaskFamilySubmit, Down, Of<Pb::TaskFamily_Submit_Resp>()},
      {M::TaskFamilyStateChangedNotify, Down, Of<Pb::TaskFamily_StateChanged_Notify>()},
      {M::TaskFamilyFastComplete, Up, Of<Pb::TaskFamily_FastComplete_Req>()},
      {M::TaskFamilyFastComplete, Down, Of<Pb::TaskFamily_Submit_Resp>()},
      {M::TaskUserGuideRequest, Up, Of<Pb::NoviceGuideComplete_ReqOrRes>()},
      {M::TaskUserGuideRequest, Down, Of<Pb::NoviceGuideComplete_ReqOrRes>()},
      {M::CampReceiveJoinCampTaskReq, Down, Of<Pb::Camp_JoinTask_ReceiveResponse>()},
      // The map's postcard spots, chests and air-drop boxes.
      {M::ProbeUnlockPostcard, Up, Of<Pb::ProbeUnlockPostcard>()},
      {M::ProbeUnlockPostcard, Down, Of<Pb::ProbeUnlockPostcard_Response>()},
      {M::ProbeOpenChest, Up, Of<Pb::ProbeOpenChest>()},
      {M::ProbeOpenChest, Down, Of<Pb::ProbeOpenChest_Response>()},
      {M::ProbePostcardCollectAwardNotify, Down, Of<Pb::ProbePostcardCollectAward_Notify>()},
      {M::ProbeChestCollectAwardNotify, Down, Of<Pb::ProbeChestCollectAward_Notify>()},
      {M::ProbeSharePostcard, Up, Of<Pb::ProbeSharePostcard>()},
      {M::ProbeSharePostcard, Down, Of<Pb::PorbeSharePostcard_Response>()},
      {M::ProbeBuyChestCount, Up, Of<Pb::ProbeBuyChestCount>()},
      {M::ProbeBuyChestCount, Down, Of<Pb::ProbeBuyChestCount_Response>()},
      {M::ProbeLookClues, Up, Of<Pb::ProbeLookClues>()},
      {M::ProbeLookClues, Down, Of<Pb::ProbeLookClues_Response>()},
      {M::ProbeGetTotleAward, Up, Of<Pb::ProbeTotalAward>()},
      {M::ProbeGetTotleAward, Down, Of<Pb::ProbeTotalAward_Response>()},
      {M::AirDropCarryDrop, Up, Of<Pb::AirDrop_CarryDrop>()},
      {M::AirDropCarryDrop, Down, Of<Pb::AirDrop_CarryDrop_Response>()},
      {M::AirDropCancelCarryDrop, Up, Of<Pb::AirDrop_CancelCarryDrop>()},
      {M::AirDropCancelCarryDrop, Down, Of<Pb::AirDrop_CancelCarryDrop_Response>()},
      {M::AirDropUserDataChanged, Down, Of<Pb::AirDrop_UserDataChanged_Notify>()},
      {M::AirDropRobBattleFinished, Down, Of<Pb::AirDrop_RobBattleFinished_Notify>()},
      {M::AirDropExchange, Up, Of<Pb::AirDrop_Exchange>()},
      {M::AirDropExchange, Down, Of<Pb::AirDrop_Exchange_Response>()},
      {M::AirDropCurrentNpcId, Up, Of<Pb::AirDrop_NPCID_Response>()},
      {M::AirDropCurrentNpcId, Down, Of<Pb::AirDrop_NPCID_Response>()},
      {M::AirDropAbandon, Up, Of<Pb::AirDrop_Abandon>()},
      {M::AirDropAbandon, Down, Of<Pb::AirDrop_Abandon_Response>()},
      // Welfare: a claim and the wheel's draw answer with their own request's class.
      {M::RequestActivityWelFare, Up, Of<Pb::RequestReward>()},
      {M::RequestActivityWelFare, Down, Of<Pb::RequestReward>()},
      {M::RequestActivityWeFareSignIn, Up, Of<Pb::RequestSignIn>()},
      {M::RequestActivityWeFareSignIn, Down, Of<Pb::ResponseSignData>()},
      {M::RequestActivityWelFareForTuneCat, Up, Of<Pb::RequestForTuneCat>()},
      {M::RequestActivityWelFareForTuneCat, Down, Of<Pb::ResponseForTuneCat>()},
      {M::RequestActivityOnlineDraw, Up, Of<Pb::OnlineDrawReward>()},
      {M::RequestActivityOnlineDraw, Down, Of<Pb::OnlineDrawReward>()},
      {M::WelFareDataRefresh, Down, Of<Pb::WelFareData>()},
      {M::WelFareGashaponChangeNotify, Down, Of<Pb::WelGashaponData>()},
      // The gacha: draws, the mystery pools' offer, choice and give-up.
      {M::GashaponLot, Up, Of<Pb::GashaponLot>()},
      {M::GashaponLot, Down, Of<Pb::GashaponLot_Response>()},
      {M::DynamicActivityGashaponLot, Up, Of<Pb::GashaponLot>()},
      {M::DynamicActivityGashaponLot, Down, Of<Pb::GashaponLot_Response>()},
      {M::GetMysteryLotInfo, Down, Of<Pb::MysteryGashaponInfo>()},
      {M::RefreshMysteryPool, Up, Of<Pb::RefreshMysteryPool_Req>()},
      {M::RefreshMysteryPool, Down, Of<Pb::RefreshMysteryPool_Resp>()},
      {M::SelectMysteryPool, Up, Of<Pb::SelectMysteryPool_Req>()},
      {M::SelectMysteryPool, Down, Of<Pb::SelectMysteryPool_Resp>()},
      {M::AbandonMysteryPool, Up, Of<Pb::AbandonMysteryPool>()},
      {M::RechargeMysteryFirstOpenRewardNotify, Down, Of<Pb::ReceiveMysteryFirstOpenReward_Notify>()},
      // The operations activities: time-limited notices, dynamic activities,
      // the million-diamond team and the continuous recharge.
      {M::ActivityOpen, Down, Of<Pb::Activity_Open_Notify>()},
      {M::ActivityClosed, Down, Of<Pb::Activity_Closed_Notify>()},
      {M::ActivityGetOpenDatas, Up, nullptr},
      {M::ActivityGetOpenDatas, Down, Of<Pb::Activity_GetOpenDatas_Response>()},
      {M::DynamicActivityLoginActivityDatas, Down, Of<Pb::DynamicActivity_LoginActivityDatas_Notify>()},
      {M::DynamicActivityActivityGetNew, Down, Of<Pb::DynamicActivity_ActivityGetNew_Notify>()},
      {M::DynamicActivityActivityGlobalStateChanged, Down, Of<Pb::DynamicActivity_ActivityGlobalStateChanged_Notify>()},
      {M::DynamicActivityUserStateChanged, Down, Of<Pb::DynamicActivity_UserStateChanged_Notify>()},
      {M::DynamicActivityActivityRemoved, Down, Of<Pb::DynamicActivity_ActivityRemoved_Notify>()},
      {M::DynamicActivityTaskStateChanged, Down, Of<Pb::DynamicActivity_TaskStateChanged_Notify>()},
      {M::DynamicActivitySubmitTask, Up, Of<Pb::DynamicActivity_SubmitTask>()},
      {M::DynamicActivitySubmitTask, Down, Of<Pb::DynamicActivity_SubmitTask_Response>()},
      {M::DynamicActivityActivityChanged, Down, Of<Pb::DynamicActivity_ActivityChanged_Notify>()},
      {M::DynamicActivityTestSaleBuyItem, Up, Of<Pb::DynamicActivity_TestSale_BuyItem>()},
      {M::DynamicActivityTestSaleBuyItem, Down, Of<Pb::DynamicActivity_TestSale_BuyItem_Response>()},
      {M::DynamicActivityMillionDiamondGetTeamInfo, Up, Of<Pb::DynamicActivity_MillionDiamond_GetTeamInfo>()},
      {M::DynamicActivityMillionDiamondGetTeamInfo, Down, Of<Pb::DynamicActivity_MillionDiamond_GetTeamInfo_Response>()},
      {M::DynamicActivityMillionDiamondTakeGroupBonuse, Up, Of<Pb::DynamicActivity_MillionDiamond_TakeGroupBonuse>()},
      {M::DynamicActivityMillionDiamondTakeGroupBonuse, Down,
       Of<Pb::DynamicActivity_MillionDiamond_TakeGroupBonuse_Response>()},
      {M::DynamicActivityMillionDiamondTakeDiamond, Up, Of<Pb::DynamicActivity_MillionDiamond_TakeDiamond>()},
      {M::DynamicActivityMillionDiamondTakeDiamond, Down, Of<Pb::DynamicActivity_MillionDiamond_TakeDiamond_Response>()},
      {M::DynamicActivityMillionDiamondInviteJoinTeam, Up, Of<Pb::DynamicActivity_MillionDiamond_InviteJoinTeam>()},
      {M::DynamicActivityMillionDiamondInviteJoinTeam, Down,
       Of<Pb::DynamicActivity_MillionDiamond_InviteJoinTeam_Repsonse>()},
      {M::DynamicActivityMillionDiamondBeInviteJoinedTeam, Down,
       Of<Pb::DynamicActivity_MillionDiamond_BeInviteJoinedTeam_Notify>()},
      {M::DynamicActivityMillionDiamondReplyJoinTeam, Up, Of<Pb::DynamicActivity_MillionDiamond_ReplyJoinTeam>()},
      {M::DynamicActivityMillionDiamondReplyJoinTeam, Down,
       Of<Pb::DynamicActivity_MillionDiamond_ReplyJoinTeam_Response>()},
      {M::DynamicActivityMillionDiamondTeamMemCountChanged, Down,
       Of<Pb::DynamicActivity_MillionDiamond_TeamMemCountChanged_Notify>()},
      {M::DynamicActivityMillionDiamondRateChanged, Down, Of<Pb::DynamicActivity_MillionDiamond_RateChanged_Notify>()},
      {M::DynamicActivityTotalRechargeUserInfoChangeNotify, Down, Of<Pb::totalRechargeUserInfo>()},
      {M::DynamicActivityTotalRechargeTakeAward, Up, Of<Pb::totalRechargeTakeAward>()},
      {M::DynamicActivityTotalRechargeTakeAward, Down, Of<Pb::totalRechargeTakeAward_Resp>()},
      {M::DynamicActivity7DayBuySaleItem, Up, Of<Pb::DynamicActivity_7Day_BuySaleItem>()},
      {M::DynamicActivity7DayBuySaleItem, Down, Of<Pb::DynamicActivity_7Day_BuySaleItem_Response>()},
      {M::DynamicActivity7DayTakeGoalBonuse, Up, Of<Pb::DynamicActivity_7Day_TakeGoalBonuse>()},
      {M::DynamicActivity7DayTakeGoalBonuse, Down, Of<Pb::DynamicActivity_7Day_TakeGoalBonuse_Response>()},
      {M::DynamicActivity7DayGoalScoreChanged, Down, Of<Pb::DynamicActivity_7Day_GoalScoreChanged_Notify>()},
      {M::DynamicActivityLumbroxDraw, Up, Of<Pb::DynAct_LumbroxDrawReq>()},
      {M::DynamicActivityLumbroxDraw, Down, Of<Pb::DynAct_LumbroxDrawRsp>()},
      {M::DynamicActivityLumbroxRefresh, Up, Of<Pb::DynAct_LumbroxRefreshReq>()},
      {M::DynamicActivityLumbroxRefresh, Down, Of<Pb::DynAct_LumbroxRefreshRsp>()},
      {M::DynamicActivityLumbroxReceived, Up, Of<Pb::DynAct_LumbroxReceivedRewardReq>()},
      {M::DynamicActivityLumbroxReceived, Down, Of<Pb::DynAct_LumbroxReceivedRewardRsp>()},
      {M::DynamicActivityLumbroxGetUserState, Up, Of<Pb::DynAct_LumbroxGetUserStateReq>()},
      {M::DynamicActivityLumbroxGetUserState, Down, Of<Pb::DynAct_LumbroxGetUserStateRsp>()},
      {M::DynamicActivityKiraPraysSign, Up, Of<Pb::KiraPraysSign>()},
      {M::DynamicActivityKiraPraysSign, Down, Of<Pb::KiraPraysSign_Resp>()},
      {M::DynamicActivityKiraPraysTakeAward, Up, Of<Pb::KiraPraysTakeAward>()},
      {M::DynamicActivityKiraPraysTakeAward, Down, Of<Pb::KiraPraysTakeAward_Resp>()},
      {M::TaskTargetTaskSelectAward, Up, Of<Pb::Task_TargetTaskSelectAward>()},
      {M::TaskStartSecurityTask, Up, Of<Pb::Task_StartSecurityTask>()},
      // The NPC's camp function: the experience task panel.
      {M::CampOpenExpTaskPanelReq, Up, Of<Pb::Camp_OpenExpTaskPannel_Req>()},
      {M::CampOpenExpTaskPanelReq, Down, Of<Pb::Camp_OpenExpTaskPannel_Resp>()},
      {M::CampRefreshExpTaskReq, Up, Of<Pb::Camp_RefreshExpTask_Req>()},
      {M::CampRefreshExpTaskReq, Down, Of<Pb::Camp_RefreshExpTask_Resp>()},
      // The camps: joining, the escort, the conversion, the pet shop and sale.
      {M::CampJoined, Up, Of<Pb::Test_JoinCamp>()},
      {M::CampJoined, Down, Of<Pb::Camp_Joined_Notify>()},
      {M::CampReceiveJoinCampTaskReq, Up, Of<Pb::Camp_JoinTask_ReceiveRequest>()},
      {M::CampTransInfo, Up, Of<Pb::Camp_TransInfoReq>()},
      {M::CampTransInfo, Down, Of<Pb::Camp_TransInfo_Notify>()},
      {M::CampTransAppect, Up, Of<Pb::Camp_TransAppectReq>()},
      {M::CampTransAppect, Down, Of<Pb::Camp_TransAppect_Notify>()},
      {M::CampTransRefresh, Up, Of<Pb::Camp_TransRefreshReq>()},
      {M::CampTransRefresh, Down, Of<Pb::Camp_TransRefresh_Notify>()},
      {M::CampTransCommit, Up, Of<Pb::Camp_TransCommitReq>()},
      {M::CampTransCommit, Down, Of<Pb::Camp_TransCommit_Notify>()},
      {M::CampTransAbort, Up, Of<Pb::Camp_TransAbortReq>()},
      {M::CampTransAbort, Down, Of<Pb::Camp_TransAbort_Notify>()},
      {M::CampTransRobFinished, Down, Of<Pb::Camp_TransRobFinish>()},
      {M::CampTransCollectionResult, Down, Of<Pb::Camp_TransRobCollectionResult>()},
      {M::CampSaveCampConvert, Up, Of<Pb::Camp_ExchangeSave_Request>()},
      {M::CampSaveCampConvert, Down, Of<Pb::Camp_ExchangeSave_Response>()},
      {M::CampStoreExchangeReq, Up, Of<Pb::Camp_Exchange_Request>()},
      {M::CampStoreExchangeReq, Down, Of<Pb::Camp_Exchange_Response>()},
      {M::CampFinishExpTaskNotify, Down, Of<Pb::UserCampTaskData>()},
      {M::CampAddPrestigeNotify, Down, Of<Pb::AddPrestige_Notify>()},
      {M::CampPetExchange, Up, Of<Pb::CampPetExChange_Req>()},
      {M::CampPetExchange, Down, Of<Pb::CampPetExChange_Resp>()},
      {M::CampPetSell, Up, Of<Pb::CampPetSell_Req>()},
      {M::CampPetSell, Down, Of<Pb::CampPetSell_Resp>()},
      {M::CampBattleJoin, Up, Of<Pb::CampBattle_Join>()},
      {M::CampBattleJoin, Down, Of<Pb::CampBattle_Join_Response>()},
      {M::CampBattleAbandon, Up, Of<Pb::CampBattle_Abandon>()},
      {M::CampBattleAbandon, Down, Of<Pb::CampBattle_Abandon_Response>()},
      {M::CampBattleUserStateInfo, Down, Of<Pb::CampBattle_UserStateInfo_Notify>()},
      {M::CampBattleUserDeadRecordAdd, Down, Of<Pb::CampBattle_UserDeadRecordAdd_Notify>()},
      {M::CampBattleGetRankInfo, Up, Of<Pb::CampBattle_GetRankInfo>()},
      {M::CampBattleGetRankInfo, Down, Of<Pb::CampBattle_GetRankInfo_Response>()},
      {M::CampBattleFinished, Down, Of<Pb::CampBattle_Finished_Notify>()},
      {M::CampBattleUserStateBaseInfoChanged, Down, Of<Pb::CampBattle_UserStateBaseInfoChanged_Notify>()},
      {M::CampBattleBattleResultNew, Down, Of<Pb::CampBattle_BattleResultNew_Notify>()},
      {M::CampBattleGlobalStateChanged, Down, Of<Pb::CampBattle_GlobalStateChanged_Notify>()},
      {M::CampBattleGetGlobalFullData, Up, Of<Pb::CampBattle_GetGlobalFullData>()},
      {M::CampBattleGetGlobalFullData, Down, Of<Pb::CampBattle_GetGlobalFullData_Response>()},
      {M::CampBattleClearReviveCd, Up, Of<Pb::CampBattle_ClearReviveCd>()},
      {M::CampBattleClearReviveCd, Down, Of<Pb::CampBattle_ClearReviveCd_Response>()},
      {M::TaskTargetTaskSelectAward, Down, Of<Pb::Task_TargetTaskSelectAward_Response>()},
      {M::NpcChallengeRequest, Up, Of<Pb::NpcChallenge>()},
      {M::NpcChallengeResult, Down, Of<Pb::NpcChallengeInfo>()},
      {M::FbEnter, Up, Of<Pb::Fb_Enter>()},
      {M::FbEnter, Down, Of<Pb::Fb_Enter_Response>()},
      {M::FbExit, Up, Of<Pb::Fb_Exit>()},
      {M::FbExit, Down, Of<Pb::Fb_Exit_Response>()},
      {M::FbFinished, Down, Of<Pb::Fb_Finished_Notify>()},
      {M::FbRecordChanged, Down, Of<Pb::Fb_RecordChanged_Notify>()},
      {M::FbTakeFirstReward, Up, Of<Pb::Fb_TakeFirstReward>()},
      {M::FbTakeFirstReward, Down, Of<Pb::Fb_TakeFirstReward_Response>()},
      {M::FbTake3StarReward, Up, Of<Pb::Fb_Take3StarReward>()},
      {M::FbTake3StarReward, Down, Of<Pb::Fb_Take3StarReward_Response>()},
      {M::FbSweep, Up, Of<Pb::Fb_Sweep>()},
      {M::FbSweep, Down, Of<Pb::Fb_Sweep_Response>()},
      {M::FieldBattleFinished, Down, Of<Pb::FieldBattle_Finished_Notify>()},
      {M::FbCountRefreshed, Down, Of<Pb::Fb_CountRefreshed_Notify>()},
      {M::FbBattleFinished, Down, Of<Pb::Fb_BattleFinished_Notify>()},
      {M::FbProcessChanged, Down, Of<Pb::Fb_ProcessChanged_Notify>()},
      {M::FbResetProcess, Up, Of<Pb::Fb_ResetProcess>()},
      {M::FbResetProcess, Down, Of<Pb::Fb_ResetProcess_Response>()},
      {M::FbGetFbProcess, Up, Of<Pb::Fb_GetFbProcess>()},
      {M::FbGetFbProcess, Down, Of<Pb::Fb_GetFbProcess_Response>()},
      {M::BattleStarted, Down, Of<Pb::Battle_Started_Notify>()},
      {M::CreateNoviceGuideBattle, Up, Of<Pb::NoviceGuideBattleReqOrRsp>()},
      {M::WorldBossGetInfos, Up, Of<Pb::WorldBoss_GetInfos>()},
      {M::WorldBossGetInfos, Down, Of<Pb::WorldBoss_GetInfos_Response>()},
      {M::WorldBossGetBossRankInfo, Up, Of<Pb::WorldBoss_GetBossRankInfo>()},
      {M::WorldBossGetBossRankInfo, Down, Of<Pb::WorldBoss_GetBossRankInfo_Response>()},
      {M::WorldBossGetFamilyBossRankInfo, Up, Of<Pb::WorldBoss_GetFamilyBossRankInfo>()},
      {M::WorldBossGetFamilyBossRankInfo, Down, Of<Pb::WorldBoss_GetFamilyBossRankInfo_Response>()},
      {M::CommonBossEnterMap, Up, Of<Pb::CommonBoss_EnterMap>()},
      {M::CommonBossEnterMap, Down, Of<Pb::CommonBoss_EnterMap_Response>()},
      {M::CommonBossExitMap, Up, Of<Pb::CommonBoss_ExitMap>()},
      {M::CommonBossExitMap, Down, Of<Pb::CommonBoss_ExitMap_Response>()},
      {M::CommonBossAttackBoss, Up, Of<Pb::CommonBoss_AttackBoss>()},
      {M::CommonBossAttackBoss, Down, Of<Pb::CommonBoss_AttackBoss_Response>()},
      {M::CommonBossBattleFinished, Down, Of<Pb::CommonBoss_BattleFinished_Notify>()},
      {M::CommonBossInspire, Up, Of<Pb::CommonBoss_Inspire>()},
      {M::CommonBossInspire, Down, Of<Pb::CommonBoss_Inspire_Response>()},
      {M::CommonBossKillDeadCd, Up, Of<Pb::CommonBoss_KillDeadCd>()},
      {M::CommonBossKillDeadCd, Down, Of<Pb::CommonBoss_KillDeadCd_Response>()},
      {M::RoadHallGetInfos, Up, Of<Pb::RoadHall_GetInfos>()},
      {M::RoadHallGetInfos, Down, Of<Pb::RoadHall_GetInfos_Response>()},
      {M::RoadHallGetBossRankInfo, Up, Of<Pb::RoadHall_GetBossRankInfo>()},
      {M::RoadHallGetBossRankInfo, Down, Of<Pb::RoadHall_GetBossRankInfo_Response>()},
      {M::RoadHallRobGlobalDmg, Up, Of<Pb::RoadHall_RobGlobalDmg>()},
      {M::RoadHallRobGlobalDmg, Down, Of<Pb::RoadHall_RobGlobalDmg_Response>()},
      {M::RoadHallRobDmgBattleFinished, Down, Of<Pb::RoadHall_RobDmgBattleFinished_Notify>()},
      {M::RoadHallGlobalDareCountChanged, Down, Of<Pb::RoadHall_GlobalDareCountChanged_Notify>()},
      {M::RoadHallRobDmgRecordGetNew, Down, Of<Pb::RoadHall_RobDmgRecordGetNew_Notify>()},
      {M::RoadHallGetGlobalBossKillRecord, Up, Of<Pb::RoadHall_GetGlobalBossKillRecord>()},
      {M::RoadHallGetGlobalBossKillRecord, Down, Of<Pb::RoadHall_GetGlobalBossKillRecord_Response>()},
      {M::RoadHallAttackSingleBoss, Up, Of<Pb::RoadHall_AttackSingleBoss>()},
      {M::RoadHallAttackSingleBoss, Down, Of<Pb::RoadHall_AttackSingleBoss_Response>()},
      {M::RoadHallSweepSingleBoss, Up, Of<Pb::RoadHall_SweepSingleBoss>()},
      {M::RoadHallSweepSingleBoss, Down, Of<Pb::RoadHall_SweepSingleBoss_Response>()},
      {M::RoadHallSingleBattleFinished, Down, Of<Pb::RoadHall_SingleBattleFinished_Notify>()},
      {M::RoadHallSingleBossCountChanged, Down, Of<Pb::RoadHall_SingleBossCountChanged_Notify>()},
      {M::RoadHallAddMedalLv, Up, Of<Pb::RoadHall_AddMedalLv>()},
      {M::RoadHallAddMedalLv, Down, Of<Pb::RoadHall_AddMedalLv_Response>()},
      {M::PyratsSynthesis, Up, Of<Pb::PyratsSynthesisReq>()},
      {M::PyratsSynthesis, Down, Of<Pb::PyratsSynthesisResp>()},
      {M::PyratsOpen, Up, Of<Pb::PyratsOpen>()},
      {M::PyratsOpen, Down, Of<Pb::PyratsOpenResult>()},
      {M::StartChallengeLightHouse, Up, Of<Pb::StartChallengeLightHouse>()},
      {M::StartChallengeLightHouse, Down, nullptr},
      {M::GetLightHousePageData, Up, Of<Pb::GetLightHousePageData_Req>()},
      {M::GetLightHousePageData, Down, Of<Pb::GetLightHousePageData_Resp>()},
      {M::GetLightHouseFirstPassInfo, Up, Of<Pb::GetLightHouseFirstPassInfo_Req>()},
      {M::GetLightHouseFirstPassInfo, Down, Of<Pb::GetLightHouseFirstPassInfo_Resp>()},
      {M::GetLightHouseRank, Up, Of<Pb::GetLightHouseRank_Req>()},
      {M::GetLightHouseRank, Down, Of<Pb::GetLightHouseRank_Resp>()},
      {M::LightHouseBattleFinish, Down, Of<Pb::OnLIghtHouseBattleFinish>()},

      // Map features.
      {M::MapCommonBossMapInfo, Down, Of<Pb::Map_CommonBossMapInfo_Notify>()},
      {M::MapCommonBossMapAtterChanged, Down, Of<Pb::Map_CommonBossMapAtterChanged_Notify>()},
      {M::MapCommonBossMapDmgChanged, Down, Of<Pb::Map_CommonBossMapDmgChanged_Notify>()},
      {M::MapCommonBossMapStateChanged, Down, Of<Pb::Map_CommonBossMapStateChanged>()},
      {M::MapCommonBossUserDataChanged, Down, Of<Pb::Map_CommonBossUserDataChanged_Notify>()},
      {M::MapCommonBossMapFamilyDmgChanged, Down, Of<Pb::Map_CommonBossMapFamilyDmgChanged_Notify>()},
      {M::MapCompeteRequest, Up, Of<Pb::WorldMap_Compete>()},
      {M::MapCompeteRequest, Down, Of<Pb::WorldMap_Compete>()},
      {M::MapCompeteResponse, Up, Of<Pb::WorldMap_Compete_Response>()},
      {M::MapRobAirDrop, Up, Of<Pb::Map_Rob_AirDrop>()},
      {M::MapRobAirDrop, Down, Of<Pb::Map_Rob_AirDrop_Response>()},
      {M::MapGetMirrorBossInfo, Up, nullptr},
      {M::MapGetMirrorBossInfo, Down, Of<Pb::Map_GetMirrorBossInfo_Response>()},
      {M::MapCampTransRob, Up, Of<Pb::Map_CampTransRobReq>()},
      {M::MapPyratsAttackMine, Up, Of<Pb::Map_PyratsAttackMonster>()},
      {M::MapPyratsAttackMine, Down, nullptr},

      // The battle session.
      {M::BattleLoaded, Up, Of<Pb::Battle_Login>()},
      {M::BattleLoaded, Down, Of<Pb::Battle_Info>()},
      {M::BattlePing, Up, Of<Pb::Ping>()},
      {M::BattleStart, Down, nullptr},
      {M::BattleSurrender, Up, nullptr},
      {M::BattleQuit, Down, Of<Pb::Battle_Quit_Notify>()},
      {M::BattlePrepare, Down, nullptr},
      {M::BattleConnect, Up, Of<Pb::Battle_Connect>()},
      {M::BattleConnect, Down, Of<Pb::Battle_Connect_Response>()},
      {M::BattleUnitCreate, Down, Of<Pb::Battle_UnitCreate>()},
      // The battle units' removals, moves, stops and animations carry the
      // map's unit records; the steered pet's moves and stops go up.
      {M::BattleUnitDestroy, Down, Of<Pb::Fight_UnitDestroy>()},
      {M::BattleUnitMove, Up, Of<Pb::Map_UnitMove>()},
      {M::BattleUnitMove, Down, Of<Pb::Map_UnitMove>()},
      {M::BattleUnitStop, Up, Of<Pb::Map_UnitStop>()},
      {M::BattleUnitStop, Down, Of<Pb::Map_UnitStop>()},
      {M::BattleUnitAnimation, Down, Of<Pb::Map_UnitAnimation>()},
      {M::BattleNavRequest, Down, Of<Pb::Fight_NavRequest>()},
      {M::BattleNavResponse, Up, Of<Pb::Fight_NavResponse>()},
      {M::BattleUnitDie, Down, Of<Pb::Fight_UnitDie>()},
      {M::BattleUnitRevive, Down, Of<Pb::Fight_UnitRevive>()},
      {M::BattlePlayEffect, Down, Of<Pb::Fight_PlayEffect>()},
      {M::BattlePlayEffects, Down, Of<Pb::Fight_PlayEffects>()},
      {M::BattlePlaySound, Down, Of<Pb::Fight_PlaySound>()},
      {M::BattleStopSound, Down, Of<Pb::Fight_StopSound>()},
      {M::BattleReleaseSkill, Up, Of<Pb::Fight_ReleaseSkill>()},
      {M::BattleReleaseSkillResponse, Down, Of<Pb::Fight_ReleaseSkillResponse>()},
      {M::BattleRemoveEffect, Down, Of<Pb::Fight_RemoveEffect>()},
      {M::BattleHpchange, Down, Of<Pb::Fight_HPChange>()},
      {M::BattleBuffAdd, Down, Of<Pb::Fight_BuffAdd>()},
      {M::BattleBuffRemove, Down, Of<Pb::Fight_BuffRemove>()},
      {M::BattleBuffUpdate, Down, Of<Pb::Fight_BuffUpdate>()},
      {M::BattleFightSkills, Down, Of<Pb::Fight_Skills>()},
      {M::BattleSkillReplace, Down, Of<Pb::Fight_Skill_Replace>()},
      {M::BattleSpecialMove, Down, Of<Pb::Fight_SpecialMove>()},
      {M::BattleUseSkillNotify, Down, Of<Pb::Fight_UseSkillNotify>()},
      {M::BattleUnitAttrChange, Down, Of<Pb::Fight_UnitAttrsChange>()},
      {M::BattleUnitAttrs, Down, Of<Pb::Fight_UnitAttrs>()},
      {M::BattleUpdaEffect, Down, Of<Pb::Fight_PlayEffect>()},
      {M::BattleBossSpeak, Down, Of<Pb::Battle_Boss_Speak>()},
      {M::BattleTriggerCombeSkill, Down, Of<Pb::Battle_ComboSkillNotify>()},
      {M::BattlePetCaptureStart, Down, Of<Pb::Battle_PetCapture_Start_Notify>()},
      {M::BattlePetCaptureFinish, Down, Of<Pb::Battle_PetCapture_Finish_Notify>()},
      {M::BattlePetCaptureCapture, Down, Of<Pb::Battle_PetCapture_Capture_Notify>()},
      {M::BattlePetCaptureLeave, Up, Of<Pb::Battle_PetCapture_Leave>()},
      {M::BattlePetCaptureLeave, Down, Of<Pb::Battle_PetCapture_Leave_Notify>()},
      {M::BattleCommonBossHpChanged, Down, Of<Pb::Battle_CommonBossHpChanged_Notify>()},
      {M::BattleAynalyPing, Up, Of<Pb::Battle_AynalyPing>()},
      {M::BattleAynalyPing, Down, Of<Pb::Battle_AynalyPing_Response>()},
      {M::BattleCommonBossShieldChanged, Down, Of<Pb::Battle_CommonBossShieldChanged_Notify>()},

      // The world-map server.
      {M::WorldMapUserWarning, Up, Of<Pb::WorldMap_UserWarning>()},
      {M::WorldMapUserEnter, Up, Of<Pb::WorldMap_UserEnter>()},
      {M::WorldMapUserEnter, Down, Of<Pb::WorldMap_UserEnterResponse>()},
      {M::WorldMapUserExit, Up, Of<Pb::WorldMap_UserExit>()},
      {M::WorldMapUserExit, Down, Of<Pb::WorldMap_UserExit_Response>()},
      {M::WorldMapUserChange, Down, Of<Pb::WorldMap_UserChange_Notify>()},
      {M::WorldMapFbFinished, Down, Of<Pb::WorldMap_FbFinished_Notify>()},
      {M::WorldMapFbClosed, Down, Of<Pb::WorldMap_FbClosed_Notify>()},
      {M::WorldMapUserLogout, Down, Of<Pb::WorldMap_UserLogout_Notify>()},
      {M::WorldMapCreateCommonBossFbMap, Up, Of<Pb::WorldMap_CreateCommonBossFbMap>()},
      {M::WorldMapCreateCommonBossFbMap, Down, Of<Pb::WorldMap_CreateCommonBossFbMap_Response>()},
      {M::WorldMapHelpTransferReq, Up, Of<Pb::WorldMap_HelpTransferReq>()},
      {M::WorldMapUserPlayAnim, Up, Of<Pb::WorldMap_UserPlayAnim>()},
      {M::WorldMapCreateSimpleBattle, Up, Of<Pb::WorldMap_CreateSimpleBattle>()},
      {M::WorldMapCreateFbbattle, Up, Of<Pb::WorldMap_CreateFbBattle>()},
      {M::WorldMapFbbattleFinished, Up, Of<Pb::WorldMap_FBBattleFinished>()},
      {M::WorldMapSimpleBattleFinished, Up, Of<Pb::WorldMap_SimpleBattleFinished>()},
      {M::WorldMapFbSyncProcess, Down, Of<Pb::WorldMap_FbSyncProcess_Notify>()},
      {M::WorldMapFbResetProcess, Up, Of<Pb::WorldMap_FbResetProcess>()},
      {M::WorldMapCommonBossSetFirstAtter, Up, Of<Pb::WorldMap_CommonBossSetFirstAtter>()},
      {M::WorldMapCommonBossAddUserDmg, Up, Of<Pb::WorldMap_CommonBossAddUserDmg>()},
      {M::WorldMapCommonBossSetBossFinished, Up, Of<Pb::WorldMap_CommonBossSetBossFinished>()},
      {M::WorldMapCommonBossFbClosed, Down, Of<Pb::WorldMap_CommonBossFb_Closed_Notify>()},
      {M::WorldMapCommonBossMapUserLogout, Up, Of<Pb::WorldMap_CommonBossMapUserLogout>()},
      {M::WorldMapCommonBossUserDataChanged, Up, Of<Pb::WorldMap_CommonBossUserDataChanged>()},
      {M::WorldMapRobAirDrop, Up, Of<Pb::WorldMap_RobAirDrop>()},
      {M::WorldMapRobAirDrop, Down, Of<Pb::WorldMap_RobAirDrop_Response>()},
      {M::WorldMapSetUserAirDropCarryState, Up, Of<Pb::WorldMap_SetUserAirDropCarryState>()},
      {M::WorldMapAttackPyratsMine, Up, Of<Pb::WorldMap_AttackPyratsMine>()},
      {M::WorldMapFamilyBattleFight, Up, Of<Pb::WorldMap_FamilyBattle_Fight>()},
      {M::FamilyList, Up, Of<Pb::Family_Request>()},
      {M::FamilyList, Down, Of<Pb::Family_List>()},
      {M::FamilyListItemExtGet, Up, Of<Pb::Family_List_Item_Extend_Request>()},
      {M::FamilyListItemExtGet, Down, Of<Pb::Family_List_Item_Extend>()},
      {M::FamilyCreate, Up, Of<Pb::Family_Create_Request>()},
      {M::FamilyCreate, Down, Of<Pb::Family_Create_Response>()},
      {M::FamilyJoin, Up, Of<Pb::Family_Join_Request>()},
      {M::FamilyJoin, Down, Of<Pb::Family_Join_Response>()},
      {M::FamilyUserBaseInfoChanged, Down, Of<Pb::Family_UserBaseInfoChanged_Notify>()},
      {M::FamilyTakeWelfare, Up, Of<Pb::Family_TakeWelfare>()},
      {M::FamilyTakeWelfare, Down, Of<Pb::Family_TakeWelfare_Response>()},
      {M::FamilyAll, Up, Of<Pb::Family_Request>()},
      {M::FamilyAll, Down, Of<Pb::Family_All>()},
      {M::FamilyApplyDeal, Up, Of<Pb::Family_Apply_Deal_Request>()},
      {M::FamilyApplyDeal, Down, Of<Pb::Family_Apply_Deal_Response>()},
      {M::FamilyPositionDeal, Up, Of<Pb::Family_Member_Position_Set_Request>()},
      {M::FamilyPositionDeal, Down, Of<Pb::Family_Member_Position_Set_Response>()},
      {M::FamilySetNotice, Up, Of<Pb::Family_Notice_Set_Request>()},
      {M::FamilySetNotice, Down, Of<Pb::Family_Notice_Set_Response>()},
      {M::FamilySetIcon, Up, Of<Pb::Family_Icon_Set_Request>()},
      {M::FamilySetIcon, Down, Of<Pb::Family_Icon_Set_Response>()},
      {M::FamilyLevelUp, Up, Of<Pb::Family_Request>()},
      {M::FamilyLevelUp, Down, Of<Pb::Family_Level_Up_Response>()},
      {M::FamilyDissolved, Up, Of<Pb::Family_Request>()},
      {M::FamilyDissolved, Down, Of<Pb::Family_Dissolved_Response>()},
      {M::FamilyOptionChange, Up, Of<Pb::Family_OptionChange>()},
      {M::FamilyOptionChange, Down, Of<Pb::Family_OptionChangeNotify>()},
      {M::FamilyQuit, Up, Of<Pb::Family_Request>()},
      {M::FamilyQuit, Down, Of<Pb::Family_Quit_Response>()},
      {M::FamilyFamilyListChangeNotify, Down, Of<Pb::Family_FamilyList_Change_Notify>()},
      {M::FamilyMemberListChangeNotify, Down, Of<Pb::Family_MemberList_Change_Notify>()},
      {M::FamilyFmemberApplyListChangeNotify, Down, Of<Pb::Family_FMemberApplyList_Change_Notify>()},
      {M::FamilyApplyItemChangeNotify, Down, Of<Pb::Family_ApplyItem_Change_Notify>()},
      {M::FamilyMemberItemChangeNotify, Down, Of<Pb::Family_MemberItem_Change_Notify>()},
      {M::FamilyMemberPosChangeNotify, Down, Of<Pb::Family_MemberPos_Change_Notify>()},
      {M::FamilyJoinNotify, Down, Of<Pb::Family_Join_Notify>()},
      {M::FamilyOutNotify, Down, Of<Pb::Family_Out_Notify>()},
      {M::FamilyRename, Up, Of<Pb::Family_Rename_Req>()},
      // The family boss and family help.
      {M::FamilyBossActivity, Up, Of<Pb::FamilyBossReq>()},
      {M::FamilyBossActivity, Down, Of<Pb::Family_Boss_Response>()},
      {M::FamilyBossFeed, Up, Of<Pb::FamilyBoss_Feed_Request>()},
      {M::FamilyBossFeed, Down, Of<Pb::FamilyBoss_Feed_Response>()},
      {M::FamilyBossGetInfos, Up, Of<Pb::Family_Boss_GetBossInfos_Request>()},
      {M::FamilyBossGetInfos, Down, Of<Pb::Family_Boss_GetBossInfos_Response>()},
      {M::FamilyBossContributionRank, Up, Of<Pb::Family_Boss_ContributionRank_Request>()},
      {M::FamilyBossContributionRank, Down, Of<Pb::Family_Boss_ContributionRank_Response>()},
      {M::FamilyBossHarmRank, Up, Of<Pb::Family_Boss_HarmRank_Request>()},
      {M::FamilyBossHarmRank, Down, Of<Pb::Family_Boss_HarmRank_Response>()},
      {M::FamilyBossPageChangeNotify, Down, Of<Pb::Family_Boss_GetAllPage_Notify>()},
      {M::FamilyBossOpenSummon, Up, Of<Pb::Family_Boss_Summon_Req>()},
      {M::FamilyBossOpenSummon, Down, Of<Pb::Family_Boss_Summon_Resp>()},
      {M::FamilyHelpPage, Up, Of<Pb::Family_Help_Request>()},
      {M::FamilyHelpPage, Down, Of<Pb::Family_Help_Page_Response>()},
      {M::FamilyHelpApplyIdentify, Up, Of<Pb::Family_Help_Apply_Identify_Request>()},
      {M::FamilyHelpApplyIdentify, Down, Of<Pb::Family_Help_Apply_Identify_Response>()},
      {M::FamilyHelpReceive, Up, Of<Pb::Family_Help_Receive_Request>()},
      {M::FamilyHelpReceive, Down, Of<Pb::Family_Help_Receive_Response>()},
      {M::FamilyHelpCancel, Up, Of<Pb::Family_Help_Cancel_Request>()},
      {M::FamilyHelpCancel, Down, Of<Pb::Family_Help_Cancel_Response>()},
      {M::FamilyHelpIdentify, Up, Of<Pb::Family_Help_Identify_Request>()},
      {M::FamilyHelpIdentify, Down, Of<Pb::Family_Help_Identify_Response>()},
      {M::FamilyHelpListChangeNotify, Down, Of<Pb::Family_HelpList_Change_Notify>()},
      {M::FamilyHelpPageChangeNotify, Down, Of<Pb::Family_HelpAll_Change_Notify>()},
      // The family battle: empty requests, code-only answers.
      {M::FamilyBattleJoin, Up, nullptr},
      {M::FamilyBattleJoin, Down, nullptr},
      {M::FamilyBattleExit, Up, nullptr},
      {M::FamilyBattleExit, Down, nullptr},
      {M::FamilyBattleMap, Up, nullptr},
      {M::FamilyBattleMap, Down, Of<Pb::Family_Battle_Map>()},
      {M::FamilyBattleFight, Up, Of<Pb::Family_Battle_Fight>()},
      {M::FamilyBattleFight, Down, nullptr},
      {M::FamilyBattleFamilys, Down, Of<Pb::Family_Battle_Familys>()},
      {M::FamilyBattleFightResult, Down, Of<Pb::Family_Battle_FightResult>()},
      {M::FamilyAllNotify, Down, Of<Pb::Family_All>()},
      {M::FamilyBattleClearReviveCd, Up, Of<Pb::Family_Battle_ClearReviveCd>()},
      {M::FamilyBattleClearReviveCd, Down, Of<Pb::Family_Battle_ClearReviveCd_Response>()},
      // The family unity activity.
      {M::DynamicActivityFamilyUnitySubmitItem, Up, Of<Pb::FamilyUnitySubmitItem>()},
      {M::DynamicActivityFamilyUnitySubmitItem, Down, Of<Pb::FamilyUnitySubmitItem_Resp>()},
      {M::DramaicActivityFamilyUnityTakeAward, Up, Of<Pb::FamilyUnityTakeAward_Req>()},
      {M::DramaicActivityFamilyUnityTakeAward, Down, Of<Pb::FamilyUnityAward_Resp>()},
      {M::DynamicActivityFamilyUnityGetUserInfo, Up, Of<Pb::GetFamilyUnityInfo_Req>()},
      {M::DynamicActivityFamilyUnityGetUserInfo, Down, Of<Pb::GetFamilyUnityInfo_Res>()},
      {M::WorldMapFamilyBattleUserScores, Up, Of<Pb::WorldMap_FamilyBattle_UserScores>()},
      {M::WorldMapCampBattlePvp, Up, Of<Pb::WorldMap_CampBattle_PVP>()},
      {M::WorldMapCampBattlePve, Up, Of<Pb::WorldMap_CampBattle_PVE>()},
      {M::WorldMapCampBattleReviveTransfer, Up, Of<Pb::WorldMap_CampBattle_ReviveTransfer>()},
      {M::WorldMapPvpHpResume, Down, Of<Pb::WorldMap_PvpHpResume_Notify>()},
      // Positions and team-follow states between the servers.
      {M::WorldMapGetOtherUserPos, Up, Of<Pb::WorldMap_GetOtherUserPos>()},
      {M::WorldMapGetOtherUserPos, Down, Of<Pb::WorldMap_GetOtherUserPos_Response>()},
      {M::WorldMapSetUsersFollowState, Up, Of<Pb::WorldMap_SetUsersFollowState>()},
      {M::WorldMapMapReqChangeFollowState, Up, Of<Pb::WorldMap_MapReqChangeFollowState>()},
      {M::WorldMapMapReqChangeFollowState, Down, Of<Pb::WorldMap_MapReqChangeFollowState_Response>()},
      {M::WorldMapSyncUserPos, Down, Of<Pb::WorldMap_SyncUserPos_Notify>()},

      // The world-battle server.
      {M::WorldBattleCreateBattle, Up, Of<Pb::WorldBattle_CreateBattle>()},
      {M::WorldBattleCreateBattle, Down, Of<Pb::WorldBattle_CreateBattle_Response>()},
      {M::WorldBattleBattleFinish, Up, Of<Pb::WorldBattle_BattleFinish>()},
      {M::WorldBattlePetCapture, Up, Of<Pb::WorldBattle_Pet_Capture>()},
      {M::WorldBattlePetCapture, Down, Of<Pb::WorldBattle_Pet_Capture_Response>()},
      {M::WorldBattleUnitPetCaptureStart, Down, Of<Pb::WorldBattle_Unit_PetCaptureStart_Notify>()},
      {M::WorldBattleUnitPetCaptureCapture, Down, Of<Pb::WorldBattle_Unit_PetCaptureCapture_Notify>()},
      {M::WorldBattleUnitPetCaptureLeave, Down, Of<Pb::WorldBattle_Unit_PetCaptureLeave_Notify>()},
      {M::WorldBattleCreateCommonBossBattleGround, Up, Of<Pb::WorldBattle_CreateCommonBossBattleGround>()},
      {M::WorldBattleCreateCommonBossBattleGround, Down,
       Of<Pb::WorldBattle_CreateCommonBossBattleGround_Response>()},
      {M::WorldBattleCommonBossSetFirstAtter, Down, Of<Pb::WorldBattle_CommonBossSetFirstAtter_Notify>()},
      {M::WorldBattleCommonBossAddUserDmg, Down, Of<Pb::WorldBattle_CommonBossAddUserDmg_Notify>()},
      {M::WorldBattleBossBattleGroundFinished, Up, Of<Pb::WorldBattle_BossBattleGroundFinished>()},
      // Map entry, the map session, units and NPCs, weather, dramas, ships,
      // the world level.
      {M::CityOccInfos, Down, Of<Pb::CityOccInfos_Notify>()},
      {M::DramaStart, Down, Of<Pb::DramaInfo>()},
      {M::DramaEnd, Up, Of<Pb::DramaInfo>()},
      {M::DramaTalkStart, Down, Of<Pb::DramaTalk_Start_Notify>()},
      {M::UserHelpTransfer, Up, Of<Pb::HelpTransferRequest>()},
      {M::UserHelpTransfer, Down, Of<Pb::HelpTransferResponse>()},
      {M::TriggerEnterCity, Up, Of<Pb::Trigger_EnterCity>()},
      {M::TriggerEnterZone, Up, Of<Pb::Trigger_EnterZone>()},
      {M::TriggerFinishDramaAnim, Up, Of<Pb::Trigger_FinishDramaAnim>()},
      {M::TaskCreateDramaBattle, Up, Of<Pb::DramaInfo>()},
      {M::MapEnter, Down, Of<Pb::Map_Enter>()},
      {M::WorldLevelGetInfo, Up, Of<Pb::WorldLevel_GetInfo>()},
      {M::WorldLevelGetInfo, Down, Of<Pb::WorldLevel_GetInfo_Response>()},
      {M::MapLoaded, Up, Of<Pb::Map_Loaded>()},
      {M::MapLoaded, Down, Of<Pb::Map_Info>()},
      {M::MapPing, Up, Of<Pb::Map_Ping>()},
      {M::MapRoleCreate, Down, Of<Pb::Map_RoleCreate>()},
      {M::MapRoleDestroy, Down, Of<Pb::Fight_UnitDestroy>()},
      {M::MapRoleUpdate, Down, Of<Pb::Map_RoleUpdate_Notify>()},
      {M::MapRoleMove, Up, Of<Pb::Map_UnitMove>()},
      {M::MapRoleMove, Down, Of<Pb::Map_UnitMove>()},
      {M::MapRoleStop, Up, Of<Pb::Map_UnitStop>()},
      {M::MapRoleStop, Down, Of<Pb::Map_UnitStop>()},
      {M::MapRoleAnimation, Up, Of<Pb::Unit_PlayAction>()},
      {M::MapRoleAnimation, Down, Of<Pb::Unit_PlayAction>()},
      {M::MapRoleBroadcastAction, Down, Of<Pb::Unit_BroadcastAction>()},
      {M::MapCollectionTransDrop, Up, Of<Pb::Unit_BroadcastAction>()},
      {M::MapRoleBroadcastAction, Up, Of<Pb::Unit_BroadcastAction>()},
      {M::CampTransDropCollectionCancel, Up, Of<Pb::CancelCampTransDropCollection>()},
      {M::MapRoleTransfer, Up, Of<Pb::Unit_Transfer>()},
      {M::MapRoleTransfer, Down, Of<Pb::Unit_Transfer>()},
      {M::MapNpcCreate, Down, Of<Pb::Map_NpcCreate>()},
      {M::MapNpcRemove, Down, Of<Pb::Map_NpcRemove>()},
      {M::MapMirrorRoleCreate, Down, Of<Pb::Map_MirrorRoleCreate>()},
      {M::MapMirrorRoleDestroy, Down, Of<Pb::Map_MirrorRoleDestroy>()},
      {M::MapNpcMove, Down, Of<Pb::Map_UnitMove>()},
      {M::MapNpcStop, Down, Of<Pb::Map_UnitStop>()},
      {M::MapNpcChanged, Down, Of<Pb::Map_NpcChanged>()},
      {M::MapSetFbGearData, Up, Of<Pb::Map_SetFbGearData>()},
      {M::MapFbGearDataChanged, Down, Of<Pb::Map_FbGearDataChanged_Notify>()},
      {M::MapClosed, Down, Of<Pb::Map_Closed_Notify>()},
      {M::MapNextWave, Down, Of<Pb::Map_NextWave_Notify>()},
      {M::UnitPetCaptureStart, Down, Of<Pb::Unit_PetCapture_Start>()},
      {M::UnitPetCaptureCapture, Down, Of<Pb::Unit_PetCapture_Capture>()},
      {M::UnitPetCaptureLeave, Down, Of<Pb::Unit_PetCapture_Leave>()},
      {M::MapWeatherChanged, Down, Of<Pb::Map_WeatherChanged_Notify>()},
      {M::MapSpecWeatherChanged, Down, Of<Pb::Map_SpecWeatherChanged_Notify>()},
      {M::MapGetShipInfos, Up, Of<Pb::Map_GetShipInfos_Response>()},
      {M::MapGetShipInfos, Down, Of<Pb::Map_GetShipInfos_Response>()},
      {M::MapApplyShip, Up, Of<Pb::Map_ApplyShip>()},
      {M::MapUserShipStateChanged, Down, Of<Pb::Map_UserShipStateChanged_Notify>()},
      // The game connection's capture, handbook and hang-up messages.
      {M::PetCapture, Up, Of<Pb::PetCapture_Capture>()},
      {M::PetCapture, Down, Of<Pb::PetCapture_Capture_Response>()},
      {M::PetCaptureRecordAdded, Down, Of<Pb::Pet_CaptureRecordAdded_Notify>()},
      {M::PetCaptureRecordRemoved, Down, Of<Pb::Pet_CaptureRecordRemoved_Notify>()},
      {M::PetCaptureFieldCapChanged, Down, Of<Pb::Pet_CaptureFieldCapChanged_Notify>()},
      {M::HangupGetInfo, Up, nullptr},
      {M::HangupGetInfo, Down, Of<Pb::HangupData>()},
      {M::HangupTakeReward, Up, Of<Pb::HangUpRewardTake_Request>()},
      {M::HangupTakeReward, Down, Of<Pb::HangUpRewardTake_Response>()},
      {M::HangupSetCapturePet, Up, Of<Pb::HangupSetCapturePet>()},
      {M::HangupSetCapturePet, Down, Of<Pb::HangupSetCapturePet_Resp>()},
      {M::HangupSetAutoCapture, Up, Of<Pb::HangUpSetAutoCapture>()},
      {M::HangupSetAutoCapture, Down, Of<Pb::HangUpSetAutoCapture_Resp>()},
      {M::HangupSet, Up, Of<Pb::Setting>()},
      {M::HangupSet, Down, Of<Pb::Setting>()},
      {M::PetIllGetNew, Down, Of<Pb::PetIll_GetNew_Notify>()},
      {M::PetIllAddExp, Up, Of<Pb::PetIll_AddExp>()},
      {M::PetIllAddExp, Down, Of<Pb::PetIll_AddExp_Response>()},
      // The recharge notice and the card, limited-gift and first-recharge claims.
      {M::RechargeReq, Down, Of<Pb::Recharge_Response>()},
      {M::RechargeReceiveRewardMonthCard, Up, Of<Pb::Recharge_ReceiveCardReward_Request>()},
      {M::RechargeReceiveRewardMonthCard, Down, Of<Pb::Recharge_ReceiveCardReward_Response>()},
      {M::RechargeReceiveRewardWeekCard, Up, Of<Pb::Recharge_ReceiveCardReward_Request>()},
      {M::RechargeReceiveRewardWeekCard, Down, Of<Pb::Recharge_ReceiveCardReward_Response>()},
      {M::RechargeReceiveLimitReward, Up, Of<Pb::LimitReceive_Req>()},
      {M::RechargeReceiveLimitReward, Down, Of<Pb::LimitReceive_Resp>()},
      {M::RechargeFirstRechargeReq, Up, Of<Pb::FirstRechargeReq>()},
      {M::RechargeFirstRechargeReq, Down, Of<Pb::FirstRechargeRsp>()},
  };
  // Find runs a binary search, so the rows must be ordered by id and then by direction before
  // anyone sees them. Sorting here lets rows be added in any place: TaskAccept Up and TaskAccept
  // Down are written in different groups and still end up as neighbours. The sort is stable, so if
  // two rows had the same id and direction they would keep their written order, and Find would
  // return the one written first. Rows are moved about while sorting, so Pairing has to stay
  // assignable.
  std::stable_sort(table.begin(), table.end(), [](const Pairing& a, const Pairing& b) {
    // The id decides first, compared as the unsigned number that callers pass to Find and not by
    // the order of declaration. With rows (5, Up), (3, Down) and (3, Up), both rows of id 3 move
    // ahead of id 5 whatever their directions. Testing for inequality first is what allows the
    // next line to treat the ids as equal.
    if (a.id != b.id) return PbID::ToUInt(a.id) < PbID::ToUInt(b.id);
    // Reached only for equal ids, so it just orders the two directions of one message. Which
    // direction comes first does not matter to callers, but Find must use the same rule. The
    // comparison has to remain a strict less-than: returning true for equal rows would break the
    // ordering contract of std::stable_sort.
    return a.direction < b.direction;
  });
  // Handed back by value and stored in the static inside Table. Pointers and spans into the rows
  // should be taken from that stored copy, not from this local vector, which is why Build is not
  // called from anywhere else.
  return table;
}

// The single access point to the sorted rows, used by both All and Find. It returns a reference to
// one long-lived vector, and the lookups rely on that: a span or a pointer into a vector returned
// by value would dangle as soon as the temporary was destroyed. Going through a function also
// means that the table is ready whenever it is first asked for, even during the start-up of
// another translation unit.
const std::vector<Pairing>& Table() {
  // Built when control first passes here, and the language guarantees that simultaneous first
  // calls wait for a single initialisation. The first caller therefore pays for building and
  // sorting, and later ones only pay for the check that it is done. The vector is const and is not
  // resized afterwards, so the addresses of its rows stay valid until static objects are destroyed
  // at exit. That also makes concurrent reads possible without a lock.
  static const std::vector<Pairing> table = Build();
  // Must stay a reference to the static. A copy would cost an allocation on each lookup and would
  // tie the rows to the lifetime of one call.
  return table;
}

}  // namespace

// Exposes the rows as a view without copying, in sorted order, so both directions of an id are
// adjacent. The span does not own anything and is good for as long as the static table lives. It
// includes the rows whose prototype is nullptr, so a caller that walks it has to test the
// prototype before using it. The elements are const, because changing an id or a direction in
// place would break the order that Find searches by.
std::span<const Pairing> All() { return Table(); }

// Looks up one exact pair and returns its row, or nullptr when there is none. An id that is known
// in the other direction only counts as not found: MailExpired has a Down row, so asking for it
// with Up gives nullptr. A row that is found may still have a null prototype, which means a known
// message without a class. That makes two different outcomes, and this is the function to call
// when the difference matters, since Decode reports both as nullptr.
const Pairing* Find(uint32_t id, Direction direction) {
  // Bound by reference on purpose. With a plain auto the vector would be copied, and the pointer
  // returned below would refer to a local that is gone once the function returns.
  const auto& table = Table();
  // Finds the first row that does not sort before the wanted pair. With fewer than 1024 rows this
  // takes around ten comparisons instead of a walk through the whole list. The key is a plain
  // number and a direction rather than a Pairing, so no dummy row has to be made up, and the
  // comparator therefore takes a row on its left and a key on its right. It has to express the
  // same order as the sort in Build: change one without the other and the search can miss rows
  // that exist.
  auto it = std::lower_bound(table.begin(), table.end(), std::make_pair(id, direction),
                             [](const Pairing& p, const std::pair<uint32_t, Direction>& key) {
                               // A different id settles the matter at once, in numeric order. For
                               // a key with id 100, a row with id 90 gives true and the search
                               // moves to the right of it, while a row with id 110 gives false and
                               // the search stays to its left. The direction plays no part until
                               // the ids match.
                               if (PbID::ToUInt(p.id) != key.first) return PbID::ToUInt(p.id) < key.first;
                               // For the matching id the direction picks between its rows. An
                               // exact match gives false, because neither side is less, and so
                               // std::lower_bound stops on that row itself. With less-or-equal the
                               // wanted row would count as lying before the key, and the search
                               // would step past it.
                               return p.direction < key.second;
                             });
  // std::lower_bound gives a position, not a match, so the row must be checked before it is used.
  // The test for the end comes first because a key beyond the last row yields the end iterator,
  // which must not be dereferenced. The id test rejects a neighbour: with rows for ids 3 and 7, a
  // search for 5 lands on 7. The direction test rejects the other half of a pair when an id is
  // listed one way only.
  if (it == table.end() || PbID::ToUInt(it->id) != id || it->direction != direction) return nullptr;
  // Turns the iterator into a plain pointer to the row inside the static table. The caller borrows
  // it: it must not be deleted, and it stays usable after this call because the table does not
  // change.
  return &*it;
}

// Turns a raw body into a message of the class listed for this id and direction. It returns
// nullptr in four cases: no row for the pair, a row without a prototype, a body too large for the
// parser's length argument, and bytes that do not parse. The result does not say which one
// occurred, so a caller that must tell an unknown id from a message without a class should ask
// Find. The body is only read during the call, and any header has to be stripped beforehand, since
// parsing starts at its first byte.
std::unique_ptr<google::protobuf::Message> Decode(uint32_t id, Direction direction, std::span<const uint8_t> body) {
  // The lookup comes before any allocation or parsing, so an unlisted id costs only the search.
  // The direction matters as much as the id: passing the wrong one either finds nothing or selects
  // the class of the opposite message, which may accept the same bytes.
  const Pairing* pairing = Find(id, direction);
  // The order of the two tests is needed, since the second reads through the pointer that the
  // first has checked. The second test covers rows such as BattleStart Down, which are listed with
  // nullptr. For those the result is nullptr even when the body is empty and nothing has gone
  // wrong, so a null result is not by itself proof of bad data.
  if (pairing == nullptr || pairing->prototype == nullptr) return nullptr;
  // New() makes an empty object of the same concrete class as the prototype, although the code
  // here knows only the base type. The shared prototype is left untouched, so each call has its
  // own message to fill. The raw pointer goes straight into a unique_ptr, which frees the object
  // on the early return below as well as when the caller is done with it.
  std::unique_ptr<google::protobuf::Message> message(pairing->prototype->New());
  // ParseFromArray takes its length as an int, so the size is tested before the cast, and the
  // short circuit keeps the cast from running on a larger value. A size of 3000000000 would
  // otherwise typically turn into -1294967296. The limit itself, 2147483647, still passes this
  // test. A zero-length body is not an error here: it is the valid encoding of a message with no
  // fields set. When parsing fails, a half-filled message is dropped and not returned, so callers
  // do not see partial data.
  if (body.size() > static_cast<size_t>(INT32_MAX) ||
      !message->ParseFromArray(body.data(), static_cast<int>(body.size())))
    return nullptr;
  // Ownership passes to the caller. The static type is the protobuf base class, while the object
  // is of the class named in the row, so a caller that wants its fields has to cast to that class.
  // Successful parsing shows only that the bytes fit the class's wire format. It says nothing
  // about whether the values make sense, and fields that were not sent simply read as their
  // defaults.
  return message;
}

// Tells whether an id belongs to a fixed set: one continuous range plus a list of single numbers.
// It takes no direction, so the answer holds for the id as a whole. The set is kept by hand apart
// from the table, which means that adding or removing a row in Build does not change the result,
// and an id whose status changes has to be updated here as well.
bool NeverExchanged(uint32_t id) {
  // Both ends belong to the range, which covers 20000 ids: 2010000 and 2029999 give true, whereas
  // 2009999 and 2030000 fall through to the list below and come out false. Testing the range first
  // spares the switch from having to spell out each of those numbers.
  if (id >= 2010000 && id <= 2029999) return true;
  // Ids outside the range are matched one by one. The labels below share a single return, so a new
  // id only needs another case. The compiler rejects a label that is listed twice, but it does not
  // notice one that repeats a number already covered by the range above.
  switch (id) {
    // These are single numbers and not the ends of ranges. For example, 1010002 and 1010003 match,
    // but 1010004 has no label and gives false. They lie below 2010000, so the range test does not
    // catch them and they have to be named.
    case 1010002: case 1010003: case 1010105: case 1010402: case 1010602: case 1010603:
    // The order and the grouping of the labels have no effect on the result, as a switch compares
    // for equality only. Numbers of quite different size can therefore stand next to each other,
    // as 1020306 and 30605 do here.
    case 1020002: case 1020105: case 1020305: case 1020306: case 150008: case 270015: case 30605:
    // The gap in this row matters: 20404, 20406 and 20407 match, while 20405 is not listed and
    // gives false. Do not close the gap into a range when tidying up.
    case 20109: case 20404: case 20406: case 20407:  // chat: forbid notice, groups, switches, system lines
    // This number lies above the end of the range, 2029999, so without its own label it would be
    // reported as false. Its neighbours 2030168 and 2030170 are not listed and do give false.
    case 2030169:  // the family's one-step application id (the join request carries it)
    // These too are past the end of the range and match exactly: 2030405 and 2030406 give true,
    // 2030404 gives false. Extending the range upwards to take them in would also swallow all the
    // unlisted ids in between.
    case 2030202: case 2030405: case 2030406:  // the family boss's time, the battle's start and finish
      // The one result for all the labels above, reached by falling through from whichever
      // matched. A statement placed between the labels would run for those above it only, so an id
      // that needs different treatment belongs in a case of its own.
      return true;
    // Takes all ids that are neither in the range nor listed, including 0 and numbers that no
    // message uses. There is no error path, so an unknown id is answered like an ordinary one.
    default:
      // False means only that the id is not in this set. It does not promise that the table has a
      // row for it, so a caller that needs the row still has to call Find with a direction and
      // handle nullptr.
      return false;
  }
}

}  // namespace PbPairing
