/*
 * Keeps the client's model of the player's pets in step with the server: it sends pet requests and
 * turns answers and notices into model changes, events and view calls. Start maps message ids to
 * handlers, and most handlers run through handle, which decodes the body, changes the model,
 * broadcasts events and then calls the view. Many changes touch two objects, the live pet and its
 * Before snapshot, which lets a view compare old and new values. A one-second routine counts down
 * awakening practices, reopens daily card rewards and broadcasts refresh events. Handlers take the
 * player afresh through Me(), since there may be none.
 */
#include "protocol/pet/NDCPet.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticReset.h"
#include "net/ClientNetManager.h"
#include "net/GlobalEvent.h"
#include "protocol/ids/PetIds.h"
#include "protocol/pet/ControlGetNewIllustrationData.h"
#include "protocol/pet/ControlGetNewPetData.h"
#include "boot/sdk/SDKInterface.h"
#include "engine/core/ComponentRegistry.h"
#include "model/Family.h"
#include "model/Gashapon.h"
#include "model/Handbook.h"
#include "model/Chat.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/PetBattleContainer.h"
#include "model/ReRecharge.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/ExtendPB.h"
#include "protocol/PbID.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

constexpr ClientType kGame = ClientType::Game;
using E = GlobalEvent_Type;
using Pet = Model::Pet;

// Borrowed pointer that can be null, so callers test it before asking for a window.
WindowManager* Windows() { return WindowManager::Instance().get(); }

// Null when no player is loaded. The tick asks again after its broadcasts instead of keeping the
// old pointer.
Model::User* Me() { return Model::User::Me.get(); }

// The player's handbook progress; none before the enter-game record filled it.
Model::UserPetIllData* Handbook(Model::User& me) { return me.m_PetIllustrationData.get(); }

// The pet's snapshot; every bag pet has one, but a pet built elsewhere may not.
Pet& Before(Pet& pet) { return pet.Before(); }

// A bag pet an answer is about to write: its snapshot keeps the values the
// answer replaces.
Pet* Changing(Model::User& me, int64_t id) {
  // Handlers that go on to write the pet get it through here, because KeepBefore has to run while
  // the old values are still in place. An id with no bag pet gives null and touches nothing.
  Pet* pet = me.GetPet(id);
  if (pet) pet->KeepBefore();
  return pet;
}

// For handlers that work outside handle and so have no player at hand; null when either the player
// or the pet is missing.
Pet* FindPet(int64_t id) {
  Model::User* me = Me();
  return me ? Changing(*me, id) : nullptr;
}

// Attributes and power: the pet takes the new ones, the snapshot the old ones.
// Guard: an attributes record the answer leaves out (the server sends both)
// changes nothing rather than zeroing every value.
template <class R>
void ApplyNewKeepOld(Pet& pet, const R& r) {
  // Power has no presence test as the attributes do: a number the answer leaves out reads as 0 in
  // protobuf and is written as 0.
  if (r.has_newattrs()) pet.BattleAttrs.FormPB(r.newattrs());
  pet.Power = r.newpower();
  // Comes after the live pet's update and overrides what the snapshot held, so the old side of a
  // comparison is the server's figure and not the client's last known one.
  if (r.has_oldattrs()) Before(pet).BattleAttrs.FormPB(r.oldattrs());
  Before(pet).Power = r.oldpower();
}

// A whole record into the pet, and the snapshot a full copy of it.
void ApplyRecord(Pet& pet, const Pb::Pet& record) {
  // The order matters: SyncBefore copies the pet as it stands, so the record has to be in it
  // first. No old-against-new difference is left afterwards.
  pet.FormPB(record);
  pet.SyncBefore();
}

// Copies a repeated protobuf field into a vector the model can own, since the message is gone once
// its handler returns. An empty field gives an empty vector, which clears the old list when
// assigned.
template <class Field>
std::vector<typename Field::value_type> ToVector(const Field& field) {
  return std::vector<typename Field::value_type>(field.begin(), field.end());
}

// String counterpart of ToVector, with the size reserved up front.
std::vector<std::string> ToTexts(const google::protobuf::RepeatedPtrField<std::string>& field) {
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(field.size()));
  for (const auto& s : field) out.push_back(s);
  return out;
}

// Type 1 is the line-up in m_PetBattleContainerData, type 2 the one in m_DefBattleConData. An
// unknown type, or no player, gives null, and callers then leave the line-ups alone. The shared
// pointer keeps the container alive while the caller writes to it.
std::shared_ptr<Model::PetBattleContainer> LineUpOf(int32_t type) {
  Model::User* me = Me();
  if (!me) return nullptr;
  if (type == 2) return me->m_DefBattleConData;
  if (type == 1) return me->m_PetBattleContainerData;
  return nullptr;
}

// Copies both line-ups, so the chooser window holds its own lists and not pointers into the
// player. A line-up the player lacks stays empty.
NDCPet::LineUpInfo CurrentLineUps() {
  NDCPet::LineUpInfo info;
  if (Model::User* me = Me()) {
    if (const auto* att = me->GetBattlePets(Model::User::PetType::ATT)) info.attack = *att;
    if (const auto* def = me->GetBattlePets(Model::User::PetType::DEF)) info.defence = *def;
  }
  return info;
}

// The parameters travel in a std::any and have to be set before Open, so that they are there when
// the window starts. Without a window manager the request is dropped.
void OpenChooser(NDCPet::ChooseParams params) {
  WindowManager* manager = Windows();
  if (!manager) return;
  auto info = manager->CreateWindow(BundlePath::pet_ui, MainWinFile::pet_bag_choose, "WinPetBagChoose");
  info->SetParam(std::any(std::move(params))).SetShowCoverBack(true);
  info->Open();
}

}  // namespace

// --- Registration, life ---

void NDCPet::Register() {
  engine::ComponentRegistry::Register<NDCPet>("NDCPet");
  // RevPetCreatedNotify later reaches this queue through Instance(), and copes with there being
  // none.
  ControlGetNewPetData::Register();
  // The handbook's queue of new entries belongs to one role on one map.
  engine::RegisterStaticReset("ControlGetNewIllustrationData", &ControlGetNewIllustrationData::Reset,
                              &ControlGetNewIllustrationData::AtDefault);
}

// The base class starts first, then the handlers are registered, and the tick routine starts last.
void NDCPet::Start() {
  NetDataController::Start();
  using Handler = void (NDCPet::*)(const Packet&);
  namespace M = PbID::Message;
  // A message reaches its handler only through a row here, so a new handler needs one too. Some
  // ids and handlers differ in name: BattleConPetPredChanged goes to RevPetFateChangedNotify, and
  // BagExpandResp to RevBagExpandResult.
  const std::pair<PbID::MessageId, Handler> table[] = {
      {M::PetRefreshIndivi, &NDCPet::RevPetRefreshIndivi},
      {M::PetRefreshCharistic, &NDCPet::RevPetRefreshCharistic},
      {M::PetReplaceCharistic, &NDCPet::RevPetReplaceCharistic},
      {M::PetRefreshCharacter, &NDCPet::RevPetRefreshCharacter},
      {M::PetReplaceCharacter, &NDCPet::RevPetReplaceCharacter},
      {M::PetUnlockSkill, &NDCPet::RevPetUnlockSkill},
      {M::PetUpgradeSkill, &NDCPet::RevPetUpgradeSkill},
      {M::PetUpgradeSkillMax, &NDCPet::RevPetUpgradeSkillMax},
      {M::PetReplaceBattleSkill, &NDCPet::RevPetReplaceBattleSkill},
      {M::PetLearnMcskill, &NDCPet::RevPetLearnMCSkill},
      {M::PetUnlockMcSkillSolt, &NDCPet::RevPetUnlockMcSkillSolt},
      {M::PetUpgradeStar, &NDCPet::RevPetUpgradeStar},
      {M::PetUpgradeStage, &NDCPet::RevPetUpgradeStage},
      {M::PetEvo, &NDCPet::RevPetEvo},
      {M::PetAwake, &NDCPet::RevPetAwake},
      {M::PetBattleAttrsChanged, &NDCPet::RevPetBattleAttrsChanged},
      {M::PetTakeOnEquip, &NDCPet::PetTakeOnEquipResponse},
      {M::PetEquipUpgrade, &NDCPet::PetEquipUpgradeResponse},
      {M::PetEquipStreng, &NDCPet::PetEquipStrengResponse},
      {M::PetEquipSlove, &NDCPet::EquipSloveResponse},
      {M::PetEquipCrystal, &NDCPet::RevPetEquipCrystal},
      {M::PetEquipCrystalList, &NDCPet::RevPetEquipCrystalList},
      {M::PetZcrystalUpLv, &NDCPet::RevPetZcrystalUpLv},
      {M::PetBattlePosChanged, &NDCPet::RevPetBattlePosChangedNotify},
      {M::PetBattleSkillPosChanged, &NDCPet::RevPetBattleSkillPosChangedNotify},
      {M::PetSetPetBattle, &NDCPet::RevPetSetPetBattle},
      {M::BattleConPetPredChanged, &NDCPet::RevPetFateChangedNotify},
      {M::PetUseAddExpItem, &NDCPet::RevPetUseAddExpItem},
      {M::PetExpChanged, &NDCPet::RevPetExpChangedNotify},
      {M::PetCreated, &NDCPet::RevPetCreatedNotify},
      {M::PetFollow, &NDCPet::RevPetFollowNotify},
      {M::PetFollowChanged, &NDCPet::RevPetFollowChangedNotify},
      {M::PetPowerChanged, &NDCPet::RevPetPowerChangedNotify},
      {M::PetRemoved, &NDCPet::RevPetRemovedNotify},
      {M::BattleConPetAttrsChanged, &NDCPet::RevBattleConPetAttrsChangedNotify},
      {M::BattleConPetPowerChanged, &NDCPet::RevBattleConPetPowerChangedNotify},
      {M::PetSetMcSkillLockData, &NDCPet::RevPetSetMcSkillLockData},
      {M::PetIndentify, &NDCPet::RevPetIndentify},
      {M::PetInherit, &NDCPet::RevPetInherit},
      {M::BagExpandResp, &NDCPet::RevBagExpandResult},
      {M::PetInFamilyChangeNotify, &NDCPet::RevPetInFamilyChangeNotify},
      {M::PetAbandon, &NDCPet::RevPetAbandonResponse},
      {M::PetSkillStateChanged, &NDCPet::RevPetSkillStateChangedNotify},
      {M::PetDegradation, &NDCPet::RevPetDegradationResponse},
      {M::PetReborn, &NDCPet::RevPetRebornResponse},
      {M::PetUsePracticeItem, &NDCPet::RevPetUsePracticeItemResponse},
      {M::PetChampionChanged, &NDCPet::RevPetChampionChangedNotify},
  };
  // The built commands stay in the member, because OnDestroy needs the same set to unregister
  // them.
  ClientNetManager::AppendCommands(commands, kGame, this, table);
  ClientNetManager::RegisterCommands(commands);
  StartRoutine(PetAwakePracticeCountDownIE());
}

