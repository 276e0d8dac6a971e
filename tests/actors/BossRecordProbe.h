#pragma once
// The boss controllers as the NPCs reach them, for test binaries without
// them: registered under the controller kinds' names NDCWorldBoss and
// NDCClubBoss (when nothing has those names yet), they take the boss
// records by the named call and list the records' boss ids.

#include <cstdint>
#include <vector>

#include "actors/Npc.h"
#include "engine/core/ComponentRegistry.h"
#include "net/NetDataController.h"
#include "protocol/boss/boss_records.pb.h"

namespace actortest {

template <int N>
class BossRecordProbe : public NetDataController {
 public:
  static inline std::vector<int32_t> bossIds;

 protected:
  void Awake() override { Receive(NPC::kSetBossData, &BossRecordProbe::SetBossData); }

 private:
  void SetBossData(const Pb::NpcCommonBossData& record) { bossIds.push_back(record.bossid()); }
};
using WorldBossProbe = BossRecordProbe<0>;
using ClubBossProbe = BossRecordProbe<1>;

// Before the controller manager makes its controllers.
inline void RegisterBossRecordProbes() {
  if (!engine::ComponentRegistry::Find("NDCWorldBoss"))
    engine::ComponentRegistry::Register<WorldBossProbe>("NDCWorldBoss");
  if (!engine::ComponentRegistry::Find("NDCClubBoss")) engine::ComponentRegistry::Register<ClubBossProbe>("NDCClubBoss");
  WorldBossProbe::bossIds.clear();
  ClubBossProbe::bossIds.clear();
}

}  // namespace actortest
