// [pets][roster][WinPetAppraisal] The appraisal, training and rebirth
// window on the sample package against the fake game server: paging,
// choosing by drag up to eight, summed costs, a request per press, the
// result panel and the rebirth rewards.
#include <gmock/gmock.h>

#include <set>

#include "engine/ui/RectTransform.h"

#include <tuple>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/PetBagActionScript.h"
#include "fixtures/gameserver/PlayerRecords.h"
#include "model/Pet.h"
#include "model/User.h"
#include "pets/roster/RosterWindowTest.h"
#include "pets/roster/WinPetAppraisal.h"
#include "tables/PetTables.h"
#include "tables/SkillTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace rostertest {

using engine::SceneObject;
using Appraisal = WinPetAppraisal;
using Menu = WinPetAppraisal::Menu_Type;
using Drag = WinPetParent::DragEventPetData;

class AppraisalTest : public RosterWindowTest {
 protected:
  void SetUp() override {
    RosterWindowTest::SetUp();
    if (HasFatalFailure()) return;
    actions_ = std::make_unique<fixtures::PetBagActionScript>(*server_, FixtureUser());
    Item(1, "gold");
    // Kind 1: appraisal and training cost 100 gold each.
    for (int32_t kind : {1, 2}) {
      auto row = std::make_shared<Config::PetData>();
      row->pet_id = kind;
      row->pet_identify = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{1, 1, 100}};
      row->pet_degradation = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{1, 1, 100}};
      Config::PetData::PetDataConfigDic.Set(kind, row);
    }
    auto rebirth = std::make_shared<Config::PetRebornConst>();
    rebirth->consume = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{1, 1, 10}};
    rebirth->skillExpRate = 1;
    Config::PetRebornConst::PetRebornConstConfigList.push_back(rebirth);
    auto gold = std::make_shared<Config::SkillLvl>();
    gold->skill_id = 3;
    gold->skillall_gold = 40;
    Config::SkillLvl::SkillLvlConfigDic.Set(3, gold);
    Model::User::Me->Gold = 1000;
    Model::User::InstallTableHooks();  // currency costs read the player
  }
  void TearDown() override {
    Config::PetData::PetDataConfigDic.Clear();
    Config::PetRebornConst::PetRebornConstConfigList.clear();
    Config::SkillLvl::SkillLvlConfigDic.Clear();
    actions_.reset();
    RosterWindowTest::TearDown();
  }
  // `n` unidentified pets of kind 1 with ids from 100.
  void Unidentified(int n) {
    const int first = next_;
    next_ += n;
    for (int i = first; i < first + n; ++i) {
      Pb::Pet record = fixtures::PetRecord(100 + i, 1, 3, 10);
      record.set_isindentify(false);
      actions_->AddPet(record);
      Model::User::Me->AddPet(std::make_shared<Model::Pet>(record, false, false, false), false);
    }
  }
  Appraisal* Open(Menu menu) {
    auto info = manager().CreateWindow(BundlePath::pet_ui, MainWinFile::pet_appraisal, "WinPetAppraisal");
    info->SetParam(std::any(menu)).SetShowCoverBack(true);
    info->Open();
    StepUntil([&] { return info->Win() && static_cast<Appraisal*>(info->Win())->winPetParent; });
    StepWithIo(2);
    return dynamic_cast<Appraisal*>(info->Win());
  }
  static Drag FromBag(Appraisal* w, int64_t id) {
    Drag d;
    d.group = 2;
    d.targetPet = id;
    for (int k = 0; k < Appraisal::pet_bag_item_max; ++k)
      if (w->BagCell(k) && w->BagCell(k)->name() == std::to_string(id)) d.targetItem = engine::Ref(w->BagCell(k));
    return d;
  }
  static Drag FromChosen(Appraisal* w, int64_t id) {
    Drag d;
    d.group = 1;
    d.targetPet = id;
    if (const auto* item = w->saveChoosePetItems.Find(id)) d.targetItem = item->tran;
    return d;
  }
  static std::vector<int64_t> ShownPets(Appraisal* w) {
    std::vector<int64_t> out;
    for (int k = 0; k < Appraisal::pet_bag_item_max; ++k)
      if (w->BagCell(k)->activeSelf()) out.push_back(std::stoll(w->BagCell(k)->name()));
    return out;
  }
  static std::string CostText(Appraisal* w, int row) {
    SceneObject* r = w->consume_item_list->GetChild(row + 1);
    return r && r->activeSelf() ? LabelOf(r->FindChild("text")) : "<none>";
  }
  int Sent(uint32_t id) {
    int n = 0;
    for (const auto& p : server_->Received(ClientType::Game)) n += p.id == id ? 1 : 0;
    return n;
  }
  std::unique_ptr<fixtures::PetBagActionScript> actions_;
  int next_ = 0;
};