// Undoes Start: the commands bound to this object are withdrawn, so no packet is routed to it once
// it is gone, and the tick is stopped.
void NDCPet::OnDestroy() {
  NetDataController::OnDestroy();
  ClientNetManager::UnRegisterCommands(commands);
  // The flag also ends the loop in PetAwakePracticeCountDownIE and turns a direct call of the step
  // into a no-op.
  IsRunPetAwakePracticeCountDown = false;
  StopAllRoutines();
}

// --- The one-second tick ---

NDCPet::PracticeSubscription& NDCPet::PracticeSubscription::operator=(PracticeSubscription&& other) noexcept {
  // Assigning a subscription to itself must not run Reset, which would cancel the very entry being
  // kept.
  if (this != &other) {
    // The entry this object held so far is given up first; otherwise its callback would stay in
    // the list with no handle left to cancel it.
    Reset();
    list_ = std::move(other.list_);
    id_ = other.id_;
    // The source is left empty, so a later Reset on it finds no list and cannot cancel the entry
    // that has just moved here.
    other.list_.reset();
    other.id_ = 0;
  }
  return *this;
}

// The entry is only marked (id 0): it may be the one being called; the
// controller drops marked entries between calls.
void NDCPet::PracticeSubscription::Reset() {
  // The handle holds the list weakly, so it may outlive the controller; lock() then gives nothing
  // and only the handle's own fields are cleared.
  if (auto list = list_.lock()) {
    for (Entry& entry : *list)
      if (entry.id == id_) entry.id = 0;
  }
  list_.reset();
  id_ = 0;
}

// The callback lives as long as the returned handle keeps its entry, so the caller has to store
// the handle. An empty callback gets an empty handle and adds no entry.
NDCPet::PracticeSubscription NDCPet::UpdatePetAwakePractice(UpdatePetAwakePracticeDelegate callback) {
  PracticeSubscription sub;
  if (!callback) return sub;
  // Incremented before use, as id 0 is kept as the mark of a dropped entry.
  sub.id_ = ++nextSubscriberId_;
  // While a step is running the entry goes to the pending list instead: a push_back could
  // reallocate the vector and move the callback that is executing at that moment.
  // JoinPracticeSubscribers brings it over after the step, so it is first called in the next one.
  sub.list_ = subscribers_;
  (stepping_ ? pendingSubscribers_ : *subscribers_).push_back({sub.id_, std::move(callback)});
  return sub;
}

// Counts live entries in both lists, so a subscriber added during a step is included before it
// joins. Entries with id 0 are left out although they still take up a place.
size_t NDCPet::PracticeSubscriberCount() const {
  size_t n = 0;
  for (const PracticeSubscription::List* list : {static_cast<const PracticeSubscription::List*>(subscribers_.get()), &pendingSubscribers_})
    for (const auto& entry : *list) n += entry.id != 0 ? 1 : 0;
  return n;
}

// The first step runs as soon as the routine starts, and the wait follows each step. The flag is
// tested again after every wait, so clearing it ends the loop within one round.
engine::Routine NDCPet::PetAwakePracticeCountDownIE() {
  while (IsRunPetAwakePracticeCountDown) {
    PetAwakePracticeCountDownStep();
    co_await Qz::Tools::wait1s;
  }
}

// One tick: model changes first, broadcasts second, so that listeners read the values of this
// second and not of the last. The events go out even when there is no player.
void NDCPet::PetAwakePracticeCountDownStep() {
  // Guards direct calls; the routine has already tested the flag in its loop.
  if (!IsRunPetAwakePracticeCountDown) return;
  Model::User* me = Me();
  if (me) {
    CountDownPractices(*me);
    ResetCardDayRewards(*me);
    FetchFamilyData(*me);
  }
  // The names are looked up once: a step allocates nothing.
  if (tickEvents_.empty())
    tickEvents_ = {GlobalEvent::GetString(E::家族_活动_家族守护_boss挑战), std::string(kOpenCountDownTime.name),
                   GlobalEvent::GetString(E::充值_月卡_领取奖励), GlobalEvent::GetString(E::充值_周卡_领取奖励),
                   GlobalEvent::GetString(E::充值_每日限购_领取奖励), std::string(kTestExceedBeforeSaveDay.name)};
  // Sent every second whether or not anything changed. Listeners on these names therefore have to
  // be cheap and bear repeated calls.
  for (const std::string& name : tickEvents_) Messenger::Broadcast(std::string_view(name));
  // The player may have left during the broadcasts.
  if ((me = Me()) != nullptr && ExpireMysteryGashapon(*me)) Messenger::Broadcast(E::神秘扭蛋领取首次开启能量池奖励);
}

// Only pets whose remaining time someone asked for (stored time at least 1)
// are counted; each is passed to the subscribers once per step, the last
// time in the step its time reaches 0.
void NDCPet::CountDownPractices(Model::User& me) {
  // Without the battle container the whole countdown waits, though nothing else here reads it.
  if (!me.m_PetBattleContainerData) return;
  // Gathered over the whole loop, so several pets finishing in the same second still cause a
  // single red-point broadcast.
  bool finished = false;
  // From here until it is cleared, new subscribers go to the pending list, which keeps the list
  // being walked at a fixed size.
  stepping_ = true;
  for (const auto& [id, pet] : me.PetBagDic()) {
    if (!pet) continue;
    auto& practice = pet->practiceData;
    // Skips pets with no countdown running. A pet stored at 1 still passes; when its countdown
    // then returns 0 it is marked as finished, passed to the subscribers once more, and skipped
    // from the next step on.
    if (practice.awakePracticeCountDownTime < 1) continue;
    if (practice.PetAwakePracticeCountDown() < 1) finished = true;
    CallPracticeSubscribers(*pet);
  }
  // Cleared before the join and the broadcast, so a listener that subscribes during the broadcast
  // goes straight into the live list.
  stepping_ = false;
  JoinPracticeSubscribers();
  if (finished) Messenger::Broadcast(E::红点_宠物_修行领取奖励);
}

// Runs once for each counting pet, so three pets in practice mean three calls per subscriber in a
// step.
void NDCPet::CallPracticeSubscribers(Model::Pet& pet) {
  auto& list = *subscribers_;
  // The id is tested right before each call, so a callback that cancels another subscription takes
  // effect at once, even within the same pass. Entries are not erased here, which keeps the index
  // valid.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].id != 0) list[i].callback(pet);
}

// Must run outside the calling loop: erasing shifts the entries and would make the loop skip or
// repeat some.
void NDCPet::JoinPracticeSubscribers() {
  auto& list = *subscribers_;
  // Sweeps out the entries that PracticeSubscription::Reset only marked.
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& e) { return e.id == 0; }), list.end());
  if (!pendingSubscribers_.empty()) {
    // Added at the end, so subscribers keep the order in which they came.
    for (auto& entry : pendingSubscribers_)
      if (entry.id != 0) list.push_back(std::move(entry));
    pendingSubscribers_.clear();
  }
}

