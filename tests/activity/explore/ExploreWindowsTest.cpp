// The offline-income window and the add-chance dialog as the client
// registers them, on the sample package's templates, tables and texts,
// against the fake game server's hang-up and exploration scripts after a
// real login.

#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <google/protobuf/unknown_field_set.h>

#include "support/WindowProbes.h"
#include "activity/explore/ExploreWindows.h"
#include "activity/explore/WinAddChance.h"
#include "activity/explore/WinAirDrop.h"
#include "activity/explore/WinExplore.h"
#include "activity/explore/WinOffLineIncome.h"
#include "support/AccountFixture.h"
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
#include "protocol/activity/explore.pb.h"
#include "protocol/ids/ActivityIds.h"
#include "protocol/ids/PetIds.h"
#include "protocol/pet/NDCHangUp.h"
#include "protocol/pet/hangup.pb.h"
#include "support/PackageTables.h"
#include "support/UiDriver.h"
#include "tables/ActivityTables.h"
#include "tables/RewardTables.h"
#include "tables/ConfigManager.h"
#include "tables/ConstantTables.h"
#include "tables/HandbookTables.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "tables/MapObjectTables.h"
#include "tables/PetTables.h"
#include "tables/PracticeTables.h"
#include "ui/localization/Localization.h"
#include "ui/rules/RegisterRuleWindows.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "ui/windows/tips/WindowTip.h"
#include "world/MapPath.h"

namespace exploretest {
namespace {

namespace M = PbID::Message;
using fixtures::HangUpScript;

// An empty window class registered under several names. It lets a test see that such a window was
// asked for, and close it again, without needing that window's content.
class OpenedStandIn : public MainWin {};

// Logs a role in against the fake game server before each test and loads the tables the windows
// read. googletest builds a new fixture object for each TEST_F, so the members below start fresh,
// while singletons and static data outlive it; TearDown clears the models and the table source for
// that reason.
class ExploreWindowsTest : public accounttest::AccountFixture {
 protected:
  // Puts the controllers and windows the tests use into the registries. SetUp's InitModels and the
  // later window opens depend on these registrations.
  void RegisterTypes() override {
    NDCProbe::Register();
    NDCHangUp::Register();
    NDCAirDrop::Register();
    ExploreWindows::Register();
    // The lookup comes first so that a name already in the registry, for instance from an earlier
    // test in the same process, keeps its registration instead of being registered twice.
    for (const char* name : {"WinGetWay", "WinShop", "WinReCharge", "WinAutoCaptureSet", "WinRewardDetail"})
      if (!engine::ComponentRegistry::Find(name)) engine::ComponentRegistry::Register<OpenedStandIn>(name);
  }

  // The order matters: the server scripts and the listeners must be in place before Connect,
  // because the login runs as a chain of events from there. The tables and texts follow once the
  // role is in, and no window is opened before that.
  void SetUp() override {
    AccountFixture::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so it has to be checked here;
    // going on would use a server_ that may not have been set up.
    if (HasFatalFailure()) return;
    // Both scripts are built on the server the base SetUp made, and before Connect, so that they
    // are there when the client's first requests arrive.
    hangUp_ = std::make_unique<HangUpScript>(*server_);
    explore_ = std::make_unique<fixtures::ExploreScript>(*server_);
    // First link of the login chain: when the version is accepted, the client sends its login by
    // itself. The model is looked up when the event fires, not when the listener is added, since
    // InitModels runs only further down.
    Messenger::AddGlobalListener<>(NDCAccount::kVersionAcceptedEvent, Messenger::Callback<>([] {
                                     if (auto* a = NetDataControllerManager::Singleton().GetModel<NDCAccount>())
                                       a->SendLogin("ash", "code");
                                   }));
    // Last link of the chain: the counter tells the Pump below that the role is in the game.
    Messenger::AddGlobalListener<>(NDCAccount::kEnterGameEvent, Messenger::Callback<>([this] { ++entered_; }));
    // The models must exist before Connect, or the version listener would find no NDCAccount and
    // send no login.
    NetDataControllerManager::Singleton().InitModels();
    Step();
    // One role is offered, with the same id and name as the user record below, so that the role
    // entered and its data belong together.
    fixtures::AccountScript::Account acc;
    acc.roles = {fixtures::AccountScript::Role(42, "Ash", 20)};
    script_->SetDefaultAccount(acc);
    Pb::User user = fixtures::AccountScript::FullUser(42, "Ash");
    *user.mutable_userprobe() = fixtures::ExploreScript::Probe(0);
    // The user record, with its exploration part filled in, has to be handed over before Connect,
    // because it is the login that brings it to the client.
    script_->SetUser(user);
    Connect();
    // A fatal failure in SetUp makes googletest skip the test's body, so no test runs on a client
    // that is not logged in; TearDown still runs.
    ASSERT_TRUE(Pump([&] { return entered_ > 0; })) << "the role did not enter";
    LocalizationData::LoadData("local_zhs");
    // Chooses where the tables come from, so it stands before the Load calls. TearDown's
    // SetSource(nullptr) takes the choice back.
    engine::testing::UsePackageTables();
    // A table that a window or a test starts to read has to be added to this list; the tests take
    // their expected rows and counts from these same tables rather than from copies.
    Config::ConfigManager::Load<Config::PropData>(false);
    Config::ConfigManager::Load<Config::GameConstant>(false);
    Config::ConfigManager::Load<Config::HangUpPosition>(false);
    Config::ConfigManager::Load<Config::BattleField>(false);
    Config::ConfigManager::Load<Config::PetData>(false);
    Config::ConfigManager::Load<Config::CaptureConstant>(false);
    Config::ConfigManager::Load<Config::AirDropReward>(false);
    Config::ConfigManager::Load<Config::AirDropItemData>(false);
    Config::ConfigManager::Load<Config::AirDropTransform>(false);
    Config::ConfigManager::Load<Config::Game_Reward>(false);
    Config::ConfigManager::Load<Config::PostCardData>(false);
    Config::ConfigManager::Load<Config::ChestItem>(false);
    Config::ConfigManager::Load<Config::PetPracticeTidbit>(false);
    Config::ConfigManager::Load<Config::PostcardReward>(false);
    Config::ConfigManager::Load<Config::ChestReward>(false);
  }

  // The models go first, while the connection still stands. The two scripts are released only
  // after the base teardown, so that they still exist while it runs.
  void TearDown() override {
    NetDataControllerManager::Singleton().ClearModels(false);
    Config::ConfigManager::SetSource(nullptr);
    AccountFixture::TearDown();
    hangUp_.reset();
    explore_.reset();
  }

  // The record belongs to the logged-in user, and the pointer is fetched anew on each call, so a
  // replaced user or record is not read through an old pointer. Gives null when there is no user.
  static Model::HangupData* Record() { return Model::User::Me ? Model::User::Me->m_HangupData.get() : nullptr; }
  // Null both when the model is missing and when it has another type, as dynamic_cast passes a
  // null through. OpenIncome relies on that check.
  static NDCHangUp* HangUp() {
    return dynamic_cast<NDCHangUp*>(NetDataControllerManager::Singleton().GetModel(NDCType::NDCHangUp));
  }