TEST_F(AppraisalTest, FifteenCellsAPageAndPagingWraps) {
  Unidentified(20);  // with pet 8: 21 unidentified pets
  Appraisal* w = Open(Menu::Appraisal);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->SaveUnBattlePets.size(), 21u);
  EXPECT_EQ(w->pet_bag_page_max, 2);
  EXPECT_EQ(ShownPets(w).size(), 15u);
  ASSERT_TRUE(ui().Tap(w->pet_bag_page_btns[1].get()));
  EXPECT_EQ(w->pet_bag_page_index, 1);
  EXPECT_EQ(ShownPets(w).size(), 6u);
  ASSERT_TRUE(ui().Tap(w->pet_bag_page_btns[1].get()));  // past the end: the first page
  EXPECT_EQ(w->pet_bag_page_index, 0);
  ASSERT_TRUE(ui().Tap(w->pet_bag_page_btns[0].get()));  // before the first: the last
  EXPECT_EQ(w->pet_bag_page_index, 1);
  EXPECT_FALSE(w->hand->activeSelf());  // the player is past level 14
  // None of its controls carries a click kind.
  rostertest::ExpectNoClickKind({w->gameObject()->Find("bg/bg/close"), w->pet_bag_page_btns[0].get(),
                                 w->pet_bag_page_btns[1].get(), w->appraisal_btn.get(), w->info_btn.get(),
                                 w->_rule_btn.get()});
}

TEST_F(AppraisalTest, AtMostEightAreChosenAndAPetPutBackGoesLast) {
  Unidentified(10);
  Appraisal* w = Open(Menu::Appraisal);
  ASSERT_NE(w, nullptr);
  // The first through the window's own drag and drop.
  SceneObject* cell = w->BagCell(0);
  const int64_t first = std::stoll(cell->name());
  const auto from = engine::testing::UiDriver::ScreenPointOf(cell);
  const auto to = engine::testing::UiDriver::ScreenPointOf(w->choose_pet_tip.get());
  ASSERT_TRUE(from && to);
  ASSERT_TRUE(ui().Drag(cell->GetPath(), {0, 0}, *to - *from, 5));
  ASSERT_EQ(w->saveChoosePetItems.Count(), 1u);
  EXPECT_TRUE(w->saveChoosePetItems.ContainsKey(first));
  EXPECT_TRUE(w->saveChoosePetItems.Find(first)->tran->activeSelf());
  EXPECT_FALSE(w->choose_pet_clone->activeSelf());
  EXPECT_FALSE(w->choose_pet_tip->activeSelf());
  for (int64_t id = 101; id < 108; ++id) EXPECT_TRUE(w->DropOnChosen(FromBag(w, id))) << id;
  EXPECT_EQ(w->saveChoosePetItems.Count(), 8u);
  EXPECT_FALSE(w->DropOnChosen(FromBag(w, 108)));
  EXPECT_THAT(TipTexts(), testing::Contains("-300501"));
  // An identified pet is no pet to appraise.
  EXPECT_FALSE(w->DropOnChosen(FromBag(w, 7)));
  // 102 back: at the end of the bag side.
  ASSERT_TRUE(w->DropOnBag(FromChosen(w, 102)));
  EXPECT_EQ(w->SaveUnBattlePets.back(), 102);
  EXPECT_EQ(w->saveChoosePetItems.Count(), 7u);
  // The next choice takes a place of its own: no two chosen cells overlap.
  ASSERT_TRUE(w->DropOnChosen(FromBag(w, 108)));
  std::set<std::pair<float, float>> places;
  for (const auto& [id, item] : w->saveChoosePetItems) {
    const auto at = item.tran->GetComponent<engine::RectTransform>()->anchoredPosition();
    places.insert({at.x, at.y});
  }
  EXPECT_EQ(places.size(), 8u);
}

