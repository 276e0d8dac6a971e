// The light-house controller and window on real connections: answers pass
// unchanged to every view registered for their names, an error reaches no
// view and keeps the player's record, a result climbs the tower up to its
// top, a result without progress or a refused challenge shows the hidden
// window again.

#include "BossFixture.h"
#include "protocol/ids/LightHouseIds.h"

#include "battle/boss/WinLightHouse.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "boot/sdk/SDKInterface.h"
#include "world/MapGuideEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/InertMarkup.h"
#include "support/UiDriver.h"
#include "support/RewardWindow.h"
#include "support/WindowProbes.h"
#include "items/Rewards.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"
#include "protocol/lighthouse/NDCLightHouse.h"
#include "protocol/lighthouse/light_house.pb.h"
#include "tables/BossTables.h"
#include "tables/RewardTables.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace bosstest {
namespace {

namespace M = PbID::Message;

// Stands in for the pet window, which this binary does not build.
class PetStandIn : public MainWin {};

// Each test runs on a tower of three floors unless it adds more before opening the window. The
// usual order is EnterGame, then a canned page answer, then OpenWindow, because opening the window
// is what sends the page request. The helpers hide the waiting: they pump frames until a state
// holds, so tests do not depend on how many frames a message takes.
class LightHouseTest : public BossFixture {
 protected:
  void RegisterTypes() override {
    BossFixture::RegisterTypes();
    Rewards::Register();
    engine::ComponentRegistry::Register<PetStandIn>("WinPet");
  }
  void SetUp() override {
    BossFixture::SetUp();
    // A fatal failure inside the base SetUp returns from that function alone, so without this
    // check the tables would be filled on a half-built fixture.
    if (HasFatalFailure()) return;
    // A result's item, and the reward road that shows it.
    auto item = std::make_shared<Config::PropData>();
    // The id equals the key of the item in Result, so a delivered result finds its table row when
    // the reward window draws the cell.
    item->prop_id = 1001;
    item->prop_type = 2;
    item->prop_quality = 1;
    Config::PropData::PropConfigDic.Set(1001, item);
    engine::testing::LoadRewardWindowTables();
    ASSERT_NE(engine::testing::MakeRewardManager(), nullptr);
    // Three floors make layer 3 the top, which lets a single result reach the end of the tower.
    // The rows are new for each test, so a test may edit a row without touching the next one.
    for (int32_t layer = 1; layer <= 3; ++layer) {
      auto row = std::make_shared<Config::LightHouseData>();
      row->layer = layer;
      Config::LightHouseData::LightHouseConfigDic.Set(layer, row);
    }
  }
  // The tables are static and outlive the fixture object. Rows left behind would change the floor
  // count or the texts for the next test, so they are cleared here, before the base class tears
  // down.
  void TearDown() override {
    Config::LightHouseData::LightHouseConfigDic.Clear();
    Config::PropData::PropConfigDic.Clear();
    Config::GameConstant::GameConstantConfigDic.Clear();
    Config::MessageContent::MessageContentConfigDic.Clear();
    Config::ConfigManager::SetSource(nullptr);
    BossFixture::TearDown();
  }
  // Opens the light-house window and a home view for the results.
  WinLightHouse* OpenWindow() {
    WindowManager::Instance()->CreateWindow<WinLightHouse>(WinLightHouse::kBundle, WinLightHouse::kFile)->Open();
    // Open, it asks for its page; the answer builds the tower.
    EXPECT_TRUE(Pump([] { return WinLightHouse::Open() != nullptr && WinLightHouse::Open()->tower.built; }));
    engine::SceneObject::Create("Home")->AddComponent<HomeLightHouseResult>();
    Step();
    return WinLightHouse::Open();
  }
  // Starts at 4 because SetUp has already laid floors 1 to 3; AddFloors(20) thus gives twenty
  // floors. Call it before OpenWindow, as the floor count decides how many bodies the tower gets
  // when it is built.
  static void AddFloors(int32_t to) {
    for (int32_t layer = 4; layer <= to; ++layer) {
      auto row = std::make_shared<Config::LightHouseData>();
      row->layer = layer;
      Config::LightHouseData::LightHouseConfigDic.Set(layer, row);
    }
  }
  // Prepares the page for a player whose current floor is the given layer. Rank -1 is shown as the
  // not-ranked text, and leaving the data unset means nobody has passed the floor yet. It must
  // come before OpenWindow, or the window is built from the earlier answer.
  void AnswerPage(int32_t layer) {
    Pb::GetLightHousePageData_Resp page;
    page.set_layer(layer);
    page.set_rankindex(-1);
    boss_->SetAnswer(PbID::ToUInt(M::GetLightHousePageData), std::make_shared<Pb::GetLightHousePageData_Resp>(page));
  }
  // Waits until the placement has highlighted floor f.
  bool Placed(WinLightHouse* window, int32_t f) {
    // Placement comes later than tower.built, so tests that read positions or highlights wait here
    // first. Floor f sits at index f - 1, and the size is tested before indexing because the list
    // may still be too short while frames run.
    return Pump([&] {
      return window->towerAll.size() >= static_cast<size_t>(f) && window->curTowerClick &&
             window->curTowerClick.get() == window->towerAll[static_cast<size_t>(f - 1)].get();
    });
  }
  // The window's own rank and whether it shows that nobody passed the floor.
  static std::string RankShown(WinLightHouse* window) {
    return TextAt(window->gameObject(), "Bg/Right/Bottom/MyNum/Num");
  }
  static bool NoWayShown(WinLightHouse* window) { return Shown(window->gameObject(), "Bg/Right/Bottom/NoWay"); }
  // The item reward window's cells once it has built them.
  std::vector<engine::testing::RewardCell> RewardShown() {
    // The result of the wait is dropped on purpose of the comparison that follows: on a timeout
    // the list comes back empty and the caller's EXPECT_EQ reports the difference.
    Pump([] { return !engine::testing::RewardCellsShown().empty(); });
    return engine::testing::RewardCellsShown();
  }
  static float ContentY(WinLightHouse* window) {
    // The value is negative when the content is lowered: two floors down at a height of 100 reads
    // -200.
    return window->content_Tower->GetComponent<engine::RectTransform>()->anchoredPosition().y;
  }
  static bool Shown(engine::SceneObject* root, const std::string& path) {
    // A null root or a missing node counts as not shown, so false does not tell a hidden node from
    // an absent one. The check looks at the whole hierarchy, so a node under a hidden parent is
    // not shown either.
    engine::SceneObject* node = root ? root->Find(path) : nullptr;
    return node && node->activeInHierarchy();
  }
  static std::string TextAt(engine::SceneObject* root, const std::string& path) {
    return engine::testing::TextAt(root, path);
  }
  bool Tap(engine::SceneObject* object) { return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(object); }
  // Builds the message for "floor layer has been passed", with one reward of two pieces of item
  // 1001. The window's current floor afterwards is layer + 1, unless layer is the top.
  static Pb::OnLIghtHouseBattleFinish Result(int32_t layer) {
    Pb::OnLIghtHouseBattleFinish finish;
    finish.mutable_data()->set_layer(layer);
    finish.set_rankindex(-1);
    auto* item = finish.add_getitems();
    item->set_key(1001);
    item->set_value(2);
    return finish;
  }
};

// A second probe is registered next to the fixture's own one, so each answer has two receivers to
// compare. The last part sends a notify that must reach neither of them.
TEST_F(LightHouseTest, AnswersPassUnchangedToEveryRegisteredViewAnd270015ReachesNone) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  engine::SceneObject* second = engine::SceneObject::Create("SecondViews");
  ViewProbe* other = second->AddComponent<ViewProbe>();
  lightHouse()->AddView(NDCLightHouse::kGetLightHousePageInfo_Resp, second);
  lightHouse()->AddView(NDCLightHouse::kGetLightHouseFirstPassInfo_Resp, second);
  lightHouse()->AddView(NDCLightHouse::kGetLightHouseRank_Response, second);

