// The offline-income window and the add-chance dialog as the client
// registers them, on the sample package's templates, tables and texts,
// against the fake game server's hang-up and exploration scripts after a
// real login.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "activity/explore/ExploreWindows.h"
#include "activity/explore/WinAddChance.h"
#include "activity/explore/WinOffLineIncome.h"
#include "boot/account/AccountFixture.h"
#include "boot/loader/BundleLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "fixtures/gameserver/ExploreScript.h"
#include "fixtures/gameserver/HangUpScript.h"
#include "model/Explore.h"
#include "model/Hangup.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "protocol/activity/ExploreControllers.h"
#include "protocol/ids/ActivityIds.h"
#include "protocol/ids/PetIds.h"
#include "protocol/pet/NDCHangUp.h"
#include "protocol/pet/hangup.pb.h"
#include "support/UiDriver.h"
#include "tables/BundleTableSource.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "tables/HandbookTables.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "tables/MapObjectTables.h"
#include "tables/PetTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "ui/windows/tips/WindowTip.h"

namespace exploretest {
namespace {

namespace M = PbID::Message;
using fixtures::HangUpScript;

class OpenedStandIn : public MainWin {};

class ExploreWindowsTest : public accounttest::AccountFixture {
 protected:
  void RegisterTypes() override {
    NDCProbe::Register();
    NDCHangUp::Register();
    ExploreWindows::Register();
    for (const char* name : {"WinGetWay", "WinShop", "WinReCharge", "WinAutoCaptureSet"})
      if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<OpenedStandIn>(name);
  }

  void SetUp() override {
    AccountFixture::SetUp();
    if (HasFatalFailure()) return;
    hangUp_ = std::make_unique<HangUpScript>(*server_);
    explore_ = std::make_unique<fixtures::ExploreScript>(*server_);
    Messenger::AddGlobalListener<>(NDCAccount::kVersionAcceptedEvent, Messenger::Callback<>([] {
                                     if (auto* a = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
                                       a->SendLogin("ash", "code");
                                   }));
    Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] { ++entered_; }));
    NetDataControllerManager::Singleton().InitModels();
    Step();
    fixtures::AccountScript::Account acc;
    acc.roles = {fixtures::AccountScript::Role(42, "Ash", 20)};
    script_->SetDefaultAccount(acc);
    Pb::User user = fixtures::AccountScript::FullUser(42, "Ash");
    *user.mutable_userprobe() = fixtures::ExploreScript::Probe(0);
    script_->SetUser(user);
    Connect();
    ASSERT_TRUE(Pump([&] { return entered_ > 0; })) << "the role did not enter";
    LocalizationData::LoadData("local_zhs");
    std::string file = "json";
    if (auto mapped = BundleLoader::bundleNameMapping.find(file); mapped != BundleLoader::bundleNameMapping.end())
      file = mapped->second;
    Config::ConfigManager::SetSource(std::make_shared<Config::BundleTableSource>(BundleLoader::GetBundle(file)));
    Config::ConfigManager::Load<Config::PropData>(false);
    Config::ConfigManager::Load<Config::GameConstant>(false);
    Config::ConfigManager::Load<Config::HangUpPosition>(false);
    Config::ConfigManager::Load<Config::BattleField>(false);
    Config::ConfigManager::Load<Config::PetData>(false);
    Config::ConfigManager::Load<Config::CaptureConstant>(false);
  }

  void TearDown() override {
    NetDataControllerManager::Singleton().ClearModels(false);
    Config::ConfigManager::SetSource(nullptr);
    AccountFixture::TearDown();
    hangUp_.reset();
    explore_.reset();
  }

  static Model::HangupData* Record() { return Model::User::Me ? Model::User::Me->m_HangupData.get() : nullptr; }
  static NDCHangUp* HangUp() {
    return dynamic_cast<NDCHangUp*>(NetDataControllerManager::Singleton().GetModel(NDCType::NDCHangUp));
  }

