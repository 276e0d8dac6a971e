/*
 * Fills the static lookups of several small tables from their loaded rows and answers queries on
 * them. Each InitConfigs clears its dictionary before refilling it, so a repeated load replaces
 * the old rows, and the getters find nothing until it has run. The GameConstant helpers take their
 * colours and coefficients from that table's first row. UnlockPreviewData also derives sorted and
 * grouped views from its dictionary, which its later queries rely on.
 */
#include "tables/ConstantTables.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/Localize.h"
#include "tables/TableHooks.h"

namespace Config {

// --- GameConstant ---

OrderedDict<GameConstant::Key, Ptr<GameConstant>> GameConstant::GameConstantConfigDic{"GameConstant"};

// Text fields arrive as ids and are replaced one by one, so a new text field must be added to this
// list or it keeps showing its id.
void GameConstant::InitConfigs(Rows<GameConstant>& rows) {
  GameConstantConfigDic.Clear();
  for (auto& row : rows) {
    auto& r = *row;
    LocalizeInPlace(r.free_desc1);
    LocalizeInPlace(r.free_desc2);
    LocalizeInPlace(r.free_desc3);
    LocalizeInPlace(r.team_role);
    LocalizeInPlace(r.team_role_desc);
    LocalizeInPlace(r.pet_attr_desc);
    LocalizeInPlace(r.pet_attr_desc2);
    LocalizeInPlace(r.pet_attr_desc3);
    LocalizeInPlace(r.pet_attr_desc4);
    LocalizeInPlace(r.brasko_resume);
    LocalizeInPlace(r.tidmore_resume);
    LocalizeInPlace(r.velwick_resume);
    LocalizeInPlace(r.pet_score2name);
    LocalizeInPlace(r.medal_Des);
    LocalizeInPlace(r.Rank_Des);
    LocalizeInPlace(r.Family_Name);
    LocalizeInPlace(r.Family_Des);
    LocalizeInPlace(r.evoStageName);
    LocalizeInPlace(r.abandon_tips);
    LocalizeInPlace(r.abandon_tips2);
    LocalizeInPlace(r.reward_tips);
    LocalizeInPlace(r.illustration_tips);
    GameConstantConfigDic.Set(r.constant_id, row);
    LocalizeInPlace(r.Code_name);
  }
}

// The table serves as a single set of constants, so callers ask for no id. They must handle null,
// which is what an empty table gives.
Ptr<GameConstant> GameConstant::GetItemDefault() {
  if (GameConstantConfigDic.empty()) {
    ReportMissedLookup("GameConstant", "its first row");
    return nullptr;
  }
  return GameConstantConfigDic.begin()->second;
}

// Reads the low 24 bits as red, green and blue, ignores the top byte and always sets alpha to 1.
// For example 0x454545 gives 69 / 255, about 0.27, in each channel.
engine::Color GameConstant::IntToColor(int32_t value) {
  auto channel = [value](int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.0f; };
  return {channel(16), channel(8), channel(0), 1.0f};
}

// Empty text gives alpha 0, fully transparent, while unreadable text gives opaque black. Text of
// more than eight hexadecimal digits overflows the 32-bit value and counts as unreadable.
engine::Color GameConstant::StringToColor(const std::string& text) {
  if (text.empty()) return {0, 0, 0, 0};
  std::string digits = text;
  digits.erase(std::remove(digits.begin(), digits.end(), '#'), digits.end());
  uint32_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  // Guard: a text that is no hexadecimal number reads as black.
  if (ec != std::errc() || end != digits.data() + digits.size()) value = 0;
  return IntToColor(static_cast<int32_t>(value));
}

// An entry holds the type as text, then the main colour, then the other one. The first entry whose
// type matches decides: if it lacks the wanted colour, the result is the transparent one for empty
// text. The grey at the end is used only when no entry matches or the table is empty.
engine::Color GameConstant::GetColor(int32_t type, bool isMainColor) {
  if (auto row = GetItemDefault()) {
    for (const auto& entry : row->character_colour) {
      if (entry.empty()) continue;
      int32_t first = 0;
      const std::string& head = entry[0];
      auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), first);
      if (ec != std::errc() || end != head.data() + head.size() || first != type) continue;
      size_t index = isMainColor ? 1 : 2;
      return StringToColor(index < entry.size() ? entry[index] : std::string());
    }
  }
  return StringToColor("#454545");
}