// While a family's boss or help record is missing, both requests go out
// again every step until both records are held.
void NDCPet::FetchFamilyData(Model::User& me) {
  const auto& family = me.m_FamilyData;
  // A FamilyID below 1 counts as having no family. Nothing is asked for either while the family
  // boss activity is still locked for this player.
  if (!family || family->FamilyID < 1 || !Model::FamilyTab::IsActivityBattleBossUnLock()) return;
  // Both records have to be present to stop the requests; holding just one of them still leads to
  // GetFamilyOtherData.
  if (family->family_Help_Page_Response && family->family_Boss_Response) return;
  family->GetFamilyOtherData();
}

// On the first step of a new local day, while a month or week card runs,
// today's card rewards are open again; without a running card the saved day
// stays behind.
void NDCPet::ResetCardDayRewards(Model::User& me) {
  Model::ReRecharge* recharge = me.m_ReRechargeData.get();
  // On the usual step of a day already saved, this is where the work ends.
  if (!recharge || !recharge->IsExceedBeforeSaveDay()) return;
  const int64_t month = recharge->GetRechargeCardEndDays(Config::GameRecharge::月卡);
  const int64_t week = recharge->GetRechargeCardEndDays(Config::GameRecharge::周卡);
  // Leaving before the day is saved keeps the reset due: a card that begins to run later the same
  // day gets its rewards opened on the next step.
  if (month < 1 && week < 1) return;
  // Without saving the day, the lines below would run every second and reopen a reward the player
  // has already taken today. Each card is handled by itself: with month at 3 and week at 0, the
  // day is saved and only the month card's reward reopens.
  recharge->SetExceedBeforeSaveDay();
  if (month >= 1) recharge->SetIsHadReceiveMonthCardDayReward(false);
  if (week >= 1) recharge->SetIsHadReceiveWeekCardDayReward(false);
}

// True while the first-open reward was open at the start of the step; the
// step at or after its end closes it.
bool NDCPet::ExpireMysteryGashapon(Model::User& me) {
  // The info is missing until the gashapon data has been loaded; that counts as closed.
  Model::MysteryGashaponInfo* info =
      me.m_GashaponData ? me.m_GashaponData->mysteryGashaponInfo.get() : nullptr;
  if (!info || !info->CanGetFirstOpenGashaponReward) return false;
  // With an EndTime of 1000, the step at 999 leaves the reward open and returns true. The step at
  // 1000 closes it and still returns true, so the event goes out once more and listeners see the
  // closed state. From 1001 on the answer is false and the events stop.
  if (Qz::Tools::ServerTime() >= static_cast<double>(info->EndTime)) info->CanGetFirstOpenGashaponReward = false;
  return true;
}

// --- The handler pattern ---

// A body that does not decode throws out of the handler, before any model
// change, event or view call; the network pump's caller logs the failure.
template <class T>
T NDCPet::Decode(const Packet& pkt) {
  return pkt->DecodePB<T>();
}

// The common path of the handlers. The view comes last because the message is moved into its call;
// apply and the events need it, or the model built from it, before that. Any handler needing
// another order, such as RevPetReplaceBattleSkill, writes the steps out itself.
template <class T, class Apply>
void NDCPet::handle(const Packet& pkt, const engine::MessageKey<T>& view, std::initializer_list<GlobalEvent_Type> events,
                    Apply apply) {
  // A refused packet ends here: no decoding, no model change, no events and no view call.
  if (Refused(pkt)) return;
  T msg = Decode<T>(pkt);
  // Without a player just the model change is skipped; the events and the view call still follow,
  // so listeners cannot take them as proof that a player exists.
  if (Model::User* me = Me()) apply(*me, msg);
  for (GlobalEvent_Type e : events) Messenger::Broadcast(e);
  UpdateView(view, std::move(msg));
}

// The one way out for this controller's requests. Nothing waits for a reply: the answer arrives
// later as a packet of its own, through the table in Start.
void NDCPet::Send(uint32_t id, const google::protobuf::Message& message) {
  ClientNetManager::SendPB(kGame, id, message);
}

bool NDCPet::IsPetHubOpen() {
  // Decides what the snapshot holds in several handlers. With the window open it keeps the values
  // from before the change, so old and new can be shown side by side; with it closed it takes the
  // new ones. With no window manager the hub counts as closed.
  WindowManager* manager = Windows();
  return manager && manager->GetWindow("WinPet") != nullptr;
}

// --- Sends ---

#define NDCPET_SEND(method, type, id) \
  void NDCPet::method(const type& msg) { Send(PbID::ToUInt(PbID::Message::id), msg); }
// Each line defines a method that sends a ready message under its id, without checking or changing
// the model. SendPetUseAddExpItem is defined twice, and the argument's type picks the message:
// Pb::Pet_UseAddExpItem goes out as PetUseAddExpItem, Pb::Pet_Follow as PetFollow.
NDCPET_SEND(SendPetRefreshIndivi, Pb::Pet_RefreshIndivi, PetRefreshIndivi)
NDCPET_SEND(SendPetRefreshCharistic, Pb::Pet_RefreshCharistic, PetRefreshCharistic)
NDCPET_SEND(SendPetRefreshCharacter, Pb::Pet_RefreshCharacter, PetRefreshCharacter)
NDCPET_SEND(SendPetReplaceCharacter, Pb::Pet_ReplaceCharacter, PetReplaceCharacter)
NDCPET_SEND(SendPetUnlockSkill, Pb::Pet_UnlockSkill, PetUnlockSkill)
NDCPET_SEND(SendPetUpgradeSkill, Pb::Pet_UpgradeSkill, PetUpgradeSkill)
NDCPET_SEND(SendPetUpgradeSkillMax, Pb::Pet_UpgradeSkillMax, PetUpgradeSkillMax)
NDCPET_SEND(SendPetReplaceBattleSkill, Pb::Pet_ReplaceBattleSkill, PetReplaceBattleSkill)
NDCPET_SEND(SendPetLearnMCSkill, Pb::Pet_LearnMCSkill, PetLearnMcskill)
NDCPET_SEND(SendPetUnlockMcSkillSolt, Pb::Pet_UnLockMcSkillSlot, PetUnlockMcSkillSolt)
NDCPET_SEND(SendPetSetMcSkillLockData, Pb::Pet_SetMcSkillLockData, PetSetMcSkillLockData)
NDCPET_SEND(SendPetUpgradeStar, Pb::Pet_UpgradeStar, PetUpgradeStar)
NDCPET_SEND(SendPetUpgradeStage, Pb::Pet_UpgradeStage, PetUpgradeStage)
NDCPET_SEND(SendPetEvo, Pb::Pet_Evo, PetEvo)
NDCPET_SEND(SendPetAwake, Pb::Pet_Awake, PetAwake)
NDCPET_SEND(SendPetTakeOnEquip, Pb::Pet_TakeOnEquip, PetTakeOnEquip)
NDCPET_SEND(SendPetEquipLvUp, Pb::EquipUpGrade_Req, PetEquipUpgrade)
NDCPET_SEND(SendPetEquipStreng, Pb::EquipStreng, PetEquipStreng)
NDCPET_SEND(SendEquipSlove, Pb::EquipSlove_Req, PetEquipSlove)
NDCPET_SEND(SendPetEquipCrystal, Pb::Pet_EquipCrystal, PetEquipCrystal)
NDCPET_SEND(SendPetEquipCrystalList, Pb::Pet_EquipCrystalList, PetEquipCrystalList)
NDCPET_SEND(SendPetZcrystalUpLv, Pb::ZCrystalUpLv, PetZcrystalUpLv)
NDCPET_SEND(SendPetSetPetBattle, Pb::Pet_SetPetBattle, PetSetPetBattle)
NDCPET_SEND(SendPetUseAddExpItem, Pb::Pet_UseAddExpItem, PetUseAddExpItem)
NDCPET_SEND(SendPetUseAddExpItem, Pb::Pet_Follow, PetFollow)
NDCPET_SEND(SendBagExpand, Pb::BagExpand, BagExpand)
NDCPET_SEND(SendPetIndentify, Pb::Pet_Indentify, PetIndentify)
NDCPET_SEND(SendPetInherit, Pb::Pet_Inherit, PetInherit)
NDCPET_SEND(SendPetAbandon, Pb::Pet_Abandon, PetAbandon)
NDCPET_SEND(SendPetDegradation, Pb::Pet_Degradation, PetDegradation)
NDCPET_SEND(SendPetReborn, Pb::Pet_Reborn, PetReborn)
NDCPET_SEND(SendPetUsePracticeItem, Pb::Pet_UsePracticeItem, PetUsePracticeItem)
#undef NDCPET_SEND

