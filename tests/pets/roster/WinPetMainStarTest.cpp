// [pets][roster][WinPetMainStar] The star-up page in the pet window on the
// sample package against the fake game server: star-up below star 10,
// break-through at 10, the rows that may be missing, and the item-source
// window of a heterochrome pet.
#include <gmock/gmock.h>

#include "PetShowTestSupport.h"
#include "engine/core/SceneObject.h"
#include "home/WinGetWay.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetItemInfo.h"
#include "pets/roster/WinPetMainStar.h"
#include "protocol/pet/pet.pb.h"
#include "support/UiDriver.h"
#include "tables/PetEvoTables.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using engine::SceneObject;
using ::testing::ElementsAre;

// Each test opens the star page, then edits the config tables or the shown pet in memory and calls
// InitPetStarData to redraw before it reads the widgets. Clicks are checked by what the fake
// server received.
class WinPetMainStarTest : public rostertest::PetShowTest {
 protected:
  // Star rows of kind 1 (base 1000) for stage 0, stars 0..9, and its breach row.
  void SetUp() override {
    // The where-to-get window, as the client registers it.
    WinGetWay::Register();
    PetShowTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // rows below would be written on a half-built fixture.
    if (HasFatalFailure()) return;
    // A row's id is the base plus the star, so star 3 reads row 1003.
    for (int star = 0; star < 10; ++star) Star(1000 + star);
    Breach(1000);
  }
  static void Star(int64_t id, bool withCost = true) {
    auto row = std::make_shared<Config::PetStarup>();
    row->starup_id = static_cast<int32_t>(id);
    // The last number is the amount. Zero is met by whatever the player holds, so the click goes
    // through to the server.
    if (withCost) row->starup_consume = {{1, 1, 0}};
    Config::PetStarup::PetStarupConfigDic.Set(id, row);
  }
  static void Breach(int64_t id) {
    auto row = std::make_shared<Config::StarupBreach>();
    row->breach_id = static_cast<int32_t>(id);
    row->breach_string = "note";
    row->breach_consume = {{1, 1, 0}};
    Config::StarupBreach::StarupBreachConfigDic.Set(id, row);
  }
  // Opens the pet window on its star menu and waits twice, first for the window and then for the
  // page inside it. The waits use EXPECT because ASSERT cannot be used in a function that returns
  // a value, so callers must check the result for null.
  WinPetMainStar* OpenPage() {
    Model::User::Me->GetPet(5)->isBaby = true;  // a wild pet has no star page
    auto hub = manager().CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet);
    hub->SetParam(std::vector<std::any>{WinPet::PET_MENU::btn_star, 0, 0, 0});
    hub->Open();
    EXPECT_TRUE(StepUntil([&] { return WinPet::Find() != nullptr; }));
    EXPECT_TRUE(StepUntil([&] { return WinPet::Find()->GetWinPlug<WinPetMainStar>() != nullptr; }, 300));
    StepWithIo(3);
    return WinPet::Find()->GetWinPlug<WinPetMainStar>();
  }
  // Usable only while the pet window is open with a pet shown. It returns the live pet, so a write
  // here is what the next redraw sees.
  Model::Pet& Shown() { return *WinPet::Find()->GetCurrShowPet(); }
  // Keeps just the star-up (30011) and break-through (30012) requests in order of arrival, so
  // other traffic cannot upset the checks and back() is the newest.
  std::vector<uint32_t> Sent() {
    std::vector<uint32_t> ids;
    for (const auto& p : server_->Received(ClientType::Game))
      if (p.id == 30011 || p.id == 30012) ids.push_back(p.id);
    return ids;
  }
  template <class M>
  M Last(uint32_t id) {
    // Parsing clears the message first, so each match replaces the one before and the last one
    // stays. With no match the result is an empty message, so wait for the send before reading it.
    M msg;
    for (const auto& p : server_->Received(ClientType::Game))
      if (p.id == id) msg.ParseFromArray(p.body.data(), static_cast<int>(p.body.size()));
    return msg;
  }
};

TEST_F(WinPetMainStarTest, BelowTenTheStarRisesByOneAtTenThePetBreaksThrough) {
  WinPetMainStar* page = OpenPage();
  ASSERT_NE(page, nullptr);
  rostertest::ExpectNoClickKind({page->_rule_star_btn.get(), page->star_btns[0].get(), page->star_btns[1].get()});
  struct Case {
    int star;
    bool breakThrough;
    uint32_t sends;
  };
  // Stars 0 and 9 are the two ends of the star-up range, and 10 is the first value that switches
  // to break-through.
  for (const Case& c : {Case{0, false, 30011}, Case{9, false, 30011}, Case{10, true, 30012}}) {
    SCOPED_TRACE(c.star);
    Shown().StarLv = c.star;
    page->InitPetStarData();
    EXPECT_EQ(page->star_btns[0]->activeSelf(), c.breakThrough);
    EXPECT_EQ(page->star_btns[1]->activeSelf(), !c.breakThrough);
    EXPECT_TRUE(page->star_pet_item_new->activeSelf());
    EXPECT_EQ(LabelOf(page->star_starup_breach_info_text.get()), "note");
    // Button 0 is break-through and button 1 is star-up. The handler is called directly with the
    // one this star shows.
    page->OnStarClick(page->star_btns[c.breakThrough ? 0 : 1].get());
    ASSERT_TRUE(Pump([&] { return !Sent().empty() && Sent().back() == c.sends; }));
  }
  EXPECT_EQ(Last<Pb::Pet_UpgradeStage>(30012).id(), Shown().Id);
  // A value's button opens its property tip.
  ASSERT_TRUE(ui().Tap(page->gameObject()->Find("bg/menu1/1/item2/btn")));
  EXPECT_TRUE(StepUntil([&] { return manager().GetWindow("WinPetPropertyTip") != nullptr; }));
}