  Pb::GetLightHousePageData_Resp page;  // nobody passed the layer: no data
  page.set_layer(2);
  page.set_rankindex(-1);
  // Two requests are sent, so both probes must count two deliveries. The content check below reads
  // just the last one, which carries the page prepared in between.
  lightHouse()->GetLightHousePageData_Req();
  boss_->SetAnswer(PbID::ToUInt(M::GetLightHousePageData), std::make_shared<Pb::GetLightHousePageData_Resp>(page));
  lightHouse()->GetLightHousePageData_Req();
  ASSERT_TRUE(Pump([&] { return other->Count(std::string(NDCLightHouse::kGetLightHousePageInfo_Resp.name)) == 2; }));
  EXPECT_EQ(lightProbe_->Count(std::string(NDCLightHouse::kGetLightHousePageInfo_Resp.name)), 2);
  for (ViewProbe* probe : {lightProbe_, other}) {
    const auto got = probe->LastAs<std::shared_ptr<Pb::GetLightHousePageData_Resp>>(
        std::string(NDCLightHouse::kGetLightHousePageInfo_Resp.name));
    EXPECT_FALSE(got->has_data());
    // Comparing the serialized bytes covers the whole message at once, including that the unset
    // data stays unset.
    EXPECT_EQ(got->SerializeAsString(), page.SerializeAsString());
  }

  lightHouse()->GetLightHouseFirstPassInfo_Req(2);
  lightHouse()->GetLightHouseRank_Req();
  ASSERT_TRUE(Pump([&] { return other->Count(std::string(NDCLightHouse::kGetLightHouseRank_Response.name)) == 1; }));
  ASSERT_TRUE(
      Pump([&] { return other->Count(std::string(NDCLightHouse::kGetLightHouseFirstPassInfo_Resp.name)) == 1; }));
  EXPECT_FALSE(other
                   ->LastAs<std::shared_ptr<Pb::GetLightHouseFirstPassInfo_Resp>>(
                       std::string(NDCLightHouse::kGetLightHouseFirstPassInfo_Resp.name))
                   ->has_data());
  EXPECT_TRUE(other
                  ->LastAs<std::shared_ptr<Pb::GetLightHouseRank_Resp>>(
                      std::string(NDCLightHouse::kGetLightHouseRank_Response.name))
                  ->data()
                  .empty());
  EXPECT_EQ(Sent<Pb::GetLightHouseFirstPassInfo_Req>(ClientType::Game, M::GetLightHouseFirstPassInfo).size(), 1u);