// The server judges the chosen index against the pending candidates.
void NDCPet::SendPetReplaceCharistic(const Pb::Pet_ReplaceCharistic& msg) {
  Send(PbID::ToUInt(PbID::Message::PetReplaceCharistic), msg);
}

// --- Rerolls ---

void NDCPet::RevPetRefreshIndivi(const Packet& pkt) {
  // Unlike most answers with attributes, this one leaves no difference behind: the snapshot ends
  // up with the new values, attributes and power as well.
  handle<Pb::Pet_RefreshIndivi_Response>(pkt, kRevPetRefreshIndivi, {}, [](Model::User& me, const auto& r) {
    Pet* pet = Changing(me, r.id());
    if (!pet) return;
    pet->ReRefreshMySelfValue(r);
    // Copies from the pet, so it has to follow the pet's own update.
    Before(*pet).ReRefreshMySelfValueToBefore(*pet);
    if (r.has_newattrs()) pet->BattleAttrs.FormPB(r.newattrs());
    pet->Power = r.newpower();
    // Taken from the pet and not from the answer, so an answer without attributes leaves both
    // sides with the pet's present ones.
    Before(*pet).BattleAttrs.FormPBToBefore(pet->BattleAttrs);
    Before(*pet).Power = pet->Power;
  });
}

void NDCPet::RevPetRefreshCharistic(const Packet& pkt) {
  // Stores the rolled candidates only; the pet's Characteristic stays until RevPetReplaceCharistic
  // brings the chosen one.
  handle<Pb::Pet_RefreshCharistic_Response>(pkt, kRevPetRefreshCharistic, {}, [](Model::User& me, const auto& r) {
    Pet* pet = Changing(me, r.id());
    if (!pet) return;
    pet->RefreshCharistics = ToVector(r.charistics());
    Before(*pet).RefreshCharistics = pet->RefreshCharistics;
  });
}

void NDCPet::RevPetReplaceCharistic(const Packet& pkt) {
  // The choice settles the reroll, so the candidates are cleared on both sides. Just attributes
  // and power keep an old side in the snapshot; the characteristic is the new one in both.
  handle<Pb::Pet_ReplaceCharistic_Response>(pkt, kRevPetReplaceCharistic, {}, [](Model::User& me, const auto& r) {
    Pet* pet = Changing(me, r.id());
    if (!pet) return;
    pet->Characteristic = r.charistic();
    pet->RefreshCharistics.clear();
    Before(*pet).Characteristic = pet->Characteristic;
    Before(*pet).RefreshCharistics.clear();
    ApplyNewKeepOld(*pet, r);
  });
}

void NDCPet::RevPetRefreshCharacter(const Packet& pkt) {
  // The rolled character waits as a candidate next to the present one, which is not touched until
  // the replace answer.
  handle<Pb::Pet_RefreshCharacter_Response>(pkt, kRevPetRefreshCharacter, {}, [](Model::User& me, const auto& r) {
    Pet* pet = Changing(me, r.id());
    if (!pet) return;
    pet->RefreshCharacter = r.character();
    Before(*pet).RefreshCharacter = r.character();
  });
}

void NDCPet::RevPetReplaceCharacter(const Packet& pkt) {
  handle<Pb::Pet_ReplaceCharacter_Response>(pkt, kRevPetReplaceCharacter, {}, [](Model::User& me, const auto& r) {
    Pet* pet = Changing(me, r.id());
    if (!pet) return;
    // RefreshCharacterNullId marks that no candidate is waiting. It has to be set before the
    // snapshot copies the field a few lines below.
    pet->RefreshCharacter = Pet::RefreshCharacterNullId;
    pet->Character = r.character();
    Before(*pet).Character = r.character();
    Before(*pet).RefreshCharacter = pet->RefreshCharacter;
    ApplyNewKeepOld(*pet, r);
  });
}

// --- Skills ---

void NDCPet::RefreshSkills(Pet* pet, const Pb::PetSkill& skill) {
  // Accepts null so that handlers can pass the result of Changing straight in.
  if (!pet) return;
  // A skill the pet already has is updated in place, so its object stays the same; an unknown one
  // is created with the pet as its owner and added without an error line, unlike in UpgradeSkill.
  if (Pet::PetSkill* known = pet->GetSkill(skill.id()))
    known->FormPB(skill);
  else
    pet->AddSkill(std::make_unique<Pet::PetSkill>(pet, skill));
  RefreshSkillsBefore(pet);
}

// Brings every skill of the snapshot up to the live pet's state, not just the one that changed.
// Call it after the live skills have been written.
void NDCPet::RefreshSkillsBefore(Pet* pet) {
  if (!pet) return;
  Pet& before = Before(*pet);
  for (const auto& [id, live] : pet->Skills) {
    // The two sides hold separate skill objects, and values are copied between them, so a later
    // change to the live skill does not show in the snapshot.
    if (Pet::PetSkill* copy = before.GetSkill(id)) {
      copy->FormPBToBefore(pet, *live);
    } else {
      auto added = std::make_unique<Pet::PetSkill>();
      added->FormPBToBefore(pet, *live);
      // Stored directly, not through AddSkill: the snapshot never listens.
      before.Skills.Set(id, std::move(added));
    }
  }
  // Nothing is removed: a skill the pet lost stays in the snapshot.
}

namespace {

// Upgrade answers: a skill the pet did not have is added, with an error line.
void UpgradeSkill(Pet* pet, const Pb::PetSkill& skill) {
  // Same null rule as in RefreshSkills.
  if (!pet) return;
  // An upgrade should concern a skill the pet has. If the client does not know it, the server's
  // record still wins and the log line shows that the two had drifted apart.
  if (Pet::PetSkill* known = pet->GetSkill(skill.id())) {
    known->FormPB(skill);
  } else {
    pet->AddSkill(std::make_unique<Pet::PetSkill>(pet, skill));
    Qz::Logger::LogError(NDCPet::kTextNewUpgradeSkill);
  }
  NDCPet::RefreshSkillsBefore(pet);
}

}  // namespace

void NDCPet::RevPetUnlockSkill(const Packet& pkt) {
  handle<Pb::Pet_UnlockSkill_Response>(pkt, kRevPetUnlockSkill, {E::宠物_技能解锁更新},
                                       [](Model::User& me, const auto& r) {
                                         // An answer without its skill's record changes no skill.
                                         if (r.has_skill()) RefreshSkills(Changing(me, r.id()), r.skill());
                                       });
}

void NDCPet::RevPetUpgradeSkill(const Packet& pkt) {
  handle<Pb::Pet_UpgradeSkill_Response>(pkt, kRevPetUpgradeSkill, {E::宠物_技能升级更新},
                                        [](Model::User& me, const auto& r) {
                                          // As with unlocking, an answer without the skill's
                                          // record leaves the skills alone, while the event and
                                          // the view call still go out.
                                          if (r.has_skill()) UpgradeSkill(Changing(me, r.id()), r.skill());
                                        });
}

void NDCPet::RevPetUpgradeSkillMax(const Packet& pkt) {
  handle<Pb::Pet_UpgradeSkillMax_Response>(pkt, kRevPetUpgradeSkillMax, {E::宠物_技能升级更新},
                                           [](Model::User& me, const auto& r) {
                                             if (r.has_skill()) UpgradeSkill(Changing(me, r.id()), r.skill());
                                           });
}

// Calls its view before its events.
void NDCPet::RevPetReplaceBattleSkill(const Packet& pkt) {
  // Written out instead of using handle because of its order: the view call comes first here, and
  // the red-point events follow.
  if (Refused(pkt)) return;
  auto r = Decode<Pb::Pet_ReplaceBattleSkill_Response>(pkt);
  if (Pet* pet = FindPet(r.id())) {
    const int32_t index = r.index();
    // The sign is tested before the cast, since a negative number turned into size_t would become
    // a huge one. With four battle skills, index 3 is written, while 4 and -1 are logged and
    // change nothing.
    if (index < 0 || static_cast<size_t>(index) >= pet->BattleSkills.size())
      Qz::Logger::LogError(kTextBadBattleSkillIndex);
    else
      pet->BattleSkills[static_cast<size_t>(index)] = r.skillid();
    // Runs after a rejected index too, so both sides show the same battle skills in either case.
    Before(*pet).BattleSkills = pet->BattleSkills;
  }
  UpdateView(kRevPetReplaceBattleSkill, r);
  Messenger::Broadcast(E::红点_宠物_技能可升级);
  Messenger::Broadcast(E::红点_宠物_技能可解锁);
}

void NDCPet::RevPetLearnMCSkill(const Packet& pkt) {
  // The answer carries the complete list, so it replaces the old one instead of being merged. The
  // new list goes to both sides; attributes and power keep their old side in the snapshot.
  handle<Pb::Pet_LearnMCSkill_Response>(pkt, kRevPetLearnMCSkill, {E::宠物_秘传更新}, [](Model::User& me, const auto& r) {
    Pet* pet = Changing(me, r.id());
    if (!pet) return;
    pet->McSkills = ToVector(r.mcskills());
    Before(*pet).McSkills = pet->McSkills;
    ApplyNewKeepOld(*pet, r);
  });
}

