#pragma once
// The map server's record of a plain walking role, as the actor benchmarks
// feed it to the registry, the own player's unit row, and the small bundles
// they load models from.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "protocol/map/map.pb.h"
#include "support/Bundles.h"
#include "tables/BattleTables.h"

namespace benchroles {

inline Pb::WorldMap_RoleData Role(int64_t id, float x, float z) {
  Pb::WorldMap_RoleData role;
  role.set_id(id);
  role.set_sex(1);
  role.set_speed(6);
  role.set_movetype(1);
  role.mutable_pos()->set_x(x);
  role.mutable_pos()->set_z(z);
  for (int i = 0; i < 9; ++i) role.add_dress(0);
  return role;
}

// The own player's unit row (id 1): the model "body", 2 high, 0.4 wide.
inline void SetOwnPlayerUnit() {
  auto unit = std::make_shared<Config::UnitItem>();
  unit->id = 1;
  unit->modelName = "body";
  unit->scale = 1;
  unit->radius = 0.4f;
  unit->height = 2;
  unit->type = 1;
  Config::UnitItem::UnitConfigDic.Set(1, unit);
}

// Packs the files (path in the bundle, text) into the bundle `name` and
// opens it in the loader, as the package's bundle would be.
inline void Pack(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
  bench::PackBundle(name, files);
}

}  // namespace benchroles
