// [protocol][NDCShop][NDCGoldSmelt] The shop and synthesis controllers on the
// fake game server: the registration order, the purchase acknowledgements
// and their tips, the currency notice, the requests' bytes, the store
// answers filed under their own request's page, and the synthesis answers
// that replace the sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RoleFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "fixtures/gameserver/AccountScript.h"
#include "fixtures/gameserver/StoreScript.h"
#include "items/RewardManager.h"
#include "items/Rewards.h"
#include "model/DecorateData.h"
#include "model/FeatureRecords.h"
#include "model/User.h"
#include "net/NetDataControllerManager.h"
#include "protocol/NetPacket.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/player_notices.pb.h"
#include "protocol/ids/CommonIds.h"
#include "protocol/ids/ShopIds.h"
#include "protocol/shop/NDCGoldSmelt.h"
#include "protocol/shop/NDCShop.h"
#include "support/PackageTables.h"
#include "support/RecordingView.h"
#include "support/WindowProbes.h"
#include "boot/loader/BundleLoader.h"
#include "tables/ConfigManager.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "tables/ShopTables.h"
#include "ui/windows/WindowManager.h"

namespace {

namespace M = PbID::Message;
using fixtures::StoreScript;
using engine::testing::RecordingView;

// Each string here serves three ends: the name a RecordingView listens for, the name its object is
// added under with both controllers, and the entry the tests count in trace_. A view left out of
// this list leaves no trace, so a test waiting for it would fail.
constexpr std::string_view kViews[] = {NDCShop::kBuyComplate.name,
                                       NDCShop::kOnStore_List_Response.name,
                                       NDCShop::kOnStore_Refreash_Response.name,
                                       NDCShop::kOnStore_ItemBuy_Response.name,
                                       NDCGoldSmelt::kResGoldSmeltSynthes.name,
                                       NDCGoldSmelt::kResGoldSmeltUnlock.name};

// Tests here drive shop_ and smelt_ in one of two ways: a request goes out and script_ answers it,
// or the test pushes an answer nobody asked for. Either way the outcome is read from trace_, from
// the tip texts and from Model::User::Me.
class ShopControllerTest : public socialroles::RoleFixture {
 protected:
  void RegisterControllers() override {
    // As the app registers them, with the reward display.
    NDCShop::Register();
    NDCGoldSmelt::Register();
    Rewards::Register();
    engine::ComponentRegistry::Register<RecordingView>("RecordingView");
  }
  void MakeScripts() override { script_ = std::make_unique<StoreScript>(*server_); }
  void DropScripts() override { script_.reset(); }

  void SetUp() override {
    RoleFixture::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the lines below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    NetDataControllerManager::Singleton().InitModels();
    Step();
    shop_ = NetDataControllerManager::Singleton().GetModel<NDCShop>();
    smelt_ = NetDataControllerManager::Singleton().GetModel<NDCGoldSmelt>();
    ASSERT_NE(shop_, nullptr);
    ASSERT_NE(smelt_, nullptr);
    engine::SceneObject* views = engine::SceneObject::Create("ShopViews");
    // Every name gets its own RecordingView, all on one object, and both controllers get every
    // name. A test therefore need not care which controller tells a view. The views append to one
    // shared trace.
    for (std::string_view key : kViews) {
      const std::string name(key);
      auto* view = views->AddComponent<RecordingView>();
      view->trace = trace_;
      view->Listen(name);
      shop_->AddView(name, views);
      smelt_->AddView(name, views);
    }
    // The reward display, as Main holds it.
    engine::SceneObject::Create(RewardManager::kClassName)->AddComponent(RewardManager::kClassName);
    // Tips are recognised by these words. The error code 77 reads "refused", so counting that word
    // counts the refusals shown. Only the first entry spells out std::pair; it fixes the element
    // type from which the two braced entries are built.
    for (const auto& [id, words] : {std::pair{"-300113", "bought"}, {"-300324", "given"}, {"77", "refused"}})
      LocalizationData::LangData.Set(id, words);
    ASSERT_NO_FATAL_FAILURE(EnterAs(fixtures::AccountScript::FullUser(kA, "Ash")));
    // The store rows name each answer's page; the items feed the reward display.
    engine::testing::UsePackageTables();
    Config::ConfigManager::Load<Config::StoreShopData>(false);
    Config::ConfigManager::Load<Config::PropData>(false);
    // Entering the game may already have told some views, so the trace is emptied last and each
    // test counts from zero.
    trace_->clear();
  }

