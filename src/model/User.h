#pragma once
// Model::User: the client's record of the logged-in role. Model::User::Me
// holds the one current record; controllers write into it as the servers
// report changes, windows and other models read it. Every value comes from
// the game server: first the enter-game answer's player record, then
// notices.
//
// The role-login fill: the account controller (NDCAccount's enter-game
// handler) runs the fill operations below in its one ordered step list.
// Each operation makes its feature model at the first fill and fills it in
// place at the next (a reconnect). InitUserInfo and
// SetPetBagSizeInfo throw std::runtime_error for a record that lacks what
// they read (the title, adornment or store record, the head-icon adornment,
// the second pet-bag size); the handler catches it and skips the rest.
//
// Lifetime: Me is replaced only when another role enters; re-entering the
// same role (a reconnect) keeps the record and fills it again.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/NoDestroy.h"
#include "model/ItemStores.h"
#include "model/PetLineUp.h"
#include "model/RedPointState.h"
#include "net/MessengerListener.h"
#include "protocol/common/user.pb.h"
#include "protocol/map/map.pb.h"
#include "protocol/shop/shop.pb.h"
#include "tables/OrderedDict.h"
#include "tables/PetEvoTables.h"
#include "tables/TableHooks.h"

namespace Config {
struct PetConsume;
}

struct WireSpot;

namespace Model {

// The feature models the record holds; each has its own header.
class ChatMessageManager;
class DecorateData;
class ExChangeUserData;
class FamilyTab;
class FriendsData;
class Gashapon;
class GoldSmeltData;
class HangupData;
class Indiana;
class MountContainer;
class Pet;
class PetBattleContainer;
class ReRecharge;
class SailingData;
class SimpleMail;
class TaskDailyState;
class TaskFamilyState;
class TaskManager;
class TaskRingState;
class TaskSecurityState;
class TeamInfo;
class UserPetPracticeData;

class UserCampData;
class ArenaUserData;
class CopyUserData;
class ClubIndividualChallengeData;
class NpcChallengeInfo;
class UserPetIllData;
class Welfare;
class Explore;

class User : public Config::PlayerInfo, public ItemStores {
  // Where Me lives.
  static constinit inline engine::NoDestroy<std::shared_ptr<User>> meSlot_;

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
  // Kept to the end of the process (engine/core/NoDestroy.h): a record still
  // held at exit is not destroyed among the exit handlers, after the event
  // bus and the models it withdraws from.
  static constinit inline std::shared_ptr<User>& Me = *meSlot_;
  // The player's inspire count on the current world boss as the client knows
  // it: set from the boss room's record, raised while an inspire is offered.
  static inline int32_t RecordInspireWorldBossNumber = 0;
  // The role whose chat history is held; -1 at start.
  static inline int64_t SaveUpUserId = -1;

  explicit User(int64_t id);
  ~User() override;
  User(const User&) = delete;
  User& operator=(const User&) = delete;

  // The player-level red points and the line-up slot flags.
  class RPPData {
   public:
    enum class RPPType : int32_t {
      新Vip = 0,
      活动_家族守护_boss普通喂养 = 1,
      活动_家族守护_boss挑战 = 2,
      可兑换加点 = 3,
      福利_家族_今日领取福利 = 4,
    };
    RPPData();
    std::map<RPPType, RPP::State> RPPDic;
    std::vector<bool> PetBattlePosList;
    std::vector<bool> DefPetBattlePosList;
    std::vector<int32_t> WelfareHelpMySelfList;
    std::map<int64_t, bool> WelfareHelpOtherList;
  };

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

  // --- Records kept as received ---
  std::optional<Pb::PetCaptureData> m_CaptureData;
  std::optional<Pb::LightHouseUserData> m_LightHouseUserData;
  std::shared_ptr<SailingData> m_SailingData;
  std::vector<int32_t> JoinCampStep;

  // --- Red points and the record's own event registrations ---
  RPPData m_RPPData;
  MessengerListener listener;

