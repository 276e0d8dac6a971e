// [pets][crystal] The crystal score and order as the bag, one-key wear and
// intensify use them, and the pet window's crystal strip summing the same
// scores truncated.
#include <gmock/gmock.h>

#include <limits>

#include "CrystalTestSupport.h"
#include "pets/skills/WinPetCrystalZBag.h"
#include "ui/windows/WindowFiles.h"

namespace {

using crystaltest::CrystalTest;
using Script = fixtures::PetCrystalScript;
using SORT = WinPetCrystalZBag::SORT_TYPE;

// Adds a builder for crystals outside the role's store to the crystal fixture, so the static score
// and sort calls can be tested on items alone. Only the strip test at the end opens a window.
class CrystalOrderTest : public CrystalTest {
 protected:
  // Returns a free crystal unless `wearer` names a pet, since PetId 0 means unworn. The item holds
  // only its kind id, so the kind's row must be set through Kind before the item is scored.
  static Model::ItemBase Loose(int32_t kind, int32_t instance, int32_t lv = 0, int32_t wearer = 0) {
    Model::ItemBase item;
    item.ConfigID = kind;
    item.InstanceID = instance;
    item.Num = 1;
    item.zc.CurLv = lv;
    item.zc.PetId = wearer;
    return item;
  }
};

// An attribute reads as mode, type, base value and gain per level. In mode 0, type 1 takes
// combat_power[0], types 2 and 4 take [1], and 3 and 5 take [2]. Mode 1 counts the value in
// ten-thousandths against zcrystal_power: 100 / 10000 * 10 = 0.1. Type 9 does so in both modes,
// with the fourth weight.
TEST_F(CrystalOrderTest, TheScoreWeighsEachPropertyByItsKindAndType) {
  Constants().combat_power = {1.5, 2.5, 3.5};
  Constants().zcrystal_power = {10, 20, 30, 40};
  struct Case {
    std::vector<int32_t> attribute;
    double score;
  };
  const Case cases[] = {
      {{0, 1, 100, 0}, 150},           {{0, 2, 100, 0}, 250},           {{0, 4, 100, 0}, 250},
      {{0, 3, 100, 0}, 350},           {{0, 5, 100, 0}, 350},           {{1, 1, 100, 0}, 0.01 * 10},
      {{1, 2, 100, 0}, 0.01 * 20},     {{1, 5, 100, 0}, 0.01 * 30},     {{0, 9, 300, 0}, 0.03 * 40},
      {{1, 9, 300, 0}, 0.03 * 40},     {{0, 1, 100, 10}, 1.5 * (100 + 3 * 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.attribute));
    // Each case sets row 9001 again, so the item must be scored before the next pass.
    Kind(9001, 3, 1, 1, c.attribute, 0, 0);
    // Only the case with a gain per level gets a level: 1.5 * (100 + 3 * 10) = 195.
    const auto item = Loose(9001, 1, c.attribute[3] ? 3 : 0);
    EXPECT_DOUBLE_EQ(WinPetCrystalZBag::GetZcrystalScore(item), c.score);
  }
  // Appended packets: a row of the star's column times the rate; a packet
  // without a row adds nothing.
  Kind(9001, 3, 1, 1, {0, 1, 100, 0}, 0, 0);
  // The kind has three stars, so star_3 is the column read: 5 * rate 2 = 10, weighted by 1.5 gives
  // 15 on top of the base 150. Rate 9 of the packet without a row must leave no trace.
  auto item = Loose(9001, 1);
  item.zc.AppendPropPacket = {Model::ZCrystalAppendPropPacket{}, Model::ZCrystalAppendPropPacket{}};
  item.zc.AppendPropPacket[0].PacketID = 3002;  // star_3 {0, 1, 5}
  item.zc.AppendPropPacket[0].Rate = 2;
  item.zc.AppendPropPacket[1].PacketID = 4040;  // no row
  item.zc.AppendPropPacket[1].Rate = 9;
  EXPECT_DOUBLE_EQ(WinPetCrystalZBag::GetZcrystalScore(item), 150 + 1.5 * 10);
}

TEST_F(CrystalOrderTest, FreeCrystalsComeFirstInBothModesAndTheKeysFollowTheSortType) {
  Kind(9001, 3, 1, 2, {0, 1, 10, 0}, 0, 0);
  Kind(9002, 3, 1, 5, {0, 1, 10, 0}, 0, 0);
  Kind(9003, 5, 1, 1, {0, 1, 1, 0}, 0, 0);
  // The worn crystal has five stars and level 9 but scores only 1.06 against 10.6. Its stars or
  // level would put it first when descending and its score when ascending, so only the wearer
  // check can keep it behind.
  const auto free2 = Loose(9001, 11), free5 = Loose(9002, 12), worn = Loose(9003, 13, 9, 5);
  for (bool down : {true, false}) {
    SCOPED_TRACE(down);
    for (SORT type : {SORT::STAR, SORT::LV, SORT::POS, SORT::SCORE}) {
      EXPECT_LT(WinPetCrystalZBag::SortZCrystalItem(free2, worn, type, down), 0);
      EXPECT_GT(WinPetCrystalZBag::SortZCrystalItem(worn, free5, type, down), 0);
    }
  }
  // Equal in score, stars, level and experience: position 2 first when
  // descending, 5 first otherwise.
  EXPECT_LT(WinPetCrystalZBag::SortZCrystalItem(free2, free5, SORT::SCORE, true), 0);
  EXPECT_GT(WinPetCrystalZBag::SortZCrystalItem(free2, free5, SORT::SCORE, false), 0);
  // Equal in every key: the comparator says so, whatever the instances.
  for (bool down : {true, false})
    EXPECT_EQ(WinPetCrystalZBag::SortZCrystalItem(free2, Loose(9001, 99), SORT::SCORE, down), 0);
  // The star key leads STAR, the level key LV.
  const auto star5 = Loose(9003, 14), level9 = Loose(9001, 15, 9);
  // Both are free, so the wearer check does not decide. The same pair changes sign with the sort
  // type: 5 stars against 3, then level 0 against 9.
  EXPECT_LT(WinPetCrystalZBag::SortZCrystalItem(star5, level9, SORT::STAR, true), 0);
  EXPECT_GT(WinPetCrystalZBag::SortZCrystalItem(star5, level9, SORT::LV, true), 0);
}

TEST_F(CrystalOrderTest, TheListSortIsTotalANaNScoreGoesLastAndTheInstanceBreaksTies) {
  Kind(9001, 3, 1, 1, {0, 1, 10, 0}, 0, 0);
  Kind(9002, 3, 1, 1, {0, 9, 10, 0}, 0, 0);  // scored by zcrystal_power[3]
  // NaN compares false with every number, so a plain less-than would give the sort no consistent
  // order.
  Constants().zcrystal_power = {1, 1, 1, std::numeric_limits<double>::quiet_NaN()};
  std::vector<Model::ItemPtr> list;
  for (int32_t instance : {30, 10, 20}) list.push_back(std::make_shared<Model::ItemBase>(Loose(9001, instance)));
  // The list starts as 30, 5, 10, 20, with the NaN crystal in the middle, so neither expected
  // order is there by chance.
  list.insert(list.begin() + 1, std::make_shared<Model::ItemBase>(Loose(9002, 5)));
  auto ids = [&list] {
    std::vector<int32_t> out;
    for (const auto& item : list) out.push_back(item->InstanceID);
    return out;
  };
  WinPetCrystalZBag::SortZCrystalItem(&list, SORT::SCORE, true);
  EXPECT_THAT(ids(), ::testing::ElementsAre(10, 20, 30, 5));
  WinPetCrystalZBag::SortZCrystalItem(&list, SORT::SCORE, false);
  // The NaN score ranks below every number, so ascending puts it first. The instance tie-break
  // does not turn round with the direction: 10, 20, 30 stays rising.
  EXPECT_THAT(ids(), ::testing::ElementsAre(5, 10, 20, 30));
  // There is nothing to compare afterwards; the call passes by returning without touching the null
  // list.
  WinPetCrystalZBag::SortZCrystalItem(nullptr, SORT::SCORE, true);  // left alone
}

TEST_F(CrystalOrderTest, ThePetWindowsCrystalStripSumsTheTruncatedScores) {
  // Pet 5 wears 10.6 and 20.7: the strip shows 10 + 20.
  auto hub = manager().CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet);
  hub->Open();
  ASSERT_TRUE(StepUntil([&] { return WinPet::Find() != nullptr; }));
  StepWithIo(3);
  EXPECT_DOUBLE_EQ(WinPetCrystalZBag::GetZcrystalScore(*Crystal(Script::kWornSlot0)), 1.06 * 10);
  EXPECT_DOUBLE_EQ(WinPetCrystalZBag::GetZcrystalScore(*Crystal(Script::kWornSlot1)), 2.07 * 10);
  // Truncating the sum instead would give 10.6 + 20.7 = 31.3 and end in 31. Only the ending is
  // compared, because the label may hold other text before the number.
  const std::string strip = Text(WinPet::Find()->gameObject(), "bg/center/btn_shuijing/ScoreText");
  EXPECT_THAT(strip, ::testing::EndsWith("30"));
}

}  // namespace