void NDCPet::RevPetUnlockMcSkillSolt(const Packet& pkt) {
  handle<Pb::Pet_UnLockMcSkillSlot_Resp>(pkt, kRevPetUnlockMcSkillSolt, {E::宠物_秘传更新},
                                         [](Model::User& me, const auto& r) {
                                           // This message names the pet in petid where the
                                           // neighbouring ones use id, and it carries no
                                           // attributes, so the power side is left alone.
                                           Pet* pet = Changing(me, r.petid());
                                           if (!pet) return;
                                           pet->McSkills = ToVector(r.mcskills());
                                           Before(*pet).McSkills = pet->McSkills;
                                         });
}

void NDCPet::RevPetSetMcSkillLockData(const Packet& pkt) {
  handle<Pb::Pet_SetMcSkillLockData_Response>(pkt, kRevPetSetMcSkillLockData, {},
                                              [](Model::User& me, const auto& r) {
                                                Pet* pet = Changing(me, r.petid());
                                                if (!pet) return;
                                                // One complete list again; an empty one clears the
                                                // lock data on both sides.
                                                pet->mcSkillsLockData = ToVector(r.lockdata());
                                                Before(*pet).mcSkillsLockData = pet->mcSkillsLockData;
                                              });
}

// --- Star, stage, evolution, awakening ---

void NDCPet::RevPetUpgradeStar(const Packet& pkt) {
  // Taken once on entry and captured by value, so the whole answer is applied under one and the
  // same window state.
  const bool open = IsPetHubOpen();
  handle<Pb::Pet_UpgradeStar_Response>(pkt, kRevPetUpgradeStar, {E::宠物_升星或者升段},
                                       [open](Model::User& me, const auto& r) {
                                         Pet* pet = Changing(me, r.id());
                                         if (!pet) return;
                                         // The snapshot is written before the pet, while StarLv
                                         // still holds the old value. For a pet going from 3 to 4:
                                         // with the hub open the snapshot gets 3 and the pet 4;
                                         // with it closed both get 4.
                                         Before(*pet).StarLv = open ? pet->StarLv : r.star();
                                         pet->StarLv = r.star();
                                         ApplyNewKeepOld(*pet, r);
                                       });
}

void NDCPet::RevPetUpgradeStage(const Packet& pkt) {
  const bool open = IsPetHubOpen();
  handle<Pb::Pet_UpgradeStage_Response>(pkt, kRevPetUpgradeStage, {E::宠物_升星或者升段},
                                        [open](Model::User& me, const auto& r) {
                                          Pet* pet = Changing(me, r.id());
                                          if (!pet) return;
                                          // A stage answer carries the star as well, so both
                                          // levels follow the hub rule together, and both are
                                          // saved before the pet's fields are overwritten.
                                          Before(*pet).StarLv = open ? pet->StarLv : r.star();
                                          Before(*pet).StageLv = open ? pet->StageLv : r.stage();
                                          pet->StarLv = r.star();
                                          pet->StageLv = r.stage();
                                          ApplyNewKeepOld(*pet, r);
                                        });
}

// Copies exactly the fields that RevPetEvo writes from the answer, apart from attributes and
// power. A field added to one of the two methods has to be added to the other, or the snapshot
// would mix two forms of the pet.
void NDCPet::SavePetEvoDataToBefore(Pet* pet) {
  if (!pet) return;
  Pet& before = Before(*pet);
  before.ProtoId = pet->ProtoId;
  before.InitSkillsToBefore(pet->Skills);
  before.BattleSkills = pet->BattleSkills;
  before.battleSkillPos = pet->battleSkillPos;
  before.indiviRatio = pet->indiviRatio;
  before.characterQuality = pet->characterQuality;
  before.Character = pet->Character;
  before.characteristicQuality = pet->characteristicQuality;
  before.isOri = pet->isOri;
  before.mcSkillBornPosCount = pet->mcSkillBornPosCount;
  before.McSkills = pet->McSkills;
  before.mcSkillsLockData = pet->mcSkillsLockData;
}

void NDCPet::RevPetEvo(const Packet& pkt) {
  const bool open = IsPetHubOpen();
  handle<Pb::Pet_Evo_Response>(pkt, kRevPetEvo, {E::宠物_进化更新}, [open](Model::User& me, const auto& r) {
    Pet* pet = Changing(me, r.id());
    if (!pet) return;
    // The same copy runs at one of two moments. Here, with the hub open, the pet still has its old
    // form, and the snapshot keeps it for comparison.
    if (open) SavePetEvoDataToBefore(pet);
    pet->ProtoId = r.protoid();
    pet->InitSkills(r.skills());
    pet->BattleSkills = ToTexts(r.battleskills());
    pet->battleSkillPos = ToVector(r.battleskillpos());
    pet->indiviRatio = r.indiviratio();
    pet->characterQuality = r.characterquality();
    pet->Character = r.characterid();
    pet->characteristicQuality = r.characteristicquality();
    pet->isOri = r.isori();
    pet->mcSkillBornPosCount = r.mcskillbornposcount();
    pet->McSkills = ToVector(r.mcskills());
    pet->mcSkillsLockData = ToVector(r.mcskillslockdata());
    // With the hub closed the copy runs after the update, so the snapshot takes the new form.
    if (!open) SavePetEvoDataToBefore(pet);
    // Kept apart from the copy above: attributes and power get their old side from the answer
    // whether the hub is open or not.
    ApplyNewKeepOld(*pet, r);
  });
}

// A failed awakening (isSuc false) still carries the values to apply.
void NDCPet::RevPetAwake(const Packet& pkt) {
  const bool open = IsPetHubOpen();
  handle<Pb::Pet_Awake_Response>(pkt, kRevPetAwake, {E::宠物_觉醒更新}, [open](Model::User& me, const auto& r) {
    Pet* pet = Changing(me, r.id());
    if (!pet) return;
    // Same rule as for the star: the snapshot takes the old values with the hub open and the new
    // ones with it closed, so it has to be written before the pet.
    Before(*pet).IsLight = open ? pet->IsLight : r.islight();
    Before(*pet).AwakeLv = open ? pet->AwakeLv : r.lv();
    pet->IsLight = r.islight();
    pet->AwakeLv = r.lv();
    ApplyNewKeepOld(*pet, r);
  });
}

// --- Notices of the pets' state ---

void NDCPet::RevPetCreatedNotify(const Packet& pkt) {
  // Does not use handle because the decoded notice is still needed after the views have run, to
  // decide who presents the new pets.
  if (Refused(pkt)) return;
  auto notice = Decode<Pb::Pet_Created_Notify>(pkt);
  if (Model::User* me = Me()) {
    for (const auto& record : notice.pets()) {
      // An id already in the bag keeps its present pet: the record is logged and skipped, and the
      // remaining ones are still added.
      if (me->GetPet(record.id())) {
        Qz::Logger::LogError(kTextDuplicatePet);
        continue;
      }
      // A new pet computes no red points and gets no red-point listener.
      me->AddPet(std::make_shared<Pet>(record, false, true, false), false);
    }
  }
  Messenger::Broadcast(E::宠物_进化更新);
  Messenger::Broadcast(E::宠物_升星或者升段);
  Messenger::Broadcast(E::宠物_出战位更新);
  // The views get the decoded notice itself, moved into the call's value.
  std::any delivered(std::move(notice));
  UpdateView(kRevPetCreatedNotify.name, delivered);
  // A reference into delivered, not a copy. It stays valid to the end of the method because the
  // any lives that long.
  Pb::Pet_Created_Notify& added = *engine::ParamCast<Pb::Pet_Created_Notify>(&delivered);
  const int32_t way = added.gettype();

  // From here it is decided whether the new pets go to the presentation queue. The model is
  // already up to date, so an early return skips the queue and loses no pet.
  WindowManager* manager = Windows();
  if (way == static_cast<int32_t>(PetGetWay::PetGetNew_TaskReward) && manager) {
    // The dialogue keeps it (a later one replaces it) and hands it on when it
    // closes.
    MainWin* dialog = manager->GetWindow(kNpcDialogClass);
    // The dialogue gets a copy. If it does not accept the message, added is still whole and goes
    // on towards the queue below.
    if (dialog && dialog->gameObject() && dialog->gameObject()->SendMessage(kHoldPetCreated, std::any(added))) return;
  }
  if (way == static_cast<int32_t>(PetGetWay::PetGetNew_Capture) ||
      way == static_cast<int32_t>(PetGetWay::PetGetNew_Mail) ||
      way == static_cast<int32_t>(PetGetWay::PetGetNew_Gashapon))
    return;
  // With the gashapon window open the queue is not fed, whatever way the pets came in.
  if (manager && manager->GetWindow(NDCPet::kGashaponClass)) return;
  if (SDKInterface::IsBanShuReview()) return;
  // The last use of the notice, so it can be moved out. Without a queue instance nothing is shown.
  if (auto* queue = ControlGetNewPetData::Instance()) queue->SetData(std::move(added));
}

