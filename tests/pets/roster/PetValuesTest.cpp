// [pets][roster] The shared pet helper's values: bonds of the edited
// line-up, bonded properties, power, percentages, half stars and the
// line-up change test.
#include <gmock/gmock.h>

#include "engine/core/SceneObject.h"
#include "model/Pet.h"
#include "pets/roster/PetRosterTestSupport.h"
#include "pets/roster/WinPetParent.h"
#include "pets/roster/WinPetParentCost.h"
#include "engine/ui/Text.h"
#include "tables/ItemTables.h"
#include "tables/ConstantTables.h"
#include "tables/PetIndiviTables.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"

namespace {

using Info = WinPetParent::SaveBattlePetInfo;
using Type = WinPetParent::BattlePetsType;

// Calls the static helpers of WinPetParent directly on a roster from the model, without opening a
// window. LoadBonds and Weights fill their tables only for the cases that call them.
class PetValuesTest : public rostertest::RosterTest {
 protected:
  // The power weights and skill rows a case loads would otherwise stay for
  // the next test in the binary (the upgrade window's power counts with them).
  void TearDown() override {
    Config::GameConstant::GameConstantConfigDic.Clear();
    Config::SkillLvl::SkillLvlConfigDic.Clear();
    rostertest::RosterTest::TearDown();
  }
  void LoadBonds() {
    // Kind 1 has two bonds: 7 needs kinds 2 and 3 (as two groups), 8 needs
    // kind 9, which nobody has.
    WriteTable("pet_main", R"([
      {"pet_id": 1, "pet_predestined": [7, 8]},
      {"pet_id": 2}, {"pet_id": 3}
    ])");
    // Each star_4 entry is mode, property type, value: [0, 1, 100] adds a flat 100 to type 1 and
    // [1, 1, 500] adds 500 per ten thousand of it. A group in pet_id is met by one of its kinds,
    // so kind 3 satisfies [3, 4] without kind 4.
    WriteTable("pet_predestined", R"([
      {"feel_id": 7, "feel_name": "bond7", "pet_id": [[2], [3, 4]], "star_4": [[0, 1, 100], [1, 1, 500], [0, 13, 9]]},
      {"feel_id": 8, "feel_name": "bond8", "pet_id": [[9]], "star_4": [[0, 2, 50]]}
    ])");
    Config::ConfigManager::Load<Config::PetData>(false);
    Config::ConfigManager::Load<Config::PetPredestined>(false);
  }
  // The argument is pasted into the JSON as it stands, so it must be a complete array such as "[1,
  // 0, 0]". A second call within a test has to replace the weights of the first, as the power test
  // relies on.
  void Weights(const char* weights) {
    WriteTable("game_constant", std::string(R"([{"constant_id": 1, "combat_power": )") + weights + "}]");
    Config::ConfigManager::Load<Config::GameConstant>(false);
  }
};

TEST_F(PetValuesTest, ActiveBondsOfTheLineUpRaiseTheShownPetsValues) {
  LoadBonds();
  auto& me = Roster({{{5, 1, 10}}, {{6, 2, 10}}, {{7, 3, 10}}}, {5, 6, 0, -1});
  me.GetPet(5)->BattleAttrs.FinalHp = 1000;
  Info info;
  info.InitBattlePetsData();
  WinPetParent::GetPetLoveProperty(me.GetPet(5), info);
  // Kind 3 is missing from the line-up: bond 7 is not active yet.
  EXPECT_THAT(*info.sctivatePetLoveNameArray, testing::ElementsAre("", ""));
  // Without an active bond the first value is simply the pet's own 1000 hit points.
  EXPECT_FLOAT_EQ(WinPetParent::GetPetPropertyValues(me.GetPet(5), info)[0], 1000.0f);

  // Pet 7, of kind 3, goes into the free third slot of the edited copy only. The player's own
  // line-up does not change, so the bond that appears next must come from the edit.
  info.attbattlePets[2] = 7;
  WinPetParent::GetPetLoveProperty(me.GetPet(5), info);
  EXPECT_THAT(*info.sctivatePetLoveNameArray, testing::ElementsAre("bond7", ""));
  // Flat 100 and 500 per ten thousand on hit points; the unknown type 13 is
  // skipped.
  EXPECT_FLOAT_EQ(info.PetLovePropertyList[0][0], 100.0f);
  EXPECT_FLOAT_EQ(info.PetLovePropertyList[0][1], 500.0f);
  // 1000 + 100 + 1000 * 500 / 10000 = 1150. The share is taken from the pet's own 1000; taken
  // after the flat bonus it would give 1155.
  EXPECT_FLOAT_EQ(WinPetParent::GetPetPropertyValues(me.GetPet(5), info)[0], 1150.0f);

  // Training view keeps no bonds; no pet warns.
  info.IsBattlePets = false;
  // The 100 left by the previous call must be wiped here, so the call resets the property rows
  // even when it goes on to add no bond.
  WinPetParent::GetPetLoveProperty(me.GetPet(5), info);
  EXPECT_FLOAT_EQ(info.PetLovePropertyList[0][0], 0.0f);
  WinPetParent::GetPetLoveProperty(nullptr, info);
  EXPECT_TRUE(log_->Contains("GetPetLoveProperty pet is null!!!"));
}

