#pragma once
// NDCPet: the network data controller of the pets (NDCType 1). It sends the
// pet requests of the game connection and applies the answers and the
// server's pet notices to the pets of Model::User::Me, then broadcasts the
// handler's events and tells the views registered under the handler's view
// name (AddView), with the decoded message as the argument.
//
// Every handler goes the same way (handle<T>): a non-zero error code shows
// the code as a 3 s tip and ends it; the body is decoded; the model step runs
// only while a player is in the game (a pet step only when the player holds
// the pet); events and views follow in every case. A body that does not
// decode throws out of its handler to the network pump's caller, which logs
// it. The departures:
// 30018 decodes and calls its view after an error too, 30035 calls two views
// around its model step, 30009 calls its view before its events, 30048 calls
// its view only for purchases.
//
// Snapshots: a pet's SavePetBefore either keeps the old values (while the pet
// hub WinPet is open, so it can show old against new) or takes the new ones.
//
// The handbook (Model::UserPetIllData of the player) follows removals,
// line-ups and releases, and a bag unlock by level files a system chat line
// (Model::Chat) and shows it as a tip.
//
// Threads: main thread only (handlers run from ClientNetManager::Update).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RoutineFwd.h"
#include "net/CommandInfo.h"
#include "net/GlobalEventFwd.h"
#include "net/NetDataController.h"
#include "protocol/common/item.pb.h"
#include "protocol/pet/pet.pb.h"
#include "protocol/pet/pet_records.pb.h"

namespace Model {
class Pet;
class User;
}  // namespace Model

class NDCPet : public NetDataController {
 public:
  using Packet = std::shared_ptr<Net::NetPacket>;

  // How the pets of a new-pet notice were obtained (its getType).
  enum class PetGetWay : int32_t {
    PetGetNew_Create = 300609,
    PetGetNew_Evo = 300610,
    PetGetNew_Capture = 300611,
    PetGetNew_Mail = 300612,
    PetGetNew_Award = 300613,
    PetGetNew_Test = 300614,
    PetGetNew_PKRob = 300615,
    PetGetNew_EXBack = 300616,
    PetGetNew_Gashapon = 300617,
    PetGetNew_TaskReward = 300618,
  };

  // The chooser's opening modes (first entry of its parameter array), the
  // values of the chooser's own mode list.
  static constexpr int32_t SUBMIT_PETS = 5;
  static constexpr int32_t RELEASE_PETS = 4;
  // The NPC dialogue's class, and the named call by which it keeps a new-pet
  // notice of a task reward (a Pb::Pet_Created_Notify) to hand on when it
  // closes.
  static constexpr const char* kNpcDialogClass = "WinNpcDialog";
  // The gacha window: while it is open, new pets wait for its close.
  static constexpr const char* kGashaponClass = "WinGashapon";
  static constexpr const char* kHoldPetCreated = "HoldPetCreatedNotify";
  static constexpr const char* kTextDuplicatePet = "error pets新增宠物id已在宠物背包存在";
  static constexpr const char* kTextNewUpgradeSkill = "升级技能时出现新的技能";
  static constexpr const char* kTextBadBattleSkillIndex = "RevPetReplaceBattleSkill 服务器传递的 Index 错误！！！";
  static constexpr int32_t kChatTemplateBagUnlock = 1032;
  static constexpr int32_t kChatTypeSystem = 7;

  // The events every one-second step broadcasts that have no predefined
  // event: the family windows' count-downs and the recharge cards' day check.
  static constexpr EventKey<> kOpenCountDownTime{"OpenCountDownTime"};
  static constexpr EventKey<> kTestExceedBeforeSaveDay{"TestExceedBeforeSaveDay"};

