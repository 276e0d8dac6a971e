/*
 * Keeps the role's dynamic activities as a list of records and moves server packets into them and
 * on to the windows. A factory table makes the record for a definition's kind, and a route table
 * passes some answers to the code of the one kind they belong to. Both tables are shared by the
 * whole process and filled on first need, so an empty table means it is not set up yet. Notices
 * replace, add, update or remove records, then views and broadcasts follow. Team invitations queue
 * up behind a single message box, and the recharge tiers have a table of their own.
 */
#include "protocol/activity/NDCActivity.h"

#include "net/RoleReset.h"
#include "protocol/activity/NDCActivityEvents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/RichText.h"
#include "model/DynamicActivity.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/ExtendPB.h"
#include "protocol/activity/activity_records.pb.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/boss/boss_records.pb.h"
#include "protocol/common/NDCBag.h"
#include "protocol/ids/ActivityIds.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

namespace M = PbID::Message;
constexpr ClientType kActivityGame = ClientType::Game;

// The kinds the factory makes; a kind without a class of its own is the
// plain base.
constexpr int32_t kFirstKind = 3;
constexpr int32_t kLastKind = 13;
// User states of this kind carry the recharge tiers as well; ApplyDefinitions decodes those
// separately.
constexpr int32_t kContinuousRechargeKind = 8;

// A function-local static is built on the first call, so RegisterKind works before a controller
// exists and does not depend on the order in which other files' globals are set up.
std::map<int32_t, NDCActivity::Factory>& Kinds() {
  static std::map<int32_t, NDCActivity::Factory> kinds;
  return kinds;
}

void FillBuiltInKinds() {
  auto& kinds = Kinds();
  kinds.clear();
  // Both ends are included, so 3 to 13 gives eleven plain entries. The assignments after the loop
  // put special classes over them or add kinds, and would be overwritten within this range if they
  // came first.
  for (int32_t kind = kFirstKind; kind <= kLastKind; ++kind)
    kinds[kind] = [](const Pb::DynamicActivity& definition) {
      return std::make_shared<Model::DynamicActivity>(definition);
    };
  kinds[NDCActivity::转盘] = [](const Pb::DynamicActivity& definition) {
    return std::make_shared<Model::LuckyWheelActivity>(definition);
  };
  kinds[NDCActivity::家族同心同族] = &ndcevents::MakeAllTogether;
  kinds[NDCActivity::百万钻石] = &ndcevents::MakeCarveDiamond;
  kinds[NDCActivity::最强训练师] = &ndcevents::MakeTrainerRank;
  NDCActivity::FillTrainRoadKinds(kinds);
}

// `kind` is the type a record must have before `answer` may be applied to it; RouteToKind does the
// comparison.
struct KindRoute {
  int32_t kind = 0;
  NDCActivity::KindAnswer answer;
};

// The answers that belong to one kind, by message id.
std::map<uint32_t, KindRoute>& KindRoutes() {
  static std::map<uint32_t, KindRoute> routes;
  return routes;
}

// Starts from an empty table, so routes added through SetKindAnswer are lost when this runs again.
void FillBuiltInRoutes() {
  auto& routes = KindRoutes();
  routes.clear();
  // These entries go in before FillTrainRoadRoutes is called. SetKindAnswer refills an empty
  // table, so a call to it from there on a still empty one would lead back into this function.
  for (PbID::MessageId id : {M::DynamicActivityMillionDiamondTakeGroupBonuse, M::DynamicActivityMillionDiamondTakeDiamond,
                             M::DynamicActivityMillionDiamondTeamMemCountChanged,
                             M::DynamicActivityMillionDiamondRateChanged})
    routes[PbID::ToUInt(id)] = KindRoute{NDCActivity::百万钻石, ndcevents::MillionDiamondAnswer(id)};
  NDCActivity::FillTrainRoadRoutes();
}

