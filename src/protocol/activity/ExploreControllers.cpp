/*
 * Turns the server's exploration and air-drop packets into data changes, view updates and reward
 * windows, and sends the matching requests. Sending changes no local state; the handlers do that
 * once the answer has arrived. A typical handler checks for a refusal, decodes, changes the data,
 * refreshes the red points and then tells the views or shows the reward. NDCProbe writes into the
 * role's exploration record, while NDCAirDrop keeps its state in its own fields. Start registers
 * the handlers and hooks, and OnDestroy has to take the same ones back.
 */
#include "protocol/activity/ExploreControllers.h"

#include "engine/core/ComponentRegistry.h"
#include "model/Explore.h"
#include "model/User.h"
#include "net/ClientNetManager.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "net/PacketDecode.h"
#include "protocol/ExtendPB.h"
#include "protocol/PbID.h"
#include "protocol/activity/activity_records.pb.h"
#include "protocol/activity/airdrop.pb.h"
#include "protocol/activity/explore.pb.h"
#include "protocol/common/NDCBag.h"
#include "protocol/common/test.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/social/NDCSocial.h"
#include "qz/Logger.h"
#include "qz/ServerNumbers.h"
#include "tables/ActivityTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowManager.h"

namespace {
constexpr ClientType kGame = ClientType::Game;
constexpr const char* kNoUserData = "user数据出错！";

// Guard: the handlers below skip their model step when the role or its
// exploration half is not there yet; the view and the reward still follow
// (a postcard unlock or stage claim without the postcard half is dropped
// with its error line instead).
Model::Explore* Explore() { return Model::User::Me ? Model::User::Me->m_ExploreData.get() : nullptr; }

// The granted items, map field `field` of the packet's body, in the order
// the server sent them: the reward window lists them as given.
NDCProbe::Items ItemsAsSent(const google::protobuf::Map<int32_t, int64_t>& items, const NDCProbe::Packet& packet,
                            int field) {
  // Protobuf promises no iteration order for a map, so the order is read again from the raw body
  // under `field`. That number must belong to the same map as `items`. Entries sent as 30, then 10
  // are listed as 30, then 10. The packet is dereferenced and must not be null.
  return ExtendPB::ToOrderedPairs(items, WireSpot::InBody(*packet), field);
}

void ShowReward(const NDCProbe::Items& items) {
  if (NDCBag::Hooks::RewardManager_SetReward) NDCBag::Hooks::RewardManager_SetReward(items);
}
}  // namespace

// --- NDCProbe ---------------------------------------------------------------------

void NDCProbe::Register() { engine::ComponentRegistry::Register<NDCProbe>("NDCProbe"); }

// Null when the manager has no controller for this type, since dynamic_cast passes null through
// and turns a wrong type into null. Callers have to test it.
NDCProbe* NDCProbe::Instance() {
  return dynamic_cast<NDCProbe*>(NetDataControllerManager::Singleton().GetModel(NDCType::NDCProbe));
}

void NDCProbe::Start() {
  NetDataController::Start();
  namespace M = PbID::Message;
  using Handler = void (NDCProbe::*)(const Packet&);
  // Pairs a message id with the member that reads it; an answer without a row here has no handler
  // in this class.
  const std::pair<PbID::MessageId, Handler> table[] = {
      {M::ProbeBuyChestCount, &NDCProbe::OnProbeBuyChestCount_Response},
      {M::ProbeChestCollectAwardNotify, &NDCProbe::OnProbeChestCollectAward_Notify},
      {M::ProbeLookClues, &NDCProbe::OnProbeLookClues_Response},
      {M::ProbeOpenChest, &NDCProbe::OnProbeOpenChest_Response},
      {M::ProbePostcardCollectAwardNotify, &NDCProbe::OnProbePostcardCollectAward_Notify},
      {M::ProbeSharePostcard, &NDCProbe::OnPorbeSharePostcard_Response},
      {M::ProbeUnlockPostcard, &NDCProbe::OnProbeUnlockPostcard_Response},
      {M::ProbeGetTotleAward, &NDCProbe::OnProbeGetTotleAward_Response},
  };
  // The rows are bound to `this` and kept in _commandList, because OnDestroy needs the same list
  // to unregister them.
  ClientNetManager::AppendCommands(_commandList, kGame, this, table);
  ClientNetManager::RegisterCommands(_commandList);
}

