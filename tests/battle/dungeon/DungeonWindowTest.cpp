// The dungeon window on the sample world map: where the group list moves
// and which group and difficulty it chooses, the level gates and the trial
// entry, the chest's six states and its red points, the sweep's checks, the
// progress line alone and in a team, and the shout for team mates.

#include "DungeonFixture.h"
#include "model/User.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/DungeonIds.h"
#include "protocol/ids/SocialIds.h"

#include "battle/dungeon/CopyMonsterItem.h"
#include "battle/dungeon/DungeonViews.h"
#include "battle/dungeon/WinCopy.h"
#include "battle/dungeon/WinCopyPop.h"
#include "items/Rewards.h"
#include "items/WinItemReward.h"
#include "protocol/common/NDCBag.h"
#include "support/RewardWindow.h"
#include "ui/localization/Localization.h"
#include "protocol/common/item.pb.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/assets/Texture2D.h"
#include "model/Team.h"
#include "protocol/social/chat.pb.h"
#include "protocol/social/team_requests.pb.h"
#include "tables/FamilyTables.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/NpcTables.h"
#include "tables/RewardTables.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/tips/MessageBox.h"
#include "world/GameCopyTrigger.h"
#include "support/InertMarkup.h"
#include "support/sample/TemplateBundles.h"