  // --- Feature models made with the record ---
  std::shared_ptr<UserPetPracticeData> m_PracticeData;
  std::shared_ptr<HangupData> m_HangupData;
  std::shared_ptr<FamilyTab> m_FamilyData;
  std::shared_ptr<PetBattleContainer> m_PetBattleContainerData;
  std::shared_ptr<PetBattleContainer> m_DefBattleConData;
  std::shared_ptr<ReRecharge> m_ReRechargeData;
  std::shared_ptr<TaskManager> m_TaskManager;
  // The task states of the role-login fill (none until the first fill).
  std::shared_ptr<TaskRingState> m_TaskRingStateData;
  std::shared_ptr<TaskDailyState> m_TaskDailyStateData;
  std::shared_ptr<TaskSecurityState> m_TaskSecurityStateData;
  std::shared_ptr<TaskFamilyState> m_TaskFamilyStateData;
  std::shared_ptr<ChatMessageManager> m_ChatData;
  // The social relations; made when the role enters the game.
  std::shared_ptr<FriendsData> m_FriendsData;
  // The current team; made when the role enters the game.
  std::shared_ptr<TeamInfo> m_TeamInfoData;
  // The captain's choice of accepting join applications without asking,
  // set in the team window; the tracker reads it when applications come.
  bool RecordIsAutoReqyuireApply = false;
  // The mail headers; made when the role enters the game.
  std::shared_ptr<SimpleMail> m_MailData;
  // Made by the first InitMounts, refilled by later ones.
  std::shared_ptr<MountContainer> m_MountContainerData;
  std::shared_ptr<DecorateData> m_DecorateData;
  // Camp and arena: none while the record carries no camp or arena part.
  std::shared_ptr<UserCampData> m_CampData;
  std::shared_ptr<ArenaUserData> m_ArenaData;
  std::shared_ptr<CopyUserData> m_CopyUserData;
  std::shared_ptr<ClubIndividualChallengeData> My_ClubIndividualChallengeData;
  std::shared_ptr<NpcChallengeInfo> m_NPCChallengeinfoData;
  std::shared_ptr<UserPetIllData> m_PetIllustrationData;
  // Rebuilt from every gacha record (none before the first fill).
  std::shared_ptr<Gashapon> m_GashaponData;
  // None while the login record has no trading-house record.
  std::shared_ptr<ExChangeUserData> m_ExchangeData;
  std::shared_ptr<GoldSmeltData> goldSmeltData;
  std::shared_ptr<Indiana> m_IndianaData;
  std::shared_ptr<Welfare> m_WelfareData;
  std::shared_ptr<Explore> m_ExploreData;

  // Owned and not expired: a time-limited fashion counts while the server
  // time (seconds) is below its expiredTime.
  bool IsHaveThisFashion(int32_t fashionId) const;

  // --- Role-login fill operations ---
  void InitExchange(const Pb::User& user);
  void InitCampData(const Pb::User& user);
  using ItemStores::InitNoPileItems;
  using ItemStores::InitPileItems;
  using ItemStores::InitZCrystalItems;
  void InitMounts(const Pb::MountContainer& userMountContaniner);
  void InitTeam(const Pb::User& user);
  // The plain values, the worn title and owned titles, the head icon and the
  // store's refresh time.
  void InitUserInfo(const Pb::User& user);
  // `wire`: where the record lies in the enter-game answer, for the order
  // the server sent the personal bosses in.
  void InitIndividualChallenge(const Pb::User& user, const WireSpot& wire);
  void SetOwnerGuides(const google::protobuf::RepeatedField<int32_t>& guideIds);
  // Marks a guide complete, once.
  void AddCompleteGuide(int32_t guideId);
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
  // The gacha controller's rebuild from a draw answer's newest record.
  void InitGashaponData(const Pb::GashaponData& data);
  void InitExploreInfo(const Pb::User& user);
  void InitCopyUserData(const Pb::User& user);
  void InitArenaData(const Pb::User& user);
  void SetPetBagSizeInfo(const google::protobuf::RepeatedField<int32_t>& petBagSize);
  void InitFrienddata(const Pb::User& user);
  void InitNpcChallengeInfo(const Pb::User& user);
  void InitPetIllustration(const Pb::User& user);
  void InitGoldSmeltData(const Pb::User& user);
  void InitIndianaInfo(const Pb::User& user);

  // --- Currencies ---
  // What Me (not this record) holds of a currency type; the two gacha
  // currencies are stacked items; 0 for any other type.
  int64_t GetUseCurrency(int32_t type) const;
  // Short display forms: 100000000 up in the "-400748" form (hundred
  // millions), 1000000 up in the "-400749" form (ten thousands), else plain.
  static std::string CurrencySpecialShow(int64_t num);
  std::string GetDiamondNum() const;
  // Buys a shop item with gold or diamonds once the player can pay: the
  // request goes to the shop controller, found by its NDCType, through its
  // named call kBuyToolItem; a shortage shows its tip or the recharge prompt
  // and sends nothing.
  bool BuyItem(int32_t id, int32_t num);
  // The shop controller's call (a Pb::Shop_BuyItem).
  static constexpr const char* kBuyToolItem = "BuyToolItem";

  // Stores / reads back the mount model's save text under "{0}_Mount".
  void LocalSave();
  void LocalLoad();

