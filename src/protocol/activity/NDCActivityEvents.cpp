/*
 * Builds the records of the all-together, million-diamond and trainer ranking activities, and
 * applies server answers to held records. Two paths lead to a record: the million-diamond
 * reactions are handed out as functions and receive the record from their caller, while the three
 * family unity handlers look it up themselves by id. Those handlers run in one order: refusal
 * check, decoding, record update, then view and broadcast, so listeners find the record already
 * changed. The two query methods pass the controller's registry to the model classes, which work
 * out the result.
 */
#include "protocol/activity/NDCActivityEvents.h"

#include "model/AllTogetherActivity.h"
#include "model/CarveDiamondActivity.h"
#include "model/TrainerRankActivity.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/PacketDecode.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/family/family_unity.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "qz/Logger.h"
#include "ui/windows/WindowManager.h"

namespace ndcevents {

namespace {
namespace M = PbID::Message;

// The view owns no bytes, so it must not outlive the packet's body.
std::string_view EventsBody(const NDCActivity::Packet& packet) {
  const auto body = packet->Body();
  return {reinterpret_cast<const char*>(body.data()), body.size()};
}

}  // namespace

// Matches NDCActivity::Factory, as do the two makers below, so it can be given to RegisterKind
// directly.
NDCActivity::Record MakeAllTogether(const Pb::DynamicActivity& definition) {
  return std::make_shared<Model::AllTogetherActivity>(definition);
}

NDCActivity::Record MakeCarveDiamond(const Pb::DynamicActivity& definition) {
  return std::make_shared<Model::CarveDiamondActivity>(definition);
}

NDCActivity::Record MakeTrainerRank(const Pb::DynamicActivity& definition) {
  return std::make_shared<Model::TrainerRankActivity>(definition);
}

// The id alone decides which message type a reaction casts to, without a check at run time. A
// reaction must therefore be registered under the same id it was requested with.
NDCActivity::KindAnswer MillionDiamondAnswer(PbID::MessageId id) {
  using Carve = Model::CarveDiamondActivity;
  if (id == M::DynamicActivityMillionDiamondTakeGroupBonuse)
    return [](Model::DynamicActivity& record, const google::protobuf::Message& answer) {
      auto& taken = static_cast<const Pb::DynamicActivity_MillionDiamond_TakeGroupBonuse_Response&>(answer);
      // A record of another class, such as the plain base, gives null here and is left unchanged.
      if (auto* carve = dynamic_cast<Carve*>(&record)) carve->UpdateGroupTakenState(taken.conindex());
    };
  if (id == M::DynamicActivityMillionDiamondTakeDiamond)
    return [](Model::DynamicActivity& record, const google::protobuf::Message&) {
      // The answer's arrival is itself the news, so the message is not read.
      if (auto* carve = dynamic_cast<Carve*>(&record)) carve->isTakenDiamond = true;
    };
  if (id == M::DynamicActivityMillionDiamondTeamMemCountChanged)
    return [](Model::DynamicActivity& record, const google::protobuf::Message& answer) {
      auto& count = static_cast<const Pb::DynamicActivity_MillionDiamond_TeamMemCountChanged_Notify&>(answer);
      if (auto* carve = dynamic_cast<Carve*>(&record)) carve->teamMemCount = count.teammemcount();
    };
  if (id == M::DynamicActivityMillionDiamondRateChanged)
    return [](Model::DynamicActivity& record, const google::protobuf::Message& answer) {
      auto& rate = static_cast<const Pb::DynamicActivity_MillionDiamond_RateChanged_Notify&>(answer);
      if (auto* carve = dynamic_cast<Carve*>(&record)) carve->UpdateRate(rate);
    };
  // Any other id gives an empty function; calling one throws std::bad_function_call, so test it
  // first.
  return nullptr;
}

}  // namespace ndcevents

// --- What the HUD asks of these kinds ---

bool NDCActivity::CheckAllTogetherActivity(int32_t id) const {
  return Model::AllTogetherActivity::CheckAllTogetherActivity(id, &dynamicActivities);
}

bool NDCActivity::GetCarveDiamondActivityOrRed(int32_t id) const {
  return Model::CarveDiamondActivity::GetCarveDiamondActivityOrRed(id, &dynamicActivities);
}

// --- Family unity ---

void NDCActivity::FamilySubmitItem(const Packet& packet) {
  if (Refused(packet)) return;
  const auto response = Net::DecodeOrLog<Pb::FamilyUnitySubmitItem_Resp>(packet, "FamilySubmitItem");
  if (!response) return;
  // An id that is not held skips only this block; the view and the broadcast still follow.
  if (Record record = FindDynamicActivity(response->activityid())) {
    record->UpdateUnitySubmitItem(*response);
    if (auto* together = dynamic_cast<Model::AllTogetherActivity*>(record.get()))
      together->FamilyItemsFromWire(ndcevents::EventsBody(packet), {}, 3);
  }
  UpdateView(kUpdateUnitySubmitItemWin);
  Messenger::Broadcast(GlobalEvent_Type::刷新同心结);
}

void NDCActivity::FamilyTakeAward(const Packet& packet) {
  // The answer names no activity: it belongs to the oldest request waiting,
  // refused or not.
  const std::optional<int32_t> pending = Model::AllTogetherActivity::TakePending();
  // The pending entry must be taken before this return. With requests waiting for activities 7 and
  // 9, a refusal of the first that left 7 queued would credit the next answer to 7 instead of 9.
  if (Refused(packet)) return;
  const auto response = Net::DecodeOrLog<Pb::FamilyUnityAward_Resp>(packet, "FamilyTakeAward");
  if (!response) return;
  // Tests whether a request was pending, not its value, so a pending id of 0 still counts. Only
  // with none pending is the response's userid looked up.
  const int64_t owner = pending ? *pending : response->userid();
  if (Record record = FindDynamicActivity(static_cast<int32_t>(owner))) record->UpdateUnityTakeAward(*response);
  else
    Qz::Logger::Log(Qz::Format("NDCActivity: the box answer names no held activity ({0}); not applied", owner));
  Messenger::Broadcast(GlobalEvent_Type::红点_同心结_进度奖励能领取);
  UpdateView(kUpdateUnityTakeAwardWin);
}

void NDCActivity::GetFamilyInfo(const Packet& packet) {
  if (Refused(packet)) return;
  const auto response = Net::DecodeOrLog<Pb::GetFamilyUnityInfo_Res>(packet, "GetFamilyInfo");
  if (!response) return;
  if (Record record = FindDynamicActivity(response->activityid())) {
    record->UpdateFamilyUnityInfo(*response);
    // Needs the raw body besides the decoded response, and runs after the record's own update.
    if (auto* together = dynamic_cast<Model::AllTogetherActivity*>(record.get()))
      together->FamilyItemsFromWire(ndcevents::EventsBody(packet), {3}, 1);
  }
  UpdateView(kUpdateFamilyUnityInfoWin);
  Messenger::Broadcast(GlobalEvent_Type::刷新同心结);
}