namespace dungeontest {
namespace {

namespace M = PbID::Message;

// The quick-buy window (a shop screen): keeps what it was opened with.
class WinBuyToolShortcut : public MainWin {
 public:
  // Static, so the list outlives the window and the test that filled it. SetUp empties it,
  // otherwise a later test would read the parameters of an earlier one at index 0.
  static inline std::vector<std::any> opened;
  void OnInit(std::any param) override { opened.push_back(std::move(param)); }
};

// The where-to-get window of an item, unless the client's own is there.
class PlainGetWay : public MainWin {};

// The chest preview, unless the client's own is there: keeps what it was
// opened with.
class RewardDetailProbe : public MainWin {
 public:
  // Static like the list above, but SetUp does not touch this one. The test that registers the
  // probe clears it before its first click.
  static inline std::vector<std::any> opened;
  void OnInit(std::any param) override { opened.push_back(std::move(param)); }
};

// Loads a small set of tables and records, enters the world map at level 5 and hands each test a
// freshly opened window. Tests change the model through Copies() and the player, then either call
// the window's update methods themselves or wait for a notice to do it. The shout tests further
// down build on the same data.
class DungeonWindowTest : public DungeonFixture {
 protected:
  void RegisterTypes() override {
    DungeonFixture::RegisterTypes();
    engine::ComponentRegistry::Register<WinBuyToolShortcut>("WinBuyToolShortcut");
    NDCBag::Register();  // the bag's changes reach the sweep's cost
    // Registered only when the name is still free, so a client class of that name keeps its place.
    // The tests therefore look this window up by name and not by class.
    if (!engine::ComponentRegistry::Find("WinGetWay")) engine::ComponentRegistry::Register<PlainGetWay>("WinGetWay");
  }
  // Tables come first, then the records that refer to them, then the map, and the player's level
  // last. A window opened after this finds rows, records and level in place.
  void SetUp() override {
    DungeonFixture::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so the failure has to
    // be asked for here before going on.
    if (HasFatalFailure()) return;
    WinBuyToolShortcut::opened.clear();
    std::string error;
    ASSERT_TRUE(engine::testing::AddTemplateBundle(persistentFolder().parent_path(), "shop_ui", {"ToolDetail"}, &error))
        << error;
    // These texts keep their placeholders visible so that a test can read the numbers put in. An
    // id without a text is expected to be drawn as the id itself, as with -300159 in the sweep
    // test.
    LocalizationData::LangData["-1005179"] = "cannot come: {0}";
    LocalizationData::LangData["-300084"] = "{0}/{1}";
    LocalizationData::LangData["-300086"] = "wave {0}/{1}";
    LocalizationData::LangData["-300087"] = "runs {0}";
    LocalizationData::LangData["-300088"] = "no runs";
    // The go button's and the chest's captions, drawn as their texts.
    LocalizationData::LangData["-100170"] = "enter";
    LocalizationData::LangData["-200320"] = "go there";
    LocalizationData::LangData["-300082"] = "first clear chest";
    LocalizationData::LangData["-300083"] = "three-star chest";
    // Group 1: two difficulties; group 2: three; group 24: one.
    Config::Rows<Config::CopyMainData> rows;
    // Adds one dungeon row. The cost has three parts: the kind (1 for a currency, 2 for a bag
    // item), the id and the amount. So {1, 2, 50} is 50 diamonds and {2, 3001, 2} is two of item
    // 3001.
    auto dungeon = [&](int32_t id, int32_t group, int32_t difficulty, int32_t level, std::vector<int32_t> cost) {
      auto row = std::make_shared<Config::CopyMainData>();
      row->copy_id = id;
      row->group_id = group;
      row->copy_difficulty = difficulty;
      row->copy_level = level;
      row->copy_type = 1;
      row->copy_consume.Assign(cost);
      // SetUp adds no reward rows for 11 and 12. A test that opens the chest preview puts its own
      // ids and rows in.
      row->first_reward = 11;
      row->ThreeStars_reward = 12;
      rows.push_back(row);
    };
    // The fourth number is the level needed. At level 5 the player reaches 202 (level 4) but not
    // 203 (level 9), and the default choice in group 2 rests on that gap.
    dungeon(101, 1, 1, 1, {1, 1, 100});
    dungeon(102, 1, 2, 3, {1, 2, 50});
    dungeon(201, 2, 1, 1, {2, 3001, 2});
    dungeon(202, 2, 2, 4, {1, 1, 100});
    dungeon(203, 2, 3, 9, {1, 1, 100});
    dungeon(2401, 24, 1, 1, {1, 1, 100});
    Config::CopyMainData::InitConfigs(rows);
    // Item 3001 is the one bag item known here, besides the currencies 1 and 2. Ids such as 9999
    // stay unknown on purpose, so that a test can show they are skipped.
    auto item = std::make_shared<Config::PropData>();
    item->prop_id = 3001;
    Config::PropData::PropConfigDic.Set(3001, item);
    for (int32_t id : {1, 2}) {
      auto currency = std::make_shared<Config::PropData>();
      currency->prop_id = id;
      Config::PropData::PropConfigDic.Set(id, currency);
    }
    auto constants = std::make_shared<Config::GameConstant>();
    // The limit on runs, from which the used ones are taken: with one used the window shows 4/5,
    // and with more used than 5 it shows 0/5.
    constants->singlefbmax = 5;
    Config::GameConstant::GameConstantConfigDic.Set(1, constants);
    // Dungeon 203 gets no record. Tests that need one add it themselves, and one test relies on
    // its absence to see the third cell locked.
    for (int32_t id : {101, 102, 201, 202, 2401}) Copies().copyRecord.emplace(id, Model::CopyRecord(Record(id, 0)));
    ASSERT_NO_FATAL_FAILURE(EnterMap(maptest::kWorldMap, 0));
    Model::User::Me->SetLv(5);
  }
  // Also runs after a SetUp that stopped halfway, hence the checks on the player and the entrance.
  // The window is closed and a frame stepped before the tables are emptied, so it is not left open
  // over missing rows.
  void TearDown() override {
    if (auto* open = WinCopy::Open()) open->Close();
    Step();
    if (Model::User::Me) Model::User::Me->m_TeamInfoData.reset();
    Config::MessageContent::MessageContentConfigDic.Clear();
    Config::CopyMainData::CopyMainConfigDic.Clear();
    Config::CopyMainData::CopyMainGroupSelfConfigDic.Clear();
    Config::CopyMainData::CopyMainGroupTeamConfigDic.Clear();
    Config::PropData::PropConfigDic.Clear();
    Config::GameConstant::GameConstantConfigDic.Clear();
    if (entrance_) engine::Destroy(entrance_->gameObject());
    DungeonFixture::TearDown();
  }
  // The window from the entrance of `group`, or from a link at `position`.
  WinCopy* FromEntrance(int32_t group) {
    // One entrance serves all the openings of a test, and only its group changes between calls. A
    // test may also create it itself, as the pop-up test does; TearDown destroys it either way.
    if (!entrance_) entrance_ = engine::SceneObject::Create("entrance")->AddComponent<GameCopyTrigger>();
    entrance_->copyData.map_id = group;
    entrance_->IsTrigger = true;
    // The first value tells the window how to read the second: 1 for an entrance, 0 for a link
    // position. Both are spelled with their exact types because std::any gives a value back only
    // as the type it was stored with.
    return OpenWith(std::vector<std::any>{int32_t{1}, engine::Ref<GameCopyTrigger>(entrance_)});
  }
  WinCopy* FromLink(int32_t position) { return OpenWith(std::vector<std::any>{int32_t{0}, position}); }
  // Opens the window with the given parameter and returns it once its cells have chosen, or
  // nullptr when it does not appear in time. Callers check for nullptr before using it.
  WinCopy* OpenWith(std::any param) {
    if (auto* open = WinCopy::Open()) {
      // The old window must be gone before the new one is awaited. Otherwise the wait below would
      // be satisfied at once by the old one, and the test would look at its earlier choice.
      open->Close();
      Pump([] { return WinCopy::Open() == nullptr; });
    }
    WindowManager::Instance()->CreateWindow(BundlePath::gamecopy_ui, MainWinFile::Copy, "WinCopy")->SetParam(param).Open();
    if (!Pump([] { return WinCopy::Open() != nullptr; })) return nullptr;
    StepFrames(3);  // the group cells set up and choose
    return WinCopy::Open();
  }
  // Names of the difficulty cells on show. Cells that the group does not use stay in Golist
  // switched off, so the size of that list says nothing about the group.
  static std::vector<std::string> ShownCells(WinCopy* w) {
    std::vector<std::string> out;
    for (const auto& cell : w->Golist)
      if (cell->activeSelf()) out.push_back(cell->name());
    return out;
  }
  static std::string Chosen(WinCopy* w) { return w->currentItem ? w->currentItem->name() : "<none>"; }
  // Puts the player in a team without listed members. Passing the player's own id (kRoleId) makes
  // them captain; another id, such as 99, makes them a plain member.
  static void Team(int64_t captain) {
    auto team = std::make_shared<Model::TeamInfo>(nullptr);
    team->TeamID = 5;
    team->CaptainID = captain;
    Model::User::Me->m_TeamInfoData = team;
  }
  // The enter requests the server has received since the test began, trials included. The list
  // only grows, so tests compare it with a size taken beforehand.
  std::vector<Pb::Fb_Enter> Enters() const { return server_->ReceivedAs<Pb::Fb_Enter>(ClientType::Game, M::FbEnter); }
  // A plain pointer to a component whose scene object belongs to the scene; TearDown destroys that
  // object when the pointer is set.
  GameCopyTrigger* entrance_ = nullptr;
};

TEST_F(DungeonWindowTest, TheEntranceChoosesItsGroupAndMovesTheListALinkBeyondTheGroupsChoosesNothing) {
  const struct {
    int32_t group;
    float moved;
  } cases[] = {{1, -100}, {2, 0}, {24, 0}};
  for (const auto& c : cases) {
    WinCopy* w = FromEntrance(c.group);
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->LeftContent->GetComponent<engine::RectTransform>()->anchoredPosition().y, c.moved) << c.group;
    ASSERT_TRUE(w->currentGroup);
    EXPECT_EQ(w->currentGroup->GroupId, c.group);
    // The cell counts are the rows per group from SetUp: 101 and 102 give two, 201 to 203 give
    // three, 2401 gives one. Dungeon 203 counts although it has no record, because its cell is
    // shown locked.
    EXPECT_EQ(ShownCells(w).size(), c.group == 2 ? 3u : c.group == 1 ? 2u : 1u);
  }
  WinCopy* linked = FromLink(5);
  ASSERT_NE(linked, nullptr);
  EXPECT_FALSE(linked->currentGroup);
  EXPECT_TRUE(ShownCells(linked).empty());
  // Guide 36 starts with each window until the player has completed it.
  EXPECT_EQ(std::count(DungeonHooks::calls.begin(), DungeonHooks::calls.end(), "CreateGuide 36"), 4);
  // Three openings from the entrance and one from the link made the count 4. With 36 in the
  // completed list, the fifth opening must leave it there.
  Model::User::Me->CompleteGuidesList.push_back(36);
  FromLink(1);
  EXPECT_EQ(std::count(DungeonHooks::calls.begin(), DungeonHooks::calls.end(), "CreateGuide 36"), 4);
}

// The reward preview: a cell per row whose item exists, drawn as a reward
// cell (its icon, a tap for the item's details), with the row's tag picture
// only for a tag other than 0.
TEST_F(DungeonWindowTest, TheRewardPreviewDrawsEachKnownItemAsARewardCellWithItsTag) {
  // Gives the item a picture that can be loaded, since the test waits for the sprite and compares
  // its name.
  Config::PropData::PropConfigDic.Get(3001)->prop_icon = "1";
  // Both dungeons of group 1 get the same three rows, so the result does not depend on which
  // difficulty the window chooses. In each row the second number is the item and the third the
  // tag; 9999 has no item row and yields no cell.
  for (int32_t id : {101, 102})
    Config::CopyMainData::GetCopyData(id)->Copy_rewardShow.Assign(
        std::vector<Config::Array<int32_t>>{Config::Array<int32_t>(std::vector<int32_t>{2, 3001, 0}),
                                            Config::Array<int32_t>(std::vector<int32_t>{2, 9999, 1}),
                                            Config::Array<int32_t>(std::vector<int32_t>{2, 3001, 2})});
  WinCopy* w = FromLink(1);
  ASSERT_NE(w, nullptr);
  engine::SceneObject* content = w->TaskAwardContent.get();
  ASSERT_NE(content, nullptr);
  ASSERT_EQ(content->childCount(), 3) << "the template and the two known items";
  // The pictures arrive some frames after the cells are made, so the sprites are awaited before
  // their names are read. Child 0 is the template and is left out here and below.
  ASSERT_TRUE(Pump([&] {
    for (int i = 1; i < 3; ++i) {
      auto* icon = content->GetChild(i)->Find("Icon")->GetComponent<engine::Image>();
      if (!icon->sprite()) return false;
    }
    return true;
  }));
  for (int i = 1; i < 3; ++i) {
    engine::SceneObject* cell = content->GetChild(i);
    EXPECT_EQ(cell->name(), "3001");
    EXPECT_EQ(cell->Find("Icon")->GetComponent<engine::Image>()->sprite()->name(), "1");
    EXPECT_NE(cell->GetComponent<UIPointerEventTrigger>(), nullptr) << "a tap shows the item";
  }
  // Child 1 comes from the row with tag 0 and child 2 from the row with tag 2. The row between
  // them was dropped, so children and rows do not share an index.
  EXPECT_FALSE(content->GetChild(1)->Find("Icon/Type")->activeSelf());
  EXPECT_TRUE(content->GetChild(2)->Find("Icon/Type")->activeSelf());
}

// Away from the group's entrance the go button shows the HUD again, walks
// to the entrance and closes the window.
TEST_F(DungeonWindowTest, AwayFromTheEntranceGoShowsTheHudWalksToTheEntranceAndCloses) {
  // The entrance the window should walk to: map_id 1 ties it to group 1, and copy_point is the
  // place the recorded path must end at.
  auto entrance = std::make_shared<Config::CopyData>();
  entrance->copy_id = 71;
  entrance->map_id = 1;
  entrance->copy_point.Assign(std::vector<float>{3, 0, 4});
  Config::CopyData::CopyDataConfigs.Set(71, entrance);
  // Recording starts before the click so that the walk is kept for the checks. It is stopped again
  // at the end of the test.
  MapPath::StartRecording();
  // Opened from a link, the window has no entrance to stand at, so the button reads "go there" and
  // not "enter".
  WinCopy* w = FromLink(1);
  ASSERT_NE(w, nullptr);
  // Cleared after the window has opened, so that only calls caused by the click are looked at.
  maptest::WinHome::calls.clear();
  EXPECT_EQ(TextOf(w->GoChallenge->Find("Text")), "go there");
  Click(w->GoChallenge.get());
  EXPECT_TRUE(maptest::WinHome::Called("ControlHomeActive 1 0"));
  ASSERT_EQ(MapPath::Recorded().size(), 1u);
  EXPECT_EQ(MapPath::Recorded()[0].point, (engine::Vector3{3, 0, 4}));
  EXPECT_TRUE(Pump([] { return WinCopy::Open() == nullptr; }));
  EXPECT_TRUE(Enters().empty());
  MapPath::StopRecording();
  Config::CopyData::CopyDataConfigs.Clear();
}

TEST_F(DungeonWindowTest, TheDefaultIsTheLastUnlockedReachedCellAndALockedCellIgnoresClicks) {
  // All three dungeons of group 2 end up unlocked, which leaves the level as the only thing that
  // can keep 203 from being the default.
  for (int32_t id : {201, 202}) Copies().copyRecord.at(id).Unlock = true;
  Copies().copyRecord.emplace(203, Model::CopyRecord(Record(203, 0)));
  Copies().copyRecord.at(203).Unlock = true;
  WinCopy* w = FromEntrance(2);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Chosen(w), "2");  // level 5 reaches 4, not 9
  EXPECT_EQ(w->copyID, 202);
  // The lock is put back after the window has drawn, so the refusal must come from the record as
  // it stands at the click. The level 9 alone would not stop it: the level gate test picks 202 by
  // a click while at level 3.
  Copies().copyRecord.at(203).Unlock = false;
  Click(w->Golist[2].get());
  EXPECT_EQ(Chosen(w), "2");
  Click(w->Golist[0].get());
  EXPECT_EQ(Chosen(w), "1");
  // Everything locked: the first cell, its dungeon described.
  for (int32_t id : {201, 202}) Copies().copyRecord.at(id).Unlock = false;
  // The window is opened anew because the default is chosen at opening. With no cell unlocked the
  // choice falls back to the first one.
  w = FromEntrance(2);
  EXPECT_EQ(Chosen(w), "1");
  EXPECT_EQ(w->copyID, 201);
}

