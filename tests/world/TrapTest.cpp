// Trap units of a battle: standing at the server's position as given, the
// model of their unit row at the row's scale on a navigation agent sized by
// the row, announced when it stands; a missing row or model is logged and
// leaves the trap without a body.
#include <gtest/gtest.h>

#include "battle/BattleUnitKinds.h"
#include "engine/nav/NavAgent.h"
#include "net/Messenger.h"
#include "protocol/ids/BattleIds.h"
#include "boot/sdk/SDKInterface.h"
#include "world/BattleFixture.h"

namespace maptest {
namespace {

class TrapTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(EnterBattleWithOwnRole());
    listener_.AddListener(Character::kCreatedEvent, Messenger::Callback<Character*>([this](Character* c) {
                            if (dynamic_cast<Trap*>(c)) ++announced_;
                          }));
  }
  void TearDown() override {
    listener_.RemoveAllListener();
    BattleFixture::TearDown();
  }
  // A trap record of unit row `proto` at (x, y, 0).
  Trap* Create(int64_t id, int32_t proto, float x, float y = 0) {
    Pb::Battle_UnitCreate create;
    auto* unit = create.add_units();
    unit->set_id(id);
    unit->set_type(8);
    unit->set_protoid(proto);
    unit->set_team(2);
    unit->set_hp(1);
    unit->set_hpmax(1);
    unit->mutable_pos()->set_x(x);
    unit->mutable_pos()->set_y(y);
    unit->mutable_dir()->set_z(1);
    EXPECT_TRUE(server_->SendMessage(ClientType::Battle, PbID::Message::BattleUnitCreate, create));
    EXPECT_TRUE(PumpStill([&] { return U(id) != nullptr; }));
    return dynamic_cast<Trap*>(U(id));
  }
  Messenger::Listener listener_;
  int announced_ = 0;
};

TEST_F(TrapTest, ATrapStandsWithItsRowsModelOnAnAgentAndIsAnnounced) {
  Trap* trap = Create(41, 103, 3, 2.5f);  // model "103": template scale 2, row scale 1.5
  ASSERT_NE(trap, nullptr);
  ASSERT_TRUE(PumpStill([&] { return trap->mainBody.get() != nullptr; }));
  EXPECT_EQ(trap->mainBody->parent(), trap->gameObject());
  EXPECT_EQ(trap->mainBody->localPosition(), engine::Vector3::zero());
  EXPECT_FLOAT_EQ(trap->mainBody->localScale().x, 1.5f) << "the row's scale alone";
  EXPECT_FLOAT_EQ(trap->mainBody->localScale().y, 1.5f);
  EXPECT_FLOAT_EQ(trap->gameObject()->position().x, 3);
  EXPECT_FLOAT_EQ(trap->gameObject()->position().y, 2.5f) << "at the server's height, not on the ground";
  auto* agent = trap->gameObject()->GetComponent<engine::NavAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_FLOAT_EQ(agent->radius(), 0.5f * 1.5f);
  EXPECT_FLOAT_EQ(agent->height(), 2 * 1.5f);
  EXPECT_EQ(announced_, 1);
}

// Under publication review a trap still takes its model from its own
// bundle, as out of review.
TEST_F(TrapTest, InReviewATrapStillStandsWithItsOwnModel) {
  SDKInterface::SetBanShuReview(true);
  Trap* trap = Create(45, 103, 1);
  SDKInterface::SetBanShuReview(false);
  ASSERT_NE(trap, nullptr);
  ASSERT_TRUE(PumpStill([&] { return trap->mainBody.get() != nullptr; }));
  EXPECT_EQ(announced_, 1);
}

TEST_F(TrapTest, ThePackagesTrapRowStandsAtItsScale) {
  // The package's unit rows, with this fixture's own rows set again on top.
  Config::ConfigManager::Load<Config::UnitItem>(false);
  AddBattleRows();
  AddRoleBodies();
  Trap* trap = Create(44, 602, 0);  // model "103" (template scale 2); radius 1, height 1, scale 2
  ASSERT_NE(trap, nullptr);
  ASSERT_TRUE(PumpStill([&] { return trap->mainBody.get() != nullptr; }));
  EXPECT_FLOAT_EQ(trap->mainBody->localScale().x, 2);
  auto* agent = trap->gameObject()->GetComponent<engine::NavAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_FLOAT_EQ(agent->radius(), 2);
  EXPECT_FLOAT_EQ(agent->height(), 2);
  EXPECT_EQ(announced_, 1);
}

// A trap without its model row stays without a body and logs nothing; a
// row whose model does not load is logged.
TEST_F(TrapTest, AMissingRowOrModelLeavesNoBodyAndOnlyTheMissingModelIsLogged) {
  auto row = std::make_shared<Config::UnitItem>();
  row->id = 105;
  row->modelName = "no_such_trap";
  row->scale = 1;
  Config::UnitItem::UnitConfigDic.Set(105, row);
  ExpectError("Trap创建出错！modelID:no_such_trap");
  ExpectError("没有找到Bundle:no_such_trap");
  Trap* noRow = Create(42, 999, 1);
  Trap* noModel = Create(43, 105, 2);
  ASSERT_TRUE(noRow && noModel);
  ASSERT_TRUE(PumpStill([&] { return log().Contains("Trap创建出错！modelID:no_such_trap"); }));
  EXPECT_FALSE(noRow->mainBody);
  EXPECT_FALSE(noModel->mainBody);
  EXPECT_FALSE(log().Contains("modelID:999"));
  EXPECT_EQ(announced_, 0);
}

}  // namespace
}  // namespace maptest
