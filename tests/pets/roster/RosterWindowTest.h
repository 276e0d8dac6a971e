#pragma once
// The pet windows' test fixture: the pet controller's fixture (the fake game
// server, the logged-in role 42 with its pets and line-ups) with the pet
// window, the ranking controller and the red-point manager registered, and
// the item rows that name the pictures of the fixture's pet kinds 1 and 2.
// Sprite loads finish on the loader's thread: the fixture lets them land
// before it tears the package down.

#include <memory>
#include <string>

#include "protocol/pet/PetTestSupport.h"
#include "protocol/rank/NDCRank.h"
#include "pets/roster/WinPet.h"
#include "tables/ItemTables.h"
#include "ui/redpoint/RedPointManager.h"

namespace rostertest {

class RosterWindowTest : public pettest::PetTest {
 protected:
  void SetUp() override {
    WinPet::Register();
    NDCRank::Register();
    RPP::RedPointManager::Register();
    pettest::PetTest::SetUp();
    if (HasFatalFailure()) return;
    for (int32_t kind : {1, 2}) Item(kind, "pet" + std::to_string(kind));
  }
  void TearDown() override {
    StepWithIo(10);
    pettest::PetTest::TearDown();
  }
  static void Item(int32_t id, const std::string& icon) {
    auto row = std::make_shared<Config::PropData>();
    row->prop_id = id;
    row->prop_quality = 3;
    row->prop_icon = icon;
    Config::PropData::PropConfigDic.Set(id, row);
  }
};

}  // namespace rostertest
