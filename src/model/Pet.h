#pragma once
// Model::Pet: the client's picture of one pet, filled from Pb::Pet. The
// player's bag holds its pets here (Model::User::GetPet); pets built for
// display (mail, exchange, chat) use the same class and never listen.
//
// Every pet built from a record keeps a listener-free copy of itself,
// SavePetBefore(): the controllers write a new server state into the live pet
// and either copy it into the snapshot at once or leave the snapshot at the
// old state so that a result window can show old against new. The snapshot
// owns its own lists, maps and skills.
//
// The copy is made only when it can differ from the pet: when it is first
// asked for, or when the pet's own values are about to change. Until then it
// is the pet's values as they stand, so whoever writes a pet's values calls
// KeepBefore() first (the old values go into the copy), and whoever makes the
// snapshot the pet's values again calls SyncBefore(). A pet never changed (a
// trading-house listing, a chat card, a new pet until it grows) is never copied.
//
// Listening: a pet that stands in a line-up subscribes its red-point checks
// (and its skills' and practice data's) through its own MessengerListener;
// RemoveListener, and the destructor, take every one of them off the bus.
//
// Size: a pet built by std::make_shared stays within the largest block
// malloc serves from its per-thread cache (Pet.cpp checks it); its members
// are ordered so that no padding sits between them.
//
// Threads: main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/ItemBase.h"
#include "model/RedPointState.h"
#include "net/MessengerListener.h"
#include "protocol/pet/pet.pb.h"
#include "protocol/pet/pet_records.pb.h"
#include "tables/PetEvoTables.h"
#include "tables/PetIndiviTables.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"
#include "tables/OrderedDict.h"
#include "tables/TableHooks.h"

namespace Model {

class Pet : public Config::PetInfo {
 public:
  enum class Skill_Esoteric_id_type : int32_t { LOCK_SKILL = -1, NO_STUDY_SKILL = 0 };
  static constexpr int32_t RefreshCharacterNullId = 0;

  // Final battle attributes: nine derived integers, each its base times its
  // multiplier rounded half up, and six rates as the server sends them.
  class Pet_BattleAttrs {
   public:
    // The integers together, then the rates and factors: no padding between.
    int32_t Id = 0;
    int32_t FinalHp = 0, FinalAtt = 0, FinalDef = 0, FinalSpecAtt = 0, FinalSpecDef = 0, FinalAttSpeed = 0;
    int32_t FinalRunSpeed = 0, FinalAttDist = 0, FinalSeeDist = 0;
    double FinalHitRate = 0, FinalDodgeRate = 0, FinalCritRate = 0, FinalUncritRate = 0, FinalHurtUp = 0,
           FinalHurtDown = 0;
    double finalHpBase = 0, finalAttBase = 0, finalDefBase = 0, finalSpecAttBase = 0, finalSpecDefBase = 0,
           finalAttSpeedBase = 0, finalRunSpeedBase = 0, finalAttDistBase = 0, finalSeeDistBase = 0;
    double finalHpPer = 0, finalAttPer = 0, finalDefPer = 0, finalSpecAttPer = 0, finalSpecDefPer = 0,
           finalAttSpeedPer = 0, finalRunSpeedPer = 0, finalAttDistPer = 0, finalSeeDistPer = 0;

    void FormPB(const Pb::Pet_BattleAttrs& attrs);
    void FormPBToBefore(const Pet_BattleAttrs& other);
    void FormModelToPbPet(Pb::Pet_BattleAttrs& out) const;
    // base × multiplier, 0.5 added and truncated toward zero.
    static int32_t GetFinalValue(double base_value, double base_value_per);
    int32_t GetHP(double base) const { return GetFinalValue(base, finalHpPer); }
    int32_t GetAtt(double base) const { return GetFinalValue(base, finalAttPer); }
    int32_t GetDef(double base) const { return GetFinalValue(base, finalDefPer); }
    int32_t GetSpecAtt(double base) const { return GetFinalValue(base, finalSpecAttPer); }
    int32_t GetSpecDef(double base) const { return GetFinalValue(base, finalSpecDefPer); }
    int32_t GetAttSpeed(double base) const { return GetFinalValue(base, finalAttSpeedPer); }
  };

