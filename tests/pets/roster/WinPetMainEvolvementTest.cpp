// [pets][roster][WinPetMainEvolvement] The evolution page in the pet window
// on the sample package against the fake game server: the family preview,
// the target at a fork, the step's costs and the evolve request; and the
// aptitude-grade chance as a table.
#include <gmock/gmock.h>

#include "PetShowTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/Messenger.h"
#include "fixtures/gameserver/PetGrowthScript.h"
#include "home/WinGetWay.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetBagChoose.h"
#include "pets/roster/WinPetMainEvolvement.h"
#include "pets/roster/WinPetPropertyTip.h"
#include "protocol/pet/pet.pb.h"
#include "support/UiDriver.h"
#include "tables/ConstantTables.h"
#include "tables/LocalizationData.h"
#include "tables/PetEvoTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using ::testing::HasSubstr;
using E = Config::PetEvoData::PetEvoItemData;
using Index = Config::PetEvoData::PetEvoIndexType;

class WinPetMainEvolvementTest : public rostertest::PetShowTest {
 protected:
  static void SetLabel(SceneObject* object, const std::string& text) {
    object->GetComponent<engine::Text>()->SetText(text);
  }
  void SetUp() override {
    // The where-to-get window, as the client registers it.
    WinGetWay::Register();
    PetShowTest::SetUp();
    if (HasFatalFailure()) return;
    auto k = std::make_shared<Config::PetEvoConstant>();
    k->upgrade_score_rate = 0.5;
    k->upgrade_success_rate = 0.3;
    k->indivi_rate = 1;
    k->miracle_strengthen_rate = 0.5;
    k->guarantee_score_base = {1, 0, 0};
    k->upgrade_rate_colour = {"c0", "c1", "c2", "c3", "c4"};
    Config::PetEvoConstant::ConfigDic.Set(0, k);
    Constants().pet_score = {100, 200, 300};
    Constants().pet_score2name = {"-", "C", "B", "A"};
    Model::User::Me->GetPet(5)->isBaby = true;
  }
  WinPetMainEvolvement* OpenPage() {
    auto hub = manager().CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet);
    hub->SetParam(std::vector<std::any>{WinPet::PET_MENU::btn_evolvement, 0, 0, 0});
    hub->Open();
    EXPECT_TRUE(StepUntil([&] { return WinPet::Find() != nullptr; }));
    EXPECT_TRUE(StepUntil([&] {
      auto* page = WinPet::Find()->GetWinPlug<WinPetMainEvolvement>();
      return page && page->evolvement_btn;
    }, 300));
    StepWithIo(3);
    return WinPet::Find()->GetWinPlug<WinPetMainEvolvement>();
  }
  Model::Pet& Pet(int64_t id) { return *Model::User::Me->GetPet(id); }
  // Chains of family 9 and, for each target kind, its evolution step row
  // (costs from `evo` of row 501).
  void Family(Config::PetEvoData::Chains chains) {
    Chains(std::move(chains));
    for (int32_t kind = 3; kind <= 6; ++kind) Kind(kind, kind - 1, 101, 501);
  }
};

TEST(EvolutionChance, TheSubsetSumAndTheColourBands) {
  // Target at or below 0: certain.
  EXPECT_EQ(WinPetMainEvolvement::getRate(0, 0, 0, 0, 0.1, 0.2, 0.3, 0.4, 0), 1);
  // Only {a} and the sets holding a reach 5: A.
  EXPECT_NEAR(WinPetMainEvolvement::getRate(5, 1, 1, 1, 0.5, 0.5, 0.5, 0.5, 5), 0.5, 1e-12);
  // Two needed of equal gains 1, target 2, chances 0.5: 11 of the 16 sets hold two or more.
  EXPECT_NEAR(WinPetMainEvolvement::getRate(1, 1, 1, 1, 0.5, 0.5, 0.5, 0.5, 2), 11.0 / 16, 1e-12);
  EXPECT_EQ(WinPetMainEvolvement::getRate(1, 1, 1, 1, 0.5, 0.5, 0.5, 0.5, 10), 0);
  EXPECT_EQ(WinPetMainEvolvement::CeilToDouble(-2), 0);
  EXPECT_EQ(WinPetMainEvolvement::GetPropertyScoreChance(0, 1, 5), 0);
  EXPECT_EQ(WinPetMainEvolvement::GetPropertyScoreChance(8, 1, 5), 3);
}

