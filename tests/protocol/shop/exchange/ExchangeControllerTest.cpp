// NDCExchange through the app's trading-house registration, on a real game
// connection: the login record's counters, every counter answer replacing
// (never adding), the history cap, refusals, and the messages' wire forms.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "support/AccountFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "fixtures/gameserver/ExchangeScript.h"
#include "model/Exchange.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/PbID.h"
#include "protocol/ids/ShopIds.h"
#include "protocol/shop/NDCExchange.h"
#include "shop/exchange/RegisterExchange.h"
#include "support/ViewCalls.h"
#include "tables/LocalizationData.h"

namespace exchangectltest {

// The one list of view names, expanded three times: into Probe's methods, into their Receive
// bindings and into the AddView calls in SetUp. A name added here is handled in all three, but it
// must match the controller's view name, as the strings are made from it.
#define EXCHANGE_VIEWS(X)                                                                                            \
  X(OnExChangeShelfUp) X(OnExChangeShelfDown) X(OnExChangeBuy) X(OnExChangeBook) X(OnExChangeCancelBook)           \
  X(OnExChangeGetSubTypeInfos) X(OnExChangeGetItemInfos) X(OnExChangeGetSelfShelfItems) X(OnExChangeUserDataChanged) \
  X(OnExChangeShelfBuyRecordChanged) X(OnExChangeBuyShelfPos) X(OnExChangeGetSelfBookItems)

// Stands in for the trading-house windows. Whichever view is told, the call is stored with its
// name and its argument, so tests can count by name or look at the total.
class Probe : public engine::Component, public engine::testing::ViewCalls {
 public:
// X(OnExChangeBuy), for instance, becomes a method OnExChangeBuy that stores "OnExChangeBuy" and
// the parameter it was given.
#define EXCHANGE_PROBE_METHOD(name) \
  void name(std::any param) { calls.push_back({#name, param}); }
  EXCHANGE_VIEWS(EXCHANGE_PROBE_METHOD)
#undef EXCHANGE_PROBE_METHOD
 protected:
  void Awake() override {
// Binds each name, as a string, to the method of the same name, so a call by name reaches the
// right recorder.
#define EXCHANGE_PROBE_RECEIVE(name) Receive(#name, &Probe::name);
    EXCHANGE_VIEWS(EXCHANGE_PROBE_RECEIVE)
#undef EXCHANGE_PROBE_RECEIVE
  }
};

using fixtures::ExchangeScript;

class ExchangeControllerTest : public accounttest::AccountFixture {
 protected:
  static constexpr int64_t kRole = 42;

  void RegisterTypes() override {
    ShopExchange::Register();
    engine::ComponentRegistry::Register<Probe>("ExchangeProbe");
  }
  // The script and both listeners are in place before the controllers are made, and the views are
  // added only once NDCExchange exists.
  void SetUp() override {
    AccountFixture::SetUp();
    if (HasFatalFailure()) return;
    exchange_ = std::make_unique<ExchangeScript>(*server_);
    // Logs in as soon as the version is accepted, so a test only has to connect and the rest of
    // the entry follows.
    Messenger::AddGlobalListener<>(NDCAccount::kVersionAcceptedEvent, Messenger::Callback<>([] {
                                     if (auto* a = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
                                       a->SendLogin("ash", "code");
                                   }));
    Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] { ++entered_; }));
    NetDataControllerManager::Singleton().InitModels();
    ASSERT_NE(NDCExchange::Instance(), nullptr) << "the app's registration makes the trading-house controller";
    engine::SceneObject* view = engine::SceneObject::Create("ExchangeViews");
    probe_ = view->AddComponent<Probe>();
#define EXCHANGE_PROBE_ADD(name) NDCExchange::Instance()->AddView(#name, view);
    EXCHANGE_VIEWS(EXCHANGE_PROBE_ADD)
#undef EXCHANGE_PROBE_ADD
    Step();
  }
  void TearDown() override {
    // The controllers go before the base fixture takes down the things it set up for them.
    NetDataControllerManager::Singleton().ClearModels(false);
    AccountFixture::TearDown();
    exchange_.reset();
  }
  // Enters role 42 with `data` as its trading-house record, or none.
  void Enter(const Pb::ExChangeUserData* data) {
    fixtures::AccountScript::Account acc;
    acc.roles = {fixtures::AccountScript::Role(kRole, "Ash", 20)};
    script_->SetDefaultAccount(acc);
    Pb::User user = fixtures::AccountScript::FullUser(kRole, "Ash");
    // Clearing the field is different from sending an empty record: a cleared message field is
    // absent, while an empty one that was set still counts as present.
    if (data)
      *user.mutable_exchangedata() = *data;
    else
      user.clear_exchangedata();
    // The answers must be ready before Connect, because the login then runs through without any
    // further call from the test.
    script_->SetUser(user);
    Connect();
    ASSERT_TRUE(Pump([&] { return entered_ > 0; })) << "role 42 did not enter";
    LocalizationData::LoadData("local_zhs");
  }
  int Seen(std::string_view view) const { return probe_->Count(std::string(view)); }
  // `before` is to be read with Seen ahead of the request or push. Counts only grow, so the wait
  // ends at the first call beyond that number, and earlier calls to the same view do no harm.
  bool Await(std::string_view view, int before) {
    return Pump([&] { return Seen(view) > before; });
  }
  // Null both without a user and without trading data. Tests call it afresh each time, because the
  // data may come into being only after login.
  static Model::ExChangeUserData* Data() { return Model::User::Me ? Model::User::Me->m_ExchangeData.get() : nullptr; }
  static Pb::ExChangeUserData Record(int records) {
    Pb::ExChangeUserData data;
    data.set_sellcount(4);
    data.set_poscount(5);
    data.set_buyposcount(2);
    data.set_useposcount(5);
    data.set_bookitemcount(9);
    // The count i + 1 tells the records apart by age: Record(30) holds counts 1 to 30, oldest
    // first, with rising times and prices.
    for (int i = 0; i < records; ++i) *data.add_records() = ExchangeScript::Record(i % 2 == 0, 10010001, i + 1, 1700000000 + i, 100 + i);
    return data;
  }

  std::unique_ptr<ExchangeScript> exchange_;
  Probe* probe_ = nullptr;
  int entered_ = 0;
};

TEST_F(ExchangeControllerTest, TheLoginRecordFillsTheCountersButNotTheBookings) {
  // 29 records is one short of the cap of 30, so all of them must be kept.
  const Pb::ExChangeUserData data = Record(29);
  ASSERT_NO_FATAL_FAILURE(Enter(&data));
  ASSERT_NE(Data(), nullptr);
  EXPECT_EQ(Data()->sellCount, 4);
  EXPECT_EQ(Data()->posCount, 5);
  EXPECT_EQ(Data()->buyPosCount, 2);
  EXPECT_EQ(Data()->usePosCount, 5);
  // The login record carried 9 here, yet the counter stays at 0.
  EXPECT_EQ(Data()->bookItemCount, 0);
  EXPECT_EQ(Data()->records.size(), 29u);
}

// Each answer sets exactly the counters it carries, to the value carried.
TEST_F(ExchangeControllerTest, AnswersReplaceOnlyTheCountersTheyCarry) {
  const Pb::ExChangeUserData data = Record(0);
  ASSERT_NO_FATAL_FAILURE(Enter(&data));
  // In the order sell, pos, buyPos, usePos, book. These differ on purpose from the login's 4, 5,
  // 2, 5, so a counter adjusted locally gives another result than one taken from the answer.
  exchange_->SetCounters({7, 8, 3, 1, 0});
  NDCExchange* controller = NDCExchange::Instance();

  int before = Seen(NDCExchange::kOnExChangeShelfDown.name);
  Pb::ExChange_ShelfDown down;
  down.set_exitemid("a_b");
  controller->SendExChangeShelfDown(down);
  ASSERT_TRUE(Await(NDCExchange::kOnExChangeShelfDown.name, before));
  // The script goes from 1 to 0. Taking one off the login's 5 would have given 4.
  EXPECT_EQ(Data()->usePosCount, 0);
  // The script's own sell counter is 7 by now; staying at 4 shows that the answer did not bring it
  // along.
  EXPECT_EQ(Data()->sellCount, 4) << "shelf-down changes only usePosCount";
  EXPECT_EQ(Data()->posCount, 5);
  EXPECT_EQ(server_->ReceivedAs<Pb::ExChange_ShelfDown>(ClientType::Game, PbID::Message::ExChangeShelfDown).back().exitemid(),
            "a_b");

  before = Seen(NDCExchange::kOnExChangeShelfUp.name);
  controller->SendExChangeShelfUp(Pb::ExChange_ShelfUp());
  ASSERT_TRUE(Await(NDCExchange::kOnExChangeShelfUp.name, before));
  // From the script's 7 plus one; adding one to the 4 held here would have given 5.
  EXPECT_EQ(Data()->sellCount, 8);
  EXPECT_EQ(Data()->usePosCount, 1);
  EXPECT_EQ(Data()->posCount, 5) << "shelf-up changes sellCount and usePosCount only";
  EXPECT_EQ(Data()->buyPosCount, 2);

  before = Seen(NDCExchange::kOnExChangeBuyShelfPos.name);
  controller->SendExChangeBuyShelfPos({});
  ASSERT_TRUE(Await(NDCExchange::kOnExChangeBuyShelfPos.name, before));
  // The script's 8 and 3 each go up by one, while the values held here until now were 5 and 2.
  EXPECT_EQ(Data()->posCount, 9);
  EXPECT_EQ(Data()->buyPosCount, 4);

  before = Seen(NDCExchange::kOnExChangeBuy.name);
  controller->SendExChangeBuy(Pb::ExChange_Buy());
  ASSERT_TRUE(Await(NDCExchange::kOnExChangeBuy.name, before));
  EXPECT_EQ(Data()->sellCount, 8) << "a purchase changes nothing";
  EXPECT_EQ(Data()->posCount, 9);
}

TEST_F(ExchangeControllerTest, ACountersNoticeOfZerosSetsAllFiveToZero) {
  const Pb::ExChangeUserData data = Record(0);
  ASSERT_NO_FATAL_FAILURE(Enter(&data));
  int before = Seen(NDCExchange::kOnExChangeUserDataChanged.name);
  // Nonzero values go first, so the zeros that follow are a change that can be seen. This notice
  // also sets bookItemCount, which the login leaves alone.
  ASSERT_TRUE(exchange_->PushCounters({1, 2, 3, 4, 5}));
  ASSERT_TRUE(Await(NDCExchange::kOnExChangeUserDataChanged.name, before));
  EXPECT_EQ(Data()->bookItemCount, 5);
  before = Seen(NDCExchange::kOnExChangeUserDataChanged.name);
  ASSERT_TRUE(exchange_->PushCounters({}));
  ASSERT_TRUE(Await(NDCExchange::kOnExChangeUserDataChanged.name, before));
  EXPECT_EQ(Data()->sellCount, 0);
  EXPECT_EQ(Data()->posCount, 0);
  EXPECT_EQ(Data()->buyPosCount, 0);
  EXPECT_EQ(Data()->usePosCount, 0);
  EXPECT_EQ(Data()->bookItemCount, 0);
}

TEST_F(ExchangeControllerTest, TheThirtyFirstRecordDropsTheOldest) {
  const Pb::ExChangeUserData data = Record(30);
  ASSERT_NO_FATAL_FAILURE(Enter(&data));
  const int before = Seen(NDCExchange::kOnExChangeShelfBuyRecordChanged.name);
  ASSERT_TRUE(exchange_->PushRecord(ExchangeScript::Record(true, 10030001, 77, 1700009999, 900)));
  ASSERT_TRUE(Await(NDCExchange::kOnExChangeShelfBuyRecordChanged.name, before));
  ASSERT_EQ(Data()->records.size(), 30u);
  // The list was full with counts 1 to 30. The new record pushes out count 1, so the front is now
  // 2.
  EXPECT_EQ(Data()->records.front().count, 2) << "the oldest went";
  EXPECT_EQ(Data()->records.back().count, 77) << "the newest is last";
  EXPECT_EQ(Data()->records.back().price, 900);
  // A notice without its record adds an entry of its defaults and tells the
  // view, as any record notice; the next one comes after it.
  const int now = Seen(NDCExchange::kOnExChangeShelfBuyRecordChanged.name);
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, PbID::Message::ExChangeShelfBuyRecordChanged,
                                   Pb::ExChange_ShelfBuyRecordChanged_Notify()));
  ASSERT_TRUE(exchange_->PushRecord(ExchangeScript::Record(true, 10030001, 78, 1700009999, 900)));
  // Waiting for more than now + 1 means that both notices were handled, the one without a record
  // and the one behind it.
  ASSERT_TRUE(Await(NDCExchange::kOnExChangeShelfBuyRecordChanged.name, now + 1));
  EXPECT_EQ(Seen(NDCExchange::kOnExChangeShelfBuyRecordChanged.name), now + 2);
  ASSERT_EQ(Data()->records.size(), 30u);
  // The records now have counts 4 to 30 at places 0 to 26, then 77, 0 and 78. Each of the two
  // notices pushed out one more from the front.
  EXPECT_EQ(Data()->records[27].count, 77);
  EXPECT_EQ(Data()->records[28].count, 0);
  EXPECT_EQ(Data()->records[28].price, 0);
  EXPECT_EQ(Data()->records.back().count, 78);
}