  // Asks for the record `record` and opens the window on it.
  WinOffLineIncome* OpenIncome(const Pb::HangupData& record) {
    // The script must hold the record before the request below goes out, since its answer is what
    // fills the client's record.
    hangUp_->SetRecord(record);
    if (!HangUp() || !Record()) return nullptr;
    // Marks the record as not yet answered. A test may open the window several times with the same
    // hang-up time, for example 75; without the -1, the 75 left from the last open would end the
    // wait below before the new answer arrived.
    Record()->hangUpTime = -1;
    if (Config::HangUpPosition::GetItem(record.currenthanguppos())) {
      HangUp()->SendHangupGetInfo();
      // Running out of time gives null, which the callers' ASSERT_NE reports as a failure.
      if (!Pump([&] { return Record()->hangUpTime == record.hanguptime(); })) return nullptr;
    } else {
      // The info answer skips a record whose position names no row; the
      // login fill copies it as it is.
      Record()->FromPB(&record);
    }
    // Opened only now that the record is filled, so the window's first drawing already shows it.
    return Open<WinOffLineIncome>("off_line_income_ui", "off_line_income", WinOffLineIncome::kClassName, {});
  }

  // Opens a window through the window manager and waits until it exists. The result is null when
  // the window does not appear in time or is not a T; with the default T a test can open a window
  // by its type name alone.
  template <class T = MainWin>
  T* Open(const char* bundle, const char* asset, const char* type, std::any param) {
    // CreateWindow only prepares the window: the parameter is set before Open, so the window can
    // read it as it starts.
    WindowManager::Instance()->CreateWindow(bundle, asset, type)->SetParam(std::move(param)).Open();
    MainWin* win = nullptr;
    // The result of the wait is not needed, because win stays null when the time runs out.
    Pump([&] { return (win = WindowManager::Instance()->GetWindow(type)) != nullptr; });
    // A few more frames give the new window time to run before a test reads its texts or taps its
    // controls.
    StepFrames(3);
    return dynamic_cast<T*>(win);
  }

  // Goes through the UI driver like a player's touch, unlike a direct call of a handler such as
  // OnGoNext. The tests assert the result, so a tap that does not land shows up at once.
  bool Tap(engine::SceneObject* object) { return engine::testing::UiDriver(runtime(), kFrameSeconds).Tap(object); }
  // Counts over everything the game connection has received since the login, not since the last
  // call. Tests therefore compare with running totals; comparing the bool with += adds 0 or 1 per
  // packet.
  size_t SentCount(PbID::MessageId id) const {
    size_t n = 0;
    for (const auto& packet : server_->Received(ClientType::Game)) n += packet.id == PbID::ToUInt(id);
    return n;
  }
  static std::vector<std::string> Tips() { return engine::testing::TipTexts(); }
  // Gives the key itself when it has no text or an empty one, so a place name without a
  // translation is expected as the name written in the table.
  static std::string Text(const std::string& key) {
    const auto text = Localization::GetString(key);
    return text && !text->empty() ? *text : key;
  }
  // True as soon as the window has been asked for, which can be before it is loaded. A test that
  // needs the window object therefore waits for GetWindow as well.
  static bool Opened(const std::string& type) { return engine::testing::WindowAsked(type); }
  static std::string TextAt(engine::SceneObject* root, const std::string& path) {
    return engine::testing::TextAt(root, path);
  }
  // Asks for activeInHierarchy, so a node under a hidden parent counts as hidden even if it is
  // active itself. A null root and a path that names nothing count as not shown too.
  static bool Shown(engine::SceneObject* root, const std::string& path) {
    engine::SceneObject* node = root ? root->Find(path) : nullptr;
    return node && node->activeInHierarchy();
  }
  // The newest message box stands at the end of the list. The manager keeps ownership, so the
  // pointer is good only while the box is still listed.
  static MessageBox* LastBox() {
    auto& boxes = WindowManager::Instance()->_winMsgBoxs;
    return boxes.empty() ? nullptr : boxes.back().get();
  }
  // The cells a page of the exploration book lists: its content's children
  // other than the cell template.
  static size_t PageCells(MainWin* book, const std::string& page, const std::string& templateName) {
    // A page without this content node counts as having 0 cells, since the null pointer ends the
    // loop before its first step.
    engine::SceneObject* content = book->gameObject()->Find("ExploreRoot/Image/" + page + "/Top/ViewPort/Content");
    size_t n = 0;
    for (int i = 0; content && i < content->childCount(); ++i)
      n += content->GetChild(i)->name() != templateName && content->GetChild(i)->activeSelf();
    return n;
  }
  // The names of a list's shown children, in their order.
  static std::vector<std::string> ShownCells(engine::SceneObject* list) {
    // Child order is the order of the list on screen, and the cells are named after their item
    // ids, so the result can be compared directly with ids in the order sent. A null list gives an
    // empty result.
    std::vector<std::string> names;
    for (int i = 0; list && i < list->childCount(); ++i)
      if (list->GetChild(i)->activeSelf()) names.push_back(list->GetChild(i)->name());
    return names;
  }
  // Counts with activeSelf, so the cells are counted even while a parent of the list is hidden. A
  // null list counts as 0.
  static int ActiveChildren(engine::SceneObject* list) {
    int n = 0;
    for (int i = 0; list && i < list->childCount(); ++i) n += list->GetChild(i)->activeSelf();
    return n;
  }

