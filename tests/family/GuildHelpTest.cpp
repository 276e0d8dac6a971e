// [family][help] The family help window on the sample templates: the own
// page's requests and slots by level and the day's completions, the others'
// page without fully helped requests, the buttons' requests and refusals;
// and the pet chooser's candidates, pages and confirmation.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "support/WindowProbes.h"
#include "FamilyFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "family/FamilyParts.h"
#include "family/WinGuildHelp.h"
#include "model/Pet.h"
#include "model/User.h"
#include "protocol/family/family_activity.pb.h"
#include "protocol/family/family_records.pb.h"
#include "protocol/ids/FamilyIds.h"
#include "support/UiDriver.h"
#include "tables/FamilyTables.h"
#include "tables/ItemTables.h"
#include "protocol/pet/pet_records.pb.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/WindowTip.h"

namespace familytest {
namespace {

namespace M = PbID::Message;

// Used by the requests, the item row and the player's pets alike; the item row has to carry this
// id for a request's pet to be found in the table.
constexpr int32_t kPetItem = 9700001;  // the requests' pet, shown as an item

// Makes one help request that has received got of need helps. The last argument goes into the
// status, which on the others' page turns the row's button from "identify" to "helped".
Pb::Family_Help_Record Request(int64_t id, int32_t got, int32_t need, bool helped = false) {
  Pb::Family_Help_Record r;
  r.set_protoid(kPetItem);
  r.set_helpid(id);
  r.set_name("M" + std::to_string(id));
  r.set_level(12);
  r.set_helpnum(got);
  r.set_needhelpnum(need);
  r.set_status(helped);
  return r;
}

// Fills the level and item tables and the pet bag. The help tests then deliver a record with
// Record before they open the window with OpenHelp.
class GuildHelpTest : public FamilyFixture {
 protected:
  void SetUp() override {
    FamilyFixture::SetUp();
    // A failed ASSERT in the base set-up only leaves that function, so without this check the code
    // below would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    Join(1);
    auto item = std::make_shared<Config::PropData>();
    item->prop_id = kPetItem;
    item->prop_quality = 3;
    item->prop_icon = "ball_common";
    Config::PropData::PropConfigDic.Set(kPetItem, item);
    // The player's pets: two, the second already identified.
    for (int32_t id : {701, 702}) {
      Pb::Pet pet;
      pet.set_id(id);
      pet.set_protoid(kPetItem);
      auto made = std::make_shared<Model::Pet>(pet, false, false, false);
      // Only 702 is marked as identified, so of these two pets 701 alone can be offered by the
      // chooser.
      made->isIndentify = id == 702;
      Model::User::Me->AddPet(made, false);
    }
    // Level 3 allows five requests a day and three helps; level 4 seven.
    for (auto [lv, requests, helps] : {std::tuple{3, 5, 3}, std::tuple{4, 7, 4}}) {
      // Level 4 is the last row on purpose of the tests: a family at level 3 has a next level to
      // show locked slots for, one at level 4 has none.
      auto row = std::make_shared<Config::FamilyLvl>();
      row->family_lv = lv;
      row->Help_Number = requests;
      row->Help_Other = helps;
      Config::FamilyLvl::FamilyLvlConfigDic.Set(lv, row);
    }
  }
  void TearDown() override {
    // The table is static and outlives the fixture, so rows left in it would reach the next test.
    Config::FamilyLvl::FamilyLvlConfigDic.Clear();
    FamilyFixture::TearDown();
  }
  // The help record as the hall's request brings it.
  void Record(int32_t level, int32_t completed, int32_t helpsGiven) {
    // The own page gets one open request (11, at 1 of 3) and one full one (12, at 3 of 3). The
    // others' page gets an open one, a full one and one the player has already helped.
    Pb::Family_Help_Page_Response page;
    page.set_flevel(level);
    page.set_comcount(completed);
    page.set_helpnum(helpsGiven);
    *page.mutable_myself()->add_myself() = Request(11, 1, 3);
    *page.mutable_myself()->add_myself() = Request(12, 3, 3);
    *page.mutable_others()->add_others() = Request(21, 1, 3);
    *page.mutable_others()->add_others() = Request(22, 3, 3);  // fully helped: not listed
    *page.mutable_others()->add_others() = Request(23, 2, 3, true);
    // An ASSERT inside a helper ends only the helper, which is why the tests wrap their calls to
    // Record in ASSERT_NO_FATAL_FAILURE.
    ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyHelpPage, page));
  }
  // Opens a window by its file and class name and waits until the manager has it. The result is
  // null if the window never appears or is of another type, so each test asserts it before use.
  template <class W>
  W* Open(const char* file, const char* type, std::any param) {
    manager().CreateWindow("guild_ui", file, type)->SetShowCoverBack(false).SetParam(std::move(param)).Open();
    MainWin* win = nullptr;
    Pump([&] { return (win = manager().GetWindow(type)) != nullptr; });
    Step();
    return dynamic_cast<W*>(win);
  }
  // The parameter is a list in fixed order: the close chain, then the page as an int, 0 for the
  // own requests and 1 for the others'.
  WinGuildHelpMain* OpenHelp(int page) {
    return Open<WinGuildHelpMain>("guild_help_main", WinGuildHelpMain::kClassName,
                                  std::vector<std::any>{chain, page});
  }
  bool Tap(engine::SceneObject* object) { return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(object); }
  // Starts at child 1, since child 0 of the list is not one of the rows. The tests call this again
  // after a change instead of keeping old row pointers.
  static std::vector<engine::SceneObject*> Rows(MainWin* win) {
    std::vector<engine::SceneObject*> rows;
    engine::SceneObject* list = win->gameObject()->Find("bg/list");
    for (int i = 1; i < list->childCount(); ++i) rows.push_back(list->GetChild(i));
    return rows;
  }
  static bool Shown(engine::SceneObject* row, const char* path) {
    engine::SceneObject* node = row->Find(path);
    // Asks for the state in the hierarchy: a button that is active itself but lies under a hidden
    // "request" or "slot" group does not count as shown.
    return node && node->activeInHierarchy();
  }
  static std::string TextOf(engine::SceneObject* node) {
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  // The row's face: the button shown.
  static std::string Face(engine::SceneObject* row) {
    // The first visible path wins and only the part after the slash is returned, so "slot/locked"
    // becomes "locked".
    for (const char* path : {"request/cancel", "request/collect", "request/identify", "request/helped", "slot/apply",
                             "slot/done", "slot/locked"})
      if (Shown(row, path)) return std::string(path).substr(std::string(path).find('/') + 1);
    return "none";
  }

  static std::vector<std::string> Tips() { return engine::testing::TipTexts(); }
  static void ClearTips() { WindowManager::Instance()->_winTips.clear(); }

  // A new chain for each test, as the fixture is built anew. An opened window adds its own closing
  // to it.
  CloseChain chain = std::make_shared<FamilyCloseChain>();
};

TEST_F(GuildHelpTest, TheOwnPageHoldsTheRequestsThenApplyDoneAndLockedSlots) {
  // Level 3 with one request completed today and no help given.
  ASSERT_NO_FATAL_FAILURE(Record(3, 1, 0));
  WinGuildHelpMain* help = OpenHelp(0);
  ASSERT_NE(help, nullptr);
  // Level 4's seven rows: two requests, apply below 5 - 1, done below 5, then
  // locked until the next level.
  std::vector<std::string> faces;
  for (engine::SceneObject* row : Rows(help)) faces.push_back(Face(row));
  // By index: 0 and 1 are the requests, 2 and 3 are below 5 - 1 = 4 and can be applied for, 4 is
  // used up by the completion, and 5 and 6 exist only from level 4 on.
  EXPECT_EQ(faces, (std::vector<std::string>{"cancel", "collect", "apply", "apply", "done", "locked", "locked"}));
  // The number received is red while helps are lacking and blue once the request is full.
  EXPECT_EQ(TextOf(Rows(help)[0]->Find("request/count")), "<color=#ff0000>1</color>/3");
  EXPECT_EQ(TextOf(Rows(help)[1]->Find("request/count")), "<color=#00a8ff>3</color>/3");
  // A locked slot names the level that opens it, which is the next one, 4.
  EXPECT_EQ(TextOf(Rows(help)[5]->Find("slot/locked/Text")), Localization::StrFormat("-1004899", 4));
  // Three helps allowed at level 3 less none given leaves 3.
  EXPECT_EQ(TextOf(help->gameObject()->Find("bg/count")), Localization::StrFormat("-1004882", 3));
  EXPECT_EQ(chain->size(), 1u);

  // Collect sends the request's id.
  ASSERT_TRUE(Tap(Rows(help)[1]->Find("request/collect")));
  ASSERT_TRUE(Pump([&] { return Sent(M::FamilyHelpReceive) == 1; }));
  // At the highest level (no row above) only the level's own rows, no locked one.
  Pb::Family_HelpAll_Change_Notify pushed;
  *pushed.mutable_resp() = *family().family_Help_Page_Response;
  // The push is a copy of the stored record with a new level and no completions. Level 4 then
  // gives seven rows: the two requests and five slots.
  pushed.mutable_resp()->set_flevel(4);
  pushed.mutable_resp()->set_comcount(0);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FamilyHelpPageChangeNotify, pushed));
  Step();
  // Without this the faces of the first reading would be counted again, making 14.
  faces.clear();
  for (engine::SceneObject* row : Rows(help)) faces.push_back(Face(row));
  EXPECT_EQ(faces.size(), 7u);
  EXPECT_EQ(std::count(faces.begin(), faces.end(), "locked"), 0);
  // Closes the window through the shared chain and not through a button of its own.
  chain->Invoke();
  ASSERT_TRUE(Pump([&] { return manager().GetWindow(WinGuildHelpMain::kClassName) == nullptr; }));
}