  // One skill of the pet with its two red points.
  class PetSkill {
   public:
    enum class RPPType : int32_t { 可升级 = 0, 可解锁 = 1 };

    PetSkill() = default;
    PetSkill(Pet* owner, const Pb::PetSkill& petSkill);

    Pet* owner = nullptr;
    std::string Id;
    int32_t Lv = 2;
    bool unlock = false;
    Config::Ptr<Config::SkillInfoItem> config;
    bool listenerAdded = false;
    // One state per RPPType, by its value: hidden until a check shows it.
    std::array<RPP::State, 2> RPPStates{};
    RPP::State& StateOf(RPPType type) { return RPPStates[static_cast<size_t>(type)]; }
    RPP::State StateOf(RPPType type) const { return RPPStates[static_cast<size_t>(type)]; }

    void FormPB(const Pb::PetSkill& petSkill);
    void FormPBToBefore(Pet* newOwner, const PetSkill& petSkill);
    void AddListener();
    void RemoveListener();
    void CheckLimit();
    void RefreshPetSkillRedPointInfo() { CheckLimit(); }
    void CheckUnlockable();
    void CheckUngradable();
    bool _CheckUnlockable() const;
    bool _CheckUngradable() const;
    bool RPPCheckUpgrade() const;
    bool RPPCheckUnlock() const;

   private:
    void ForEachEvent(bool add);
  };

  // One pet's practice state.
  class PetPracticeData {
   public:
    enum class PetPracticeState : int32_t {
      PetPracticeState_Idle = 0,
      PetPracticeState_Process = 1,
      PetPracticeState_ACHIEVE = 2,
    };

    // Ordered by size, so that the pet holding it stays small.
    Pet* owner = nullptr;
    int32_t point = 0;
    int32_t state = 0;
    std::map<int32_t, int32_t> propLvData;
    int64_t endTime = 0;
    int64_t awakePracticeCountDownTime = 0;
    int32_t placeId = 0;
    bool listenerAdded = false;
    std::vector<bool> AddPracticeRedPoints;

    void FromPB(Pet* pet, const Pb::PetPracticeData& rr);
    void FromPBToBefore(Pet* pet, const PetPracticeData& other);
    void InitPropLvData(const google::protobuf::Map<int32_t, int32_t>& data);
    void SetPropLvDataValue(int32_t key, int32_t value) { propLvData[key] = value; }
    int32_t GetPropLvDataValue(int32_t key) const;

    // Seconds left of the running practice, never below 0; stored in
    // awakePracticeCountDownTime.
    int64_t PetAwakePracticeCountDown();
    // 0 idle (or the practice feature still locked), 1 under way, 2 finished.
    int32_t PetAwakePracticeState();
    std::string PetAwakePracticeStateName();
    bool RPPCheckPracticeReceiveReward();

    void AddListener();
    void CheckPetAwakeAddPractice();

    // The bonus text of the pet's level in a property group ("0" for none).
    std::string GetPetPracticePopPropertyValue(int32_t group) const;
    static std::string GetPetPracticePopPropertyValue(const Config::Array<int32_t>* row);
    int32_t GetPropLvConsumePointAll() const;
    bool IsResetPracticePoints() const;
    const std::vector<bool>& IsPetAwakeAddPracticeRedPoints();
    bool RPPCheckPetAwakeAddPracticeRedPoints(int32_t index) const;
    bool RPPCheckPetAwakeAddPracticeRedPoints() const;
    bool RPPCheckPetAddPoint() const;
    bool RPPCheckPetAwakePractice();
  };

  struct PetPower {
    int32_t Id = 0;
    int64_t Power = 0;
    void FormPB(const Pb::Pet_Power& p) {
      Id = p.id();
      Power = p.power();
    }
  };

  Pet();
  Pet(const Pb::Pet& pet, bool IsRedPoint, bool IsPetCrystalZRedPoint, bool IsEvoAndStarRed);
  ~Pet() override;
  Pet(const Pet&) = delete;
  Pet& operator=(const Pet&) = delete;