TEST_F(DungeonWindowTest, ADungeonWithoutARecordIsLockedWithNoStars) {
  // Group 2: 201 and 202 open with 3 and 2 stars; 203 has no record.
  Copies().copyRecord.insert_or_assign(201, Model::CopyRecord(Record(201, 3)));
  // The group's line adds 3 and 2 to 5 of a possible 9. Dungeon 203 earns nothing without a record
  // but still counts three towards the total.
  Copies().copyRecord.insert_or_assign(202, Model::CopyRecord(Record(202, 2)));
  WinCopy* w = FromEntrance(2);
  ASSERT_NE(w, nullptr);
  // Counts the star nodes switched on below the given object. A missing object or node counts as
  // unlit, so a 0 alone does not show that the nodes exist; the check for 2 further down does.
  auto starsLit = [](engine::SceneObject* star) {
    int lit = 0;
    for (const char* k : {"1/True", "2/True", "3/True"}) {
      engine::SceneObject* on = star ? star->Find(k) : nullptr;
      lit += on && on->activeSelf();
    }
    return lit;
  };
  auto groupStars = [&](int32_t id) {
    for (const auto& cell : w->CopyMapItems)
      if (cell && cell->GroupId == id) return TextOf(cell->Stars.get());
    return std::string("<none>");
  };
  EXPECT_EQ(groupStars(2), "5 / 9");
  engine::SceneObject* third = w->Golist[2].get();
  EXPECT_TRUE(third->Find("Lock")->activeSelf());
  EXPECT_FALSE(third->Find("UnLock")->activeSelf());
  EXPECT_EQ(Chosen(w), "2");
  ASSERT_EQ(starsLit(w->Star.get()), 2);
  // The third cell has no record at all. The click must be turned away without looking one up
  // blindly, and the choice stays on 202.
  Click(third);
  EXPECT_EQ(Chosen(w), "2");
  EXPECT_EQ(w->copyID, 202);

  // Group 1 with no records at all: its first cell stands chosen, locked,
  // and the panel's stars go out.
  Copies().copyRecord.erase(101);
  // With both records gone the group still has two dungeons, so its line reads 0 of 6 and not 0 of
  // 0.
  Copies().copyRecord.erase(102);
  w = FromEntrance(1);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Chosen(w), "1");
  EXPECT_EQ(w->copyID, 101);
  EXPECT_TRUE(w->Golist[0]->Find("Lock")->activeSelf());
  EXPECT_EQ(starsLit(w->Star.get()), 0);
  EXPECT_EQ(groupStars(1), "0 / 6");
}

TEST_F(DungeonWindowTest, LevelGatesHoldAloneAndForTheCaptainNotForAMemberAndADungeonMapRefuses) {
  Copies().copyRecord.at(202).Unlock = true;
  Copies().copyRecord.at(201).Unlock = true;
  Model::User::Me->SetLv(3);  // below dungeon 202's level 4, but 202 is chosen only when reached
  WinCopy* w = FromEntrance(2);
  ASSERT_NE(w, nullptr);
  // The default does not land on 202 at level 3, so the click picks it. A level that is too low
  // does not stop the choice, only the entry further down.
  Click(w->Golist[1].get());
  ASSERT_EQ(w->copyID, 202);
  struct Case {
    const char* who;
    // The player's own id stands for the captain and 99 for somebody else, which makes the player
    // a plain member.
    int64_t captain;  // 0: no team
    // Whether a request goes out although level 3 is below the dungeon's 4. The gate applies to a
    // player alone and to the captain, while a member's request is left to the server.
    bool sends;
  } cases[] = {{"alone", 0, false}, {"captain", maptest::kRoleId, false}, {"member", 99, true}};
  // On a dungeon map nothing is sent.
  Scene()->mapConfig->map_type = 2;
  // The map is checked before the level: the tip is -300001, although the level is too low as well
  // and would give -1005180.
  w->OnGoChallenge();
  EXPECT_EQ(LastTip(), "-300001");
  // Back to the world map, or the loop below would meet the map's refusal and never come to the
  // level gate.
  Scene()->mapConfig->map_type = 1;
  for (const Case& c : cases) {
    if (c.captain) Team(c.captain); else Model::User::Me->m_TeamInfoData.reset();
    const size_t before = Enters().size();
    w->OnGoChallenge();
    if (c.sends) {
      ASSERT_TRUE(Pump([&] { return Enters().size() == before + 1; })) << c.who;
      // The first request is a trial, which only asks whether entry is possible.
      EXPECT_TRUE(Enters().back().istry());
      EXPECT_EQ(Enters().back().fbid(), 202);
    } else {
      EXPECT_EQ(LastTip(), "-1005180") << c.who;
    }
  }
}