std::string InviteText(const NDCActivity::InviteNotice& notice) {
  // The team's size is shown as a fraction: 3 members give "3/" followed by kTeamSize.
  const std::string count = Qz::Format("{0}/{1}", notice.req().teammemcount(), NDCActivity::kTeamSize);
  // The sender's name is text a player chose, so it is escaped; otherwise tags in it would be read
  // as markup by the message box.
  return Localization::StrFormat(NDCActivity::kInviteText, engine::RichText::Escape(notice.req().sendername()), count);
}

}  // namespace

// --- Set-up ---

NDCActivity::NDCActivity() {
  // Filled just when empty, so kinds and routes registered before the controller was made are
  // kept.
  if (Kinds().empty()) FillBuiltInKinds();
  if (KindRoutes().empty()) FillBuiltInRoutes();
}

void NDCActivity::Register() {
  const engine::ComponentType* known = engine::ComponentRegistry::Find("NDCActivity");
  // Registering is skipped when the component is already known, which lets Register be called more
  // than once.
  if (!known || !known->registered) engine::ComponentRegistry::Register<NDCActivity>("NDCActivity");
  // Whether the open activities were asked since the role entered, and the
  // family battle's state as they told it: the next role asks again.
  RoleReset::Add("NDCActivity.entryFlags", RoleReset::Scope::Role, [] {
    ActivityGetOpenDatasByEnter = false;
    GuildBattleOpen = false;
  });
  // The same flags and the picture folder, put back whole when the process
  // starts over (a test).
  engine::RegisterStaticReset("NDCActivity", &NDCActivity::ResetStatics, [] {
    // Tells whether the statics are at their starting values. It has to test the same three fields
    // that ResetStatics clears; a new static belongs in both.
    return !ActivityGetOpenDatasByEnter && !GuildBattleOpen && ActivityPicPath.empty();
  });
  if (Kinds().empty()) FillBuiltInKinds();
  if (KindRoutes().empty()) FillBuiltInRoutes();
  HyperLinkManager::hooks.serverActivityId = [](int type) -> std::optional<int64_t> {
    const NDCActivity* controller = Instance();
    // Links name a kind, not an id, so the first record of that kind answers. Without a controller
    // or such a record the result is nullopt, which the caller can tell apart from a real id.
    const Record record = controller ? controller->FirstOfKind(type) : nullptr;
    if (!record) return std::nullopt;
    return record->id;
  };
}

NDCActivity* NDCActivity::Instance() {
  return dynamic_cast<NDCActivity*>(NetDataControllerManager::Singleton().GetModel(NDCType::NDCActivity));
}

void NDCActivity::ResetStatics() {
  ActivityGetOpenDatasByEnter = false;
  GuildBattleOpen = false;
  ActivityPicPath.clear();
}