  // The views' names, each with the message it carries.
  static constexpr engine::MessageKey<Pb::Pet_RefreshIndivi_Response> kRevPetRefreshIndivi{"RevPetRefreshIndivi"};
  static constexpr engine::MessageKey<Pb::Pet_RefreshCharistic_Response> kRevPetRefreshCharistic{
      "RevPetRefreshCharistic"};
  static constexpr engine::MessageKey<Pb::Pet_ReplaceCharistic_Response> kRevPetReplaceCharistic{
      "RevPetReplaceCharistic"};
  static constexpr engine::MessageKey<Pb::Pet_RefreshCharacter_Response> kRevPetRefreshCharacter{
      "RevPetRefreshCharacter"};
  static constexpr engine::MessageKey<Pb::Pet_ReplaceCharacter_Response> kRevPetReplaceCharacter{
      "RevPetReplaceCharacter"};
  static constexpr engine::MessageKey<Pb::Pet_UnlockSkill_Response> kRevPetUnlockSkill{"RevPetUnlockSkill"};
  static constexpr engine::MessageKey<Pb::Pet_UpgradeSkill_Response> kRevPetUpgradeSkill{"RevPetUpgradeSkill"};
  static constexpr engine::MessageKey<Pb::Pet_UpgradeSkillMax_Response> kRevPetUpgradeSkillMax{"RevPetUpgradeSkillMax"};
  static constexpr engine::MessageKey<Pb::Pet_LearnMCSkill_Response> kRevPetLearnMCSkill{"RevPetLearnMCSkill"};
  static constexpr engine::MessageKey<Pb::Pet_UnLockMcSkillSlot_Resp> kRevPetUnlockMcSkillSolt{
      "RevPetUnlockMcSkillSolt"};
  static constexpr engine::MessageKey<Pb::Pet_SetMcSkillLockData_Response> kRevPetSetMcSkillLockData{
      "RevPetSetMcSkillLockData"};
  static constexpr engine::MessageKey<Pb::Pet_UpgradeStar_Response> kRevPetUpgradeStar{"RevPetUpgradeStar"};
  static constexpr engine::MessageKey<Pb::Pet_UpgradeStage_Response> kRevPetUpgradeStage{"RevPetUpgradeStage"};
  static constexpr engine::MessageKey<Pb::Pet_Evo_Response> kRevPetEvo{"RevPetEvo"};
  static constexpr engine::MessageKey<Pb::Pet_Awake_Response> kRevPetAwake{"RevPetAwake"};
  static constexpr engine::MessageKey<Pb::Pet_ExpChanged_Notify> kRevPetExpChangedNotify{"RevPetExpChangedNotify"};
  static constexpr engine::MessageKey<Pb::Pet_BattleAttrsChanged_Notify> kRevPetBattleAttrsChanged{
      "RevPetBattleAttrsChanged"};
  static constexpr engine::MessageKey<Pb::Pet_PowerChanged_Notify> kRevPetPowerChangedNotify{
      "RevPetPowerChangedNotify"};
  static constexpr engine::MessageKey<Pb::Pet_ChampionChanged_Notify> kRevPetChampionChangedNotify{
      "RevPetChampionChangedNotify"};
  static constexpr engine::MessageKey<Pb::Pet_SkillStateChanged_Notify> kRevPetSkillStateChangedNotify{
      "RevPetSkillStateChangedNotify"};
  static constexpr engine::MessageKey<Pb::Pet_InFamilyChange_Notify> kRevPetInFamilyChangeNotify{
      "RevPetInFamilyChangeNotify"};
  static constexpr engine::MessageKey<Pb::Pet_Follow_Response> kRevPetFollowNotify{"RevPetFollowNotify"};
  static constexpr engine::MessageKey<Pb::Pet_FollowChanged_Notify> kRevPetFollowChangedNotify{
      "RevPetFollowChangedNotify"};
  static constexpr engine::MessageKey<Pb::Pet_UseAddExpItem_Response> kRevPetUseAddExpItem{"RevPetUseAddExpItem"};
  static constexpr engine::MessageKey<Pb::Pet_UsePracticeItem_Response> kRevPetUsePracticeItemResponse{
      "RevPetUsePracticeItemResponse"};
  static constexpr engine::MessageKey<Pb::Pet_BattlePosChanged_Notify> kRevPetBattlePosChangedNotify{
      "RevPetBattlePosChangedNotify"};
  static constexpr engine::MessageKey<Pb::Pet_BattleSkillPosChanged_Notify> kRevPetBattleSkillPosChangedNotify{
      "RevPetBattleSkillPosChangedNotify"};
  static constexpr engine::MessageKey<Pb::BattleCon_PetAttrsChanged_Notify> kRevBattleConPetAttrsChangedNotify{
      "RevBattleConPetAttrsChangedNotify"};
  static constexpr engine::MessageKey<Pb::BattleCon_PetPowerChanged_Notify> kRevBattleConPetPowerChangedNotify{
      "RevBattleConPetPowerChangedNotify"};
  static constexpr engine::MessageKey<Pb::BattleCon_PetPredChanged_Notify> kRevPetFateChangedNotify{
      "RevPetFateChangedNotify"};
  static constexpr engine::MessageKey<Pb::Pet_Indentify_Response> kRevPetIndentify{"RevPetIndentify"};
  static constexpr engine::MessageKey<Pb::Pet_Degradation_Response> kRevPetDegradationResponse{
      "RevPetDegradationResponse"};
  static constexpr engine::MessageKey<Pb::Pet_Inherit_Response> kRevPetInherit{"RevPetInherit"};
  static constexpr engine::MessageKey<Pb::Pet_Reborn_Response> kRevPetRebornResponse{"RevPetRebornResponse"};
  static constexpr engine::MessageKey<Pb::Pet_Abandon_Response> kRevPetAbandonResponse{"RevPetAbandonResponse"};
  static constexpr engine::MessageKey<Pb::Pet_TakeOnEquipResponse> kRevPetTakeOnEquip{"RevPetTakeOnEquip"};
  static constexpr engine::MessageKey<Pb::EquipUpGrade_Resp> kPetEquipLvUpResponse{"PetEquipLvUpResponse"};
  static constexpr engine::MessageKey<Pb::EquipStrengResponse> kPetEquipStreng{"PetEquipStreng"};
  static constexpr engine::MessageKey<Pb::EquipSlove_Resp> kEquipSloveResponse{"EquipSloveResponse"};
  static constexpr engine::MessageKey<Pb::Pet_EquipCrystal_Response> kRevPetEquipCrystal{"RevPetEquipCrystal"};
  static constexpr engine::MessageKey<Pb::Pet_EquipCrystalList_Response> kRevPetEquipCrystalList{
      "RevPetEquipCrystalList"};
  static constexpr engine::MessageKey<Pb::ZCrystalUpLvResponse> kRevPetZcrystalUpLv{"RevPetZcrystalUpLv"};
  // Sent as a std::any that holds the notice, so the queue can take the
  // notice back out after the views had it.
  static constexpr engine::MessageKey<Pb::Pet_Created_Notify> kRevPetCreatedNotify{"RevPetCreatedNotify"};
  static constexpr engine::MessageKey<Pb::Pet_ReplaceBattleSkill_Response> kRevPetReplaceBattleSkill{
      "RevPetReplaceBattleSkill"};
  static constexpr engine::MessageKey<Pb::Pet_Removed_Notify> kRevPetRemovedNotifyBefore{"RevPetRemovedNotifyBefore"};
  static constexpr engine::MessageKey<Pb::Pet_Removed_Notify> kRevPetRemovedNotify{"RevPetRemovedNotify"};
  static constexpr engine::MessageKey<Pb::BagExpandResult> kRevBagExpandResult{"RevBagExpandResult"};
  static constexpr engine::MessageKey<Pb::Pet_SetPetBattle_Response> kRevPetSetPetBattle{"RevPetSetPetBattle"};