void NDCProbe::OnDestroy() {
  NetDataController::OnDestroy();
  // The callback held here captures `this`, so a preview closing after the controller is gone
  // would otherwise call into a dead object.
  listener_.RemoveAllListener();
  ClientNetManager::UnRegisterCommands(_commandList);
}

// Asks and changes nothing: the postcard enters the record in OnProbeUnlockPostcard_Response, so a
// refused unlock leaves nothing to undo. The other senders work the same way.
void NDCProbe::ProbeUnlockPostcard(int32_t postcardId) {
  Pb::ProbeUnlockPostcard request;
  request.set_postcardid(postcardId);
  ClientNetManager::SendPB(kGame, PbID::Message::ProbeUnlockPostcard, request);
}

void NDCProbe::ProbeSharePostcard(int32_t postcardId) {
  Pb::ProbeSharePostcard request;
  request.set_postcardid(postcardId);
  ClientNetManager::SendPB(kGame, PbID::Message::ProbeSharePostcard, request);
}

void NDCProbe::ProbeOpenChest(int32_t chestId) {
  Pb::ProbeOpenChest request;
  request.set_chestid(chestId);
  ClientNetManager::SendPB(kGame, PbID::Message::ProbeOpenChest, request);
}

void NDCProbe::ProbeLookClues(int32_t chestId) {
  Pb::ProbeLookClues request;
  request.set_chestid(chestId);
  ClientNetManager::SendPB(kGame, PbID::Message::ProbeLookClues, request);
}

void NDCProbe::ProbeBuyChestCount(int32_t count) {
  Pb::ProbeBuyChestCount request;
  request.set_buycount(count);
  ClientNetManager::SendPB(kGame, PbID::Message::ProbeBuyChestCount, request);
}

// `type` is kPostcardStage (1) or kChestStage (2), the values the answer's type is compared with.
// The message is called ProbeTotalAward but travels under the id ProbeGetTotleAward, which the
// handler table uses too.
void NDCProbe::ProbeTotalAward(int32_t type, int32_t stage) {
  Pb::ProbeTotalAward request;
  request.set_type(type);
  request.set_stage(stage);
  ClientNetManager::SendPB(kGame, PbID::Message::ProbeGetTotleAward, request);
}

void NDCProbe::ProbeErrCode(uint32_t errcode) {
  if (errcode == 0) return;
  if (WindowManager* manager = WindowManager::Instance().get()) manager->ShowTip(errcode, 2);
}

void NDCProbe::OnProbeBuyChestCount_Response(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::ProbeBuyChestCount_Response>(packet, "OnProbeBuyChestCount_Response");
  if (!response) return;
  // The count stored is the server's own figure, not a local sum, so a repeated answer cannot
  // count a purchase twice.
  if (Model::Explore* explore = Explore(); explore && explore->chestInfo) {
    explore->chestInfo->BuySurplusCount = response->buysurpluscount();
    explore->UpdateChestRP();
  }
  // `response` is local to this handler, so the views get a shared copy; its type has to match the
  // payload declared with kAddChanceView.
  UpdateView(kAddChanceView, std::make_shared<Pb::ProbeBuyChestCount_Response>(*response));
}

void NDCProbe::OnProbeChestCollectAward_Notify(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  const auto notice = Net::DecodeOrLog<Pb::ProbeChestCollectAward_Notify>(packet, "OnProbeChestCollectAward_Notify");
  if (!notice) return;
  ShowReward(ItemsAsSent(notice->getitems(), packet, Pb::ProbeChestCollectAward_Notify::kGetItemsFieldNumber));
}