TEST_F(PetValuesTest, PropertyTypesMapToTheirBondRows) {
  // Types 1 to 12 fill rows 0 to 11 exactly once, so no two types add into the same row. The
  // neighbours 0 and 13 give -1, meaning no row.
  const std::pair<int32_t, int> rows[] = {{1, 0}, {2, 3}, {3, 5}, {4, 1},  {5, 4},   {6, 6},
                                          {7, 9}, {8, 7}, {9, 10}, {10, 8}, {11, 11}, {12, 2},
                                          {0, -1}, {13, -1}};
  for (const auto& [type, row] : rows) EXPECT_EQ(WinPetParent::LoveRowOfPropertyType(type), row) << type;
}

TEST_F(PetValuesTest, PowerIsTruncatedAndCountsSlottedSkills) {
  auto& me = Roster({{{5, 1, 10}}});
  Model::Pet* pet = me.GetPet(5);
  // Cleared so that only the attributes set below can count towards the power.
  pet->BattleAttrs = {};
  Info info;

  // Hit points only, weight 1: a bonded 1234.99 shows as 1234.
  Weights("[1, 0, 0]");
  pet->BattleAttrs.FinalHp = 1234;
  // Puts 0.99 into the flat column of the hit point row, as an active bond would, which makes
  // 1234.99. Rounding instead of truncating would give 1235.
  WinPetParent::SetPetLovePropertyValue(0, 0, 0.99f, info);
  EXPECT_EQ(WinPetParent::GetPower(pet, info), 1234);

  // Offence: (crit 2000 + speed 10000) / 20000 + hit 1000 / 10000 + damage
  // up 0 = 0.7, times the larger attack 300, weight 2 = 420.
  info = Info{};
  Weights("[0, 2, 0]");
  pet->BattleAttrs = {};
  pet->BattleAttrs.FinalCritRate = 2000;
  pet->BattleAttrs.FinalAttSpeed = 10000;
  pet->BattleAttrs.FinalHitRate = 1000;
  pet->BattleAttrs.FinalAtt = 100;
  pet->BattleAttrs.FinalSpecAtt = 300;
  // 0.7 * 300 * 2 = 420. Using the plain attack would give 140, and adding both attacks 560.
  EXPECT_EQ(WinPetParent::GetPower(pet, info), 420);

  // A slotted skill adds its level's power; an unslotted one does not.
  WriteTable("skill_lvl", R"([{"skill_id": 3, "addPower": 55}])");
  Config::ConfigManager::Load<Config::SkillLvl>(false);
  Pb::PetSkill record;
  record.set_id("s1");
  record.set_lv(3);
  pet->AddSkill(std::make_unique<Model::Pet::PetSkill>(pet, record));
  // Only the id changes, so the second skill is also level 3 and would add 55 as well. If the slot
  // flags were ignored, the skill power would be 110.
  record.set_id("s2");
  pet->AddSkill(std::make_unique<Model::Pet::PetSkill>(pet, record));
  pet->BattleSkills = {"s1", "s2"};
  // The flags run parallel to BattleSkills: index 0 slots s1, index 1 leaves s2 out.
  pet->battleSkillPos = {true, false};
  EXPECT_FLOAT_EQ(WinPetParent::GetSkillPower(pet), 55.0f);
  EXPECT_EQ(WinPetParent::GetPower(pet, info), 475);

  // Fewer than three weights count the rest as 0.
  Weights("[1]");
  // The hit points were reset to 0, so the one weight given adds nothing, and the missing offence
  // weight cancels the 420. Only the skill's 55 is left.
  EXPECT_EQ(WinPetParent::GetPower(pet, info), 55);
  EXPECT_EQ(WinPetParent::GetPower(nullptr, info), 0);
}