  // Counts every entry since the trace was last cleared, not since this call. The second answer to
  // the same view therefore has to be awaited with times = 2, or the trace cleared before it.
  bool Told(std::string_view view, size_t times = 1) {
    return Pump([&] { return static_cast<size_t>(std::count(trace_->begin(), trace_->end(), view)) >= times; });
  }
  // Parses the body of each game packet with this id, in the order the server lists them. The
  // result is empty when none has come yet, so wait with Arrived before indexing into it.
  template <class T>
  std::vector<T> Received(PbID::MessageId id) {
    std::vector<T> out;
    for (const auto& packet : server_->Received(ClientType::Game))
      if (packet.id == PbID::ToUInt(id)) out.push_back(fixtures::ParseBody<T>(packet));
    return out;
  }
  // Waits for at least `count` packets with this id, counted over everything the server lists for
  // the game connection. Packets that arrived before the call count too.
  bool Arrived(PbID::MessageId id, size_t count) {
    return Pump([&] {
      size_t n = 0;
      for (const auto& packet : server_->Received(ClientType::Game)) n += packet.id == PbID::ToUInt(id);
      return n >= count;
    });
  }
  // Compares whole texts and counts repeats. Tips stay counted until they are closed, so later
  // expectations in a test build on the earlier ones.
  size_t TipCount(const std::string& text) const {
    const auto tips = TipTexts();
    return static_cast<size_t>(std::count(tips.begin(), tips.end(), text));
  }
  // Pushes `message` and waits until a purchase acknowledgement behind it
  // was handled (its view reached).
  void Deliver(PbID::MessageId id, const google::protobuf::Message& message, uint32_t errcode = 0) {
    ASSERT_TRUE(script_->Push(PbID::ToUInt(id), message, errcode));
    // Counted before the marker purchase goes out, so acknowledgements left by earlier calls
    // cannot satisfy the wait. The marker always carries code 0 and so adds one "bought" tip per
    // call, which the tests' tip counts have to allow for.
    const size_t before = static_cast<size_t>(std::count(trace_->begin(), trace_->end(), NDCShop::kBuyComplate.name));
    ASSERT_TRUE(script_->Push(PbID::ToUInt(M::ShopBuyItem), Pb::Shop_BuyItem()));
    ASSERT_TRUE(Told(NDCShop::kBuyComplate.name, before + 1)) << PbID::ToUInt(id);
  }

