// The activity controller's part for the seven-day road (kind 3), the
// diamond princess draw (kind 12) and the prayer event (kind 13): their
// classes in the factory, the seven-day answers' routes to the record, and
// the handlers of 240201-240203 and 240514-240520.
//
// The seven-day answers change the record of their activity id when it is
// held and of kind 3 (the routing rule of every kind's answer), then
// broadcast and notify the views whatever the id. The draw answers keep no
// state here: the window applies them; a refused one shows its tip and never
// reaches the window. Prayer errors are dropped without
// a word, as the server sends them for a prayer it did not take.
#include "protocol/activity/NDCActivity.h"

#include "model/DiamondPrincessActivity.h"
#include "model/KirePraysActivity.h"
#include "model/TrainRoadActivity.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/PacketDecode.h"
#include "protocol/activity/lumbrox.pb.h"
#include "protocol/activity/prayer.pb.h"
#include "protocol/activity/seven_day.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "qz/Logger.h"
#include "ui/windows/WindowManager.h"

namespace {

namespace TR = PbID::Message;

std::string_view TrainRoadBody(const NDCActivity::Packet& packet) {
  const auto body = packet->Body();
  return {reinterpret_cast<const char*>(body.data()), body.size()};
}

}  // namespace

void NDCActivity::FillTrainRoadKinds(std::map<int32_t, Factory>& kinds) {
  kinds[七日狂欢] = [](const Pb::DynamicActivity& definition) {
    return std::make_shared<Model::TrainRoadActivity>(definition);
  };
  kinds[大胃王] = [](const Pb::DynamicActivity& definition) {
    return std::make_shared<Model::DiamondPrincessActivity>(definition);
  };
  kinds[基拉的祝福] = [](const Pb::DynamicActivity& definition) {
    return std::make_shared<Model::KirePraysActivity>(definition);
  };
}

void NDCActivity::FillTrainRoadRoutes() {
  SetKindAnswer(TR::DynamicActivity7DayBuySaleItem, 七日狂欢, [](Model::DynamicActivity& record, const auto& answer) {
    record.UpdateAcivitySaleItem(static_cast<const Pb::DynamicActivity_7Day_BuySaleItem_Response&>(answer));
  });
  SetKindAnswer(TR::DynamicActivity7DayTakeGoalBonuse, 七日狂欢, [](Model::DynamicActivity& record, const auto& answer) {
    const auto& taken = static_cast<const Pb::DynamicActivity_7Day_TakeGoalBonuse_Response&>(answer);
    static_cast<Model::TrainRoadActivity&>(record).AddTakeGoal(taken.score());
  });
  SetKindAnswer(TR::DynamicActivity7DayGoalScoreChanged, 七日狂欢,
                [](Model::DynamicActivity& record, const auto& answer) {
                  const auto& changed = static_cast<const Pb::DynamicActivity_7Day_GoalScoreChanged_Notify&>(answer);
                  static_cast<Model::TrainRoadActivity&>(record).score = changed.score();
                });
}

bool NDCActivity::CheckTrainRoadActivity(int32_t id) const {
  const auto* road = dynamic_cast<const Model::TrainRoadActivity*>(FindDynamicActivity(id).get());
  return road && road->CheckTrainRoadActivity();
}

// --- The seven-day road ---

void NDCActivity::Send7DayBuySaleItem(int32_t activityId, int32_t conIndex, int32_t moduleItemId, int32_t saleId) {
  Pb::DynamicActivity_7Day_BuySaleItem request;
  request.set_activityid(activityId);
  request.set_conindex(conIndex);
  request.set_moduleitemid(moduleItemId);
  request.set_saleid(saleId);
  ClientNetManager::SendPB(ClientType::Game, TR::DynamicActivity7DayBuySaleItem, request);
}

void NDCActivity::Rec7DayBuySaleItem(const Packet& packet) {
  if (Refused(packet)) return;
  const auto response = Net::DecodeOrLog<Pb::DynamicActivity_7Day_BuySaleItem_Response>(packet, "Rec7DayBuySaleItem");
  if (!response) return;
  RouteToKind(TR::DynamicActivity7DayBuySaleItem, response->activityid(), *response);
  UpdateView(kBuySaleItemResponse, *response);
}

