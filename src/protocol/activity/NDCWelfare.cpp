/*
 * Sends the player's welfare claims, sign-ins and draws to the game server and turns the answers
 * into model changes and page notifications. Start binds the handlers to message ids and OnDestroy
 * takes them off again. A handler stops at a refusal or an undecodable body, then updates the
 * welfare model if the player has one, and tells the pages last, so that they read the new state.
 * Claim and sign-in items go to the reward display through a hook of NDCBag, while the two draw
 * answers carry theirs to the page.
 */
#include "protocol/activity/NDCWelfare.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "model/Gashapon.h"
#include "model/User.h"
#include "model/Welfare.h"
#include "net/ClientNetManager.h"
#include "net/NDCType.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/ExtendPB.h"
#include "protocol/activity/welfare.pb.h"
#include "protocol/common/NDCBag.h"
#include "protocol/ids/ActivityIds.h"
#include "tables/ActivityTables.h"
#include "ui/windows/WindowManager.h"

namespace {

// Requests and handler registration share this one connection, so an answer comes in where its
// handler listens.
constexpr ClientType kWelfareClient = ClientType::Game;

// Null both without a current player and while the player has no welfare state yet. The handlers
// then skip the model but still tell the pages.
Model::Welfare* WelfareOfMe() { return Model::User::Me ? Model::User::Me->m_WelfareData.get() : nullptr; }

// The granted items, map field `field` of the packet's body, in the order
// the server sent them: the reward window lists them as given.
void ShowWelfareItems(const google::protobuf::Map<int32_t, int64_t>& items, const NDCWelfare::Packet& packet,
                      int field) {
  // The hook may be unset, and then the items are not shown. The pairs are built from the raw body
  // because a protobuf map has no defined iteration order.
  if (NDCBag::Hooks::RewardManager_SetReward)
    NDCBag::Hooks::RewardManager_SetReward(ExtendPB::ToOrderedPairs(items, WireSpot::InBody(*packet), field));
}

}  // namespace

// Registers only when the name is unknown or its entry is not marked registered, so a class
// already registered under the name is left alone.
void NDCWelfare::Register() {
  const engine::ComponentType* known = engine::ComponentRegistry::Find(kClassName);
  if (!known || !known->registered) engine::ComponentRegistry::Register<NDCWelfare>(kClassName);
}

// Null when the manager holds no controller of this type, since the cast passes a null on and
// gives null for a foreign class.
NDCWelfare* NDCWelfare::Instance() {
  return dynamic_cast<NDCWelfare*>(NetDataControllerManager::Singleton().GetModel(NDCType::NDCWelfare));
}

// Fills `commands` from the table first and registers it afterwards. OnDestroy hands the same list
// back, so its entries must stay as they are in between.
void NDCWelfare::Start() {
  NetDataController::Start();
  namespace M = PbID::Message;
  using Handler = void (NDCWelfare::*)(const Packet&);
  // A request's id is also the id of its answer: SendReward sends RequestActivityWelFare and
  // RecActivityWelFare handles it. The last two rows are notices that no method here asks for.
  const std::pair<PbID::MessageId, Handler> table[] = {
      {M::RequestActivityOnlineDraw, &NDCWelfare::RecOnlineDraw},
      {M::RequestActivityWelFareForTuneCat, &NDCWelfare::RecForTuneCat},
      {M::RequestActivityWeFareSignIn, &NDCWelfare::RecActivityWeFareSignIn},
      {M::RequestActivityWelFare, &NDCWelfare::RecActivityWelFare},
      {M::WelFareDataRefresh, &NDCWelfare::RecWelFareDataRefresh},
      {M::WelFareGashaponChangeNotify, &NDCWelfare::RecWelFareGashaponRefresh},
  };
  ClientNetManager::AppendCommands(commands, kWelfareClient, this, table);
  ClientNetManager::RegisterCommands(commands);
}

void NDCWelfare::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
}

// The answer comes back as the same message type, with the reward type and id that
// RecActivityWelFare needs to find the entry to mark.
void NDCWelfare::SendReward(const Pb::RequestReward& request) {
  ClientNetManager::SendPB(kWelfareClient, PbID::Message::RequestActivityWelFare, request);
}

void NDCWelfare::SendSignIn(const Pb::RequestSignIn& request) {
  ClientNetManager::SendPB(kWelfareClient, PbID::Message::RequestActivityWeFareSignIn, request);
}

void NDCWelfare::SendTuneCat(const Pb::RequestForTuneCat& request) {
  ClientNetManager::SendPB(kWelfareClient, PbID::Message::RequestActivityWelFareForTuneCat, request);
}

void NDCWelfare::SendOnlineChoujiang(const Pb::OnlineDrawReward& request) {
  ClientNetManager::SendPB(kWelfareClient, PbID::Message::RequestActivityOnlineDraw, request);
}

// Takes the wheel draw's answer: the model and its red point change first, then the page gets the
// message together with its ordered prizes.
void NDCWelfare::RecOnlineDraw(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) {
    UpdateView(kRecOnlineDrawfault, static_cast<uint32_t>(packet->errcode()));
    return;
  }
  const auto answer = Net::DecodeOrLog<Pb::OnlineDrawReward>(packet, "RecOnlineDraw");
  if (!answer) return;
  if (Model::Welfare* welfare = WelfareOfMe()) {
    welfare->onlineDrawReward.UpdateData(*answer);
    welfare->UpdateOnlineRewardRPP();
  }
  // The decoded answer is local to this call, so the page gets a shared copy that it may keep for
  // as long as its animation needs.
  auto heard = std::make_shared<OnlineDrawAnswer>();
  heard->response = std::make_shared<Pb::OnlineDrawReward>(*answer);
  heard->items =
      ExtendPB::ToOrderedPairs(answer->items(), WireSpot::InBody(*packet), Pb::OnlineDrawReward::kItemsFieldNumber);
  UpdateView(kRecOnlineDraw, heard);
}