// The entry is read as flag, type, value. Types 1 to 5 share three coefficients: 1 uses index 0, 2
// and 4 use index 1, 3 and 5 use index 2. So {0, 4, 500} gives 500 * combat_power[1], and {1, 4,
// 500} gives 0.05 * zcrystal_power[1]. Other types use zcrystal_power[3] whatever the flag is.
double GameConstant::GetCrystalZScore(const Array<int32_t>* entry) {
  if (!entry || entry->size() < 3) return 0;  // guard: a shorter row is not read past its end
  auto row = GetItemDefault();
  if (!row) return 0;
  // Guard: a coefficient the row lacks counts as 0.
  auto at = [](const Array<double>& values, size_t i) { return i < values.size() ? values[i] : 0.0; };
  int32_t flag = (*entry)[0], type = (*entry)[1];
  double value = (*entry)[2];
  if (type >= 1 && type <= 5) {
    size_t k = type == 1 ? 0 : (type == 2 || type == 4) ? 1 : 2;
    if (flag != 0) return value / 10000.0 * at(row->zcrystal_power, k);
    return at(row->combat_power, k) * value;
  }
  return value / 10000.0 * at(row->zcrystal_power, 3);
}

// The entry is read as flag, type, own value, growth. With own 100, growth 20 and multiple 3,
// GROW_UP_ADD gives 60, GROW_UP gives 160, and OWN gives 300 or, if the multiple does not apply,
// 100. Only OWN depends on multipleType, since the other cases set both results alike. A non-zero
// flag marks a value in ten-thousandths, which is divided down to a fraction.
float GameConstant::GetPropertyValue(const Array<int32_t>* entry, int32_t type2, double multiple,
                                     int32_t multipleType) {
  if (!entry || entry->size() < 4) return 0;  // guard: a shorter row is not read past its end
  int32_t flag = (*entry)[0];
  double own = (*entry)[2], grow = (*entry)[3];
  double with = 0, without = 0;
  switch (static_cast<PROPERTY_MULTIPLE_TYPE2>(type2)) {
    case PROPERTY_MULTIPLE_TYPE2::GROW_UP_ADD: with = without = grow * multiple; break;
    case PROPERTY_MULTIPLE_TYPE2::GROW_UP: with = without = grow * multiple + own; break;
    case PROPERTY_MULTIPLE_TYPE2::OWN:
      with = own * multiple;
      without = own;
      break;
    default: break;
  }
  auto type = static_cast<PROPERTY_MULTIPLE_TYPE>(multipleType);
  if (flag != 0) {
    bool applies = type == PROPERTY_MULTIPLE_TYPE::AUXILIARY || type == PROPERTY_MULTIPLE_TYPE::ALL;
    return static_cast<float>((applies ? with : without) / 10000.0);
  }
  bool applies = type == PROPERTY_MULTIPLE_TYPE::MAIN || type == PROPERTY_MULTIPLE_TYPE::ALL;
  return static_cast<float>(applies ? with : without);
}

// Both percent branches show ten-thousandths. A raw 250 with the flag set arrives as 0.025 and is
// multiplied by 100; with flag 0 and a type from 6 to 12 it arrives as 250 and is divided by 100.
// Either way about 2.5% is shown.
std::string GameConstant::GetPropertyValueInfo(const Array<int32_t>* entry, int32_t type2, double multiple,
                                               int32_t multipleType) {
  if (!entry || entry->size() < 4) return std::string();  // guard: a shorter row is not read past its end
  float value = GetPropertyValue(entry, type2, multiple, multipleType);
  int32_t flag = (*entry)[0], type = (*entry)[1];
  if (flag != 0) return Qz::Format("{0}%", value * 100.0f);
  if (type >= 6 && type <= 12) return Qz::Format("{0}%", value / 100.0f);
  return Qz::Format("{0}", value);
}

std::string GameConstant::GetStrong_Color(int32_t strongLv) {
  auto row = GetItemDefault();
  // Guards: without colours there is none to give, and a threshold past the
  // last colour falls back to the first.
  if (!row || row->prop_quality.empty()) return std::string();
  // The first threshold not below strongLv picks the colour, so thresholds should ascend. With {3,
  // 6, 9}, level 5 gives index 1; level 10 passes them all and keeps index 0.
  size_t index = 0;
  for (size_t i = 0; i < row->strong_color.size(); ++i) {
    if (row->strong_color[i] >= strongLv) {
      index = i;
      break;
    }
  }
  return index < row->prop_quality.size() ? row->prop_quality[index] : row->prop_quality.front();
}