TEST_F(WinPetMainStarTest, MissingRowsHideTheCellOrTheButtonAndABreachWithoutRowsGoesWithoutCostPets) {
  WinPetMainStar* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Config::StarupBreach::StarupBreachConfigDic.Clear();
  Shown().StarLv = 10;
  page->InitPetStarData();
  EXPECT_FALSE(page->star_pet_item_new->activeSelf());
  EXPECT_FALSE(page->star_pet_item_jiantou->activeSelf());
  EXPECT_EQ(LabelOf(page->star_starup_breach_info_text.get()), "");
  EXPECT_TRUE(page->star_btns[0]->activeSelf());
  page->OnStarClick(page->star_btns[0].get());
  ASSERT_TRUE(Pump([&] { return !Sent().empty(); }));
  EXPECT_EQ(Last<Pb::Pet_UpgradeStage>(30012).costpetids_size(), 0);

  // No star row (or one without a cost table): no star-up button.
  Shown().StarLv = 3;
  Config::PetStarup::PetStarupConfigDic.Clear();
  page->InitPetStarData();
  EXPECT_FALSE(page->star_btns[1]->activeSelf());
  // The row for star 3 is back but has no cost, which must hide the button just as the missing row
  // did.
  Star(1003, false);
  page->InitPetStarData();
  EXPECT_FALSE(page->star_btns[1]->activeSelf());
}

TEST_F(WinPetMainStarTest, AShortCostTipsAndAPetRowAddsItsChosenPets) {
  WinPetMainStar* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Shown().StarLv = 2;
  Config::PetStarup::GetItem(1002)->starup_consume = {{1, 1, 999999999}};
  page->InitPetStarData();
  // Earlier tips are cleared because the next check expects exactly one.
  manager().CloseAllTips();
  page->OnStarClick(page->star_btns[1].get());
  EXPECT_THAT(TipTexts(), ElementsAre("-300466"));
  // These steps give a wrongly sent request time to reach the server before the list is checked
  // for being empty.
  StepWithIo(3);
  EXPECT_TRUE(Sent().empty());

  // The step's pet rule adds a pet row when it asks for a pet, rule 0 as
  // well as any other; a rule that asks for none adds no row.
  struct Rule {
    int32_t id;
    int32_t num;
    int rows;  // cost rows shown
  };
  for (const Rule& r : {Rule{0, 1, 2}, Rule{7, 1, 2}, Rule{7, 0, 1}}) {
    // Packs both values into one trace number: rule 7 asking for one pet reads 71, and asking for
    // none reads 70.
    SCOPED_TRACE(r.id * 10 + r.num);
    Config::PetConsume::PetConsumeConfigDic.Clear();
    auto rule = std::make_shared<Config::PetConsume>();
    rule->consume_id = r.id;
    rule->consume_num = r.num;
    Config::PetConsume::PetConsumeConfigDic.Set(r.id, rule);
    Config::PetStarup::GetItem(1002)->pet_consume = r.id;
    page->InitPetStarData();
    int shown = 0;
    SceneObject* list = page->star_item_list.get();
    // Child 0 is left out, and only active children count, so a row hidden by a redraw is not
    // taken as shown.
    for (int i = 1; i < list->childCount(); ++i) shown += list->GetChild(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, r.rows);
  }
}

TEST_F(WinPetMainStarTest, AHeterochromePetsItemSourceWindowGetsFourValuesEndingInTenThousand) {
  WinPetMainStar* page = OpenPage();
  ASSERT_NE(page, nullptr);
  for (bool heterochrome : {false, true}) {
    SCOPED_TRACE(heterochrome);
    Shown().isHeterochrome = heterochrome;
    page->InitPetStarData();
    engine::testing::UiDriver ui(runtime(), kFrameSeconds);
    ASSERT_TRUE(ui.Tap(page->star_pet_item_old.get()));
    ASSERT_TRUE(StepUntil([&] { return manager().GetWindow("WinGetWay") != nullptr; }));
    auto* way = dynamic_cast<WinGetWay*>(manager().GetWindow("WinGetWay"));
    ASSERT_NE(way, nullptr);
    if (heterochrome) {
      // The size must be fatal here, since entries 0 and 3 are read next.
      ASSERT_EQ(way->_rewards.size(), 4u);
      EXPECT_EQ(way->_rewards[0], Shown().ProtoId);
      EXPECT_EQ(way->_rewards[3], 10000);
    } else {
      EXPECT_EQ(way->_rewards, std::vector<int32_t>{Shown().ProtoId});
    }
    // Closed before the next round, or its wait would be met at once by this window with the old
    // values.
    manager().CloseWindow(way);
    StepWithIo(2);
  }
}

TEST_F(WinPetMainStarTest, TheRulesButtonShowsTheRuleTextInTheLargePanelWithoutTheCover) {
  WinPetMainStar* page = OpenPage();
  ASSERT_NE(page, nullptr);
  const Opened shown = TapRule(page->_rule_star_btn.get(), "-1004303");
  EXPECT_EQ(shown.asset, "TipPanel_Large");
  // The expected text contains the key itself, so showing another rule's text would fail here.
  EXPECT_EQ(shown.text, "text -1004303");
  EXPECT_FALSE(shown.cover);
}

}  // namespace