  // Held by pointer because the server they are built on exists only after the base SetUp;
  // TearDown releases them by hand to control the order.
  std::unique_ptr<HangUpScript> hangUp_;
  std::unique_ptr<fixtures::ExploreScript> explore_;
  // Raised by the enter-game listener; SetUp waits for it to leave 0.
  int entered_ = 0;
};

// Needs neither login nor window, as both functions are static and work on their argument alone,
// so it is a plain TEST.
TEST(OffLineIncomeTexts, TimesAndChancesReadAsThePlayerSeesThem) {
  struct Case {
    int64_t minutes;
    std::string text;
  };
  // Set before the table below, because the expected texts in it are formatted while the table is
  // being built.
  LocalizationData::language = 40;
  // Covers each form of the text: nothing for 0, minutes alone below an hour, and two-digit hours
  // and minutes from there on. 61 is 1 hour and 1 minute, so "01" and "01"; 600 is 10 hours and 0
  // minutes, so "10" and "00".
  const Case times[] = {{0, ""},
                        {59, Localization::StrFormat("-400543", int64_t{59})},
                        {61, Localization::StrFormat("-1006039", "01", "01")},
                        {600, Localization::StrFormat("-1006039", "10", "00")}};
  for (const Case& c : times) EXPECT_EQ(WinOffLineIncome::HangUpTimeText(c.minutes), c.text) << c.minutes;
  // The chance counts hundredths of a percent and is capped: 12000 would be 120.00% and reads as
  // 100.00%. 2550 gives 25.50%, where the trailing zero has to stay, and 10000 sits exactly on the
  // cap.
  EXPECT_EQ(WinOffLineIncome::ChanceText(12000), "100.00%");
  EXPECT_EQ(WinOffLineIncome::ChanceText(2550), "25.50%");
  EXPECT_EQ(WinOffLineIncome::ChanceText(10000), "100.00%");
}

// Follows one window from its first drawing through the walk to the next battlefield, then opens
// it again and moves the record to the last battlefield, where there is nothing further to walk
// to.
TEST_F(ExploreWindowsTest, TheWindowShowsThePositionsBattlefieldsAndThePickedArea) {
  Pb::HangupData record = HangUpScript::Record();
  record.set_currenthanguppos(0);
  WinOffLineIncome* win = OpenIncome(record);
  ASSERT_NE(win, nullptr);
  engine::SceneObject* root = win->gameObject();
  EXPECT_EQ(Record()->currentHangupPos, 1) << "position 0 reads and stays 1";
  // The record's 75 minutes are 1 hour and 15 minutes.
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
  // The free mark and the diamond price exclude each other, so both are checked: with a free one
  // left, no price may show.
  EXPECT_FALSE(Shown(root, "bg0/quick_hang_up_bg/quick_hang_up_btn/dimon_bg"));

  // Go walks to the next battlefield, closes the window and meets monsters
  // on arrival.
  MapPath::StartRecording();
  // The flag is static and may be set from before, so it is cleared to make sure that the arrival
  // is what sets it.
  WinOffLineIncome::IsHangUpBattle = false;
  ASSERT_TRUE(Tap(win->goBtn.get()));
  // With recording on, the walk is kept in a list instead of only being started, so the test can
  // look at its target and decide itself when it ends.
  ASSERT_EQ(MapPath::Recorded().size(), 1u);
  EXPECT_FLOAT_EQ(MapPath::Recorded()[0].point.x, 24.0f);
  // Plays the end of the walk by hand. This runs the arrival step, which is expected to raise the
  // flag cleared above.
  MapPath::Recorded()[0].Arrive();
  EXPECT_TRUE(WinOffLineIncome::IsHangUpBattle);
  MapPath::StopRecording();
  ASSERT_TRUE(Pump([] { return !Opened(WinOffLineIncome::kClassName); }));
  // The old window is gone, so win and root must both be fetched again. Open is used directly
  // rather than OpenIncome, which would fill the record anew.
  win = Open<WinOffLineIncome>("off_line_income_ui", "off_line_income", WinOffLineIncome::kClassName, {});
  ASSERT_NE(win, nullptr);
  root = win->gameObject();

  // An area picked on the map changes nothing; the last battlefield, with
  // no next one, hides the second item, arrow and go.
  const std::string before = TextAt(root, "bg0/hang_up_point/item0/Text");
  // The value is wrapped as int64_t because std::any can be read back only as the exact type it
  // holds; a plain 13 would be stored as an int.
  ASSERT_TRUE(win->Invoke(WinOffLineIncome::kSetBattleId, std::any(int64_t{13})));
  EXPECT_EQ(TextAt(root, "bg0/hang_up_point/item0/Text"), before);
  // Looks the position up in the table by its field, so the test does not fix a position number. 0
  // stands for none found and is caught by the assertion after the loop.
  int32_t lastPosition = 0;
  for (const auto& [id, row] : Config::HangUpPosition::HangUpPositionConfigDic)
    if (row && row->field_Id == 13) lastPosition = row->position;
  ASSERT_NE(lastPosition, 0);
  Record()->currentHangupPos = lastPosition;
  // Draws the open window again from the changed record, without a trip to the server.
  win->InitData();
  EXPECT_EQ(TextAt(root, "bg0/hang_up_point/item0/Text"), Text("昆奈特"));
  for (const char* path : {"bg0/hang_up_point/item1", "bg0/hang_up_point/arrow", "bg0/hang_up_point/btn"})
    EXPECT_FALSE(Shown(root, path)) << path;
  // Called directly because the button is hidden here and cannot be tapped. The handler must still
  // answer with a tip when there is no next battlefield.
  win->OnGoNext();
  ASSERT_FALSE(Tips().empty());
  EXPECT_EQ(Tips().back(), Text("-1006065"));
}

// `ids` (each with `value`) as entries of the map `field` of `message`, on
// the wire in the order given: unknown fields that the encoder writes after
// the message's own, one entry each.
template <class M, class Field>
void AppendInOrder(M& message, const std::vector<int32_t>& ids, int64_t value, Field field) {
  // Filling the map field directly would lose the order, as a protobuf map does not keep it. On
  // the wire a map is a repeated entry, so each id becomes an entry of its own: {10030003,
  // 10030001} gives two records with the same field number, in that order, which the receiver
  // reads as ordinary map entries.
  for (int32_t id : ids) {
    // A new message for each id, so that its bytes hold exactly one entry.
    M one;
    (*(one.*field)())[id] = value;
    google::protobuf::UnknownFieldSet entry;
    // ASSERT_TRUE leaves only this helper, which must return void for it to compile. The test is
    // then marked as failed, but its caller goes on.
    ASSERT_TRUE(entry.ParseFromString(one.SerializeAsString()));
    // MergeFrom appends behind the entries already there, which is what keeps the order of ids.
    message.GetReflection()->MutableUnknownFields(&message)->MergeFrom(entry);
  }
}

// The rewards and the balls stand in the order the server sent them, not
// the ids' order, nor the decoded maps' (which follows their hash): the
// gathered ones in the window, a quick hang-up's in its box, experience
// after them under 100 and 101.
TEST_F(ExploreWindowsTest, TheRewardsAndBallsListInTheServersOrder) {
  // Neither ascending nor descending, so a list sorted by id either way would differ: ascending,
  // the awards would begin with 10010001 and 10010003.
  const std::vector<int32_t> awards = {10030002, 10010001, 10060002, 10020001, 10010003};
  const std::vector<int32_t> balls = {10030003, 10030001, 10030002};
  Pb::HangupData record = HangUpScript::Record();
  // A copy keeps the experience values of the sample record; only its awards are replaced by the
  // ordered ones.
  Pb::HangUpReward reward = record.reward();
  reward.clear_awards();
  AppendInOrder(reward, awards, 2, &Pb::HangUpReward::mutable_awards);
  // The typed reward has to go before the raw one is added. If both were sent, protobuf would
  // merge them on reading, and the sample's old awards would come back among the new ones.
  record.clear_reward();
  record.GetReflection()->MutableUnknownFields(&record)->AddLengthDelimited(5, reward.SerializeAsString());
  // Cleared for the same reason: entries left in the map would be sent along with the ordered
  // ones.
  record.clear_costballs();
  AppendInOrder(record, balls, 3, &Pb::HangupData::mutable_costballs);
  const std::vector<std::string> ballCells = {"10030003", "10030001", "10030002"};

  WinOffLineIncome* win = OpenIncome(record);
  ASSERT_NE(win, nullptr);
  // Five awards in the order sent, followed by the two experience cells, 100 before 101.
  EXPECT_EQ(ShownCells(win->rewardList.get()),
            (std::vector<std::string>{"10030002", "10010001", "10060002", "10020001", "10010003", "100", "101"}));
  EXPECT_EQ(ShownCells(win->ballList.get()), ballCells);

  // A quick hang-up's answer: its box lists the gains and the balls used
  // in the answer's order.
  Pb::HangUpRewardTake_Response take;
  // Marks the answer as that of a quick hang-up, which opens the box; the claim answers in a later
  // test carry 1 instead.
  take.set_taketype(2);
  Pb::HangUpReward gains;
  // Only pet experience is set, so the box is expected to end with the cell 101 and to have no
  // cell 100.
  gains.set_petexp(30);
  AppendInOrder(gains, awards, 4, &Pb::HangUpReward::mutable_awards);
  take.GetReflection()->MutableUnknownFields(&take)->AddLengthDelimited(2, gains.SerializeAsString());
  AppendInOrder(take, balls, 1, &Pb::HangUpRewardTake_Response::mutable_useballs);
  // The server sends the answer without having been asked, so the order in it is fully in the
  // test's hands and the script's own answer plays no part.
  ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::HangupTakeReward, take));
  WinOffLineIncomeBox* box = nullptr;
  ASSERT_TRUE(Pump([&] {
    return (box = dynamic_cast<WinOffLineIncomeBox*>(
                WindowManager::Instance()->GetWindow(WinOffLineIncomeBox::kClassName))) != nullptr;
  }));
  StepFrames(3);
  EXPECT_EQ(ShownCells(box->gainList.get()),
            (std::vector<std::string>{"10030002", "10010001", "10060002", "10020001", "10010003", "101"}));
  EXPECT_EQ(ShownCells(box->ballList.get()), ballCells);
}