// The index counts from 1, so 1 returns Code_name[0]. Any index outside the list is logged and
// answered with the first code.
std::string GameConstant::GetEmoticon(const GameConstant& row, int32_t index) {
  if (index >= 1 && static_cast<size_t>(index) <= row.Code_name.size()) return row.Code_name[index - 1];
  Qz::Logger::LogError("获取表情符号错误 index = " + std::to_string(index));
  return row.Code_name.empty() ? std::string() : row.Code_name.front().str();  // guard: no codes at all
}

// --- GamePrompt, MessageContent, HyperlinkItem, Channel ---

OrderedDict<GamePrompt::Key, Ptr<GamePrompt>> GamePrompt::GamePromptConfigDic{"GamePrompt"};

void GamePrompt::InitConfigs(Rows<GamePrompt>& rows) {
  GamePromptConfigDic.Clear();
  LocalizeRows(rows, &GamePrompt::prompt_string, &GamePrompt::prompt_china);
  for (auto& row : rows) {
    GamePromptConfigDic.Set(row->prompt_id, row);
  }
}

Ptr<GamePrompt> GamePrompt::GetItem(Key id) { return GamePromptConfigDic.Get(id); }

OrderedDict<MessageContent::Key, Ptr<MessageContent>> MessageContent::MessageContentConfigDic{"MessageContent"};

void MessageContent::InitConfigs(Rows<MessageContent>& rows) {
  MessageContentConfigDic.Clear();
  for (auto& row : rows) MessageContentConfigDic.Set(row->message_id, row);
}

Ptr<MessageContent> MessageContent::GetItem(Key id) { return MessageContentConfigDic.Get(id); }

// Find returns a pointer to the stored entry, or null for an unknown id, which must be tested
// before it is dereferenced.
Ptr<MessageContent> MessageContent::FindItem(Key id) {
  const Ptr<MessageContent>* row = MessageContentConfigDic.Find(id);
  return row ? *row : nullptr;
}

OrderedDict<HyperlinkItem::Key, Ptr<HyperlinkItem>> HyperlinkItem::HyperlinkConfigDic{"HyperlinkItem"};

void HyperlinkItem::InitConfigs(Rows<HyperlinkItem>& rows) {
  HyperlinkConfigDic.Clear();
  for (auto& row : rows) HyperlinkConfigDic.Set(row->id, row);
}

OrderedDict<Channel::Key, Ptr<Channel>> Channel::ChannelConfigDic{"Channel"};

void Channel::InitConfigs(Rows<Channel>& rows) {
  ChannelConfigDic.Clear();
  for (auto& row : rows) {
    ChannelConfigDic.Set(row->id, row);
    LocalizeInPlace(row->name);
  }
}

Ptr<Channel> Channel::GetItem(Key id) { return ChannelConfigDic.Get(id); }

// --- LoadingTip, PlayerLv ---

OrderedDict<LoadingTip::Key, Ptr<LoadingTip>> LoadingTip::LoadingTipDic{"LoadingTip"};

void LoadingTip::InitConfigs(Rows<LoadingTip>& rows) {
  LoadingTipDic.Clear();
  for (auto& row : rows) LoadingTipDic.Set(row->id, row);
}

// The number drawn is used as a row id, not as a position, so the ids must run from 1 to the row
// count without gaps. With five tips the call is RandomRange(1, 6).
Ptr<LoadingTip> LoadingTip::RandomGetLoadingTip() {
  int32_t count = static_cast<int32_t>(LoadingTipDic.Count());
  if (count == 0) return nullptr;
  return LoadingTipDic.Get(TableHooks::RandomRange(1, count + 1));
}

OrderedDict<PlayerLv::Key, Ptr<PlayerLv>> PlayerLv::PlayerLvConfigDic{"PlayerLv"};

void PlayerLv::InitConfigs(Rows<PlayerLv>& rows) {
  PlayerLvConfigDic.Clear();
  for (auto& row : rows) PlayerLvConfigDic.Set(row->lvl_id, row);
}

Ptr<PlayerLv> PlayerLv::GetItem(Key lv) { return PlayerLvConfigDic.Get(lv); }