TEST_F(GuildHelpTest, TheOthersPageDropsFullyHelpedRequestsAndIdentifyNeedsHelpsLeft) {
  ASSERT_NO_FATAL_FAILURE(Record(3, 0, 3));  // all three helps given today
  WinGuildHelpMain* help = OpenHelp(1);
  ASSERT_NE(help, nullptr);
  // Three requests were delivered, and 22 with 3 of 3 is dropped, which leaves 21 and 23.
  ASSERT_EQ(Rows(help).size(), 2u);
  EXPECT_EQ(Face(Rows(help)[0]), "identify");
  EXPECT_EQ(Face(Rows(help)[1]), "helped");
  // The full request is gone from the stored record as well, not merely left out of the display.
  EXPECT_EQ(family().family_Help_Page_Response->others().others_size(), 2);
  // Removes earlier tips, so that the last one can only come from this tap.
  ClearTips();
  ASSERT_TRUE(Tap(Rows(help)[0]->Find("request/identify")));
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_EQ(Tips().back(), familyparts::TextOfId("-1004898"));
  // A count of zero proves something only after a request would have had time to arrive.
  Settle();
  EXPECT_EQ(Sent(M::FamilyHelpIdentify), 0u);
  // The own tab switches the page.
  ASSERT_TRUE(Tap(help->gameObject()->Find("bg/menu/me")));
  EXPECT_EQ(help->menuType, WinGuildHelpMain::MenuType::ME);
  EXPECT_TRUE(help->gameObject()->Find("bg/menu/me/yes")->activeSelf());
  EXPECT_FALSE(help->gameObject()->Find("bg/menu/other/yes")->activeSelf());
}