void NDCActivity::Start() {
  NetDataController::Start();
  // Set at each start, because ResetStatics empties the path.
  ActivityPicPath = WindowHooks::PictureCacheFolder().string();
  using Handler = void (NDCActivity::*)(const Packet&);
  // Connects message ids with the members that read them. A route set with SetKindAnswer does not
  // receive packets by itself: a handler from this table has to decode the packet and call
  // RouteToKind.
  const std::pair<PbID::MessageId, Handler> table[] = {
      {M::ActivityOpen, &NDCActivity::DecodeTimelimitOpen},
      {M::ActivityClosed, &NDCActivity::DecodeTimelimitClose},
      {M::ActivityGetOpenDatas, &NDCActivity::DecodeTimelimitAll},
      {M::DynamicActivityLoginActivityDatas, &NDCActivity::RecLoginDynamicActivities},
      {M::DynamicActivityActivityGetNew, &NDCActivity::RecNewDynamicActivity},
      {M::DynamicActivityActivityGlobalStateChanged, &NDCActivity::RecDynamicGlobalStateChange},
      {M::DynamicActivityUserStateChanged, &NDCActivity::RecDynamicUserStateChange},
      {M::DynamicActivityActivityRemoved, &NDCActivity::RecDynamicActivityRemove},
      {M::DynamicActivityTaskStateChanged, &NDCActivity::RecActivityTaskStateChange},
      {M::DynamicActivitySubmitTask, &NDCActivity::RecSubmitActivityTask},
      {M::DynamicActivityActivityChanged, &NDCActivity::RecUpdateActivityData},
      {M::DynamicActivity7DayGoalScoreChanged, &NDCActivity::Rec7DayGoalScoreChanged},
      {M::DynamicActivity7DayTakeGoalBonuse, &NDCActivity::RecGetAchieveScoreReward},
      {M::DynamicActivity7DayBuySaleItem, &NDCActivity::Rec7DayBuySaleItem},
      {M::DynamicActivityFamilyUnitySubmitItem, &NDCActivity::FamilySubmitItem},
      {M::DramaicActivityFamilyUnityTakeAward, &NDCActivity::FamilyTakeAward},
      {M::DynamicActivityFamilyUnityGetUserInfo, &NDCActivity::GetFamilyInfo},
      {M::DynamicActivityMillionDiamondGetTeamInfo, &NDCActivity::GetActivityTeamInfo},
      {M::DynamicActivityMillionDiamondTakeGroupBonuse, &NDCActivity::RecTakeGroupBonuse},
      {M::DynamicActivityMillionDiamondInviteJoinTeam, &NDCActivity::RecActivityInviteJoinTeam_Repsonse},
      {M::DynamicActivityMillionDiamondBeInviteJoinedTeam, &NDCActivity::RecBeInviteJoinedTeam_Notify},
      {M::DynamicActivityMillionDiamondReplyJoinTeam, &NDCActivity::RecActivityReplyJoinTeam_Response},
      {M::DynamicActivityMillionDiamondTeamMemCountChanged, &NDCActivity::RecTeamMemCountChanged_Notify},
      {M::DynamicActivityMillionDiamondRateChanged, &NDCActivity::RecRateChanged_Notify},
      {M::DynamicActivityMillionDiamondTakeDiamond, &NDCActivity::RecTakenDiamond},
      // The draw and prayer answers.
      {M::DynamicActivityLumbroxReceived, &NDCActivity::RecLumbroxReceivedReward},
      {M::DynamicActivityLumbroxDraw, &NDCActivity::RecLumbroxDraw},
      {M::DynamicActivityLumbroxRefresh, &NDCActivity::RecLumbroxRefresh},
      {M::DynamicActivityLumbroxGetUserState, &NDCActivity::RecLumbroxGetUserState},
      {M::DynamicActivityKiraPraysSign, &NDCActivity::RecKiraPraysSign_Resp},
      {M::DynamicActivityKiraPraysTakeAward, &NDCActivity::RecKiraPraysTakeAward_Resp},
      {M::DynamicActivityTotalRechargeUserInfoChangeNotify,
       &NDCActivity::RecDynamicActivityTotalRechargeUserInfoChangeNotify},
      {M::DynamicActivityTotalRechargeTakeAward, &NDCActivity::RecDynamicActivityTotalRechargeTakeAward},
  };
  ClientNetManager::AppendCommands(_commands, kActivityGame, this, table);
  ClientNetManager::RegisterCommands(_commands);
}

void NDCActivity::OnDestroy() {
  NetDataController::OnDestroy();
  // Has to come before the clear below, since the list tells which commands to take back.
  ClientNetManager::UnRegisterCommands(_commands);
  _commands.clear();
  // The box answers for this controller only; it goes with it.
  if (MessageBox* box = inviteBox_.get()) box->CloseDialog();
  InviteReq.clear();
  IsShowInviteReqBox = false;
}

void NDCActivity::OnRoleLogout() {
  // The controller may outlive the role, so the next one must not see these invitations. With the
  // queue emptied first, a cancel callback run by closing the box would find nothing more to show.
  InviteReq.clear();
  if (MessageBox* box = inviteBox_.get()) box->CloseDialog();
  inviteBox_ = nullptr;
  shownInvite_.reset();
  IsShowInviteReqBox = false;
}

// --- The registry and the factory ---

NDCActivity::Record NDCActivity::FindDynamicActivity(int32_t id) const {
  // A plain scan that skips null entries. AddRecord keeps ids unique, so the first match is the
  // one record with that id.
  for (const auto& record : dynamicActivities)
    if (record && record->id == id) return record;
  return nullptr;
}

