/*
 * Parses the JSON text in a DynamicActivity record's extradata into place ranges and reward rows,
 * then answers lookups on them. The constructor does all the reading, with RankField supplying
 * defaults for unusable fields, and the lookups scan what it stored. A place goes through
 * GetCurrRankAwards to a reward id, which GetRewardInfoById turns into a row.
 */
#include "model/TrainerRankActivity.h"

#include <nlohmann/json.hpp>

#include "protocol/activity/dynamic_activity.pb.h"

namespace Model {

namespace {

using Json = nlohmann::json;

// An absent key, a null and a value of the wrong type all give the fallback, so one bad field does
// not cost the whole row.
template <class T>
T RankField(const Json& object, const char* key, T fallback) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return fallback;
  try {
    return found->get<T>();
  } catch (const Json::exception&) {
    return fallback;
  }
}

}  // namespace

TrainerRankActivity::TrainerRankActivity(const Pb::DynamicActivity& record) : DynamicActivity(record) {
  if (!configError.empty() || record.extradata().empty()) return;
  // nlohmann's ordered_json keeps the members in document order.
  const auto root = nlohmann::ordered_json::parse(record.extradata(), nullptr, false);
  // With exceptions off, malformed text parses to a discarded value, so bad JSON and a valid array
  // both end here.
  if (!root.is_object()) {
    configError = "extraData: not a JSON object";
    return;
  }
  if (const auto infos = root.find("AwardInfos"); infos != root.end() && infos->is_object())
    for (const auto& [key, value] : infos->items()) {
      AwardInfos info;
      info.key = key;
      if (const auto awards = value.find("Awards"); value.is_object() && awards != value.end() && awards->is_array())
        for (const auto& award : *awards)
          if (award.is_object())
            info.Awards.push_back({RankField(Json(award), "Min_idx", 0), RankField(Json(award), "Max_idx", 0),
                                   RankField(Json(award), "Award_id", 0)});
      // An entry without a usable Awards array is still stored, with no ranges to match.
      config.awardInfos.push_back(std::move(info));
    }
  if (const auto reward = root.find("RewardConfig"); reward != root.end() && reward->is_object())
    if (const auto rows = reward->find("RewardConfigs"); rows != reward->end() && rows->is_array())
      for (const auto& entry : *rows) {
        if (!entry.is_object()) continue;
        const Json row(entry);
        RewardConfigs out;
        out.reward_id = RankField(row, "reward_id", 0);
        out.reward_des = RankField(row, "reward_des", std::string());
        out.reward_type = RankField(row, "reward_type", 0);
        out.props_id = RankField(row, "props_id", std::vector<std::vector<int32_t>>());
        out.check_bag_type = RankField(row, "check_bag_type", 0);
        out.icon_url = RankField(row, "icon_url", std::string());
        config.rewardConfigs.push_back(std::move(out));
      }
}

// Both ends count: with ranges 1-1 for 501 and 2-10 for 502, rank 10 gives 502 and rank 11 gives
// 0.
int32_t TrainerRankActivity::GetCurrRankAwards(int32_t rank) const {
  for (const AwardInfos& info : config.awardInfos)
    for (const Awrrds& range : info.Awards)
      if (range.Min_idx <= rank && rank <= range.Max_idx) return range.Award_id;
  return 0;
}

// The pointer leads into config.rewardConfigs and holds only while that vector is unchanged.
const TrainerRankActivity::RewardConfigs* TrainerRankActivity::GetRewardInfoById(int32_t rewardId) const {
  for (const RewardConfigs& row : config.rewardConfigs)
    if (row.reward_id == rewardId) return &row;
  return nullptr;
}

}  // namespace Model
