// The trading-house, hang-up, synthesis, treasure-wheel, activity-task and
// small feature records, from real encoded records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <google/protobuf/unknown_field_set.h>

#include "FeatureModelSupport.h"
#include "model/AllTogetherActivity.h"
#include "model/Exchange.h"
#include "model/FeatureRecords.h"
#include "model/Hangup.h"
#include "model/ItemBase.h"
#include "model/Pet.h"
#include "model/SmallRecords.h"
#include "model/SubModels.h"
#include "protocol/activity/dynamic_activity.pb.h"
#include "protocol/pet/pet_records.pb.h"
#include "tables/RechargeTables.h"

namespace {

using featuretest::Wire;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Pair;

// Adds nothing to the shared fixture. Item rows that a test registers with ItemRow live in a
// static table, which the fixture's TearDown empties, so a test must register the rows it needs
// itself.
class FeatureRecordsTest : public featuretest::FeatureModelTest {};

// Type, subtype, count and time are the same for each trade; only the side, item and price differ,
// and the history check tells the two records apart by side and price.
Pb::ExChangeRecord Trade(bool buy, int32_t item, int64_t price) {
  Pb::ExChangeRecord r;
  r.set_isbuy(buy);
  r.set_type(1);
  r.set_subtype(101);
  r.set_itemid(item);
  r.set_count(2);
  r.set_time(50);
  r.set_price(price);
  return r;
}

TEST_F(FeatureRecordsTest, TradingHouseFiguresHistoryAndListings) {
  Pb::User user;
  auto* data = user.mutable_exchangedata();
  data->set_sellcount(1);
  data->set_poscount(6);
  data->set_buyposcount(2);
  data->set_useposcount(3);
  // Sent with a value other than zero on purpose: the model must not take it from this record, so
  // its own count is expected to stay 0 below.
  data->set_bookitemcount(9);
  *data->add_records() = Trade(true, 7, 100);
  *data->add_records() = Trade(false, 8, 200);
  auto& me = MakeMe();
  me.InitExchange(Wire(user));
  // Keeps a handle to the model so that the second login can be checked to refill this very
  // object, and so that it can still be compared after the player's member changes.
  auto model = me.m_ExchangeData;
  ASSERT_TRUE(model);
  EXPECT_EQ(model->posCount, 6);
  EXPECT_EQ(model->bookItemCount, 0);  // the controller's
  ASSERT_EQ(model->records.size(), 2u);
  EXPECT_FALSE(model->records[1].isBuy);
  EXPECT_EQ(model->records[1].price, 200);

  // A later login refills the same model; one without the record drops it.
  data->clear_records();
  // The second record has a new count and no trades. The refill has to empty the two old records
  // first; appending to them would leave two instead of none.
  data->set_sellcount(4);
  me.InitExchange(Wire(user));
  EXPECT_EQ(me.m_ExchangeData, model);
  EXPECT_EQ(model->sellCount, 4);
  EXPECT_TRUE(model->records.empty());
  // A user message whose exchange part was never set, unlike the previous one, which was present
  // but had no trades.
  me.InitExchange(Pb::User{});
  EXPECT_FALSE(me.m_ExchangeData);

  // Listings: an item keeps its row (or logs the missing one), a pet is
  // built from its record, also from an empty one.
  ItemRow(501);
  // One message is changed step by step for all the listing cases, so each case inherits the
  // fields set before it. Main type 1 takes the item path and main type 2 the pet path.
  Pb::ExChangeSaleItem sale;
  sale.set_id("lot-1");
  sale.set_maintype(1);
  sale.set_itemprotoid(501);
  sale.set_unitprice(30);
  sale.set_curcount(2);
  const Model::ExChangeSaleItem item(Wire(sale));
  EXPECT_EQ(item.itemdata, Config::PropData::GetItem(501));
  EXPECT_EQ(item.id, "lot-1");
  EXPECT_FALSE(item.pet);
  // No row was registered for 502. The listing is still built, with a null row and the error
  // declared on the next line, which has to be expected before the constructor logs it.
  sale.set_itemprotoid(502);
  ExpectError("没有找到此道具id：502");
  EXPECT_FALSE(Model::ExChangeSaleItem(Wire(sale)).itemdata);
  sale.set_maintype(2);
  Pb::Pet pet;
  pet.set_id(77);
  // The pet travels as bytes encoded inside the listing, so it is decoded a second time from that
  // field; the id 77 shows it came through both steps.
  sale.set_itemdata(pet.SerializeAsString());
  const Model::ExChangeSaleItem petLot(Wire(sale));
  ASSERT_TRUE(petLot.pet);
  EXPECT_EQ(petLot.pet->Id, 77);
  EXPECT_FALSE(petLot.itemdata);
  // Empty bytes are a valid encoding of a message with all defaults, so a pet listing still gets a
  // pet object rather than null.
  sale.clear_itemdata();
  EXPECT_TRUE(Model::ExChangeSaleItem(Wire(sale)).pet);

  Pb::ExChangeGroupSimpleInfo line;
  line.set_protoid(3);
  line.set_count(1000);
  line.set_minunitprice(12);
  const Model::ExChangeGroupSimpleInfo catalogue(Wire(line));
  EXPECT_EQ(catalogue.count, 1000);
  EXPECT_EQ(catalogue.minUnitPrice, 12);

  // The filter toggle per role.
  EXPECT_EQ(Model::ExChangeUserData::GetIsShowHaveItem(5), -1.0f);
  // A role with nothing saved reads -1, which keeps it distinct from a saved 0. The second save
  // overwrites the first, so role 5 reads 1 while role 6 still reads -1.
  Model::ExChangeUserData::SaveIsShowHaveItem(5, 0);
  Model::ExChangeUserData::SaveIsShowHaveItem(5, 1);
  EXPECT_EQ(Model::ExChangeUserData::GetIsShowHaveItem(5), 1.0f);
  EXPECT_EQ(Model::ExChangeUserData::GetIsShowHaveItem(6), -1.0f);
}

TEST_F(FeatureRecordsTest, HangUpRecordRefillsTheModelAndItsReward) {
  struct Case {
    int32_t userExp, petExp;
    std::vector<std::pair<int32_t, int64_t>> reward;
  };
  // An experience of zero adds no entry. Otherwise the player's experience goes under key 100 and
  // the pet's under 101, after the awards: 5 and 6 with the award 7 give 7, 100, 101.
  const Case cases[] = {
      {0, 0, {{7, 3}}},
      {5, 0, {{7, 3}, {100, 5}}},
      {0, 6, {{7, 3}, {101, 6}}},
      {5, 6, {{7, 3}, {100, 5}, {101, 6}}},
  };
  // One player serves all the cases, so each fill must also clear the one before. The second case
  // leaves an entry under 100, which has to be gone in the third, where only the pet's experience
  // is sent.
  auto& me = MakeMe();
  for (const auto& c : cases) {
    Pb::HangupData data;
    data.set_hanguptime(125);
    data.set_freecount(1);
    data.set_paycount(2);
    data.set_currenthanguppos(4);
    data.set_capturepethangpos(5);
    data.set_captureopen(true);
    (*data.mutable_costballs())[(int64_t{1} << 32) + 30] = 9;  // the key is cut to the item id 30
    data.add_activedpos(4);
    data.add_activedpos(6);
    data.mutable_hangupsetting()->set_autobuy(true);
    // Places are counted from 1 in the record and from 0 in the model, with their order kept: 2,
    // 1, 3 becomes 1, 0, 2.
    for (int32_t place : {2, 1, 3}) data.mutable_hangupsetting()->add_balldata(place);
    data.mutable_reward()->set_userexp(c.userExp);
    data.mutable_reward()->set_petexp(c.petExp);
    (*data.mutable_reward()->mutable_awards())[7] = 3;
    const auto record = Wire(data);
    me.m_HangupData->FromPB(&record);
    const auto& model = *me.m_HangupData;
    EXPECT_THAT(model.reward.reward, ElementsAreArray(c.reward));
    EXPECT_EQ(model.hangUpTime, 125);
    EXPECT_EQ(model.PayCount, 2);
    EXPECT_EQ(model.capturepetHangPos, 5);
    EXPECT_THAT(model.cost_balls, ElementsAre(Pair(30, 9)));
    EXPECT_THAT(model.activedPos, ElementsAre(4, 6));
    EXPECT_TRUE(model.HangupSettingData.IsAutoBuy);
    EXPECT_THAT(model.HangupSettingData.BalllistList, ElementsAre(1, 0, 2));
  }
  // None leaves everything as it was.
  me.m_HangupData->FromPB(nullptr);
  EXPECT_EQ(me.m_HangupData->hangUpTime, 125);
  // Counts below zero stand as sent.
  Pb::HangupData below;
  below.set_hanguptime(-3);
  // The smallest int32 would show up any clamping to zero on the way into the model.
  below.set_freecount(std::numeric_limits<int32_t>::min());
  below.set_paycount(-2);
  (*below.mutable_reward()->mutable_awards())[7] = -4;
  const auto sent = Wire(below);
  me.m_HangupData->FromPB(&sent);
  EXPECT_EQ(me.m_HangupData->hangUpTime, -3);
  EXPECT_EQ(me.m_HangupData->freeCount, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(me.m_HangupData->PayCount, -2);
  // No experience was sent this time, so only the award is left; the entries under 100 and 101
  // from the last case are gone.
  EXPECT_THAT(me.m_HangupData->reward.reward, ElementsAre(Pair(7, -4)));
}

// The map `field` of M with `entries` on the wire in the order given: each
// entry encoded as a message of its own, the pieces joined.
template <class M, class Entries, class Field>
std::string Joined(const Entries& entries, Field field) {
  // Joined encodings decode as one merged message, and map entries are repeated fields on the
  // wire, so the pieces add up to a single map whose entries stand in the chosen order.
  std::string bytes;
  for (const auto& [key, value] : entries) {
    // A fresh message for each entry keeps the order in the caller's hands. With all the entries
    // in one message, the map would be written in its own order.
    M one;
    (*(one.*field)())[key] = value;
    bytes += one.SerializeAsString();
  }
  return bytes;
}

// The awards and the balls spent in the order the server sent them, not the
// keys' order, nor the decoded map's (which follows its hash): each entry is
// encoded as a message of its own and the pieces joined, as one message on
// the wire.
TEST_F(FeatureRecordsTest, HangUpRewardAndBallsKeepTheServersOrder) {
  // The keys are neither rising nor falling, so sorting them would be noticed. Key 100 is among
  // them on purpose, because the player's experience is stored under the same key.
  const std::vector<std::pair<int32_t, int64_t>> awards = {{40, 1}, {7, 2}, {100, 9}, {25, 3}, {3, 4}, {61, 5}};
  // The first key is wider than 32 bits and is cut to 50, which must not cost it its place at the
  // front.
  const std::vector<std::pair<int64_t, int64_t>> balls = {{(int64_t{1} << 32) + 50, 1}, {20, 2}, {35, 3}, {10, 4}};
  Pb::HangUpReward head;
  head.set_userexp(8);
  head.set_petexp(6);
  const std::string reward =
      head.SerializeAsString() + Joined<Pb::HangUpReward>(awards, &Pb::HangUpReward::mutable_awards);
  Pb::HangupData data;
  data.set_hanguptime(5);
  // Added as raw bytes because going through the typed reward field would put the awards into a
  // map and lose their order. Unknown fields are written out unchanged when the message is
  // encoded.
  data.GetReflection()->MutableUnknownFields(&data)->AddLengthDelimited(5, reward);  // the reward field
  const std::string bytes =
      data.SerializeAsString() + Joined<Pb::HangupData>(balls, &Pb::HangupData::mutable_costballs);
  Pb::HangupData decoded;
  ASSERT_TRUE(decoded.ParseFromString(bytes));

  auto& me = MakeMe();
  // The decoded map no longer has the order of sending, so the raw bytes are handed over with the
  // message. Award 100 keeps its third place but its 9 is replaced by the experience 8, not added
  // to it; 101 was not sent, so the pet's 6 goes last.
  me.m_HangupData->FromPB(&decoded, WireSpot{bytes, {}});
  EXPECT_THAT(me.m_HangupData->reward.reward,
              ElementsAre(Pair(40, 1), Pair(7, 2), Pair(100, 8), Pair(25, 3), Pair(3, 4), Pair(61, 5), Pair(101, 6)))
      << "the player's experience takes an award under its key in its place";
  EXPECT_THAT(me.m_HangupData->cost_balls, ElementsAre(Pair(50, 1), Pair(20, 2), Pair(35, 3), Pair(10, 4)));
}

TEST_F(FeatureRecordsTest, SynthesisSectionsMergeAndWheelsRefill) {
  Pb::User user;
  // Writes into the user message captured by reference, under a map key equal to the section's own
  // id, so a repeated call with the same id changes that entry.
  auto section = [&](int32_t id, int32_t lv) {
    auto& s = (*user.mutable_goldsmelt()->mutable_data())[id];
    s.set_id(id);
    s.set_lv(lv);
    s.set_unlock(true);
  };
  section(1, 2);
  section(2, 1);
  (*user.mutable_indianadata())[1].set_accumulatevalue(40);
  (*(*user.mutable_indianadata())[1].mutable_opentrail())[3] = 1;
  (*user.mutable_indianadata())[2].set_hadopencount(9);
  auto& me = MakeMe();
  me.InitGoldSmeltData(Wire(user));
  me.InitIndianaInfo(Wire(user));
  // Held across the next login to show that section 1 is changed in place: the same object must be
  // found again, now with level 3.
  const auto held = me.goldSmeltData->GoldSmeltDataDic.at(1);
  ASSERT_EQ(me.m_IndianaData->IndianaDic.size(), 2u);
  EXPECT_EQ(me.m_IndianaData->IndianaDic.at(1)->luckyVal, 40);
  EXPECT_THAT(me.m_IndianaData->IndianaDic.at(1)->openTrail, ElementsAre(Pair(3, 1)));
  EXPECT_EQ(me.m_IndianaData->IndianaDic.at(2)->hadOpenCount, 9);

  // The next login: section 1 updated in place, 2 kept, 5 added; the wheels
  // emptied and refilled.
  user.mutable_goldsmelt()->mutable_data()->clear();
  section(1, 3);
  section(5, 1);
  // Drops wheel 2 from the record only. The model must lose it as well, because wheels are
  // replaced as a whole while synthesis sections missing from the record stay.
  user.mutable_indianadata()->erase(2);
  me.InitGoldSmeltData(Wire(user));
  me.InitIndianaInfo(Wire(user));
  EXPECT_EQ(me.goldSmeltData->GoldSmeltDataDic.at(1), held);
  EXPECT_EQ(held->lv, 3);
  EXPECT_EQ(me.goldSmeltData->GoldSmeltDataDic.size(), 3u);
  EXPECT_EQ(me.m_IndianaData->IndianaDic.size(), 1u);
  me.InitIndianaInfo(Pb::User{});
  EXPECT_TRUE(me.m_IndianaData->IndianaDic.empty());
  // An absent synthesis part removes nothing, so sections 1, 2 and 5 remain, whereas the absent
  // wheel data above emptied its map.
  me.InitGoldSmeltData(Pb::User{});
  EXPECT_EQ(me.goldSmeltData->GoldSmeltDataDic.size(), 3u);
}

// An activity that owns just task 31, so the manager's lookup succeeds for that id and fails for
// others.
class OneTaskActivity : public Model::DynamicActivity {
 public:
  Config::Ptr<Config::Task> GetTaskById(int32_t id) const override {
    if (id != 31) return nullptr;
    auto row = std::make_shared<Config::Task>();
    row->id = 31;
    return row;
  }
  // No task has a limit row here; task 31 is accepted all the same.
  Config::Ptr<Config::TaskLimit> GetTaskLimitById(int32_t) const override { return nullptr; }
};

TEST_F(FeatureRecordsTest, ActivityTasksAreKeptOnlyForTheActivitysOwnTasks) {
  Model::ActivityTaskManager tasks(std::make_shared<OneTaskActivity>());
  Pb::TaskState state;
  state.set_taskid(31);
  state.set_state(3);
  const auto task = tasks.AddOrUpdateTask(Wire(state));
  ASSERT_TRUE(task);
  EXPECT_EQ(task->TaskState, Model::Task::任务进行中);
  state.set_state(4);
  // The update returns the object made by the first call, so a holder of the task sees its state
  // move from 3 to 4 without fetching it again.
  EXPECT_EQ(tasks.AddOrUpdateTask(Wire(state)), task);
  EXPECT_EQ(task->TaskState, Model::Task::任务可提交);
  EXPECT_EQ(tasks.GetTask(31), task);

  state.set_taskid(32);
  // The activity has no row for 32, so the manager logs an error naming the id, returns null and
  // stores nothing.
  ExpectError("32");
  EXPECT_FALSE(tasks.AddOrUpdateTask(Wire(state)));
  EXPECT_FALSE(tasks.GetTask(32));
}

// The all-together answers replace the player's state with the one they
// carry, its defaults when they carry none; an info answer without the
// family's state empties the family items and their total.
TEST_F(FeatureRecordsTest, AllTogetherAnswersWithoutTheirStatesStoreTheirDefaults) {
  Model::AllTogetherActivity together{Pb::DynamicActivity{}};
  Pb::GetFamilyUnityInfo_Res info;
  info.mutable_userstate()->set_familyid(7);
  info.mutable_userstate()->set_actitemnum(3);
  (*info.mutable_globalstate()->mutable_familyitems())[7] = 40;
  together.UpdateFamilyUnityInfo(Wire(info));
  // The answer is applied in two calls, first the decoded message and then its serialized bytes.
  // The one family item of 40 makes the total 40.
  together.FamilyItemsFromWire(info.SerializeAsString(), {3}, 1);
  ASSERT_TRUE(together.m_userData);
  EXPECT_EQ(together.m_userData->familyid(), 7);
  EXPECT_EQ(together.FamilyTotal(), 40);

  Pb::GetFamilyUnityInfo_Res bare;
  // Neither state is set, so the family id has to fall from 7 to 0 and the total from 40 to 0;
  // keeping the old values would fail here.
  bare.set_activityid(1);
  together.UpdateFamilyUnityInfo(Wire(bare));
  together.FamilyItemsFromWire(bare.SerializeAsString(), {3}, 1);
  ASSERT_TRUE(together.m_userData);
  EXPECT_EQ(together.m_userData->familyid(), 0);
  EXPECT_TRUE(together.familyItems.empty());
  EXPECT_EQ(together.FamilyTotal(), 0);

  // Puts back a state with values other than the defaults before each empty answer. Otherwise the
  // state would already be at its defaults and the check would prove nothing.
  together.m_userData = info.userstate();
  together.UpdateUnityTakeAward(Pb::FamilyUnityAward_Resp{});
  ASSERT_TRUE(together.m_userData);
  EXPECT_EQ(together.m_userData->familyid(), 0);
  together.m_userData = info.userstate();
  together.UpdateUnitySubmitItem(Pb::FamilyUnitySubmitItem_Resp{});
  ASSERT_TRUE(together.m_userData);
  EXPECT_EQ(together.m_userData->actitemnum(), 0);
}

TEST_F(FeatureRecordsTest, SmallRecordsReplaceListsAndMergeMaps) {
  Pb::PostcardInfo cards;
  cards.add_unlocklist(3);
  cards.add_unlocklist(1);
  (*cards.mutable_stage())[5] = true;
  cards.set_everydayfreemaxcount(4);
  Model::PostcardInfo postcards(Wire(cards));
  // 3 is already unlocked and is not added twice; 8 is new and goes to the end, giving 3, 1, 8.
  postcards.AddUnLockID(3);
  postcards.AddUnLockID(8);
  EXPECT_THAT(postcards.UnlockList, ElementsAre(3, 1, 8));
  EXPECT_TRUE(postcards.IsUnlock(8));
  Pb::PostcardInfo later;
  (*later.mutable_stage())[10] = false;
  later.set_todayunlockcount(-2);
  // The later record carries no unlock list and no daily maximum, so the list is emptied and the
  // maximum falls from 4 to 0, while stage 5 survives beside the new stage 10.
  postcards.Updata(Wire(later));
  EXPECT_TRUE(postcards.UnlockList.empty());
  EXPECT_THAT(postcards.Stage, ElementsAre(Pair(5, true), Pair(10, false)));
  EXPECT_EQ(postcards.EveryDayFreeMaxCount, 0);
  EXPECT_EQ(postcards.TodayUnlockCount, -2);  // as sent

  Model::SignInData signIn;
  Pb::SignInData days;
  (*days.mutable_signindays())[1] = true;
  (*days.mutable_retroactive())[2] = true;
  days.set_freetimes(2);
  signIn.UpdateData(Wire(days));
  Pb::SignInData next;
  (*next.mutable_signindays())[3] = true;
  next.set_paytimes(1);
  // Both day maps merge, so day 1 stays when only day 3 is sent, but the counts are overwritten:
  // the free times fall from 2 to 0 because this record does not carry them.
  signIn.UpdateData(Wire(next));
  EXPECT_THAT(signIn.SignIndays, ElementsAre(Pair(1, true), Pair(3, true)));
  EXPECT_THAT(signIn.RetroActive, ElementsAre(Pair(2, true)));
  EXPECT_EQ(signIn.FreeTimes, 0);
  EXPECT_EQ(signIn.PayTimes, 1);

  Model::OnlineDrawReward wheel;
  Pb::OnlineDrawReward draw;
  draw.set_count(1);
  (*draw.mutable_items())[9] = 2;
  wheel.UpdateData(Wire(draw));
  draw.set_count(2);
  // Leaves only item 4 in the second record, so item 9 can be found afterwards only if the model
  // merged it. The count is replaced, and the items are listed by key, not by arrival.
  draw.clear_items();
  (*draw.mutable_items())[4] = 1;
  wheel.UpdateData(Wire(draw));
  EXPECT_EQ(wheel.Count, 2);
  EXPECT_THAT(wheel.items, ElementsAre(Pair(4, 1), Pair(9, 2)));

  // A chest's gains are refilled, not merged.
  Pb::BonusResult gains;
  auto* entry = gains.add_getitems();
  entry->set_key(5);
  entry->set_value(2);
  Model::BonusResult bonus(Wire(gains));
  // Renames the first entry from 5 to 6, so a merge would show up as a leftover 5. The entry added
  // next has no key set and is therefore stored under 0.
  gains.mutable_getitems(0)->set_key(6);
  gains.add_getitems()->set_value(-3);  // a count below zero is a gain as sent
  bonus.FromPB(Wire(gains));
  EXPECT_THAT(bonus.GetItems, ElementsAre(Pair(6, 2), Pair(0, -3)));
}

TEST_F(FeatureRecordsTest, TheShipTicketIsOneInstanceForEveryThread) {
  std::shared_ptr<Model::SailingData> seen[4];
  std::vector<std::thread> threads;
  // Each thread writes to its own array element, so the slots need no lock. The lambda's reference
  // is to the element, which outlives the thread, not to the loop variable.
  for (auto& slot : seen) threads.emplace_back([&slot] { slot = Model::SailingData::Single(); });
  // Joining before the comparison ensures every slot has been written and can be read without a
  // race.
  for (auto& t : threads) t.join();
  for (const auto& s : seen) EXPECT_EQ(s, Model::SailingData::Single());
}

TEST_F(FeatureRecordsTest, TheDigPointStandsOnTheGround) {
  Pb::PyratsItem record;
  record.set_id(1);
  record.set_mapid(2);
  record.mutable_pos()->set_x(10);
  record.mutable_pos()->set_y(3);
  record.mutable_pos()->set_z(20);
  EXPECT_EQ(Model::PyratsItem(Wire(record)).posY, 3);  // no map scene: its own height
  // Adds x and z and ignores the record's own height, so the expected 10 + 20 = 30 cannot be
  // mistaken for the 3 that was sent.
  Model::PyratsItem::groundHeight = [](float x, float, float z) { return x + z; };
  const Model::PyratsItem dig(Wire(record));
  // The hook is static and would carry over into later tests, so it is taken off before the
  // checks. The height is still 30 afterwards because it was worked out when the dig point was
  // built.
  Model::PyratsItem::groundHeight = nullptr;
  EXPECT_EQ(dig.posY, 30);
  EXPECT_EQ(dig.posX, 10);
  EXPECT_EQ(dig.mapId, 2);
}

}  // namespace