void NDCProbe::OnProbeLookClues_Response(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::ProbeLookClues_Response>(packet, "OnProbeLookClues_Response");
  if (!response) return;
  // try_emplace writes 1 when the chest has no entry and leaves an existing one alone. Chest 7
  // goes to 1 on a clue and to 2 when opened; a clue answer after that keeps the 2, where a plain
  // assignment would put it back to 1.
  if (Model::Explore* explore = Explore(); explore && explore->chestInfo)
    explore->chestInfo->AlreadyOpList.try_emplace(response->chestid(), 1);  // an opened chest stays opened
  UpdateView(kLookCluesView, std::make_shared<Pb::ProbeLookClues_Response>(*response));
}

void NDCProbe::OnProbeOpenChest_Response(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::ProbeOpenChest_Response>(packet, "OnProbeOpenChest_Response");
  if (!response) return;
  if (Model::Explore* explore = Explore(); explore && explore->chestInfo) {
    Model::ChestInfo& chests = *explore->chestInfo;
    // Overwrites a 1 left by a clue, so the opened state wins whichever answer came first.
    chests.AlreadyOpList[response->chestid()] = 2;
    chests.BuySurplusCount = response->buysurpluscount();
    chests.FreeOpenCount = response->freeopencount();
    chests.LastFreeOpenTime = response->lastfreeopentime();
    explore->UpdateChestRP();
  }
  ShowReward(ItemsAsSent(response->getitems(), packet, Pb::ProbeOpenChest_Response::kGetItemsFieldNumber));
}

void NDCProbe::OnProbePostcardCollectAward_Notify(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  const auto notice =
      Net::DecodeOrLog<Pb::ProbePostcardCollectAward_Notify>(packet, "OnProbePostcardCollectAward_Notify");
  if (!notice) return;
  // The newest collection's reward is the one shown when the preview closes.
  items_ = ItemsAsSent(notice->getitems(), packet, Pb::ProbePostcardCollectAward_Notify::kGetItemsFieldNumber);
  // Dropping the earlier listener first leaves one callback however many notices arrive. With two
  // notices before one close, the second notice's items are shown once and the first's are not
  // shown.
  listener_.RemoveAllListener();
  listener_.AddListener(kPreviewCloseEvent, Messenger::Callback<>([this] { DelayShowReward(); }));
}

void NDCProbe::DelayShowReward() {
  // Shown once: a later preview close without a new notice shows nothing.
  listener_.RemoveAllListener();
  if (items_.empty()) return;
  // The items leave the member before the window is asked for. If showing it led to a new notice
  // being stored, clearing afterwards would wipe that newer reward.
  const Items shown = std::move(items_);
  items_.clear();
  ShowReward(shown);
}

void NDCProbe::OnPorbeSharePostcard_Response(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::PorbeSharePostcard_Response>(packet, "OnPorbeSharePostcard_Response");
  if (!response) return;
  if (Model::Explore* explore = Explore(); explore && explore->postcardInfo)
    explore->postcardInfo->LastShareAwardTime = response->lastshareawardtime();
  UpdateView(kShareView, std::make_shared<Pb::PorbeSharePostcard_Response>(*response));
}

void NDCProbe::OnProbeUnlockPostcard_Response(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::ProbeUnlockPostcard_Response>(packet, "OnProbeUnlockPostcard_Response");
  if (!response) return;
  Model::Explore* explore = Explore();
  // Returning here also keeps the view from announcing an unlock that the record does not hold.
  if (!explore || !explore->postcardInfo) {
    Qz::Logger::LogError(kNoUserData);
    return;
  }
  explore->postcardInfo->AddUnLockID(response->postcardid());
  explore->postcardInfo->LastUnlockTime = response->lastunlocktime();
  explore->postcardInfo->TodayUnlockCount = response->todayunlockcount();
  // The id, time and today's count are stored first, so red points or a view worked out from the
  // record see the new postcard.
  explore->UpdatePostcardRP();
  UpdateView(kUnlockView, std::make_shared<Pb::ProbeUnlockPostcard_Response>(*response));
}