TEST_F(AppraisalTest, TheGuideHandGlidesForNewPlayersAndCellsShowTheirPetsRedPoints) {
  Unidentified(3);
  Model::User::Me->SetLv(10);
  Model::User::Me->GetPet(101)->IsActiveLove = true;  // a red point of its own
  Appraisal* w = Open(Menu::Appraisal);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(StepUntil([&] { return w->hand->activeSelf(); }));
  // The still picture runs along the line from the first bag cell to the
  // chosen side's hint, the effect hidden.
  const engine::Vector3 start = w->BagCell(0)->position() + engine::Vector3{0.2f, 0, 0};
  const engine::Vector3 end = w->choose_pet_tip->position() + engine::Vector3{0.2f, 0, 0};
  auto along = [&] {
    const engine::Vector3 p = w->NoMove_hand->position();
    const float t = (p.x - start.x) / (end.x - start.x);
    EXPECT_NEAR(p.y, start.y + (end.y - start.y) * t, 0.5f);
    return t;
  };
  ASSERT_GT(std::abs(end.x - start.x), 1.0f);
  const float t0 = along();
  StepWithIo(5);
  const float t1 = along();
  EXPECT_GT(t1, t0);
  EXPECT_GE(t0, 0.0f);
  EXPECT_LE(t1, 1.0f);
  EXPECT_TRUE(w->NoMove_hand->activeSelf());
  EXPECT_FALSE(w->Move_hand->activeSelf());
  // Red points follow each cell's pet.
  auto dot = [&](int64_t id) {
    for (int k = 0; k < Appraisal::pet_bag_item_max; ++k)
      if (w->BagCell(k)->activeSelf() && w->BagCell(k)->name() == std::to_string(id))
        return w->BagCell(k)->FindChild("RedPoint")->activeSelf();
    return false;
  };
  ASSERT_TRUE(StepUntil([&] { return dot(101); }));
  EXPECT_FALSE(dot(100));
  EXPECT_FALSE(dot(102));
  // A chosen pet ends the guide: the hand hides and stays where it stopped.
  ASSERT_TRUE(w->DropOnChosen(FromBag(w, 100)));
  EXPECT_FALSE(w->hand->activeSelf());
  const engine::Vector3 stopped = w->NoMove_hand->position();
  StepWithIo(5);
  EXPECT_EQ(w->NoMove_hand->position().x, stopped.x);
}

TEST_F(AppraisalTest, CostsAddUpAndEveryPressSendsTheRequest) {
  Unidentified(3);
  actions_->SetHold(30042, true);
  Appraisal* w = Open(Menu::Appraisal);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(ui().Tap(w->appraisal_btn.get()));  // nothing chosen
  EXPECT_THAT(TipTexts(), testing::Contains("-1004500"));
  for (int64_t id : {100, 101, 102}) ASSERT_TRUE(w->DropOnChosen(FromBag(w, id)));
  EXPECT_EQ(CostText(w, 0), "300");
  EXPECT_EQ(CostText(w, 1), "<none>");
  Model::User::Me->Gold = 250;
  ASSERT_TRUE(ui().Tap(w->appraisal_btn.get()));
  EXPECT_THAT(TipTexts(), testing::Contains("-300466"));
  StepWithIo(3);
  EXPECT_EQ(Sent(30042), 0);

  Model::User::Me->Gold = 1000;
  ASSERT_TRUE(ui().Tap(w->appraisal_btn.get()));
  ASSERT_TRUE(ui().Tap(w->appraisal_btn.get()));
  // No answer yet: the second press sends again.
  ASSERT_TRUE(Pump([&] { return Sent(30042) == 2; }));
  StepWithIo(5);
  EXPECT_EQ(Sent(30042), 2);
  const auto sent = server_->ReceivedAs<Pb::Pet_Indentify>(ClientType::Game, 30042);
  EXPECT_THAT(sent.at(0).petids(), testing::ElementsAre(100, 101, 102));
  EXPECT_THAT(sent.at(1).petids(), testing::ElementsAre(100, 101, 102));

  actions_->SetHold(30042, false);
  actions_->Release(30042);
  ASSERT_TRUE(Pump([&] { return w->ResultShown(); }));
  EXPECT_FALSE(w->bg1_bg2->activeSelf());
  EXPECT_TRUE(Model::User::Me->GetPet(100)->isIndentify);
  // Dragging is idle until a new batch.
  EXPECT_FALSE(w->DropOnChosen(FromBag(w, 8)));
  EXPECT_FALSE(w->DropOnBag(FromChosen(w, 100)));
  ASSERT_TRUE(ui().Tap(w->bg1_bg3->FindChild("btn")));
  EXPECT_FALSE(w->ResultShown());
  EXPECT_TRUE(w->saveChoosePetItems.empty());
  EXPECT_TRUE(w->DropOnChosen(FromBag(w, 8)));
}