  // The sum over both probes is the baseline: a delivery to either one, under whatever name it is
  // registered for, would raise it.
  const size_t calls = lightProbe_->calls.size() + other->calls.size();
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::LightHouseFirstPassNotify, page));
  // There is no event to wait for when nothing should happen, so time is given for a late delivery
  // before the counts are compared.
  Settle();
  Settle();
  EXPECT_EQ(lightProbe_->calls.size() + other->calls.size(), calls);
  EXPECT_TRUE(Tips().empty());
}

TEST_F(LightHouseTest, AnErrorResultTipsAndKeepsTheRecord) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  WinLightHouse* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  // The record is set by hand to floor 1, so that there is something the failed result could
  // overwrite. Result(2) applied normally would leave the record at 2 and the window on floor 3.
  Pb::LightHouseUserData before;
  before.set_layer(1);
  me().m_LightHouseUserData = before;
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::LightHouseBattleFinish, Result(2), 6006));
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  // The tip may appear before other effects of the message would, so the unchanged values are read
  // only after things have settled.
  Settle();
  EXPECT_EQ(Tips(), std::vector<std::string>{Text("6006")});
  EXPECT_EQ(me().m_LightHouseUserData->layer(), 1);
  EXPECT_EQ(window->currentLayer, 1);
  // The error is answered with a tip alone; the registered view does not get the result, not even
  // an empty one.
  EXPECT_EQ(lightProbe_->Count(std::string(NDCLightHouse::kOnLIghtHouseBattleFinish.name)), 0);
}

TEST_F(LightHouseTest, AResultClimbsToTheTopLayerAndWithoutProgressOnlyShowsTheWindow) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  WinLightHouse* window = OpenWindow();
  ASSERT_NE(window, nullptr);

  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Game, M::LightHouseBattleFinish, Result(1), lightProbe_,
                                  std::string(NDCLightHouse::kOnLIghtHouseBattleFinish.name)));
  // Floor 1 passed makes floor 2 the current one. The rank in the message is -1, so the not-ranked
  // text stays.
  EXPECT_EQ(window->currentLayer, 2);
  EXPECT_FALSE(window->isPassedAll);
  EXPECT_EQ(RankShown(window), Text(WinLightHouse::kNotRankedText));
  EXPECT_EQ(RewardShown(), (std::vector<engine::testing::RewardCell>{{"1001", "2"}}));
  // RewardShown returns as soon as there are cells, so leftovers from this result would satisfy
  // the wait for the next one.
  engine::testing::CloseRewardWindows();

  // The last of the three layers passed: the tower stays at its top.
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Game, M::LightHouseBattleFinish, Result(3), lightProbe_,
                                  std::string(NDCLightHouse::kOnLIghtHouseBattleFinish.name)));
  // Layer 3 is the last row of the table, so there is no floor 4 to move to: the current floor
  // stays 3 and isPassedAll tells that it is done. Floor 2 was skipped, which shows that the floor
  // comes from the message and not from counting results.
  EXPECT_EQ(window->currentLayer, 3);
  EXPECT_TRUE(window->isPassedAll);
  EXPECT_EQ(me().m_LightHouseUserData->layer(), 3);
  EXPECT_EQ(RewardShown(), (std::vector<engine::testing::RewardCell>{{"1001", "2"}}));
  engine::testing::CloseRewardWindows();

  // Hidden for a challenge; a result without progress only shows it again.
  window->gameObject()->SetActive(false);
  // The message has a rank but no data and no items. The rank of 4 is there to prove that it is
  // not applied: the window must still show the not-ranked text afterwards.
  Pb::OnLIghtHouseBattleFinish empty;
  empty.set_rankindex(4);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Game, M::LightHouseBattleFinish, empty, lightProbe_,
                                  std::string(NDCLightHouse::kOnLIghtHouseBattleFinish.name)));
  ASSERT_TRUE(Pump([&] { return window->gameObject()->activeSelf(); }));
  EXPECT_EQ(me().m_LightHouseUserData->layer(), 3);
  EXPECT_EQ(RankShown(window), Text(WinLightHouse::kNotRankedText));
  // An empty reward list is also what one sees before a window has had time to open, so the check
  // waits first.
  Settle();
  EXPECT_TRUE(engine::testing::RewardCellsShown().empty()) << "a result without items shows no reward";
}