// Takes the entry in last position without comparing levels, so the highest level must be the last
// one in the dictionary.
Ptr<PlayerLv> PlayerLv::GetMaxLvData() {
  if (PlayerLvConfigDic.empty()) return nullptr;
  return PlayerLvConfigDic.At(PlayerLvConfigDic.Count() - 1).second;
}

// --- UnlockPreviewData ---

OrderedDict<UnlockPreviewData::Key, Ptr<UnlockPreviewData>> UnlockPreviewData::UnlockPreviewDataConfigs{"UnlockPreviewData"};
Rows<UnlockPreviewData> UnlockPreviewData::UnlockPreviewDataList_BySort;
OrderedDict<int32_t, Rows<UnlockPreviewData>> UnlockPreviewData::UnlockPreviewDataConfigs_RepeatLv;
std::vector<Rows<UnlockPreviewData>> UnlockPreviewData::UnlockPreviewDataConfigsList_RepeatLv_BySort;

void UnlockPreviewData::InitConfigs(Rows<UnlockPreviewData>& rows) {
  UnlockPreviewDataConfigs.Clear();
  UnlockPreviewDataConfigs_RepeatLv.Clear();
  LocalizeRows(rows, &UnlockPreviewData::name, &UnlockPreviewData::function_Des, &UnlockPreviewData::unlock_Des);
  for (auto& row : rows) {
    UnlockPreviewDataConfigs.Set(row->type, row);
  }
  if (UnlockPreviewDataConfigs.empty()) return;
  UnlockPreviewDataList_BySort = UnlockPreviewDataConfigs.Values();
  // A stable sort keeps rows with the same unlock_limt in dictionary order, so the neighbour that
  // GetLastUnlockPreview returns is predictable.
  std::stable_sort(UnlockPreviewDataList_BySort.begin(), UnlockPreviewDataList_BySort.end(),
                   [](const auto& a, const auto& b) { return a->unlock_limt < b->unlock_limt; });
  for (const auto& row : UnlockPreviewDataList_BySort) {
    // Rows with id 0 are left out of the groups but remain in the sorted list.
    if (row->id == 0) continue;
    UnlockPreviewDataConfigs_RepeatLv[row->unlock_limt].push_back(row);
  }
  if (UnlockPreviewDataConfigs_RepeatLv.empty()) return;
  UnlockPreviewDataConfigsList_RepeatLv_BySort = UnlockPreviewDataConfigs_RepeatLv.Values();
  // All rows of a group share one unlock_limt, so its first row can stand for it. A group is
  // created by the push_back that fills it, so front() always has a row.
  std::stable_sort(UnlockPreviewDataConfigsList_RepeatLv_BySort.begin(),
                   UnlockPreviewDataConfigsList_RepeatLv_BySort.end(),
                   [](const auto& a, const auto& b) { return a.front()->unlock_limt < b.front()->unlock_limt; });
}

Ptr<UnlockPreviewData> UnlockPreviewData::GetUnlockPreview(Key type) { return UnlockPreviewDataConfigs.Get(type); }

// INT32_MIN marks an unknown type, which keeps it apart from a row whose id is 0.
int32_t UnlockPreviewData::GetIDByType(int32_t type) {
  auto row = GetUnlockPreview(type);
  return row ? row->id : INT32_MIN;
}

// The limit must equal the level exactly: with limits 10 and 12, level 11 gives null. If several
// rows match, the first in dictionary order is returned.
Ptr<UnlockPreviewData> UnlockPreviewData::GetUnlockPreviewData(int32_t level) {
  for (const auto& [type, row] : UnlockPreviewDataConfigs) {
    if (row->unlock_limt == level) return row;
  }
  return nullptr;
}

// Returns the row just before the given type in unlock order. That row may have the same limit or
// id 0, as only the match itself is checked for id 0. Null means either an unknown type or a type
// that comes first.
Ptr<UnlockPreviewData> UnlockPreviewData::GetLastUnlockPreview(int32_t type) {
  const auto& sorted = UnlockPreviewDataList_BySort;
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (sorted[i]->id != 0 && sorted[i]->type == type) return i == 0 ? nullptr : sorted[i - 1];
  }
  return nullptr;
}

Ptr<UnlockPreviewData> UnlockPreviewData::GetLastUnlockPreviewData() {
  return UnlockPreviewDataList_BySort.empty() ? nullptr : UnlockPreviewDataList_BySort.back();
}

}  // namespace Config