void NDCPet::RevPetRemovedNotify(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto notice = Decode<Pb::Pet_Removed_Notify>(pkt);
  // This first view call goes out while the pets are still in the bag, so a view can look them up
  // one last time. The second one, after the loop, finds them gone.
  UpdateView(kRevPetRemovedNotifyBefore, notice);
  Model::User* me = Me();
  if (me) {
    // The handbook gets the notice before the loop removes the pets.
    if (auto* book = Handbook(*me)) book->GetRemovePetID(notice);
    for (int32_t id : notice.petids()) {
      if (Pet* pet = Changing(*me, id)) {
        // What the pet wore is free again.
        if (pet->EquipId != 0) {
          // Freed on the piece as well as on the pet: the piece stays with the player and would
          // otherwise name a wearer that no longer exists.
          if (auto piece = me->GetNoPileItem(pet->EquipId)) piece->PetEquipmentData.WearPetID = 0;
          pet->EquipId = 0;
        }
        // Slots with id 0 are empty and are skipped; a crystal the player does not hold is passed
        // over.
        for (const auto& [slot, crystalId] : pet->CrystalIds)
          if (auto crystal = crystalId != 0 ? me->GetZCrystal(crystalId) : nullptr) crystal->zc.PetId = 0;
      }
      // Comes after the last use of pet, as the bag gives the pet up here.
      me->RemovePet(id);
    }
  }
  Messenger::Broadcast(E::宠物_进化更新);
  Messenger::Broadcast(E::宠物_升星或者升段);
  Messenger::Broadcast(E::宠物_出战位更新);
  Messenger::Broadcast(E::宠物_Z纯晶更新);
  Messenger::Broadcast(E::宠物_装备更新);
  UpdateView(kRevPetRemovedNotify, notice);
  // Comes after the removals, so the handbook's red points are worked out without the removed
  // pets.
  if (auto* book = me ? Handbook(*me) : nullptr) book->RefreshPetIllustrationRedPoint();
}

void NDCPet::RevPetExpChangedNotify(const Packet& pkt) {
  const bool open = IsPetHubOpen();
  handle<Pb::Pet_ExpChanged_Notify>(pkt, kRevPetExpChangedNotify, {E::宠物_等级更新},
                                    [open](Model::User& me, const auto& n) {
                                      Pet* pet = Changing(me, n.id());
                                      if (!pet) return;
                                      // A pet rising from level 10 to 12 leaves 10 in the snapshot
                                      // with the hub open, and 12 with it closed. Both lines read
                                      // the pet before it is overwritten below.
                                      Before(*pet).Lv = open ? pet->Lv : n.lv();
                                      Before(*pet).Exp = open ? pet->Exp : n.exp();
                                      pet->Lv = n.lv();
                                      pet->Exp = n.exp();
                                    });
}

void NDCPet::RevPetBattleAttrsChanged(const Packet& pkt) {
  const bool open = IsPetHubOpen();
  handle<Pb::Pet_BattleAttrsChanged_Notify>(pkt, kRevPetBattleAttrsChanged, {},
                                            [open](Model::User& me, const auto& n) {
                                              for (const auto& attrs : n.battleattrs()) {
                                                Pet* pet = Changing(me, attrs.id());
                                                if (!pet) continue;
                                                pet->BattleAttrs.FormPB(attrs);
                                                // With the hub open nothing is written here, and the
                                                // snapshot keeps what it got in Changing. Ids
                                                // without a bag pet are passed over, and the rest of
                                                // the list is still applied.
                                                if (!open) Before(*pet).BattleAttrs.FormPBToBefore(pet->BattleAttrs);
                                              }
                                            });
}

void NDCPet::RevPetPowerChangedNotify(const Packet& pkt) {
  const bool open = IsPetHubOpen();
  handle<Pb::Pet_PowerChanged_Notify>(pkt, kRevPetPowerChangedNotify, {}, [open](Model::User& me, const auto& n) {
    for (const auto& power : n.powers()) {
      Pet* pet = Changing(me, power.id());
      if (!pet) continue;
      // The notice holds new powers only, so with the hub open the old side comes from the pet
      // itself and has to be read before the next line.
      Before(*pet).Power = open ? pet->Power : power.power();
      pet->Power = power.power();
    }
  });
}

void NDCPet::RevPetChampionChangedNotify(const Packet& pkt) {
  handle<Pb::Pet_ChampionChanged_Notify>(pkt, kRevPetChampionChangedNotify, {},
                                         [](Model::User& me, const auto& n) {
                                           // The flag is written to the live pet alone; there is
                                           // no step for the snapshot as in the handlers around
                                           // it.
                                           if (Pet* pet = Changing(me, n.petid())) pet->IsChampion = n.ischampion();
                                         });
}

void NDCPet::RevPetSkillStateChangedNotify(const Packet& pkt) {
  handle<Pb::Pet_SkillStateChanged_Notify>(pkt, kRevPetSkillStateChangedNotify,
                                           {E::红点_宠物_技能可升级, E::红点_宠物_技能可解锁},
                                           [](Model::User& me, const auto& n) {
                                             Pet* pet = Changing(me, n.petid());
                                             if (!pet) return;
                                             // Every changed skill goes through RefreshSkills,
                                             // which also brings the snapshot along. A skill the
                                             // pet did not have is simply added here.
                                             for (const auto& skill : n.changedskills()) RefreshSkills(pet, skill);
                                           });
}

void NDCPet::RevPetInFamilyChangeNotify(const Packet& pkt) {
  handle<Pb::Pet_InFamilyChange_Notify>(pkt, kRevPetInFamilyChangeNotify, {E::家族_福利_家族帮助_自己},
                                        [](Model::User& me, const auto& n) {
                                          // One notice may cover several pets; those not in the
                                          // bag are skipped.
                                          for (const auto& change : n.familychanges())
                                            if (Pet* pet = Changing(me, change.petid()))
                                              pet->family_help_status = change.infamily();
                                        });
}

// --- Follow, experience items, bag size ---

void NDCPet::RevPetFollowNotify(const Packet& pkt) {
  // Changes no model: the id of the following pet is written by RevPetFollowChangedNotify. The
  // answer is passed on for the view's sake.
  handle<Pb::Pet_Follow_Response>(pkt, kRevPetFollowNotify, {}, [](Model::User&, const auto&) {});
}

void NDCPet::RevPetFollowChangedNotify(const Packet& pkt) {
  // The id is stored as received, without checking that such a pet is in the bag.
  handle<Pb::Pet_FollowChanged_Notify>(pkt, kRevPetFollowChangedNotify, {},
                                       [](Model::User& me, const auto& n) { me.PetFollowId = n.id(); });
}

void NDCPet::RevPetUseAddExpItem(const Packet& pkt) {
  // Changes no model; the pet's level and experience are written by RevPetExpChangedNotify.
  handle<Pb::Pet_UseAddExpItem_Response>(pkt, kRevPetUseAddExpItem, {}, [](Model::User&, const auto&) {});
}

void NDCPet::RevBagExpandResult(const Packet& pkt) {
  if (Refused(pkt)) return;
  auto r = Decode<Pb::BagExpandResult>(pkt);
  Model::User* me = Me();
  // Unlike handlers built on handle, this one makes no view call when there is no player.
  if (!me) return;
  if (r.expandtype() == 1) {
    // Built before PetBagUpDateNum is overwritten, because the text needs the difference. With 20
    // slots stored and 25 in the answer, the second name is "5"; the first is the player's level.
    const std::vector<std::string> names = {std::to_string(me->Lv()),
                                            std::to_string(r.unlockbylv() - me->PetBagUpDateNum)};
    auto line = Model::Chat::CreateChat(kChatTypeSystem, kChatTemplateBagUnlock, names, "", true);
    if (line) {
      if (WindowManager* manager = Windows())
        manager->ShowTip(Qz::Format(line->chatContent, names[0], names[1]), 2.0f);
    }
  }
  // Both counts are stored for any expand type. The type just decides who hears of it: 1 shows a
  // tip, 2 calls the view.
  me->PetBagUpDateNum = r.unlockbylv();
  me->PetBagBuyNum = r.unlockbycost();
  if (r.expandtype() == 2) UpdateView(kRevBagExpandResult, r);
}

// Only the pet's own points change (its snapshot keeps the old ones), and no
// event goes out.
void NDCPet::RevPetUsePracticeItemResponse(const Packet& pkt) {
  handle<Pb::Pet_UsePracticeItem_Response>(pkt, kRevPetUsePracticeItemResponse, {},
                                           [](Model::User& me, const auto& r) {
                                             if (Pet* pet = Changing(me, r.petid())) pet->practiceData.point = r.point();
                                           });
}