  NDCShop* shop_ = nullptr;
  NDCGoldSmelt* smelt_ = nullptr;
  // The views hold this same vector, so a test empties it with clear(). Pointing trace_ at a new
  // vector would leave the views writing to the old one.
  std::shared_ptr<std::vector<std::string>> trace_ = std::make_shared<std::vector<std::string>>();
  std::unique_ptr<StoreScript> script_;
};

// The vectors are compared whole, so a missing, additional, repeated or moved command fails. The
// ids are not sorted: 120001 stands after 120003, and that is the order expected.
TEST_F(ShopControllerTest, TheControllersRegisterTheirTablesInOrder) {
  std::vector<uint32_t> ids;
  for (const CommandInfo& command : shop_->commandsList) ids.push_back(command.messageid);
  EXPECT_EQ(ids, (std::vector<uint32_t>{40003, 50001, 50002, 50003, 40001, 40002, 40004, 10300, 120002, 120003, 120001,
                                        50004, 50005, 30800, 30801, 30802, 2050001, 2050002}));
  ids.clear();
  for (const CommandInfo& command : smelt_->commands) ids.push_back(command.messageid);
  EXPECT_EQ(ids, (std::vector<uint32_t>{40100, 40101}));
}

TEST_F(ShopControllerTest, TheCurrencyNoticeStoresTheSixPlainCurrenciesOnly) {
  Model::User& me = *Model::User::Me;
  // Types 1 to 6 each have a currency; 0 and 7 lie just outside on either side and must store
  // nothing.
  for (int32_t type = 0; type <= 7; ++type) {
    SCOPED_TRACE(type);
    // Cleared on each pass, or the amount stored for the previous type would still be there and
    // look like a second write.
    me.Gold = me.Diamond = me.ArenaCoin = me.CulbCoin = me.AchieveCoin = me.HuntingCoin = me.Points = 0;
    Pb::CurrencyChange_Notify notice;
    notice.set_type(type);
    // The amount needs more than 32 bits. Cut to 32 bits it would be 0, so a narrowing anywhere on
    // the way would show.
    notice.set_value(int64_t{1} << 40);
    shop_->OnCurrencyChange_Notify(Net::NetPacket::NewPBPacket(M::CurrencyChange, notice));
    const int64_t values[] = {me.Gold, me.Diamond, me.ArenaCoin, me.CulbCoin, me.AchieveCoin, me.HuntingCoin};
    // Type 3, for example, must fill values[2], the ArenaCoin, and leave the other five at 0. For
    // types 0 and 7 no index matches, so all six must be 0.
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(values[i], i + 1 == type ? int64_t{1} << 40 : 0) << "currency " << i + 1;
    EXPECT_EQ(me.Points, 0);
  }
  // On the wire both controllers of the notice show a refused code.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::CurrencyChange, Pb::CurrencyChange_Notify(), 77));
  // Both tips come from the single notice, one from each controller. The marker purchase behind it
  // succeeded and shows "bought" instead.
  EXPECT_EQ(TipCount("refused"), 2u);
}

TEST_F(ShopControllerTest, PurchaseAcknowledgementsShowTheirTipOrOnlyTheirCode) {
  ASSERT_NO_FATAL_FAILURE(Deliver(M::ShopBuyFashionDress, Pb::Shop_BuyFashionDress_Response()));
  // The item purchase behind it showed its own tip too.
  EXPECT_EQ(TipCount("bought"), 2u);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::ShopGiftFashionDress, Pb::Shop_GiftFashionDress_Response()));
  EXPECT_EQ(TipCount("given"), 1u);
  // Closes the tips so far, so the counts below start from zero. The step afterwards lets the
  // closing take effect.
  WindowManager::Instance()->CloseAllTips();
  Step();
  // Refusals: the code alone.
  for (PbID::MessageId id : {M::ShopBuyFashionDress, M::ShopBuyMount, M::ShopBuyDecorate, M::ShopGiftFashionDress})
    ASSERT_NO_FATAL_FAILURE(Deliver(id, Pb::Shop_BuyMount_Response(), 77));
  // One tip for each of the four ids. All four were sent with the same Shop_BuyMount_Response
  // body, since with an error code only the code matters here.
  EXPECT_EQ(TipCount("refused"), 4u);
  // The earlier "given" tip was closed above, so any found now would come from the refused gift.
  EXPECT_EQ(TipCount("given"), 0u);
  trace_->clear();
  // Pushed directly, because Deliver waits for the very view that a refused purchase must not
  // tell. The fifth "refused" tip, after the four above, is the sign that the answer was handled.
  ASSERT_TRUE(script_->Push(PbID::ToUInt(M::ShopBuyItem), Pb::Shop_BuyItem(), 77));
  ASSERT_TRUE(Pump([&] { return TipCount("refused") == 5u; }));
  EXPECT_EQ(std::count(trace_->begin(), trace_->end(), NDCShop::kBuyComplate.name), 0);
}

TEST_F(ShopControllerTest, RequestsReachTheServerAsTheCallerFilledThem) {
  Pb::Shop_GiftFashionDress gift;
  // 0x7fffffff * 3 is 6442450941, too large for 32 bits, so a user id narrowed on its way to the
  // server would come back different.
  gift.set_userid(int64_t{0x7fffffff} * 3);
  gift.set_shopid(14190101);
  gift.set_buytype(4);
  shop_->OnGiftFashion(gift);
  Pb::Shop_BuyFashionDress dresses;
  // The remainders give the three dresses the values 2, 4 and 1. As they all differ, a value filed
  // under the wrong dress would be noticed.
  for (int32_t id : {14190101, 14190103, 14190104}) (*dresses.mutable_items())[id] = id % 4 + 1;
  shop_->BuyFashionDress(dresses);
  // The gift was sent first but is awaited second; Arrived looks at everything received so far, so
  // the order of the waits does not matter.
  ASSERT_TRUE(Arrived(M::ShopBuyFashionDress, 1));
  ASSERT_TRUE(Arrived(M::ShopGiftFashionDress, 1));
  EXPECT_EQ(Received<Pb::Shop_GiftFashionDress>(M::ShopGiftFashionDress)[0].userid(), int64_t{0x7fffffff} * 3);
  const auto bought = Received<Pb::Shop_BuyFashionDress>(M::ShopBuyFashionDress);
  // All three dresses must travel in one request, not in one request per dress.
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought[0].items_size(), 3);
  EXPECT_EQ(bought[0].items().at(14190103), 14190103 % 4 + 1);
}