  // --- The record ---
  int32_t Id = 0;
  int32_t ProtoId = 0;
  int32_t Character = 0;
  int32_t Characteristic = 0;
  int32_t Exp = 0;
  int32_t Lv = 0;
  int32_t IndiviHp = 0, IndiviAtt = 0, IndiviDef = 0, IndiviSpecAtt = 0, IndiviSpecDef = 0, IndiviAttSpeed = 0;
  int32_t StarLv = 0;
  int32_t StageLv = 0;
  Pet_BattleAttrs BattleAttrs;
  std::vector<int32_t> RefreshCharistics;
  int32_t RefreshCharacter = RefreshCharacterNullId;
  Config::OrderedDict<std::string, std::unique_ptr<PetSkill>> Skills;
  std::vector<std::string> BattleSkills;
  std::vector<int32_t> McSkills;
  bool IsLight = false;
  bool IsActiveLove = false;
  int32_t AwakeLv = 0;
  int32_t EquipId = 0;
  std::map<int32_t, int32_t> CrystalIds;
  std::vector<bool> battleSkillPos;
  std::map<int32_t, int32_t> crystalAuit;
  int64_t Power = 0;
  std::vector<bool> mcSkillsLockData;
  int32_t indiviRatio = 0;
  int32_t characterQuality = 0;
  int32_t characteristicQuality = 0;
  int32_t mcSkillBornPosCount = 0;
  bool isOri = false;
  bool isIndentify = false;
  PetPracticeData practiceData;
  bool family_help_status = false;
  int32_t CrystalsNumMax = 6;
  bool isBaby = false;
  bool isHeterochrome = false;
  bool IsBind = false;
  bool IsChampion = false;
  bool listenerAdded = false;
  std::unique_ptr<MessengerListener> listener;

  // --- The "before" snapshot ---
  // The snapshot; null only for a pet built empty and never given one.
  Pet* SavePetBefore() const;
  // The snapshot, made empty for a pet built empty.
  Pet& Before();
  // Before a write to the pet's own values: a copy still to be made is made
  // now, from the values the write is about to replace.
  void KeepBefore();
  // After a whole new record: the snapshot is the pet's values again.
  void SyncBefore();

  // --- Filling and copying ---
  void FormPB(const Pb::Pet& pet);
  void FormPBToBefore(const Pet& pet);
  void ReRefreshMySelfValue(const Pb::Pet_RefreshIndivi_Response& rr);
  void ReRefreshMySelfValueToBefore(const Pet& rr);
  void InitSkills(const google::protobuf::RepeatedPtrField<Pb::PetSkill>& skills);
  void InitSkillsToBefore(const Config::OrderedDict<std::string, std::unique_ptr<PetSkill>>& skills);
  void AddSkill(std::unique_ptr<PetSkill> skill);
  void RemoveSkill(const std::string& skillId);
  PetSkill* GetSkill(const std::string& skillId) const;
  void SetUnlockSkill(const google::protobuf::RepeatedPtrField<std::string>& UnlockSkillIds);
  void InitCrystals(const google::protobuf::Map<int32_t, int32_t>& crystals);
  // The Z crystal worn in a slot (the player's crystal store), or none.
  ItemPtr GetCrystal(int32_t id) const;
  // Whether one worn crystal is in the player's crystal store.
  bool IshaveCrystal() const;

  // What a pet of another player wears, as a chat message or a corps card
  // shows it: crystal slot (from 0) to crystal, and the equipment.
  class PetEquipAndCrystalZ {
   public:
    explicit PetEquipAndCrystalZ(const Pb::PetBattleContainerEquip& rr);
    void FromPB(const Pb::PetBattleContainerEquip& rr);
    ItemPtr GetCrystalZItem(int32_t key) const;
    std::map<int32_t, ItemPtr> CrystalList;
    ItemPtr Equip;
  };
  std::unique_ptr<PetEquipAndCrystalZ> TestSavePetEquipAndCrystalZ;
  void AddCrystals(int32_t Key, int32_t temId) { CrystalIds[Key] = temId; }

