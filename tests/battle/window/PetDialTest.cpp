// The pet-head dial on a real formation of own pets: the ring in formation
// order around the controlled pet, drags turning the pointer (clamped to
// the quarter circle), the release's nearest usable head (ties upwards,
// dead pets skipped) and the swap that hands control over and back.
#include <cmath>
#include <memory>

#include "WinBattleFixture.h"
#include "battle/BattleUnitKinds.h"
#include "battle/PetFormation.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/PointerEventData.h"
#include "protocol/ids/BattleIds.h"

namespace maptest {
namespace {

class PetDialTest : public WinBattleTest {
 protected:
  // Own pets on `places`, control at `control`, the fight started.
  void Formation(const std::vector<int32_t>& places, int32_t control) {
    ASSERT_NO_FATAL_FAILURE(Open());
    std::vector<Pb::Battle_UnitData> units;
    for (int32_t place : places) units.push_back(Unit(100 + place, 2, kRoleId, place));
    ASSERT_NO_FATAL_FAILURE(Units(units));
    ASSERT_NE(formation(), nullptr);
    formation()->ChangeControlPlace(control);
    ASSERT_NO_FATAL_FAILURE(StartFight());
  }
  static PetFormationInfo* formation() { return PetFormationMoveControl::formationInfo.get(); }
  // A drag from straight up turning clockwise by `degrees` of finger angle.
  void Drag(float degrees) {
    engine::PointerEventData event;
    event.position = {0, 1000};
    Win()->PetheadBeginDrag(event);
    const float radians = degrees * 3.14159265f / 180.0f;
    event.position = {1000 * std::sin(radians), 1000 * std::cos(radians)};
    Win()->PetheadDrag(event);
  }
  void Release() {
    engine::PointerEventData event;
    Win()->PetheadEndDrag(event);
  }
  static engine::Image* HeadImage(int32_t head) { return Win()->PetHeadNode(head)->GetComponent<engine::Image>(); }
};

// Three pets, control at place 1: ring heads 0 and 1 show places 0 and 2;
// a release at 80 degrees (nearest head 4, unregistered) finds head 1 at
// k = 3 and makes place 2 the controlled pet.
TEST_F(PetDialTest, TheRingKeepsFormationOrderAndAReleaseSearchesOutwards) {
  ASSERT_NO_FATAL_FAILURE(Formation({0, 1, 2}, 1));
  EXPECT_EQ(Win()->GetPlaceOfThisPetHead(WinBattle::kCentreHead), 1);
  EXPECT_EQ(Win()->GetPlaceOfThisPetHead(0), 0);
  EXPECT_EQ(Win()->GetPlaceOfThisPetHead(1), 2);
  EXPECT_EQ(Win()->GetPlaceOfThisPetHead(2), -1);
  Drag(4);  // 4 degrees of finger turn, 80 on the dial
  EXPECT_NEAR(Win()->dialAngle, 80, 1e-3);
  EXPECT_TRUE(Win()->gameObject()->Find("offset/pethead/zou")->activeSelf());
  Release();
  EXPECT_FALSE(Win()->gameObject()->Find("offset/pethead/zou")->activeSelf());
  EXPECT_EQ(formation()->nowControlStand, 2);
  EXPECT_EQ(Win()->GetPlaceOfThisPetHead(WinBattle::kCentreHead), 2);
  EXPECT_EQ(Win()->GetPlaceOfThisPetHead(1), 1);
}

// Six pets fill the ring. Drags clamp at 0 and 90; a release at 90 picks
// head 4. Equal distances go to the higher index, dead pets are skipped.
TEST_F(PetDialTest, DragsClampAndReleasesPickTheNearestLivingHead) {
  ASSERT_NO_FATAL_FAILURE(Formation({0, 1, 2, 3, 4, 5}, 0));
  Drag(-30);
  EXPECT_FLOAT_EQ(Win()->dialAngle, 0);
  Drag(30);
  EXPECT_FLOAT_EQ(Win()->dialAngle, 90);
  EXPECT_EQ(Win()->GetPetHeadOnThisAngle(90), 4);

  // Heads 1 and 3 only: 45 degrees lies between them.
  Win()->PetHeadPlace.erase(0);
  Win()->PetHeadPlace.erase(2);
  Win()->PetHeadPlace.erase(4);
  EXPECT_EQ(Win()->GetPetHeadOnThisAngle(45), 3);
  EXPECT_EQ(Win()->GetPetHeadOnThisAngle(40), 1);
  Pb::Fight_UnitDie die;
  die.set_id(100 + Win()->GetPlaceOfThisPetHead(3));
  Push(M::BattleUnitDie, die);
  ASSERT_TRUE(PumpStill([&] { return BattleUnits::GetFightCharacter(die.id())->IsDead; }));
  EXPECT_EQ(Win()->GetPetHeadOnThisAngle(45), 1);
  Win()->PetHeadPlace.erase(1);
  EXPECT_EQ(Win()->GetPetHeadOnThisAngle(45), -1);
  Drag(2);
  Release();
  EXPECT_EQ(formation()->nowControlStand, 0);
}

// After a swap the former controlled pet's icon stands on the chosen ring
// head, and a second drag brings it back.
TEST_F(PetDialTest, ASwapMovesTheIconsAndCanBeUndone) {
  ASSERT_NO_FATAL_FAILURE(Formation({0, 1}, 0));
  auto texture = std::shared_ptr<engine::Texture2D>();
  auto mine = std::make_shared<engine::Sprite>("centre", texture, engine::SpriteData{});
  auto other = std::make_shared<engine::Sprite>("ring", texture, engine::SpriteData{});
  HeadImage(WinBattle::kCentreHead)->SetSprite(mine);
  HeadImage(0)->SetSprite(other);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Win()->dialAngle = 0;
    Drag(0.1f);
    Release();
    const bool swapped = round == 0;
    EXPECT_EQ(formation()->nowControlStand, swapped ? 1 : 0);
    EXPECT_EQ(HeadImage(WinBattle::kCentreHead)->sprite(), swapped ? other : mine);
    EXPECT_EQ(HeadImage(0)->sprite(), swapped ? mine : other);
  }
}

}  // namespace
}  // namespace maptest