TEST_F(DungeonWindowTest, ATrialNamesTheMembersWhoCannotComeAndOkEntersWithoutTheTrial) {
  Copies().copyRecord.at(201).Unlock = true;
  // One name and three names. The question lists at most two, so of Ann, Bob and Cid only
  // "Ann,Bob" appears.
  for (const std::vector<std::string>& names : {std::vector<std::string>{"Ann"}, {"Ann", "Bob", "Cid"}}) {
    dungeon_->SetFailedMembers(names);
    WinCopy* w = FromEntrance(2);
    ASSERT_NE(w, nullptr);
    auto& boxes = WindowManager::Instance()->_winMsgBoxs;
    // Boxes from an earlier pass may still be in the list, so a new one is recognised by growth
    // and then read from the back.
    const size_t before = boxes.size();
    w->OnGoChallenge();
    ASSERT_TRUE(Pump([&] { return boxes.size() > before; }));
    EXPECT_EQ(boxes.back()->message(),
              names.size() == 1 ? "cannot come: <color=#42E84AFF>Ann</color>" : "cannot come: <color=#42E84AFF>Ann,Bob</color>");
    const size_t sent = Enters().size();
    // Accepting sends a second request for the same dungeon, this time with the trial flag off, so
    // the entry goes ahead without the members named.
    boxes.back()->OnClickOK();
    ASSERT_TRUE(Pump([&] { return Enters().size() == sent + 1; }));
    EXPECT_FALSE(Enters().back().istry());
  }
  // The real entry closes the window.
  dungeon_->SetFailedMembers({});
  // With nobody failing, the trial raises no question and the entry follows by itself.
  FromEntrance(2)->OnGoChallenge();
  EXPECT_TRUE(Pump([] { return WinCopy::Open() == nullptr; }));
}

// The members named are other players: the trial's question draws their
// names' tags as text and keeps its own colour.
TEST_F(DungeonWindowTest, AMembersNameHoldingMarkupIsDrawnAsTextInTheTrialsQuestion) {
  Copies().copyRecord.at(201).Unlock = true;
  // The name is tried both alone and behind another one, because a list of two is joined with a
  // comma and each part of it has to be handled.
  const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
      {"the only member", {engine::testing::kMarkupName}},
      {"the second member", {"Ann", engine::testing::kMarkupName}},
  };
  for (const auto& [name, members] : cases) {
    SCOPED_TRACE(name);
    dungeon_->SetFailedMembers(members);
    WinCopy* w = FromEntrance(2);
    ASSERT_NE(w, nullptr);
    auto& boxes = WindowManager::Instance()->_winMsgBoxs;
    const size_t before = boxes.size();
    w->OnGoChallenge();
    ASSERT_TRUE(Pump([&] { return boxes.size() > before; }));
    const std::string drawn = boxes.back()->message();
    EXPECT_TRUE(engine::testing::DrawsMarkupNameAsText(drawn));
    // Parsing the question must find exactly one colour, the question's own. A second one would
    // mean that the name's tags had been read as markup.
    EXPECT_EQ(engine::RichText::Parse(drawn).colors, std::vector<std::string>{"#42E84AFF"}) << drawn;
    // Cancelled and not accepted, so no entry is sent and the next pass can open the window again.
    boxes.back()->OnClickCancel();
  }
}

TEST_F(DungeonWindowTest, TheChestFollowsItsSixStatesAndATakenThreeStarChestTips) {
  // Each row is a record followed by what the chest should show. Two stars with the first chest
  // taken announce the three-star chest but do not shake, since it is not due yet; one star with
  // nothing taken shakes for the first chest.
  const struct {
    int32_t stars;
    bool first, three;
    const char* caption;  // "" : unchanged
    bool opened, shakes;
  } cases[] = {
      {3, true, true, "three-star chest", true, false},    {3, true, false, "three-star chest", false, true},
      {3, false, false, "first clear chest", false, true}, {2, true, false, "three-star chest", false, false},
      {1, false, false, "first clear chest", false, true}, {0, false, false, "", false, false},
  };
  WinCopy* w = FromEntrance(2);
  ASSERT_NE(w, nullptr);
  for (const auto& c : cases) {
    // Emptied before each row so that a caption left alone reads "". The last row, with no stars,
    // expects just that, and without this line it would show the caption of the row before.
    templateparts::SetLabel(w->FirstAwardDes.get(), "");
    // After the id and the stars, Record takes whether the first chest and the three-star chest
    // were taken. The record is swapped in the model without a notice, so UpdateReward has to be
    // called by hand.
    Copies().copyRecord.insert_or_assign(w->copyID, Model::CopyRecord(Record(w->copyID, c.stars, c.first, c.three)));
    w->UpdateReward();
    EXPECT_EQ(TextOf(w->FirstAwardDes.get()), c.caption) << c.stars << c.first << c.three;
    EXPECT_EQ(w->FirstReward->Find("Bord/IconOpened")->activeSelf(), c.opened);
    EXPECT_EQ(w->FirstReward->Find("Bord/Icon")->activeSelf(), !c.opened);
    EXPECT_EQ(w->chestShakes, c.shakes);
  }
  Copies().copyRecord.insert_or_assign(w->copyID, Model::CopyRecord(Record(w->copyID, 3, true, true)));
  Click(w->FirstReward.get());
  EXPECT_EQ(LastTip(), "-300076");
  // The same three stars with the second chest not yet taken: the click now sends the request
  // where the taken chest only gave a tip.
  Copies().copyRecord.insert_or_assign(w->copyID, Model::CopyRecord(Record(w->copyID, 3, true, false)));
  Click(w->FirstReward.get());
  EXPECT_TRUE(Pump([&] { return SentCount(M::FbTake3StarReward) == 1; }));
}