TEST_F(PetValuesTest, HundredRatioRoundsToTwoDecimalsAndNeverGoesNegative) {
  // Input is in ten-thousandths and the result in percent, so 1234 becomes 12.34 and the smallest
  // step, 1, becomes 0.01. Negative input is held at 0.
  const std::pair<double, float> cases[] = {{1234, 12.34f}, {-5, 0.0f}, {1250, 12.5f}, {0, 0.0f}, {1, 0.01f}};
  for (const auto& [value, percent] : cases) EXPECT_FLOAT_EQ(WinPetParent::GetHundredRatio(value), percent) << value;
  // The text drops trailing zeros, "12.5" and not "12.50", and a clamped negative prints without a
  // sign.
  EXPECT_EQ(WinPetParent::ShortNumber(WinPetParent::GetHundredRatio(1250)), "12.5");
  EXPECT_EQ(WinPetParent::ShortNumber(WinPetParent::GetHundredRatio(-5)), "0");
}

TEST_F(PetValuesTest, HalfStarsShowFullHalfAndFrameByCase) {
  auto* root = engine::SceneObject::Create("root");
  auto* list = engine::SceneObject::Create("stars", root);
  // The frame lies beside the star list, not in it. SetStarNumByHalf is handed only the list and
  // has to reach the frame from there.
  auto* frame = engine::SceneObject::Create("FX_waikuang_5x", root);
  for (int i = 0; i < 5; ++i) engine::SceneObject::Create("icon", engine::SceneObject::Create("s", list));
  WinPetParent helper(nullptr);
  // Draws the row as text: '.' is a hidden star, '*' a star with its icon, a full one, and '/' a
  // star without its icon, a half one.
  auto shown = [&] {
    std::string s;
    for (int i = 0; i < list->childCount(); ++i) {
      auto* star = list->GetChild(i);
      s += !star->activeSelf() ? '.' : star->FindChild("icon")->activeSelf() ? '*' : '/';
    }
    return s;
  };
  struct Case {
    // num counts half stars: 3 shows one full and one half star, 10 fills all five.
    int type_index, num, max;
    bool show;
    const char* stars;
    bool frame;
  } cases[] = {
      {2, 0, 5, true, "*****", true},  // nothing earned on a set: the set's full row under the frame
      {2, 3, 5, true, "*/...", false},
      {0, 0, 5, true, ".....", false},
      {1, 10, 5, true, "*****", false},
  };
  // The cases run on the same objects, so each call must also undo the one before: after the first
  // case, the second has to hide three stars and the frame again.
  for (const auto& c : cases) {
    helper.SetStarNumByHalf(list, c.type_index, c.num, c.max, c.show);
    EXPECT_EQ(shown(), c.stars) << c.type_index << "/" << c.num;
    EXPECT_EQ(frame->activeSelf(), c.frame) << c.type_index << "/" << c.num;
  }
  // Show off: only the frame goes.
  frame->SetActive(true);
  helper.SetStarNumByHalf(list, 2, 3, 5, false);
  EXPECT_EQ(shown(), "*****");
  EXPECT_FALSE(frame->activeSelf());
  engine::DestroyImmediate(root);
}

TEST_F(PetValuesTest, LineUpChangeTestComparesWithTheServersLists) {
  auto& me = Roster({{{5, 1, 10}}, {{6, 1, 10}}}, {5, 0, -1}, {6, 0});
  Info info;
  info.InitBattlePetsData();
  // The edited lists start as exact copies, with the 0 and -1 slots kept in place, so an untouched
  // edit compares equal.
  EXPECT_EQ(info.attbattlePets, (std::vector<int64_t>{5, 0, -1}));
  EXPECT_EQ(info.defbattlePets, (std::vector<int64_t>{6, 0}));
  EXPECT_FALSE(WinPetParent::IsSendPetSetPetBattle(info));

  // The same pet in another slot counts as a change, because the lists are compared position by
  // position.
  info.defbattlePets = {0, 6};
  EXPECT_TRUE(WinPetParent::IsSendPetSetPetBattle(info.defbattlePets, Type::DEF));
  EXPECT_FALSE(WinPetParent::IsSendPetSetPetBattle(info.attbattlePets, Type::ATT));
  // One changed list is enough for the combined test, although the attack list still matches.
  EXPECT_TRUE(WinPetParent::IsSendPetSetPetBattle(info));

  // Without a server list only a non-empty edit counts.
  me.m_DefBattleConData->BattlePetsList.clear();
  EXPECT_TRUE(WinPetParent::IsSendPetSetPetBattle({0, 6}, Type::DEF));
  EXPECT_FALSE(WinPetParent::IsSendPetSetPetBattle({}, Type::DEF));

}

