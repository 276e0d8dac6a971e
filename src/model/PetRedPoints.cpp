// A pet's growth red points (level-up, star-up and breakthrough, evolution,
// awakening, esoteric skills, crystals, equipment), its limit texts and its
// practice bonuses. The Check operations compare with the stored state and
// broadcast only on a change.
#include <cmath>

#include "engine/core/Saturate.h"
#include "model/Pet.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "qz/Format.h"
#include "tables/ItemTables.h"
#include "tables/PracticeTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPData.h"

namespace Model {

namespace {

using Rows2 = Config::Array<Config::Array<int32_t>>;

// The feature types whose menus gate the answers below.
constexpr int32_t kMenuStarUp = 6;
constexpr int32_t kMenuEvolution = 7;
constexpr int32_t kMenuPractice = 8;
constexpr int32_t kMenuEsoteric = 15;
constexpr int32_t kMenuCrystal = 16;
constexpr int32_t kMenuEquipment = 17;

// A gated answer is false while a current player exists whose menu is shut.
bool Gate(int32_t menu) { return !User::Me || User::IsOpenPetMenu(menu); }

std::string Text(const std::string& id) { return Localization::GetString(id).value_or(std::string()); }

// Consumption rows plus the pet-consume row {3, kind, c} when row c asks for
// pets at all.
Rows2 WithPetConsume(const Rows2* rows, int32_t kind, int32_t petConsume) {
  // The table's rows are copied, so the appended row never reaches the shared table. With kind
  // 1001 and consume row 7 that asks for pets, {3, 1001, 7} is added at the end; a null `rows`
  // starts from an empty list.
  std::vector<Config::Array<int32_t>> all;
  if (rows) all.assign(rows->begin(), rows->end());
  const auto consume = Config::PetConsume::GetItem(petConsume);
  if (consume && consume->consume_num > 0) all.push_back(Config::Array<int32_t>{3, kind, petConsume});
  return Rows2(std::move(all));
}

bool Reached(const Pet* pet, const Rows2& rows) {
  // Without a current player nothing counts as reached, not even an empty consumption.
  return User::Me && User::Me->IsReachConsumeItem(pet, rows, User::CONSUME_PETS);
}

// Stores a state; true when it changed.
bool Store(Pet::RPPData& data, Pet::RPPData::RPPType type, bool value) {
  // Callers broadcast on a true return, so the new state is written before any listener can read
  // it.
  const auto state = value ? RPP::State::PS_Display : RPP::State::PS_Hide;
  auto& stored = data[type];
  if (stored == state) return false;
  stored = state;
  return true;
}

const Config::Rows<Config::PetPracticePop>* PracticeGroup(int32_t group) {
  // The list is ordered by position, not by group number, so the group must be translated to an
  // index first. A group the table does not know gives null, which the callers test.
  const int32_t index = Config::PetPracticePop::GetPetPracticePopDicIndexByGroup(group);
  if (index < 0 || static_cast<size_t>(index) >= Config::PetPracticePop::PetPracticePopList.size()) return nullptr;
  return &Config::PetPracticePop::PetPracticePopList[static_cast<size_t>(index)];
}

}  // namespace

Pet::RPPData::RPPData() {
  // Everything starts hidden, so a first check that finds nothing to show changes no state and
  // sends no broadcast.
  states.fill(RPP::State::PS_Hide);
}

bool Pet::RPPData::Is(RPPType type) const {
  return states[static_cast<size_t>(type)] == RPP::State::PS_Display;
}

// --- Limit texts ---

std::string Pet::GetLimitConditionName(int32_t index) {
  // Condition types 1 to 5 map to positions 0 to 4. The text ids do not run in order: type 3 takes
  // "-1001560", so the id cannot be computed from the type.
  static const char* const kNames[] = {"-1001556", "-1001557", "-1001560", "-1001558", "-1001559"};
  if (index < 1 || index > 5) return std::string();
  return Text(kNames[index - 1]);
}

namespace {

// The pet kind a type-5 condition names: entry p1 of the line's forms at
// evolution index p0 when there are several and p1 picks one, else entry 0.
int32_t EvolutionTarget(int32_t protoId, const Config::PetLimit::PetLimitCondition& condition) {
  const auto& p = condition.conditioParams;
  const int32_t p0 = p.size() > 0 ? p[0] : 0;
  const int32_t p1 = p.size() > 1 ? p[1] : 0;
  const auto forms = User::GetEvolvementPetConfigId(protoId, p0);
  // With three forms, parameters {2, 1} pick forms[1], while {2} alone or {2, 5} fall back to
  // forms[0]. No forms at all gives kind 0.
  const size_t pick =
      forms.size() > 1 && p.size() > 1 && p1 >= 0 && static_cast<size_t>(p1) < forms.size() ? static_cast<size_t>(p1) : 0;
  return forms.empty() ? 0 : forms[pick].pet_config_id;
}

// A kind's name (the table's loader has put the text in place of its id).
std::string KindName(const Config::PetData& row) { return row.pet_name; }

constexpr const char* kMet = "#00a8ff";
constexpr const char* kUnmet = "#ff0000";

}  // namespace

// Answers with the reason one condition is not met. A met condition gives an empty text, and so
// does a type outside 1 to 5, so the result is a message and not a full account of the condition.
std::string Pet::GetLimitCondit(const Config::PetLimit::PetLimitCondition& condition) const {
  if (TestLimitCondit(condition)) return std::string();
  const auto& p = condition.conditioParams;
  const int32_t p0 = p.size() > 0 ? p[0] : 0;
  const int32_t p1 = p.size() > 1 ? p[1] : 0;
  const std::string name = GetLimitConditionName(condition.conditionType);
  switch (condition.conditionType) {
    case 1:
    case 2:
    case 4: return Qz::Format(Text("-1001552"), name, p0);
    case 3: return Qz::Format(Text("-1005962"), name, User::GetStarName(p0, p1), User::GetSmallStarName(p0, p1));
    case 5: {
      const auto row = Config::PetData::GetPetData(EvolutionTarget(ProtoId, condition));
      // A target without a data row is named by the stage number.
      return Localization::StrFormat("-1001553", row ? KindName(*row) : std::to_string(p0) + Text("-400378"));
    }
    default: return std::string();
  }
}

// Returns the text of the first unmet condition that has one, in the table's order. The red-point
// checks below read an empty answer as "no limit in the way", so each path returning empty here
// lets them go on, a limit without a row included.
std::string Pet::GetLimitCondits(int32_t limit_id) const {
  if (TestLimitCondits(limit_id)) return std::string();
  const auto row = Config::PetLimit::GetItem(limit_id);
  if (!row) return std::string();
  for (const auto& condition : row->ConditionList) {
    std::string text = GetLimitCondit(condition);
    if (!text.empty()) return text;
  }
  return std::string();
}

// Unlike GetLimitCondits, this lists met and unmet conditions alike, one text per condition, and
// shows the difference by colour. No row or no conditions gives nullopt, which
// GetLimitConditionInfo turns into a fixed text of its own.
std::optional<std::vector<std::string>> Pet::GetLimitConditionInfos(int32_t limit_id) const {
  const auto row = Config::PetLimit::GetItem(limit_id);
  if (!row || row->ConditionList.empty()) return std::nullopt;
  std::vector<std::string> out;
  out.reserve(row->ConditionList.size());
  for (size_t i = 0; i < row->ConditionList.size(); ++i) {
    const auto& condition = row->ConditionList[i];
    // The raw entry picks the form; a row whose raw list is shorter falls
    // back to the parsed condition.
    const auto* raw = i < row->limit_condit.size() ? &row->limit_condit[i] : nullptr;
    const int32_t kind = raw && raw->size() > 0 ? (*raw)[0] : condition.conditionType;
    const auto& p = condition.conditioParams;
    const int32_t p0 = p.size() > 0 ? p[0] : 0;
    const int32_t p1 = p.size() > 1 ? p[1] : 0;
    const std::string c = TestLimitCondit(condition) ? kMet : kUnmet;
    const std::string name = GetLimitConditionName(condition.conditionType);
    switch (kind) {
      case 2: out.push_back(Qz::Format(Text("-1001551"), name, c, User::GetStarName(p0, 0))); break;
      case 3: {
        const std::string stage = StageLv < p0 ? kUnmet : kMet;
        // Stage and star are coloured apart, and a higher stage settles the star as well. For a
        // condition of stage 3, star 5: a pet at stage 3, star 4 shows the stage met and the star
        // unmet; at stage 4, star 0 both are met; at stage 2, star 6 only the star is.
        const std::string star = StageLv > p0 || StarLv >= p1 ? kMet : kUnmet;
        const std::string small = Qz::Format("<color={0}>{1}</color>", star, User::GetSmallStarName(p0, p1));
        out.push_back(Qz::Format(Text("-1001550"), name, stage, User::GetStarName(p0, p1), small));
        break;
      }
      case 5: {
        const auto target = Config::PetData::GetPetData(EvolutionTarget(ProtoId, condition));
        // The suffix goes with the bare stage number; a named target needs none, so its argument
        // is empty.
        out.push_back(Qz::Format(Text("-1001549"), c, target ? KindName(*target) : std::to_string(p0),
                                 target ? std::string() : std::string("阶")));
        break;
      }
      default: {
        // The raw entry keeps its type at position 0, so its first value is at position 1, whereas
        // the parsed parameters start with that value at 0.
        const int32_t value = raw && raw->size() > 1 ? (*raw)[1] : p0;
        out.push_back(Qz::Format(Text("-1001548"), name, c, std::to_string(value)));
        break;
      }
    }
  }
  return out;
}

std::string Pet::GetLimitConditionInfo(int32_t limit_id) const {
  const auto infos = GetLimitConditionInfos(limit_id);
  if (!infos) return Text("-400304");
  std::string joined;
  for (size_t i = 0; i < infos->size(); ++i) {
    if (i > 0) joined += ",";
    joined += (*infos)[i];
  }
  return joined;
}

Pet::EvolvementInfo Pet::GetEvolvementInfoData(const Rows2* array1, int32_t new_evo, const Pet* pet) {
  // The "none" answer carries a null consumption and limit -1. Callers must test the consumption
  // before using it.
  EvolvementInfo none{nullptr, -1, Text("-400304"), 0};
  if (!array1) return none;
  // Guard: an empty reference or one naming no evolution row answers as none.
  if (array1->empty() || (*array1)[0].empty()) return none;
  const auto row = Config::PetEvoData::GetPetEvoData((*array1)[0][0]);
  if (!row) return none;
  EvolvementInfo info;
  switch (new_evo) {
    // The stage picks the columns: stages 2 and 3 read the evo ones, 4 and 5 the mega ones. The
    // mega columns restart at 1 while pet_consume keeps the stage's number, so stage 4 pairs
    // mega_consume1 with pet_consume4. The stored pointer refers into the table row and is valid
    // only while the table keeps that row.
    case 2: info = {&row->evo_consume2, row->evo_limit2, {}, row->pet_consume2}; break;
    case 3: info = {&row->evo_consume3, row->evo_limit3, {}, row->pet_consume3}; break;
    case 4: info = {&row->mega_consume1, row->mega_limit1, {}, row->pet_consume4}; break;
    case 5: info = {&row->mega_consume2, row->mega_limit2, {}, row->pet_consume5}; break;
    default: return none;
  }
  // The text depends on a pet's own state, so without a pet it stays empty although the limit id
  // is filled in.
  if (pet) info.limitText = pet->GetLimitConditionInfo(info.limit);
  return info;
}

// --- Refresh ---

void Pet::RefreshPetRedPointInfo(bool IsPetCrystalZRedPoint, bool IsEvoRed) {
  // Brings the stored states up to date, which the RPPCheck methods then read. Evolution and
  // crystals run only when the caller asks for them; without that their earlier states stay as
  // they were.
  CheckPetUpgradeLv();
  GetPetSkillEsotericRedPointState();
  CheckPetUpgradeStar();
  if (IsEvoRed) CheckPetEvolvement();
  CheckPetAwakePractice();
  if (IsPetCrystalZRedPoint) GetPetCrystalZRedPoint();
  CheckPetEquip();
}

// --- Level-up ---

bool Pet::GetPetUpgradeLvRedPoint() const {
  if (!isBaby) return false;
  // Saturated: a level at the top of its range has no next level's row.
  if (!Config::PetLvl::GetItem(engine::AddSat(Lv, 1))) return false;
  // A pet may not pass its player's level: with both at 30 no point shows, whatever the bag holds.
  if (!User::Me || Lv >= User::Me->Lv()) return false;
  return !Config::PropData::GetBagList(static_cast<int32_t>(Config::PropData::EXPUpgradeObjType::PET)).empty();
}

void Pet::CheckPetUpgradeLv() {
  if (Store(_RPPData, RPPData::RPPType::可升级, GetPetUpgradeLvRedPoint()))
    Messenger::Broadcast(GlobalEvent_Type::红点_宠物_等级更新);
}

// --- Star-up and breakthrough ---

int32_t Pet::GetPetUpgradeStarRedPointState() const {
  // The answer is 0 for nothing, 1 for a star-up and 2 for a breakthrough. The menu is tested here
  // as well as in the readers, so a shut menu also clears the stored states at the next check.
  if (User::Me && !User::IsOpenPetMenu(kMenuStarUp)) return 0;
  const auto kind = Config::PetData::GetPetData(ProtoId);
  const int32_t s = kind ? kind->pet_starup : 0;
  // StarLv 10 is a full stage. With pet_starup 100 and stage 2, a full pet asks for breakthrough
  // row 100 + 2 = 102, while star 4 asks for star-up row 100 + 4 + 2 * 10 = 124.
  if (StarLv > 9) {
    // A full stage only breaks through; the star-up rows are not asked.
    const auto breach = Config::StarupBreach::GetItem(s + StageLv);
    // Without a row the consumption is empty (it passes) and the limit -1.
    const Rows2 consume = breach ? WithPetConsume(&breach->breach_consume, ProtoId, breach->pet_consume)
                                 : Rows2(std::vector<Config::Array<int32_t>>{});
    const int32_t limit = breach ? breach->breach_limit : -1;
    return GetLimitCondits(limit).empty() && Reached(this, consume) ? 2 : 0;
  }
  const auto starup = Config::PetStarup::GetItem(s + StarLv + StageLv * 10);
  if (!starup) return 0;
  return Reached(this, WithPetConsume(&starup->starup_consume, ProtoId, starup->pet_consume)) ? 1 : 0;
}

void Pet::CheckPetUpgradeStar() {
  const int32_t a = GetPetUpgradeStarRedPointState();
  // Both states are stored before either result is tested. Joining the two calls with || would
  // skip the second whenever the first changed and leave it stale. One broadcast covers both.
  const bool stage = Store(_RPPData, RPPData::RPPType::可升段, a == 1);
  const bool star = Store(_RPPData, RPPData::RPPType::可升星, a == 2);
  if (stage || star) Messenger::Broadcast(GlobalEvent_Type::红点_宠物_升星或者升段);
}

bool Pet::RPPCheckUpgradeStar_SJ() const {
  // The stored state is combined with isBaby and the menu at the time of asking, so those two take
  // effect without a new check.
  return isBaby && Gate(kMenuStarUp) && _RPPData.Is(RPPData::RPPType::可升段);
}

bool Pet::RPPCheckUpgradeStar_SX() const {
  return isBaby && Gate(kMenuStarUp) && _RPPData.Is(RPPData::RPPType::可升星);
}

// --- Evolution ---

void Pet::IsPetEvolvementRedPoint() {
  // The list is rebuilt from scratch, one {pet_config_id, 0 or 1} entry per possible next form.
  // CheckPetEvolvement reduces it to a single state, and the overload taking an id reads single
  // entries.
  PetEvolvementRedPointList.clear();
  for (const auto& next : Config::PetEvoData::GetPetEvoItemDataNext(ProtoId))
    PetEvolvementRedPointList.push_back({next.pet_config_id, IsPetEvolvementRedPoint(&next) ? 1 : 0});
}

bool Pet::IsPetEvolvementRedPoint(const Config::PetEvoData::PetEvoItemData* petEvoItemData) const {
  if (!petEvoItemData) return false;
  const auto target = Config::PetData::GetPetData(petEvoItemData->pet_config_id);
  if (!target) return false;
  // The target kind, not this pet, names the evolution row. Its pet_evo1 goes first, and pet_evo2
  // is used when that one is empty.
  const Rows2* reference = !target->pet_evo1.empty() ? &target->pet_evo1 : &target->pet_evo2;
  const auto info = GetEvolvementInfoData(reference, static_cast<int32_t>(petEvoItemData->petEvoIndex), this);
  if (!GetLimitCondits(info.limit).empty()) return false;
  if (!info.consume) return false;
  // The pets to be consumed are of this pet's present kind, not of the form it turns into.
  return Reached(this, WithPetConsume(info.consume, ProtoId, info.petConsume));
}

void Pet::CheckPetEvolvement() {
  IsPetEvolvementRedPoint();
  bool any = false;
  for (const auto& entry : PetEvolvementRedPointList) any = any || entry[1] == 1;
  // The broadcast depends on the overall state alone: if one form becomes possible as another
  // ceases to be, the list changes but no message goes out.
  if (Store(_RPPData, RPPData::RPPType::可进化, any)) Messenger::Broadcast(GlobalEvent_Type::红点_宠物_进化更新);
}

bool Pet::RPPCheckPetEvolvement() const {
  return isBaby && Gate(kMenuEvolution) && _RPPData.Is(RPPData::RPPType::可进化);
}

bool Pet::RPPCheckPetEvolvement(int32_t pet_config_id) const {
  // Reads the list left by the last evolution check, with neither isBaby nor the menu asked,
  // unlike the overload without an argument. An id that is not a next form answers false.
  for (const auto& entry : PetEvolvementRedPointList)
    if (entry[0] == pet_config_id) return entry[1] == 1;
  return false;
}

// --- Awakening ---

bool Pet::IsPetAwakeRedPoint() const {
  const auto kind = Config::PetData::GetPetData(ProtoId);
  if (!kind || kind->pet_awak.size() <= 1) return false;
  // The first entry is the base id of the kind's awakening rows and the level is added to it: base
  // 50 at AwakeLv 3 asks for row 53.
  const auto row = Config::PetAwav::GetItem(kind->pet_awak[0] + AwakeLv);
  if (!GetLimitCondits(row ? row->awav_limit : -1).empty()) return false;
  return row && Reached(this, row->awav_consume);
}

void Pet::CheckPetAwake() {
  if (Store(_RPPData, RPPData::RPPType::可觉醒, IsPetAwakeRedPoint()))
    Messenger::Broadcast(GlobalEvent_Type::红点_宠物_觉醒更新);
}

void Pet::CheckPetAwakePractice() {
  // The owner must be set for RPPCheckPetAwakePractice, which answers false without one. Both
  // messages go out on each call, changed or not, because the practice flags are rebuilt rather
  // than compared.
  practiceData.owner = this;
  practiceData.IsPetAwakeAddPracticeRedPoints();
  Messenger::Broadcast(GlobalEvent_Type::红点_宠物_修行等级升级);
  Messenger::Broadcast(GlobalEvent_Type::红点_宠物_修行领取奖励);
}

// --- Esoteric skills ---

bool Pet::TestIsSameEsotericSkill(const Config::EsotericSkill& esotericSkill) const {
  return std::find(McSkills.begin(), McSkills.end(), esotericSkill.esoteric_id) != McSkills.end();
}

void Pet::GetPetSkillEsotericRedPointState() {
  auto& data = _RPPData;
  // Slots come first, because whether a skill can be learnt depends on at least one being empty.
  // Both containers are refilled completely, and the message is sent whether or not anything
  // changed.
  data.MCSkillSlotEmpty.clear();
  bool anyEmpty = false;
  for (int32_t slot : McSkills) {
    const bool empty = slot == static_cast<int32_t>(Skill_Esoteric_id_type::NO_STUDY_SKILL);
    data.MCSkillSlotEmpty.push_back(empty);
    anyEmpty = anyEmpty || empty;
  }
  data.MCSkillLearable.clear();
  const Config::PlayerInfo* me = Config::TableHooks::Me();
  for (const auto& [id, row] : Config::EsotericSkill::EsotericSkillConfigDic) {
    // The skill's own id doubles as the id of the item that teaches it. Without a player nothing
    // is held, yet each skill still gets its entry, set to false.
    const bool held = me && me->PileItemNum(row->esoteric_id) > 0;
    data.MCSkillLearable[row->esoteric_id] = held && anyEmpty && !TestIsSameEsotericSkill(*row);
  }
  Messenger::Broadcast(GlobalEvent_Type::红点_宠物_秘传更新);
}

bool Pet::RPPCheckEsoteric() const {
  if (!Gate(kMenuEsoteric)) return false;
  const auto& empty = _RPPData.MCSkillSlotEmpty;
  // Needs both an empty slot and a learnable skill. It relies on the flags from the last
  // GetPetSkillEsotericRedPointState, so a bag change shows only after that has run again.
  if (std::find(empty.begin(), empty.end(), true) == empty.end()) return false;
  for (const auto& [id, learnable] : _RPPData.MCSkillLearable)
    if (learnable) return true;
  return false;
}

bool Pet::GetMCSkillSlotEmptyValue(int32_t index) const {
  if (!Gate(kMenuEsoteric)) return false;
  bool anyLearnable = false;
  for (const auto& [id, learnable] : _RPPData.MCSkillLearable) anyLearnable = anyLearnable || learnable;
  // An empty slot shows no point while there is nothing to put into it.
  if (!anyLearnable) return false;
  const auto& empty = _RPPData.MCSkillSlotEmpty;
  return index >= 0 && static_cast<size_t>(index) < empty.size() && empty[static_cast<size_t>(index)];
}

bool Pet::GetMCSkillLearableValue(int32_t id) const {
  if (!Gate(kMenuEsoteric)) return false;
  const auto it = _RPPData.MCSkillLearable.find(id);
  return it != _RPPData.MCSkillLearable.end() && it->second;
}

bool Pet::GetMCSkillLearableGroupValue(int32_t type) const {
  if (!Gate(kMenuEsoteric)) return false;
  const auto* rows = Config::EsotericSkill::GetQualityConfigsItemList(type);
  if (!rows) return false;
  for (const auto& row : *rows)
    if (GetMCSkillLearableValue(row->esoteric_id)) return true;
  return false;
}

// --- Crystals and equipment ---

bool Pet::RPPCheckPetCrystalZ(int32_t index) const {
  if (!isBaby || !Gate(kMenuCrystal)) return false;
  const auto& slots = _RPPData.ZCrestalEquipable;
  // The index comes from the caller, so it is checked against the stored flags; a slot outside
  // them has no point.
  return index >= 0 && static_cast<size_t>(index) < slots.size() && slots[static_cast<size_t>(index)];
}

bool Pet::RPPCheckPetCrystalZ() const {
  if (!isBaby || !Gate(kMenuCrystal)) return false;
  const auto& slots = _RPPData.ZCrestalEquipable;
  return std::find(slots.begin(), slots.end(), true) != slots.end();
}

bool Pet::RPPCheckPetEquip() const {
  return isBaby && Gate(kMenuEquipment) && _RPPData.Is(RPPData::RPPType::可使用装备);
}

bool Pet::GetPetRedPoint() const {
  // The level-up answer is worked out anew on each call, while the star-up, evolution, crystal and
  // equipment answers read states stored earlier. Those are only as fresh as their last check.
  if (GetPetUpgradeLvRedPoint() || RPPCheckSkill() || RPPCheckUpgradeStar_SJ() || RPPCheckUpgradeStar_SX() ||
      RPPCheckPetEvolvement() || RPPCheckPetEquip() || RPPCheckPetCrystalZ())
    return true;
  // The practice check is not a const method, hence the cast in this const one.
  if (const_cast<PetPracticeData&>(practiceData).RPPCheckPetAwakePractice()) return true;
  return IsActiveLove;
}

// --- Practice bonuses and points ---

std::string Pet::PetPracticeData::GetPetPracticePopPropertyValue(int32_t group) const {
  const auto* rows = PracticeGroup(group);
  const int32_t level = GetPropLvDataValue(group);
  // A level past the group's end has no row: "0".
  if (!rows || level <= 0 || static_cast<size_t>(level) > rows->size()) return "0";
  // Levels count from 1 and rows from 0, so level 3 reads row 2. Level 0 has been turned away
  // above and never gives index -1.
  const auto& row = (*rows)[static_cast<size_t>(level - 1)];
  if (!row || row->add_prop.empty()) return "0";
  return GetPetPracticePopPropertyValue(&row->add_prop[0]);
}

std::string Pet::PetPracticeData::GetPetPracticePopPropertyValue(const Config::Array<int32_t>* row) {
  if (!row) return "0";
  const int32_t value = row->size() > 2 ? (*row)[2] : 0;
  // A first element of 1 marks a value in hundredths of a percent: {1, 5, 1250} reads "12.50%",
  // while {2, 5, 1250} reads "1250". An entry shorter than three elements counts as value 0.
  if (!row->empty() && (*row)[0] == 1) return Qz::Format("{0:F2}%", static_cast<float>(value) / 100.0f);
  return std::to_string(value);
}

int32_t Pet::PetPracticeData::GetPropLvConsumePointAll() const {
  int32_t total = 0;
  for (const auto& [group, level] : propLvData) {
    const auto* rows = PracticeGroup(group);
    if (level <= 0 || !rows) continue;
    // A guard: a level beyond the group's rows counts the rows there are.
    const size_t top = std::min(static_cast<size_t>(level), rows->size());
    // Adds up the cost of each level reached, not just the last: at level 3 with costs 1, 2 and 3
    // the group contributes 6.
    for (size_t i = 0; i < top; ++i) total += (*rows)[i] ? (*rows)[i]->Pop_consume : 0;
  }
  return total;
}

bool Pet::PetPracticeData::IsResetPracticePoints() const {
  // One group with a level other than 0 is enough. The first row stands for its group, since it is
  // read for the group number.
  for (const auto& rows : Config::PetPracticePop::PetPracticePopList)
    if (!rows.empty() && rows[0] && GetPropLvDataValue(rows[0]->Practice_Pop_group) != 0) return true;
  return false;
}

const std::vector<bool>& Pet::PetPracticeData::IsPetAwakeAddPracticeRedPoints() {
  AddPracticeRedPoints.clear();
  // The menu state is built into the flags here, and without a player this asks the menu all the
  // same, unlike Gate. Flags built while the menu is shut stay false until the next rebuild.
  const bool open = User::IsOpenPetMenu(kMenuPractice);
  for (const auto& rows : Config::PetPracticePop::PetPracticePopList) {
    if (rows.empty() || !rows[0]) {
      // An empty group still takes its place, so that a flag's index stays the group's position in
      // the table, which is how the indexed check below looks it up.
      AddPracticeRedPoints.push_back(false);
      continue;
    }
    const int32_t level = GetPropLvDataValue(rows[0]->Practice_Pop_group);
    // The row at index `level` is the next level's, as rows count from 0: at level 2 of 5, rows[2]
    // holds the cost of level 3. At level 5 there is no next row and the flag is false.
    const bool below = level >= 0 && static_cast<size_t>(level) < rows.size();
    AddPracticeRedPoints.push_back(below && open && rows[static_cast<size_t>(level)] &&
                                   point >= rows[static_cast<size_t>(level)]->Pop_consume);
  }
  return AddPracticeRedPoints;
}

bool Pet::PetPracticeData::RPPCheckPetAwakeAddPracticeRedPoints(int32_t index) const {
  if (!Gate(kMenuPractice)) return false;
  return index >= 0 && static_cast<size_t>(index) < AddPracticeRedPoints.size() &&
         AddPracticeRedPoints[static_cast<size_t>(index)];
}

bool Pet::PetPracticeData::RPPCheckPetAwakeAddPracticeRedPoints() const {
  if (!Gate(kMenuPractice)) return false;
  return std::find(AddPracticeRedPoints.begin(), AddPracticeRedPoints.end(), true) != AddPracticeRedPoints.end();
}

bool Pet::PetPracticeData::RPPCheckPetAddPoint() const {
  if (!Gate(kMenuPractice) || !User::Me) return false;
  // This state belongs to the player and not to the pet, so it is the same for each pet. A type
  // without an entry counts as hidden.
  const auto& dic = User::Me->m_RPPData.RPPDic;
  const auto it = dic.find(User::RPPData::RPPType::可兑换加点);
  return it != dic.end() && it->second == RPP::State::PS_Display;
}

bool Pet::PetPracticeData::RPPCheckPetAwakePractice() {
  // An owner is set by CheckPetAwakePractice; before that has run, the practice data shows no
  // point at all.
  if (!owner || !owner->isBaby) return false;
  return RPPCheckPetAwakeAddPracticeRedPoints() || RPPCheckPracticeReceiveReward() || RPPCheckPetAddPoint();
}

}  // namespace Model