TEST_F(WinPetMainEvolvementTest, TheChanceTextFollowsTheChoiceAsATable) {
  // Pet 5: score 50 (its individual ratio), grade 1 of 3, 50 to the next.
  LocalizationData::LangData["-1001568"] = "{0}->{1} {2}";
  Pet(5).indiviRatio = 50;
  struct Case {
    std::string name;
    int32_t ownRatio;
    std::vector<int32_t> chosen;
    int32_t chosenRatio;
    double success;
    bool stone;
    std::optional<std::pair<int64_t, int64_t>> counters;  // max, num
    std::string want;
  };
  const Case cases[] = {
      {"highest grade", 350, {6}, 100, 0.3, false, std::nullopt, "-1001570"},
      {"too few by the counters", 50, {6}, 100, 0.3, false, std::pair<int64_t, int64_t>{1, 2}, "-1001569"},
      {"none chosen", 50, {}, 100, 0.3, false, std::nullopt, "-1001569"},
      {"under the score gate", 50, {6}, 20, 0.3, false, std::nullopt, "-1001567"},
      {"target reached: q", 50, {6}, 100, 0.3, false, std::nullopt, "<color=#c2>60.00%</color>"},
      {"target out of reach: q x 0.01", 50, {6}, 50, 0.5, false, std::nullopt, "<color=#c0>0.50%</color>"},
      {"a missing id lowers the averages", 50, {6, 999}, 100, 0.3, false, std::nullopt, "<color=#c0>0.30%</color>"},
      {"above 100%", 50, {6}, 100, 3, false, std::nullopt, "<color=#c4>100.00%</color>"},
      {"the stone counts", 50, {6}, 100, 0.3, true, std::pair<int64_t, int64_t>{1, 1}, "<color=#c3>90.00%</color>"},
      {"an own score of 0: the score quotient caps q at 1", 0, {6}, 100, 0.3, false, std::nullopt, "100.00%"},
      {"nothing to average", 50, {}, 100, 0.3, false, std::pair<int64_t, int64_t>{0, 0}, "<color=#c0>0.00%</color>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pet(5).indiviRatio = c.ownRatio;
    Pet(6).indiviRatio = c.chosenRatio;
    Config::PetEvoConstant::GetItemDefault()->upgrade_success_rate = c.success;
    std::optional<PetCostRows::SaveConsumeItems> counters;
    if (c.counters) {
      counters.emplace();
      counters->max = c.counters->first;
      counters->num = c.counters->second;
    }
    if (std::find(c.chosen.begin(), c.chosen.end(), 999) != c.chosen.end())
      ExpectError("选择的消耗宠物背包中未找到 id = 999");
    const auto text = WinPetMainEvolvement::ChanceText(&Pet(5), c.chosen, counters ? &*counters : nullptr, c.stone);
    ASSERT_TRUE(text.has_value());
    EXPECT_THAT(*text, HasSubstr(c.want));
  }
  // The bands: exactly 21, 51, 76 and 91 take the higher colour.
  struct Band {
    double ratio;
    const char* colour;
  };
  for (const Band& b : {Band{20.99, "c0"}, Band{21, "c1"}, Band{51, "c2"}, Band{76, "c3"}, Band{91, "c4"}})
    EXPECT_EQ(WinPetMainEvolvement::GetEvolvementConsumeInfoTSColorStr(b.ratio), b.colour) << b.ratio;
}

TEST_F(WinPetMainEvolvementTest, TheInformationButtonExplainsInTheTipBubbleWithoutTheCover) {
  Family({{E{1, false, 0, Index::pet_evo1}, E{2, false, 0, Index::pet_evo2}}});
  WinPetMainEvolvement* page = OpenPage();
  ASSERT_NE(page, nullptr);
  const Opened tip = TapTip(page->gameObject()->Find("bg/menu1/info_btn"), "-300735");
  EXPECT_EQ(tip.text, "text -300735");
  EXPECT_FALSE(tip.cover);
}

TEST_F(WinPetMainEvolvementTest, AFinalFormHidesTheStepAndASmallFamilyIsCentredWithArrowsBetweenForms) {
  // Pet 5 is kind 1 of the line 1 -> 2; kind 2 is final.
  Family({{E{1, false, 0, Index::pet_evo1}, E{2, false, 0, Index::pet_evo2}}});
  WinPetMainEvolvement* page = OpenPage();
  ASSERT_NE(page, nullptr);
  auto* content = page->evolvement_pet_preview_item_list->GetComponent<engine::RectTransform>();
  EXPECT_EQ(content->sizeDelta().x, 445);
  SceneObject* main = page->evolvement_pet_preview_item_clones[2].get();
  // Form, arrow, form: the first form of the container has no arrow.
  ASSERT_EQ(main->childCount(), 3u);
  EXPECT_EQ(main->GetChild(0)->name(), "pet_item0");
  EXPECT_EQ(main->GetChild(1)->name(), "pet_item_img0");
  // The forms and the arrow show; the two templates stay hidden.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(main->GetChild(i)->activeSelf()) << i;
  EXPECT_FALSE(page->evolvement_pet_preview_item_clones[0]->activeSelf());
  EXPECT_FALSE(page->evolvement_pet_preview_item_clones[1]->activeSelf());
  EXPECT_FALSE(page->evolvement_pet_preview_item_clones[3]->activeSelf());  // no fork
  EXPECT_TRUE(page->evolvement_consume_menu1->activeSelf());
  ASSERT_TRUE(page->savePetEvoItemDataNext.has_value());
  EXPECT_EQ(page->savePetEvoItemDataNext->pet_config_id, 2);

  Pet(5).ProtoId = 2;
  page->InitPetEvolvementData();
  EXPECT_FALSE(page->evolvement_consume_menu1->activeSelf());
  EXPECT_FALSE(page->evolvement_pet_item_new->activeSelf());
  EXPECT_FALSE(page->evolvement_jiantou_obj->activeSelf());
  EXPECT_FALSE(page->evolvement_btn->activeSelf());
  EXPECT_EQ(LabelOf(page->evolvement_condition_text.get()), "-1000216");

  // A smaller family's redraw destroys the surplus cells.
  Family({{E{2, false, 0, Index::pet_evo1}}});
  page->InitPetEvolvementData();
  EXPECT_EQ(page->savePetEvolvementItemList.size(), 1u);
  EXPECT_TRUE(page->savePetEvolvementItemImgList.empty());
}

TEST_F(WinPetMainEvolvementTest, AtAForkTheMainLineLeadsAndAFirstBranchFormClickedBecomesTheTarget) {
  // Main line 1 -> 2 -> 3 with a fork at 2 (branch line 1: 4).
  Family({{E{1, false, 0, Index::pet_evo1}, E{2, true, 0, Index::pet_evo2}, E{3, false, 1, Index::pet_evo3}},
          {E{4, false, 2, Index::pet_evo3}}});
  Pet(5).ProtoId = 2;
  WinPetMainEvolvement* page = OpenPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->savePetEvoItemDataNext.has_value());
  EXPECT_EQ(page->savePetEvoItemDataNext->pet_config_id, 3);
  SceneObject* fork = page->evolvement_pet_preview_item_clones[3].get();
  EXPECT_TRUE(fork->activeSelf());
  EXPECT_EQ(page->save_up_jiantou_tran.get(), fork->GetChild(0));
  // Click the branch form 4 (in the further branch container).
  SceneObject* branch = page->evolvement_pet_preview_item_clones[6]->GetChild(0);
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  ASSERT_TRUE(ui.Tap(branch));
  ASSERT_TRUE(page->savePetEvoItemDataNext.has_value());
  EXPECT_EQ(page->savePetEvoItemDataNext->pet_config_id, 4);
  EXPECT_EQ(page->save_up_jiantou_tran.get(), fork->GetChild(1));
}