TEST_F(PetValuesTest, WireIdsAreNarrowedChecked) {
  EXPECT_EQ(WinPetParent::ToWireId(-1), -1);
  EXPECT_EQ(WinPetParent::ToWireId(2147483647), 2147483647);
  // One above the largest 32-bit value gives an empty result instead of wrapping round to a
  // negative id.
  EXPECT_FALSE(WinPetParent::ToWireId(2147483648LL));
}

TEST_F(PetValuesTest, HeldPetsAreReadBackFromTheModel) {
  auto& me = Roster({{{5, 1, 10}}, {{6, 1, 10}}}, {5, 0, 6});
  Info info;
  info.InitBattlePetsData();
  info.savePetData.SetSavePet(me.GetPet(6));
  EXPECT_EQ(WinPetParent::GetCurrShowPet(info), me.GetPet(6));
  const auto list = WinPetParent::GetShowPetList(info);
  // The empty middle slot is left out, so three slots give two entries.
  ASSERT_EQ(list.size(), 2u);
  // SaveIndex is the slot in the line-up, 2, and not the position in this shortened list, 1.
  EXPECT_EQ(list[1].SaveIndex, 2);
  // The edit still holds id 6 at this point. Both reads below must look the pet up again and find
  // it gone, not hand out a pointer to the removed pet.
  me.RemovePet(6);
  EXPECT_EQ(WinPetParent::GetCurrShowPet(info), nullptr);
  EXPECT_EQ(WinPetParent::GetShowPetList(info).size(), 1u);
}

}  // namespace