TEST_F(ShopControllerTest, AStorePurchaseOfAnUnknownItemShowsNoRewardButTellsItsView) {
  script_->SetBought(99999999);
  Pb::Store_ItemBuy_Request buy;
  buy.set_itemid(1201);
  buy.set_itemnum(2);
  shop_->OnStore_ItemBuy(buy);
  ASSERT_TRUE(Told(NDCShop::kOnStore_ItemBuy_Response.name));
  // That a window stays shut cannot be waited for, so a few steps give it the chance to open
  // before the check.
  Step(5);
  EXPECT_EQ(WindowManager::Instance()->GetWindow("WinItemReward"), nullptr);
  // A known item shows in the reward display.
  script_->SetBought(10030001);
  shop_->OnStore_ItemBuy(buy);
  // The trace still holds the first purchase's entry, hence the wait for two.
  ASSERT_TRUE(Told(NDCShop::kOnStore_ItemBuy_Response.name, 2));
  EXPECT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinItemReward") != nullptr; }));
}

TEST_F(ShopControllerTest, EveryListAnswerWithGoodsSetsTheRefreshTimeWhateverPageWasAsked) {
  // 42 differs from both times pushed below, so each change is visible.
  Model::User::Me->nextRefreshTime = 42;
  // The script's own answers are held back so that the test decides when each one comes and what
  // it contains.
  script_->SetHold(30800, true);
  for (int32_t mode : {2, 1}) {
    Pb::Store_List_Request ask;
    ask.set_mode(mode);
    ask.set_maintype(1);
    shop_->OnStore_List(ask);
  }
  // Both requests are outstanding before the first answer is pushed, so neither answer can lean on
  // being the reply to the latest request alone.
  ASSERT_TRUE(Arrived(M::StoreListReq, 2));
  // The gold page's answer moves the time as the mysterious page's does.
  Pb::Store_List_Response mysterious, gold;
  *mysterious.mutable_rfdata() = StoreScript::Page({{1101, 1}, {1102, 3}}, 120);
  *gold.mutable_rfdata() = StoreScript::Page({{1201, 0}, {1202, 2}}, 77);
  ASSERT_TRUE(script_->Push(30800, mysterious));
  ASSERT_TRUE(Told(NDCShop::kOnStore_List_Response.name, 1));
  EXPECT_EQ(Model::User::Me->nextRefreshTime, 120);
  ASSERT_TRUE(script_->Push(30800, gold));
  ASSERT_TRUE(Told(NDCShop::kOnStore_List_Response.name, 2));
  EXPECT_EQ(Model::User::Me->nextRefreshTime, 77);
  // An answer without goods changes no time; a refused one tells no view.
  ASSERT_TRUE(script_->Push(30800, Pb::Store_List_Response()));
  // The view is told even without goods; only the refresh time stays as it was.
  ASSERT_TRUE(Told(NDCShop::kOnStore_List_Response.name, 3));
  EXPECT_EQ(Model::User::Me->nextRefreshTime, 77);
  ASSERT_TRUE(script_->Push(30800, Pb::Store_List_Response(), 77));
  // A refused answer gives no view call to wait for, so a fixed number of steps lets it arrive.
  // The count must then still be three.
  StepWithIo(10);
  EXPECT_EQ(std::count(trace_->begin(), trace_->end(), NDCShop::kOnStore_List_Response.name), 3);
}

