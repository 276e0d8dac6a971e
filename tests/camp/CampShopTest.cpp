// [camp][windows] The camp-point pets on the sample "CampConvertMain" and
// "Camp_exhange_buy": the hall's three shop entries, the camp the list
// shows, the prestige locks, the buy dialog's count rules, and the purchase
// against the balance (the request on the wire, or the shortage box).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CampMemberFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "family/FamilyParts.h"
#include "camp/RegisterCamp.h"
#include "camp/WinCampConvert.h"
#include "camp/WinCampMain.h"
#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/CampScript.h"
#include "model/Camp.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/PbID.h"
#include "protocol/ids/CampIds.h"
#include "support/UiDriver.h"
#include "tables/BundleTableSource.h"
#include "tables/CampTables.h"
#include "tables/ConfigManager.h"
#include "tables/PetTables.h"
#include "tables/RewardTables.h"
#include "boot/loader/BundleLoader.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using fixtures::CampScript;

// Each test starts logged in as role A, a member of camp 1 holding 1200 prestige and 300 points.
// It opens windows through the manager, waits until they exist, and then taps nodes or calls
// handlers and reads the labels back. Tests that need another balance or prestige write it
// straight into Model::User::Me.
class CampShopTest : public camptest::CampMemberFixture {
 protected:
  void SetUp() override {
    CampMemberFixture::SetUp();
    // A fatal assertion in the base set-up only returns from that function, so without this check
    // the tables and the login would run on a half-made fixture.
    if (HasFatalFailure()) return;
    LoadSample<Config::CampBaseData, Config::CampData, Config::Campexchange_value, Config::Game_Reward, Config::PetData>();
    ASSERT_NO_FATAL_FAILURE(EnterAs(Member()));
  }
  // Waits for a window of this name that is also a W; the cast gives null for another type, which
  // counts as not there yet. When the wait runs out the result is null, so callers assert on it.
  // The three extra frames let a found window settle.
  template <class W>
  W* Await(const char* name) {
    W* win = nullptr;
    Pump([&] { return (win = dynamic_cast<W*>(manager().GetWindow(name))) != nullptr; });
    StepFrames(3);
    return win;
  }
  // The id is passed as int32_t because std::any keeps the exact type it was given.
  WinCampConverMain* OpenList(int32_t campId) {
    manager()
        .CreateWindow(BundlePath::camp_ui, MainWinFile::CampConvertMain, WinCampConverMain::kClassName)
        ->SetParam(std::any(campId))
        .SetShowCoverBack(false)
        .Open();
    return Await<WinCampConverMain>(WinCampConverMain::kClassName);
  }
  // The buy dialog of an offer, through its row's tap.
  WinCampExchangeBuy* OpenBuy(int32_t offerId) {
    // The row is found through the tables: the offer names a reward, and that reward's first entry
    // holds the pet id after which the row is named. The offer must exist in the loaded table and
    // be unlocked at the current prestige, since a locked row opens no dialog and the wait then
    // ends in null.
    WinCampConverMain* list = OpenList(1);
    if (!list) return nullptr;
    auto offer = Config::Campexchange_value::GetCampExchange(offerId);
    auto reward = Config::Game_Reward::GetGameReward(offer->reward);
    if (!Tap(list->gameObject()->Find(Row(reward->props_id[0][1])))) return nullptr;
    return Await<WinCampExchangeBuy>(WinCampExchangeBuy::kClassName);
  }
  static std::string Row(int64_t pet) { return "Panel/list/Scroll View/Viewport/Content/" + std::to_string(pet); }
  static std::string Label(MainWin* win, const std::string& path) {
    engine::SceneObject* node = win->gameObject()->Find(path);
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    // A missing node or text gives a marker, so a comparison fails with a readable value.
    return text ? text->text() : "<none>";
  }
  bool Tap(engine::SceneObject* node) { return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(node); }
  bool Tap(MainWin* win, const std::string& path) { return Tap(win->gameObject()->Find(path)); }
  bool Shown(MainWin* win, const std::string& path) {
    engine::SceneObject* node = win->gameObject()->Find(path);
    // activeInHierarchy also takes hidden parents into account. A missing node counts as not
    // shown.
    return node && node->activeInHierarchy();
  }
};

