// The gacha model: the free-draw red point from tickets, the mystery pools
// and the free-draw timer, on the stepped clock; rebuilds and recomputes
// keep one item registration, and a record's waiting routines.
#include <gtest/gtest.h>

#include "FeatureModelSupport.h"
#include "engine/core/SceneObject.h"
#include "model/Gashapon.h"
#include "model/ModelRoutine.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "tables/RechargeTables.h"

namespace {

using Model::GashaponLotInfo;
using State = Model::RPP::State;

// The pool's cooldown in seconds: a last free draw at now - 600 makes the next one due now, and
// one at now - 599 leaves a second to wait.
constexpr int32_t kCooldown = 600;

class GashaponTest : public featuretest::FeatureModelTest {
 protected:
  void SetUp() override {
    FeatureModelTest::SetUp();
    auto pool = std::make_shared<Config::GashaponItem>();
    pool->gashapon_id = 1;
    pool->gashapon_frequency = 3;
    pool->gashapon_time = kCooldown;
    // Pool 1 allows three free draws, so Data(3, t) stands for a player who has used them up,
    // whatever t is.
    Config::GashaponItem::GashaponItemConfigDic.Set(1, pool);
    auto constants = std::make_shared<Config::GashaponConstant>();
    constants->full_power = 100;
    Config::GashaponConstant::gashaponConstant = constants;
    ItemRow(GashaponLotInfo::g);
    ItemRow(GashaponLotInfo::mg);
    MakeMe();
  }
  void TearDown() override {
    // One test puts a lambda here that captures a raw scene object pointer. It is dropped before
    // the base tears down, so it cannot be called on an object that is gone.
    Model::ModelRoutine::host = nullptr;
    Config::GashaponItem::GashaponItemConfigDic.Clear();
    Config::GashaponConstant::gashaponConstant.reset();
    FeatureModelTest::TearDown();
  }

  // Fills the bag with up to two stacks. A negative count leaves the stack out, while zero adds a
  // stack that holds nothing; the red point treats these two differently.
  void Hold(int32_t ticket, int32_t mystery) {
    Pb::Bag bag;
    for (auto [id, num] : {std::pair{GashaponLotInfo::g, ticket}, std::pair{GashaponLotInfo::mg, mystery}}) {
      if (num < 0) continue;  // no stack at all
      auto* item = bag.add_pileitemslist();
      item->set_configid(id);
      item->set_instanceid(id % 100);
      item->set_num(num);
    }
    // The cases rely on this fill replacing the earlier bag: the two tickets of one case must be
    // gone before a later case can expect a hidden point.
    Model::User::Me->InitPileItems(bag);
  }
  // Both sub-records are present even when their values are zero, because the mutable accessors
  // create them. A test that needs a missing lot record must pass an empty GashaponData instead.
  // Pool ids count up from 10.
  static Pb::GashaponData Data(int32_t freeUsed, int64_t lastFree, int32_t power = 0, int pools = 0) {
    Pb::GashaponData data;
    data.mutable_lotinfo()->set_alreadyfreelotcnt(freeUsed);
    data.mutable_lotinfo()->set_lastfreelottime(lastFree);
    data.mutable_mysteryinfo()->set_power(power);
    for (int i = 0; i < pools; ++i) data.mutable_mysteryinfo()->add_selectpools()->set_poolid(10 + i);
    return featuretest::Wire(data);
  }
  // The reference belongs to the player's current gacha data, which the next Build replaces. A
  // test that needs an older record must copy its shared pointer first.
  Model::Gashapon& Build(const Pb::GashaponData& data) {
    Model::User::Me->InitGashaponData(data);
    return *Model::User::Me->m_GashaponData;
  }
  State Point() const { return Model::User::Me->m_GashaponData->gashaponLotInfo->_RPPData.NMGrashapon; }
  // Counts every listener on the item event, not just the gacha record's, so compare it with a
  // count taken beforehand.
  size_t ItemListeners() const {
    return Messenger::ListenerCount(GlobalEvent::GetString(GlobalEvent_Type::道具_更新));
  }
};

TEST_F(GashaponTest, TicketsMysteryPoolsAndFreeDrawsDecideTheRedPoint) {
  // Cutting to whole seconds keeps the boundary cases exact: now is at most now_, so now - 600 is
  // due, and now + 1 is later than now_, so now - 599 is not.
  const int64_t now = static_cast<int64_t>(now_);
  struct Case {
    const char* name;
    int32_t ticket, mystery;  // stack counts; -1: no stack
    Pb::GashaponData data;
    State point;
  };
  // A stack that is present settles the point without falling back to the free draw: the empty
  // ticket stack, the three pools and the short power all stay hidden although no free draw has
  // been used.
  const Case cases[] = {
      {"an empty ticket stack wins over a due free draw", 0, -1, Data(0, 0), State::PS_Hide},
      {"a ticket", 2, -1, Data(3, now), State::PS_Display},
      {"mystery ticket, full power, two pools", -1, 1, Data(3, now, 100, 2), State::PS_Display},
      {"mystery ticket, three pools", -1, 1, Data(0, 0, 100, 3), State::PS_Hide},
      {"mystery ticket, power short", -1, 1, Data(0, 0, 99, 0), State::PS_Hide},
      {"free draw due", -1, -1, Data(2, now - kCooldown), State::PS_Display},
      {"free draws used up", -1, -1, Data(3, 0), State::PS_Hide},
      {"cooldown running", -1, -1, Data(0, now - kCooldown + 1), State::PS_Hide},
  };
  int& broadcasts = Count(GlobalEvent_Type::红点_扭蛋_可抽取);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Hold(c.ticket, c.mystery);
    // The mystery test reads the current model's pools: build twice so the
    // current model is the case's own.
    Build(c.data);
    // The counter is a live reference, so zeroing it here leaves only the second build's
    // broadcasts to be checked.
    broadcasts = 0;
    Build(c.data);
    EXPECT_EQ(Point(), c.point);
    EXPECT_GE(broadcasts, 1);
    EXPECT_EQ(Model::User::Me->m_GashaponData->gashaponLotInfo->AnyRPShow(), c.point == State::PS_Display);
  }
}

