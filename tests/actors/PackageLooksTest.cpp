// The player's looks on the sample package's own assets and rows: the
// fight and capture marks from "battle", the adornments of "Clothes_Main"
// on the sample body's points, the footprint of a "Decorate" row and the
// slow ring from "footprint", and the slows of the air-drop rows.
#include "actors/ActorTestSupport.h"
#include "engine/assets/AssetBundle.h"
#include "tables/BundleTableSource.h"
#include "tables/ConfigManager.h"

namespace actortest {
namespace {

using M = Player::UserModType;

class PackageLooksTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    if (HasFatalFailure()) return;
    for (const char* name : {"json", "battle", "footprint", "characters", "character/man/animation"}) {
      BundleLoader::bundlesLoaded.Set(name, nullptr);
      auto bundle = engine::AssetBundle::LoadFromFile(std::string(MIRVALE_PACKAGE_DIR) + "/" + name);
      ASSERT_TRUE(bundle) << name;
      BundleLoader::bundlesLoaded.Set(name, bundle);
    }
    Config::ConfigManager::SetSource(std::make_shared<Config::BundleTableSource>(BundleLoader::GetBundle("json")));
    Config::ConfigManager::SyncLoad<Config::AirDropItemData>();
    Config::ConfigManager::SyncLoad<Config::DecorateItem>();
    Config::ConfigManager::SyncLoad<Config::ClothesMainData>();
    // The sample body of sex 1.
    AddUnit(1, "man", 1);
  }
  void TearDown() override {
    Config::ConfigManager::SetSource(std::make_shared<Config::BundleTableSource>(nullptr));
    ActorTest::TearDown();
  }
};

TEST_F(PackageLooksTest, TheSampleMarksAdornmentsFootprintsAndAirDropsReachThePlayer) {
  Player* me = AddMe();
  ASSERT_TRUE(me->mainBody->FindDescendant("HUD"));

  // Adornments hang on their points by slot (7..9).
  me->loadAbornCompate = false;
  me->UpdateAbornFashion({"0", "14195096", "14195097"});
  StepUntil([&] { return me->loadAbornCompate; });
  ASSERT_TRUE(me->AbornFashionObjArray[1] && me->AbornFashionObjArray[2]);
  EXPECT_EQ(me->AbornFashionObjArray[1]->parent()->name(), "NeckPoint");
  EXPECT_EQ(me->AbornFashionObjArray[2]->parent()->name(), "BackPoint");
  EXPECT_TRUE(me->AbornFashionObjArray[1]->FindDescendant("scarf"));

  // Marks over the HUD point: fighting, then capturing hides the fight mark.
  Player* other = Add(Role(7));
  ShowBody(other);
  auto fighting = Role(7);
  fighting.mutable_fightdata()->set_fightstate(2);
  other->OnDataUpdate(fighting, M::BaseUserModMark_FightData);
  StepUntil([&] { return other->FightTipObj.get() != nullptr; });
  EXPECT_EQ(other->FightTipObj->parent()->name(), "HUD");
  EXPECT_TRUE(other->FightTipObj->FindDescendant("swords"));
  other->SetCaptureState(true);
  StepUntil([&] { return other->CaptureTipObj.get() != nullptr; });
  EXPECT_TRUE(other->CaptureTipObj->activeSelf());
  EXPECT_FALSE(other->FightTipObj->activeSelf());

  // The footprint of decoration 901 lies under the body, hidden until shown.
  me->CreateDecorateFoot(901);
  StepUntil([&] { return me->FootDecorate.get() != nullptr; });
  EXPECT_TRUE(me->FootDecorate->FindDescendant("prints"));
  EXPECT_EQ(me->FootDecorate->parent(), me->mainBody.get());
  EXPECT_FALSE(me->FootDecorate->activeSelf());

  // Air drops 2 and 3 (slows 2000 and 3000) halve the speed; the slow ring.
  auto carrying = Role(7);
  (*carrying.mutable_airdropstate()->mutable_items())[2] = 1;
  (*carrying.mutable_airdropstate()->mutable_items())[3] = 1;
  other->OnDataUpdate(carrying, M::BaseUserModMark_CarryAirDrop);
  EXPECT_FLOAT_EQ(other->speedMul(), 0.5f);
  other->CreateJianSuEffect();
  StepUntil([&] { return other->JianSuEffect.get() != nullptr; });
  EXPECT_TRUE(other->JianSuEffect->FindDescendant("slow_ring"));
}

}  // namespace
}  // namespace actortest