// Two stars with the first-clear chest taken preview the three-star chest's
// reward row; a taken chest's answer shows its items.
TEST_F(DungeonWindowTest, ATakenFirstChestPreviewsTheThreeStarRowAndATakenChestShowsItsItems) {
  std::string error;
  ASSERT_TRUE(
      engine::testing::AddTemplateBundle(persistentFolder().parent_path(), "explore_ui", {"BaoxiangDetail"}, &error))
      << error;
  if (!engine::ComponentRegistry::Find("WinRewardDetail"))
    engine::ComponentRegistry::Register<RewardDetailProbe>("WinRewardDetail");
  // The list is static and SetUp leaves it alone, so it is emptied here before the wait below
  // looks for a first entry.
  RewardDetailProbe::opened.clear();
  WinCopy* w = FromEntrance(2);
  ASSERT_NE(w, nullptr);
  // The table's own row, not a copy. Changing its reward ids below changes what the open window
  // reads at the next click.
  auto row = Config::CopyMainData::GetCopyData(w->copyID);
  ASSERT_NE(row, nullptr);
  auto first = std::make_shared<Config::Game_Reward>();
  first->reward_id = 9101;
  auto three = std::make_shared<Config::Game_Reward>();
  three->reward_id = 9103;
  Config::Game_Reward::GameRewardConfigDic.Set(9101, first);
  Config::Game_Reward::GameRewardConfigDic.Set(9103, three);
  row->first_reward = 9101;
  row->ThreeStars_reward = 9103;
  Copies().copyRecord.insert_or_assign(w->copyID, Model::CopyRecord(Record(w->copyID, 2, true, false)));
  Click(w->FirstReward.get());
  ASSERT_TRUE(Pump([] { return !RewardDetailProbe::opened.empty(); }));
  // The pointer form of any_cast gives nullptr for another type and does not throw, so a wrong
  // parameter fails the assertion with its message.
  const auto* shown = std::any_cast<std::shared_ptr<Config::Game_Reward>>(&RewardDetailProbe::opened.back());
  ASSERT_NE(shown, nullptr) << "the preview is opened with the reward row";
  // Compares the shared pointers, so the preview must have been given the very row of id 9103 and
  // not one with equal contents.
  EXPECT_EQ(*shown, three);
  // Looking at a chest that is not due must not ask the server for it.
  EXPECT_EQ(SentCount(M::FbTakeFirstReward), 0u);

  Rewards::Register();
  Config::GameConstant::GetItemDefault()->prop_quality =
      Config::Array<std::string>{"ffffff", "36d34a", "3aa0ff", "c050ff", "ffa800", "ff4040", "ff4040"};
  Config::PropData::GetItem(3001)->prop_quality = 1;
  auto line = std::make_shared<Config::MessageContent>();
  line->message_id = 1004;
  line->messageContent = "messageContent_1004";
  Config::MessageContent::MessageContentConfigDic.Set(1004, line);
  ASSERT_NE(engine::testing::MakeRewardManager(), nullptr);
  dungeon_->SetRewardItems({{3001, 4}});
  // One star with nothing taken makes the first chest due, so the same click now takes it and the
  // answer brings four of item 3001.
  Copies().copyRecord.insert_or_assign(w->copyID, Model::CopyRecord(Record(w->copyID, 1, false, false)));
  Click(w->FirstReward.get());
  EXPECT_TRUE(Pump([&] { return SentCount(M::FbTakeFirstReward) == 1; }));
  ASSERT_TRUE(Pump([] { return !engine::testing::RewardCellsShown().empty(); }));
  EXPECT_EQ(engine::testing::RewardCellsShown(), (std::vector<engine::testing::RewardCell>{{"3001", "4"}}));
  // The fixture's TearDown does not clear this table, so the test empties it itself.
  Config::Game_Reward::GameRewardConfigDic.Clear();
}

TEST_F(DungeonWindowTest, TheSweepChecksRunsStarsAndEachKindOfCostBeforeItSends) {
  Model::User::Me->Gold = 40;
  Model::User::Me->Diamond = 999999;
  WinCopy* w = FromEntrance(2);
  ASSERT_NE(w, nullptr);
  // Stores a record with both chests taken, sets the runs used, points the window at the dungeon,
  // redraws and presses. OnMopUp is called directly, so its own checks run even while the button
  // is off.
  auto sweep = [&](int32_t id, int32_t stars, int32_t used) {
    Copies().copyRecord.insert_or_assign(id, Model::CopyRecord(Record(id, stars, true, true)));
    Copies().SingleCopyCount = used;
    w->copyID = id;
    w->UpdateMopUp();
    w->OnMopUp();
  };
  // Six runs used out of five would leave -1; the line is expected to stop at 0.
  sweep(202, 3, 6);  // no run left: the button is off
  EXPECT_FALSE(w->MopUp->GetComponent<engine::Button>()->interactable());
  EXPECT_EQ(TextOf(w->RemainCount.get()), "0/5");
  sweep(202, 2, 0);  // fewer than three stars: off too
  EXPECT_FALSE(w->MopUp->GetComponent<engine::Button>()->interactable());
  // The display older than the model: the press still checks.
  Copies().SingleCopyCount = 5;
  // The button was last drawn with no run used, and the model now says all five are gone. The
  // press has to read the model, not the state of the button.
  w->OnMopUp();
  sweep(202, 3, 0);
  EXPECT_EQ(LastTip(), "-300045");  // 40 gold of 100
  // The first number is what the player holds and the second what the sweep costs. It is red while
  // too little is held, here 40 of 100, and green once there is enough.
  EXPECT_EQ(TextOf(w->MopUpDesc.get()), "<color=#f40000>40</color>/100");
  w->copyID = 102;  // 50 diamonds, 999999 held
  w->UpdateMopUp();
  EXPECT_EQ(TextOf(w->MopUpDesc.get()), "<color=#16bd41>999999</color>/50");
  // From 999999 to 1000000 the amount held changes from digits to the text of -300159. That text
  // has no entry in the test, so the bare id appears.
  Model::User::Me->Diamond = 1000000;
  w->UpdateMopUp();
  EXPECT_EQ(TextOf(w->MopUpDesc.get()), "<color=#16bd41>-300159</color>/50");
  Model::User::Me->Diamond = 10;
  auto& boxes = WindowManager::Instance()->_winMsgBoxs;
  size_t before = boxes.size();
  sweep(102, 3, 0);  // too few diamonds: the recharge question
  EXPECT_GT(boxes.size(), before);
  before = boxes.size();
  sweep(201, 3, 0);  // item 3001, none held: the buy prompt
  ASSERT_GT(boxes.size(), before);
  // Accepting the prompt opens the quick-buy window, whose probe keeps the parameter: a list
  // starting with the missing item's id.
  boxes.back()->OnClickOK();
  ASSERT_TRUE(Pump([] { return !WinBuyToolShortcut::opened.empty(); }));
  EXPECT_EQ(std::any_cast<std::vector<int32_t>>(WinBuyToolShortcut::opened[0]), (std::vector<int32_t>{3001, 4}));
  Settle();
  // None of the presses so far may have sent a sweep. The wait before it gives a late message time
  // to arrive, so the zero means something.
  EXPECT_EQ(SentCount(M::FbSweep), 0u);
  // Dungeon 999 gets a record with three stars and there is gold enough, but no table row exists.
  // The press must log this error and not read a cost from a missing row.
  ExpectError("副本配置出错！");
  Model::User::Me->Gold = 500;
  Copies().copyRecord.insert_or_assign(999, Model::CopyRecord(Record(999, 3)));
  w->copyID = 999;
  w->OnMopUp();
  // A sweep that goes out: its answer's items and both experiences reach
  // the item reward window of the reward road the client registers.
  Rewards::Register();
  Config::GameConstant::GetItemDefault()->prop_quality =
      Config::Array<std::string>{"ffffff", "36d34a", "3aa0ff", "c050ff", "ffa800", "ff4040", "ff4040"};
  for (int32_t id : {3001, 1}) Config::PropData::GetItem(id)->prop_quality = 1;
  auto line = std::make_shared<Config::MessageContent>();
  line->message_id = 1004;
  line->messageContent = "messageContent_1004";
  Config::MessageContent::MessageContentConfigDic.Set(1004, line);
  ASSERT_NE(engine::testing::MakeRewardManager(), nullptr);
  // The scripted answer carries two items, 10 player experience and 5 pet experience. The items
  // must appear in this order, and both amounts are read back from the reward window below.
  dungeon_->SetSweep(1, {{3001, 2}, {1, 50}}, 10, 5);
  sweep(202, 3, 0);
  EXPECT_TRUE(Pump([&] { return SentCount(M::FbSweep) == 1; }));
  ASSERT_TRUE(Pump([] { return !engine::testing::RewardCellsShown().empty(); }));
  EXPECT_EQ(engine::testing::RewardCellsShown(), (std::vector<engine::testing::RewardCell>{{"3001", "2"}, {"1", "50"}}));
  MainWin* reward = manager().GetWindow(engine::testing::kItemRewardWindow);
  ASSERT_NE(reward, nullptr);
  engine::SceneObject* exp = reward->gameObject()->Find("Exp");
  ASSERT_NE(exp, nullptr);
  EXPECT_TRUE(exp->activeSelf()) << "the sweep's experience shows";
  // Gives the id itself when there is no text for it, so the comparison holds whether or not the
  // names are in the language table.
  const auto text = [](const char* id) { return Localization::GetString(id).value_or(id); };
  EXPECT_EQ(TextOf(exp->Find("userExp")), text(WinItemReward::kUserExpName) + std::string("：<color=#ffa800>10</color>"));
  EXPECT_EQ(TextOf(exp->Find("petExp")), text(WinItemReward::kPetExpName) + std::string("：<color=#ffa800>5</color>"));
  // The sweep block's redraw refreshes the progress line: the run the
  // answer counted is gone from it.
  EXPECT_EQ(TextOf(w->RemainCount.get()), "4/5");
  EXPECT_EQ(TextOf(w->Wave.get()), "runs 4");
}