// The preview button shows the chosen step: the after column is the
// breakdown for the kind it evolves into, with the hub's line-up.
TEST_F(WinPetMainEvolvementTest, ThePropertyPreviewShowsTheChosenStepWithTheHubsLineUp) {
  Family({{E{1, false, 0, Index::pet_evo1}, E{2, false, 0, Index::pet_evo2}}});
  Config::PetData::GetPetData(2)->hp = 100;
  Pet(5).BattleAttrs.FinalHp = 321;
  Pet(5).BattleAttrs.finalHpPer = 1;
  WinPetMainEvolvement* page = OpenPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->savePetEvoItemDataNext.has_value());
  ASSERT_EQ(page->savePetEvoItemDataNext->pet_config_id, 2);
  ASSERT_TRUE(ui().Tap(page->gameObject()->Find("bg/pet_preview_pic/see_btn")));
  auto preview = [&] {
    return dynamic_cast<WinPetPropertyEsotericPreview*>(manager().GetWindow("WinPetPropertyEsotericPreview"));
  };
  ASSERT_TRUE(StepUntil([&] { return preview() != nullptr; }));
  StepWithIo(2);
  WinPet* hub = WinPet::Find();
  EXPECT_EQ(preview()->winPet.get(), hub);
  EXPECT_EQ(preview()->nextKind, 2);
  const auto after = WinPetParent::PropertyTexts(&Pet(5), WinPetParent::Pet_Property_Type::EVOLVEMENT,
                                                 hub->saveBattlePetInfo, 2);
  EXPECT_NE(after[0], "0");
  EXPECT_EQ(LabelOf(preview()->gameObject()->Find("bg/bg/1/item0/Text")), after[0]);
  // A value's button opens its property tip.
  ASSERT_TRUE(ui().Tap(preview()->gameObject()->Find("bg/bg/1/item2/btn")));
  EXPECT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetPropertyTip") != nullptr; }));
}