// The first visit asks the guides for its guide; a player who has done it
// is not asked again, and nobody is while the game is under publication
// review.
TEST_F(LightHouseTest, TheWindowStartsTheFirstVisitGuideUntilItIsDone) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  AnswerPage(1);
  std::vector<int32_t> started;
  Messenger::Listener listener;
  // The callback writes into the local list by reference, which is why the listener is removed
  // again before the test ends.
  listener.AddListener<int32_t>(MapGuideEvents::kStartGuide,
                                Messenger::Callback<int32_t>([&](int32_t id) { started.push_back(id); }));
  struct Case {
    bool done, review;
  };
  // The first case is a new player and expects the guide; the other two switch one condition each
  // and expect silence.
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(testing::Message() << "done " << c.done << " review " << c.review);
    started.clear();
    SDKInterface::SetBanShuReview(c.review);
    // The user object is shared by the three cases, so the guide marked as done in one must not
    // carry over into the next.
    Model::User::Me->CompleteGuidesList.clear();
    if (c.done) Model::User::Me->CompleteGuidesList.push_back(WinLightHouse::kFirstVisitGuide);
    // The guide belongs to opening the window, so the window of the previous case has to be gone
    // first. Without the wait, OpenWindow could be satisfied by the old window, whose tower is
    // already built.
    if (WinLightHouse* open = WinLightHouse::Open()) {
      open->OnClose();
      ASSERT_TRUE(Pump([] { return WinLightHouse::Open() == nullptr; }));
    }
    ASSERT_NE(OpenWindow(), nullptr);
    // The condition reads as (done or review) ? nothing : guide. The literal 103 pins the value of
    // kFirstVisitGuide, while the done case uses the constant itself.
    EXPECT_EQ(started, c.done || c.review ? std::vector<int32_t>{} : std::vector<int32_t>{103});
  }
  // The flag is static, so it is put back for the tests that run later in the same process.
  SDKInterface::SetBanShuReview(false);
  listener.RemoveAllListener();
}

// Follows the number of bodies from the first page through two climbs, then sends a further page
// to show that it refreshes the panel and leaves the tower alone.
TEST_F(LightHouseTest, ThePageAnswerBuildsTheTowerOnceAndTheFirstPasser) {
  for (int32_t layer = 4; layer <= 20; ++layer) {
    auto row = std::make_shared<Config::LightHouseData>();
    row->layer = layer;
    Config::LightHouseData::LightHouseConfigDic.Set(layer, row);
  }
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  Pb::GetLightHousePageData_Resp page;
  page.set_layer(5);
  page.set_rankindex(-1);
  boss_->SetAnswer(PbID::ToUInt(M::GetLightHousePageData), std::make_shared<Pb::GetLightHousePageData_Resp>(page));
  WinLightHouse* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  // Opening sends one page request; a second one would mean that the window asks again while it is
  // being set up.
  EXPECT_EQ(Sent<Pb::GetLightHousePageData_Req>(ClientType::Game, M::GetLightHousePageData).size(), 1u);
  // Twenty floors with floor 5 current need two bodies, and a tower of that size has 4 + 2 * 2 = 8
  // slots.
  EXPECT_EQ(window->slots.size(), 8u);
  EXPECT_EQ(window->tower.bodyCount, 2);
  EXPECT_TRUE(NoWayShown(window));
  EXPECT_EQ(RankShown(window), Text(WinLightHouse::kNotRankedText));
  EXPECT_TRUE(window->buttons.challenge);
  // Passing floor 5 then 6: one body more, then none.
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Game, M::LightHouseBattleFinish, Result(5), lightProbe_,
                                  std::string(NDCLightHouse::kOnLIghtHouseBattleFinish.name)));
  // Floor 6 is now current, and the two bodies already there are enough for it.
  EXPECT_EQ(window->tower.bodyCount, 2);
  EXPECT_EQ(window->currentLayer, 6);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Game, M::LightHouseBattleFinish, Result(6), lightProbe_,
                                  std::string(NDCLightHouse::kOnLIghtHouseBattleFinish.name)));
  // Floor 7 is now current and needs a third body: 4 + 2 * 3 = 10 slots.
  EXPECT_EQ(window->tower.bodyCount, 3);
  EXPECT_EQ(window->slots.size(), 10u);
  // A second page answer builds nothing new.
  page.set_layer(7);
  auto* first = page.mutable_data();
  first->set_userid(77);
  first->set_username("Ann");
  page.set_rankindex(3);
  // Sent by the server without a request. Its layer 7 is the floor the window already reached, so
  // the visible changes are the first passer and the rank.
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::GetLightHousePageData, page));
  ASSERT_TRUE(Pump([&] { return !NoWayShown(window); }));
  EXPECT_EQ(window->tower.bodyCount, 3);
  EXPECT_EQ(RankShown(window), "3");
  EXPECT_EQ(TextAt(window->gameObject(), "Bg/Right/Bottom/Name"), "Ann");
}