  // --- Fashions owned (an entry counts while it is not time-limited or the
  // server time is below its expiry) ---
  int32_t GetOwnFashions() const;
  // Whatever its expiry.
  bool IsContainsFashion(int32_t fashionId) const;
  const Pb::FashionDress* GetFashion(int32_t fashionId) const;

  // --- Capture records (no capture data: nothing happens) ---
  void AddCaptureRecord(const Pb::CaptureRecord& record);
  void RemoveCaptureRecord(int32_t recordId);
  void UpdateBattleFieldId(int32_t fieldId);
  std::vector<int64_t> BattleFieldHasCaped() const override;

  // The map server's ship state.
  void RefreshSailingData(const Pb::Map_UserShipStateChanged_Notify& notify);

  // Takes the record's, its mount model's and its pets' handlers off the bus
  // (a record that another role's record replaces, or that dies).
  void WithdrawListeners();

  // --- Pet bag ---
  using LineUp = std::vector<int64_t>;
  using PetType = BattlePetsType;
  static constexpr int32_t CONSUME_PETS = 1;
  static constexpr int32_t EVO_PETS = 6;
  // While the pet window is open it stands its saved line-up copies in for
  // the stored ones: the open window, found by its class name kPetWindow,
  // answers its named call kSavedBattlePets by filling the SavedLineUp it is
  // handed (by pointer) with its copy of that type.
  using SavedLineUp = Model::SavedLineUp;
  static constexpr const char* kPetWindow = "WinPet";
  static constexpr const char* kSavedBattlePets = "SavedBattlePets";

  std::array<std::string, 11> _petPromoteInfo;

  void AddPet(std::shared_ptr<Pet> pet, bool isRedPoint);
  void RemovePet(int64_t id);
  Pet* GetPet(int64_t id) const;
  std::shared_ptr<Pet> GetPetShared(int64_t id) const;
  const std::vector<int64_t>& PetBagList() const { return PetBagList_; }
  int32_t PetCount() const { return static_cast<int32_t>(PetBagDic_.Count()); }
  const Config::OrderedDict<int64_t, std::shared_ptr<Pet>>& PetBagDic() const { return PetBagDic_; }
  void InitPets(const google::protobuf::RepeatedPtrField<Pb::Pet>& pets);

  const LineUp* GetBattlePets(PetType type) const;
  bool IsHaveBattlePets() const;
  static bool isHaveBattlePets(const LineUp* lineUp);
  bool IsHaveBattlePet(int64_t id) const;
  static bool IsHaveBattlePet(const LineUp* lineUp, int64_t id);
  bool IsHaveBattlePetByConfigId(const LineUp* lineUp, int64_t kind) const;
  int32_t GetThisBattlePetGrade(int64_t kind) const;
  int32_t GetBattlePetsCount() const;
  static int32_t GetBattlePetsCount(const LineUp* lineUp);
  static int32_t GetUnBattlePetsCount(const LineUp* lineUp);
  static int32_t GetUnBattlePetsFristPos(const LineUp* lineUp);
  int32_t GetBattlePetPos(PetType type) const;
  bool IsBattlePet(int64_t id, PetType type) const;
  static bool IsAddBattlePet(const Pet* pet, const Pet* replaced, const LineUp* lineUp);
  static bool IsSameTypePet(const Pet* a, const Pet* b);
  static bool IsSamePetEvoId(int64_t id, const Config::Array<Config::Array<int32_t>>& evo1,
                             const Config::Array<Config::Array<int32_t>>& evo2);
  static bool IsOpenPetMenu(int32_t unlockType);
  bool IsHaveNotIndentifyPet() const;
  static int32_t GetPetAptitudeIndex(int32_t score);
  static std::string GetStarName(int32_t star, int32_t small);
  static std::string GetSmallStarName(int32_t star, int32_t small);

  bool RPPCheckPetBattlePos(PetType type) const;
  bool RPPCheckPetBattlePos(int32_t index, PetType type) const;
  void GetPetBattlePosRedPoint();
  void GetPetBattlePosRedPoint(PetType type);
  void GetPetBattlePosRedPoint(const LineUp* lineUp, PetType type);
  void CheckPetAddPoint();