TEST_F(ExploreWindowsTest, TheSwitchWaitsThreeSecondsAndAsksForTheMonthCard) {
  WinOffLineIncome* win = OpenIncome(HangUpScript::Record());
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win->captureToggle.get()));
  // The record changes only when the server's answer is in, so this wait shows that the first tap
  // was sent and accepted.
  ASSERT_TRUE(Pump([&] { return !Record()->captureOpen; }));
  EXPECT_FALSE(Shown(win->gameObject(), "bg0/arrest_traget/arrest_toggle/yes"));
  // Again at once: refused, and nothing more is sent.
  ASSERT_TRUE(Tap(win->captureToggle.get()));
  ASSERT_FALSE(Tips().empty());
  EXPECT_EQ(Tips().back(), Text("-1006066"));
  // Lets a packet that is still on its way arrive before the count is taken; otherwise a wrongly
  // sent second switch could be missed.
  Settle();
  EXPECT_EQ(SentCount(M::HangupSetAutoCapture), 1u);
  // Capture off and no month card: the change-target button asks for it.
  ASSERT_TRUE(Tap(win->changeBtn.get()));
  ASSERT_NE(LastBox(), nullptr);
  // The message box stands in the way of the choice, so the panel of targets must still be closed.
  EXPECT_FALSE(win->panel->activeSelf());
}

// Opens the window three times on one record with changing counts: nothing left, only a paid one
// left, and a free one left. The last window then collects, to show the difference between the two
// ways of taking rewards.
TEST_F(ExploreWindowsTest, QuickHangUpsKeepTheGatheredRewardsAndOnlyCollectClearsThem) {
  Pb::HangupData record = HangUpScript::Record();
  // The single free one is used and three are bought, which leaves neither kind, so the button is
  // greyed and pressing it only brings a tip.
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
  // The record still carries the free count 1 from above, so with no bought ones the next quick
  // hang-up has a price.
  win = OpenIncome(record);
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(Shown(win->gameObject(), "bg0/quick_hang_up_bg/quick_hang_up_btn/dimon_bg"));
  EXPECT_EQ(TextAt(win->gameObject(), "bg0/quick_hang_up_bg/quick_hang_up_btn/dimon_bg/text"), "50");
  win->OnQuickHangUp();
  ASSERT_NE(LastBox(), nullptr);
  // Confirms the purchase. Whether the player can pay is settled after this point, as the box
  // appears even though the diamonds are short.
  LastBox()->OnClickOK();
  ASSERT_TRUE(Pump([] { return Opened("WinGetWay"); }));
  // A count of 0 proves something only once a late packet has had time to arrive.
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
  // The time stays at the record's 75 and the rewards stay in place, because a quick hang-up pays
  // its own gains and leaves the gathered ones to the collect button.
  EXPECT_EQ(Record()->hangUpTime, 75);
  EXPECT_FALSE(Record()->reward.reward.empty());
  // The box lists the gains (experience under 100) and the ball used; its
  // OK closes it.
  WinOffLineIncomeBox* box = nullptr;
  // The wait above ends as soon as the box is asked for; this one waits until the box itself can
  // be used.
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
  // Waits on the record rather than on the packet sent, since it is the answer that clears the
  // rewards.
  ASSERT_TRUE(Pump([&] { return Record()->reward.reward.empty(); }));
  EXPECT_EQ(Record()->hangUpTime, 0);
  // The open window must follow the emptied record without being opened again.
  EXPECT_EQ(ActiveChildren(win->rewardList.get()), 0);
}