// The first passer is another player: the floor's panel draws their name's
// tags as text.
TEST_F(LightHouseTest, AFirstPassersNameHoldingMarkupIsDrawnAsText) {
  AddFloors(20);
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  Pb::GetLightHousePageData_Resp page;
  page.set_layer(5);
  page.set_rankindex(-1);
  // The page answer itself carries the first passer, so the name is shown without selecting a
  // floor and without a separate request.
  page.mutable_data()->set_userid(77);
  page.mutable_data()->set_username(engine::testing::kMarkupName);
  boss_->SetAnswer(PbID::ToUInt(M::GetLightHousePageData), std::make_shared<Pb::GetLightHousePageData_Resp>(page));
  WinLightHouse* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  engine::SceneObject* root = window->gameObject();
  ASSERT_TRUE(Pump([&] { return Shown(root, "Bg/Right/Bottom/Name"); }));
  EXPECT_TRUE(engine::testing::DrawsMarkupNameAsText(TextAt(root, "Bg/Right/Bottom/Name")));
}

// Walks one window through three states: placed on the current floor, a floor above selected, and
// back on the current floor to start the challenge.
TEST_F(LightHouseTest, TheTowerOnScreenShowsTheCurrentFloorAndASelectionShowsItsFloor) {
  AddFloors(20);
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  AnswerPage(5);
  WinLightHouse* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Placed(window, 5));
  // Two bodies: floors 1 to 8, bottom first; locked above floor 5.
  ASSERT_EQ(window->towerAll.size(), 8u);
  for (int32_t f = 1; f <= 8; ++f) {
    engine::SceneObject* slot = window->towerAll[static_cast<size_t>(f - 1)].get();
    SCOPED_TRACE(f);
    EXPECT_EQ(slot->name(), std::to_string(f));
    EXPECT_EQ(TextAt(slot, "Text"), Localization::StrFormat(WinLightHouse::kFloorText, f));
    // Floors 6 to 8 carry the lock; floor 5 is open and is the one with the highlight.
    EXPECT_EQ(Shown(slot, "Lock"), f > 5);
    EXPECT_EQ(Shown(slot, "LightHouse"), f == 5);
  }
  // The content is lowered by two floor heights of 100.
  EXPECT_FLOAT_EQ(ContentY(window), -200);
  engine::SceneObject* root = window->gameObject();
  EXPECT_TRUE(Shown(root, "Bg/Right/Bottom/NoWay"));
  EXPECT_FALSE(Shown(root, "Bg/Right/Bottom/Name"));
  EXPECT_EQ(TextAt(root, "Bg/Right/Bottom/MyNum/Num"), Text(WinLightHouse::kNotRankedText));
  EXPECT_TRUE(Shown(root, "Bg/Right/Body/Chanllenge"));
  EXPECT_FALSE(Shown(root, "Bg/Right/Body/Chanllenge_no"));

  // A floor above: the tip, its first passer asked for, no challenge.
  Pb::GetLightHouseFirstPassInfo_Resp passer;
  // The negative id serves two checks below: the passer has no player panel to open, and the head
  // node is named "-5".
  passer.mutable_data()->set_userid(-5);
  passer.mutable_data()->set_username("Ann");
  boss_->SetAnswer(PbID::ToUInt(M::GetLightHouseFirstPassInfo),
                   std::make_shared<Pb::GetLightHouseFirstPassInfo_Resp>(passer));
  // Index 6 is floor 7, two above the current floor, hence the tip and the disabled challenge. The
  // first passer is not part of the page for this floor, so it is requested with layer 7.
  ASSERT_TRUE(Tap(window->towerAll[6].get()));
  ASSERT_TRUE(WaitSent(ClientType::Game, M::GetLightHouseFirstPassInfo, 1));
  EXPECT_EQ(Sent<Pb::GetLightHouseFirstPassInfo_Req>(ClientType::Game, M::GetLightHouseFirstPassInfo)[0].layer(), 7);
  EXPECT_EQ(Tips(), std::vector<std::string>{Text(WinLightHouse::kAboveTip)});
  EXPECT_EQ(window->curPageNum, 7);
  EXPECT_TRUE(Shown(window->towerAll[6].get(), "LightHouse"));
  EXPECT_FALSE(Shown(window->towerAll[4].get(), "LightHouse"));
  EXPECT_FALSE(Shown(root, "Bg/Right/Body/Chanllenge"));
  EXPECT_TRUE(Shown(root, "Bg/Right/Body/Chanllenge_no"));
  // Pass marks a floor already done, so a floor above shows the disabled challenge without it.
  EXPECT_FALSE(Shown(root, "Bg/Right/Pass"));
  // Its first passer has no player panel.
  ASSERT_TRUE(Pump([&] { return Shown(root, "Bg/Right/Bottom/Name"); }));
  EXPECT_EQ(TextAt(root, "Bg/Right/Bottom/Name"), "Ann");
  EXPECT_FALSE(Shown(root, "Bg/Right/Bottom/NoWay"));
  // The tip for the floor above is still in the list and would end the wait after the next tap at
  // once.
  ClearTips();
  // The head carries the passer's id as its name.
  ASSERT_TRUE(Tap(root->Find("Bg/Right/Bottom/-5")));
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_EQ(Tips(), std::vector<std::string>{Text(WinLightHouse::kNoPlayerPanelTip)});

  // Back on the current floor, the challenge starts and hides the window.
  ASSERT_TRUE(Tap(window->towerAll[4].get()));
  ASSERT_TRUE(Pump([&] { return Shown(root, "Bg/Right/Body/Chanllenge"); }));
  ASSERT_TRUE(Tap(root->Find("Bg/Right/Body/Chanllenge")));
  ASSERT_TRUE(WaitSent(ClientType::Game, M::StartChallengeLightHouse, 1));
  // The window hides itself when the challenge is started; it is not closed, so root stays valid
  // and can be shown again.
  EXPECT_FALSE(root->activeSelf());
}