void NDCProbe::OnProbeGetTotleAward_Response(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::ProbeTotalAward_Response>(packet, "OnProbeGetTotleAward_Response");
  if (!response) return;
  Model::Explore* explore = Explore();
  // The postcard half is required for chest claims as well, so without it those end here too, with
  // no view update and no reward window.
  if (!explore || !explore->postcardInfo) {
    Qz::Logger::LogError(kNoUserData);
    return;
  }
  // The answer's type picks the half to update: type 2 with stage 3 calls UpdateStage(3) on the
  // chests, type 1 with stage 3 on the postcards. A type that is neither changes no stage, yet the
  // view and the reward below still follow.
  if (response->type() == kChestStage) {
    if (explore->chestInfo) {
      explore->chestInfo->UpdateStage(response->stage());
      explore->UpdateChestRP();
    }
  } else if (response->type() == kPostcardStage) {
    explore->postcardInfo->UpdateStage(response->stage());
    explore->UpdatePostcardRP();
  }
  UpdateView(kTotalAwardView, std::make_shared<Pb::ProbeTotalAward_Response>(*response));
  ShowReward(ItemsAsSent(response->getitems(), packet, Pb::ProbeTotalAward_Response::kGetItemsFieldNumber));
}

// --- NDCAirDrop ---------------------------------------------------------------------

void NDCAirDrop::Register() { engine::ComponentRegistry::Register<NDCAirDrop>("NDCAirDrop"); }

NDCAirDrop* NDCAirDrop::Instance() {
  return dynamic_cast<NDCAirDrop*>(NetDataControllerManager::Singleton().GetModel(NDCType::NDCAirDrop));
}

void NDCAirDrop::Start() {
  NetDataController::Start();
  namespace M = PbID::Message;
  using Handler = void (NDCAirDrop::*)(const Packet&);
  const std::pair<PbID::MessageId, Handler> table[] = {
      {M::AirDropUserDataChanged, &NDCAirDrop::RecAirDropUserDataChanged},
      {M::AirDropCarryDrop, &NDCAirDrop::RecAirDropCarryDrop},
      {M::AirDropCancelCarryDrop, &NDCAirDrop::RecCancelAirDrop},
      {M::AirDropRobBattleFinished, &NDCAirDrop::RecAirDropRobBattleFinished},
      {M::AirDropExchange, &NDCAirDrop::RecAirDropExchange},
      {M::AirDropCurrentNpcId, &NDCAirDrop::RecAirDropNpcId},
      {M::AirDropAbandon, &NDCAirDrop::RecAirDropAbandon},
  };
  ClientNetManager::AppendCommands(_commandList, kGame, this, table);
  ClientNetManager::RegisterCommands(_commandList);
  // The rob buttons of the player panels read the cool-down kept here.
  NDCSocial::airDropAttLimitTime = [] {
    // The controller is looked up at each call rather than captured, so the hook holds no pointer
    // that could go stale. Without a controller it answers 0, which means no cool-down.
    const NDCAirDrop* airDrop = Instance();
    return airDrop ? airDrop->attLimitTime : int64_t{0};
  };
}

void NDCAirDrop::OnDestroy() {
  NetDataController::OnDestroy();
  // Takes back the hook set in Start, so the panels stop asking a controller that is being torn
  // down.
  NDCSocial::airDropAttLimitTime = nullptr;
  ClientNetManager::UnRegisterCommands(_commandList);
}

void NDCAirDrop::SendAirDropCarryDrop(int64_t dropId) {
  Pb::AirDrop_CarryDrop request;
  request.set_dropid(dropId);
  ClientNetManager::SendPB(kGame, PbID::Message::AirDropCarryDrop, request);
}