namespace {

class PetCostRowsTest : public rostertest::RosterTest {
 protected:
  // A row with the children a cost row may have.
  engine::SceneObject* Row() {
    auto* row = engine::SceneObject::Create("row");
    for (const char* name : {"text", "tip", "icon", "unified_pet_icon"}) {
      auto* child = engine::SceneObject::Create(name, row);
      if (std::string_view(name) == "text") child->AddComponent<engine::Text>();
    }
    // The inner call creates "add" under the row and the outer one hangs "RedPoint" below it. The
    // row itself has no parent, so each test destroys it by hand.
    engine::SceneObject::Create("RedPoint", engine::SceneObject::Create("add", row));
    return row;
  }
  static std::string TextOf(engine::SceneObject* row) { return row->FindChild("text")->GetComponent<engine::Text>()->text(); }
};

TEST_F(PetCostRowsTest, RowsOfEachKindShowTheirAmounts) {
  auto& me = Roster({{{5, 1, 10}}});
  // Exactly the price in the first case, which pins the limit: 100 held pays for 100, and 101
  // turns red.
  me.Gold = 100;
  WriteTable("game_prop", R"([{"prop_id": 1}, {"prop_id": 501, "prop_name": "stone"}])");
  Config::ConfigManager::Load<Config::PropData>(false);
  WinPetParent helper(nullptr);
  PetCostRows rows(helper);
  struct Case {
    // An entry is the kind of cost, an id and an amount. Kind 4 prints the amount, kind 5 the
    // item's name, and kinds 6 and 7 hide the text.
    std::vector<int32_t> entry;
    const char* text;
    bool textShown;
  } cases[] = {
      {{1, 1, 100}, "100", true},                          // enough gold: the plain number
      {{1, 1, 101}, "<color=#ff0000>101</color>", true},   // short
      {{2, 501, 3}, "<color=#ff0000>0</color>/3", true},   // none in the bag
      {{4, 501, 3}, "3", true},
      {{5, 501, 3}, "stone", true},
      {{6, 501, 3}, "", false},
      {{7, 501, 0}, "", false},
  };
  for (const auto& c : cases) {
    // A fresh row for each case, so a text hidden by one kind cannot affect the next.
    engine::SceneObject* row = Row();
    PetCostRows::SaveConsumeItems record;
    rows.ShowConsumeItemInfo(me.GetPet(5), row, Config::Array<int32_t>(c.entry), &record);
    EXPECT_EQ(TextOf(row), c.text) << c.entry[0];
    EXPECT_EQ(row->FindChild("text")->activeSelf(), c.textShown) << c.entry[0];
    EXPECT_EQ(record.type, c.entry[0]);
    // None of the kinds in this table is paid with pets; kind 3, in the next test, is the one that
    // shows this icon.
    EXPECT_FALSE(row->FindChild("unified_pet_icon")->activeSelf());
    engine::DestroyImmediate(row);
  }
}

TEST_F(PetCostRowsTest, APetRowStartsEmptyOnEveryDrawAndRefusesPastItsCount) {
  auto& me = Roster({{{5, 1, 10}}, {{6, 1, 10}}, {{7, 1, 10}}, {{8, 1, 10}}});
  WriteTable("game_prop", R"([{"prop_id": 1}])");
  Config::ConfigManager::Load<Config::PropData>(false);
  WriteTable("pet_consume", R"([{"consume_id": 9, "consume_num": 2}])");
  Config::ConfigManager::Load<Config::PetConsume>(false);
  WinPetParent helper(nullptr);
  PetCostRows rows(helper);
  engine::SceneObject* row = Row();
  // Kind 3 is paid with pets. Its last number names the pet_consume row, here 9, whose consume_num
  // of 2 is the target shown after the slash.
  const Config::Array<int32_t> entry{3, 1, 9};
  PetCostRows::SaveConsumeItems record;
  rows.ShowConsumeItemInfo(me.GetPet(5), row, entry, &record);
  EXPECT_EQ(TextOf(row), "<color=#ff0000>0</color>/2");
  EXPECT_TRUE(row->FindChild("unified_pet_icon")->activeSelf());
  EXPECT_TRUE(rows.refreshConsumePets(me.GetPet(5), 9, row, &record, 6, true));
  EXPECT_TRUE(rows.refreshConsumePets(me.GetPet(5), 9, row, &record, 7, true));
  // The refused pet must leave no trace: the text stays at 2 and the record still holds only 6 and
  // 7.
  EXPECT_FALSE(rows.refreshConsumePets(me.GetPet(5), 9, row, &record, 8, true));  // past the count
  EXPECT_EQ(TextOf(row), "<color=#00a8ff>2</color>/2");
  EXPECT_EQ(*record.consume_items, (std::vector<int32_t>{6, 7}));
  rows.ShowConsumeItemInfo(me.GetPet(5), row, entry, &record);  // a redraw forgets them
  EXPECT_EQ(TextOf(row), "<color=#ff0000>0</color>/2");
  EXPECT_TRUE(record.consume_items->empty());
  // The redraw emptied the record, so taking pet 6 out finds nothing. The call returns false and
  // logs it instead of counting below 0.
  EXPECT_FALSE(rows.refreshConsumePets(me.GetPet(5), 9, row, &record, 6, false));  // no longer chosen
  EXPECT_TRUE(log_->Contains("移除消耗宠物未发现pet id"));
  // Pet 8, refused earlier, fits now because the count started again from 0. One of two is still
  // short, so the text stays red.
  EXPECT_TRUE(rows.refreshConsumePets(me.GetPet(5), 9, row, &record, 8, true));
  EXPECT_EQ(TextOf(row), "<color=#ff0000>1</color>/2");
  engine::DestroyImmediate(row);
}

}  // namespace