  // Asks for the record `record` and opens the window on it.
  WinOffLineIncome* OpenIncome(const Pb::HangupData& record) {
    hangUp_->SetRecord(record);
    if (!HangUp() || !Record()) return nullptr;
    Record()->hangUpTime = -1;
    HangUp()->SendHangupGetInfo();
    if (!Pump([&] { return Record()->hangUpTime == record.hanguptime(); })) return nullptr;
    return Open<WinOffLineIncome>("off_line_income_ui", "off_line_income", WinOffLineIncome::kClassName, {});
  }

  template <class T = MainWin>
  T* Open(const char* bundle, const char* asset, const char* type, std::any param) {
    WindowManager::Instance()->CreateWindow(bundle, asset, type)->SetParam(std::move(param)).Open();
    MainWin* win = nullptr;
    Pump([&] { return (win = WindowManager::Instance()->GetWindow(type)) != nullptr; });
    StepFrames(3);
    return dynamic_cast<T*>(win);
  }

  bool Tap(engine::SceneObject* object) { return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(object); }
  size_t SentCount(PbID::MessageId id) const {
    size_t n = 0;
    for (const auto& packet : server_->Received(ClientType::Game)) n += packet.id == PbID::ToUInt(id);
    return n;
  }
  void Settle(int frames = 10) {
    for (int i = 0; i < frames; ++i) {
      Step();
      fixtures::GameServer::WaitFor([] { return false; }, std::chrono::milliseconds(2));
    }
  }
  static std::vector<std::string> Tips() {
    std::vector<std::string> texts;
    for (const auto& tip : WindowManager::Instance()->_winTips)
      if (tip && tip->text) texts.push_back(tip->text->text());
    return texts;
  }
  static std::string Text(const std::string& key) {
    const auto text = Localization::GetString(key);
    return text && !text->empty() ? *text : key;
  }
  static bool Opened(const std::string& type) {
    for (const auto& info : WindowManager::Instance()->_winInfoList)
      if (info && info->Type() == type) return true;
    return false;
  }
  static std::string TextAt(engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* node = root ? root->Find(path) : nullptr;
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string("<none>");
  }
  static bool Shown(engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* node = root ? root->Find(path) : nullptr;
    return node && node->activeInHierarchy();
  }
  static MessageBox* LastBox() {
    auto& boxes = WindowManager::Instance()->_winMsgBoxs;
    return boxes.empty() ? nullptr : boxes.back().get();
  }
  static int ActiveChildren(engine::SceneObject* list) {
    int n = 0;
    for (int i = 0; list && i < list->childCount(); ++i) n += list->GetChild(i)->activeSelf();
    return n;
  }

  std::unique_ptr<HangUpScript> hangUp_;
  std::unique_ptr<fixtures::ExploreScript> explore_;
  int entered_ = 0;
};

TEST(OffLineIncomeTexts, TimesAndChancesReadAsThePlayerSeesThem) {
  struct Case {
    int64_t minutes;
    std::string text;
  };
  LocalizationData::language = 40;
  const Case times[] = {{0, ""},
                        {59, Localization::StrFormat("-400543", int64_t{59})},
                        {61, Localization::StrFormat("-1006039", "01", "01")},
                        {600, Localization::StrFormat("-1006039", "10", "00")}};
  for (const Case& c : times) EXPECT_EQ(WinOffLineIncome::HangUpTimeText(c.minutes), c.text) << c.minutes;
  EXPECT_EQ(WinOffLineIncome::ChanceText(12000), "100.00%");
  EXPECT_EQ(WinOffLineIncome::ChanceText(2550), "25.50%");
  EXPECT_EQ(WinOffLineIncome::ChanceText(10000), "100.00%");
}