// The cost text follows the bag as it changes; the cost icon tells where
// the item comes from, and a dungeon without a row opens nothing.
TEST_F(DungeonWindowTest, TheSweepCostFollowsTheBagAndItsIconOpensWhereToGetIt) {
  WinCopy* w = FromEntrance(2);
  ASSERT_NE(w, nullptr);
  // The dungeon is set directly, without choosing its cell, so the cost block must be redrawn by
  // hand once before its text can be read.
  w->copyID = 201;  // two of item 3001
  w->UpdateMopUp();
  EXPECT_EQ(TextOf(w->MopUpDesc.get()), "<color=#f40000>0</color>/2");
  Pb::BagItemChange_Notify notice;
  Pb::Item* entry = notice.add_insertlist();  // a new stack of the cost item
  entry->set_configid(3001);
  entry->set_instanceid(77);
  entry->set_num(2);
  // Sent from the server so that it passes through the bag's own handler, registered in
  // RegisterTypes. Nothing calls UpdateMopUp afterwards: the text has to change because the bag
  // did.
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::BagItemChangeNotify, notice));
  ASSERT_TRUE(Pump([&] { return TextOf(w->MopUpDesc.get()) == "<color=#16bd41>2</color>/2"; }));

  engine::SceneObject* icon = w->MopUpDesc->Find("Icon");
  ASSERT_NE(icon, nullptr);
  // Finds the window by its registered name, since its class may be the plain one or the client's
  // own. It returns the window's info, which also holds the parameter and the cover setting.
  const auto getWay = [] {
    std::shared_ptr<WindowInfo> found;
    for (const auto& info : WindowManager::Instance()->_winInfoList)
      if (info && info->Type() == "WinGetWay") found = info;
    return found;
  };
  Click(icon);
  // The info can be listed before its window exists, so both are awaited before the parameter is
  // read and the window closed.
  ASSERT_TRUE(Pump([&] { return getWay() && getWay()->Win(); }));
  EXPECT_EQ(std::any_cast<std::vector<int32_t>>(getWay()->Param()), (std::vector<int32_t>{3001}));
  EXPECT_TRUE(getWay()->Show_cover_back());
  getWay()->Close();
  ASSERT_TRUE(Pump([&] { return !getWay(); }));
  w->copyID = 999;
  Click(icon);
  // Nothing is expected to happen, so there is no event to wait for. The frames let pass here give
  // a wrongly opened window time to show up.
  Settle();
  EXPECT_FALSE(getWay());
}

TEST_F(DungeonWindowTest, TheProgressLineAloneAndInATeam) {
  // Saved progress for 202, the dungeon that group 2 chooses by default at level 5. It is what
  // switches on the reset button and the continue block.
  Copies().copyProcess.emplace(202, Model::CopyProcess(Process(202, 2)));
  Copies().SingleCopyCount = 9;
  WinCopy* w = FromEntrance(2);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(TextOf(w->Wave.get()), "wave 2/0");
  EXPECT_TRUE(w->Reset->GetComponent<engine::Button>()->interactable());
  EXPECT_TRUE(w->Jixutiaozhan->activeSelf());
  // A reset answer of another type keeps the progress; type 2 drops it.
  dungeon_->SetResetType(1);
  Click(w->Reset.get());
  // The text is not supposed to change here, so it cannot serve as a signal. The probe's count of
  // handled answers shows that the answer has been dealt with before the text is read.
  ASSERT_TRUE(Pump([&] { return Probe()->Count(std::string(NDCGameCopy::kOnRecFb_ResetProcess_Response.name)) == 1; }));
  EXPECT_EQ(TextOf(w->Wave.get()), "wave 2/0");
  dungeon_->SetResetType(2);
  Click(w->Reset.get());
  ASSERT_TRUE(Pump([&] { return Probe()->Count(std::string(NDCGameCopy::kOnRecFb_ResetProcess_Response.name)) == 2; }));
  EXPECT_EQ(TextOf(w->Wave.get()), "no runs");  // runs left below 0 show as none
  EXPECT_FALSE(w->Reset->GetComponent<engine::Button>()->interactable());

  // In a team the window asks each time; a member cannot reset.
  Team(99);
  // The team's progress comes from the server and not from the player's own saved data, so wave 1
  // in the text shows which source was used.
  dungeon_->SetTeamProcess(Process(202, 1));
  const size_t asked = SentCount(M::FbGetFbProcess);
  // Called twice on purpose: two requests must follow, which shows that the first is not reused
  // for the second.
  w->UpdateCopyProcess();
  w->UpdateCopyProcess();
  ASSERT_TRUE(Pump([&] { return SentCount(M::FbGetFbProcess) == asked + 2; }));
  ASSERT_TRUE(Pump([&] { return TextOf(w->Wave.get()) == "wave 1/0"; }));
  EXPECT_FALSE(w->Reset->GetComponent<engine::Button>()->interactable());
  // Called directly because the button is off for a member. The count stays at the 2 requests sent
  // by the two clicks above.
  w->OnResetCopy();
  Settle();
  EXPECT_EQ(SentCount(M::FbResetProcess), 2u);
  // The shout: a member is told only the captain may.
  w->OnZuduihanhua();
  EXPECT_EQ(LastTip(), "-300410");
}

