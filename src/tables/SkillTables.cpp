/*
 * Answers skill lookups from rows held in memory or read one at a time from index files, with
 * TableHooks::loadAllConfig choosing between the two. InitConfigs has to run first: it fills the
 * row dictionary, or opens both index files and records where each skill id lies. In index mode
 * GetItem parses a row on its first lookup and keeps it in the same dictionary. The level, combo,
 * super and esoteric tables are simpler: InitConfigs keys the rows in a static dictionary and the
 * lookups read it.
 */
#include "tables/SkillTables.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "engine/platform/Application.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/JsonLoader.h"
#include "tables/Localize.h"
#include "tables/ConfigManager.h"
#include "tables/TableHooks.h"

namespace Config {

OrderedDict<SkillInfoItem::Key, Ptr<SkillInfoItem>> SkillInfoItem::SkillConfigDic{"SkillInfoItem"};

OrderedDict<std::string, int64_t> SkillInfoItem::skills_OffsetConfigDic;
OrderedDict<std::string, int64_t> SkillInfoItem::monster_OffsetConfigDic;
OrderedDict<std::string, int64_t> SkillInfoItem::configTime;
JsonBinIndex SkillInfoItem::skills_index;
JsonBinIndex SkillInfoItem::monster_index;

namespace {

// Counts 100-nanosecond ticks since the system clock's epoch, so one second adds 10,000,000. No
// time-zone shift is applied.
int64_t LocalTicksNow() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

// The cast is unchecked and relies on TableOf<SkillInfoItem> building rows of exactly that class.
// The text goes in as a modifiable reference, so pass a string the caller owns.
Ptr<SkillInfoItem> ParseSkill(std::string& text) {
  return std::static_pointer_cast<SkillInfoItem>(TableOf<SkillInfoItem>().ParseRow(text));
}

// Opens one skill index file and learns the id of every row in it.
void ReadSkillIndex(JsonBinIndex& index, const std::string& name, OrderedDict<std::string, int64_t>& offsets) {
  std::string error;
  auto path = std::filesystem::path(engine::Application::persistentDataPath()) / (name + ".jsonbin");
  if (!index.Open(path, &error)) throw std::runtime_error(Qz::Format("{0}.jsonbin:{1}", name, error));
  // The file's own key is ignored. The id comes from the parsed row, so each row is parsed once
  // here, and only its id and packed place are kept.
  for (const auto& [unusedKey, packed] : index.Entries) {
    if (!index.Holds(packed)) throw std::runtime_error(Qz::Format("{0}.jsonbin: a row runs past the end of the file", name));
    auto text = index.ReadPacked(packed);
    if (!text) throw std::runtime_error(Qz::Format("{0}.jsonbin: a row cannot be read", name));
    auto row = ParseSkill(*text);
    offsets.Add(row->id, packed);  // one id twice fails the load
  }
}

}  // namespace

Ptr<SkillInfoItem> SkillInfoItem::GetItem(const Key& id) {
  // With every row loaded, an id missing from the dictionary is final: no file is tried and no
  // lookup time is recorded.
  if (TableHooks::loadAllConfig) return SkillConfigDic.Get(id);
  Ptr<SkillInfoItem> row = SkillConfigDic.Get(id);
  if (!row) {
    JsonBinIndex* index = &skills_index;
    const int64_t* packed = skills_OffsetConfigDic.Find(id);
    if (!packed) {
      // The index and the packed place must change together, since a place has meaning only in the
      // file it was recorded from.
      index = &monster_index;
      packed = monster_OffsetConfigDic.Find(id);
    }
    if (!packed) return nullptr;
    auto text = index->ReadPacked(*packed);
    if (!text) return nullptr;
    // A row that fails to parse is logged and not cached, so the next lookup of that id reads it
    // again.
    try {
      row = ParseSkill(*text);
    } catch (const std::exception& e) {
      Qz::Logger::LogError(Qz::Format("skills.jsonbin:{0},{1}", id, e.what()));
      return nullptr;
    }
    // Texts are localized before the row is cached. Later lookups return this same row, so the
    // text ids are replaced just once.
    LocalizeInPlace(row->name);
    LocalizeInPlace(row->info);
    SkillConfigDic.Set(id, row);
  }
  // Cached and freshly read rows both get here, while failed lookups have already returned and
  // leave no time behind.
  configTime.Set(id, LocalTicksNow());
  return row;
}

// None and the kinds from 4 up have no label and give an empty string.
std::string SkillInfoItem::GetSkillSpendType(SkillSpendType type) {
  switch (type) {
    case SkillSpendType::货币: return LocalizeText("-300061");
    case SkillSpendType::道具: return LocalizeText("-100329");
    case SkillSpendType::宠物: return LocalizeText("-300065");
    default: return {};
  }
}

// Any value other than 1 or 2 gets the last label, not just the passive type 3.
std::string SkillInfoItem::GetSKILLTYPEName(SkillType type) {
  if (type == SkillType::主动技能) return LocalizeText("-400355");
  if (type == SkillType::AI技能) return LocalizeText("-400356");
  return LocalizeText("-400357");
}

std::string SkillInfoItem::GetSKILLTYPEName(SKILL_RANGE range) {
  return LocalizeText(range == SKILL_RANGE::SINGLE ? "-400358" : "-400359");
}

// The switch is needed because the two enums number differently: Gold is 1 in PROP_ID but 0 in
// PlayerInfo::Currency, so a plain cast would pick the neighbouring currency.
int64_t SkillInfoItem::GetCurrencyNum(PROP_ID id) {
  const PlayerInfo* me = TableHooks::Me();
  if (!me) return 0;
  using C = PlayerInfo::Currency;
  switch (id) {
    case PROP_ID::Gold: return me->CurrencyNum(C::Gold);
    case PROP_ID::Diamonds: return me->CurrencyNum(C::Diamond);
    case PROP_ID::Duel_GOLD: return me->CurrencyNum(C::ArenaCoin);
    case PROP_ID::BADGE: return me->CurrencyNum(C::CulbCoin);
    case PROP_ID::ACHIEVE: return me->CurrencyNum(C::AchieveCoin);
    case PROP_ID::HUNTING: return me->CurrencyNum(C::HuntingCoin);
    case PROP_ID::PRESTIGE: return me->CurrencyNum(C::PrestigeCoin);
    default: return 0;
  }
}

// Types count from 1: type 1 reads kColors[0] and type 18 reads kColors[17]. Types outside that
// range, such as 0 or 19, get opaque white.
engine::Color32 SkillInfoItem::GetColorByDepa(int32_t type) {
  static constexpr engine::Color32 kColors[18] = {
      {187, 186, 186, 255}, {142, 62, 49, 255},   {102, 153, 255, 255}, {171, 84, 153, 255}, {221, 187, 84, 255},
      {187, 171, 102, 255}, {171, 187, 34, 255},  {102, 102, 187, 255}, {171, 171, 187, 255}, {255, 68, 34, 255},
      {50, 153, 255, 255},  {118, 205, 84, 255},  {255, 205, 50, 255},  {255, 84, 153, 255},  {118, 211, 255, 255},
      {118, 102, 239, 255}, {118, 84, 68, 255},   {255, 171, 255, 255}};
  return type >= 1 && type <= 18 ? kColors[type - 1] : engine::Color32{255, 255, 255, 255};
}

// In load-all mode both offset counts are 0, because InitConfigs clears those dictionaries and
// does not refill them.
void SkillInfoItem::LogCount() {
  Qz::Logger::LogError("================================");
  Qz::Logger::LogError("SkillInfoItem  skills_OffsetConfigDic  " + std::to_string(skills_OffsetConfigDic.Count()));
  Qz::Logger::LogError("SkillInfoItem  monster_OffsetConfigDic  " + std::to_string(monster_OffsetConfigDic.Count()));
  Qz::Logger::LogError("SkillInfoItem  SkillConfigDic  " + std::to_string(SkillConfigDic.Count()));
}

// Everything from the previous load is dropped before the mode is tested, so switching modes
// leaves no stale rows, offsets or open index files. In index mode the rows passed in are not
// used.
void SkillInfoItem::InitConfigs(Rows<SkillInfoItem>& rows) {
  SkillConfigDic.Clear();
  skills_OffsetConfigDic.Clear();
  monster_OffsetConfigDic.Clear();
  configTime.Clear();
  skills_index.Close();
  monster_index.Close();
  if (!TableHooks::loadAllConfig) {
    ReadSkillIndex(skills_index, skills_seekConfigName, skills_OffsetConfigDic);
    ReadSkillIndex(monster_index, monster_seekConfigName, monster_OffsetConfigDic);
    return;
  }
  // Collects pointers to the text fields so that one call localizes them all in place. The rows
  // own those fields and must stay alive until the call returns.
  std::vector<Text*> ids;
  for (auto& row : rows) {
    ids.push_back(&row->name);
    ids.push_back(&row->info);
  }
  LocalizeAllInPlace(ids);
  // These rows go in before the monster rows, because the later Set of an id wins.
  for (auto& row : rows) SkillConfigDic.Set(row->id, row);
  auto source = ConfigManager::Source();
  Shared::JsonLoader::FromJsonToArray<SkillInfoItem>(
      source ? source->BundleName() : "json", monster_seekConfigName,
      [](Rows<SkillInfoItem>* monsters) {
        if (!monsters) return;  // no monster skills: the pet skills alone
        for (auto& row : *monsters) SkillConfigDic.Set(row->id, row);
      },
      false);
}

OrderedDict<SkillLvl::Key, Ptr<SkillLvl>> SkillLvl::SkillLvlConfigDic{"SkillLvl"};

Ptr<SkillLvl> SkillLvl::GetItem(Key id) { return SkillLvlConfigDic.Get(id); }

// If a skill_id repeats, the last row is kept.
void SkillLvl::InitConfigs(Rows<SkillLvl>& rows) {
  SkillLvlConfigDic.Clear();
  for (auto& row : rows) {
    SkillLvlConfigDic.Set(row->skill_id, row);
  }
}

OrderedDict<SkillCombo::Key, Ptr<SkillCombo>> SkillCombo::skillcombodic{"SkillCombo"};

Ptr<SkillCombo> SkillCombo::GetSkillComboDataBYId(Key id) { return skillcombodic.Get(id); }

void SkillCombo::InitConfigs(Rows<SkillCombo>& rows) {
  // A load adds to the bond skills already known, replacing those of its ids.
  LocalizeRows(rows, &SkillCombo::Name);
  for (auto& row : rows) {
    skillcombodic.Set(row->Id, row);
  }
}

OrderedDict<SuperSkill::Key, Ptr<SuperSkill>> SuperSkill::SuperSkillConfigDic{"SuperSkill"};

Ptr<SuperSkill> SuperSkill::GetItem(Key id) { return SuperSkillConfigDic.Get(id); }

// A flag without a row scores 0, which callers cannot tell from a row whose score is 0.
int32_t SuperSkill::GetSuperSkillScore(int32_t flag) {
  auto row = GetItem(flag);
  return row ? row->score : 0;
}

void SuperSkill::InitConfigs(Rows<SuperSkill>& rows) {
  SuperSkillConfigDic.Clear();
  for (auto& row : rows) {
    SuperSkillConfigDic.Set(row->have_superSkill, row);
  }
}

OrderedDict<EsotericSkill::Key, Ptr<EsotericSkill>> EsotericSkill::EsotericSkillConfigDic{"EsotericSkill"};

OrderedDict<int32_t, Rows<EsotericSkill>> EsotericSkill::QualityConfigDic;

Ptr<EsotericSkill> EsotericSkill::GetItem(Key id) { return EsotericSkillConfigDic.Get(id); }

// Returns null for a quality without skills. The list belongs to the dictionary, which the next
// load clears, so do not keep the pointer across loads.
const Rows<EsotericSkill>* EsotericSkill::GetQualityConfigsItemList(int32_t quality) {
  return QualityConfigDic.Find(quality);
}

int32_t EsotericSkill::GetEsoteric_Lv(int64_t id) {
  auto row = GetItem(id);
  return row ? row->esoteric_lv : 0;
}

void EsotericSkill::InitConfigs(Rows<EsotericSkill>& rows) {
  EsotericSkillConfigDic.Clear();
  // Guard: the quality lists start empty as well. Every return to login loads
  // the tables again; kept, they would list every skill once more each time.
  QualityConfigDic.Clear();
  LocalizeRows(rows, &EsotericSkill::esoteric_name, &EsotericSkill::prop_explain);
  for (auto& row : rows) {
    EsotericSkillConfigDic.Set(row->esoteric_id, row);
    // The first skill of a quality creates its list. Two rows with the same esoteric_id both stay
    // in the quality lists, while the dictionary above keeps only the later one.
    QualityConfigDic[row->prop_quality].push_back(row);
  }
}

OrderedDict<EsotericPos::Key, Ptr<EsotericPos>> EsotericPos::EsotericPosConfigDic{"EsotericPos"};

Ptr<EsotericPos> EsotericPos::GetItem(Key id) { return EsotericPosConfigDic.Get(id); }

void EsotericPos::InitConfigs(Rows<EsotericPos>& rows) {
  EsotericPosConfigDic.Clear();
  for (auto& row : rows) {
    EsotericPosConfigDic.Set(row->pos_id, row);
  }
}

OrderedDict<EsotericBornPos::Key, Ptr<EsotericBornPos>> EsotericBornPos::EsotericBornPosConfigDic{"EsotericBornPos"};

Ptr<EsotericBornPos> EsotericBornPos::GetItem(Key id) { return EsotericBornPosConfigDic.Get(id); }

// The key is the number of extra slots, not the row's id. A number the table does not list scores
// 0.
int32_t EsotericBornPos::GetEsotericBornPosScore(int32_t slots) {
  auto row = GetItem(slots);
  return row ? row->score : 0;
}

void EsotericBornPos::InitConfigs(Rows<EsotericBornPos>& rows) {
  EsotericBornPosConfigDic.Clear();
  for (auto& row : rows) {
    EsotericBornPosConfigDic.Set(row->extra_slots, row);
  }
}

}  // namespace Config