TEST_F(ExploreWindowsTest, TheWindowShowsThePositionsBattlefieldsAndThePickedArea) {
  Pb::HangupData record = HangUpScript::Record();
  record.set_currenthanguppos(0);
  WinOffLineIncome* win = OpenIncome(record);
  ASSERT_NE(win, nullptr);
  engine::SceneObject* root = win->gameObject();
  EXPECT_EQ(Record()->currentHangupPos, 1) << "position 0 reads and stays 1";
  EXPECT_EQ(TextAt(root, "bg0/off_line_income/title_bg/time/text"), Localization::StrFormat("-1006039", "01", "15"));
  EXPECT_EQ(TextAt(root, "bg0/hang_up_point/item0/Text"), Text("托尔瓦"));
  EXPECT_EQ(TextAt(root, "bg0/hang_up_point/item1/Text"), Text("布里斯科"));
  EXPECT_TRUE(Shown(root, "bg0/hang_up_point/btn"));
  // The rewards with experience under 100 and 101, the balls used.
  EXPECT_EQ(ActiveChildren(win->rewardList.get()), 4);
  EXPECT_EQ(ActiveChildren(win->ballList.get()), 1);
  EXPECT_TRUE(Shown(root, "bg0/arrest_traget/arrest_toggle/yes"));
  // One free quick hang-up of one.
  EXPECT_TRUE(Shown(root, "bg0/quick_hang_up_bg/quick_hang_up_btn/info"));
  EXPECT_FALSE(Shown(root, "bg0/quick_hang_up_bg/quick_hang_up_btn/dimon_bg"));

  // An area picked on the map becomes the window's battlefield: the last
  // one, with no next battlefield, hides the second item, arrow and go.
  ASSERT_TRUE(win->Invoke(WinOffLineIncome::kSetBattleId, std::any(int64_t{13})));
  EXPECT_EQ(TextAt(root, "bg0/hang_up_point/item0/Text"), Text("昆奈特"));
  for (const char* path : {"bg0/hang_up_point/item1", "bg0/hang_up_point/arrow", "bg0/hang_up_point/btn"})
    EXPECT_FALSE(Shown(root, path)) << path;
  win->OnGoNext();
  ASSERT_FALSE(Tips().empty());
  EXPECT_EQ(Tips().back(), Text("-1006065"));
}

TEST_F(ExploreWindowsTest, TheSwitchWaitsThreeSecondsAndAsksForTheMonthCard) {
  WinOffLineIncome* win = OpenIncome(HangUpScript::Record());
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win->captureToggle.get()));
  ASSERT_TRUE(Pump([&] { return !Record()->captureOpen; }));
  EXPECT_FALSE(Shown(win->gameObject(), "bg0/arrest_traget/arrest_toggle/yes"));
  // Again at once: refused, and nothing more is sent.
  ASSERT_TRUE(Tap(win->captureToggle.get()));
  ASSERT_FALSE(Tips().empty());
  EXPECT_EQ(Tips().back(), Text("-1006066"));
  Settle();
  EXPECT_EQ(SentCount(M::HangupSetAutoCapture), 1u);
  // Capture off and no month card: the change-target button asks for it.
  ASSERT_TRUE(Tap(win->changeBtn.get()));
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_FALSE(win->panel->activeSelf());
}