TEST_F(LightHouseTest, PassingTheFourthFloorAddsABodyAtTheTopAndLowersTheTowerOneFloor) {
  AddFloors(20);
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  AnswerPage(4);
  WinLightHouse* window = OpenWindow();
  ASSERT_TRUE(Placed(window, 4));
  ASSERT_EQ(window->towerAll.size(), 6u);
  EXPECT_FLOAT_EQ(ContentY(window), -100);
  // Kept from before the climb, to prove below that the same object moves up to floor 8 and that
  // the new body is put in under it.
  engine::SceneObject* head = window->towerAll[5].get();
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Game, M::LightHouseBattleFinish, Result(4), lightProbe_,
                                  std::string(NDCLightHouse::kOnLIghtHouseBattleFinish.name)));
  // The highlight on floor 5 marks the end of the rise; slots and position are read after it.
  ASSERT_TRUE(Placed(window, 5));
  ASSERT_EQ(window->towerAll.size(), 8u);
  // The head's slots stay the top two; the new floors 7 and 8 are locked.
  EXPECT_EQ(window->towerAll[7].get(), head);
  EXPECT_TRUE(Shown(window->towerAll[6].get(), "Lock"));
  EXPECT_TRUE(Shown(window->towerAll[7].get(), "Lock"));
  EXPECT_FALSE(Shown(window->towerAll[4].get(), "Lock"));
  EXPECT_FLOAT_EQ(ContentY(window), -200);
  // Passing floor 5 adds nothing.
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Game, M::LightHouseBattleFinish, Result(5), lightProbe_,
                                  std::string(NDCLightHouse::kOnLIghtHouseBattleFinish.name)));
  ASSERT_TRUE(Placed(window, 6));
  // Floor 6 is current, which two bodies still hold. The third one comes with floor 7.
  EXPECT_EQ(window->towerAll.size(), 8u);
}

// The scroll clamp runs on Main: hidden through a challenge, the window
// still pulls a tower scrolled above the current floor back afterwards, also
// when the rise reaches the top and starts no new clamp.
TEST_F(LightHouseTest, TheScrollClampOutlivesTheHiddenWindowOfAChallenge) {
  AddFloors(20);
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  AnswerPage(18);
  WinLightHouse* window = OpenWindow();
  ASSERT_TRUE(Placed(window, 18));
  // Hides the window as a challenge does, and lets frames pass so that work tied to the hidden
  // object would have stopped by now.
  window->gameObject()->SetActive(false);
  StepFrames(3);
  ASSERT_NO_FATAL_FAILURE(Deliver(ClientType::Game, M::LightHouseBattleFinish, Result(18), lightProbe_,
                                  std::string(NDCLightHouse::kOnLIghtHouseBattleFinish.name)));
  ASSERT_TRUE(window->gameObject()->activeSelf());
  ASSERT_TRUE(Placed(window, 19));
  const float placed = ContentY(window);
  auto* view = window->gameObject()->Find("Bg/Left/Tower")->GetComponent<engine::ScrollRect>();
  ASSERT_NE(view, nullptr);
  // A drag upwards, below the height of floor 18's placement: the clamp
  // alone moves the content (the view's own motion is held still).
  view->SetEnabled(false);
  view->SetVelocity({0, 1});
  StepFrames(3);
  // Both bounds matter: more than 50 shows that the clamp is running, and at most 100, one floor
  // height, shows that it does not overshoot.
  EXPECT_GT(ContentY(window), placed + 50);
  EXPECT_LE(ContentY(window), placed + 100);
}