  // --- Limits ---
  bool TestLimitCondit(const Config::PetLimit::PetLimitCondition& condition) const;
  bool TestLimitCondits(int32_t limit_id) const;

  // --- Skill red points ---
  bool RPPCheckSkill() const;
  bool RPPCheckBattleSkillUpgrade() const;
  bool RPPCheckSkillUnlock() const;
  bool RPPCheckSkillUpgrade() const;

  // --- Listening ---
  void AddListener();
  void RemoveListener();

  // --- Grades and names (texts of the tables' colours and names) ---
  int64_t GetSelfValue() const;
  int64_t GetSelfMaxValue() const;
  std::string GetIndiviColorValue() const;
  std::string GetIndiviRatioStr() const;
  std::string GetIndiviRatioStr(int64_t gtz_num, int64_t gtz_num_max) const;
  std::string GetMcSkillBornPosCountStr() const;
  std::string IsLightStr() const;
  std::string GetLightStr() const;
  std::string IsOriStr() const;
  std::string GetPetCharacteristicColor() const;
  std::string GetPetCharacteristicLvColor() const;
  std::string GetPetCharacteristicName() const;
  std::string GetPetCharacteristicNameByColor() const;
  std::string GetCharacteristicQualityNameByColor() const;
  std::string GetPetCharacterColor() const;
  std::string GetPetCharacterName() const;
  std::string GetPetCharacterNameByColor() const;
  std::string GetPetCharacterPropertyQualityNameByColor() const;
  int32_t GetCharacterQualityScore(int32_t add) const;
  int32_t GetCharacteristicQualityScore(int32_t add) const;
  void GetAppointCharacteristicList(std::vector<std::vector<Config::Ptr<Config::PetCharacteristic>>>& out) const;
  int32_t GetPetScore() const;
  int32_t GetPetAptitudeIndex() const;
  static bool IsHaveAptitude(int32_t index);
  int32_t GetPetNextAptitudeNeedScore() const;
  bool IsPetAptitudeLight() const { return GetPetAptitudeIndex() > 3; }
  std::string GetPetAptitudeColor(bool is_main_color) const;
  std::string GetPetAptitudeName() const { return GetPetAptitudeName(GetPetAptitudeIndex()); }
  static std::string GetPetAptitudeName(int32_t index);
  std::string GetPetNameByColor(bool is_add_middle_brackets) const;
  std::string GetPetNameAndAptitudeName() const;
  std::string GetPetNameAndAptitudeAndMiddleBracketsName() const;
  std::string GetPetNameAndAptitudeNameAndPetScore() const;
  std::string GetPetTJName() const;

  // --- Limit texts ---
  static std::string GetLimitConditionName(int32_t index);
  std::string GetLimitCondit(const Config::PetLimit::PetLimitCondition& condition) const;
  // Empty when the limit is met (or has no row); else the first unmet text.
  std::string GetLimitCondits(int32_t limit_id) const;
  // One text per condition of the limit, coloured by whether this pet meets
  // it; nothing when the row is missing or has no conditions.
  std::optional<std::vector<std::string>> GetLimitConditionInfos(int32_t limit_id) const;
  // Those texts joined with ","; "-400304" when there are none to give.
  std::string GetLimitConditionInfo(int32_t limit_id) const;
  // One evolution's {consumption rows, limit id, limit text, pet-consume id}
  // for the columns new_evo (2 to 5) picks. The limit text is coloured for
  // `pet`, so it stays empty when no pet is given.
  struct EvolvementInfo {
    const Config::Array<Config::Array<int32_t>>* consume = nullptr;
    int32_t limit = -1;
    std::string limitText;
    int32_t petConsume = 0;
  };
  static EvolvementInfo GetEvolvementInfoData(const Config::Array<Config::Array<int32_t>>* array1, int32_t new_evo,
                                             const Pet* pet = nullptr);