NDCActivity::Record NDCActivity::FirstOfKind(int32_t type) const {
  // First means first in the list: if 4 and 9 share a kind and 4 was added earlier, 4 is returned,
  // even after a newer definition has replaced it in place.
  for (const auto& record : dynamicActivities)
    if (record && record->type == type) return record;
  return nullptr;
}

void NDCActivity::RegisterKind(int32_t type, Factory make) {
  // The built-in kinds must go in before the new one. Otherwise the table would hold this single
  // entry, no longer count as empty, and the built-in kinds would stay missing.
  if (Kinds().empty()) FillBuiltInKinds();
  Kinds()[type] = std::move(make);
}

void NDCActivity::ResetKinds() {
  // Both fill functions clear their table first, so this drops whatever RegisterKind and
  // SetKindAnswer had added or replaced.
  FillBuiltInKinds();
  FillBuiltInRoutes();
}

NDCActivity::Record NDCActivity::MakeActivity(const Pb::DynamicActivity& definition) {
  if (Kinds().empty()) FillBuiltInKinds();
  const auto found = Kinds().find(definition.type());
  // An unknown kind and an empty factory both give null, and ApplyDefinitions then skips the
  // definition. Registering an empty factory therefore switches a kind off.
  if (found == Kinds().end() || !found->second) return nullptr;
  return found->second(definition);
}

void NDCActivity::SetKindAnswer(PbID::MessageId id, int32_t kind, KindAnswer answer) {
  // Filled first for the same reason as in RegisterKind: one route alone would make the table look
  // complete.
  if (KindRoutes().empty()) FillBuiltInRoutes();
  KindRoutes()[PbID::ToUInt(id)] = KindRoute{kind, std::move(answer)};
}

void NDCActivity::AddRecord(Record record) {
  // A record with a known id takes the old one's place, so the order stays: adding 9 to 4, 9, 6
  // swaps the middle one. Code still holding the old record keeps the outdated object. `record`
  // must not be null.
  for (auto& held : dynamicActivities)
    if (held && held->id == record->id) {
      held = std::move(record);
      return;
    }
  dynamicActivities.push_back(std::move(record));
}

// Shared by the login and the new-activity notice, which both carry definitions, global states and
// user states. The caller decides whether the list is emptied first.
template <class Notice>
void NDCActivity::ApplyDefinitions(const Notice& notice) {
  for (const Pb::DynamicActivity& definition : notice.activities()) {
    Record record = MakeActivity(definition);
    if (!record) continue;
    // A configuration that does not read would otherwise stop the whole
    // list at that record and leave the activities after it unregistered;
    // only the broken one is skipped.
    if (!record->configError.empty()) {
      Qz::Logger::LogError(Qz::Format("NDCActivity: activity {0} of kind {1} is skipped: {2}", definition.id(),
                                      definition.type(), record->configError));
      continue;
    }
    AddRecord(std::move(record));
  }
  // States come after every definition, so a notice may carry the states
  // of its own new activities.
  for (const Pb::DynamicActivityGlobalState& state : notice.globalstates())
    if (Record record = FindDynamicActivity(state.activityid())) record->UpdateGlobalState(state);
  for (const Pb::DynamicActivityUserState& state : notice.userstates()) {
    Record record = FindDynamicActivity(state.activityid());
    // Also the way out for activities skipped above: with no record, their states are ignored.
    if (!record) continue;
    record->UpdateUserState(state);
    // The record has taken its state by now; what follows reads the same bytes a second time as
    // recharge tiers, which makes sense for this kind alone.
    if (state.type() != kContinuousRechargeKind) continue;
    Pb::totalRechargeUserStateChange tiers;
    // Bytes that do not decode leave the tiers as they were rather than
    // stopping the list half-way.
    if (!tiers.ParseFromString(state.data())) {
      Qz::Logger::LogError(Qz::Format(
          "NDCActivity: the user state of activity {0} does not decode; the recharge tiers stay", state.activityid()));
      continue;
    }
    // Cleared after the bytes have decoded, and then filled anew: with tiers 1 and 3 held, a state
    // listing 1 and 2 leaves 1 and 2.
    TotalRechargeUserInfo_Dic.clear();
    for (const auto& [tier, info] : tiers.info()) TotalRechargeUserInfo_Dic[tier] = TotalRechargeUserInfo(info);
  }
}