TEST_F(LightHouseTest, TheShownFloorListsItsBossFirstThenItsMonstersAndItsRewardCells) {
  auto floor = Config::LightHouseData::LightHouseConfigDic.Get(2);
  // The first number of each pair is the monster id. The boss has the table's lowest position in
  // no list of its own order, so the expected order 3001, 3101, 3002 shows the boss first and the
  // monsters in row order, not sorted by id.
  floor->boss_info = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{3001, 1}};
  floor->monster_info =
      Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{3101, 1}, Config::Array<int32_t>{3002, 1}};
  floor->reward_id = 9901;
  auto reward = std::make_shared<Config::Game_Reward>();
  reward->reward_id = 9901;
  // In the first entry 10030001 is the item and 5 its count, which the cell shows. The second
  // entry is a pet, with a longer row; both must yield one cell each.
  reward->props_id = Config::Array<Config::Array<int32_t>>{Config::Array<int32_t>{2, 10030001, 5},
                                                           Config::Array<int32_t>{4, 13080001, 1, 0, 3, 1, 0}};
  Config::Game_Reward::GameRewardConfigDic.Set(9901, reward);
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  AnswerPage(2);
  WinLightHouse* window = OpenWindow();
  ASSERT_TRUE(Placed(window, 2));
  // Counts active children, because the lists may also hold hidden cells that are not part of the
  // shown floor.
  auto active = [](engine::SceneObject* list) {
    std::vector<engine::SceneObject*> cells;
    for (int i = 0; i < list->childCount(); ++i)
      if (list->GetChild(i)->activeSelf()) cells.push_back(list->GetChild(i));
    return cells;
  };
  const auto enemies = active(window->content_enemy.get());
  ASSERT_EQ(enemies.size(), 3u);
  std::vector<int32_t> ids;
  for (auto* cell : enemies) ids.push_back(cell->GetComponent<LightHouseItem>()->monsterId);
  EXPECT_EQ(ids, (std::vector<int32_t>{3001, 3101, 3002}));
  EXPECT_TRUE(Shown(enemies[0], "Bg/Boss"));
  EXPECT_FALSE(Shown(enemies[1], "Bg/Boss"));
  const auto awards = active(window->content_award.get());
  ASSERT_EQ(awards.size(), 2u);
  EXPECT_EQ(awards[0]->name(), "10030001");
  EXPECT_EQ(TextAt(awards[0], "Bg/Num"), "5");
  // A page answer again shows the cells once.
  Pb::GetLightHousePageData_Resp again;
  again.set_layer(2);
  again.set_rankindex(4);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::GetLightHousePageData, again));
  // The rank of 4 proves that the second answer has been applied; the cell count alone was already
  // 3 before it. After settling, a count of 6 would mean that the cells were added again instead
  // of replaced.
  ASSERT_TRUE(Pump([&] { return window->curMyRank == 4 && active(window->content_enemy.get()).size() == 3; }));
  Settle();
  EXPECT_EQ(active(window->content_enemy.get()).size(), 3u);
  EXPECT_EQ(active(window->content_award.get()).size(), 2u);
  // Another floor replaces the cells.
  ASSERT_TRUE(Tap(window->towerAll[0].get()));
  ASSERT_TRUE(Pump([&] { return active(window->content_award.get()).empty(); }));
  EXPECT_TRUE(active(window->content_enemy.get()).empty());
  EXPECT_TRUE(window->rewardDic.empty());
  // TearDown does not clear this table, so the test that filled it does.
  Config::Game_Reward::GameRewardConfigDic.Clear();
}

TEST_F(LightHouseTest, ARefusedChallengeOnlyTipsAndTheWindowStaysHidden) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  WinLightHouse* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  // The window is hidden by hand since the request is sent through the controller directly,
  // without a tap on the challenge button.
  window->gameObject()->SetActive(false);
  boss_->SetError(PbID::ToUInt(M::StartChallengeLightHouse), 7007);
  lightHouse()->StartChallengeLightHouse();
  ASSERT_TRUE(Pump([&] { return !Tips().empty(); }));
  // Gives the window a few frames in which it could come back before checking that it is still
  // hidden.
  StepFrames(3);
  EXPECT_EQ(Tips(), std::vector<std::string>{Text("7007")});
  EXPECT_FALSE(window->gameObject()->activeSelf());
}

// The pet button opens the pet window full screen, over the dark cover:
// the full-screen strip is up while it is open.
TEST_F(LightHouseTest, ThePetButtonOpensThePetWindowFullScreen) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  WinLightHouse* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  WindowManager* windows = WindowManager::Instance().get();
  engine::SceneObject* strip = windows->leftBlack.get();
  ASSERT_NE(strip, nullptr);
  // The light-house window alone does not raise the strip, so its appearance after the tap is due
  // to the pet window.
  EXPECT_FALSE(strip->activeSelf());
  ASSERT_TRUE(Tap(window->gameObject()->Find("Bg/Right/Body/Refresh")));
  ASSERT_TRUE(Pump([&] { return windows->GetWindow("WinPet") != nullptr; }));
  EXPECT_TRUE(strip->activeSelf());
  EXPECT_EQ(windows->FullWindowCount(), 1);
}

}  // namespace
}  // namespace bosstest

