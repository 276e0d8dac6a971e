/*
 * Keeps the item rows and answers lookups by id in one of two modes. With load-all on, InitConfigs
 * puts every row into PropConfigDic and GetItem reads from there. With it off, the dictionary
 * starts empty and serves as a cache: GetItem reads a missed row from the index file, parses it,
 * stores it and stamps its use in configTime. InitConfigs has to run first, since it sets the file
 * name that LoadConfig opens. It also builds the side lists by kind in both modes, and GetBagList
 * matches the player's items against the rows.
 */
#include "tables/ItemTables.h"

#include <algorithm>
#include <chrono>

#include "engine/platform/Application.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/TableType.h"
#include "tables/Localize.h"
#include "tables/TableHooks.h"

namespace Config {

OrderedDict<PropData::Key, Ptr<PropData>> PropData::PropConfigDic{"PropData"};
OrderedDict<int64_t, Ptr<PropData>> PropData::QJ_PropConfigDic;
Rows<PropData> PropData::PetExpItemList;
Rows<PropData> PropData::PetXXKLItemList;
std::vector<std::string> PropData::petIconID;
JsonBinIndex PropData::index;
OrderedDict<int64_t, int64_t> PropData::configTime;
std::string PropData::seekConfigName;

namespace {

constexpr int32_t kItem = static_cast<int32_t>(PropData::PropType::道具);
constexpr int32_t kPet = static_cast<int32_t>(PropData::PropType::宠物);

bool Is(const PropData& row, int32_t type, PropData::PropType2 type2) {
  return row.prop_type == type && row.prop_type2 == static_cast<int32_t>(type2);
}

int32_t FirstUse(const PropData& row) { return row.prop_use.empty() ? 0 : row.prop_use.front(); }

void SortByUseDescending(Rows<PropData>& list) {
  // Rows with an empty prop_use count as 0 and go after positive ones; the stable sort keeps table
  // order between equal values.
  std::stable_sort(list.begin(), list.end(),
                   [](const Ptr<PropData>& a, const Ptr<PropData>& b) { return FirstUse(*a) > FirstUse(*b); });
}

// Local time in 100-nanosecond ticks, as the last-use stamps hold it.
int64_t LocalTicksNow() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

}  // namespace

const Text& PropData::prop_name() {
  // The flag sits in the shared row, so the text id is replaced once for all holders. A second
  // pass would take the finished text for an id.
  if (!Localization_name) {
    LocalizeInPlace(name);
    Localization_name = true;
  }
  return name;
}

const Text& PropData::prop_explain() {
  if (!Localization_explain) {
    LocalizeInPlace(explain);
    Localization_explain = true;
  }
  return explain;
}

void PropData::InitConfigs(Rows<PropData>& rows) {
  seekConfigName = TableHooks::IsBanShuReview() ? "game_prop_p" : "game_prop";
  PropConfigDic.Clear();
  PetExpItemList.clear();
  QJ_PropConfigDic.Clear();
  PetXXKLItemList.clear();
  petIconID.clear();
  bool loadAll = TableHooks::loadAllConfig;
  if (loadAll) PropConfigDic.Reserve(rows.size());
  for (auto& row : rows) {
    if (loadAll) PropConfigDic.Set(row->prop_id, row);
    // The side lists are filled in both modes. With load-all off, GetItem parses its own object
    // for such a row, so the two do not share a localized name.
    if (Is(*row, kItem, PropType2::奇迹进化石)) QJ_PropConfigDic.Set(row->prop_id, row);
    if (Is(*row, kItem, PropType2::宠物经验药水)) PetExpItemList.push_back(row);
    if (Is(*row, kItem, PropType2::宠物修行口粮)) PetXXKLItemList.push_back(row);
    if (row->prop_type == kPet) petIconID.push_back(row->prop_icon);
  }
  SortByUseDescending(PetExpItemList);
  SortByUseDescending(PetXXKLItemList);
  if (!loadAll) LoadConfig();
}

void PropData::LoadConfig() {
  configTime.Clear();
  std::string error;
  auto path = std::filesystem::path(engine::Application::persistentDataPath()) / (seekConfigName + ".jsonbin");
  if (!index.Open(path, &error)) {
    // The index file is expected to be there whenever this road is taken;
    // without it every lookup of a row not yet read gives none.
    Qz::Logger::LogError(Qz::Format("{0}.jsonbin:{1}", seekConfigName, error));
  }
}

void PropData::SetConfigTime(int64_t propID) {
  if (TableHooks::loadAllConfig) return;
  configTime.Set(propID, LocalTicksNow());
}

Ptr<PropData> PropData::GetItem(Key propID) {
  if (TableHooks::loadAllConfig) return PropConfigDic.Get(propID);
  if (const Ptr<PropData>* row = PropConfigDic.Find(propID)) {
    SetConfigTime(propID);
    return *row;
  }
  auto text = index.ReadRow(propID);
  // A key without an index entry is an ordinary miss and logs nothing.
  if (!text) return nullptr;
  Ptr<PropData> row;
  try {
    row = std::static_pointer_cast<PropData>(TableOf<PropData>().ParseRow(*text));
  } catch (const std::exception& e) {
    Qz::Logger::LogError(Qz::Format("{0}.jsonbin:{1},{2}", seekConfigName, propID, e.what()));
    // The failure is not remembered, so the next lookup of this id reads, fails and logs again.
    return nullptr;
  }
  PropConfigDic.Set(propID, row);
  SetConfigTime(propID);
  return row;
}

Ptr<PropData> PropData::GetQJItem(Key propID) { return QJ_PropConfigDic.Get(propID); }

std::string PropData::GetQualityBorderNameInAssetBundle(int32_t qualityID) {
  // Quality 0 has no border name; 3 gives "p_3".
  if (qualityID == 0) return std::string();
  return "p_" + std::to_string(qualityID);
}

std::vector<std::shared_ptr<Model::ItemBase>> PropData::GetBagList(int32_t type) {
  std::vector<std::shared_ptr<Model::ItemBase>> list;
  const PlayerInfo* me = TableHooks::Me();
  if (!me) return list;
  PropType2 wanted;
  switch (static_cast<EXPUpgradeObjType>(type)) {
    case EXPUpgradeObjType::PET: wanted = PropType2::宠物经验药水; break;
    case EXPUpgradeObjType::EQUIP: wanted = PropType2::装备经验药水; break;
    case EXPUpgradeObjType::JD: wanted = PropType2::宠物修行口粮; break;
    default: return list;
  }
  std::vector<std::pair<int64_t, std::shared_ptr<Model::ItemBase>>> kept;
  for (auto& [configId, item] : me->PileItems()) {
    // With load-all off, this may read the index file for each id not cached yet.
    auto row = GetItem(configId);
    // An item without a row is none of these kinds.
    if (row && Is(*row, kItem, wanted)) kept.emplace_back(configId, item);
  }
  if (type == static_cast<int32_t>(EXPUpgradeObjType::PET)) {
    // Just the PET list is sorted, by config id from high to low: 101, 103, 102 come out as 103,
    // 102, 101. The other kinds keep the order of PileItems.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  }
  for (auto& entry : kept) list.push_back(std::move(entry.second));
  return list;
}

void PropData::LogCount() {
  Qz::Logger::LogError("================================");
  // With load-all off this counts the distinct keys in the index, while the PropConfigDic count
  // below shows the rows parsed so far.
  Qz::Logger::LogError("PropData  OffsetConfigDic  " + std::to_string(index.OffsetConfigDic.Count()));
  Qz::Logger::LogError("PropData  QJ_PropConfigDic  " + std::to_string(QJ_PropConfigDic.Count()));
  Qz::Logger::LogError("PropData  PropConfigDic  " + std::to_string(PropConfigDic.Count()));
}

}  // namespace Config