void NDCActivity::RecGetAchieveScoreReward(const Packet& packet) {
  if (Refused(packet)) return;
  const auto response =
      Net::DecodeOrLog<Pb::DynamicActivity_7Day_TakeGoalBonuse_Response>(packet, "RecGetAchieveScoreReward");
  if (!response) return;
  RouteToKind(TR::DynamicActivity7DayTakeGoalBonuse, response->activityid(), *response);
  Messenger::Broadcast(GlobalEvent_Type::红点_开服七日_进度奖励能领取);
  UpdateView(kGetAchieveScoreReward, response->score());
}

void NDCActivity::Rec7DayGoalScoreChanged(const Packet& packet) {
  // Applied whatever the header's code says.
  const auto notice =
      Net::DecodeOrLog<Pb::DynamicActivity_7Day_GoalScoreChanged_Notify>(packet, "Rec7DayGoalScoreChanged");
  if (!notice) return;
  RouteToKind(TR::DynamicActivity7DayGoalScoreChanged, notice->activityid(), *notice);
  UpdateView(kUpdate7DayGoalScore);
}

// --- The diamond princess ---

void NDCActivity::RecLumbroxDraw(const Packet& packet) {
  if (Refused(packet)) return;
  const auto response = Net::DecodeOrLog<Pb::DynAct_LumbroxDrawRsp>(packet, "RecLumbroxDraw");
  if (!response) return;
  Model::DiamondPrincessActivity::DrawAnswer answer{
      *response, Model::DiamondPrincessActivity::PoolFromWire(TrainRoadBody(packet), {}, 2)};
  UpdateView(kLumbroxDrawRsp, answer);
}

void NDCActivity::RecLumbroxRefresh(const Packet& packet) {
  if (Refused(packet)) return;
  const auto response = Net::DecodeOrLog<Pb::DynAct_LumbroxRefreshRsp>(packet, "RecLumbroxRefresh");
  if (!response) return;
  Model::DiamondPrincessActivity::StateAnswer answer{
      response->lumbroxuserstate(), Model::DiamondPrincessActivity::PoolFromWire(TrainRoadBody(packet), {1}, 2)};
  UpdateView(kLumbroxRefreshRsp, answer);
}

void NDCActivity::RecLumbroxReceivedReward(const Packet& packet) {
  if (Refused(packet)) return;
  const auto response = Net::DecodeOrLog<Pb::DynAct_LumbroxReceivedRewardRsp>(packet, "RecLumbroxReceivedReward");
  if (response) UpdateView(kLumbroxReceivedRewardRsp, *response);
}

void NDCActivity::RecLumbroxGetUserState(const Packet& packet) {
  if (Refused(packet)) return;
  const auto response = Net::DecodeOrLog<Pb::DynAct_LumbroxGetUserStateRsp>(packet, "RecLumbroxGetUserState");
  if (!response) return;
  Model::DiamondPrincessActivity::StateAnswer answer{
      response->lumbroxuserstate(), Model::DiamondPrincessActivity::PoolFromWire(TrainRoadBody(packet), {1}, 2)};
  UpdateView(kLumbroxGetUserStateRsp, answer);
}

// --- The prayer ---

void NDCActivity::RecKiraPraysSign_Resp(const Packet& packet) {
  if (packet->errcode() != 0) return;
  const auto response = Net::DecodeOrLog<Pb::KiraPraysSign_Resp>(packet, "RecKiraPraysSign_Resp");
  if (response) UpdateView(kUpdateKiraPraysSign, *response);
}

void NDCActivity::RecKiraPraysTakeAward_Resp(const Packet& packet) {
  if (packet->errcode() != 0) return;
  const auto response = Net::DecodeOrLog<Pb::KiraPraysTakeAward_Resp>(packet, "RecKiraPraysTakeAward_Resp");
  if (response) UpdateView(kUpdateKiraPraysTakeAward, *response);
}