// The tower's slots for a floor count and the current floor: bodies for
// the floor, locks above it, grey below it (and on it once all are passed),
// hidden slots past an odd top.
TEST(LightHouseTowerTest, TheTowerHoldsTheFloorsOfTheCurrentOne) {
  struct Case {
    int32_t floors, current;
    bool allPassed;
    int32_t bodies, slots;
  };
  // With more than four floors the slots are 4 + 2 * bodies: 20 floors at floor 5 give 8, and 21
  // floors at the top give 4 + 2 * 9 = 22, one more than there are floors. The rows with four
  // floors have four slots whatever the current floor is.
  const Case cases[] = {
      {20, 1, false, 1, 6}, {20, 5, false, 2, 8}, {20, 20, true, 8, 20}, {20, 4, false, 1, 6},
      {4, 1, false, 4, 4},  {4, 4, false, 4, 4},  {21, 21, true, 9, 22},
  };
  for (const Case& c : cases) {
    LightHouseTower tower;
    // Build takes the current floor first and the floor count second, the reverse of the order in
    // Case.
    tower.Build(c.current, c.floors);
    EXPECT_EQ(tower.bodyCount, c.bodies) << c.floors << "/" << c.current;
    const auto slots = tower.Slots(c.current, c.allPassed);
    ASSERT_EQ(static_cast<int32_t>(slots.size()), c.slots) << c.floors << "/" << c.current;
    for (const auto& slot : slots) {
      // Slots come in pairs, so with 21 floors slot 22 has no floor and must be hidden.
      EXPECT_EQ(slot.shown, slot.floor <= c.floors);
      EXPECT_EQ(slot.locked, slot.floor > c.current) << slot.floor;
      // The current floor is white while it can still be challenged and turns grey once the whole
      // tower is passed, since no later floor can become current.
      EXPECT_EQ(slot.grey, slot.floor < c.current || (slot.floor == c.current && c.allPassed)) << slot.floor;
    }
  }
  // The first floor of twenty: 1 white and open, 2 to 6 locked.
  LightHouseTower tower;
  tower.Build(1, 20);
  const auto slots = tower.Slots(1, false);
  EXPECT_FALSE(slots[0].locked);
  EXPECT_FALSE(slots[0].grey);
  for (int f = 2; f <= 6; ++f) EXPECT_TRUE(slots[static_cast<size_t>(f - 1)].locked) << f;
}

TEST(LightHouseTowerTest, AClimbAddsOneBodyWhenItNeedsOne) {
  LightHouseTower tower;
  tower.Build(4, 20);
  EXPECT_EQ(tower.SlotCount(), 6);
  // Rise takes the new current floor, not the one just passed, and returns whether a body was
  // added.
  EXPECT_TRUE(tower.Rise(5));  // passing floor 4
  EXPECT_EQ(tower.SlotCount(), 8);
  const auto slots = tower.Slots(5, false);
  EXPECT_TRUE(slots[6].locked);
  EXPECT_TRUE(slots[7].locked);
  EXPECT_FALSE(tower.Rise(6));  // passing floor 5 adds nothing
  EXPECT_EQ(tower.SlotCount(), 8);
  // Four floors never grow; the content moves only from floor 4 of five
  // floors or more.
  LightHouseTower small;
  small.Build(1, 4);
  // A tower of four floors has its full four slots from the start, so reaching floor 4 has nothing
  // to add.
  EXPECT_FALSE(small.Rise(4));
  EXPECT_EQ(small.SlotCount(), 4);
  // This is the source of the content position: 2 floors down times the height of 100 gives the
  // -200 expected on screen for floor 5 of 20.
  EXPECT_EQ(LightHouseTower::FloorsDown(5, 20), 2);
  EXPECT_EQ(LightHouseTower::FloorsDown(3, 20), 0);
  EXPECT_EQ(LightHouseTower::FloorsDown(4, 4), 0);
  EXPECT_EQ(LightHouseTower::FloorHeight(229.9f), 100);
}

TEST(LightHouseTowerTest, TheChallengeAreaFollowsTheShownFloor) {
  using B = LightHouseTower::Buttons;
  // Compares the three flags one by one. The expected values below are in the order pass,
  // challengeDisabled, challenge.
  auto same = [](B a, B b) { return a.pass == b.pass && a.challengeDisabled == b.challengeDisabled && a.challenge == b.challenge; };
  // The arguments are the shown floor, the current floor and whether all are passed. The four
  // calls cover the top after the last pass, the current floor, one below it and one above it.
  EXPECT_TRUE(same(LightHouseTower::ButtonsFor(20, 20, true), B{true, true, false}));
  EXPECT_TRUE(same(LightHouseTower::ButtonsFor(5, 5, false), B{false, false, true}));
  EXPECT_TRUE(same(LightHouseTower::ButtonsFor(3, 5, false), B{true, true, false}));
  EXPECT_TRUE(same(LightHouseTower::ButtonsFor(7, 5, false), B{false, true, false}));
  // A pet reward hands four values to the get-way window, an item one.
  EXPECT_EQ(LightHouseTower::RewardParam({4, 13080001, 1, 0, 3, 1, 0}), (std::vector<int32_t>{13080001, 3, 1, 0}));
  // For an item the id is enough, so the type 2 and the count 5 are dropped.
  EXPECT_EQ(LightHouseTower::RewardParam({2, 10030001, 5}), (std::vector<int32_t>{10030001}));
}
