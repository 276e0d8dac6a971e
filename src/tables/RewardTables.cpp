/*
 * Holds the reward, chest, usage limit, acquire method and bag tables, with the logic that expands
 * rewards and tests limits. Rewards work in two modes chosen by TableHooks::loadAllConfig: either
 * InitConfigs stores all rows, or it opens an index file and GetGameReward parses and caches
 * single rows on demand. Expansion of nested rewards goes through GetGameReward, so it may itself
 * load rows. Limits are split into conditions at load time and later tested against the player
 * that TableHooks::Me returns. The static tables are shared by all callers, and InitConfigs must
 * run before the lookups.
 */
#include "tables/RewardTables.h"

#include <chrono>
#include <functional>
#include <set>

#include "engine/platform/Application.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/TableType.h"
#include "tables/Localize.h"
#include "tables/TableHooks.h"

namespace Config {

// --- Game_Reward ---

OrderedDict<Game_Reward::Key, Ptr<Game_Reward>> Game_Reward::GameRewardConfigDic{"Game_Reward"};
JsonBinIndex Game_Reward::index;
// Reward id to the time of its last lookup, in the units of LocalTicksNow; filled only in
// on-demand mode.
OrderedDict<int64_t, int64_t> Game_Reward::configTime;
std::string Game_Reward::seekConfigName = "game_reward";

namespace {

// The entry kind whose id names another reward instead of an item; Flatten and Collect expand it
// and never output it.
constexpr int32_t kWholeReward = 3;

int64_t LocalTicksNow() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // Counts in steps of 100 nanoseconds from the clock's epoch, so one second is 10,000,000 ticks.
  return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

int32_t ShownKind(int32_t kind, int32_t type) {
  // A nonzero type from the caller overrides the mapping for each entry: kind 5 with type 0 gives
  // 2, but with type 7 gives 7.
  if (type != 0) return type;
  switch (kind) {
    case 4: return 3;
    case 5:
    case 6: return 2;
    default: return kind;
  }
}

// A reward that names itself, directly or through others, is expanded once:
// the path of rewards being expanded is kept and a reward already on it is
// skipped instead of recursing without end.
void Flatten(const Array<Array<int32_t>>& entries, int32_t type,
             std::vector<std::array<int32_t, 3>>& list, std::set<int32_t>& path) {
  for (const auto& entry : entries) {
    if (entry.size() < 3) continue;  // not a [kind, id, count] entry
    int32_t kind = entry[0], id = entry[1], count = entry[2];
    if (kind == kWholeReward && !path.count(id)) {
      if (auto inner = Game_Reward::GetGameReward(id)) {
        // The id stays on the path only while its own entries are expanded. Erasing it afterwards
        // lets a sibling entry name the same reward again; only true cycles are cut.
        path.insert(id);
        Flatten(inner->props_id, type, list, path);
        path.erase(id);
      }
    }
    bool present = false;
    // The list is also the record of what was seen, including triples the caller put there
    // earlier. The first count for an id stays and counts are not summed: if reward 20 holds [1,
    // 501, 2], then [3, 20, 1] followed by [1, 501, 5] yields a single triple with count 2.
    for (const auto& triple : list) {
      if (triple[1] == id) {
        present = true;
        break;
      }
    }
    if (present || kind == kWholeReward) continue;
    list.push_back({ShownKind(kind, type), id, count});
  }
}

// Walks nested rewards like Flatten, but keeps each original entry under its id without mapping
// the kind, and accepts entries of two values because no count is read.
void Collect(const Array<Array<int32_t>>& entries, OrderedDict<int32_t, Array<int32_t>>& byId,
             std::set<int32_t>& path) {
  for (const auto& entry : entries) {
    if (entry.size() < 2) continue;  // guard: a shorter row is not read past its end
    int32_t kind = entry[0], id = entry[1];
    if (kind == kWholeReward) {
      if (path.count(id)) continue;
      if (auto inner = Game_Reward::GetGameReward(id)) {
        path.insert(id);
        Collect(inner->props_id, byId, path);
        path.erase(id);
      }
      continue;
    }
    // The first entry for an id wins, and ids already in the caller's dictionary are left alone.
    if (!byId.ContainsKey(id)) byId.Set(id, entry);
  }
}

}  // namespace

void Game_Reward::InitConfigs(Rows<Game_Reward>& rows) {
  // Cleared in both modes, so rows cached from an earlier index are not served after a reload.
  GameRewardConfigDic.Clear();
  // In on-demand mode the passed rows are ignored and the dictionary starts empty, acting as a
  // cache.
  if (!TableHooks::loadAllConfig) {
    LoadConfig();
    return;
  }
  GameRewardConfigDic.Reserve(rows.size());
  for (auto& row : rows) GameRewardConfigDic.Set(row->reward_id, row);
}

// Returns a shared pointer by value, so a row held by a caller stays alive even when a nested
// lookup changes the dictionary. An unknown id gives null in either mode.
Ptr<Game_Reward> Game_Reward::GetGameReward(Key rewardID) {
  if (TableHooks::loadAllConfig) return GameRewardConfigDic.Get(rewardID);
  if (const Ptr<Game_Reward>* row = GameRewardConfigDic.Find(rewardID)) {
    // Stamping the time touches only configTime, so the pointer found in the row dictionary is
    // still valid on the next line.
    SetConfigTime(rewardID);
    return *row;
  }
  auto text = index.ReadRow(rewardID);
  if (!text) return nullptr;
  Ptr<Game_Reward> row;
  try {
    // The cast is unchecked and relies on TableOf<Game_Reward> describing exactly this row class.
    row = std::static_pointer_cast<Game_Reward>(TableOf<Game_Reward>().ParseRow(*text));
  } catch (const std::exception& e) {
    Qz::Logger::LogError(Qz::Format("{0}.jsonbin:{1},{2}", seekConfigName, rewardID, e.what()));
    // A row that fails to parse is not cached, so the next request reads it, fails and logs again.
    return nullptr;
  }
  GameRewardConfigDic.Set(rewardID, row);
  SetConfigTime(rewardID);
  return row;
}

void Game_Reward::GetItemArray(int32_t reward_id, int32_t type, std::vector<std::array<int32_t, 3>>* list) {
  if (!list) return;
  auto row = GetGameReward(reward_id);
  if (!row) return;
  // Starting the path with the root id makes an entry that names the root again be skipped at
  // once.
  std::set<int32_t> path{reward_id};
  Flatten(row->props_id, type, *list, path);
}

// The entries come without a reward id of their own, so the path starts empty and cycles are
// caught from the first nested reward onwards. New triples are appended to what the list already
// holds.
void Game_Reward::GetItemArray(const Array<Array<int32_t>>& entries, int32_t type,
                               std::vector<std::array<int32_t, 3>>* list) {
  if (!list) return;
  std::set<int32_t> path;
  Flatten(entries, type, *list, path);
}

void Game_Reward::CheckData(const Array<Array<int32_t>>& entries,
                            OrderedDict<int32_t, Array<int32_t>>& byId) {
  std::set<int32_t> path;
  Collect(entries, byId, path);
}

// A separate mapping from ShownKind: type 4 becomes 5 here but 3 there, so the two results cannot
// be exchanged.
int32_t Game_Reward::GetPropTypeByRewardType(int32_t type) {
  switch (type) {
    case 4: return 5;
    case 5: return 6;
    case 6: return 8;
    default: return 2;  // 1, 2, 3 and anything else: an item
  }
}

void Game_Reward::LoadConfig() {
  configTime.Clear();
  std::string error;
  // A failed open is only logged; initialisation goes on.
  if (!index.Open(std::filesystem::path(engine::Application::persistentDataPath()) / (seekConfigName + ".jsonbin"), &error)) {
    Qz::Logger::LogError(Qz::Format("{0}.jsonbin:{1}", seekConfigName, error));
  }
}

void Game_Reward::SetConfigTime(int64_t rewardID) {
  if (TableHooks::loadAllConfig) return;
  configTime.Set(rewardID, LocalTicksNow());
}

void Game_Reward::LogCount() {
  Qz::Logger::LogError("================================");
  Qz::Logger::LogError("GameReward  OffsetConfigDic  " + std::to_string(index.OffsetConfigDic.Count()));
  Qz::Logger::LogError("GameReward  GameRewardConfigDic  " + std::to_string(GameRewardConfigDic.Count()));
}

// --- ChestItem ---

OrderedDict<ChestItem::Key, Ptr<ChestItem>> ChestItem::ChestItemConfigDic{"ChestItem"};
OrderedDict<int32_t, Rows<ChestItem>> ChestItem::ChestItemByMapDic;

// The two region values are x and z, and the height is fixed at 0: {12.5, 30} becomes (12.5, 0,
// 30).
engine::Vector3 ChestItem::Pos() const {
  // Guard: a missing coordinate reads as 0.
  float x = region.size() > 0 ? region[0] : 0.0f;
  float z = region.size() > 1 ? region[1] : 0.0f;
  return {x, 0.0f, z};
}

void ChestItem::InitConfigs(Rows<ChestItem>& rows) {
  ChestItemConfigDic.Clear();
  // The per-map lists are appended to below, so they must be emptied or a reload would repeat each
  // chest.
  ChestItemByMapDic.Clear();
  LocalizeRows(rows, &ChestItem::chest_name, &ChestItem::describe);
  for (auto& row : rows) {
    ChestItemConfigDic.Set(row->chest_id, row);
    ChestItemByMapDic[row->Scenes].push_back(row);
  }
}

// The pointer refers to the list inside the dictionary and is valid only until the next
// InitConfigs.
const Rows<ChestItem>* ChestItem::GetMapAllChests(int32_t mapid) { return ChestItemByMapDic.Find(mapid); }

Ptr<ChestItem> ChestItem::GetChestItemById(Key chestid) { return ChestItemConfigDic.Get(chestid); }

// --- ChestReward ---

Rows<ChestReward> ChestReward::ChestRewardArry;
OrderedDict<ChestReward::Key, Ptr<ChestReward>> ChestReward::ChestRewardConfigDic{"ChestReward"};
Ptr<ChestReward> ChestReward::LastChestReward;

void ChestReward::InitConfigs(Rows<ChestReward>& rows) {
  ChestRewardConfigDic.Clear();
  ChestRewardArry = rows;
  // The last row is left out of the dictionary and kept in LastChestReward: of three rows, two are
  // keyed by Chest_num. Writing the test as i + 1 < size avoids the unsigned wrap that size - 1
  // would give for an empty table.
  for (size_t i = 0; i + 1 < rows.size(); ++i) ChestRewardConfigDic.Set(rows[i]->Chest_num, rows[i]);
  LastChestReward = rows.empty() ? nullptr : rows.back();
}

// --- GameLimitItem ---

OrderedDict<GameLimitItem::Key, Ptr<GameLimitItem>> GameLimitItem::GameLimitItemConfigDic{"GameLimitItem"};

void GameLimitItem::InitConfigs(Rows<GameLimitItem>& rows) {
  GameLimitItemConfigDic.Clear();
  LocalizeRows(rows, &GameLimitItem::limit_tips);
  for (auto& row : rows) {
    for (const auto& entry : row->limit_condit) {
      if (entry.empty()) continue;  // an entry without a type is no condition
      GameLimitCondition condition;
      condition.conditionType = static_cast<LimitConditType>(entry[0]);
      // The first value is the condition type and the rest are its parameters: [4, 30] becomes
      // type 4 with parameters {30}.
      condition.conditioParams.Assign(std::vector<int32_t>(entry.begin() + 1, entry.end()));
      row->conditionList.push_back(std::move(condition));
    }
    GameLimitItemConfigDic.Set(row->limit_id, row);
  }
}

Ptr<GameLimitItem> GameLimitItem::GetItem(Key id) { return GameLimitItemConfigDic.Get(id); }

std::string GameLimitItem::GetLimitTips(int32_t limitID) {
  auto row = GetItem(limitID);
  return row ? row->limit_tips.str() : std::string();
}

// All conditions must hold, and testing stops at the first that fails. An unknown limit id, or a
// row without conditions, counts as no restriction.
bool GameLimitItem::TestLimitCondits(int32_t limitID, const engine::LocalParts& now) {
  auto row = GetItem(limitID);
  if (!row) return true;
  for (const auto& condition : row->conditionList) {
    if (!TestLimitCondit(condition, now)) return false;
  }
  return true;
}

bool GameLimitItem::TestLimitCondit(const GameLimitCondition& condition, const engine::LocalParts&) {
  const PlayerInfo* me = TableHooks::Me();
  // Without a player every condition fails, so a limit holds then only if it has no conditions.
  if (!me) return false;
  // Guard: a condition without a parameter holds for no player instead of
  // being read past its end.
  const auto& params = condition.conditioParams;
  switch (condition.conditionType) {
    case LimitConditType::VIP等级:
    case LimitConditType::帮会等级:
    case LimitConditType::性别限制:
    case LimitConditType::超能力:
      return !params.empty() && me->superPower() >= params[0];
    case LimitConditType::首充:
      // This condition needs no parameter, so an entry holding just its type is complete.
      return me->IsHadRechargeInTotalGame();
    case LimitConditType::玩家等级:
      return !params.empty() && me->Lv() >= params[0];
    default:
      // A type not handled above fails, which makes any limit containing it fail in
      // TestLimitCondits.
      return false;
  }
}

std::optional<std::vector<std::string>> GameLimitItem::GetLimitConditionInfos(int32_t limitID,
                                                                              const engine::LocalParts& now) {
  auto row = GetItem(limitID);
  // An unknown id and a limit without conditions both give nullopt, so a returned list has at
  // least one line.
  if (!row || row->conditionList.empty()) return std::nullopt;
  std::vector<std::string> lines;
  for (const auto& condition : row->conditionList) {
    // The entry's second element; guard: 0 for an entry that has none.
    int32_t value = condition.conditioParams.empty() ? 0 : condition.conditioParams[0];
    // The required value is blue when the condition holds and red when not: for a level condition
    // of 30, a player at level 20 sees a red 30.
    lines.push_back(Qz::Format("需要{0}达到<color={1}>{2}</color>级",
                               GetLimitConditionName(static_cast<int32_t>(condition.conditionType)),
                               TestLimitCondit(condition, now) ? "#00a8ff" : "#ff0000", value));
  }
  return lines;
}

std::string GameLimitItem::GetLimitConditionInfo(int32_t limitID, const engine::LocalParts& now) {
  auto lines = GetLimitConditionInfos(limitID, now);
  if (!lines || lines->empty()) return "无条件限制";
  std::string joined;
  for (size_t i = 0; i < lines->size(); ++i) {
    if (i) joined += ",";
    joined += (*lines)[i];
  }
  return joined;
}

// The numbers are the same type codes that start each limit_condit entry, so a new code needs a
// name here or its text line has an empty name.
std::string GameLimitItem::GetLimitConditionName(int32_t type) {
  switch (type) {
    case 0: return "累计充值";
    case 1: return "当日累计充值";
    case 2: return "特殊充值(对应充值id)";
    case 3: return "每日在线时间";
    case 4: return "玩家等级";
    case 6: return "vip等级";
    case 7: return "帮会等级";
    case 8: return "性别限制";
    case 9: return "超能力";
    default: return std::string();  // 5 and unknown types
  }
}

// Returns the text of the first condition that has one. Only unmet level conditions produce text,
// so an empty result does not mean the limit is met; TestLimitCondits decides that.
std::string GameLimitItem::GetLimitCondits(int32_t limitID, const engine::LocalParts& now) {
  auto row = GetItem(limitID);
  if (!row) return std::string();
  for (const auto& condition : row->conditionList) {
    std::string text = GetLimitCondit(condition, now);
    if (!text.empty()) return text;
  }
  return std::string();
}

std::string GameLimitItem::GetLimitCondit(const GameLimitCondition& condition, const engine::LocalParts& now) {
  if (condition.conditionType != LimitConditType::玩家等级 || TestLimitCondit(condition, now)) {
    return std::string();
  }
  int32_t level = condition.conditioParams.empty() ? 0 : condition.conditioParams[0];  // guard, as above
  return Qz::Format("{0}达到{1}级", GetLimitConditionName(static_cast<int32_t>(condition.conditionType)), level);
}

// Reads the raw limit_condit entries rather than conditionList, so it also works on a row that has
// not been through InitConfigs. Other types than 4, 6 and 8 are ignored instead of failing.
bool GameLimitItem::Check(const GameLimitItem& row) {
  const PlayerInfo* me = TableHooks::Me();
  for (const auto& entry : row.limit_condit) {
    if (entry.size() < 2) continue;  // guard: a shorter row is not read past its end
    int32_t type = entry[0], value = entry[1];
    if (type != 8 && type != 6 && type != 4) continue;
    if (!me) return false;  // without a player no player condition holds
    // Type 8 needs an exact match, while 6 and 4 are minimums: [8, 1] with [4, 30] admits a player
    // of Sex 1 at level 30 but not at level 29.
    if (type == 8 && me->Sex() != value) return false;
    if (type == 6 && me->VIPLv() < value) return false;
    if (type == 4 && me->Lv() < value) return false;
  }
  return true;
}

// --- AcquireMethod, BagsConstant ---

OrderedDict<AcquireMethod::Key, Ptr<AcquireMethod>> AcquireMethod::AcquireMethodConfigDic{"AcquireMethod"};

void AcquireMethod::InitConfigs(Rows<AcquireMethod>& rows) {
  AcquireMethodConfigDic.Clear();
  LocalizeRows(rows, &AcquireMethod::name, &AcquireMethod::desc);
  for (auto& row : rows) {
    AcquireMethodConfigDic.Set(row->id, row);
  }
}

OrderedDict<BagsConstant::Key, Ptr<BagsConstant>> BagsConstant::BagsConstantConfigDic{"BagsConstant"};

void BagsConstant::InitConfigs(Rows<BagsConstant>& rows) {
  BagsConstantConfigDic.Clear();
  // Rows are keyed by bag_type, so GetItem expects a bag type as its id.
  for (auto& row : rows) BagsConstantConfigDic.Set(row->bag_type, row);
}

Ptr<BagsConstant> BagsConstant::GetItem(Key id) { return BagsConstantConfigDic.Get(id); }

}  // namespace Config