  // The chooser's line-up information: per line-up (attack, defence) its
  // positions as the player model holds them.
  struct LineUpInfo {
    std::vector<int64_t> attack;
    std::vector<int64_t> defence;
  };
  using ChooseEvent = std::function<void(const std::vector<int64_t>&)>;
  using ChooseRefresher = std::function<void(std::vector<int64_t>&)>;
  // The chooser's parameter array: kind, offered ids, callback, line-ups
  // and (release only) the refresher.
  struct ChooseParams {
    int32_t kind = 0;
    std::vector<int64_t> ids;
    ChooseEvent event;
    LineUpInfo lineUps;
    ChooseRefresher refresher;
  };

  std::vector<CommandInfo> commands;
  bool IsRunPetAwakePracticeCountDown = true;
  using UpdatePetAwakePracticeDelegate = std::function<void(Model::Pet&)>;

  // A window's subscription to the practice countdown: the callback is
  // called while the object lives (and the controller does); destroying or
  // resetting it ends the subscription. Move-only.
  class PracticeSubscription {
   public:
    PracticeSubscription() = default;
    PracticeSubscription(PracticeSubscription&& other) noexcept { *this = std::move(other); }
    PracticeSubscription& operator=(PracticeSubscription&& other) noexcept;
    PracticeSubscription(const PracticeSubscription&) = delete;
    PracticeSubscription& operator=(const PracticeSubscription&) = delete;
    ~PracticeSubscription() { Reset(); }
    void Reset();
    bool Connected() const { return !list_.expired(); }

   private:
    friend class NDCPet;
    struct Entry {
      uint64_t id = 0;
      UpdatePetAwakePracticeDelegate callback;
    };
    using List = std::vector<Entry>;
    std::weak_ptr<List> list_;
    uint64_t id_ = 0;
  };
  // Adds `callback` after the earlier subscribers; they are called in the
  // order they were added, once per step for each pet whose time was
  // recomputed.
  [[nodiscard]] PracticeSubscription UpdatePetAwakePractice(UpdatePetAwakePracticeDelegate callback);
  size_t PracticeSubscriberCount() const;


  static void Register();

