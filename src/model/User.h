#pragma once
// Model::User: the client's record of the logged-in role. Model::User::Me
// holds the one current record; controllers write into it as the servers
// report changes, windows and other models read it. Every value comes from
// the game server: first the enter-game answer's player record, then
// notices.
//
// The role-login fill: the account controller (NDCAccount's enter-game
// handler) runs the fill operations below in its one ordered step list.
// Operations whose feature model is not built yet take their record and
// change nothing; the feature fills them in place. InitUserInfo and
// SetPetBagSizeInfo throw std::runtime_error for a record that lacks what
// they read (the title, adornment or store record, the head-icon adornment,
// the second pet-bag size); the handler catches it and skips the rest.
//
// Lifetime: Me is replaced only when another role enters; re-entering the
// same role (a reconnect) keeps the record and fills it again.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/SubModels.h"
#include "protocol/common/user.pb.h"
#include "tables/TableHooks.h"

namespace Model {

class User : public Config::PlayerInfo {
 public:
  enum class CurrencyType : int32_t {
    CT_None = 0,
    CT_Gold = 1,
    CT_Diamond = 2,
    CT_ArenaCoin = 3,
    CT_ChangeBadge = 4,
    CT_AchieveCoin = 5,
    CT_HuntingCoin = 6,
    CT_prestige = 7,
    CT_FamilyContribution = 8,
    CT_GashaponVoucher = 10050101,
    CT_MysteryGashapon = 10050102,
    CT_Count = 10050103,
  };

  // The record of the logged-in role; none before the first role login.
  static inline std::shared_ptr<User> Me;
  // The role whose chat history is held; -1 at start.
  static inline int64_t SaveUpUserId = -1;

  explicit User(int64_t id);

  // --- Identity and progress ---
  int64_t ID = 0;
  std::string UserName;
  std::string Nick;
  int32_t m_Lv = 0;
  int32_t EXP = 0;
  int32_t m_VIPLv = 0;
  int32_t m_Sex = 0;
  int32_t Title = 0;
  int32_t HeadImage = 0;
  int32_t ChangeNameCount = 0;
  int64_t UpdateTime = 0;
  int32_t MapID = 0;
  int32_t PetFollowId = 0;
  int32_t Medal = 0;
  int32_t MedalLv = 0;
  int64_t SuperPower = 0;
  int32_t CurrentHonourLevel = 0;
  int64_t LastHelpTransferTime = 0;
  int32_t PetBagUpDateNum = 0;
  int32_t PetBagBuyNum = 0;
  bool IsCanTriggerBattle = false;
  int64_t CreateTime = 0;
  int32_t nextRefreshTime = 0;
  bool IsRefreshTime = false;

  // --- Currencies ---
  int64_t Gold = 0;
  int64_t Diamond = 0;
  int64_t ArenaCoin = 0;
  int64_t CulbCoin = 0;
  int64_t AchieveCoin = 0;
  int64_t HuntingCoin = 0;
  int64_t PrestigeCoin = 0;
  int64_t Points = 0;
  int64_t CampIntegral = 0;

  // --- Lists ---
  std::vector<int32_t> TitlesList;
  std::vector<int32_t> CompleteGuidesList;
  std::vector<int32_t> NeverReceiveHonourIDList;
  std::vector<int32_t> Fashions;
  std::vector<Pb::FashionDress> FashionDressList;
  std::vector<int32_t> InitEquipFashionDressesList;

  // --- Records kept as received (encoded records of families not declared yet) ---
  std::optional<std::string> m_CaptureData;
  std::optional<std::string> m_LightHouseUserData;

  // --- Feature models made with the record ---
  std::shared_ptr<UserPetPracticeData> m_PracticeData;
  std::shared_ptr<HangupData> m_HangupData;
  std::shared_ptr<FamilyTab> m_FamilyData;
  std::shared_ptr<PetBattleContainer> m_PetBattleContainerData;
  std::shared_ptr<PetBattleContainer> m_DefBattleConData;
  std::shared_ptr<ReRecharge> m_ReRechargeData;
  std::shared_ptr<TaskManager> m_TaskManager;
  std::shared_ptr<ChatMessageManager> m_ChatData;

  // --- Role-login fill operations ---
  void InitExchange(const Pb::User& user);
  void InitCampData(const Pb::User& user);
  void InitZCrystalItems(const Pb::Bag& userBag);
  void InitNoPileItems(const Pb::Bag& userBag);
  void InitPileItems(const Pb::Bag& userBag);
  void InitMounts(const Pb::MountContainer& userMountContaniner);
  void InitTeam(const Pb::User& user);
  // The plain values, the worn title and owned titles, the head icon and the
  // store's refresh time.
  void InitUserInfo(const Pb::User& user);
  void InitIndividualChallenge(const Pb::User& user);
  void SetOwnerGuides(const google::protobuf::RepeatedField<int32_t>& guideIds);
  void InitEquipedFashion(const Pb::User& user);
  void InitFashionDress(const Pb::User& user);
  void InitGetEquipedFashion(const Pb::User& user);
  void InitUserHonourData(const google::protobuf::RepeatedField<int32_t>& neverReceiveHonourIds);
  void InitTaskRingState(const Pb::User& user);
  void InitTaskDailyState(const Pb::User& user);
  void InitTaskSecurityState(const Pb::User& user);
  void InitTaskFamilyState(const Pb::User& user);
  void InitMails(const Pb::User& user);
  void InitWelfare(const Pb::User& user);
  void InitDecorateData(const Pb::User& user);
  void InitGashaponData(const Pb::User& user);
  void InitExploreInfo(const Pb::User& user);
  void InitCopyUserData(const Pb::User& user);
  void InitArenaData(const Pb::User& user);
  void SetPetBagSizeInfo(const google::protobuf::RepeatedField<int32_t>& petBagSize);
  void InitFrienddata(const Pb::User& user);
  void InitPets(const Pb::User& user);
  void InitNpcChallengeInfo(const Pb::User& user);
  void InitPetIllustration(const Pb::User& user);
  void InitGoldSmeltData(const Pb::User& user);
  void InitIndianaInfo(const Pb::User& user);

  // --- Config::PlayerInfo ---
  int32_t Lv() const override { return m_Lv; }
  int32_t VIPLv() const override { return m_VIPLv; }
  int32_t Sex() const override { return m_Sex; }
  void SetLv(int32_t value) { m_Lv = value; }
  void SetVIPLv(int32_t value) { m_VIPLv = value; }
  void SetSex(int32_t value) { m_Sex = value; }
  int64_t superPower() const override { return SuperPower; }
  bool IsHadRechargeInTotalGame() const override { return false; }
  std::vector<std::pair<int64_t, std::shared_ptr<ItemBase>>> PileItems() const override { return {}; }
  int64_t CurrencyNum(Currency currency) const override;

  // Points Config::TableHooks::currentPlayer at Me.
  static void InstallTableHooks();
  // Me none, SaveUpUserId -1 (tests).
  static void ResetStatics();
};

}  // namespace Model