// The quick hang-up's counts and the rewards at the ends of their range
// stand as sent: the allowance less a negative count of free ones used is
// counted without wrapping, so the free quick hang-up is still there.
TEST_F(ExploreWindowsTest, CountsAtTheEndsOfTheirRangeStandAsSent) {
  // One extreme record and what the window should make of it.
  struct Case {
    const char* name;
    int32_t freeUsed;
    int32_t bought;
    int64_t extraReward;  // one more reward's count
    bool free;
    int rewardCells;  // of the rewards the sample's item table knows
  };
  // With one free quick hang-up allowed and -2147483648 used, 1 + 2147483648 = 2147483649 are
  // left, more than the int32 maximum of 2147483647. Counted in 32 bits this would turn negative
  // and hide the free one. The second case uses up the free one, so the price must show however
  // far below zero the bought count is.
  const Case cases[] = {
      {"free ones used below zero", std::numeric_limits<int32_t>::min(), 0, 4, true, 4},
      {"bought ones below zero", 1, std::numeric_limits<int32_t>::min(), 4, false, 4},
      {"a reward below zero", 0, 0, -4, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so no count or reward carries over from the one before.
    Pb::HangupData record = HangUpScript::Record();
    record.set_freecount(c.freeUsed);
    record.set_paycount(c.bought);
    (*record.mutable_reward()->mutable_awards())[10030001] = c.extraReward;
    WinOffLineIncome* win = OpenIncome(record);
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(Shown(win->gameObject(), "bg0/quick_hang_up_bg/quick_hang_up_btn"));
    EXPECT_EQ(Shown(win->gameObject(), "bg0/quick_hang_up_bg/quick_hang_up_btn/info"), c.free);
    EXPECT_EQ(Shown(win->gameObject(), "bg0/quick_hang_up_bg/quick_hang_up_btn/dimon_bg"), !c.free);
    EXPECT_EQ(ActiveChildren(win->rewardList.get()), c.rewardCells);
    // Closed before the next case, as Open looks the window up by type and could otherwise hand
    // back this one.
    win->Close();
    StepFrames(3);
  }
}

// The claim answer's counts are taken as they come: the free quick hang-up
// is offered while the free allowance is above the count used, whatever
// that count is.
TEST_F(ExploreWindowsTest, TheClaimAnswersFreeCountOffersTheFreeQuickHangUpAcrossItsRange) {
  // The allowance is 1: less -1 it leaves 2, less 0 it leaves 1, and both are offered as free.
  // Less 1 it leaves 0, and less the largest count it falls far below zero, so the price shows
  // instead.
  const struct {
    int32_t freeUsed;
    bool free;
  } cases[] = {{std::numeric_limits<int32_t>::min(), true},
               {-1, true},
               {0, true},
               {1, false},
               {std::numeric_limits<int32_t>::max(), false}};
  Pb::HangupData record = HangUpScript::Record();
  // Starts with the free one used, so the first case has to change what the window shows.
  record.set_freecount(1);
  record.set_paycount(0);
  WinOffLineIncome* win = OpenIncome(record);
  ASSERT_NE(win, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.freeUsed);
    Pb::HangUpRewardTake_Response take;
    take.set_taketype(1);
    take.set_freecount(c.freeUsed);
    ASSERT_TRUE(server_->SendMessage(ClientType::Game, M::HangupTakeReward, take));
    // Neighbouring cases have different counts, and the first differs from the starting 1, so this
    // wait ends only when the new answer has been read.
    ASSERT_TRUE(Pump([&] { return Record()->freeCount == c.freeUsed; }));
    // The window stays open through all the cases; these frames let it draw the new count before
    // it is checked.
    StepFrames(2);
    EXPECT_EQ(Shown(win->gameObject(), "bg0/quick_hang_up_bg/quick_hang_up_btn/info"), c.free);
    EXPECT_EQ(Shown(win->gameObject(), "bg0/quick_hang_up_bg/quick_hang_up_btn/dimon_bg"), !c.free);
  }
}

// The book's chest count: bought and free opens that add up beyond the range
// show as the largest count; a bought count is taken as it comes.
TEST_F(ExploreWindowsTest, TheChestOpensLeftNeverWrapAndTakeTheBoughtCountAsItComes) {
  // The count sent as bought and the number of opens the book should then show as left.
  struct Case {
    int32_t bought;
    int32_t shownLeft;
  };
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // Two free opens are added to the bought ones. The maximum plus 2 stays at the maximum instead
  // of wrapping, -4 + 2 gives -2, and 1 + 2 gives 3.
  for (const Case& c : {Case{kMax, kMax}, Case{-4, -2}, Case{1, 3}}) {
    SCOPED_TRACE(c.bought);
    Pb::ProbeBuyChestCount_Response bought;
    bought.set_buysurpluscount(c.bought);
    ASSERT_TRUE(server_->Send(ClientType::Game, PbID::ToUInt(M::ProbeBuyChestCount), fixtures::GameServer::Encode(bought)));
    // The book is opened only after the record holds the new count, so that it draws from it.
    ASSERT_TRUE(Pump([&] { return Model::User::Me->m_ExploreData->chestInfo->BuySurplusCount == c.bought; }));
    auto* win = Open<WinExplore>("explore_ui", "Explore", WinExplore::kClassName, {});
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(TextAt(win->gameObject(), "ExploreRoot/Image/Left/Baoxiang/Count"),
              Localization::StrFormat("-400519", c.shownLeft, 2));
    win->Close();
    // Waits until the book is really gone, so the next case opens a new one with its own count.
    ASSERT_TRUE(Pump([] { return !Opened(WinExplore::kClassName); }));
  }
}

// Each press of Add buys a chest chance, from either counter's dialog; the
// postcard one keeps the template's description.
TEST_F(ExploreWindowsTest, TheChanceDialogsBuyOnEveryPressAndTheFirstAnswerClosesThem) {
  // Holds back the answers, because an accepted purchase would close the dialog before the second
  // press could be made.
  explore_->answers().SetHold(PbID::ToUInt(M::ProbeBuyChestCount), true);
  WinAddChance* postcard = Open<WinAddChance>("explore_ui", "AddChance", WinAddChance::kClassName,
                                              std::any(WinAddChance::kPostcard));
  ASSERT_NE(postcard, nullptr);
  EXPECT_TRUE(postcard->Add->activeSelf());
  // The chest dialog below must show exactly this formatted text, so the two checks together show
  // that only the chest counter replaces the description.
  EXPECT_NE(TextAt(postcard->gameObject(), "Bg/Describe"), Localization::StrFormat("-300040", 20));
  ASSERT_TRUE(Tap(postcard->Add.get()));
  ASSERT_TRUE(Pump([&] { return SentCount(M::ProbeBuyChestCount) == 1; }));
  // Closed while its purchase is still unanswered; that request stays in the count and is among
  // the held answers released below.
  postcard->Close();
  StepFrames(3);

  WinAddChance* chest = Open<WinAddChance>("explore_ui", "AddChance", WinAddChance::kClassName,
                                           std::any(WinAddChance::kChest));
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(TextAt(chest->gameObject(), "Bg/Describe"), Localization::StrFormat("-300040", 20));
  ASSERT_TRUE(Tap(chest->Add.get()));
  ASSERT_TRUE(Tap(chest->Add.get()));
  // Waits for at least 3, the postcard dialog's one and the chest dialog's two, then settles and
  // asks for exactly 3, so that a press sent twice is noticed.
  ASSERT_TRUE(Pump([&] { return SentCount(M::ProbeBuyChestCount) >= 3; }));
  Settle();
  EXPECT_EQ(SentCount(M::ProbeBuyChestCount), 3u) << "two presses, two purchases";
  // A refusal tips and keeps the dialog.
  explore_->answers().SetRefuse(PbID::ToUInt(M::ProbeBuyChestCount), 300500);
  // The refusal is set before the held requests are let go; released in the other order, they
  // could be accepted and close the dialog.
  explore_->answers().Release(PbID::ToUInt(M::ProbeBuyChestCount));
  ASSERT_TRUE(Pump([] { return !Tips().empty(); }));
  EXPECT_TRUE(Opened(WinAddChance::kClassName));
  // An accepted purchase closes it.
  explore_->answers().SetMode(PbID::ToUInt(M::ProbeBuyChestCount), fixtures::ScriptedReplies::Mode::Answer);
  ASSERT_TRUE(Tap(chest->Add.get()));
  ASSERT_TRUE(Pump([] { return !Opened(WinAddChance::kClassName); }));
  // The role logs in with one bought open, and only the accepted purchase adds to it: 1 + 1 = 2.
  // The three refused ones add nothing.
  EXPECT_EQ(Model::User::Me->m_ExploreData->chestInfo->BuySurplusCount, 2);
}