TEST_F(GashaponTest, TheFreeDrawShowsWithinHalfASecondOfItsDueTime) {
  // With now_ at 1000.0, due is 1002.25 and the record's last draw is 1002 - 600 = 402, so the
  // draw falls due at 1002. The cut takes off less than a second, so the due time is still ahead.
  const double due = now_ + 2.25;
  Build(Data(1, static_cast<int64_t>(due) - kCooldown));
  // The record's lastFreeLotTime is whole seconds: the due time is too.
  const double dueSecond = static_cast<double>(static_cast<int64_t>(due));
  EXPECT_EQ(Point(), State::PS_Hide);
  int& broadcasts = Count(GlobalEvent_Type::红点_扭蛋_可抽取);
  double shownAt = -1;
  // 200 frames of 0.05 cover ten seconds, well past the due time; the limit ends the loop if the
  // point never shows.
  for (int frame = 0; frame < 200 && shownAt < 0; ++frame) {
    const double step = 0.05;
    now_ += step;
    Step(step);
    if (Point() == State::PS_Display) shownAt = now_;
  }
  ASSERT_GE(shownAt, 0);
  EXPECT_GE(shownAt, dueSecond);
  // The wait may notice the due time one poll interval late, plus one frame because routines
  // advance in steps. The last term absorbs rounding from adding 0.05 repeatedly.
  EXPECT_LE(shownAt, dueSecond + GashaponLotInfo::kFreeDrawPollSeconds + 0.05 + 1e-9);
  // Polls that find the draw not yet due must stay silent; only the change to shown is announced.
  EXPECT_EQ(broadcasts, 1);
  EXPECT_FALSE(Model::User::Me->m_GashaponData->gashaponLotInfo->IsWaitingForFreeDraw());
}

