// The give-fashion window from the fashion centre's give button: the
// friends of the fashion's sex by favour, the live filter by name, pinyin
// and initials, the exact search and back, and the gift handed to the buy
// panel.

#include <gtest/gtest.h>

#include "FashionCenterFixture.h"
#include "engine/ui/InputField.h"
#include "look/WinGiveFashion.h"
#include "model/Friend.h"
#include "social/friends/WinInviteFriend.h"

namespace looktest {
namespace {

// Gives the player four friends and opens the gift window through the fashion centre, so the
// fashion and its sex arrive the way they do in play.
class GiveFashionTest : public FashionCenterFixture {
 protected:
  void SetUp() override {
    FashionCenterFixture::SetUp();
    if (HasFatalFailure()) return;
    auto friends = std::make_shared<Model::FriendsData>();
    struct Mate {
      int64_t id;
      const char* name;
      int32_t sex, favor;
    };
    // Favour runs 5, 9, 7 over the ids 1 to 3, so the expected order is 2, 3, 1 and a list left in
    // id order fails. Friend 4 has the same favour as friend 3 but the other sex, so only the sex
    // can keep him out.
    for (const Mate& m : {Mate{1, "林小溪", 2, 5}, Mate{2, "Alice", 2, 9}, Mate{3, "张晓月", 2, 7}, Mate{4, "王大海", 1, 7}}) {
      auto mate = std::make_shared<Model::Friend>();
      mate->id = m.id;
      mate->name = m.name;
      mate->sex = m.sex;
      mate->favor = m.favor;
      friends->friends[m.id] = mate;
    }
    Model::User::Me->m_FriendsData = friends;
  }
  // Opened as the centre's give button opens it, for the girl's sold top.
  WinGiveFashion* OpenFromCentre() {
    // Each step that fails returns null, which the tests assert on before they touch the window.
    WinFashionCenter* centre = OpenCentre();
    if (!centre || !TapTab(centre, 3)) return nullptr;
    if (!Tap(centre->gameObject()->Find("FashionRoot/Right/ShopPanel/ShopBag/PanelFashion/ShizhuangTypeSelect/Sex/Girl")))
      return nullptr;
    // The cell is tapped first because the give button works on the fashion the detail shows.
    if (!TapCell(centre, kBlossomTop) || !TapDetail(centre, "Fashion/Zengsong/Button")) return nullptr;
    WinGiveFashion* win = nullptr;
    // The window loads over several frames, so it is looked up again on each poll and counts as
    // ready only when it has a row.
    Pump([&] { return (win = dynamic_cast<WinGiveFashion*>(manager().GetWindow("WinGiveFashion"))) && !win->Rows().empty(); });
    StepFrames(2);
    return win;
  }
  static std::vector<std::string> ShownNames(WinGiveFashion* win) {
    std::vector<std::string> names;
    // A row that a filter hides can stay in Rows(), so being shown is read from the object's
    // active state.
    for (SelectedFriend* row : win->Rows())
      if (row->gameObject()->activeSelf()) names.push_back(row->friend_->name);
    return names;
  }
  // Setting the field's text is enough to run the live filter; the search button is not involved.
  static void Type(WinGiveFashion* win, const std::string& text) {
    win->gameObject()->Find("bg/mid/right/Search/InputField")->GetComponent<engine::InputField>()->SetText(text);
  }
};

TEST_F(GiveFashionTest, FriendsOfTheFashionsSexByFavourAndTheFilters) {
  WinGiveFashion* win = OpenFromCentre();
  ASSERT_NE(win, nullptr);
  const std::vector<std::string> all{"Alice", "张晓月", "林小溪"};
  EXPECT_EQ(ShownNames(win), all);
  struct Case {
    const char* typed;
    std::vector<std::string> shown;
  };
  // The cases run one after another in the same window, so each filter has to start from the full
  // list and not from the previous result. "xiao" is found in both zhangxiaoyue and linxiaoxi,
  // while "xiaox" fits only the second.
  const Case cases[] = {
      {"xiaox", {"林小溪"}},           // full pinyin
      {"LXX", {"林小溪"}},             // initials, any case
      {"xiao", {"张晓月", "林小溪"}},
      {"Ali", {"Alice"}},              // the name itself
      {"ali", {}},                     // Latin letters keep their case in the pinyin
      {"dahai", {}},                   // the other sex's friend is not listed
      {"", all},
  };
  engine::SceneObject* root = win->gameObject();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(win, c.typed);
    EXPECT_EQ(ShownNames(win), c.shown);
    // The tip stands for an empty result and the back button for any typed text, so a search
    // without a hit shows both.
    EXPECT_EQ(ActiveAt(root, "bg/mid/right/ViewPort/Tip"), c.shown.empty());
    EXPECT_EQ(ActiveAt(root, "bg/mid/right/Search/back"), *c.typed != 0);
  }
}

TEST_F(GiveFashionTest, ExactSearchThenBackRestoresEveryRow) {
  WinGiveFashion* win = OpenFromCentre();
  ASSERT_NE(win, nullptr);
  engine::SceneObject* root = win->gameObject();
  Type(win, "Alice");
  ASSERT_TRUE(Tap(root->Find("bg/mid/right/Search/Chazhao")));
  EXPECT_EQ(ShownNames(win), (std::vector<std::string>{"Alice"}));
  EXPECT_TRUE(ActiveAt(root, "bg/mid/right/Search/back"));
  // The exact search clears the field, and that must not count as typing an empty filter: the
  // single row and the back button are still there, whereas an emptied live filter shows all rows
  // and no button.
  EXPECT_EQ(root->Find("bg/mid/right/Search/InputField")->GetComponent<engine::InputField>()->text(), "");
  ASSERT_TRUE(Tap(root->Find("bg/mid/right/Search/back")));
  EXPECT_EQ(ShownNames(win), (std::vector<std::string>{"Alice", "张晓月", "林小溪"}));
  EXPECT_FALSE(ActiveAt(root, "bg/mid/right/Search/back"));
  // An empty search only tips.
  ASSERT_TRUE(Tap(root->Find("bg/mid/right/Search/Chazhao")));
  StepFrames(3);
  EXPECT_TRUE(TipShown(Words("-300152")));
  EXPECT_EQ(ShownNames(win).size(), 3u);
}

TEST_F(GiveFashionTest, SendHandsTheBuyPanelTheGiftForThatFriend) {
  WinGiveFashion* win = OpenFromCentre();
  ASSERT_NE(win, nullptr);
  // The second row by favour is friend 3. Its index is 1, so handing over the row number instead
  // of the friend's id would be noticed.
  SelectedFriend* row = win->Rows()[1];
  ASSERT_TRUE(Tap(row->gameObject()->Find("Send")));
  ASSERT_TRUE(Pump([&] { return !BuyPanelStandIn::Gifts().empty(); }));
  EXPECT_EQ(BuyPanelStandIn::Gifts().back().fashionId, kBlossomTop);
  EXPECT_EQ(BuyPanelStandIn::Gifts().back().friendId, 3);
  EXPECT_EQ(win->CurrentFriend(), row);
  // The gift window stays open behind the buy panel.
  EXPECT_NE(manager().GetWindow("WinGiveFashion"), nullptr);
}

}  // namespace
}  // namespace looktest