// Without trading-house data at login the first changing message makes it.
TEST_F(ExchangeControllerTest, ALoginWithoutTradingDataKeepsTheFirstCounters) {
  ASSERT_NO_FATAL_FAILURE(Enter(nullptr));
  // Null rather than a record of zeros, so code reading the data has to allow for its absence
  // after such a login.
  EXPECT_EQ(Data(), nullptr);
  const int before = Seen(NDCExchange::kOnExChangeShelfBuyRecordChanged.name);
  ASSERT_TRUE(exchange_->PushRecord(ExchangeScript::Record(false, 10010001, 3, 1700000100, 50)));
  ASSERT_TRUE(Await(NDCExchange::kOnExChangeShelfBuyRecordChanged.name, before));
  ASSERT_NE(Data(), nullptr);
  EXPECT_EQ(Data()->records.size(), 1u);
}

TEST_F(ExchangeControllerTest, AnErrorShowsItsTipAndChangesNothing) {
  const Pb::ExChangeUserData data = Record(0);
  ASSERT_NO_FATAL_FAILURE(Enter(&data));
  exchange_->Replies().SetRefuse(PbID::ToUInt(PbID::Message::ExChangeShelfUp), 300383);
  // The total over all views, so a call to any of them would be noticed, not only one to the
  // shelf-up view.
  const size_t calls = probe_->calls.size();
  NDCExchange::Instance()->SendExChangeShelfUp(Pb::ExChange_ShelfUp());
  // With no view told, the tip is the only sign that the refusal has come in.
  ASSERT_TRUE(Pump([&] { return !TipTexts().empty(); }));
  EXPECT_EQ(probe_->calls.size(), calls) << "no view hears a refused answer";
  EXPECT_EQ(Data()->sellCount, 4);
  EXPECT_EQ(Data()->usePosCount, 5);
}