TEST_F(CampShopTest, TheHallsShopEntriesNameTheirWindowsAndTheFirstOpensTheCampsPets) {
  manager()
      .CreateWindow(BundlePath::camp_ui, MainWinFile::CampMain, WinCampMain::kClassName)
      ->SetShowCoverBack(true)
      .Open();
  WinCampMain* hall = Await<WinCampMain>(WinCampMain::kClassName);
  ASSERT_NE(hall, nullptr);
  ASSERT_TRUE(Tap(hall, "Panel/mid/left/Button3"));
  StepFrames(2);
  // Text ids, looked up through the same text table for the comparison, in the order of the hall's
  // shop cells.
  const char* names[] = {"-1005866", "-921200", "-1005867"};
  const char* descs[] = {"-1005684", "-1005685", "-1005686"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    engine::SceneObject* cell = hall->shops[i].get();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Find("name")->GetComponent<engine::Text>()->text(), familyparts::TextOfId(names[i]));
    EXPECT_EQ(cell->Find("desc")->GetComponent<engine::Text>()->text(), familyparts::TextOfId(descs[i]));
  }
  ASSERT_TRUE(Tap(hall->shops[0]->Find("btn")));
  WinCampConverMain* list = Await<WinCampConverMain>(WinCampConverMain::kClassName);
  ASSERT_NE(list, nullptr);
  // The hall passes on the member's own camp, and the balance is the 300 points of the fixture's
  // record.
  EXPECT_EQ(list->Campid, 1);
  EXPECT_EQ(Label(list, "Panel/bottom/balance"), "300");
}

TEST_F(CampShopTest, ACampIdOfOneOrLessListsCampOneAndLocksFollowThePrestige) {
  // Zero, the first valid id and a negative one must all end at camp 1.
  for (int32_t id : {0, 1, -3}) {
    SCOPED_TRACE(id);
    WinCampConverMain* list = OpenList(id);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Campid, 1);
    // Camp 1's pets in ascending reward order, behind the hidden template.
    EXPECT_EQ(ChildNames(list->gameObject()->Find("Panel/list/Scroll View/Viewport/Content")),
              (std::vector<std::string>{"item", "13080001", "13080021", "13080011"}));
    // Await finds windows by name alone, so a list still open could be taken for the next one.
    list->Close();
    StepFrames(2);
  }
  // Prestige 1200 is level 2: offers of levels 1 and 2 are free, level 3's is locked.
  WinCampConverMain* list = OpenList(1);
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(Shown(list, Row(13080001) + "/lock"));
  EXPECT_FALSE(Shown(list, Row(13080021) + "/lock"));
  ASSERT_TRUE(Shown(list, Row(13080011) + "/lock"));
  // This row serves twice: its name is part of the lock's label, and its lowest prestige is the
  // boundary tested at the end.
  auto third = Config::CampData::GetCampData(3);
  EXPECT_EQ(Label(list, Row(13080011) + "/lock"), familyparts::TextOfId("-200094") + third->prestige_name);
  // The discount badge only where the offer has one.
  EXPECT_TRUE(Shown(list, Row(13080021) + "/discount"));
  EXPECT_FALSE(Shown(list, Row(13080001) + "/discount"));
  EXPECT_EQ(Label(list, Row(13080021) + "/price"), "250");
  // A locked row tells its level and opens nothing.
  ASSERT_TRUE(Tap(list, Row(13080011)));
  // Gives a dialog time to appear, so that its absence means something.
  StepFrames(3);
  EXPECT_EQ(manager().GetWindow(WinCampExchangeBuy::kClassName), nullptr);
  // The list is closed and opened anew, so that its rows are made under the changed prestige.
  list->Close();
  StepFrames(2);
  // Exactly the level's first prestige is free.
  Model::User::Me->m_CampData->PrestigueData->Prestigue = third->prestige_min;
  list = OpenList(1);
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(Shown(list, Row(13080011) + "/lock"));
  ASSERT_TRUE(Tap(list, Row(13080011)));
  EXPECT_NE(Await<WinCampExchangeBuy>(WinCampExchangeBuy::kClassName), nullptr);
}

// A row's pictures are there as soon as the row is: loaded as it is made.
TEST_F(CampShopTest, ARowsPicturesAreLoadedAsTheRowIsMade) {
  manager()
      .CreateWindow(BundlePath::camp_ui, MainWinFile::CampConvertMain, WinCampConverMain::kClassName)
      ->SetParam(std::any(int32_t{1}))
      .SetShowCoverBack(false)
      .Open();
  engine::SceneObject* row = nullptr;
  // Stops at the first sight of the row. Await would step three more frames, in which a picture
  // loaded late could still arrive and hide the difference.
  ASSERT_TRUE(Pump([&] {
    MainWin* list = manager().GetWindow(WinCampConverMain::kClassName);
    return list && (row = list->gameObject()->Find(Row(13080001))) != nullptr;
  }));
  // An empty name stands for a missing image or sprite and matches neither expected name.
  auto sprite = [&](const char* part) {
    auto* image = row->Find(part)->GetComponent<engine::Image>();
    return image && image->sprite() ? image->sprite()->name() : std::string();
  };
  auto pet = Config::PetData::GetPetData(13080001);
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(sprite("quality"), "p_" + std::to_string(pet->pet_quality));
  EXPECT_EQ(sprite("quality/icon"), "13080001");
}