TEST_F(ExploreWindowsTest, QuickHangUpsKeepTheGatheredRewardsAndOnlyCollectClearsThem) {
  Pb::HangupData record = HangUpScript::Record();
  record.set_freecount(1);
  record.set_paycount(3);
  WinOffLineIncome* win = OpenIncome(record);
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(Shown(win->gameObject(), "bg0/quick_hang_up_bg/quick_hang_up_hui"));
  win->OnQuickHangUp();
  ASSERT_FALSE(Tips().empty());
  EXPECT_EQ(Tips().back(), Text("-1006069"));
  win->Close();
  StepFrames(3);

  // A paid one (the free one used) that the player cannot afford opens the
  // diamonds' sources and sends nothing.
  record.set_paycount(0);
  win = OpenIncome(record);
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(Shown(win->gameObject(), "bg0/quick_hang_up_bg/quick_hang_up_btn/dimon_bg"));
  EXPECT_EQ(TextAt(win->gameObject(), "bg0/quick_hang_up_bg/quick_hang_up_btn/dimon_bg/text"), "50");
  win->OnQuickHangUp();
  ASSERT_NE(LastBox(), nullptr);
  LastBox()->OnClickOK();
  ASSERT_TRUE(Pump([] { return Opened("WinGetWay"); }));
  Settle();
  EXPECT_EQ(SentCount(M::HangupTakeReward), 0u);

  // A free one answers with the box and keeps the gathered rewards.
  record.set_freecount(0);
  win->Close();
  StepFrames(3);
  win = OpenIncome(record);
  ASSERT_NE(win, nullptr);
  win->OnQuickHangUp();
  ASSERT_NE(LastBox(), nullptr);
  LastBox()->OnClickOK();
  ASSERT_TRUE(Pump([] { return Opened(WinOffLineIncomeBox::kClassName); }));
  EXPECT_EQ(Record()->hangUpTime, 75);
  EXPECT_FALSE(Record()->reward.reward.empty());
  // The box lists the gains (experience under 100) and the ball used; its
  // OK closes it.
  WinOffLineIncomeBox* box = nullptr;
  ASSERT_TRUE(Pump([&] {
    return (box = dynamic_cast<WinOffLineIncomeBox*>(
                WindowManager::Instance()->GetWindow(WinOffLineIncomeBox::kClassName))) != nullptr;
  }));
  StepFrames(3);
  EXPECT_EQ(ActiveChildren(box->gainList.get()), 2);
  EXPECT_EQ(ActiveChildren(box->ballList.get()), 1);
  ASSERT_TRUE(Tap(box->okBtn.get()));
  ASSERT_TRUE(Pump([] { return !Opened(WinOffLineIncomeBox::kClassName); }));
  StepFrames(3);
  // Collecting clears them once its answer is in.
  ASSERT_TRUE(Tap(win->collectBtn.get()));
  ASSERT_TRUE(Pump([&] { return Record()->reward.reward.empty(); }));
  EXPECT_EQ(Record()->hangUpTime, 0);
  EXPECT_EQ(ActiveChildren(win->rewardList.get()), 0);
}

TEST_F(ExploreWindowsTest, TheChestDialogBuysOnceUntilItsAnswerAndThePostcardOneOnlyExplains) {
  WinAddChance* postcard = Open<WinAddChance>("explore_ui", "AddChance", WinAddChance::kClassName,
                                              std::any(WinAddChance::kPostcard));
  ASSERT_NE(postcard, nullptr);
  EXPECT_FALSE(postcard->Add->activeSelf());
  postcard->Close();
  StepFrames(3);

  explore_->answers().SetHold(PbID::ToUInt(M::ProbeBuyChestCount), true);
  WinAddChance* chest = Open<WinAddChance>("explore_ui", "AddChance", WinAddChance::kClassName,
                                           std::any(WinAddChance::kChest));
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(TextAt(chest->gameObject(), "Bg/Describe"), Localization::StrFormat("-300040", 20));
  ASSERT_TRUE(Tap(chest->Add.get()));
  ASSERT_TRUE(Tap(chest->Add.get()));
  ASSERT_TRUE(Pump([&] { return SentCount(M::ProbeBuyChestCount) >= 1; }));
  Settle();
  EXPECT_EQ(SentCount(M::ProbeBuyChestCount), 1u) << "one purchase in flight";
  // A refusal tips and keeps the dialog.
  explore_->answers().SetRefuse(PbID::ToUInt(M::ProbeBuyChestCount), 300500);
  explore_->answers().Release(PbID::ToUInt(M::ProbeBuyChestCount));
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_TRUE(Opened(WinAddChance::kClassName));
  // Its own accepted purchase closes it.
  explore_->answers().SetMode(PbID::ToUInt(M::ProbeBuyChestCount), fixtures::ScriptedReplies::Mode::Answer);
  ASSERT_TRUE(Tap(chest->Add.get()));
  ASSERT_TRUE(Pump([] { return !Opened(WinAddChance::kClassName); }));
  EXPECT_EQ(Model::User::Me->m_ExploreData->chestInfo->BuySurplusCount, 2);
}

}  // namespace
}  // namespace exploretest