// Applies an answer to its activity's record if the route, the record and its kind all fit. The
// message is passed as the protobuf base class, so the callback set for `id` must expect the type
// that the handler decoded. Callers get no result and go on to tell their views either way.
void NDCActivity::RouteToKind(PbID::MessageId id, int32_t activityId, const google::protobuf::Message& answer) {
  const auto route = KindRoutes().find(PbID::ToUInt(id));
  if (route == KindRoutes().end()) return;
  Record record = FindDynamicActivity(activityId);
  if (!record) return;
  // An activity id can name a record of another class, on which the kind's callback must not run,
  // so a mismatch is logged and dropped.
  if (record->type != route->second.kind) {
    Qz::Logger::LogError(Qz::Format("NDCActivity: {0} names activity {1} of kind {2}, not of kind {3}; not applied",
                                    PbID::ToUInt(id), activityId, record->type, route->second.kind));
    return;
  }
  if (route->second.answer) route->second.answer(*record, answer);
}

// The time-limited activities' handlers are in NDCActivitySchedule.cpp.

void NDCActivity::DropRow(const Packet& packet) {
  Qz::Logger::Log(Qz::Format("NDCActivity: {0} is not read yet; dropped", packet->opcode()));
}

// --- The dynamic-activity notices ---

void NDCActivity::RecLoginDynamicActivities(const Packet& packet) {
  const auto notice =
      Net::DecodeOrLog<Pb::DynamicActivity_LoginActivityDatas_Notify>(packet, "RecLoginDynamicActivities");
  if (!notice) return;
  // The login notice brings the whole list, so the old one goes. This happens after the decode, so
  // a packet that does not read leaves the current list in place.
  dynamicActivities.clear();
  ApplyDefinitions(*notice);
  UpdateView(kRecDynamicActivities);
  Messenger::Broadcast(GlobalEvent_Type::刷新同心结);
}

void NDCActivity::RecNewDynamicActivity(const Packet& packet) {
  const auto notice = Net::DecodeOrLog<Pb::DynamicActivity_ActivityGetNew_Notify>(packet, "RecNewDynamicActivity");
  if (!notice) return;
  // Nothing is cleared here: new ids are added at the end, and a definition with a known id
  // replaces its record.
  ApplyDefinitions(*notice);
  UpdateView(kInitDynamicActivity);
  Messenger::Broadcast(GlobalEvent_Type::刷新同心结);
}

void NDCActivity::RecDynamicGlobalStateChange(const Packet& packet) {
  const auto notice = Net::DecodeOrLog<Pb::DynamicActivity_ActivityGlobalStateChanged_Notify>(
      packet, "RecDynamicGlobalStateChange");
  if (!notice) return;
  for (const auto& state : notice->activitystate())
    if (Record record = FindDynamicActivity(state.activityid())) record->UpdateGlobalState(state);
  // Sent once after the whole loop, and also when none of the ids was known.
  UpdateView(kDynamicGlobalStateChange);
}

void NDCActivity::RecDynamicUserStateChange(const Packet& packet) {
  const auto notice =
      Net::DecodeOrLog<Pb::DynamicActivity_UserStateChanged_Notify>(packet, "RecDynamicUserStateChange");
  if (!notice) return;
  // Updates the record alone. The recharge tiers are not read from this notice;
  // RecDynamicActivityTotalRechargeUserInfoChangeNotify changes them.
  if (Record record = FindDynamicActivity(notice->userstate().activityid()))
    record->UpdateUserState(notice->userstate());
  Messenger::Broadcast(GlobalEvent_Type::刷新同心结);
}