TEST_F(WinPetMainEvolvementTest, TheStepsCostsGoldOutOfTheListAndTheEvolveRequestOrItsRefusal) {
  Family({{E{1, false, 0, Index::pet_evo1}, E{2, false, 0, Index::pet_evo2}}});
  // The step to kind 2 (its pet_evo1 row 501, column pet_evo2): gold 0 and an item the player lacks.
  auto row = Config::PetEvoData::GetItem(501);
  row->pet_evo2 = 2;
  row->evo_consume2 = {{1, 1, 0}, {1, 1, 5}, {2, 777, 1}};
  Item(777, "stone");
  WinPetMainEvolvement* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // The first gold row moved out; the second stays in the list with the item.
  EXPECT_EQ(page->evolvement_consume_item_list->childCount(), 3u);  // template + 2 rows
  // None of the page's controls, nor its cost rows, carries a click kind.
  rostertest::ExpectNoClickKind({page->gameObject()->Find("bg/pet_preview_pic/see_btn"),
                                 page->gameObject()->Find("bg/menu1/info_btn"), page->evolvement_pet_item_old.get(),
                                 page->evolvement_pet_item_new.get(), page->evolvement_btn.get(),
                                 page->evolvement_consume_item_list->GetChild(2)});
  // A row leads to where its item is found.
  auto getWayFor = [&](SceneObject* cell) {
    std::shared_ptr<WindowInfo> found;
    if (!ui().Tap(cell)) return found;
    for (const auto& info : manager()._winInfoList)
      if (info && info->Type() == "WinGetWay") found = info;
    return found;
  };
  std::shared_ptr<WindowInfo> getWay = getWayFor(page->evolvement_consume_item_list->GetChild(2));
  ASSERT_NE(getWay, nullptr);
  EXPECT_EQ(std::any_cast<std::vector<int32_t>>(getWay->Param()), (std::vector<int32_t>{777}));
  getWay->Close();
  StepWithIo(3);
  // The gold cell is bound as a list row is: it leads to where gold is found.
  rostertest::ExpectNoClickKind({page->evolvement_consume_gold_item.get()});
  getWay = getWayFor(page->evolvement_consume_gold_item.get());
  ASSERT_NE(getWay, nullptr);
  EXPECT_EQ(std::any_cast<std::vector<int32_t>>(getWay->Param()), (std::vector<int32_t>{1}));
  getWay->Close();
  manager().CloseAllTips();
  page->OnEvolve();
  EXPECT_THAT(TipTexts(), ::testing::ElementsAre("-300261"));

  // Only a gold row, and too little gold: the click checks the list rows
  // alone, so the request goes out and the server judges the gold.
  auto evoSent = [&] {
    size_t n = 0;
    for (const auto& p : server_->Received(ClientType::Game)) n += p.id == 30013 ? 1 : 0;
    return n;
  };
  row->evo_consume2 = {{1, 1, 999999999}};
  page->InitPetEvolvementData();
  EXPECT_EQ(page->evolvement_consume_item_list->childCount(), 1u);  // the template only
  manager().CloseAllTips();
  page->OnEvolve();
  EXPECT_TRUE(TipTexts().empty());
  ASSERT_TRUE(Pump([&] { return evoSent() == 1; }));

  // Another kind's choice changes nothing; the stone toggle asks again.
  SetLabel(page->evolvement_consume_info_ts.get(), "before");
  PetCostRows::ConsumeInfo other;
  other.petId = 5;
  other.choose_pets = std::make_shared<std::vector<int32_t>>();
  other.type = PetCostRows::CONSUME_PETS;
  Messenger::Broadcast(PetCostRows::kConsumeInfoEvent, other);
  EXPECT_EQ(LabelOf(page->evolvement_consume_info_ts.get()), "before");
  other.type = PetCostRows::EVO_PETS;
  Messenger::Broadcast(PetCostRows::kConsumeInfoEvent, other);
  EXPECT_EQ(LabelOf(page->evolvement_consume_info_ts.get()), "-1001569");
  SetLabel(page->evolvement_consume_info_ts.get(), "before");
  page->evolvement_consume_toggle_ts->SetIsOn(true);
  EXPECT_EQ(LabelOf(page->evolvement_consume_info_ts.get()), "-1001569");

  row->evo_consume2 = {{1, 1, 0}};
  page->InitPetEvolvementData();
  page->OnEvolve();
  ASSERT_TRUE(Pump([&] { return evoSent() == 2; }));
  Pb::Pet_Evo sent;
  for (const auto& p : server_->Received(ClientType::Game))
    if (p.id == 30013) sent.ParseFromArray(p.body.data(), static_cast<int>(p.body.size()));
  EXPECT_EQ(sent.id(), 5);
  EXPECT_EQ(sent.evoid(), 501);
  EXPECT_TRUE(sent.isusestone());
  EXPECT_EQ(sent.costpetids_size(), 0);
}

}  // namespace

