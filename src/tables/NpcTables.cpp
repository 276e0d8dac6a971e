#include "tables/NpcTables.h"

#include "tables/Localize.h"

namespace Config {

void NPCData::SetShopType(int32_t flags) {
  std::vector<int32_t> values;
  for (int bit = 0; bit <= 30; ++bit) {
    if (flags & (1 << bit)) values.push_back(bit + 1);
  }
  if (values.empty()) values.push_back(0);
  shop_type.Assign(std::move(values));
}

void NPCData::SetShopTypeExtra(int32_t flags) {
  std::vector<int32_t> values(shop_type.begin(), shop_type.end());
  for (int bit = 0; bit <= 3; ++bit) {
    if (flags & (1 << bit)) values.push_back(32 + bit);
  }
  if (values.empty()) values.push_back(0);
  shop_type.Assign(std::move(values));
}

void NPCData::SetPosition(engine::Vector3 position) {
  if (npc_position.size() < 3) npc_position.Assign({0, 0, 0});
  npc_position[0] = position.x;
  npc_position[1] = position.y;
  npc_position[2] = position.z;
}

void NPCData::SetUnitMoveRoute(std::vector<MoveType> route) {
  std::vector<Array<float>> points;
  for (const auto& point : route) points.push_back({point.pos.x, point.pos.y, point.pos.z, point.waitTime, point.type});
  unit_MoveType1.Assign(std::move(points));
  unit_routes = std::move(route);
}

void NPCData::SetPositioncamera(engine::Vector2 offset) { position_camera.Assign({offset.x, offset.y}); }

OrderedDict<NPCData::Key, Ptr<NPCData>> NPCData::NPCDataConfigDic;

Ptr<NPCData> NPCData::GetNPCData(Key id) { return NPCDataConfigDic.Get(id); }

void NPCData::InitConfigs(Rows<NPCData>& rows) {
  NPCDataConfigDic.Clear();
  for (auto& row : rows) {
    NPCDataConfigDic.Set(row->tesk_id, row);
  }
}

OrderedDict<NpcChallenge::Key, Ptr<NpcChallenge>> NpcChallenge::NpcChallengeConfigDic;

Ptr<NpcChallenge> NpcChallenge::GetNpcChallengeData(Key id) { return NpcChallengeConfigDic.Get(id); }

void NpcChallenge::InitConfigs(Rows<NpcChallenge>& rows) {
  NpcChallengeConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->dialogue);
    NpcChallengeConfigDic.Set(row->npc_id, row);
  }
}

OrderedDict<NpcTeamMainData::Key, Ptr<NpcTeamMainData>> NpcTeamMainData::TeamNpcDataConfigDic;

Ptr<NpcTeamMainData> NpcTeamMainData::GetTeamNpcData(Key id) { return TeamNpcDataConfigDic.Get(id); }

void NpcTeamMainData::InitConfigs(Rows<NpcTeamMainData>& rows) {
  TeamNpcDataConfigDic.Clear();
  for (auto& row : rows) {
    LocalizeInPlace(row->robot_name);
    TeamNpcDataConfigDic.Set(row->robot_id, row);
  }
}

}  // namespace Config