// A family level the table lacks leaves no helps for the day, not a
// negative count.
TEST_F(GuildHelpTest, ALevelWithoutItsRowLeavesNoHelps) {
  // SetUp makes no row for level 9, so 0 helps are allowed while 2 are given; the difference of -2
  // must be shown as 0.
  ASSERT_NO_FATAL_FAILURE(Record(9, 0, 2));
  WinGuildHelpMain* help = OpenHelp(1);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(TextOf(help->gameObject()->Find("bg/count")), Localization::StrFormat("-1004882", 0));
}

TEST_F(GuildHelpTest, TheChooserOffersPetsNotYetIdentifiedAndConfirmSendsTheChosenOne) {
  Model::User& me = *Model::User::Me;
  std::vector<int64_t> candidates;
  // Works out the expected pets by the chooser's rule: still in the bag, not identified and not
  // already in a family help. Reading the bag keeps this right whatever other pets it holds.
  for (int64_t id : me.PetBagList())
    if (Model::Pet* pet = me.GetPet(id); pet && !pet->isIndentify && !pet->family_help_status) candidates.push_back(id);
  int32_t chosen = 0;
  // Writes the chosen id into the local variable; a value still 0 at the end means the callback
  // was not called.
  WinGuildHelpChoosePet::ChoosePet choose = [&chosen](int32_t id) { chosen = id; };
  // Here the callback comes first and the chain second, unlike the help window's parameter, where
  // the chain is first.
  auto* chooser = Open<WinGuildHelpChoosePet>("guild_help_choose_pet", WinGuildHelpChoosePet::kClassName,
                                              std::vector<std::any>{choose, chain});
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->filterUnBattlePets, candidates);
  EXPECT_EQ(TextOf(chooser->gameObject()->Find("bg/page")), "1/1");
  EXPECT_FALSE(chooser->gameObject()->Find("bg/dots")->activeSelf());
  EXPECT_FALSE(chooser->gameObject()->Find("bg/prev")->activeSelf());
  ASSERT_TRUE(Tap(chooser->gameObject()->Find("bg/confirm")));
  // Confirming with nothing to choose shows a tip and leaves the callback uncalled; with a
  // candidate it passes on the pet's id and closes the window.
  if (candidates.empty()) {
    ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
    EXPECT_EQ(Tips().back(), familyparts::TextOfId("-300508"));
    EXPECT_EQ(chosen, 0);
  } else {
    // The first pet of the page was chosen.
    EXPECT_EQ(chosen, candidates.front());
    ASSERT_TRUE(Pump([&] { return manager().GetWindow(WinGuildHelpChoosePet::kClassName) == nullptr; }));
  }
}