TEST_F(ShopControllerTest, SynthesisAnswersReplaceTheSectionsWholeAndErrorsKeepThem) {
  Model::User& me = *Model::User::Me;
  Pb::GoldSmeltData start;
  // Sections 1 and 2 each have a level equal to their id, so a section can be recognised by its
  // level later.
  for (int32_t id : {1, 2}) {
    auto& section = (*start.mutable_data())[id];
    section.set_id(id);
    section.set_lv(id);
  }
  me.goldSmeltData = std::make_shared<Model::GoldSmeltData>(&start);
  // This second reference keeps the old object alive after the user gets a new one. The old one
  // can then still be inspected, and the new one cannot turn up at the same address.
  const auto held = me.goldSmeltData;
  // A synthesis answer without gains and without state.
  smelt_->SendGoldSmeltSynthes(Pb::Synthes_Req());
  ASSERT_TRUE(Told(NDCGoldSmelt::kResGoldSmeltSynthes.name));
  // The old sections are emptied as well as replaced, so code still holding the former pointer
  // sees no sections rather than outdated ones.
  EXPECT_TRUE(held->GoldSmeltDataDic.empty());
  ASSERT_NE(me.goldSmeltData, held);
  EXPECT_TRUE(me.goldSmeltData->GoldSmeltDataDic.empty());
  Step(5);
  EXPECT_EQ(WindowManager::Instance()->GetWindow("WinItemReward"), nullptr);
  // An unlock refused by its result flag still replaces the sections.
  Pb::Synthes_SectionUnLock_Resp unlock;
  unlock.set_result(false);
  *unlock.mutable_data() = start;
  // Only section 1 is left in the answer. The user has none at this point, so finding exactly one
  // proves that the answer's sections were taken over.
  unlock.mutable_data()->mutable_data()->erase(2);
  script_->SetUnlock(unlock);
  smelt_->SendGoldSmeltUnlock(Pb::Synthes_SectionUnLock_Req());
  ASSERT_TRUE(Told(NDCGoldSmelt::kResGoldSmeltUnlock.name));
  ASSERT_EQ(me.goldSmeltData->GoldSmeltDataDic.size(), 1u);
  EXPECT_EQ(me.goldSmeltData->GoldSmeltDataDic.at(1)->lv, 1);
  // An error: a tip, the sections stay, no view.
  const auto kept = me.goldSmeltData;
  // Cleared so that the emptiness check below covers every listed view, not only the synthesis
  // one.
  trace_->clear();
  script_->SetRefuse(40100, 77);
  smelt_->SendGoldSmeltSynthes(Pb::Synthes_Req());
  EXPECT_TRUE(Pump([&] { return TipCount("refused") == 1; }));
  // The pointer itself must be unchanged; an equal copy would not do.
  EXPECT_EQ(me.goldSmeltData, kept);
  EXPECT_EQ(kept->GoldSmeltDataDic.size(), 1u);
  EXPECT_TRUE(trace_->empty());
  // Gains show in the reward display.
  script_->SetRefuse(40100, 0);
  Pb::Synthes_Resp gained;
  auto* entry = gained.add_result();
  entry->set_key(10030001);
  entry->set_value(3);
  script_->SetSynthes(gained);
  smelt_->SendGoldSmeltSynthes(Pb::Synthes_Req());
  // One entry is enough, since the trace was cleared before the refused request and that request
  // left nothing in it.
  ASSERT_TRUE(Told(NDCGoldSmelt::kResGoldSmeltSynthes.name));
  EXPECT_TRUE(Pump([] { return WindowManager::Instance()->GetWindow("WinItemReward") != nullptr; }));
}

TEST_F(ShopControllerTest, GainNoticesWithoutTheirRecordChangeNothingAndOpenNoReward) {
  Model::User& me = *Model::User::Me;
  ASSERT_NE(me.m_DecorateData, nullptr);
  const size_t fashions = me.FashionDressList.size();
  const size_t adornments = me.m_DecorateData->decorates.Count();
  // No listed view belongs to these notices, so the marker purchase in Deliver is what shows they
  // were handled.
  ASSERT_NO_FATAL_FAILURE(Deliver(M::DecorateGetNew, Pb::Decorate_GetNew_Notify()));
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FashionDressGetNew, Pb::FashionDress_GetNew_Notify()));
  Step(3);
  EXPECT_EQ(me.m_DecorateData->decorates.Count(), adornments);
  // A record built from the message's defaults would have id 0, so this catches one that took the
  // place of an existing entry and left the count alone.
  EXPECT_FALSE(me.m_DecorateData->decorates.ContainsKey(0));
  EXPECT_EQ(me.FashionDressList.size(), fashions);
  // Looks at whether the window was asked for, which does not depend on it having finished
  // opening.
  EXPECT_FALSE(engine::testing::WindowAsked("WinFashionReward"));
  // With their records they add them.
  Pb::Decorate_GetNew_Notify adornment;
  adornment.mutable_decorate()->set_id(3101);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::DecorateGetNew, adornment));
  EXPECT_TRUE(me.m_DecorateData->decorates.ContainsKey(3101));
  Pb::FashionDress_GetNew_Notify fashion;
  fashion.mutable_dress()->set_id(700);
  ASSERT_NO_FATAL_FAILURE(Deliver(M::FashionDressGetNew, fashion));
  EXPECT_EQ(me.FashionDressList.size(), fashions + 1);
  EXPECT_TRUE(engine::testing::WindowAsked("WinFashionReward"));
}

}  // namespace
