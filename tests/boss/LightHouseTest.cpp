// The light-house controller and window on real connections: answers pass
// unchanged to every view registered for their names, an error reaches no
// view and keeps the player's record, a result climbs the tower up to its
// top, a result without progress or a refused challenge shows the hidden
// window again.

#include "BossFixture.h"
#include "protocol/ids/LightHouseIds.h"

#include "battle/boss/WinLightHouse.h"
#include "protocol/lighthouse/light_house.pb.h"
#include "tables/BossTables.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace bosstest {
namespace {

namespace M = PbID::Message;

// Gives the tower exactly three layers, so layer 3 is the top that the climbing test runs into.
class LightHouseTest : public BossFixture {
 protected:
  void SetUp() override {
    BossFixture::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
    // checked here before going on.
    if (HasFatalFailure()) return;
    for (int32_t layer = 1; layer <= 3; ++layer) {
      auto row = std::make_shared<Config::LightHouseData>();
      row->layer = layer;
      Config::LightHouseData::LightHouseConfigDic.Set(layer, row);
    }
  }
  void TearDown() override {
    // The layer table is static, so it is emptied here to keep the three rows out of other tests.
    Config::LightHouseData::LightHouseConfigDic.Clear();
    BossFixture::TearDown();
  }
  // Opens the light-house window and a home view for the results.
  WinLightHouse* OpenWindow() {
    WindowManager::Instance()->CreateWindow<WinLightHouse>(WinLightHouse::kBundle, WinLightHouse::kFile)->Open();
    EXPECT_TRUE(Pump([] { return WinLightHouse::Open() != nullptr; }));
    engine::SceneObject::Create("Home")->AddComponent<HomeLightHouseResult>();
    // One step lets the new component start before a test sends a result.
    Step();
    return WinLightHouse::Open();
  }
  // A won battle for the given layer, unranked (-1), with one reward: item 1001, twice. The tests
  // compare the window's rank text and rewards with these values.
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

TEST_F(LightHouseTest, AnswersPassUnchangedToEveryRegisteredViewAnd270015ReachesNone) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  engine::SceneObject* second = engine::SceneObject::Create("SecondViews");
  ViewProbe* other = second->AddComponent<ViewProbe>();
  // Views are registered by name, and the names differ from the messages: a GetLightHousePageData
  // answer arrives as "GetLightHousePageInfo_Resp". The fixture's own probe listens too, so each
  // answer has two receivers.
  for (const char* name : {"GetLightHousePageInfo_Resp", "GetLightHouseFirstPassInfo_Resp",
                           "GetLightHouseRank_Response"})
    lightHouse()->AddView(name, second);

  Pb::GetLightHousePageData_Resp page;  // nobody passed the layer: no data
  page.set_layer(2);
  page.set_rankindex(-1);
  lightHouse()->GetLightHousePageData_Req();
  boss_->SetAnswer(PbID::ToUInt(M::GetLightHousePageData), std::make_shared<Pb::GetLightHousePageData_Resp>(page));
  // The second request is made after the page was scripted. Both probes must count two deliveries,
  // and LastAs then looks at the later one, which carries this page.
  lightHouse()->GetLightHousePageData_Req();
  ASSERT_TRUE(Pump([&] { return other->Count("GetLightHousePageInfo_Resp") == 2; }));
  EXPECT_EQ(lightProbe_->Count("GetLightHousePageInfo_Resp"), 2);
  for (ViewProbe* probe : {lightProbe_, other}) {
    const auto got = probe->LastAs<std::shared_ptr<Pb::GetLightHousePageData_Resp>>("GetLightHousePageInfo_Resp");
    EXPECT_FALSE(got->has_data());
    // Comparing the serialized bytes covers the whole message, including the rank of -1, so a
    // field altered on the way to a view would show.
    EXPECT_EQ(got->SerializeAsString(), page.SerializeAsString());
  }

  lightHouse()->GetLightHouseFirstPassInfo_Req(2);
  lightHouse()->GetLightHouseRank_Req();
  ASSERT_TRUE(Pump([&] { return other->Count("GetLightHouseRank_Response") == 1; }));
  ASSERT_TRUE(Pump([&] { return other->Count("GetLightHouseFirstPassInfo_Resp") == 1; }));
  EXPECT_FALSE(other->LastAs<std::shared_ptr<Pb::GetLightHouseFirstPassInfo_Resp>>("GetLightHouseFirstPassInfo_Resp")
                   ->has_data());
  EXPECT_TRUE(other->LastAs<std::shared_ptr<Pb::GetLightHouseRank_Resp>>("GetLightHouseRank_Response")->data().empty());
  EXPECT_EQ(Sent<Pb::GetLightHouseFirstPassInfo_Req>(ClientType::Game, M::GetLightHouseFirstPassInfo).size(), 1u);