void NDCAirDrop::SendCancelAirDropCollection() {
  ClientNetManager::SendPB(kGame, PbID::Message::AirDropCancelCarryDrop, Pb::AirDrop_CancelCarryDrop());
}

void NDCAirDrop::SendAirDropExchange(int32_t rewardId) {
  Pb::AirDrop_Exchange request;
  request.set_id(rewardId);
  ClientNetManager::SendPB(kGame, PbID::Message::AirDropExchange, request);
}

void NDCAirDrop::SendAirDropGiveUp() {
  ClientNetManager::SendPB(kGame, PbID::Message::AirDropAbandon, Pb::AirDrop_Abandon());
}

void NDCAirDrop::SendRefreshAirDrop() {
  ClientNetManager::SendPB(kGame, PbID::Message::TestRefreshAirDrop, Pb::Test_RefreshAirDrop());
}

void NDCAirDrop::SendNpcIdAirDrop() {
  Pb::AirDrop_NPCID_Response request;
  request.set_npcid(1);
  ClientNetManager::SendPB(kGame, PbID::Message::AirDropCurrentNpcId, request);
}

// The lookup leaves the map unchanged for an unknown id. An inserted zero entry would make
// IsCarrying() true, as that tests whether the map is empty.
int32_t NDCAirDrop::GetAirGoodCount(int32_t id) const {
  const auto it = myAirDropItems.find(id);
  return it == myAirDropItems.end() ? 0 : it->second;
}

int32_t NDCAirDrop::GetExchangeCount(int32_t id) const {
  const auto it = exchangeCount.find(id);
  return it == exchangeCount.end() ? 0 : it->second;
}

void NDCAirDrop::RecAirDropStart(const Pb::AirDrop_OpenData& msg) {
  npcId = msg.npcid();
  myAirDropItems.clear();
  exchangeCount.clear();
  isOpen = true;
  // Refills the counts just cleared: a row whose `time` is 5 starts with 5 exchanges left, and
  // later user-data notices overwrite that. Null rows are skipped.
  for (const auto& [id, row] : Config::AirDropReward::AirDropRewardDic)
    if (row) exchangeCount[row->id] = row->time;
  // Comes last, so a listener finds the new NPC, no goods carried and the full exchange counts.
  Messenger::Broadcast(kStartedEvent);
}

void NDCAirDrop::RecAirDropFinish() {
  if (WindowManager* manager = WindowManager::Instance().get()) manager->ShowTip(kClosedTip, kTipSeconds);
  // Goes false before the view is told, so a window that checks the flag while closing sees a
  // closed air drop. Goods and exchange counts are left for the next RecAirDropStart to clear.
  isOpen = false;
  // The windows close while the NPC they show is still known.
  UpdateView(kClosedView);
  npcId = 0;
}

// Takes up an air drop that is already running. Unlike RecAirDropStart it clears no goods or
// counts and broadcasts no start, so user data already received survives and the opening cutscene
// is not triggered.
void NDCAirDrop::ReconectAirDrop(const Pb::AirDrop_OpenData& msg) {
  isOpen = true;
  npcId = msg.npcid();
}

void NDCAirDrop::RecAirDropUserDataChanged(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  const auto notice = Net::DecodeOrLog<Pb::AirDrop_UserDataChanged_Notify>(packet, "RecAirDropUserDataChanged");
  if (!notice) return;
  if (notice->has_data()) {
    const Pb::AirDropUserData& data = notice->data();
    // Written one id at a time, and ids missing from the notice keep their value: with {5: 2, 7:
    // 1} held, a notice of {5: 3} leaves {5: 3, 7: 1}.
    for (const auto& [id, count] : data.dropitems()) myAirDropItems[id] = count;
    for (const auto& [id, count] : data.exchangecount()) exchangeCount[id] = count;
    attLimitTime = data.attlimittime();
    defProtectTime = data.defprotecttime();
  } else {
    // Without data both maps are emptied, which also makes IsCarrying() false; the two times keep
    // their values.
    myAirDropItems.clear();
    exchangeCount.clear();
  }
  UpdateView(kUserDataView, std::make_shared<Pb::AirDrop_UserDataChanged_Notify>(*notice));
}