namespace {

class PetBreakdownTest : public rostertest::RosterTest {};

TEST_F(PetBreakdownTest, BreakdownsByKindShowGainsMaxAndEmptyTexts) {
  using T = WinPetParent::Pet_Property_Type;
  // The numbers are first rows: star 1 of stage 0 reads row 100 and awake level 1 reads row 200.
  WriteTable("pet_main", R"([{"pet_id": 1, "pet_starup": 100, "pet_awak": [200, 205], "pet_evo1": [[10, 1]]}])");
  Config::ConfigManager::Load<Config::PetData>(false);
  // Star rows 100 and 101 (101 is the last); awake rows 200 and 201.
  WriteTable("pet_starup", R"([{"starup_id": 100, "hp": 10, "att_1": 5, "att_speed": 100},
                               {"starup_id": 101, "hp": 30, "att_1": 9, "att_speed": 150}])");
  Config::ConfigManager::Load<Config::PetStarup>(false);
  WriteTable("pet_awav", R"([{"awav_id": 200, "awav_value": [[0, 1, 10], [0, 3, 4]]},
                             {"awav_id": 201, "awav_value": [[0, 1, 25], [0, 3, 4], [0, 12, 50]]}])");
  Config::ConfigManager::Load<Config::PetAwav>(false);
  auto& me = Roster({{{5, 1, 10}}});
  Model::Pet* pet = me.GetPet(5);
  // With these three at 1, the expected texts below are the plain table values and their
  // differences.
  pet->BattleAttrs.finalHpPer = pet->BattleAttrs.finalAttPer = pet->BattleAttrs.finalAttSpeedPer = 1;
  WinPetParent::SaveBattlePetInfo info;

  // Star 1 of stage 0: row 100 now, row 101 next.
  pet->StarLv = 1;
  pet->StageLv = 0;
  // Row 101 minus row 100: 30 - 10 = 20 hit points, 150 - 100 = 50 ten-thousandths or 0.5% speed,
  // 9 - 5 = 4 attack. Values that do not change show "+0".
  EXPECT_THAT(WinPetParent::PropertyTexts(pet, T::UPGRADE_STAR_ADD, info),
              testing::ElementsAre("+20", "+0", "+0.5%", "+4", "+0", "+0"));
  // There is no row 102 to compare with, so every place shows "max" instead of a difference.
  pet->StarLv = 2;  // row 101 is the last
  EXPECT_THAT(WinPetParent::PropertyTexts(pet, T::UPGRADE_STAR_ADD, info), testing::Each("max"));

  // Awake level 1: row 200 now, row 201 next; defence gains nothing.
  pet->AwakeLv = 1;
  // 25 - 10 = 15 hit points, and speed goes from nothing to 50, which is 0.5%. Unlike the star
  // breakdown, a value without gain is an empty text: defence stays at 4 in both rows.
  EXPECT_THAT(WinPetParent::PropertyTexts(pet, T::AWAKE_ADD, info),
              testing::ElementsAre("+15", "", "+0.5%", "", "", ""));
  // The plain awake breakdown shows the current row's own values, not the step to the next one,
  // and writes zeros out.
  EXPECT_THAT(WinPetParent::PropertyTexts(pet, T::AWAKE, info), testing::ElementsAre("10", "0", "0%", "0", "0", "4"));
  pet->AwakeLv = 2;
  EXPECT_THAT(WinPetParent::PropertyTexts(pet, T::AWAKE_ADD, info), testing::Each("max"));

  EXPECT_THAT(WinPetParent::PropertyTexts(pet, T::EVOLVEMENT, info, 1), testing::Each("max"));  // its own kind
  // The fallback puts its rate on attack speed, the third value, like every
  // other breakdown: no pet, a page without a breakdown, an unknown kind.
  const auto zeros = testing::ElementsAre("0", "0", "0%", "0", "0", "0");
  EXPECT_THAT(WinPetParent::PropertyTexts(pet, T::GTZ, info), zeros);
  EXPECT_THAT(WinPetParent::PropertyTexts(nullptr, T::FAMILY, info), zeros);
  const int32_t kind = pet->ProtoId;
  // An id without a pet_main row, put in place only for the loop below and restored after it,
  // because the label check needs the real kind again.
  pet->ProtoId = 987654;
  for (T type : {T::UPGRADE_STAR, T::AWAKE, T::EVOLVEMENT}) EXPECT_THAT(WinPetParent::PropertyTexts(pet, type, info), zeros);
  pet->ProtoId = kind;

  // Written in label order: hit points, attack, defence, speed, special
  // attack, special defence.
  pet->AwakeLv = 1;
  std::array<engine::SceneObject*, 6> labels{};
  for (auto& label : labels) {
    label = engine::SceneObject::Create("label");
    label->AddComponent<engine::Text>();
  }
  // The texts come in another order than the labels: speed is the third text but goes to the
  // fourth label, and defence is the sixth text but goes to the third label.
  WinPetParent::RefreshPropertyData(pet, labels, T::AWAKE, info);
  EXPECT_EQ(labels[0]->GetComponent<engine::Text>()->text(), "10");
  EXPECT_EQ(labels[2]->GetComponent<engine::Text>()->text(), "4");
  EXPECT_EQ(labels[3]->GetComponent<engine::Text>()->text(), "0%");
  for (auto* label : labels) engine::DestroyImmediate(label);
}

}  // namespace