void NDCPet::OpenSubmitPetBagChoose(int32_t pet_config_id, ChooseEvent _event) {
  // The list is built once for the window; in contrast to OpenReleasePetBagChoose, no refresher is
  // handed over to rebuild it.
  Model::User* me = Me();
  if (!me) return;
  ChooseParams params;
  params.kind = SUBMIT_PETS;
  params.ids = me->GetPetIdArrayByConfigId(pet_config_id);
  params.event = std::move(_event);
  params.lineUps = CurrentLineUps();
  OpenChooser(std::move(params));
}

void NDCPet::OpenReleasePetBagChoose(int32_t pet_config_id) {
  Model::User* me = Me();
  if (!me) return;
  // Serves twice: it fills the first list here and then goes along as the refresher. It captures
  // the config id by value and asks for the player again, because the window may call it long
  // after this method has returned.
  auto fill = [pet_config_id](std::vector<int64_t>& list) {
    list.clear();
    Model::User* me = Me();
    if (!me) return;
    // An id of -1 stands for no particular kind and lists what GetReleasePets yields; another
    // value lists the pets of that config id.
    if (pet_config_id == -1)
      me->GetReleasePets(list);
    else
      list = me->GetPetIdArrayByConfigId(pet_config_id);
  };
  // The event is filled with an empty action, so the window has something to call when a choice is
  // made.
  static const ChooseEvent doNothing = [](const std::vector<int64_t>&) {};
  ChooseParams params;
  params.kind = RELEASE_PETS;
  fill(params.ids);
  params.event = doNothing;
  params.lineUps = CurrentLineUps();
  params.refresher = fill;
  OpenChooser(std::move(params));
}

// --- Line-ups ---

void NDCPet::ReSetPetBattle(const Pb::PetBattleContainer* container,
                            const google::protobuf::RepeatedField<int32_t>* positions, int32_t type) {
  // Types other than 1 and 2 are ignored. Callers pass either a whole container or bare positions;
  // if both were given the container would win, and with neither the line-up stays as it is.
  if (!Me() || (type != 1 && type != 2)) return;
  auto lineUp = LineUpOf(type);
  if (!lineUp) return;
  if (container)
    lineUp->FormPB(*container);
  else if (positions)
    lineUp->InitBattlePets(*positions);
}

// The one handler that goes on after an error: the view hears in every case.
void NDCPet::RevPetSetPetBattle(const Packet& pkt) {
  // The refusal is remembered instead of ending the handler. Decoding still takes place, because
  // the view gets the message after a refusal too; the model changes only when the answer was
  // accepted and carries a container.
  const bool ok = !Refused(pkt);
  auto r = Decode<Pb::Pet_SetPetBattle_Response>(pkt);
  if (ok && r.has_con() && Me()) {
    // The container names its own type, so the answer itself says which line-up it replaces.
    ReSetPetBattle(&r.con(), nullptr, r.con().type());
    if (auto* book = Handbook(*Me())) book->RefreshBattlePetIllustrationRedPoint(r.con().battlepets());
  }
  UpdateView(kRevPetSetPetBattle, std::move(r));
}

void NDCPet::RevPetBattlePosChangedNotify(const Packet& pkt) {
  // Carries positions only, so the rest of the line-up's data stays as it is.
  handle<Pb::Pet_BattlePosChanged_Notify>(pkt, kRevPetBattlePosChangedNotify, {}, [](Model::User&, const auto& n) {
    ReSetPetBattle(nullptr, &n.battlepets(), n.type());
  });
}

void NDCPet::RevPetBattleSkillPosChangedNotify(const Packet& pkt) {
  handle<Pb::Pet_BattleSkillPosChanged_Notify>(pkt, kRevPetBattleSkillPosChangedNotify, {},
                                               [](Model::User& me, const auto& n) {
                                                 Pet* pet = Changing(me, n.id());
                                                 if (!pet) return;
                                                 // Positions come as a complete list and replace the
                                                 // old one on both sides.
                                                 pet->battleSkillPos = ToVector(n.posdata());
                                                 Before(*pet).battleSkillPos = pet->battleSkillPos;
                                               });
}

void NDCPet::RevBattleConPetAttrsChangedNotify(const Packet& pkt) {
  handle<Pb::BattleCon_PetAttrsChanged_Notify>(pkt, kRevBattleConPetAttrsChangedNotify, {},
                                               [](Model::User&, const auto& n) {
                                                 // The attributes go to the line-up's container, not
                                                 // to the bag pet, whose own values come through
                                                 // RevPetBattleAttrsChanged. With an unknown type
                                                 // nothing is stored, but the view is still called.
                                                 if (auto lineUp = LineUpOf(n.type())) lineUp->AddPetAttrs(n.petattrs());
                                               });
}

void NDCPet::RevBattleConPetPowerChangedNotify(const Packet& pkt) {
  handle<Pb::BattleCon_PetPowerChanged_Notify>(pkt, kRevBattleConPetPowerChangedNotify, {},
                                               [](Model::User&, const auto& n) {
                                                 // Line-up counterpart of RevPetPowerChangedNotify:
                                                 // the bag pet's own Power is not touched.
                                                 if (auto lineUp = LineUpOf(n.type()))
                                                   lineUp->AddPetPowers(n.petpowers());
                                               });
}

void NDCPet::RevPetFateChangedNotify(const Packet& pkt) {
  handle<Pb::BattleCon_PetPredChanged_Notify>(pkt, kRevPetFateChangedNotify, {}, [](Model::User&, const auto& n) {
    // Follows the type rule of LineUpOf, like the two notices above.
    if (auto lineUp = LineUpOf(n.type())) lineUp->AddPetPreds(n.petpreds());
  });
}

// --- Identify, inherit, rebirth, degrade, release ---

void NDCPet::RevPetIndentify(const Packet& pkt) {
  handle<Pb::Pet_Indentify_Response>(pkt, kRevPetIndentify, {E::宠物_出战位更新}, [](Model::User& me, const auto& r) {
    // Uses GetPet and not Changing: ApplyRecord makes the snapshot a full copy anyway, so values
    // kept beforehand would be overwritten at once.
    for (const auto& record : r.pets())
      if (Pet* pet = me.GetPet(record.id())) ApplyRecord(*pet, record);
  });
}

void NDCPet::RevPetDegradationResponse(const Packet& pkt) {
  handle<Pb::Pet_Degradation_Response>(pkt, kRevPetDegradationResponse, {E::宠物_出战位更新},
                                       [](Model::User& me, const auto& r) {
                                         // Whole records again, so the snapshot shows no trace of
                                         // the state before the degradation.
                                         for (const auto& record : r.pets())
                                           if (Pet* pet = me.GetPet(record.id())) ApplyRecord(*pet, record);
                                       });
}

void NDCPet::RevPetInherit(const Packet& pkt) {
  handle<Pb::Pet_Inherit_Response>(pkt, kRevPetInherit, {E::宠物_出战位更新}, [](Model::User& me, const auto& r) {
    // Both pets of the inheritance are treated alike, giver and receiver. The pointers refer into
    // the message, which outlives the loop.
    for (const Pb::Pet* record : {&r.srcpet(), &r.dstpet()}) {
      Pet* pet = me.GetPet(record->id());
      if (!pet) continue;
      ApplyRecord(*pet, *record);
      // Red points are worked out again just for pets that have their listener, and after the
      // record is in place, since they depend on the new values.
      if (pet->listenerAdded) pet->RefreshPetAllRedPointInfo(true);
    }
  });
}

void NDCPet::RevPetRebornResponse(const Packet& pkt) {
  handle<Pb::Pet_Reborn_Response>(pkt, kRevPetRebornResponse, {E::宠物_出战位更新}, [](Model::User& me, const auto& r) {
    for (const auto& entry : r.result()) {
      Pet* pet = me.GetPet(entry.pet().id());
      if (!pet) continue;
      // The record comes first and the separate attributes and power after it, so that the latter
      // win over those in the record.
      ApplyRecord(*pet, entry.pet());
      pet->KeepBefore();
      // Without an attributes record the pet keeps those of its new record.
      if (entry.has_newattrs()) pet->BattleAttrs.FormPB(entry.newattrs());
      pet->Power = entry.newpower();
      // Done once more because the values written since ApplyRecord would otherwise differ between
      // the pet and its snapshot.
      Before(*pet).BattleAttrs.FormPBToBefore(pet->BattleAttrs);
      Before(*pet).Power = pet->Power;
    }
  });
}

void NDCPet::RevPetAbandonResponse(const Packet& pkt) {
  handle<Pb::Pet_Abandon_Response>(pkt, kRevPetAbandonResponse, {}, [](Model::User& me, const auto& r) {
    // Touches the handbook only. This handler takes no pet out of the bag; RevPetRemovedNotify
    // does that.
    if (auto* book = Handbook(me)) book->RefreshPetIllustrationLvUp(r);
  });
}

// --- Equipment and crystals ---