TEST_F(DungeonWindowTest, TheEntrancePopUpDrawsTheFirstThreeDifficultiesAndEntersAtOnce) {
  // A fourth difficulty, unlocked and reached: never drawn, never chosen.
  auto fourth = std::make_shared<Config::CopyMainData>(*Config::CopyMainData::GetCopyData(201));
  // Copied from 201, the row keeps level 1, so neither the level nor a missing record can be the
  // reason why this one is left out.
  fourth->copy_id = 204;
  fourth->copy_difficulty = 4;
  Config::CopyMainData::CopyMainConfigDic.Set(204, fourth);
  // One star on 203 gives it the record that SetUp left out, so only its level 9 keeps it from
  // being the default.
  Copies().copyRecord.emplace(203, Model::CopyRecord(Record(203, 1)));
  Copies().copyRecord.emplace(204, Model::CopyRecord(Record(204, 2)));
  // The pop-up is opened without the helpers, so the entrance is made here. Keeping it in the
  // member lets TearDown destroy it.
  entrance_ = engine::SceneObject::Create("entrance")->AddComponent<GameCopyTrigger>();
  entrance_->copyData.map_id = 2;
  entrance_->copyData.copy_name = "cave";
  entrance_->IsTrigger = true;
  WindowManager::Instance()
      ->CreateWindow(BundlePath::gamecopy_ui, MainWinFile::GameCopyPop, "WinCopyPop")
      ->SetParam(engine::Ref<GameCopyTrigger>(entrance_))
      .Open();
  ASSERT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow<WinCopyPop>() != nullptr; }));
  Step();
  WinCopyPop* pop = WindowManager::Instance()->GetWindow<WinCopyPop>();
  EXPECT_EQ(TextOf(pop->Title.get()), "cave");
  EXPECT_EQ(pop->copyID, 202);  // level 5: difficulty 3 (level 9) suggests its level instead
  EXPECT_EQ(pop->currentItem->name(), "2");
  EXPECT_TRUE(pop->Golist[2]->Find("SuggestLv")->activeSelf());
  EXPECT_EQ(TextOf(pop->Golist[3]->Find("UnLock/Star/2/True")), "<none>");
  EXPECT_TRUE(pop->Golist[3]->Find("Lock")->activeSelf());  // left as the template has it
  EXPECT_EQ(TextOf(pop->BottomDescribe.get()), "runs 5");
  // The suggested difficulty can still be chosen and entered.
  Click(pop->Golist[2].get());
  // Level 5 is far from the 9 needed, yet the click moves the choice. The level decides the
  // default and the hint, not what may be picked.
  EXPECT_EQ(pop->copyID, 203);
  Click(pop->EnterCopy.get());
  ASSERT_TRUE(Pump([&] { return Enters().size() == 1; }));
  EXPECT_EQ(Enters()[0].fbid(), 203);
  // Unlike the large window, the pop-up sends no trial first: its only request is the real entry.
  EXPECT_FALSE(Enters()[0].istry());
  EXPECT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow<WinCopyPop>() == nullptr; }));
  EXPECT_TRUE(entrance_->IsTrigger);  // entering does not re-arm the entrance
}

TEST_F(DungeonWindowTest, ADueChestLightsItsGroupDifficultyAndChestAndShakesTheChestUntilTaken) {
  // Dungeon 202 (group 2, difficulty 2) has two stars and its first chest due.
  Copies().copyRecord.insert_or_assign(202, Model::CopyRecord(Record(202, 2)));
  WinCopy* w = FromEntrance(2);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->copyID, 202);
  // A missing button or dot counts as dark. That makes the dark checks weak by themselves, so the
  // lit ones come first and show that the nodes are there.
  auto lit = [](engine::SceneObject* button) {
    engine::SceneObject* dot = button ? button->Find("RedPoint") : nullptr;
    return dot && dot->activeSelf();
  };
  auto group = [&](int32_t id) -> engine::SceneObject* {
    for (const auto& cell : w->CopyMapItems)
      if (cell && cell->GroupId == id) return cell->gameObject();
    return nullptr;
  };
  // The dots follow the records some frames later, so they are awaited and not read at once.
  ASSERT_TRUE(Pump([&] { return lit(group(2)) && lit(w->AwardBord.get()); }));
  EXPECT_FALSE(lit(group(1)));
  EXPECT_TRUE(lit(w->DifficultyContent->Find("2")));
  EXPECT_FALSE(lit(w->DifficultyContent->Find("1")));
  // The chest shakes sideways only.
  ASSERT_TRUE(w->chestShakes);
  // A shaking chest passes through its resting place, so a single look could find x at 0. The wait
  // takes the first frame in which it is off centre.
  ASSERT_TRUE(Pump([&] { return w->AwardBord->localPosition().x != 0; }));
  EXPECT_EQ(w->AwardBord->localPosition().y, 0);
  // The chest taken: the record notice puts out every dot and stops the shake.
  Pb::Fb_RecordChanged_Notify taken;
  *taken.mutable_record() = Record(202, 2, true);
  // The new record has the first chest taken and still only two stars, so the three-star chest is
  // not due either and no reason for a dot remains.
  Deliver(M::FbRecordChanged, taken, std::string(NDCGameCopy::kRecFb_RecordChanged_Notify.name));
  w->UpdateReward();
  EXPECT_FALSE(w->chestShakes);
  StepFrames(3);
  // Stopping has to put the chest back in the middle, not leave it where the last swing ended.
  EXPECT_EQ(w->AwardBord->localPosition(), (engine::Vector3{0, 0, 0}));
  ASSERT_TRUE(Pump([&] { return !lit(group(2)) && !lit(w->AwardBord.get()); }));
  EXPECT_FALSE(lit(w->DifficultyContent->Find("2")));
}

TEST_F(DungeonWindowTest, AMonsterCellOpensItsItemsPopUpWhichTheWhereToGetButtonFollowsTheKind) {
  LocalizationData::LangData["-300062"] = "kind two";
  // Dungeon 202's boss is NPC 650, drawn as item 3001; NPC 651 names no item.
  for (auto [npcId, icon] : {std::pair<int32_t, const char*>{650, "3001_big"}, {651, "nothing"}}) {
    // The item is found through the picture's name: "3001_big" leads to item 3001, while "nothing"
    // leads to none.
    auto npc = std::make_shared<Config::NPCData>(npcId);
    npc->icon_name = icon;
    Config::NPCData::NPCDataConfigDic.Set(npcId, npc);
  }
  Config::Rows<Config::CopyBattleData> monsters;
  for (auto [id, npcId, kind] : {std::tuple{61, 650, 3}, std::tuple{62, 651, 1}}) {
    auto row = std::make_shared<Config::CopyBattleData>();
    row->id = id;
    row->copy_id = 202;
    row->unit_show = npcId;
    row->unit_type = kind;
    row->unit_num = 1;
    monsters.push_back(row);
  }
  Config::CopyBattleData::InitConfigs(monsters);
  auto item = Config::PropData::GetItem(3001);
  item->prop_type = 2;
  WinCopy* w = FromEntrance(2);
  ASSERT_NE(w, nullptr);
  // Both monsters get a cell, also the one whose picture names no item; what differs is only what
  // a click does.
  ASSERT_EQ(w->AwardOfPastItem.size(), 2u);
  // Looked up afresh at each use, because the pop-up is closed and opened again during the test
  // and an older pointer would be stale.
  auto info = [] { return WindowManager::Instance()->GetWindow<CopyMonsterItemInfo>(); };
  // The cell without an item opens nothing.
  StepFrames(2);
  Click(w->AwardOfPastItem[1].get());
  StepFrames(3);
  EXPECT_EQ(info(), nullptr);
  Click(w->AwardOfPastItem[0].get());
  ASSERT_TRUE(Pump([&] { return info() != nullptr; }));
  StepFrames(2);
  EXPECT_EQ(info()->objectItem, item);
  EXPECT_EQ(TextOf(info()->type_text.get()), "kind two");
  EXPECT_TRUE(info()->mGet->activeSelf());
  // A kind without a name gives an empty text, not an id or an error.
  EXPECT_EQ(CopyMonsterItemInfo::GetPropType(8), "");
  Click(info()->gameObject());
  ASSERT_TRUE(Pump([&] { return info() == nullptr; }));
  // An item of kind 0 hides the where-to-get button.
  item->prop_type = 0;
  Click(w->AwardOfPastItem[0].get());
  ASSERT_TRUE(Pump([&] { return info() != nullptr; }));
  StepFrames(2);
  EXPECT_FALSE(info()->mGet->activeSelf());
  info()->Close();
  // The monster and NPC tables are filled by this test alone, and DungeonWindowTest's TearDown
  // does not clear them.
  Config::CopyBattleData::CopyBattleConfigDic.Clear();
  Config::CopyBattleData::CopyBattleConfigDic_ByCopyIdList.Clear();
  Config::NPCData::NPCDataConfigDic.Clear();
}

