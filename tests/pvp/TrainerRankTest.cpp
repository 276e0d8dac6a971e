// The trainer ranking: the countdown by days, hours and minutes, the own
// power and place, the list filled from the player's own row by the locate
// button for places up to 99, and the tip further down.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PvpFixture.h"
#include "activity/events/EventWindows.h"
#include "boot/main/Main.h"
#include "model/DynamicActivity.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/NDCActivity.h"
#include "protocol/ids/RankIds.h"
#include "protocol/rank/rank.pb.h"
#include "ui/models/UICharacterModel.h"
#include "engine/render/RenderTexture.h"
#include "pvp/WinTrainerRank.h"
#include "ui/controls/LoopScroll.h"
#include "ui/controls/ScrollPool.h"
#include "ui/localization/Localization.h"

namespace pvptest {
namespace {

namespace M = PbID::Message;
constexpr int32_t kContest = 77;

Pb::Rank_GetSuperpowerRank_Response Ranking(int rows, int32_t ownRank, int64_t ownData) {
  Pb::Rank_GetSuperpowerRank_Response reply;
  reply.set_count(rows);
  reply.mutable_userrank()->set_rank(ownRank);
  reply.mutable_userrank()->set_data(ownData);
  for (int i = 0; i < rows; ++i) {
    auto* row = reply.add_ranks();
    row->set_rank(i + 1);
    row->set_power(50000 - i);
    row->mutable_user()->set_nick("T" + std::to_string(i + 1));
    row->mutable_user()->set_sex(i % 2 == 0 ? 1 : 2);
  }
  return reply;
}

class TrainerRankTest : public PvpTest {
 protected:
  void RegisterTypes() override {
    PvpTest::RegisterTypes();
    NDCActivity::Register();
    // The rows are the event windows' rank cells.
    EventWindows::Register();
  }
  WinTrainerRank* OpenContest(int64_t secondsLeft) {
    auto* activities = NetDataControllerManager::Singleton().GetModel<NDCActivity>();
    EXPECT_NE(activities, nullptr);
    if (!activities) return nullptr;
    auto contest = std::make_shared<Model::DynamicActivity>();
    contest->id = kContest;
    contest->type = 10;
    contest->endTime = static_cast<int64_t>(std::floor(Main::ServerTime())) + secondsLeft;
    activities->dynamicActivities.push_back(contest);
    return OpenWindow<WinTrainerRank>("activity_ui", "TrainerRank", "WinTrainerRank", std::any(kContest));
  }
  void Answer(const Pb::Rank_GetSuperpowerRank_Response& reply) {
    Deliver(M::RankSuperpower, reply, NDCRank::kSuperpowerView);
    Step();
  }
  static int FirstShown(WinTrainerRank* window) {
    engine::SceneObject* row = window->scroll->RowAt(0);
    return row ? row->GetComponent<SG::PoolObject>()->index : -1;
  }
};

TEST_F(TrainerRankTest, TheCountdownByDaysThenByTheMinutes) {
  struct Case {
    int64_t seconds;
    std::string text;
  };
  const Case cases[] = {
      {2 * 86400 + 5 * 3600 + 7 * 60, Localization::StrFormat("-1005058", 2, 5, 7)},
      {3 * 3600, Localization::StrFormat("-1005060", 0)},
      {3 * 3600 + 20 * 60, Localization::StrFormat("-1005059", 3, 20)},
      {40 * 60 + 30, Localization::StrFormat("-1005059", 0, 40)},
  };
  for (const Case& c : cases) EXPECT_EQ(WinTrainerRank::CountdownText(c.seconds), c.text) << c.seconds;
}

TEST_F(TrainerRankTest, AContestThatHasEndedCountsItsMinutesBelowZero) {
  Enter(true);
  WinTrainerRank* window = OpenContest(-150);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(TextAt(window->gameObject(), "bg/top/time"), Localization::StrFormat("-1005060", -2));
  // The preview's texture: its own name and a 16-bit depth buffer.
  ASSERT_NE(window->preview.texture, nullptr);
  EXPECT_EQ(window->preview.texture->name(), "new:WinTrainerRank-roleimg");
  EXPECT_EQ(window->preview.texture->depth(), 16);
}

TEST_F(TrainerRankTest, TheOwnLineAndTheLocateButton) {
  Enter(true);
  Model::User::Me->SuperPower = 777;
  WinTrainerRank* window = OpenContest(3 * 3600 + 20 * 60 + 10);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(TextAt(window->gameObject(), "bg/top/time"), Localization::StrFormat("-1005059", 3, 20));
  ASSERT_TRUE(WaitSent(M::RankSuperpower, 1));
  EXPECT_EQ(Sent<Pb::Rank_Search>(M::RankSuperpower)[0].page(), 1);
  // Place 100: a tip, and the list stays where it is.
  Answer(Ranking(150, 100, 9));
  EXPECT_EQ(TextAt(window->gameObject(), "bg/top/rank"), "100");
  EXPECT_EQ(TextAt(window->gameObject(), "bg/top/power"), "777");
  ASSERT_TRUE(Tap(window->locateBtn.get()));
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_EQ(Tips().back(), Text("-400695"));
  EXPECT_EQ(FirstShown(window), 0);
  Answer(Ranking(150, 2500, 9));
  EXPECT_EQ(TextAt(window->gameObject(), "bg/top/rank"), "2000+");
  Answer(Ranking(150, 5, -1));
  EXPECT_EQ(TextAt(window->gameObject(), "bg/top/rank"), Text("-400695"));
  // Place 37: the list fills from the player's row and the preview shows it
  // (each earlier answer's listener, still on the button, tips first).
  Answer(Ranking(150, 37, 9));
  EXPECT_EQ(FirstShown(window), 0);
  ClearTips();
  ASSERT_TRUE(Tap(window->locateBtn.get()));
  Step();
  EXPECT_EQ(FirstShown(window), 36);
  EXPECT_EQ(TextAt(window->gameObject(), "bg/center/name"), "T37");
  EXPECT_FALSE(Tips().empty());
  for (const auto& tip : Tips()) EXPECT_EQ(tip, Text("-400695"));
  // Entry 37 (odd place, sex 1): the male figure stands in the preview.
  ASSERT_TRUE(Pump([&] { return window->preview.CurrentModel.get() != nullptr; }));
  EXPECT_EQ(window->preview.CurrentModel.get(), window->preview.PreviewBoyModel.get());
  EXPECT_TRUE(window->preview.PreviewBoyModel->gameObject()->activeSelf());
  EXPECT_NE(window->preview.texture, nullptr);
  EXPECT_EQ(WinTrainerRank::selectedPlace, 37);
  EXPECT_TRUE(window->scroll->RowAt(0)->Find("Choosed")->activeSelf());
}

}  // namespace
}  // namespace pvptest