// Carries goods 51 and 52 into the two air drop windows, then ends the event. The start and the
// end are called on the controller directly, while the goods come through the server.
TEST_F(ExploreWindowsTest, TheAirDropTablesShowTheGoodsAndCloseWithTheEvent) {
  NDCAirDrop* airDrop = NDCAirDrop::Instance();
  ASSERT_NE(airDrop, nullptr);
  Pb::AirDrop_OpenData open;
  open.set_npcid(70);
  airDrop->RecAirDropStart(open);
  Pb::AirDrop_UserDataChanged_Notify notice;
  *notice.mutable_data() = fixtures::ExploreScript::UserData({{51, 1}, {52, 3}}, {});
  ASSERT_TRUE(explore_->Push(PbID::ToUInt(M::AirDropUserDataChanged), notice));
  // The goods must have reached the controller before the window opens, because its buttons and
  // counts depend on whether the player is carrying.
  ASSERT_TRUE(Pump([&] { return airDrop->IsCarrying(); }));

  auto* info = Open<WinAirDrop>("airdrop_ui", "AirDrop_info", WinAirDrop::kClassName, {});
  ASSERT_NE(info, nullptr);
  engine::SceneObject* root = info->gameObject();
  EXPECT_FALSE(Shown(root, "bg/bottom/Giveup_Btn/GoPos_Btn")) << "a carrier has no walk to a drop area";
  EXPECT_TRUE(Shown(root, "bg/start")) << "the test refresh is every build's";
  // The window lists every reward of the table, whether or not the player has the goods for it.
  ASSERT_EQ(info->rows.size(), Config::AirDropReward::AirDropRewardDic.Values().size());
  engine::SceneObject* three = info->rows[62].get();
  ASSERT_NE(three, nullptr);
  // Reward 62 asks for three goods, so all three places must show.
  for (int goods : {51, 52, 53}) EXPECT_TRUE(Shown(three, "airDropInfo/goods" + std::to_string(goods))) << goods;
  // The plus sign stands between goods: it follows 52, since 53 comes next, but not 53, the last
  // one.
  EXPECT_TRUE(Shown(three, "airDropInfo/goods52/add_img"));
  EXPECT_FALSE(Shown(three, "airDropInfo/goods53/add_img"));
  // Reads as held against needed: one of 51 is carried and one is asked for. Of 53 none is
  // carried, so it must show 0 and not disappear.
  EXPECT_EQ(TextAt(three, "airDropInfo/goods51/goodsNum"), "1/1");
  EXPECT_EQ(TextAt(three, "airDropInfo/goods53/goodsNum"), "0/1");
  // Reward 61 has no third goods, so the template's third place must be hidden.
  EXPECT_FALSE(Shown(info->rows[61].get(), "airDropInfo/goods53"));
  EXPECT_EQ(TextAt(info->rows[61].get(), "exchange/count_text"), "3");

  auto* exchange = Open<WinAirDropExchange>("airdrop_ui", "AirDrop_Exchange", WinAirDropExchange::kClassName, {});
  ASSERT_NE(exchange, nullptr);
  // Kept as a plain pointer to compare with after the exchanges; the same address then means that
  // the row was updated in place.
  engine::SceneObject* row = exchange->rewardDic[61].get();
  ASSERT_NE(row, nullptr);
  const size_t rows = exchange->rewardDic.size();
  // Exchanges twice, because the first answer alone could not show whether a row is added or built
  // again on each refresh.
  for (int n = 1; n <= 2; ++n) {
    exchange->OnExchange(61);
    ASSERT_TRUE(Pump([&] { return SentCount(M::AirDropExchange) == static_cast<size_t>(n); }));
    ASSERT_TRUE(Pump([&] { return !Tips().empty() && Tips().front() == Text("-300449"); }));
    // Empties the tips, so that the second round waits for its own tip and not for the one left
    // from the first.
    WindowManager::Instance()->_winTips.clear();
  }
  EXPECT_EQ(exchange->rewardDic.size(), rows);
  EXPECT_EQ(exchange->rewardDic[61].get(), row) << "a second exchange reuses its row";

  // The end of the air drop closes both windows.
  airDrop->RecAirDropFinish();
  // Neither window is closed by the test; both must react to the end of the event.
  ASSERT_TRUE(Pump([] { return !Opened(WinAirDrop::kClassName) && !Opened(WinAirDropExchange::kClassName); }));
}

// Point 71 has no drop points in the tables and 70 has some. One window serves for both, which
// also shows that the walk reads the controller's npcId when pressed, not when opened.
TEST_F(ExploreWindowsTest, TheDropAreaWalkNeedsPoints) {
  NDCAirDrop* airDrop = NDCAirDrop::Instance();
  ASSERT_NE(airDrop, nullptr);
  Pb::AirDrop_OpenData open;
  open.set_npcid(71);
  airDrop->RecAirDropStart(open);
  auto* info = Open<WinAirDrop>("airdrop_ui", "AirDrop_info", WinAirDrop::kClassName, {});
  ASSERT_NE(info, nullptr);
  // The player carries nothing here, so the walk button is offered, unlike for a carrier.
  EXPECT_TRUE(Shown(info->gameObject(), "bg/bottom/Giveup_Btn/GoPos_Btn"));
  MapPath::StartRecording();
  info->OnGoPos();
  EXPECT_TRUE(MapPath::Recorded().empty()) << "an area without points starts no walk";
  airDrop->npcId = 70;
  info->OnGoPos();
  // Exactly one walk: the press without points must have left nothing behind that starts later.
  ASSERT_EQ(MapPath::Recorded().size(), 1u);
  MapPath::StopRecording();
}