// --- The shout for team mates ---

class DungeonShoutTest : public DungeonWindowTest {
 protected:
  void SetUp() override {
    DungeonWindowTest::SetUp();
    if (HasFatalFailure()) return;
    LocalizationData::LangData["-300413"] = "come to {0}";
    LocalizationData::LangData["-400671"] = "levels {0}-{1}";
    LocalizationData::LangData["-400672"] = "{0} in, {1} free, {2}-{3}";
    auto target = std::make_shared<Config::TeamData>();
    // The row's own id 5002 and the dungeon 202 it refers to differ on purpose, so a goal or shout
    // that carried the wrong one would be noticed.
    target->CloneID = 5002;
    target->type_id = Config::TeamData::组队副本;
    target->ref_id = 202;
    target->city_name = "the cave";
    Config::TeamData::TeamDataConfigDic.Set(target->CloneID, target);
  }
  void TearDown() override {
    Config::TeamData::TeamDataConfigDic.Clear();
    DungeonWindowTest::TearDown();
  }
  // The window on dungeon 202 (group 2's second difficulty, reached at
  // level 5).
  WinCopy* OpenOn202() {
    WinCopy* w = FromEntrance(2);
    if (w) w->OnDifficult(w->DifficultyContent->Find("2"));
    return w && w->copyID == 202 ? w : nullptr;
  }
  std::vector<Pb::Team_SetGoal> Goals() const {
    return server_->ReceivedAs<Pb::Team_SetGoal>(ClientType::Game, M::TeamSetGoal);
  }
  std::vector<Pb::ChatRequest> Shouts() const {
    return server_->ReceivedAs<Pb::ChatRequest>(ClientType::Game, M::ChatChatRequest);
  }
  static Pb::TeamMember Member(int64_t id) {
    Pb::TeamMember m;
    m.set_userid(id);
    m.set_name("m" + std::to_string(id));
    return m;
  }
};

TEST_F(DungeonShoutTest, WithoutATeamTheShoutCreatesOneSetsTheGoalThenPostsTheGroupChatAndCloses) {
  Pb::TeamInfo team;
  team.set_id(8);
  team.set_leaderid(maptest::kRoleId);
  *team.add_members() = Member(maptest::kRoleId);
  *team.add_members() = Member(20002);
  // The server's answer to the create request. Its leader is the player, which lets the window go
  // on as captain to set the goal and shout.
  dungeon_->SetCreatedTeam(team);
  WinCopy* w = OpenOn202();
  ASSERT_NE(w, nullptr);
  Click(w->Zuduihanhua.get());
  // The shout is the last message of the chain, so once it has arrived the create and the goal can
  // be read without further waiting.
  ASSERT_TRUE(Pump([&] { return !Shouts().empty(); }));
  const auto creates = server_->ReceivedAs<Pb::Team_Create>(ClientType::Game, M::TeamCreate);
  ASSERT_EQ(creates.size(), 1u);
  EXPECT_EQ(creates[0].levellimit(), 0);
  EXPECT_EQ(creates[0].goalfbid(), -1);
  // The new team is the player's, and its goal is the row's own id.
  ASSERT_TRUE(Model::User::Me->m_TeamInfoData);
  EXPECT_EQ(Model::User::Me->m_TeamInfoData->TeamID, 8);
  ASSERT_EQ(Goals().size(), 1u);
  EXPECT_EQ(Goals()[0].goalid(), 5002);
  const Pb::ChatRequest shout = Shouts()[0];
  // The message is put together from the three texts of SetUp. The team answered with two members,
  // which leaves one of three places free.
  EXPECT_EQ(shout.chatcontent(), "come to the cave, levels 1级-100级, 2 in, 1 free, 1级-100级");
  EXPECT_EQ(shout.chattype(), 2);
  EXPECT_EQ(shout.senderid(), maptest::kRoleId);
  ASSERT_EQ(shout.chatattaches_size(), 1);
  EXPECT_EQ(shout.chatattaches(0).type(), -10003);
  // The attachment holds a serialized enter message, but its dungeon field carries the target
  // row's id 5002 and not dungeon 202.
  Pb::Fb_Enter goal;
  ASSERT_TRUE(goal.ParseFromString(shout.chatattaches(0).extradata()));
  EXPECT_EQ(goal.fbid(), 5002);
  EXPECT_TRUE(Pump([] { return WinCopy::Open() == nullptr; }));
  Settle();
  // Read after the window has closed and things have settled, so a second shout would have been
  // counted.
  EXPECT_EQ(Shouts().size(), 1u);
}

TEST_F(DungeonShoutTest, ACaptainSetsTheGoalOneBelowTheRowAndTheShoutStillNamesTheRow) {
  Team(maptest::kRoleId);
  WinCopy* w = OpenOn202();
  ASSERT_NE(w, nullptr);
  Click(w->Zuduihanhua.get());
  ASSERT_TRUE(Pump([&] { return !Shouts().empty(); }));
  EXPECT_EQ(SentCount(M::TeamCreate), 0u);
  ASSERT_EQ(Goals().size(), 1u);
  // A captain whose team already exists sends 5002 - 1 = 5001 as the goal, where the newly created
  // team above sent 5002. The shout's attachment carries 5002 in both cases.
  EXPECT_EQ(Goals()[0].goalid(), 5001);
  Pb::Fb_Enter goal;
  ASSERT_TRUE(goal.ParseFromString(Shouts()[0].chatattaches(0).extradata()));
  EXPECT_EQ(goal.fbid(), 5002);
  // The helper's team has no members listed, so the text counts 0 in and 3 free.
  EXPECT_EQ(Shouts()[0].chatcontent(), "come to the cave, levels 1级-100级, 0 in, 3 free, 1级-100级");
}

TEST_F(DungeonShoutTest, AMemberIsToldOnlyTheCaptainMayAndARefusedCreateGoesNoFurther) {
  Team(99);
  WinCopy* w = OpenOn202();
  ASSERT_NE(w, nullptr);
  Click(w->Zuduihanhua.get());
  EXPECT_EQ(LastTip(), "-300410");
  // Out of the team, the server refuses the create: its code tips, the
  // player stays without a team and no goal follows.
  Model::User::Me->m_TeamInfoData.reset();
  // From here on the create request is answered with this code, which must end the chain before a
  // goal or shout is sent.
  dungeon_->SetError(PbID::ToUInt(M::TeamCreate), 30299);
  Click(w->Zuduihanhua.get());
  ASSERT_TRUE(Pump([] { return LastTip() == "30299"; }));
  Settle();
  // One request in all: it comes from the second click, since the first, made as a member, ended
  // with the tip.
  EXPECT_EQ(SentCount(M::TeamCreate), 1u);
  EXPECT_TRUE(Goals().empty());
  EXPECT_TRUE(Shouts().empty());
  EXPECT_FALSE(Model::User::Me->m_TeamInfoData);
  // The window closes only after a successful shout, so after the refusal it is still open and the
  // player can try again.
  EXPECT_NE(WinCopy::Open(), nullptr);
}

}  // namespace
}  // namespace dungeontest