// A page holds 18 pets, so 19 candidates give a full first page and a second page with a single
// pet.
TEST_F(GuildHelpTest, NineteenCandidatesMakeTwoPagesAndTheSecondSelectsItsPet) {
  // Nothing is confirmed in this test, so an empty callback will do.
  auto* chooser = Open<WinGuildHelpChoosePet>("guild_help_choose_pet", WinGuildHelpChoosePet::kClassName,
                                              std::vector<std::any>{WinGuildHelpChoosePet::ChoosePet{}, chain});
  ASSERT_NE(chooser, nullptr);
  Model::User& me = *Model::User::Me;
  ASSERT_FALSE(me.PetBagList().empty());
  // The same pet nineteen times over: the pages count candidates.
  chooser->filterUnBattlePets.assign(19, me.PetBagList().front());
  // The list was replaced directly, so the page count and cells must be worked out again before
  // they are checked.
  chooser->InitPetBag();
  EXPECT_EQ(chooser->pet_bag_page_max, 2);
  EXPECT_TRUE(chooser->gameObject()->Find("bg/dots")->activeSelf());
  EXPECT_TRUE(chooser->gameObject()->Find("bg/next")->activeSelf());
  ASSERT_TRUE(Tap(chooser->gameObject()->Find("bg/next")));
  // The index counts from 0 while the label counts from 1, so index 1 reads "2/2".
  EXPECT_EQ(chooser->pet_bag_page_index, 1);
  EXPECT_EQ(TextOf(chooser->gameObject()->Find("bg/page")), "2/2");
  int shown = 0;
  engine::SceneObject* grid = chooser->gameObject()->Find("bg/grid");
  // Cells without a pet are hidden and not removed, so active cells are counted, again from child
  // 1. Here 19 - 18 = 1 is left.
  for (int i = 1; i < grid->childCount(); ++i) shown += grid->GetChild(i)->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  // Changing the page moves the selection to the new page's first cell.
  EXPECT_EQ(chooser->selectedCell.get(), grid->GetChild(1));
  // Next from the last page goes round to the first.
  EXPECT_FALSE(chooser->gameObject()->Find("bg/next")->activeSelf());
  EXPECT_TRUE(chooser->gameObject()->Find("bg/prev")->activeSelf());
}

}  // namespace
}  // namespace familytest