// Either event window's rules control opens the rules page over it with the
// cover; a touch anywhere on the page closes it and leaves the window below.
TEST_F(ExploreWindowsTest, TheRulesPageOpensFromEitherWindowAndClosesOnATouch) {
  NDCAirDrop* airDrop = NDCAirDrop::Instance();
  ASSERT_NE(airDrop, nullptr);
  Pb::AirDrop_OpenData open;
  open.set_npcid(70);
  airDrop->RecAirDropStart(open);
  const char* kRules = WinAirDropRegulation::kClassName;
  // Both windows keep their rules control at the same path, so one body can serve for the two.
  for (const auto& [type, asset] : {std::pair{WinAirDrop::kClassName, "AirDrop_info"},
                                    std::pair{WinAirDropExchange::kClassName, "AirDrop_Exchange"}}) {
    SCOPED_TRACE(type);
    MainWin* window = Open("airdrop_ui", asset, type, {});
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Tap(window->gameObject()->Find("bg/bottom/regulation/regulation_img")));
    MainWin* rules = nullptr;
    ASSERT_TRUE(Pump([&] { return (rules = WindowManager::Instance()->GetWindow(kRules)) != nullptr; }));
    StepFrames(3);
    // The asset and the cover are properties of the manager's entry for the window, not of the
    // window object, so the entry is looked up in its list. It stays null when no entry of that
    // type exists, which the assertion catches.
    std::shared_ptr<WindowManager::WindowInfo> record;
    for (const auto& info : WindowManager::Instance()->_winInfoList)
      if (info && info->Type() == kRules) record = info;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Asset(), "AirDrop_regulation");
    EXPECT_TRUE(record->Show_cover_back());
    ASSERT_TRUE(Tap(rules->gameObject()->Find("bgBtn")));
    // Compares with null through GetWindow, so the page must be gone and not merely hidden.
    EXPECT_TRUE(Pump([&] { return WindowManager::Instance()->GetWindow(kRules) == nullptr; }));
    EXPECT_NE(WindowManager::Instance()->GetWindow(type), nullptr);
    window->Close();
    // Waits for the window to go before the next round, which opens a different one over an
    // otherwise empty screen.
    Pump([&] { return WindowManager::Instance()->GetWindow(type) == nullptr; });
  }
}

// The kinds decide the sounds: every control of the exploration book and
// its chance dialog sounds as a common button, the offline-income close as
// a close button; the income window's other controls and the air drop's
// windows take their taps with no click kind.
TEST_F(ExploreWindowsTest, TheControlsCarryTheirClickKinds) {
  using Kind = UIPointerEventTrigger::UIType;
  // A control without a click sound still reports one kind, Other, so the expected list for it is
  // not empty.
  const std::vector<Kind> none{Kind::Other}, common{Kind::CommonButton}, close{Kind::UICloseButton};
  using Cases = std::vector<std::pair<engine::SceneObject*, std::vector<Kind>>>;
  // Names the window and the control's place in the list when a kind differs, as the objects
  // themselves would print only as addresses.
  auto expect = [](const char* window, const Cases& cases) {
    for (size_t i = 0; i < cases.size(); ++i)
      EXPECT_EQ(engine::testing::ClickKinds(cases[i].first), cases[i].second) << window << " control " << i;
  };
  auto* book = Open<WinExplore>("explore_ui", "Explore", WinExplore::kClassName, {});
  ASSERT_NE(book, nullptr);
  expect("book", {{book->Exit.get(), common}, {book->objarry[0].get(), common}, {book->_rule_btn.get(), common}});
  book->Close();

  // Opened through OpenIncome because this window draws from the hang-up record, which has to be
  // filled first.
  WinOffLineIncome* income = OpenIncome(HangUpScript::Record());
  ASSERT_NE(income, nullptr);
  expect("income", {{income->closeBtn.get(), close},
                    {income->infoBtn.get(), none},
                    {income->goBtn.get(), none},
                    {income->collectBtn.get(), none},
                    {income->panel->Find("top/close"), none},
                    {income->panel->Find("menu/evo0"), none}});
  income->Close();

  NDCAirDrop* airDrop = NDCAirDrop::Instance();
  ASSERT_NE(airDrop, nullptr);
  Pb::AirDrop_OpenData open;
  open.set_npcid(70);
  airDrop->RecAirDropStart(open);
  auto* info = Open<WinAirDrop>("airdrop_ui", "AirDrop_info", WinAirDrop::kClassName, {});
  ASSERT_NE(info, nullptr);
  expect("air drop", {{info->Exit.get(), none},
                      {info->goPos.get(), none},
                      {info->regulation.get(), none},
                      {info->exchange.get(), none},
                      {info->giveup.get(), none}});
  auto* exchange = Open<WinAirDropExchange>("airdrop_ui", "AirDrop_Exchange", WinAirDropExchange::kClassName, {});
  ASSERT_NE(exchange, nullptr);
  // Checked before the row is searched below, as Find on a missing row would crash instead of
  // failing the test.
  ASSERT_NE(exchange->rewardDic[61].get(), nullptr);
  expect("exchange", {{exchange->Exit.get(), none},
                      {exchange->giveup.get(), none},
                      {exchange->rewardDic[61]->Find("exchange/61"), none}});
  // The rules page is opened through the exchange window's own control, so this also shows that a
  // control without a click kind still takes its tap.
  ASSERT_TRUE(Tap(exchange->regulation.get()));
  MainWin* rules = nullptr;
  ASSERT_TRUE(Pump(
      [&] { return (rules = WindowManager::Instance()->GetWindow(WinAirDropRegulation::kClassName)) != nullptr; }));
  StepFrames(3);
  expect("rules", {{rules->gameObject()->Find("bgBtn"), none}});
}

TEST(ExploreShares, TheTabsTruncateTheirShare) {
  // The share is cut off, not rounded: 1 of 3 is 33.3 and gives 33, and 2 of 3 is 66.7 and still
  // gives 66, so 100 appears only when all are found. An empty table must give 0 without dividing
  // by zero.
  EXPECT_EQ(WinExplore::Percent(1, 3), 33);
  EXPECT_EQ(WinExplore::Percent(2, 3), 66);
  EXPECT_EQ(WinExplore::Percent(0, 0), 0) << "an empty table";
  EXPECT_EQ(WinExplore::Percent(3, 3), 100);
}