  // The pet order: higher level, then higher power, then higher kind first;
  // pets missing from the bag go last, in their order.
  void PetBagListSort();
  void GetPetsSort(std::vector<int64_t>& ids) const;
  static void SetPetValue(LineUp& lineUp, int32_t index, int64_t id);
  std::vector<int64_t> GetPetIdArrayByConfigId(int32_t kind) const;
  void GetReleasePets(std::vector<int64_t>& out) const;
  void GetInheritPetsByConfig(const Pet* pet, std::vector<int64_t>& out) const;
  void GetSeeContrastPetsByConfig(const std::vector<const Pet*>* pets, std::vector<int64_t>& out) const;
  static int32_t GetPetEvo(int32_t kind);
  // The forms of the kind's evolution lines at that evolution index, line by
  // line.
  static std::vector<Config::PetEvoData::PetEvoItemData> GetEvolvementPetConfigId(int32_t kind, int32_t index);
  // [0]: the kind's first non-empty evolution table (pet_evo1, else
  // pet_evo2; none when both are empty); [1]: whether it is pet_evo1.
  static std::pair<const Config::Array<Config::Array<int32_t>>*, bool> GetPetEvolvementArray(int32_t kind);
  // The growth hints for the line-up pets, each once.
  std::vector<std::string> GetPetPromoteInfo() const;
  bool IsNotBattleConsumePets(int64_t id) const;
  static bool IsAddConsumePetByPetStep(int32_t candidateKind, const Config::PetConsume* consume);
  static bool IsAddConsumePetByPetRange(int32_t kind, int32_t candidateKind, const Config::PetConsume* consume);
  void GetConsumePetsByConfig(const Pet* pet, int32_t kind, const Config::PetConsume* consume,
                              std::vector<int64_t>& out, bool filter) const;
  void GetConsumePetsByConfig(const Pet* pet, int32_t kind, int32_t consumeId, std::vector<int64_t>& out) const;
  int32_t GetConsumePetNumByConfig(const Pet* pet, int32_t kind, int32_t consumeId, std::vector<int64_t>& out) const;
  // Whether the player can pay every row [kind, id, amount] (kind 1 currency,
  // 2 item, 3 pets chosen by a Config::PetConsume row).
  bool IsReachConsumeItem(const Pet* pet, const Config::Array<Config::Array<int32_t>>& rows, int32_t type);

  // --- The older equipment (Config::EquipmentMain) ---
  // [0]: the bag pets wearing a piece that is in the store and has an item
  // row; [1]: those of them whose piece can be upgraded (a non-empty
  // equ_synthesis). Rebuilt on each call.
  std::array<std::vector<std::shared_ptr<Pet>>, 2> GetEquipPetArray() const;
  // The non-stacking pieces that have an item row and can be upgraded.
  std::vector<ItemPtr> GetUpgradeEquipArray() const;
  // The non-stacking pieces of that item id.
  std::vector<ItemPtr> GetUpgradeEquipNum(int32_t itemId) const;
  // The pets of `pets` whose worn piece has the config id of `piece`.
  std::vector<std::shared_ptr<Pet>> GetUpgradePetEquipNum(const ItemBase& piece,
                                                          const std::vector<std::shared_ptr<Pet>>& pets) const;
  // The instance ids of the pieces the bag's pets wear, in bag order (a pet
  // whose piece is not in the store adds none). Rebuilt on each read into a
  // list the record owns.
  const std::vector<int32_t>& AlreadyWearPetEquipmentIDList();

  // --- Config::PlayerInfo ---
  int32_t Lv() const override { return m_Lv; }
  int32_t VIPLv() const override { return m_VIPLv; }
  int32_t Sex() const override { return m_Sex; }
  void SetLv(int32_t value) { m_Lv = value; }
  void SetVIPLv(int32_t value) { m_VIPLv = value; }
  void SetSex(int32_t value) { m_Sex = value; }
  int64_t superPower() const override { return SuperPower; }
  bool IsHadRechargeInTotalGame() const override;
  std::vector<std::pair<int64_t, std::shared_ptr<ItemBase>>> PileItems() const override;
  int64_t PileItemNum(int64_t configId) const override { return GetPileItemsCount(configId); }
  int64_t CurrencyNum(Currency currency) const override;
  std::optional<int32_t> TaskState(int64_t taskId) const override;
  std::optional<int64_t> MyselfContribute() const override;
  std::optional<int32_t> CampPrestigue() const override;
  // Teammates in the team model; 0 without one.
  int32_t TeamAllNum() const;

  // Points Config::TableHooks::currentPlayer at Me.
  static void InstallTableHooks();
  // Me none, SaveUpUserId -1 (tests).
  static void ResetStatics();

 private:
  // The open pet window's copy of that line-up, or none.
  static const LineUp* SavedBattlePets(PetType type);

  Config::OrderedDict<int64_t, std::shared_ptr<Pet>> PetBagDic_;
  std::vector<int64_t> PetBagList_;
  std::vector<int64_t> consume_pets;
  std::vector<int32_t> alreadyWearPetEquipmentIDList_;
  bool withdrawn_ = false;
};

}  // namespace Model