TEST_F(CampShopTest, TheCountStaysWithinTheOffersLimit) {
  struct Case {
    int32_t offer;
    int plusTaps;
    std::string afterPlus;
    std::string afterMax;
  };
  // Offer 4 takes one at a time, offer 5 has no limit of its own (99), offer 6 five.
  const Case cases[] = {{4, 3, "1/1", "1/1"}, {5, 2, "3/99", "99/99"}, {6, 7, "5/5", "5/5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offer);
    // High enough to unlock the rows of all three offers; a locked one would open no dialog.
    Model::User::Me->m_CampData->PrestigueData->Prestigue = 7000;
    WinCampExchangeBuy* buy = OpenBuy(c.offer);
    ASSERT_NE(buy, nullptr);
    // The dialog starts at a count of 1, and the limit is the part after the slash: "99/99" gives
    // "1/99" here.
    EXPECT_EQ(Label(buy, "Panel/count/label"), "1/" + c.afterMax.substr(c.afterMax.find('/') + 1));
    EXPECT_FALSE(Shown(buy, "Panel/countpanel"));
    // Minus at 1 keeps 1 and still shows the count panel.
    ASSERT_TRUE(Tap(buy, "Panel/count/minus"));
    EXPECT_EQ(Label(buy, "Panel/countpanel/Text"), "1");
    EXPECT_TRUE(Shown(buy, "Panel/countpanel"));
    // Counting starts from 1, so offer 5 reaches 3 after two calls, while offer 6 would reach 8
    // after seven and is held at 5.
    for (int i = 0; i < c.plusTaps; ++i) buy->OnClickAddCount();
    EXPECT_EQ(Label(buy, "Panel/count/label"), c.afterPlus);
    buy->OcClickMaximum();
    EXPECT_EQ(Label(buy, "Panel/count/label"), c.afterMax);
    // One more step at the maximum must change nothing.
    buy->OnClickAddCount();
    EXPECT_EQ(Label(buy, "Panel/count/label"), c.afterMax);
    const int64_t bought = std::stoll(c.afterMax.substr(0, c.afterMax.find('/')));
    EXPECT_EQ(Label(buy, "Panel/countpanel/Text"), std::to_string(bought));
    // The price shown is for the whole count, the unit cost times the number bought, not for one
    // pet.
    EXPECT_EQ(Label(buy, "Panel/price/Text"),
              std::to_string(bought * Config::Campexchange_value::GetCampExchange(c.offer)->consume[0][2]));
    // Both windows go, because the next round's OpenBuy opens its own list and looks both up by
    // name.
    buy->Close();
    manager().GetWindow(WinCampConverMain::kClassName)->Close();
    StepFrames(3);
  }
}

TEST_F(CampShopTest, ExactPointsBuyAndOnePointShortAsksToSellPets) {
  WinCampExchangeBuy* buy = OpenBuy(5);
  ASSERT_NE(buy, nullptr);
  // Raises the count from 1 to 2, which costs 500. The member holds only 300 points, so the
  // balance does not limit the count; it matters when buying.
  buy->OnClickAddCount();
  ASSERT_EQ(buy->currCost, 500);
  // One point short: the box, no request, the dialog stays.
  Model::User::Me->CampIntegral = 499;
  ASSERT_TRUE(Tap(buy, "Panel/buy"));
  StepFrames(3);
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_NE(manager().GetWindow(WinCampExchangeBuy::kClassName), nullptr);
  // Cancelling must leave the buy dialog usable, as the second purchase taps the same one.
  for (MessageBox* box : Boxes()) box->OnClickCancel();
  StepFrames(2);
  // Exactly the cost: 220017 with the offer and the count, and the dialog closes.
  Model::User::Me->CampIntegral = 500;
  ASSERT_TRUE(Tap(buy, "Panel/buy"));
  const uint32_t id = PbID::ToUInt(PbID::Message::CampPetExchange);
  ASSERT_TRUE(Pump([&] {
    for (const auto& p : server_->Received(ClientType::Game))
      if (p.id == id) return true;
    return false;
  }));
  std::vector<std::vector<uint8_t>> bodies;
  for (const auto& p : server_->Received(ClientType::Game))
    if (p.id == id) bodies.emplace_back(p.body.begin(), p.body.end());
  // One request in the whole test also proves that the attempt with 499 points sent none.
  ASSERT_EQ(bodies.size(), 1u);
  // Compared as raw protobuf bytes, so the field numbers are checked too: 0x08 and 0x10 are the
  // tags of varint fields 1 and 2, carrying offer 5 and count 2.
  EXPECT_EQ(bodies[0], (std::vector<uint8_t>{0x08, 0x05, 0x10, 0x02}));
  EXPECT_EQ(manager().GetWindow(WinCampExchangeBuy::kClassName), nullptr);
}

}  // namespace