  // --- Sends (game connection) ---
  void SendPetRefreshIndivi(const Pb::Pet_RefreshIndivi& msg);
  void SendPetRefreshCharistic(const Pb::Pet_RefreshCharistic& msg);
  void SendPetReplaceCharistic(const Pb::Pet_ReplaceCharistic& msg);
  void SendPetRefreshCharacter(const Pb::Pet_RefreshCharacter& msg);
  void SendPetReplaceCharacter(const Pb::Pet_ReplaceCharacter& msg);
  void SendPetUnlockSkill(const Pb::Pet_UnlockSkill& msg);
  void SendPetUpgradeSkill(const Pb::Pet_UpgradeSkill& msg);
  void SendPetUpgradeSkillMax(const Pb::Pet_UpgradeSkillMax& msg);
  void SendPetReplaceBattleSkill(const Pb::Pet_ReplaceBattleSkill& msg);
  void SendPetLearnMCSkill(const Pb::Pet_LearnMCSkill& msg);
  void SendPetUnlockMcSkillSolt(const Pb::Pet_UnLockMcSkillSlot& msg);
  void SendPetSetMcSkillLockData(const Pb::Pet_SetMcSkillLockData& msg);
  void SendPetUpgradeStar(const Pb::Pet_UpgradeStar& msg);
  void SendPetUpgradeStage(const Pb::Pet_UpgradeStage& msg);
  void SendPetEvo(const Pb::Pet_Evo& msg);
  void SendPetAwake(const Pb::Pet_Awake& msg);
  void SendPetTakeOnEquip(const Pb::Pet_TakeOnEquip& msg);
  void SendPetEquipLvUp(const Pb::EquipUpGrade_Req& msg);
  void SendPetEquipStreng(const Pb::EquipStreng& msg);
  void SendEquipSlove(const Pb::EquipSlove_Req& msg);
  void SendPetEquipCrystal(const Pb::Pet_EquipCrystal& msg);
  void SendPetEquipCrystalList(const Pb::Pet_EquipCrystalList& msg);
  void SendPetZcrystalUpLv(const Pb::ZCrystalUpLv& msg);
  void SendPetSetPetBattle(const Pb::Pet_SetPetBattle& msg);
  void SendPetUseAddExpItem(const Pb::Pet_UseAddExpItem& msg);
  // The follow request (the second overload of the name).
  void SendPetUseAddExpItem(const Pb::Pet_Follow& msg);
  // Goes out as 30047; the answer comes back as 30048.
  void SendBagExpand(const Pb::BagExpand& msg);
  void SendPetIndentify(const Pb::Pet_Indentify& msg);
  void SendPetInherit(const Pb::Pet_Inherit& msg);
  void SendPetAbandon(const Pb::Pet_Abandon& msg);
  void SendPetDegradation(const Pb::Pet_Degradation& msg);
  void SendPetReborn(const Pb::Pet_Reborn& msg);
  void SendPetUsePracticeItem(const Pb::Pet_UsePracticeItem& msg);

  // --- Handlers ---
  void RevPetRefreshIndivi(const Packet& pkt);
  void RevPetRefreshCharistic(const Packet& pkt);
  void RevPetReplaceCharistic(const Packet& pkt);
  void RevPetRefreshCharacter(const Packet& pkt);
  void RevPetReplaceCharacter(const Packet& pkt);
  void RevPetUnlockSkill(const Packet& pkt);
  void RevPetUpgradeSkill(const Packet& pkt);
  void RevPetUpgradeSkillMax(const Packet& pkt);
  void RevPetReplaceBattleSkill(const Packet& pkt);
  void RevPetLearnMCSkill(const Packet& pkt);
  void RevPetUnlockMcSkillSolt(const Packet& pkt);
  void RevPetUpgradeStar(const Packet& pkt);
  void RevPetUpgradeStage(const Packet& pkt);
  void RevPetEvo(const Packet& pkt);
  void RevPetAwake(const Packet& pkt);
  void RevPetBattleAttrsChanged(const Packet& pkt);
  void PetTakeOnEquipResponse(const Packet& pkt);
  void PetEquipUpgradeResponse(const Packet& pkt);
  void PetEquipStrengResponse(const Packet& pkt);
  void EquipSloveResponse(const Packet& pkt);
  void RevPetEquipCrystal(const Packet& pkt);
  void RevPetEquipCrystalList(const Packet& pkt);
  void RevPetZcrystalUpLv(const Packet& pkt);
  void RevPetBattlePosChangedNotify(const Packet& pkt);
  void RevPetBattleSkillPosChangedNotify(const Packet& pkt);
  void RevPetSetPetBattle(const Packet& pkt);
  void RevPetFateChangedNotify(const Packet& pkt);
  void RevPetUseAddExpItem(const Packet& pkt);
  void RevPetExpChangedNotify(const Packet& pkt);
  void RevPetCreatedNotify(const Packet& pkt);
  void RevPetFollowNotify(const Packet& pkt);
  void RevPetFollowChangedNotify(const Packet& pkt);
  void RevPetPowerChangedNotify(const Packet& pkt);
  void RevPetRemovedNotify(const Packet& pkt);
  void RevBattleConPetAttrsChangedNotify(const Packet& pkt);
  void RevBattleConPetPowerChangedNotify(const Packet& pkt);
  void RevPetSetMcSkillLockData(const Packet& pkt);
  void RevPetIndentify(const Packet& pkt);
  void RevPetInherit(const Packet& pkt);
  void RevBagExpandResult(const Packet& pkt);
  void RevPetInFamilyChangeNotify(const Packet& pkt);
  void RevPetAbandonResponse(const Packet& pkt);
  void RevPetSkillStateChangedNotify(const Packet& pkt);
  void RevPetDegradationResponse(const Packet& pkt);
  void RevPetRebornResponse(const Packet& pkt);
  void RevPetUsePracticeItemResponse(const Packet& pkt);
  void RevPetChampionChangedNotify(const Packet& pkt);