void NDCWelfare::RecForTuneCat(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  const auto answer = Net::DecodeOrLog<Pb::ResponseForTuneCat>(packet, "RecForTuneCat");
  if (!answer) return;
  if (Model::Welfare* welfare = WelfareOfMe()) {
    // Guard: an answer without its cat record leaves the cat state as it was.
    if (answer->has_fortunecatdata()) welfare->forTuneCatData.UpdateData(answer->fortunecatdata());
    // Runs even when the answer had no cat record; the red point then comes out of the state
    // already held.
    welfare->UpdateForTuneCatRPP();
  }
  auto heard = std::make_shared<ForTuneCatAnswer>();
  heard->response = std::make_shared<Pb::ResponseForTuneCat>(*answer);
  heard->items =
      ExtendPB::ToOrderedPairs(answer->items(), WireSpot::InBody(*packet), Pb::ResponseForTuneCat::kItemsFieldNumber);
  UpdateView(kRecForTuneCat, heard);
}

// Serves both the daily sign-in and the total sign-in reward, which share one message and differ
// only in its type.
void NDCWelfare::RecActivityWeFareSignIn(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  const auto answer = Net::DecodeOrLog<Pb::ResponseSignData>(packet, "RecActivityWeFareSignIn");
  if (!answer) return;
  // The items first: a reward window opened now still sees the old calendar.
  ShowWelfareItems(answer->items(), packet, Pb::ResponseSignData::kItemsFieldNumber);
  if (Model::Welfare* welfare = WelfareOfMe()) {
    // Guard: an answer without its calendar leaves the calendar as it was.
    if (answer->has_signdata()) welfare->signInData.UpdateData(answer->signdata());
    welfare->UpdateSignInRPP();
    welfare->UpdateSignRewardPP();
  }
  // Type 3 goes to "RecTotalSignInReward", and any other value, 1 for example, to
  // "RecWeFareSignIn". Both keys carry the same payload type, which lets one expression choose
  // between them.
  UpdateView(answer->type() == 3 ? kRecTotalSignInReward : kRecWeFareSignIn,
             std::make_shared<Pb::ResponseSignData>(*answer));
}

// Marks a claimed reward as taken, recomputes the red point of that reward type alone, then shows
// the items and tells the page.
void NDCWelfare::RecActivityWelFare(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  const auto answer = Net::DecodeOrLog<Pb::RequestReward>(packet, "RecActivityWelFare");
  if (!answer) return;
  if (Model::Welfare* welfare = WelfareOfMe()) {
    // Grade, power and gashapon rewards are marked one by one under their id: a Power answer with
    // id 4 sets SuperAbilityData[4] to true and leaves the other ids alone.
    switch (answer->ntype()) {
      case Config::ActivityReward::UpdateGrade:
        welfare->UpgradeData[answer->id()] = true;
        welfare->UpdateGradeRP();
        break;
      case Config::ActivityReward::Power:
        welfare->SuperAbilityData[answer->id()] = true;
        welfare->UpdatePowerRP();
        break;
      case Config::ActivityReward::WeekAward:
        // The week award, like the midnight one below, has a single state instead of one per id,
        // and takes the value the server sends rather than a fixed true.
        welfare->MondayWelFareData = answer->bstate();
        welfare->UpdateMondayRP();
        break;
      case Config::ActivityReward::MidNight:
        welfare->NightWelFareData = answer->bstate();
        welfare->UpdateNightRP();
        break;
      case Config::ActivityReward::Gashapon:
        welfare->GashaponData[answer->id()] = true;
        welfare->UpdateGashaponRP();
        break;
      // A type not listed changes nothing in the model, yet its items are still shown and the page
      // still hears of the answer.
      default:
        break;
    }
  }
  // Unlike in the sign-in handler, the items come after the model here, so a reward window opened
  // now already finds the reward marked.
  ShowWelfareItems(answer->items(), packet, Pb::RequestReward::kItemsFieldNumber);
  UpdateView(kRecActivityWelFare, std::make_shared<Pb::RequestReward>(*answer));
}

// Takes the server's full welfare record. It does not go through WelfareOfMe, because it must tell
// a missing player, where nothing is stored, from a player without welfare state, where the state
// is created.
void NDCWelfare::RecWelFareDataRefresh(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  const auto record = Net::DecodeOrLog<Pb::WelFareData>(packet, "RecWelFareDataRefresh");
  if (!record) return;
  if (Model::User::Me) {
    // Guard: a record that comes before the role's welfare state starts it.
    if (!Model::User::Me->m_WelfareData) Model::User::Me->m_WelfareData = std::make_shared<Model::Welfare>();
    Model::User::Me->m_WelfareData->UpdateData(*record);
  }
  // Carries no payload, so a page that hears it has to read the model, which is why the update
  // comes before.
  UpdateView(kRecRefreshWelfare);
}

void NDCWelfare::RecWelFareGashaponRefresh(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  const auto record = Net::DecodeOrLog<Pb::WelGashaponData>(packet, "RecWelFareGashaponRefresh");
  if (!record) return;
  // The pointer is to a local record that ends with this handler.
  if (Model::Welfare* welfare = WelfareOfMe()) welfare->UpdateGashapon(&*record);
  UpdateView(kRecWelFareGashaponRefresh);
}
