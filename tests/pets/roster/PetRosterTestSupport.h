#pragma once
// The roster tests' fixture: the model fixture's loose tables and current
// player, with a roster filled from real encoded records.

#include <initializer_list>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/ModelTestSupport.h"
#include "model/Pet.h"
#include "model/PetBattleContainer.h"
#include "model/User.h"

namespace rostertest {

class RosterTest : public modeltest::ModelTest {
 protected:
  engine::Runtime runtime_{engine::ManualClock{}};

  // A player holding pets (id, kind, level) and an attack line-up.
  Model::User& Roster(std::initializer_list<std::array<int32_t, 3>> pets, std::vector<int32_t> attack = {},
                      std::vector<int32_t> defence = {}) {
    auto& me = MakeMe();
    fixtures::PlayerRecordBuilder builder(1, "a");
    for (const auto& p : pets) builder.Pet(fixtures::PetRecord(p[0], p[1], p[2]));
    if (!attack.empty()) builder.LineUp(1, attack);
    if (!defence.empty()) builder.LineUp(2, defence);
    const Pb::User user = modeltest::Wire(builder.Build());
    me.m_PetBattleContainerData->FormPB(user.has_battlecon() ? &user.battlecon() : nullptr);
    me.m_DefBattleConData->FormPB(user.has_defbattlecon() ? &user.defbattlecon() : nullptr);
    me.InitPets(user.pets());
    return me;
  }
};

}  // namespace rostertest