  // Taken after the awaited answers have arrived, so that a rise can only come from the
  // notification sent next.
  const size_t calls = lightProbe_->calls.size() + other->calls.size();
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::LightHouseFirstPassNotify, page));
  // A dropped message leaves nothing to wait for, so the test lets time pass before it compares
  // the totals.
  Settle();
  Settle();
  EXPECT_EQ(lightProbe_->calls.size() + other->calls.size(), calls);
  EXPECT_TRUE(Tips().empty());
}

TEST_F(LightHouseTest, AnErrorResultTipsAndKeepsTheRecord) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  WinLightHouse* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  Pb::LightHouseUserData before;
  before.set_layer(1);
  me().m_LightHouseUserData = before;
  // The error comes with a full result for layer 2 while the record says 1. Handling the payload
  // in spite of the error would move the record to 2.
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::LightHouseBattleFinish, Result(2), 6006));
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  // Settling after the tip leaves room for a late change to the record or the window, which the
  // checks below would catch.
  Settle();
  EXPECT_EQ(Tips(), std::vector<std::string>{Text("6006")});
  EXPECT_EQ(me().m_LightHouseUserData->layer(), 1);
  EXPECT_EQ(window->currentLayer, 1);
  EXPECT_EQ(lightProbe_->Count("OnLIghtHouseBattleFinish"), 0);
}

TEST_F(LightHouseTest, AResultClimbsToTheTopLayerAndWithoutProgressOnlyShowsTheWindow) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  WinLightHouse* window = OpenWindow();
  ASSERT_NE(window, nullptr);

  // Passing layer 1 moves the window on to layer 2, the next one to fight. The same step from
  // layer 3 would give 4, which the table does not have, so the window stays at 3 and sets
  // isPassedAll.
  ASSERT_NO_FATAL_FAILURE(
      Deliver(ClientType::Game, M::LightHouseBattleFinish, Result(1), lightProbe_, "OnLIghtHouseBattleFinish"));
  EXPECT_EQ(window->currentLayer, 2);
  EXPECT_FALSE(window->isPassedAll);
  EXPECT_EQ(window->rankText, Text(WinLightHouse::kNotRankedText));
  EXPECT_EQ(window->rewards, (std::vector<std::pair<int32_t, int64_t>>{{1001, 2}}));

  // The last of the three layers passed: the tower stays at its top.
  ASSERT_NO_FATAL_FAILURE(
      Deliver(ClientType::Game, M::LightHouseBattleFinish, Result(3), lightProbe_, "OnLIghtHouseBattleFinish"));
  EXPECT_EQ(window->currentLayer, 3);
  EXPECT_TRUE(window->isPassedAll);
  // The record holds the layer passed, not the one to fight next. The two numbers are equal only
  // at the top.
  EXPECT_EQ(me().m_LightHouseUserData->layer(), 3);

  // Hidden for a challenge; a result without progress only shows it again.
  window->gameObject()->SetActive(false);
  // This result has no data and no rewards, but a rank of 4. The rank must not reach the window:
  // its text stays at "not ranked", and the old reward and the record of layer 3 stay too.
  Pb::OnLIghtHouseBattleFinish empty;
  empty.set_rankindex(4);
  ASSERT_NO_FATAL_FAILURE(
      Deliver(ClientType::Game, M::LightHouseBattleFinish, empty, lightProbe_, "OnLIghtHouseBattleFinish"));
  // The probe having been called does not prove that the window is visible yet, so this waits for
  // it separately.
  ASSERT_TRUE(Pump([&] { return window->gameObject()->activeSelf(); }));
  EXPECT_EQ(me().m_LightHouseUserData->layer(), 3);
  EXPECT_EQ(window->rankText, Text(WinLightHouse::kNotRankedText));
  EXPECT_EQ(window->rewards.size(), 1u);
}

TEST_F(LightHouseTest, ARefusedChallengeShowsTheHiddenWindowAgain) {
  ASSERT_NO_FATAL_FAILURE(EnterGame());
  WinLightHouse* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  // The test hides the window itself, so it can be active again only if the refusal was handled.
  window->gameObject()->SetActive(false);
  boss_->SetError(PbID::ToUInt(M::StartChallengeLightHouse), 7007);
  lightHouse()->StartChallengeLightHouse();
  ASSERT_TRUE(Pump([&] { return window->gameObject()->activeSelf(); }));
  // The tip is read without a further wait, so it has to be there by the time the window is shown.
  EXPECT_EQ(Tips(), std::vector<std::string>{Text("7007")});
}

}  // namespace
}  // namespace bosstest