TEST_F(GashaponTest, EachRecomputeWaitsAnewAndARebuildOrANewDueTimeEndsTheEarlierWaits) {
  const size_t before = ItemListeners();
  const size_t routinesBefore = runtime().routineCount();
  const auto notDue = Data(0, static_cast<int64_t>(now_));
  // This copy of the shared pointer keeps the first record alive after it is replaced, so its
  // state can still be inspected below.
  auto first = Build(notDue).gashaponLotInfo;
  for (int i = 0; i < 1000; ++i) {
    Build(notDue);
    Model::User::Me->m_GashaponData->gashaponLotInfo->UpdateRPP();
    Messenger::Broadcast(GlobalEvent_Type::道具_更新);  // recomputes the current record
  }
  EXPECT_EQ(ItemListeners(), before + 1);
  // The current record waits three times: built, recomputed, items changed.
  EXPECT_EQ(Model::User::Me->m_GashaponData->gashaponLotInfo->WaitingForFreeDraw(), 3u);
  // Had the replaced records kept their waits, the first build and 1000 rounds of three would have
  // left 3001 routines.
  EXPECT_EQ(runtime().routineCount(), routinesBefore + 3);
  // A replaced record held elsewhere no longer waits nor hears item changes.
  EXPECT_FALSE(first->IsWaitingForFreeDraw());
  // A recompute would hide the point again, with no tickets held and the draw not due, so a flag
  // that stays shown proves the old record did not hear the event.
  first->_RPPData.NMGrashapon = State::PS_Display;
  Messenger::Broadcast(GlobalEvent_Type::道具_更新);
  EXPECT_EQ(first->_RPPData.NMGrashapon, State::PS_Display);

  // A newer last free draw moves the due time: the earlier waits end.
  Model::User::Me->m_GashaponData->gashaponLotInfo->UpdateData(Data(0, static_cast<int64_t>(now_) + 5).lotinfo());
  // The last draw moves from now to five seconds later: all three waits for the old due time end
  // and a single new one starts.
  EXPECT_EQ(Model::User::Me->m_GashaponData->gashaponLotInfo->WaitingForFreeDraw(), 1u);
  // Used up: the waiting stops.
  Model::User::Me->m_GashaponData->gashaponLotInfo->UpdateData(Data(3, 0).lotinfo());
  EXPECT_FALSE(Model::User::Me->m_GashaponData->gashaponLotInfo->IsWaitingForFreeDraw());

  // The player record going takes the registration with it.
  Model::User::Me.reset();
  EXPECT_EQ(ItemListeners(), 0u);
}

TEST_F(GashaponTest, TheWaitingRoutineRunsOnTheHostAndEndsWithItsRecord) {
  auto* host = engine::SceneObject::Create("Main");
  // Set before Build, because the wait starts while the record is being built and takes its owner
  // from here.
  Model::ModelRoutine::host = [host] { return engine::Ref<engine::Object>(host); };
  Build(Data(0, static_cast<int64_t>(now_)));
  EXPECT_EQ(runtime().routineCountOwnedBy(host), 1u);
  // With three draws used the new record starts no wait of its own, so the count reaches zero only
  // if the old record's routine was ended.
  Model::User::Me->InitGashaponData(Data(3, 0));  // the replaced record's routine goes with it
  EXPECT_EQ(runtime().routineCountOwnedBy(host), 0u);
}

TEST_F(GashaponTest, MysteryPoolsAreBuiltWholeAndReRolled) {
  Pb::GashaponData data = Data(0, 0, 40, 2);
  auto* mystery = data.mutable_mysteryinfo();
  mystery->mutable_selectpools(1)->set_count(7);
  mystery->mutable_selectpools(1)->set_endtime(99);
  mystery->add_unselectpools(4);
  mystery->add_unselectpools(5);
  mystery->set_refreshcount(2);
  mystery->set_cangetfirstopengashaponreward(true);
  mystery->set_endtime(1234);
  // The record was edited after Data had encoded it, so it goes through Wire once more. Only the
  // second pool, id 11, was given a count and an end time.
  auto& info = *Build(featuretest::Wire(data)).mysteryGashaponInfo;
  ASSERT_EQ(info.selectedPools.size(), 2u);
  EXPECT_EQ(info.selectedPools[1]->Poolid, 11);
  EXPECT_EQ(info.selectedPools[1]->Count, 7);
  EXPECT_EQ(info.selectedPools[1]->End_time, 99);
  EXPECT_EQ(info.unSelectPools, (std::vector<int32_t>{4, 5}));
  EXPECT_EQ(info.remainCount, 2);
  EXPECT_TRUE(info.CanGetFirstOpenGashaponReward);
  EXPECT_EQ(info.EndTime, 1234);
  // A re-roll replaces the unselected pools and the remaining count, even with an empty list and
  // zero, and leaves the power at 40.
  info.RefreshunSelectPools({}, 0);
  EXPECT_TRUE(info.unSelectPools.empty());
  EXPECT_EQ(info.remainCount, 0);
  EXPECT_EQ(info.Power, 40);

  // No lot record: an ordinary pool with nothing used and no free draw yet.
  const auto& lot = *Build(Pb::GashaponData{}).gashaponLotInfo;
  EXPECT_EQ(lot.AlreadyFreeLotCnt, 0);
  EXPECT_EQ(lot.LastFreeLotTime, 0);
}

}  // namespace