TEST_F(AppraisalTest, RebirthOffersBabiesWithAReturnAndHandsTheRewardsOn) {
  auto& me = *Model::User::Me;
  // 7: a baby without skills (no return); 9: a baby with a level-3 skill
  // (40 gold back); 5: such a baby but in the line-up.
  me.GetPet(7)->isBaby = true;
  me.GetPet(5)->isBaby = true;
  Pb::Pet nine = fixtures::PetRecord(9, 2, 4, 90);
  nine.set_isindentify(true);
  Pb::PetSkill* skill = nine.add_skills();
  skill->set_id("s1");
  skill->set_lv(3);
  me.AddPet(std::make_shared<Model::Pet>(nine, false, false, false), false);
  me.GetPet(9)->isBaby = true;
  actions_->AddPet(nine);
  Item(700, "ball_common");
  ASSERT_NO_FATAL_FAILURE(ShowRewardsOnScreen());
  actions_->SetItems({{1, 40}, {700, 2}});
  Appraisal* w = Open(Menu::PetReborn);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->SaveUnBattlePets, (std::vector<int64_t>{9}));
  EXPECT_FALSE(w->DropOnChosen(FromBag(w, 7)));
  ASSERT_TRUE(w->DropOnChosen(FromBag(w, 9)));
  SceneObject* back = w->fh_item_list->GetChild(1);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(LabelOf(back->FindChild("text")), "40");
  EXPECT_EQ(CostText(w, 0), "10");
  ASSERT_TRUE(ui().Tap(w->appraisal_btn.get()));
  ASSERT_TRUE(Pump([&] { return w->ResultShown(); }));
  EXPECT_EQ(Sent(30054), 1);
  EXPECT_EQ(RewardShown(), (std::vector<engine::testing::RewardCell>{{"1", "40"}, {"700", "2"}}));
}

// Each menu's rule button shows its own rule text, without the cover; the
// training's information button its tip.
TEST_F(AppraisalTest, TheRuleButtonShowsEachMenusRuleTextWithoutTheCover) {
  const std::tuple<Menu, const char*, const char*> cases[] = {{Menu::Appraisal, "TipPanel_Little", "-1004499"},
                                                              {Menu::Train, "TipPanel_Little", "-1004511"},
                                                              {Menu::PetReborn, "TipPanel_Large", "-1004321"}};
  for (const auto& [menu, asset, id] : cases) {
    SCOPED_TRACE(id);
    Appraisal* w = Open(menu);
    ASSERT_NE(w, nullptr);
    const Opened shown = TapRule(w->_rule_btn.get(), id);
    EXPECT_EQ(shown.asset, asset);
    EXPECT_EQ(shown.text, std::string("text ") + id);
    EXPECT_FALSE(shown.cover);
    // Training explains itself in the tip bubble, without the cover.
    if (menu == Menu::Train) {
      const Opened tip = TapTip(w->info_btn.get(), "-300659");
      EXPECT_EQ(tip.text, "text -300659");
      EXPECT_FALSE(tip.cover);
    }
    w->Close();
    StepUntil([&] { return manager().GetWindow("WinPetAppraisal") == nullptr; });
  }
}

}  // namespace rostertest
