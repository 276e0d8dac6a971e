/*
 * Fills a pet from its server record, derives its battle values, and answers which of its skills
 * and practice rewards deserve a red point. Skills and practice data point back to their pet and
 * register on the listener the pet owns, so Pet::AddListener and Pet::RemoveListener govern all of
 * their subscriptions. Skill checks store a state and broadcast only when it changes, while the
 * pet's RPPCheck queries read the stored states. A second Pet holds the values from before a
 * change; it is copied lazily, so KeepBefore has to run before fields are overwritten if the old
 * values matter.
 */
#include "model/Pet.h"

#include <cmath>

#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "qz/Tools.h"
#include "tables/ConstantTables.h"
#include "ui/localization/Localization.h"

namespace Model {

namespace {

// The events a listening pet's own checks follow.
struct PetEvent {
  // One event may stand in several rows with different handlers, and one handler in several rows;
  // AddListener registers each row separately.
  GlobalEvent_Type event;
  void (Pet::*handler)();
};
// A new check that depends on game state needs a row for each event that can change its answer, or
// its red point goes stale until another event happens to run it.
constexpr PetEvent kPetEvents[] = {
    {GlobalEvent_Type::道具_更新, &Pet::CheckPetUpgradeLv},
    {GlobalEvent_Type::宠物_等级更新, &Pet::CheckPetUpgradeLv},
    {GlobalEvent_Type::道具_更新, &Pet::GetPetSkillEsotericRedPointState},
    {GlobalEvent_Type::宠物_秘传更新, &Pet::GetPetSkillEsotericRedPointState},
    {GlobalEvent_Type::货币_金币更新, &Pet::CheckPetUpgradeStar},
    {GlobalEvent_Type::货币_钻石更新, &Pet::CheckPetUpgradeStar},
    {GlobalEvent_Type::道具_更新, &Pet::CheckPetUpgradeStar},
    {GlobalEvent_Type::宠物_等级更新, &Pet::CheckPetUpgradeStar},
    {GlobalEvent_Type::宠物_升星或者升段, &Pet::CheckPetUpgradeStar},
    {GlobalEvent_Type::宠物_觉醒更新, &Pet::CheckPetUpgradeStar},
    {GlobalEvent_Type::货币_金币更新, &Pet::CheckPetEvolvement},
    {GlobalEvent_Type::货币_钻石更新, &Pet::CheckPetEvolvement},
    {GlobalEvent_Type::道具_更新, &Pet::CheckPetEvolvement},
    {GlobalEvent_Type::宠物_等级更新, &Pet::CheckPetEvolvement},
    {GlobalEvent_Type::宠物_进化更新, &Pet::CheckPetEvolvement},
    {GlobalEvent_Type::宠物_觉醒更新, &Pet::CheckPetEvolvement},
    {GlobalEvent_Type::道具_更新, &Pet::GetPetCrystalZRedPoint},
    {GlobalEvent_Type::宠物_Z纯晶更新, &Pet::GetPetCrystalZRedPoint},
    {GlobalEvent_Type::道具_更新, &Pet::CheckPetEquip},
    {GlobalEvent_Type::宠物_装备更新, &Pet::CheckPetEquip},
};

// The events each subscribed skill re-checks its red points on, in order.
constexpr GlobalEvent_Type kSkillEvents[] = {
    GlobalEvent_Type::货币_金币更新, GlobalEvent_Type::道具_更新,     GlobalEvent_Type::宠物_技能升级更新,
    GlobalEvent_Type::宠物_技能解锁更新, GlobalEvent_Type::宠物_等级更新, GlobalEvent_Type::宠物_升星或者升段,
};

// Both lead to PetPracticeData::CheckPetAwakeAddPractice, registered on the owner's listener.
constexpr GlobalEvent_Type kPracticeEvents[] = {GlobalEvent_Type::宠物_修行等级变化,
                                                GlobalEvent_Type::宠物_修行点变化};

// The unlock type of the pet practice feature.
constexpr int32_t kPracticeMenu = 8;

// Replaces the whole content, so an empty repeated field leaves an empty vector and nothing from
// an earlier record survives.
template <class Repeated, class Vector>
void Assign(Vector& out, const Repeated& in) {
  out.assign(in.begin(), in.end());
}

}  // namespace

// --- Pet_BattleAttrs ---

int32_t Pet::Pet_BattleAttrs::GetFinalValue(double base_value, double base_value_per) {
  // The conversion itself truncates toward zero.
  return static_cast<int32_t>(base_value * base_value_per + 0.5);
}

void Pet::Pet_BattleAttrs::FormPB(const Pb::Pet_BattleAttrs& a) {
  Id = a.id();
  finalHpBase = a.finalhpbase();
  finalAttBase = a.finalattbase();
  finalDefBase = a.finaldefbase();
  finalSpecAttBase = a.finalspecattbase();
  finalSpecDefBase = a.finalspecdefbase();
  finalAttSpeedBase = a.finalattspeedbase();
  finalRunSpeedBase = a.finalrunspeedbase();
  finalAttDistBase = a.finalattdistbase();
  finalSeeDistBase = a.finalseedistbase();
  finalHpPer = a.finalhpper();
  finalAttPer = a.finalattper();
  finalDefPer = a.finaldefper();
  finalSpecAttPer = a.finalspecattper();
  finalSpecDefPer = a.finalspecdefper();
  finalAttSpeedPer = a.finalattspeedper();
  finalRunSpeedPer = a.finalrunspeedper();
  finalAttDistPer = a.finalattdistper();
  finalSeeDistPer = a.finalseedistper();
  FinalHitRate = a.finalhitrate();
  FinalDodgeRate = a.finaldodgerate();
  FinalCritRate = a.finalcritrate();
  FinalUncritRate = a.finaluncritrate();
  FinalHurtUp = a.finalhurtup();
  FinalHurtDown = a.finalhurtdown();
  // The record carries only base and factor; the finals are derived here, after both have been
  // read. GetFinalValue rounds by adding one half: a base of 101 with a factor of 1.5 gives 151.5,
  // then 152.
  FinalHp = GetFinalValue(finalHpBase, finalHpPer);
  FinalAtt = GetFinalValue(finalAttBase, finalAttPer);
  FinalDef = GetFinalValue(finalDefBase, finalDefPer);
  FinalSpecAtt = GetFinalValue(finalSpecAttBase, finalSpecAttPer);
  FinalSpecDef = GetFinalValue(finalSpecDefBase, finalSpecDefPer);
  FinalAttSpeed = GetFinalValue(finalAttSpeedBase, finalAttSpeedPer);
  FinalRunSpeed = GetFinalValue(finalRunSpeedBase, finalRunSpeedPer);
  FinalAttDist = GetFinalValue(finalAttDistBase, finalAttDistPer);
  FinalSeeDist = GetFinalValue(finalSeeDistBase, finalSeeDistPer);
}

void Pet::Pet_BattleAttrs::FormPBToBefore(const Pet_BattleAttrs& other) {
  *this = other;
  // These three are derived again from the copied base and factor, so a value written straight
  // into them on the source does not reach the copy.
  FinalRunSpeed = GetFinalValue(finalRunSpeedBase, finalRunSpeedPer);
  FinalAttDist = GetFinalValue(finalAttDistBase, finalAttDistPer);
  FinalSeeDist = GetFinalValue(finalSeeDistBase, finalSeeDistPer);
}

// Writes the inputs and the plain rates but not the derived finals; FormPB computes those again
// when the record is read back.
void Pet::Pet_BattleAttrs::FormModelToPbPet(Pb::Pet_BattleAttrs& a) const {
  a.set_id(Id);
  a.set_finalhpbase(finalHpBase);
  a.set_finalattbase(finalAttBase);
  a.set_finaldefbase(finalDefBase);
  a.set_finalspecattbase(finalSpecAttBase);
  a.set_finalspecdefbase(finalSpecDefBase);
  a.set_finalattspeedbase(finalAttSpeedBase);
  a.set_finalrunspeedbase(finalRunSpeedBase);
  a.set_finalattdistbase(finalAttDistBase);
  a.set_finalseedistbase(finalSeeDistBase);
  a.set_finalhpper(finalHpPer);
  a.set_finalattper(finalAttPer);
  a.set_finaldefper(finalDefPer);
  a.set_finalspecattper(finalSpecAttPer);
  a.set_finalspecdefper(finalSpecDefPer);
  a.set_finalattspeedper(finalAttSpeedPer);
  a.set_finalrunspeedper(finalRunSpeedPer);
  a.set_finalattdistper(finalAttDistPer);
  a.set_finalseedistper(finalSeeDistPer);
  a.set_finalhitrate(FinalHitRate);
  a.set_finaldodgerate(FinalDodgeRate);
  a.set_finalcritrate(FinalCritRate);
  a.set_finaluncritrate(FinalUncritRate);
  a.set_finalhurtup(FinalHurtUp);
  a.set_finalhurtdown(FinalHurtDown);
}

// --- PetSkill ---

Pet::PetSkill::PetSkill(Pet* skillOwner, const Pb::PetSkill& petSkill) : owner(skillOwner) { FormPB(petSkill); }

// The checks come last because they read unlock, Lv and config. They also need the owner, which
// the constructor sets before calling here.
void Pet::PetSkill::FormPB(const Pb::PetSkill& petSkill) {
  Id = petSkill.id();
  Lv = petSkill.lv();
  unlock = petSkill.unlock();
  config = Config::SkillInfoItem::GetItem(Id);
  CheckUnlockable();
  CheckUngradable();
}

// Copies data only: no check runs, so taking a snapshot broadcasts nothing, and the red-point
// states of the source are not carried over.
void Pet::PetSkill::FormPBToBefore(Pet* newOwner, const PetSkill& petSkill) {
  owner = newOwner;
  Id = petSkill.Id;
  Lv = petSkill.Lv;
  unlock = petSkill.unlock;
  config = petSkill.config;
}

void Pet::PetSkill::ForEachEvent(bool add) {
  // Subscriptions live on the owner's listener, so a skill whose pet does not listen has nothing
  // to add or remove.
  if (!owner || !owner->listener) return;
  for (GlobalEvent_Type event : kSkillEvents) {
    Messenger::Callback<> handler(this, &PetSkill::CheckLimit);
    if (add)
      owner->listener->AddListener<>(event, handler);
    else
      owner->listener->RemoveListener(event, handler);
  }
}

// The flag is set even if the owner has no listener, and would then block later calls until it is
// reset. Call this only once the pet's listener exists, as InitSkills, AddSkill and
// Pet::AddListener do.
void Pet::PetSkill::AddListener() {
  if (listenerAdded) return;
  listenerAdded = true;
  ForEachEvent(true);
}

// Has to run while the owner's listener still exists and before the skill is destroyed, since the
// handlers hold a raw pointer to the skill.
void Pet::PetSkill::RemoveListener() {
  listenerAdded = false;
  ForEachEvent(false);
}

void Pet::PetSkill::CheckLimit() {
  CheckUnlockable();
  CheckUngradable();
}

void Pet::PetSkill::CheckUnlockable() {
  const auto now = _CheckUnlockable() ? RPP::State::PS_Display : RPP::State::PS_Hide;
  auto& stored = StateOf(RPPType::可解锁);
  if (stored == now) return;
  // Stored before the broadcast, so a handler that asks RPPCheckUnlock gets the new state. An
  // unchanged state returns above and stays silent, which keeps frequent item and gold events from
  // flooding the bus.
  stored = now;
  Messenger::Broadcast(GlobalEvent_Type::红点_宠物_技能可解锁);
}

void Pet::PetSkill::CheckUngradable() {
  const auto now = _CheckUngradable() ? RPP::State::PS_Display : RPP::State::PS_Hide;
  auto& stored = StateOf(RPPType::可升级);
  // Same rule as for unlocking: only a change of state is announced.
  if (stored == now) return;
  stored = now;
  Messenger::Broadcast(GlobalEvent_Type::红点_宠物_技能可升级);
}

bool Pet::PetSkill::_CheckUnlockable() const {
  if (unlock || !owner) return false;
  // Limits are tested before the cost. A skill without its config row asks for limit -1 and,
  // whatever that yields, is refused by the config test below.
  if (!owner->TestLimitCondits(config ? config->skill_limit : -1)) return false;
  const auto& me = User::Me;
  if (!me || !config) return false;
  return me->IsReachConsumeItem(owner, config->skill_spend, User::CONSUME_PETS);
}

bool Pet::PetSkill::_CheckUngradable() const {
  if (!unlock || !owner) return false;
  // A skill may not pass its pet's level: at pet level 10 a level 9 skill looks up the cost row
  // for 10, while a level 10 skill stops here.
  if (Lv >= owner->Lv) return false;
  const auto next = Config::SkillLvl::GetItem(Lv + 1);
  // No row for the next level means the skill is at the end of the table and cannot be upgraded.
  if (!next) return false;
  const auto& me = User::Me;
  return me && me->Gold >= next->skill_gold;
}

bool Pet::PetSkill::RPPCheckUpgrade() const { return StateOf(RPPType::可升级) == RPP::State::PS_Display; }

bool Pet::PetSkill::RPPCheckUnlock() const { return StateOf(RPPType::可解锁) == RPP::State::PS_Display; }

// --- PetPracticeData ---

void Pet::PetPracticeData::FromPB(Pet* pet, const Pb::PetPracticeData& rr) {
  owner = pet;
  point = rr.point();
  InitPropLvData(rr.proplvdata());
  state = rr.state();
  endTime = rr.endtime();
  placeId = rr.placeid();
}

// Takes the new pet as owner instead of copying the pointer, so the copy never refers back to the
// source pet.
void Pet::PetPracticeData::FromPBToBefore(Pet* pet, const PetPracticeData& other) {
  owner = pet;
  point = other.point;
  propLvData = other.propLvData;
  state = other.state;
  endTime = other.endTime;
  placeId = other.placeId;
}

// Cleared first, so a key the new record leaves out reads as level 0 afterwards.
void Pet::PetPracticeData::InitPropLvData(const google::protobuf::Map<int32_t, int32_t>& data) {
  propLvData.clear();
  for (const auto& [key, value] : data) SetPropLvDataValue(key, value);
}

// A property that was never raised has no entry and reads as level 0.
int32_t Pet::PetPracticeData::GetPropLvDataValue(int32_t key) const {
  const auto it = propLvData.find(key);
  return it == propLvData.end() ? 0 : it->second;
}

int64_t Pet::PetPracticeData::PetAwakePracticeCountDown() {
  const auto now = static_cast<int64_t>(std::trunc(Qz::Tools::ServerTime()));
  // The extra 1 holds the count above zero until the clock has moved a whole unit past the end:
  // with endTime 100, a time of 100.9 truncates to 100 and leaves 1, and 101 leaves 0. Later times
  // are clamped to 0.
  awakePracticeCountDownTime = std::max<int64_t>(0, endTime + 1 - now);
  return awakePracticeCountDownTime;
}

// Answers 0 when the feature is closed or no practice is in process, 1 while it runs and 2 once
// its countdown is over. The menu test is skipped when there is no current user. Asking in the
// process state also refreshes awakePracticeCountDownTime.
int32_t Pet::PetPracticeData::PetAwakePracticeState() {
  if (User::Me && !User::IsOpenPetMenu(kPracticeMenu)) return 0;
  if (state != static_cast<int32_t>(PetPracticeState::PetPracticeState_Process)) return 0;
  return PetAwakePracticeCountDown() < 1 ? 2 : 1;
}

// States 1 and 2 have a text; state 0, or a text the localization lacks, gives an empty string.
std::string Pet::PetPracticeData::PetAwakePracticeStateName() {
  switch (PetAwakePracticeState()) {
    case 1: return Localization::GetString("-1001554").value_or(std::string());
    case 2: return Localization::GetString("-1001555").value_or(std::string());
    default: return std::string();
  }
}

bool Pet::PetPracticeData::RPPCheckPracticeReceiveReward() {
  if (User::Me && !User::IsOpenPetMenu(kPracticeMenu)) return false;
  return PetAwakePracticeState() == 2;
}

// The owner must be set and must already have its listener, because the flag is raised first and a
// second call returns at once. Pet::AddListener prepares both.
void Pet::PetPracticeData::AddListener() {
  if (listenerAdded) return;
  listenerAdded = true;
  if (!owner || !owner->listener) return;
  for (GlobalEvent_Type event : kPracticeEvents)
    owner->listener->AddListener<>(event, Messenger::Callback<>(this, &PetPracticeData::CheckPetAwakeAddPractice));
}

void Pet::PetPracticeData::CheckPetAwakeAddPractice() {
  // The result is not used here; the broadcast goes out on each call, unlike the skill checks,
  // which compare with the stored state first.
  IsPetAwakeAddPracticeRedPoints();
  Messenger::Broadcast(GlobalEvent_Type::红点_宠物_修行等级升级);
}

// --- PetPredestined ---

void PetPredestined::FormPB(const Pb::Pet_Predestined& p) {
  PredsList.clear();
  Id = p.id();
  PredsList.assign(p.preds().begin(), p.preds().end());
}

// --- Pet ---

// std::make_shared puts a pet behind its 16-byte count in one block, and
// malloc serves blocks of up to 1032 bytes from its per-thread cache, larger
// ones from its slower bins; a new-pet notice makes one pet per record.
static_assert(sizeof(Pet) + 16 <= 1032, "a pet built by make_shared no longer fits malloc's per-thread cache");

Pet::Pet() = default;

Pet::Pet(const Pb::Pet& pet, bool IsRedPoint, bool IsPetCrystalZRedPoint, bool /*IsEvoAndStarRed*/) {
  FormPB(pet);
  // The previous-state copy is only marked as due, so a pet whose old values are never asked for
  // does not pay for a second Pet.
  beforeState_ = BeforeState::Waiting;
  if (IsRedPoint) RefreshPetRedPointInfo(IsPetCrystalZRedPoint, false);
}

// Creates the copy once and refills the same object afterwards, so a pointer handed out by
// SavePetBefore stays valid and sees the newer values. The methods are const because the copy is a
// cache beside the pet's own data.
void Pet::MakeBefore() const {
  if (!before_) {
    before_ = std::make_unique<Pet>();
    before_->snapshot_ = true;
  }
  before_->FormPBToBefore(*this);
  beforeState_ = BeforeState::Made;
}

// Makes the copy if it is due. The result is null when none was made and none is due; Before is
// the variant that supplies an object in every case.
Pet* Pet::SavePetBefore() const {
  if (beforeState_ == BeforeState::Waiting) MakeBefore();
  return before_.get();
}

Pet& Pet::Before() {
  if (beforeState_ == BeforeState::Waiting) MakeBefore();
  // With no copy made or due, a default pet stands in, so the returned reference is valid.
  if (!before_) {
    before_ = std::make_unique<Pet>();
    beforeState_ = BeforeState::Made;
  }
  return *before_;
}

// Call it before changing the pet: while the copy is still waiting it would otherwise be taken
// from the already changed values.
void Pet::KeepBefore() {
  if (beforeState_ == BeforeState::Waiting) MakeBefore();
}

void Pet::SyncBefore() {
  // A copy already made is brought up to date at once, for it may be held.
  if (beforeState_ == BeforeState::Made)
    MakeBefore();
  else
    beforeState_ = BeforeState::Waiting;
}

// The listener's handlers point into this pet, its skills and its practice data, so they are
// removed before any of these members is destroyed.
Pet::~Pet() { RemoveListener(); }

// Usable on a fresh pet and as a refill of a live one. It leaves the previous-state copy alone, so
// a caller that wants to compare old and new values has to settle that copy first.
void Pet::FormPB(const Pb::Pet& pet) {
  Id = pet.id();
  ProtoId = pet.protoid();
  Character = pet.character();
  Characteristic = pet.characteristic();
  Exp = pet.exp();
  Lv = pet.lv();
  IndiviHp = pet.indivihp();
  IndiviAtt = pet.indiviatt();
  IndiviDef = pet.individef();
  IndiviSpecAtt = pet.indivispecatt();
  IndiviSpecDef = pet.indivispecdef();
  IndiviAttSpeed = pet.indiviattspeed();
  StarLv = pet.starlv();
  StageLv = pet.stagelv();
  // An absent attribute or practice record reads as all zeros / idle.
  BattleAttrs.FormPB(pet.battleattrs());
  Assign(RefreshCharistics, pet.refreshcharistics());
  RefreshCharacter = pet.refreshcharacter();
  // Runs each skill's checks at once, and these read Lv, StarLv and StageLv, so the assignments
  // above have to come first.
  InitSkills(pet.skills());
  Assign(BattleSkills, pet.battleskills());
  Assign(McSkills, pet.mcskills());
  IsLight = pet.islight();
  AwakeLv = pet.awakelv();
  EquipId = pet.equipid();
  InitCrystals(pet.crystalids());
  Assign(battleSkillPos, pet.battleskillpos());
  // Emptied because the loop below only writes the keys the record has; old keys would otherwise
  // remain.
  crystalAuit.clear();
  for (const auto& [key, value] : pet.crystalauit()) crystalAuit[key] = value;
  Assign(mcSkillsLockData, pet.mcskillslockdata());
  Power = pet.power();
  indiviRatio = pet.indiviratio();
  characterQuality = pet.characterquality();
  characteristicQuality = pet.characteristicquality();
  mcSkillBornPosCount = pet.mcskillbornposcount();
  isOri = pet.isori();
  isIndentify = pet.isindentify();
  family_help_status = pet.infamily();
  practiceData.FromPB(this, pet.practicedata());
  isBaby = pet.isbaby();
  isHeterochrome = pet.isheterochrome();
  IsBind = pet.isbind();
  IsChampion = pet.ischampion();
}

// Copies another pet's data field by field. Skills and practice data hold a pointer to their pet,
// so they are rebuilt with this pet as owner; a plain assignment could not do that.
void Pet::FormPBToBefore(const Pet& pet) {
  Id = pet.Id;
  ProtoId = pet.ProtoId;
  Character = pet.Character;
  Characteristic = pet.Characteristic;
  Exp = pet.Exp;
  Lv = pet.Lv;
  ReRefreshMySelfValueToBefore(pet);
  StarLv = pet.StarLv;
  StageLv = pet.StageLv;
  BattleAttrs.FormPBToBefore(pet.BattleAttrs);
  RefreshCharistics = pet.RefreshCharistics;
  RefreshCharacter = pet.RefreshCharacter;
  InitSkillsToBefore(pet.Skills);
  BattleSkills = pet.BattleSkills;
  McSkills = pet.McSkills;
  IsLight = pet.IsLight;
  AwakeLv = pet.AwakeLv;
  EquipId = pet.EquipId;
  CrystalIds.clear();
  for (const auto& [key, id] : pet.CrystalIds) AddCrystals(key, id);
  battleSkillPos = pet.battleSkillPos;
  crystalAuit = pet.crystalAuit;
  mcSkillsLockData = pet.mcSkillsLockData;
  practiceData.FromPBToBefore(this, pet.practiceData);
  Power = pet.Power;
  indiviRatio = pet.indiviRatio;
  characterQuality = pet.characterQuality;
  characteristicQuality = pet.characteristicQuality;
  mcSkillBornPosCount = pet.mcSkillBornPosCount;
  isOri = pet.isOri;
  isIndentify = pet.isIndentify;
  family_help_status = pet.family_help_status;
  isBaby = pet.isBaby;
  isHeterochrome = pet.isHeterochrome;
  IsBind = pet.IsBind;
  IsChampion = pet.IsChampion;
}

// Applies a reroll answer: only the six individual values change, and the battle attributes stay
// as they were.
void Pet::ReRefreshMySelfValue(const Pb::Pet_RefreshIndivi_Response& rr) {
  IndiviHp = rr.indivihp();
  IndiviAtt = rr.indiviatt();
  IndiviDef = rr.individef();
  IndiviSpecAtt = rr.indivispecatt();
  IndiviSpecDef = rr.indivispecdef();
  IndiviAttSpeed = rr.indiviattspeed();
}

void Pet::ReRefreshMySelfValueToBefore(const Pet& rr) {
  IndiviHp = rr.IndiviHp;
  IndiviAtt = rr.IndiviAtt;
  IndiviDef = rr.IndiviDef;
  IndiviSpecAtt = rr.IndiviSpecAtt;
  IndiviSpecDef = rr.IndiviSpecDef;
  IndiviAttSpeed = rr.IndiviAttSpeed;
}

// Merges the record into the held skills: known ids are refilled in place, so pointers to them
// survive, new ids are added, and ids the record leaves out are removed at the end.
void Pet::InitSkills(const google::protobuf::RepeatedPtrField<Pb::PetSkill>& skills) {
  for (const auto& record : skills) {
    if (PetSkill* known = GetSkill(record.id())) {
      known->FormPB(record);
      continue;
    }
    // Filed once made: its red-point checks broadcast, and a listener that
    // walks the skills must not meet it half made.
    auto skill = std::make_unique<PetSkill>(this, record);
    PetSkill* added = skill.get();
    Skills[record.id()] = std::move(skill);
    // A skill that joins a listening pet must subscribe by itself, since Pet::AddListener has
    // already run.
    if (listener) added->AddListener();
  }
  // With distinct ids in the record, equal counts mean nothing is left over. Holding A and B and
  // receiving B and C gives three entries against two records, so A is dropped.
  if (static_cast<size_t>(skills.size()) == Skills.Count()) return;
  // The ids are gathered first because removing an entry while walking the dictionary would
  // disturb the walk.
  std::vector<std::string> dropped;
  for (const auto& [id, skill] : Skills) {
    bool listed = false;
    for (const auto& record : skills) listed = listed || record.id() == id;
    if (!listed) dropped.push_back(id);
  }
  for (const auto& id : dropped) RemoveSkill(id);
}

void Pet::InitSkillsToBefore(const Config::OrderedDict<std::string, std::unique_ptr<PetSkill>>& skills) {
  // The handlers point at the skills that Clear destroys, so they have to go first.
  for (auto& [id, skill] : Skills) skill->RemoveListener();
  Skills.Clear();
  for (const auto& [id, source] : skills) {
    auto copy = std::make_unique<PetSkill>();
    copy->FormPBToBefore(this, *source);
    AddSkill(std::move(copy));
  }
}

void Pet::AddSkill(std::unique_ptr<PetSkill> skill) {
  // The raw pointer is kept because the owning pointer is moved into the dictionary before the
  // skill subscribes.
  PetSkill* added = skill.get();
  // Storing under the same id destroys the old skill, so its handlers are taken off beforehand.
  if (PetSkill* old = GetSkill(skill->Id)) old->RemoveListener();
  const std::string id = skill->Id;
  Skills.Set(id, std::move(skill));
  if (listener) added->AddListener();
}

void Pet::RemoveSkill(const std::string& skillId) {
  // Unsubscribed first, for the entry owns the skill and removing it destroys the object the
  // handlers point to.
  if (PetSkill* skill = GetSkill(skillId)) skill->RemoveListener();
  Skills.Remove(skillId);
}

// Returns null for an unknown id. The pet keeps ownership, so the pointer is good only until the
// skill is removed or replaced.
Pet::PetSkill* Pet::GetSkill(const std::string& skillId) const {
  const auto* found = Skills.Find(skillId);
  return found ? found->get() : nullptr;
}

// Sets only the flag, and ignores ids the pet does not hold. The stored red-point states follow
// when the checks next run.
void Pet::SetUnlockSkill(const google::protobuf::RepeatedPtrField<std::string>& UnlockSkillIds) {
  for (const auto& id : UnlockSkillIds)
    if (PetSkill* skill = GetSkill(id)) skill->unlock = true;
}

void Pet::InitCrystals(const google::protobuf::Map<int32_t, int32_t>& crystals) {
  CrystalIds.clear();
  for (const auto& [key, id] : crystals) AddCrystals(key, id);
}

bool Pet::TestLimitCondit(const Config::PetLimit::PetLimitCondition& condition) const {
  // A parameter the condition does not list reads as 0, which keeps a short list from being read
  // past its end.
  const auto param = [&](size_t i) {
    return i < condition.conditioParams.size() ? condition.conditioParams[i] : 0;
  };
  switch (condition.conditionType) {
    case 1: return Lv >= param(0);
    case 2: return StageLv >= param(0);
    // Stage outranks star. With parameters 2 and 3, stage 2 star 3 passes, stage 3 star 0 passes
    // as well, and stage 2 star 2 fails.
    case 3: return StageLv > param(0) || (StageLv == param(0) && StarLv >= param(1));
    case 4: return AwakeLv >= param(0);
    case 5: {
      // Guard: a kind without its row has no evolution stage to meet.
      const auto row = Config::PetData::GetPetData(ProtoId);
      return row && row->pet_stage >= param(0);
    }
    default: return false;
  }
}

// Limit type 1 wants every condition met, type 2 at least one. A missing row means no limit, while
// an unknown type refuses. An empty condition list therefore passes for type 1 and fails for type
// 2.
bool Pet::TestLimitCondits(int32_t limit_id) const {
  const auto row = Config::PetLimit::GetItem(limit_id);
  if (!row) return true;
  if (row->limit_type == 1) {
    for (const auto& condition : row->ConditionList)
      if (!TestLimitCondit(condition)) return false;
    return true;
  }
  if (row->limit_type == 2) {
    for (const auto& condition : row->ConditionList)
      if (TestLimitCondit(condition)) return true;
    return false;
  }
  return false;
}

bool Pet::RPPCheckSkill() const {
  if (!isBaby) return false;
  // All three are asked, whichever answers first.
  const bool upgrade = RPPCheckBattleSkillUpgrade();
  const bool unlockable = RPPCheckSkillUnlock();
  const bool esoteric = RPPCheckEsoteric();
  return upgrade || unlockable || esoteric;
}

bool Pet::RPPCheckBattleSkillUpgrade() const {
  // The two lists are matched by index and the walk ends with the shorter one. Positions 1, 0, 1
  // with skills A and B ask only A: B's position is 0 and the third has no skill.
  for (size_t i = 0; i < battleSkillPos.size() && i < BattleSkills.size(); ++i) {
    if (!battleSkillPos[i]) continue;
    const PetSkill* skill = GetSkill(BattleSkills[i]);
    if (skill && skill->RPPCheckUpgrade()) return true;
  }
  return false;
}

// Reads the states the skills stored at their last check; nothing is recomputed here.
bool Pet::RPPCheckSkillUnlock() const {
  for (const auto& [id, skill] : Skills)
    if (skill->RPPCheckUnlock()) return true;
  return false;
}

// Covers every held skill, whereas RPPCheckBattleSkillUpgrade looks only at those in an enabled
// battle position.
bool Pet::RPPCheckSkillUpgrade() const {
  for (const auto& [id, skill] : Skills)
    if (skill->RPPCheckUpgrade()) return true;
  return false;
}

void Pet::AddListener() {
  if (listenerAdded) return;
  listenerAdded = true;
  // Has to exist before the skills and the practice data are asked to subscribe, as both register
  // on it.
  if (!listener) listener = std::make_unique<Messenger::Listener>();
  for (const auto& [event, handler] : kPetEvents)
    listener->AddListener<>(event, Messenger::Callback<>(this, handler));
  for (auto& [id, skill] : Skills) skill->AddListener();
  // Set again here because the practice data refuses to register without an owner, and a pet that
  // was never filled from a record has not set it.
  practiceData.owner = this;
  practiceData.AddListener();
}

void Pet::RemoveListener() {
  listenerAdded = false;
  if (listener) {
    // Skills and practice data share this listener, so one call drops their handlers too.
    listener->RemoveAllListener();
    listener.reset();
  }
  // Only the flags need resetting, since the handlers are already gone; left raised, they would
  // make the next AddListener skip these parts.
  for (auto& [id, skill] : Skills) skill->listenerAdded = false;
  practiceData.listenerAdded = false;
}

// Hands out base values and plain rates without the factors or the derived finals; run speed and
// see distance are not part of it. The result is a copy and does not follow later changes of the
// pet.
Config::PetBaseAttributes Pet::BaseAttributes() const {
  Config::PetBaseAttributes out;
  out.finalHpBase = BattleAttrs.finalHpBase;
  out.finalAttBase = BattleAttrs.finalAttBase;
  out.finalDefBase = BattleAttrs.finalDefBase;
  out.finalAttSpeedBase = BattleAttrs.finalAttSpeedBase;
  out.finalSpecAttBase = BattleAttrs.finalSpecAttBase;
  out.finalSpecDefBase = BattleAttrs.finalSpecDefBase;
  out.FinalDodgeRate = BattleAttrs.FinalDodgeRate;
  out.FinalCritRate = BattleAttrs.FinalCritRate;
  out.FinalHurtUp = BattleAttrs.FinalHurtUp;
  out.finalAttDistBase = BattleAttrs.finalAttDistBase;
  out.FinalHitRate = BattleAttrs.FinalHitRate;
  out.FinalUncritRate = BattleAttrs.FinalUncritRate;
  out.FinalHurtDown = BattleAttrs.FinalHurtDown;
  return out;
}

}  // namespace Model