  // --- Growth red points ---
  struct RPPData {
    enum class RPPType : int32_t {
      可升级 = 0, 可装备 = 1, 可升段 = 2, 可升星 = 3, 可进化 = 4, 可觉醒 = 5, 可使用Z纯晶 = 6, 可使用装备 = 7,
    };
    RPPData();
    // One state per RPPType, by its value; every type has one from the start.
    std::array<RPP::State, 8> states;
    RPP::State& operator[](RPPType type) { return states[static_cast<size_t>(type)]; }
    std::vector<bool> MCSkillSlotEmpty;
    std::map<int32_t, bool> MCSkillLearable;
    std::vector<bool> ZCrestalEquipable;
    bool Is(RPPType type) const;
  };
  RPPData _RPPData;
  std::vector<std::array<int32_t, 2>> PetEvolvementRedPointList;

  void RefreshPetRedPointInfo(bool IsPetCrystalZRedPoint, bool IsEvoRed);
  void RefreshPetAllRedPointInfo(bool isRedPoint) {
    if (isRedPoint) RefreshPetRedPointInfo(true, true);
  }
  bool GetPetUpgradeLvRedPoint() const;
  void CheckPetUpgradeLv();
  // 0 nothing, 1 a star-up can be paid, 2 a breakthrough (a full stage).
  int32_t GetPetUpgradeStarRedPointState() const;
  void CheckPetUpgradeStar();
  bool RPPCheckUpgradeStar_SJ() const;
  bool RPPCheckUpgradeStar_SX() const;
  void IsPetEvolvementRedPoint();
  bool IsPetEvolvementRedPoint(const Config::PetEvoData::PetEvoItemData* petEvoItemData) const;
  void CheckPetEvolvement();
  bool RPPCheckPetEvolvement() const;
  bool RPPCheckPetEvolvement(int32_t pet_config_id) const;
  bool IsPetAwakeRedPoint() const;
  void CheckPetAwake();
  bool RPPCheckPetAwake() const { return _RPPData.Is(RPPData::RPPType::可觉醒); }
  void CheckPetAwakePractice();
  void GetPetSkillEsotericRedPointState();
  bool RPPCheckEsoteric() const;
  bool GetMCSkillSlotEmptyValue(int32_t index) const;
  bool GetMCSkillLearableValue(int32_t id) const;
  bool GetMCSkillLearableGroupValue(int32_t type) const;
  bool TestIsSameEsotericSkill(const Config::EsotericSkill& esotericSkill) const;
  // The crystal and equipment checks read the player's crystal and
  // equipment stores.
  void GetPetCrystalZRedPoint();
  void CheckPetEquip();
  bool GetPetEquipRedPoint() const;
  bool CheckStrengthRedPoint(const ItemBase& equip) const;
  bool CheckLvUpRedPoint(const ItemBase& equip) const;
  bool RPPCheckPetCrystalZ(int32_t index) const;
  bool RPPCheckPetCrystalZ() const;
  bool RPPCheckPetEquip() const;
  bool RPPCheckPetLove() const { return IsActiveLove; }
  bool GetPetRedPoint() const;

  // --- Config::PetInfo ---
  int64_t ConfigID() const override { return ProtoId; }
  int32_t AwakeLevel() const override { return AwakeLv; }
  std::vector<std::pair<int32_t, Config::WornCrystal>> Crystals() const override;
  Config::PetBaseAttributes BaseAttributes() const override;

 private:
  // None: no snapshot (a pet built empty). Waiting: the snapshot is the
  // pet's own values, not copied yet (a copy once made is kept up to date
  // instead). Made: before_ is the snapshot.
  enum class BeforeState : uint8_t { None, Waiting, Made };
  void MakeBefore() const;

  mutable std::unique_ptr<Pet> before_;
  mutable BeforeState beforeState_ = BeforeState::None;
  bool snapshot_ = false;
};

// Per pet id, the fates it has active in a line-up.
class PetPredestined {
 public:
  int32_t Id = 1;
  std::vector<int32_t> PredsList;
  void FormPB(const Pb::Pet_Predestined& p);
};

}  // namespace Model