  // --- Operations other code uses ---
  // Updates or adds the pet's skill from the record, then the snapshot.
  static void RefreshSkills(Model::Pet* pet, const Pb::PetSkill& skill);
  // Copies every live skill into the snapshot; the snapshot's skill map only
  // grows (a skill the pet lost stays there).
  static void RefreshSkillsBefore(Model::Pet* pet);
  // Marks the crystals in the pet's slots as worn by no pet (takeOff: -1,
  // which names no pet) or by the pet.
  static void SetPetEquipCrystal(Model::Pet* pet, bool takeOff);
  // Copies the values an evolution changes into the snapshot.
  static void SavePetEvoDataToBefore(Model::Pet* pet);
  // Replaces the line-up of `type` (1 attack, 2 defence): whole from
  // `container`, else only its positions.
  static void ReSetPetBattle(const Pb::PetBattleContainer* container,
                             const google::protobuf::RepeatedField<int32_t>* positions, int32_t type);
  // Open the pet chooser for handing in pets of a kind, or releasing pets
  // (-1: any kind).
  static void OpenSubmitPetBagChoose(int32_t pet_config_id, ChooseEvent _event);
  static void OpenReleasePetBagChoose(int32_t pet_config_id);
  // A rate in units of 1/10000 as shown: 1234 is "12.34%".
  static std::string RateText(double rate);
  // The icon asset of another player's pet: the kind, "{0}_b" for the colour
  // variant; empty for kind 0 (no icon).
  static std::string IconName(const Pb::PetProtoSimpleShow& show);
  // Whether the pet hub is open (the snapshot rule).
  static bool IsPetHubOpen();
  // The place of `petId` of the current player in a kind's ranking: the
  // first own row of that pet (any own row when petId is 0); "-" without.
  static std::string OwnRankPlace(const google::protobuf::RepeatedPtrField<Pb::PetSingleRankInfo>& ranks,
                                  int64_t roleId, int32_t petId);

  engine::Routine PetAwakePracticeCountDownIE();
  // One step of the routine above (the client's one-second tick).
  void PetAwakePracticeCountDownStep();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Send(uint32_t id, const google::protobuf::Message& message);
  // The shared handler pattern. `apply` gets the player (set) and the
  // message; `events` go out after it, then the view call.
  template <class T, class Apply>
  void handle(const Packet& pkt, const engine::MessageKey<T>& view, std::initializer_list<GlobalEvent_Type> events,
              Apply apply);
  void CountDownPractices(Model::User& me);
  void FetchFamilyData(Model::User& me);
  static void ResetCardDayRewards(Model::User& me);
  static bool ExpireMysteryGashapon(Model::User& me);

  std::shared_ptr<PracticeSubscription::List> subscribers_ = std::make_shared<PracticeSubscription::List>();
  // Subscriptions made while a step calls the subscribers join after it.
  PracticeSubscription::List pendingSubscribers_;
  uint64_t nextSubscriberId_ = 0;
  bool stepping_ = false;
  void CallPracticeSubscribers(Model::Pet& pet);
  void JoinPracticeSubscribers();
  // The bus names of the events every step broadcasts, in order.
  std::vector<std::string> tickEvents_;
  // The decoded body; a body that does not decode throws.
  template <class T>
  static T Decode(const Packet& pkt);
};