// The catalogue answer's map entries travel under tag 26 (field 3), each
// with its key under tag 8 and its value under tag 18.
TEST(ExchangeMessagesTest, TheCatalogueMapHasItsWireTags) {
  Pb::ExChange_GetSubTypeInfos_Response answer;
  (*answer.mutable_groupinfos())[7] = ExchangeScript::Group(10010001, 3, 25);
  const std::string bytes = answer.SerializeAsString();
  ASSERT_GE(bytes.size(), 4u);
  // A protobuf tag is the field number times eight plus the wire type: 3 * 8 + 2 = 26, where 2
  // means length-delimited. The length follows in bytes[1] and is left unchecked, as it depends on
  // the group's contents.
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 26);
  EXPECT_EQ(static_cast<uint8_t>(bytes[2]), 8);
  // The key 7 is below 128 and so takes a single byte as a varint, which puts the value's tag
  // directly behind it at bytes[4].
  EXPECT_EQ(static_cast<uint8_t>(bytes[3]), 7);
  EXPECT_EQ(static_cast<uint8_t>(bytes[4]), 18);
  Pb::ExChange_GetSubTypeInfos_Response back;
  ASSERT_TRUE(back.ParseFromString(bytes));
  EXPECT_EQ(back.groupinfos().at(7).minunitprice(), 25);
}

}  // namespace exchangectltest