void NDCActivity::RecDynamicActivityRemove(const Packet& packet) {
  const auto notice = Net::DecodeOrLog<Pb::DynamicActivity_ActivityRemoved_Notify>(packet, "RecDynamicActivityRemove");
  if (!notice) return;
  // An unknown id removes nothing, and null entries are swept out along the way. The view key is
  // the one used for new activities, so its receivers should reread the list rather than expect an
  // addition.
  for (int32_t id : notice->activityids())
    std::erase_if(dynamicActivities, [id](const Record& record) { return !record || record->id == id; });
  UpdateView(kInitDynamicActivity);
}

void NDCActivity::RecActivityTaskStateChange(const Packet& packet) {
  const auto notice =
      Net::DecodeOrLog<Pb::DynamicActivity_TaskStateChanged_Notify>(packet, "RecActivityTaskStateChange");
  if (!notice) return;
  // The record gets the whole notice, while the view is told just the activity id and has to read
  // the tasks from the record.
  if (Record record = FindDynamicActivity(notice->activityid())) record->UpdateActivityTaskState(*notice);
  UpdateView(kActivityTaskStateChange, notice->activityid());
}

void NDCActivity::RecSubmitActivityTask(const Packet& packet) {
  if (Refused(packet)) return;
  const auto response = Net::DecodeOrLog<Pb::DynamicActivity_SubmitTask_Response>(packet, "RecSubmitActivityTask");
  if (!response) return;
  // Both broadcasts go out whichever activity the task belongs to. The record is not touched here;
  // RecActivityTaskStateChange is what writes task states.
  Messenger::Broadcast(GlobalEvent_Type::红点_开服七日_目标能领取);
  Messenger::Broadcast(GlobalEvent_Type::百万钻石_任务目标能领取);
  UpdateView(kRecSubmitActivityTask, *response);
}

void NDCActivity::RecUpdateActivityData(const Packet& packet) {
  const auto notice = Net::DecodeOrLog<Pb::DynamicActivity_ActivityChanged_Notify>(packet, "RecUpdateActivityData");
  if (!notice) return;
  // Changes the existing record in place without going through the factory, so pointers to it stay
  // current. An id that is not in the list is ignored.
  if (Record record = FindDynamicActivity(notice->activity().id())) record->UpdateActivity(notice->activity());
}

void NDCActivity::SendSubmitActivityTask(int32_t activityId, int32_t taskId) {
  Pb::DynamicActivity_SubmitTask request;
  request.set_activityid(activityId);
  request.set_taskid(taskId);
  ClientNetManager::SendPB(kActivityGame, M::DynamicActivitySubmitTask, request);
}

// --- Million diamonds ---

void NDCActivity::GetActivityTeamInfo(const Packet& packet) {
  if (Refused(packet)) return;
  const auto response =
      Net::DecodeOrLog<Pb::DynamicActivity_MillionDiamond_GetTeamInfo_Response>(packet, "GetActivityTeamInfo");
  if (response) UpdateView(kUpdateCarveTeamMem, *response);
}

void NDCActivity::RecTakeGroupBonuse(const Packet& packet) {
  // A refused claim is shown as its code and changes nothing: marking the
  // group taken and telling the windows so would show a failed claim as a
  // success and lock the group's reward until the next login.
  if (Refused(packet)) return;
  const auto response =
      Net::DecodeOrLog<Pb::DynamicActivity_MillionDiamond_TakeGroupBonuse_Response>(packet, "RecTakeGroupBonuse");
  if (!response) return;
  // Applied before the broadcast and the view update, so a listener that checks for claimable
  // groups already sees this one as taken.
  RouteToKind(M::DynamicActivityMillionDiamondTakeGroupBonuse, response->activityid(), *response);
  Messenger::Broadcast(GlobalEvent_Type::百万钻石_群组目标能领取);
  UpdateView(kUpdateMillionDiamondGroupTaken, *response);
}

void NDCActivity::RecTakenDiamond(const Packet& packet) {
  if (Refused(packet)) return;
  const auto response =
      Net::DecodeOrLog<Pb::DynamicActivity_MillionDiamond_TakeDiamond_Response>(packet, "RecTakenDiamond");
  if (!response) return;
  RouteToKind(M::DynamicActivityMillionDiamondTakeDiamond, response->activityid(), *response);
  UpdateView(kRecTakenDiamondRepsonse, *response);
}

