#pragma once
// What the activity kinds' readers share to turn parts of their JSON
// configuration into table rows: integer arrays, array texts and reward
// rows. Used only by the model's own .cpp files (nlohmann stays private to
// the model).
//
// Threads: any.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tables/RewardTables.h"
#include "tables/Rows.h"

namespace Model::activityjson {

inline int32_t Int(const nlohmann::json& j, const char* key, int32_t fallback = 0) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return fallback;
  return it->get<int32_t>();
}

inline Config::Array<int32_t> IntArray(const nlohmann::json& j) {
  std::vector<int32_t> out;
  if (j.is_array())
    for (const auto& v : j) out.push_back(v.is_number() ? v.get<int32_t>() : 0);
  return Config::Array<int32_t>(std::move(out));
}

inline Config::Array<Config::Array<int32_t>> IntRows(const nlohmann::json& j) {
  std::vector<Config::Array<int32_t>> out;
  if (j.is_array())
    for (const auto& row : j) out.push_back(IntArray(row));
  return Config::Array<Config::Array<int32_t>>(std::move(out));
}

// The JSON text of the array under `key`; empty when there is none.
inline std::string ArrayText(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_array() ? found->dump() : std::string();
}

// Reward-table rows: reward_id, reward_des, reward_type, props_id.
inline std::vector<Config::Ptr<Config::Game_Reward>> Rewards(const nlohmann::json& j) {
  std::vector<Config::Ptr<Config::Game_Reward>> out;
  if (!j.is_array()) return out;
  for (const auto& row : j) {
    if (!row.is_object()) continue;
    auto reward = std::make_shared<Config::Game_Reward>();
    reward->reward_id = Int(row, "reward_id");
    reward->reward_type = Int(row, "reward_type");
    if (auto it = row.find("reward_des"); it != row.end() && it->is_string())
      reward->reward_des = it->get<std::string>();
    if (auto it = row.find("props_id"); it != row.end()) reward->props_id = IntRows(*it);
    out.push_back(std::move(reward));
  }
  return out;
}

}  // namespace Model::activityjson