namespace {

TEST_F(WinPetMainEvolvementTest, APetRowChosenThroughTheChooserEstimatesAndTheServersAnswerPlaysTheShow) {
  fixtures::PetGrowthScript growth(*server_, FixtureUser());
  growth.SetEvolution(501, 2);
  Family({{E{1, false, 0, Index::pet_evo1}, E{2, false, 0, Index::pet_evo2}}});
  auto row = Config::PetEvoData::GetItem(501);
  row->pet_evo2 = 2;
  row->evo_consume2 = {{1, 1, 0}};
  row->pet_consume2 = 88;
  auto rule = std::make_shared<Config::PetConsume>();
  rule->consume_id = 88;
  rule->consume_num = 1;
  Config::PetConsume::PetConsumeConfigDic.Set(88, rule);
  Pet(5).indiviRatio = 50;
  Pet(7).indiviRatio = 100;
  WinPetMainEvolvement* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // Drawn with nothing chosen: too few pets.
  EXPECT_EQ(LabelOf(page->evolvement_consume_info_ts.get()), "-1001569");
  SceneObject* petRow = page->evolvement_consume_item_list->GetChild(1);
  ASSERT_TRUE(petRow->FindChild("add")->activeSelf());
  engine::testing::UiDriver ui(runtime(), kFrameSeconds);
  ASSERT_TRUE(ui.Tap(petRow->FindChild("add")));
  ASSERT_TRUE(StepUntil([&] { return manager().GetWindow<WinPetBagChoose>() != nullptr; }));
  StepWithIo(3);
  auto* chooser = manager().GetWindow<WinPetBagChoose>();
  EXPECT_EQ(chooser->currPetBagChooseType, WinPetBagChoose::PetBagChooseType::EVO_PETS);
  const auto at = std::find(chooser->pets.begin(), chooser->pets.end(), 7);
  ASSERT_NE(at, chooser->pets.end());
  chooser->ClickCell(static_cast<int>(at - chooser->pets.begin()));
  // One pet of one: the chance line now carries a percentage.
  EXPECT_THAT(LabelOf(page->evolvement_consume_info_ts.get()), HasSubstr("-1001568"));
  chooser->Close();
  StepWithIo(3);

  page->OnEvolve();
  ASSERT_TRUE(Pump([&] { return WinPet::Find()->winPetEvoEffect.get() != nullptr; }));
  Pb::Pet_Evo sent;
  for (const auto& p : server_->Received(ClientType::Game))
    if (p.id == 30013) sent.ParseFromArray(p.body.data(), static_cast<int>(p.body.size()));
  EXPECT_THAT(sent.costpetids(), ::testing::ElementsAre(7));
  EXPECT_EQ(Pet(5).ProtoId, 2);
  ASSERT_TRUE(Pump([&] { return Model::User::Me->GetPet(7) == nullptr; }));
}

}  // namespace

namespace {

TEST_F(WinPetMainEvolvementTest, AForkThatEndsTheMainLineTargetsTheFirstBranchAndAStepWithoutGoldShowsNone) {
  Family({{E{1, false, 0, Index::pet_evo1}, E{2, true, 0, Index::pet_evo2}},
          {E{3, false, 1, Index::pet_evo3}},
          {E{4, false, 2, Index::pet_evo3}}});
  auto row = Config::PetEvoData::GetItem(501);
  row->evo_consume3 = {{2, 777, 0}};
  Item(777, "stone");
  Pet(5).ProtoId = 2;
  WinPetMainEvolvement* page = OpenPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->savePetEvoItemDataNext.has_value());
  EXPECT_EQ(page->savePetEvoItemDataNext->pet_config_id, 3);
  EXPECT_EQ(page->save_up_jiantou_tran.get(), page->evolvement_pet_preview_item_clones[3]->GetChild(0));
  // No gold row among the costs: the gold cell shows currency 1 with 0.
  EXPECT_EQ(LabelOf(page->evolvement_consume_gold_item->FindChild("text")), "0");
}

}  // namespace