void NDCActivity::RecActivityInviteJoinTeam_Repsonse(const Packet& packet) {
  if (Refused(packet)) return;
  // The body is not decoded, because the view key carries no data: the arrival of an accepted
  // answer is the whole message.
  UpdateView(kRecActivityInviteJoinTeam_Repsonse);
}

void NDCActivity::RecBeInviteJoinedTeam_Notify(const Packet& packet) {
  if (Refused(packet)) return;
  const auto notice = Net::DecodeOrLog<InviteNotice>(packet, "RecBeInviteJoinedTeam_Notify");
  if (!notice) return;
  // The box may be up by the time the view hears of the invitation; the view gets the notice
  // itself and need not look into the queue.
  SetNewInviteReq(*notice);
  UpdateView(kRecBeInviteJoinedTeam_Response, *notice);
}

void NDCActivity::RecActivityReplyJoinTeam_Response(const Packet& packet) {
  if (Refused(packet)) return;
  UpdateView(kRecActivityReplyJoinTeam_Response);
}

void NDCActivity::RecTeamMemCountChanged_Notify(const Packet& packet) {
  if (Refused(packet)) return;
  const auto notice = Net::DecodeOrLog<Pb::DynamicActivity_MillionDiamond_TeamMemCountChanged_Notify>(
      packet, "RecTeamMemCountChanged_Notify");
  if (!notice) return;
  RouteToKind(M::DynamicActivityMillionDiamondTeamMemCountChanged, notice->activityid(), *notice);
  UpdateView(kRecTeamMemCountChanged_Notify);
}

void NDCActivity::RecRateChanged_Notify(const Packet& packet) {
  if (Refused(packet)) return;
  const auto notice =
      Net::DecodeOrLog<Pb::DynamicActivity_MillionDiamond_RateChanged_Notify>(packet, "RecRateChanged_Notify");
  if (!notice) return;
  RouteToKind(M::DynamicActivityMillionDiamondRateChanged, notice->activityid(), *notice);
  UpdateView(kRecRateChanged_Notify, notice->activityid());
}

// --- Invitations ---

void NDCActivity::SetNewInviteReq(const InviteNotice& notice) {
  // A box closed from outside (a scene change closes every box) no longer
  // holds the queue back.
  if (IsShowInviteReqBox && !inviteBox_) IsShowInviteReqBox = false;
  // Goes through the queue even when no box is up, so older ones come first: if A is still waiting
  // because no box could be shown, the arrival of B shows A and leaves B queued.
  InviteReq.push_back(notice);
  if (!IsShowInviteReqBox) ShowNextInviteReq();
}

void NDCActivity::ShowNextInviteReq() {
  if (InviteReq.empty()) return;
  WindowManager* manager = WindowManager::Instance().get();
  // The invitation is read from the front but stays in the queue until a box exists, so a failed
  // attempt loses nothing.
  MessageBox* box = manager ? manager->ShowMessageBox(std::string(), InviteText(InviteReq.front()),
                                                      MessageBox::ButtonType::MB_OKCANCEL)
                            : nullptr;
  // No box can be shown now: the invitation waits for the next one.
  if (!box) return;
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(this, &NDCActivity::OnInviteOk));
  box->SetButtonMessage(MessageBox::IDCANCEL, Dialog::ClickCallback(this, &NDCActivity::OnInviteCancel));
  inviteBox_ = box;
  // Kept apart from the queue because OnInviteOk needs the activity and sender ids after the entry
  // is gone. The move must come before the pop, which destroys the front entry.
  shownInvite_ = std::move(InviteReq.front());
  InviteReq.pop_front();
  IsShowInviteReqBox = true;
}

void NDCActivity::OnInviteOk() {
  // Empty when no invitation is on show, for example after OnRoleLogout; then no reply is sent.
  if (shownInvite_) {
    Pb::DynamicActivity_MillionDiamond_ReplyJoinTeam reply;
    reply.set_activityid(shownInvite_->activityid());
    reply.set_userid(shownInvite_->req().senderid());
    reply.set_isagree(true);
    ClientNetManager::SendPB(kActivityGame, M::DynamicActivityMillionDiamondReplyJoinTeam, reply);
  }
  // Shares the clean-up with the cancel button. It must follow the reply, since it resets
  // shownInvite_.
  OnInviteCancel();
}

