// The level and power pages' milestone rows on the client's registration,
// after a real login: the grey button below the threshold with its tip, the
// power threshold in tens of thousands, nested reward groups expanded in
// place, the claimed mark, and a claim's round trip with the fake server's
// welfare script (110001), which moves the claimed row last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WelfareFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "items/RewardCells.h"
#include "items/WinRewardItem.h"
#include "protocol/activity/welfare.pb.h"

namespace welfaretest {
namespace {

constexpr uint32_t kClaim = 110001;

class MilestoneRowTest : public WelfareFixture {
 protected:
  // The page's rows as they stand, top to bottom.
  static std::vector<WinRewardItem*> Rows(engine::SceneObject* page) {
    std::vector<WinRewardItem*> rows;
    engine::SceneObject* content = page ? page->Find("bg/Award/AwardList/ViewPort/Content") : nullptr;
    for (int i = 0; content && i < content->childCount(); ++i)
      if (auto* row = content->GetChild(i)->GetComponent<WinRewardItem>()) rows.push_back(row);
    return rows;
  }
  static WinRewardItem* RowOf(engine::SceneObject* page, int32_t id) {
    for (WinRewardItem* row : Rows(page))
      if (row->activityReward && row->activityReward->activity_id == id) return row;
    return nullptr;
  }
  static bool ButtonShown(WinRewardItem* row) { return row->getAward && row->getAward->activeSelf(); }
  static bool Claimable(WinRewardItem* row) {
    auto* button = row->getAward ? row->getAward->GetComponent<engine::Button>() : nullptr;
    return ButtonShown(row) && button && button->interactable();
  }
  static bool Marked(WinRewardItem* row) { return row->Got && row->Got->activeSelf(); }
  // Opens the hub on `type` and waits for its rows' first frame.
  engine::SceneObject* OpenPage(WinWelfare::WelfareType type) {
    WinWelfare* hub = OpenHub();
    if (!hub || !Show(hub, type)) return nullptr;
    engine::SceneObject* page = hub->PageObject(type);
    Pump([&] {
      const auto rows = Rows(page);
      return !rows.empty() && rows.front()->desc;
    });
    StepFrames(2);
    return page;
  }
  void CloseHub() {
    if (MainWin* hub = WindowManager::Instance()->GetWindow("WinWelfare")) hub->Close();
    Pump([] { return WindowManager::Instance()->GetWindow("WinWelfare") == nullptr; });
  }
};

TEST_F(MilestoneRowTest, BelowItsLevelARowIsGreyAndTipsAReachedOneClaimsOnceAndGoesLast) {
  ASSERT_NO_FATAL_FAILURE(Enter());  // level 5's milestone already taken
  Model::User::Me->SetLv(15);       // milestones at levels 5, 10 and 20
  engine::SceneObject* page = OpenPage(WinWelfare::WelfareType::Upgrade);
  ASSERT_NE(page, nullptr);
  WinRewardItem* taken = RowOf(page, 4001);
  WinRewardItem* ten = RowOf(page, 4002);
  WinRewardItem* twenty = RowOf(page, 4003);
  ASSERT_TRUE(ten && taken && twenty);
  EXPECT_EQ(TextAt(ten->gameObject(), "Describe"), Text("-9960402"));
  EXPECT_TRUE(Marked(taken));
  EXPECT_FALSE(ButtonShown(taken));
  EXPECT_TRUE(ButtonShown(twenty));
  EXPECT_FALSE(Claimable(twenty)) << "level 15 of 20: grey";
  EXPECT_FALSE(Marked(twenty));
  EXPECT_TRUE(Claimable(ten));

  // A tap on the grey button tips and sends nothing.
  ClearTips();
  twenty->OnGetAward();
  EXPECT_TRUE(HasTip("-300217"));
  Settle();
  EXPECT_EQ(SentCount(kClaim), 0u);

  // The reached one asks; the row changes only on the answer.
  ASSERT_TRUE(Tap(ten->getAward.get()));
  ASSERT_TRUE(WaitSent(kClaim, 1));
  const auto sent = Sent<Pb::RequestReward>(kClaim);
  EXPECT_EQ(sent[0].ntype(), 4);
  EXPECT_EQ(sent[0].id(), 4002);
  ASSERT_TRUE(Pump([&] { return Marked(ten); }));
  EXPECT_FALSE(ButtonShown(ten));
  EXPECT_EQ(Rows(page).back(), ten) << "the claimed row goes last";
  EXPECT_FALSE(Claimable(twenty)) << "another milestone's answer leaves this row";
  EXPECT_FALSE(Marked(twenty));
  CloseAnswerRewards();
  CloseHub();
}

TEST_F(MilestoneRowTest, PowerCountsInTensOfThousandsAndNestedGiftsExpandInPlace) {
  auto record = fixtures::WelfareScript::SandboxRecord();
  ASSERT_NO_FATAL_FAILURE(Enter(record));
  struct Case {
    int64_t power;
    bool firstReached, secondReached;  // thresholds 1 and 50
  };
  for (const Case& c : {Case{9999, false, false}, Case{10000, true, false}, Case{499999, true, false},
                        Case{500000, true, true}}) {
    SCOPED_TRACE(c.power);
    Model::User::Me->SuperPower = c.power;
    engine::SceneObject* page = OpenPage(WinWelfare::WelfareType::Power);
    ASSERT_NE(page, nullptr);
    WinRewardItem* first = RowOf(page, 5001);
    WinRewardItem* second = RowOf(page, 5002);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Claimable(first), c.firstReached);
    EXPECT_EQ(Claimable(second), c.secondReached);
    CloseHub();
  }
  // The first gift is an item, then a group of gold: two cells in order.
  engine::SceneObject* page = OpenPage(WinWelfare::WelfareType::Power);
  WinRewardItem* first = RowOf(page, 5001);
  ASSERT_NE(first, nullptr);
  std::vector<int32_t> items;
  for (int i = 0; i < first->AwardContent->childCount(); ++i)
    if (auto* cell = first->AwardContent->GetChild(i)->GetComponent<ChestRewardItem>(); cell && cell->rewards.size() > 1)
      items.push_back(cell->rewards[1]);
  EXPECT_EQ(items, (std::vector<int32_t>{10030001, 10020001}));
  CloseHub();

  // A claimed milestone shows the mark alone, and sinks below the others.
  Welfare().SuperAbilityData[5001] = true;
  page = OpenPage(WinWelfare::WelfareType::Power);
  first = RowOf(page, 5001);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(Marked(first));
  EXPECT_FALSE(ButtonShown(first));
  EXPECT_EQ(Rows(page).back(), first);
  CloseHub();
}

}  // namespace
}  // namespace welfaretest