void NDCAirDrop::RecAirDropCarryDrop(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::AirDrop_CarryDrop_Response>(packet, "RecAirDropCarryDrop");
  if (!response) return;
  UpdateView(kCarryView, std::make_shared<Pb::AirDrop_CarryDrop_Response>(*response));
}

void NDCAirDrop::RecCancelAirDrop(const Packet& packet) {
  // Tested directly instead of through Refused, so a refused cancel passes without a tip and
  // without the broadcast.
  if (packet->errcode() != 0) return;  // the collect goes on until the client ends it
  const auto response = Net::DecodeOrLog<Pb::AirDrop_CancelCarryDrop_Response>(packet, "RecCancelAirDrop");
  if (!response) return;
  Messenger::Broadcast(kCancelEvent, response->cancelstate());
}

void NDCAirDrop::RecAirDropRobBattleFinished(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  const auto notice = Net::DecodeOrLog<Pb::AirDrop_RobBattleFinished_Notify>(packet, "RecAirDropRobBattleFinished");
  if (!notice) return;
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  const char* key = notice->iswin() ? kRobWonTip : kRobLostTip;
  // A key without a translation is shown as the key itself.
  const std::string text = Localization::GetString(key).value_or(key);
  // The tips follow the goods in the order their entries arrived: the
  // decoded map keeps none, so the keys are read from the body itself.
  const auto& goods = notice->iswin() ? notice->gaindropitems() : notice->losedropitems();
  // The field number and the map must come from the same side of the battle, because the key order
  // is looked up in the body under this number.
  const int field = notice->iswin() ? Pb::AirDrop_RobBattleFinished_Notify::kGainDropItemsFieldNumber
                                    : Pb::AirDrop_RobBattleFinished_Notify::kLoseDropItemsFieldNumber;
  // The goods' counts arrive with the next user-data notice; the tips name them.
  for (const auto& good : ExtendPB::InWireOrder(goods, WireSpot::InBody(*packet), field)) {
    // One tip for each kind of goods: a win with goods 4 and 9 gives two tips, both starting with
    // the won text and ending with the item's name. Goods missing from the table leave the text
    // alone, and an empty map shows no tip.
    const auto row = Config::AirDropItemData::GetDropItem(good.first);
    manager->ShowTip(text + (row ? row->name : std::string()), kTipSeconds, false, false);
  }
}

void NDCAirDrop::RecAirDropExchange(const Packet& packet) {
  if (Refused(packet, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::AirDrop_Exchange_Response>(packet, "RecAirDropExchange");
  if (!response) return;
  UpdateView(kExchangeView, std::make_shared<Pb::AirDrop_Exchange_Response>(*response));
}

void NDCAirDrop::RecAirDropNpcId(const Packet& packet) {
  // Has to come before Refused, which would show this code as a tip. Here it is logged, and npcId
  // keeps its value.
  if (packet->errcode() == kNotOpenCode) {
    Qz::Logger::Log("空投活动未开启!");
    return;
  }
  if (Refused(packet, kTipSeconds)) return;
  const auto response = Net::DecodeOrLog<Pb::AirDrop_NPCID_Response>(packet, "RecAirDropNpcId");
  if (!response) return;
  npcId = response->npcid();
  UpdateView(kNpcIdView, static_cast<int64_t>(response->timesecond()));
}

void NDCAirDrop::RecAirDropAbandon(const Packet& packet) {
  // The answer's body and code are not read: the server follows with the
  // user data it holds.
  (void)packet;
  myAirDropItems.clear();
}