// Sends nothing, so declining is not reported to the server from here.
void NDCActivity::OnInviteCancel() {
  shownInvite_.reset();
  inviteBox_ = nullptr;
  IsShowInviteReqBox = false;
  // Comes after the resets, because it may set the box, the invitation and the flag again for the
  // next in the queue; resetting later would erase them.
  ShowNextInviteReq();
}

// --- Continuous recharge ---

void NDCActivity::TotalRechargeUserInfo::FormPB(const Pb::totalRechargeUserInfo& message) {
  day = message.day();
  rechargeid = message.rechargeid();
  // Emptied first, so a reused object does not keep keys that the new message lacks.
  isTakeAward.clear();
  for (const auto& [key, taken] : message.istakeaward()) isTakeAward[key] = taken;
}

void NDCActivity::RecDynamicActivityTotalRechargeUserInfoChangeNotify(const Packet& packet) {
  if (Refused(packet)) return;
  const auto info = Net::DecodeOrLog<Pb::totalRechargeUserInfo>(packet,
                                                                "RecDynamicActivityTotalRechargeUserInfoChangeNotify");
  if (!info) return;
  // Replaces one tier by its id and leaves the others, unlike ApplyDefinitions, which rebuilds the
  // table. It is stored before the broadcast, so listeners read the new state.
  TotalRechargeUserInfo_Dic[info->rechargeid()] = TotalRechargeUserInfo(*info);
  Messenger::Broadcast(GlobalEvent_Type::连续充值_目标能领取);
  UpdateView(kTotalRechargeInfoView, *info);
}

void NDCActivity::RecDynamicActivityTotalRechargeTakeAward(const Packet& packet) {
  if (Refused(packet)) return;
  const auto response =
      Net::DecodeOrLog<Pb::totalRechargeTakeAward_Resp>(packet, "RecDynamicActivityTotalRechargeTakeAward");
  if (!response) return;
  // An answer without items opens no reward window, and neither does a missing hook; the view
  // below is told in both cases. The tier's taken marks are not changed here.
  if (!response->getitems().empty() && NDCBag::Hooks::RewardManager_SetReward)
    NDCBag::Hooks::RewardManager_SetReward(ExtendPB::ToOrderedPairs(
        response->getitems(), WireSpot::InBody(*packet), Pb::totalRechargeTakeAward_Resp::kGetItemsFieldNumber));
  UpdateView(kTotalRechargeTakeAwardView, *response);
}

void NDCActivity::SendDynamicActivityTotalRechargeTakeAward(const Pb::totalRechargeTakeAward& request) {
  ClientNetManager::SendPB(kActivityGame, M::DynamicActivityTotalRechargeTakeAward, request);
}

// --- What the HUD asks ---

std::vector<int32_t> NDCActivity::ContinuousRechargeIds(int32_t id) const {
  const Record record = FindDynamicActivity(id);
  // An unknown id or an activity of another kind gives an empty list, so the caller needs no check
  // of its own.
  return record && record->type == 连续充值 ? record->ClaimableParts() : std::vector<int32_t>{};
}

bool NDCActivity::CheckRechargeOrRed(int32_t id) const {
  const Record record = FindDynamicActivity(id);
  // The kind is compared first, so HasClaimable is asked of a matching record alone. This kind
  // passes 0, where CheckRechargeRedPoint passes the tier it was asked about.
  return record && record->type == 累积充值 && record->HasClaimable(0);
}

bool NDCActivity::CheckRechargeRedPoint(int32_t id, int32_t rechargeId) const {
  const Record record = FindDynamicActivity(id);
  // Asks about one tier, while ContinuousRechargeIds lists the claimable parts of the same kind.
  // An unknown activity answers false.
  return record && record->type == 连续充值 && record->HasClaimable(rechargeId);
}