namespace {

// The piece with that instance id, none when the player holds no such piece.
Model::ItemBase* Piece(Model::User& me, int64_t instanceId) {
  // Instance id 0 means no piece, so callers can pass an answer's id without testing it first. The
  // pointer returned is borrowed and meant for use within the handler, not for keeping.
  if (instanceId == 0) return nullptr;
  auto item = me.GetNoPileItem(instanceId);
  return item ? item.get() : nullptr;
}

// Counterpart of Piece for crystals, with the same rule for id 0 and the same borrowed pointer.
Model::ItemBase* Crystal(Model::User& me, int64_t instanceId) {
  if (instanceId == 0) return nullptr;
  auto item = me.GetZCrystal(instanceId);
  return item ? item.get() : nullptr;
}

}  // namespace

void NDCPet::SetPetEquipCrystal(Pet* pet, bool takeOff) {
  Model::User* me = Me();
  if (!pet || !me) return;
  // Works on the slots as they are at the time of the call, so taking off has to happen before the
  // slots change and putting on after it. Empty slots give no crystal and are skipped. A crystal
  // taken off gets PetId -1.
  for (const auto& [slot, id] : pet->CrystalIds)
    if (Model::ItemBase* crystal = Crystal(*me, id)) crystal->zc.PetId = takeOff ? -1 : pet->Id;
}

// One piece's wear state changes: the one that came off when the answer
// names it, else the one put on; an answer naming both changes only the
// piece that came off.
void NDCPet::PetTakeOnEquipResponse(const Packet& pkt) {
  handle<Pb::Pet_TakeOnEquipResponse>(pkt, kRevPetTakeOnEquip, {E::宠物_装备更新}, [](Model::User& me, const auto& r) {
    Pet* pet = Changing(me, r.targetpetid());
    if (!pet) return;
    // Stored as received: an equipid of 0 means the pet now wears nothing. The snapshot takes the
    // same id, so just attributes and power keep an old side.
    pet->EquipId = r.equipid();
    Before(*pet).EquipId = r.equipid();
    // With equipid 0 and equipinstanceid 55, piece 55 is marked as worn by no one. With equipid 70
    // and equipinstanceid 0, piece 70 gets the pet's id.
    if (r.equipinstanceid() != 0) {
      if (Model::ItemBase* off = Piece(me, r.equipinstanceid())) off->PetEquipmentData.WearPetID = 0;
    } else if (r.equipid() != 0) {
      if (Model::ItemBase* on = Piece(me, r.equipid())) on->PetEquipmentData.WearPetID = r.targetpetid();
    } else {
      Qz::Logger::LogError("pbmsg.EquipId和pbmsg.EquipInstanceID都为0");
    }
    ApplyNewKeepOld(*pet, r);
  });
}

void NDCPet::PetEquipUpgradeResponse(const Packet& pkt) {
  handle<Pb::EquipUpGrade_Resp>(pkt, kPetEquipLvUpResponse, {E::宠物_装备更新}, [](Model::User& me, const auto& r) {
    // An answer without its piece's record changes nothing.
    if (!r.has_equip()) return;
    // The pet and the piece are handled separately: if petid names no bag pet, the piece is still
    // brought up to date.
    if (Pet* pet = Changing(me, r.petid())) {
      pet->EquipId = r.equip().instid();
      Before(*pet).EquipId = r.equip().instid();
    }
    if (Model::ItemBase* piece = Piece(me, r.equip().instid())) piece->PetEquipmentData.FromPB(r.equip());
  });
}

// A failed strengthening refreshes the piece the same way.
void NDCPet::PetEquipStrengResponse(const Packet& pkt) {
  handle<Pb::EquipStrengResponse>(pkt, kPetEquipStreng, {E::宠物_装备更新}, [](Model::User& me, const auto& r) {
    // No presence test is needed: a record left out reads as protobuf's default with instid 0, for
    // which Piece returns none.
    if (Model::ItemBase* piece = Piece(me, r.equip().instid())) piece->PetEquipmentData.FromPB(r.equip());
  });
}

// Decomposition keeps the level as received (0 included).
void NDCPet::EquipSloveResponse(const Packet& pkt) {
  handle<Pb::EquipSlove_Resp>(pkt, kEquipSloveResponse, {}, [](Model::User& me, const auto& r) {
    if (!r.has_equip()) return;
    // Takes over the level alone; the piece's other values are left as they were.
    if (Model::ItemBase* piece = Piece(me, r.equip().instid())) piece->PetEquipmentData.CurrentLv = r.equip().upgradelv();
  });
}

namespace {

// Shared by the single and the list answer, which differ only in how they fill the slots; that
// part comes in as setSlots.
template <class R>
void ApplyCrystals(Pet& pet, const R& r, const std::function<void()>& setSlots) {
  // Frees the old set while the slots still name it. With crystals 5 and 6 in the slots and 6 and
  // 7 to come, 5 and 6 get -1 here, and the call at the end gives 6 and 7 the pet's id; 5 stays
  // free.
  NDCPet::SetPetEquipCrystal(&pet, true);
  setSlots();
  // Emptied first, because entries missing from the answer would otherwise survive from the
  // previous set.
  pet.crystalAuit.clear();
  for (const auto& [k, v] : r.crystalauit()) pet.crystalAuit[k] = v;
  // An answer without an attributes record leaves the shown ones as they are.
  if (r.has_newattrs()) pet.BattleAttrs.FormPB(r.newattrs());
  pet.Power = r.newpower();
  // The snapshot follows the pet completely here, power included, so no difference is left to
  // show.
  Before(pet).CrystalIds = pet.CrystalIds;
  Before(pet).crystalAuit = pet.crystalAuit;
  if (r.has_newattrs()) Before(pet).BattleAttrs.FormPB(r.newattrs());
  Before(pet).Power = r.newpower();
  // Has to come after setSlots, as it reads the new slots to find the crystals to mark.
  NDCPet::SetPetEquipCrystal(&pet, false);
}

}  // namespace

void NDCPet::RevPetEquipCrystal(const Packet& pkt) {
  handle<Pb::Pet_EquipCrystal_Response>(pkt, kRevPetEquipCrystal, {E::宠物_Z纯晶更新}, [](Model::User& me, const auto& r) {
    // Checked before ApplyCrystals, whose callback uses the pet without testing it.
    Pet* pet = Changing(me, r.id());
    if (!pet) return;
    // The slot is the server's word, as in the list answer's map.
    ApplyCrystals(*pet, r, [&] { pet->AddCrystals(r.index(), r.itemid()); });
  });
}

void NDCPet::RevPetEquipCrystalList(const Packet& pkt) {
  handle<Pb::Pet_EquipCrystalList_Response>(pkt, kRevPetEquipCrystalList, {E::宠物_Z纯晶更新},
                                            [](Model::User& me, const auto& r) {
                                              Pet* pet = Changing(me, r.id());
                                              if (!pet) return;
                                              // InitCrystals gets the whole slot map, where the
                                              // single answer sets one slot by its index.
                                              ApplyCrystals(*pet, r, [&] { pet->InitCrystals(r.crystalids()); });
                                            });
}

void NDCPet::RevPetZcrystalUpLv(const Packet& pkt) {
  handle<Pb::ZCrystalUpLvResponse>(pkt, kRevPetZcrystalUpLv, {}, [](Model::User& me, const auto& r) {
    Model::ItemBase* crystal = Crystal(me, r.uplvinstid());
    // An unknown crystal, or id 0, leaves the model alone; the view still gets the answer.
    if (!crystal) return;
    crystal->zc.CurExp = r.newexp();
    crystal->zc.CurLv = r.newlv();
    // The appended properties depend on the crystal's ConfigID as well as on the packet, so both
    // are passed.
    crystal->zc.InitAppendPropPacketData(crystal->ConfigID, r.appendproppacket());
  });
}

// --- Display rules ---

std::string NDCPet::RateText(double rate) { return Qz::Format("{0:F2}%", rate / 100.0); }

std::string NDCPet::IconName(const Pb::PetProtoSimpleShow& show) {
  // Id 0 stands for no pet and gives an empty name. Otherwise id 25 gives "25", or "25_b" when the
  // pet is heterochromatic.
  if (show.id() == 0) return {};
  return Qz::Format(show.isheterochrome() ? "{0}_b" : "{0}", show.id());
}

// --- Rankings ---

std::string NDCPet::OwnRankPlace(const google::protobuf::RepeatedPtrField<Pb::PetSingleRankInfo>& ranks,
                                 int64_t roleId, int32_t petId) {
  // The first matching row wins, and petId 0 accepts any of the role's pets. If role 7 has pet 3
  // at rank 5 and then pet 9 at rank 12, petId 9 gives "12" and petId 0 gives "5".
  for (const auto& row : ranks) {
    if (row.user().roleid() != roleId) continue;
    if (petId != 0 && row.petid() != petId) continue;
    return std::to_string(row.rank());
  }
  // Neither an empty list nor a role or pet without a row is an error; the place is shown as a
  // dash.
  return "-";
}