TEST_F(ExploreWindowsTest, TheBookOpensOnPostcardsAndBuildsTheOtherPagesWhenChosen) {
  auto* win = Open<WinExplore>("explore_ui", "Explore", WinExplore::kClassName, {});
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->postcardPanel->activeSelf());
  EXPECT_FALSE(win->chestPanel->activeSelf());
  // The postcard page is built; the other pages hold no cells yet.
  const size_t postcards = Config::PostCardData::PostCardConfigDic.Values().size();
  const size_t chests = Config::ChestItem::ChestItemConfigDic.Values().size();
  // With an empty table the cell counts below would agree at 0 and prove nothing.
  ASSERT_GT(postcards, 0u);
  ASSERT_GT(chests, 0u);
  EXPECT_EQ(PageCells(win, "Postcard", "PostcardItem"), postcards);
  // Pages are filled when first chosen, so right after opening there must be nothing here but the
  // template.
  EXPECT_EQ(PageCells(win, "Baozang", "BaozangItem"), 0u);
  EXPECT_EQ(PageCells(win, "Huaxu", "HuaxuItem"), 0u);
  EXPECT_TRUE(Shown(win->Postcard_toggle.get(), "Background/Checkmark"));
  EXPECT_EQ(TextAt(win->gameObject(), "ExploreRoot/Image/Left/Share/Count"), Localization::StrFormat("-400519", 1, 1));
  // Two of five discoveries used; one bought chance and both free ones, as
  // the last free open fell on another day.
  EXPECT_EQ(TextAt(win->gameObject(), "ExploreRoot/Image/Left/Discover/Count"), Localization::StrFormat("-400519", 3, 5));
  // One bought and two free opens make 3, shown against the free allowance of 2, so the first
  // number may be larger than the second.
  EXPECT_EQ(TextAt(win->gameObject(), "ExploreRoot/Image/Left/Baoxiang/Count"), Localization::StrFormat("-400519", 3, 2));
  ASSERT_TRUE(Tap(win->Baozang_toggle.get()));
  EXPECT_TRUE(win->chestPanel->activeSelf());
  EXPECT_FALSE(win->postcardPanel->activeSelf());
  EXPECT_EQ(PageCells(win, "Baozang", "BaozangItem"), chests);
  // Choosing the chest page must not build the third one along the way.
  EXPECT_EQ(PageCells(win, "Huaxu", "HuaxuItem"), 0u);
  EXPECT_FALSE(Shown(win->Postcard_toggle.get(), "Background/Checkmark"));

  // A chest-stage answer rewrites only the chest progress.
  const std::string postcardsLine = "ExploreRoot/Image/Postcard/Bottom/LeftDescribe";
  const std::string chestsLine = "ExploreRoot/Image/Baozang/Bottom/LeftDescribe";
  // Marker texts replace both lines, so a line that is written again can be told from one left
  // alone even if its proper text has not changed.
  win->gameObject()->Find(postcardsLine)->GetComponent<engine::Text>()->SetText("postcards");
  win->gameObject()->Find(chestsLine)->GetComponent<engine::Text>()->SetText("chests");
  // Changes the postcard record as well, so the postcard line has a reason to change; its marker
  // must stay all the same.
  Model::User::Me->m_ExploreData->postcardInfo->Stage.clear();
  auto answer = std::make_shared<Pb::ProbeTotalAward_Response>();
  // Type 2 is the chest progress; the postcard claims further down are sent with type 1.
  answer->set_type(2);
  // Handed straight to the window's handler, so only the handler's own effect is seen and the
  // server is not involved.
  win->OnRecProbeGetTotleAward_Response(answer);
  EXPECT_EQ(TextAt(win->gameObject(), postcardsLine), "postcards");
  const Model::Explore& record = *Model::User::Me->m_ExploreData;
  EXPECT_EQ(TextAt(win->gameObject(), chestsLine),
            Localization::StrFormat("-300048", record.GetOpenedChestCount(),
                                    record.GetTargetChestCount(record.GetOpenedChestCount())));

  // Closed by the window manager, the book closes at once and leaves the
  // HUD as it is.
  win->Close();
  ASSERT_TRUE(Pump([] { return !Opened(WinExplore::kClassName); }));
}

// The book's rule button shows the rules in the small panel, without the cover.
TEST_F(ExploreWindowsTest, TheRuleButtonShowsTheRulesWithoutTheCover) {
  // The fixture does not register the rules window, so the test has to do it before the button can
  // open it.
  RegisterRuleWindows();
  auto* win = Open<WinExplore>("explore_ui", "Explore", WinExplore::kClassName, {});
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win->_rule_btn.get()));
  MainWin* rule = nullptr;
  ASSERT_TRUE(Pump([&] { return (rule = WindowManager::Instance()->GetWindow("WinRuleDic")) != nullptr; }));
  StepFrames(2);
  EXPECT_EQ(TextAt(rule->gameObject(), "Body/Bg_1/Bg_2/Dic"), Localization::GetString("-1004318").value_or(""));
  // The cover flag belongs to the manager's entry for the window, so it is read from the list and
  // not from the window.
  for (const auto& info : WindowManager::Instance()->_winInfoList)
    if (info && info->Type() == "WinRuleDic") {
      EXPECT_FALSE(info->Show_cover_back());
    }
}

TEST_F(ExploreWindowsTest, StageButtonsPreviewUnreachedStagesAndClaimReachedOnes) {
  // A reference to the live record: the changes made for each case are what the open book sees.
  Model::PostcardInfo& postcards = *Model::User::Me->m_ExploreData->postcardInfo;
  // A number of collected postcards with the stages already taken, and what the award button
  // should do then.
  struct Case {
    int32_t collected;
    std::map<int32_t, bool> taken;
    bool preview;
    int32_t stage;  // the claim's stage (0: none)
  };
  // The first stage is at 5, so 3 collected only previews it and 5 claims it. With 12 the stages 5
  // and 10 are reached but taken, so the next one is previewed. 20 reaches a stage not yet taken
  // and claims 20.
  const Case cases[] = {
      {3, {}, true, 0},
      {5, {}, false, 5},
      {12, {{5, true}, {10, true}}, true, 0},
      {20, {{5, true}, {10, true}}, false, 20},
  };
  auto* win = Open<WinExplore>("explore_ui", "Explore", WinExplore::kClassName, {});
  ASSERT_NE(win, nullptr);
  size_t claims = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.collected);
    // Rebuilt for each case, so the list holds exactly as many different ids as the case says: for
    // 3 they are 1001, 1002 and 1003.
    postcards.UnlockList.clear();
    for (int32_t id = 1; id <= c.collected; ++id) postcards.UnlockList.push_back(1000 + id);
    postcards.Stage = c.taken;
    // The open book keeps a count of its own, which has to be set along with the record or the two
    // would disagree.
    win->PostNum = c.collected;
    win->OnPostcardAward();
    StepFrames(2);
    // Checked in both directions: a claim must not open the preview as well.
    EXPECT_EQ(Opened("WinRewardDetail"), c.preview);
    if (c.stage != 0) {
      // SentCount covers the whole connection, so the running total of claims tells this case's
      // request from the earlier ones.
      ASSERT_TRUE(Pump([&] { return SentCount(M::ProbeGetTotleAward) == claims + 1; }));
      ++claims;
      const auto sent = server_->ReceivedAs<Pb::ProbeTotalAward>(ClientType::Game, M::ProbeGetTotleAward);
      EXPECT_EQ(sent.back().stage(), c.stage);
      EXPECT_EQ(sent.back().type(), 1);
    }
    // Closes a preview left by this case; if it stayed open, the next case's check for it would
    // find the old one.
    for (const auto& info : WindowManager::Instance()->_winInfoList)
      if (info && info->Type() == "WinRewardDetail")
        if (MainWin* preview = WindowManager::Instance()->GetWindow("WinRewardDetail")) preview->Close();
    StepFrames(3);
  }
  // 20 collected: the final button claims 20 too.
  win->OnAllPostcardAward();
  // The preview cases sent nothing, so the total is one above the claims counted in the loop.
  ASSERT_TRUE(Pump([&] { return SentCount(M::ProbeGetTotleAward) == claims + 1; }));
  EXPECT_EQ(server_->ReceivedAs<Pb::ProbeTotalAward>(ClientType::Game, M::ProbeGetTotleAward).back().stage(), 20);
}

}  // namespace
}  // namespace exploretest
