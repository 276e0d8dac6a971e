// [pets][roster][WinPetMainAwake] The awakening page's practice buttons on
// the sample package against the fake game server: the countdown label,
// quicken with its price box, collect without one, and the hub's tips for
// the practice answers.
#include <gmock/gmock.h>

#include "protocol/ids/PetIds.h"
#include "net/GlobalEvent.h"
#include "protocol/pet/NDCPractice.h"
#include "protocol/pet/PetTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "model/Pet.h"
#include "net/Messenger.h"
#include "model/User.h"
#include "pets/roster/ShowPracticeTime.h"
#include "pets/roster/WinPet.h"
#include "pets/roster/WinPetMainAwake.h"
#include "pets/roster/WinPetPropertyTip.h"
#include "protocol/PbID.h"
#include "qz/Tools.h"
#include "support/UiDriver.h"
#include "tables/ConstantTables.h"
#include "tables/ItemTables.h"
#include "tables/LocalizationData.h"
#include "tables/PetTables.h"
#include "tables/PracticeTables.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RedPointManager.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"

namespace {

using engine::SceneObject;
using Menu = WinPet::PET_MENU;
using ::testing::HasSubstr;

// Drives the awakening page inside a real hub window, with a fake game server on one side and a
// hand-moved clock on the other. A test puts practice data on a pet, either straight into the
// model or through a server message, and opens the page where it needs one. It then moves now_ and
// calls PetAwakePracticeCountDownStep, which carries the tick to the buttons and labels. Tables a
// page draws from must be filled before OpenPage, and hub_ is usable only after it. Config and
// localization tables are global, so what a test puts there outlives the fixture unless it is
// removed.
class WinPetMainAwakeTest : public pettest::PetTest {
 protected:
  // The windows are registered before the base SetUp runs. A fatal failure there returns from the
  // base function alone, so it is checked here before the user and its pets are touched.
  void SetUp() override {
    WinPet::Register();
    RPP::RedPointManager::Register();
    pettest::PetTest::SetUp();
    if (HasFatalFailure()) return;
    // The lambda reads now_ at each call, so changing the member moves server time at once. It
    // holds this, which is why TearDown has to take it out again.
    Qz::Tools::SetServerTimeSource([this] { return now_; });
    // Price of one started minute of practice; the price box test expects 14 for 61 seconds
    // because of it.
    Constants().Practice_quicken = 7;
    Model::User::Me->GetPet(5)->isBaby = true;
    for (int32_t kind : {1, 2}) {  // the item rows that name the cells' pictures
      auto row = std::make_shared<Config::PropData>();
      row->prop_id = kind;
      row->prop_quality = 3;
      row->prop_icon = "pet" + std::to_string(kind);
      Config::PropData::PropConfigDic.Set(kind, row);
    }
  }
  // The last steps run while the clock is still installed, so work left in the queue sees the
  // test's time. The source is dropped before the fixture it points to goes away.
  void TearDown() override {
    StepWithIo(10);
    Qz::Tools::SetServerTimeSource(nullptr);
    pettest::PetTest::TearDown();
  }

  // The hub on the awakening page for pet 5.
  WinPetMainAwake* OpenPage() {
    // Opening takes two waits: first for the window, then for the page object in slot 4, which
    // arrives later. The results of the waits are ignored; a timeout shows up as a null return, so
    // callers assert on the pointer.
    auto info = manager().CreateWindow<WinPet>(BundlePath::pet_ui, MainWinFile::pet);
    info->SetParam(std::vector<std::any>{Menu::btn_awake, 0, 0, 0});
    info->Open();
    StepUntil([&] { return info->Win() != nullptr; });
    hub_ = dynamic_cast<WinPet*>(info->Win());
    if (!hub_) return nullptr;
    StepUntil([&] { return hub_->pet_menu_detail[4].get() != nullptr; }, 300);
    SceneObject* page = hub_->pet_menu_detail[4].get();
    return page ? page->GetComponent<WinPetMainAwake>() : nullptr;
  }
  // Gives one flag per button, in the order start, countdown with quicken, reward. A button that
  // is missing counts as hidden.
  static std::vector<bool> Shown(WinPetMainAwake* page) {
    std::vector<bool> out;
    for (const auto& b : page->practice_btns) out.push_back(b && b->activeSelf());
    return out;
  }
  // Counts over everything the server has received so far, so a test compares with a running total
  // and not with the packets since its last check.
  int Sent(uint32_t id) {
    int n = 0;
    for (const auto& p : server_->Received(ClientType::Game)) n += p.id == id ? 1 : 0;
    return n;
  }
  bool Tap(SceneObject* object) {
    engine::testing::UiDriver ui(runtime(), kFrameSeconds);
    return ui.Tap(object);
  }

  // Borrowed from the window info and set by OpenPage; null until then.
  WinPet* hub_ = nullptr;
  // Server time in seconds. Tests cast it to a whole number when they build end times from it.
  double now_ = 5'000'000;
};

TEST_F(WinPetMainAwakeTest, CountdownTextAndQuickenPrice) {
  EXPECT_THAT(WinPetMainAwake::CountDownText(3661), HasSubstr("\n01:01:01"));
  EXPECT_THAT(WinPetMainAwake::CountDownText(0), HasSubstr("\n00:00:00"));
  // Falls back to the key itself, so the comparison works whether or not the sample package has a
  // text for it.
  const std::string practising = Localization::GetString("-1005955").value_or("-1005955");
  EXPECT_EQ(WinPetMainAwake::CountDownText(59), practising + "\n00:00:59");
  // Started minutes are charged in full: 61 s is two minutes, 2 * 7 = 14, while 60 s and 1 s both
  // cost a single 7.
  EXPECT_EQ(WinPetMainAwake::QuickenCost(61, 7), 14);
  EXPECT_EQ(WinPetMainAwake::QuickenCost(60, 7), 7);
  EXPECT_EQ(WinPetMainAwake::QuickenCost(1, 7), 7);
}

TEST_F(WinPetMainAwakeTest, TheButtonsFollowThePracticeAndTheTickOfTheShownPetOnly) {
  WinPetMainAwake* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Shown(page), (std::vector<bool>{true, false, false}));

  // The notice starts pet 5's practice; the next tick shows the countdown.
  Pb::Practice_PetPracticeDataChanged_Notify changed;
  changed.set_petid(5);
  changed.set_state(1);
  changed.set_endtime(static_cast<int64_t>(now_) + 3661);
  const std::string bytes = changed.SerializeAsString();
  ASSERT_TRUE(server_->Send(ClientType::Game, PbID::ToUInt(PbID::Message::PracticePetPracticeDataChanged),
                            std::vector<uint8_t>(bytes.begin(), bytes.end())));
  // The notice travels through the connection, so the model is polled until it has arrived;
  // redrawing earlier would still show the idle pet.
  ASSERT_TRUE(Pump([&] { return Model::User::Me->GetPet(5)->practiceData.state == 1; }));
  hub_->InitPetRightData(Menu::btn_awake, false);
  StepWithIo(2);
  EXPECT_EQ(Shown(page), (std::vector<bool>{false, true, false}));
  // The label counts the running second too: 3661 - 1 seconds remain, plus one, which gives 3661
  // or 01:01:01 again.
  now_ += 1;
  pet()->PetAwakePracticeCountDownStep();
  EXPECT_THAT(LabelOf(page->practice_btns[1]->FindChild("Text")), HasSubstr("\n01:01:01"));

  // Another pet's tick leaves the button as it is.
  auto& other = *Model::User::Me->GetPet(6);
  other.practiceData.state = 1;
  other.practiceData.endTime = static_cast<int64_t>(now_) + 5;
  // The clock moves so that a wrong redraw can't go unnoticed: pet 6 would read 00:00:05 and pet 5
  // itself 01:01:00, so the old text proves the label was not written.
  now_ += 1;
  page->ShowPetAwakePracticeBtn(other);
  EXPECT_THAT(LabelOf(page->practice_btns[1]->FindChild("Text")), HasSubstr("\n01:01:01"));

  // Finished: the reward button.
  now_ += 3700;
  // The clock is now 3702 seconds past the start, beyond the 3661 of the practice, and this tick
  // alone has to swap the buttons.
  pet()->PetAwakePracticeCountDownStep();
  EXPECT_EQ(Shown(page), (std::vector<bool>{false, false, true}));
}

TEST_F(WinPetMainAwakeTest, QuickenAsksWithThePriceAndCollectSendsAtOnce) {
  auto& p = *Model::User::Me->GetPet(5);
  p.practiceData.state = 1;
  p.practiceData.endTime = static_cast<int64_t>(now_) + 60;  // 61 s left
  Model::User::Me->Diamond = 100;
  WinPetMainAwake* page = OpenPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->practice_btns[1]->activeSelf());
  ASSERT_TRUE(Tap(page->practice_btns[1].get()));
  StepWithIo(2);
  ASSERT_EQ(Boxes().size(), 1u);
  // The clock stands still while the box opens, so the price is still that of 61 s: two started
  // minutes at 7.
  EXPECT_EQ(Boxes().front()->message(), Localization::StrFormat("-1000217", 14));
  Boxes().front()->OnClickOK();
  ASSERT_TRUE(Pump([&] { return Sent(160003) == 1; }));

  // One second past the end time. With the running second included, the count is 60 - 61 + 1 = 0,
  // which is finished.
  now_ += 61;
  pet()->PetAwakePracticeCountDownStep();
  ASSERT_TRUE(page->practice_btns[2]->activeSelf());
  // Clears leftover dialogs, so that the empty box list at the end speaks for collecting alone.
  manager().CloseAllDialog();
  StepWithIo(2);
  // Every press sends, answered or not.
  ASSERT_TRUE(Tap(page->practice_btns[2].get()));
  ASSERT_TRUE(Tap(page->practice_btns[2].get()));
  ASSERT_TRUE(Pump([&] { return Sent(160004) == 2; }));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(WinPetMainAwakeTest, TheHubTipsThePointsAndTheLightHalfASecondAfterTheLightTip) {
  ASSERT_NE(OpenPage(), nullptr);
  manager().CloseAllTips();
  std::vector<std::string> sounds;
  // The hook writes into a local vector. Restore is declared after that vector and so destroyed
  // before it, which unhooks the lambda even when an assertion leaves the test early.
  WindowHooks::playUISound = [&sounds](const std::string& path) { sounds.push_back(path); };
  struct Restore {
    ~Restore() { WindowHooks::playUISound = nullptr; }
  } restore;
  // The tips name the kind plainly, without the aptitude's colour.
  auto& constants = Config::GameConstant::GameConstantConfigDic;
  // Puts the previous constants row back on any way out of the test. The shared pointer keeps that
  // row alive while the table is cleared.
  struct RestoreConstants {
    std::shared_ptr<Config::GameConstant> saved;
    ~RestoreConstants() {
      Config::GameConstant::GameConstantConfigDic.Clear();
      if (saved) Config::GameConstant::GameConstantConfigDic.Set(saved->constant_id, saved);
    }
  } restoreConstants{constants.empty() ? nullptr : constants.begin()->second};
  // Works on a copy, so the row to be restored is not the object being edited.
  auto coloured = restoreConstants.saved ? std::make_shared<Config::GameConstant>(*restoreConstants.saved)
                                         : std::make_shared<Config::GameConstant>();
  // Gives the grades visible colours; a name wrapped in colour markup would then fail the exact
  // match with "Sparkit +30".
  coloured->pet_score2color.Assign(
      std::vector<Config::Array<std::string>>(12, Config::Array<std::string>{"#111111", "#22ff22"}));
  constants.Clear();
  constants.Set(1, coloured);
  auto kind = std::make_shared<Config::PetData>();
  const int32_t kindId = Model::User::Me->GetPet(5)->ProtoId;
  kind->pet_id = kindId;
  kind->pet_name = "Sparkit";
  Config::PetData::PetDataConfigDic.Set(kindId, kind);
  LocalizationData::LangData["-300490"] = "{0} +{1}";
  LocalizationData::LangData["-300491"] = "{0} lit";
  Pb::Practice_TakePetPracticeBonuse_Response r;
  r.set_petid(5);
  r.set_addpoint(30);
  r.set_islight(true);
  r.set_point(30);
  const std::string bytes = r.SerializeAsString();
  // No request precedes this answer: the hub has to react to the message itself. Added points and
  // the light flag are both set, so two tips are due.
  ASSERT_TRUE(server_->Send(ClientType::Game, 160004, std::vector<uint8_t>(bytes.begin(), bytes.end())));
  ASSERT_TRUE(Pump([&] { return !TipTexts().empty(); }));
  // Exact match on purpose: the light tip must not have appeared together with the points.
  EXPECT_THAT(TipTexts(), ::testing::ElementsAre("Sparkit +30"));
  EXPECT_THAT(sounds, ::testing::ElementsAre("event:/UI/old/SH_UIAudio_Common_CharacterLvUp"));
  // The effect plays as a shown copy beside its hidden template.
  SceneObject* effects = hub_->gameObject()->Find("bg/center/practice_effect");
  ASSERT_NE(effects, nullptr);
  ASSERT_EQ(effects->childCount(), 2);
  EXPECT_FALSE(effects->GetChild(0)->activeSelf());
  EXPECT_TRUE(effects->GetChild(1)->activeSelf());
  // 0.3 s is short of the half second, and the second 0.3 s brings the total to 0.6 s, past it.
  // The extra step leaves a frame for the tip to show.
  Step(0.3);
  EXPECT_EQ(TipTexts().size(), 1u);
  Step(0.3);
  Step();
  EXPECT_THAT(TipTexts(), ::testing::Contains("Sparkit lit"));
  Config::PetData::PetDataConfigDic.Clear();
  LocalizationData::LangData.erase("-300490");
  LocalizationData::LangData.erase("-300491");
  // The copy is gone after its run; the template stays.
  ASSERT_TRUE(StepUntil([&] { return effects->childCount() == 1; }, 2000));
  EXPECT_FALSE(effects->GetChild(0)->activeSelf());
}

TEST_F(WinPetMainAwakeTest, APracticeLabelFollowsItsOwnPetAndEndsItsSubscriptionWithIt) {
  auto* object = SceneObject::Create("xiuxing");
  auto* label = object->AddComponent<engine::Text>();
  auto& five = *Model::User::Me->GetPet(5);
  auto& six = *Model::User::Me->GetPet(6);
  // Taken as a baseline, so the test does not depend on how many subscribers exist already.
  const size_t before = pet()->PracticeSubscriberCount();
  ShowPracticeTime::Bind(object, five);
  Step();
  EXPECT_EQ(pet()->PracticeSubscriberCount(), before + 1);
  EXPECT_EQ(label->text(), "");  // idle
  for (auto* p : {&five, &six}) {
    p->practiceData.state = 1;
    p->practiceData.endTime = static_cast<int64_t>(now_) + 1;
    p->practiceData.PetAwakePracticeState();
  }
  // A marker text: if it is still there after a tick, the label was not written.
  label->SetText("x");
  pet()->PetAwakePracticeCountDownStep();
  const std::string practising = Localization::GetString("-1001554").value_or("");
  EXPECT_EQ(label->text(), practising);
  // Only pet 6 still counts: its steps leave the label alone.
  now_ += 2;
  // Zeroing the countdown takes pet 5 out of the ticking while pet 6 keeps its own, so the next
  // step concerns a pet this label is not bound to.
  five.practiceData.awakePracticeCountDownTime = 0;
  label->SetText("x");
  pet()->PetAwakePracticeCountDownStep();
  EXPECT_EQ(label->text(), "x");
  engine::Destroy(object);
  // The count is read after a step, once the destruction has been carried out.
  Step();
  EXPECT_EQ(pet()->PracticeSubscriberCount(), before);
}

TEST_F(WinPetMainAwakeTest, RateSlotsFollowTheirPracticeGroupsAndTheRewardButtonCarriesItsRedPoint) {
  // Builds a one-row group at level 1, the level both groups are given below. In the results an
  // entry starting with 1 is shown as a percentage, 250 becoming 2.50%, and one starting with 2 as
  // the plain number 30.
  auto pop = [](int32_t group, Config::Array<int32_t> add) {
    auto r = std::make_shared<Config::PetPracticePop>();
    r->Practice_Pop_group = group;
    r->Practice_Pop_lev = 1;
    r->add_prop = Config::Array<Config::Array<int32_t>>{add};
    return Config::Rows<Config::PetPracticePop>{r};
  };
  Config::PetPracticePop::PetPracticePopList = {pop(9, {1, 0, 250}), pop(8, {2, 0, 30})};
  auto& p = *Model::User::Me->GetPet(5);
  p.practiceData.SetPropLvDataValue(9, 1);
  p.practiceData.SetPropLvDataValue(8, 1);
  WinPetMainAwake* page = OpenPage();
  ASSERT_NE(page, nullptr);
  std::vector<std::string> rates;
  for (const auto& label : page->awake_property_texts1) rates.push_back(LabelOf(label.get()));
  // Slots: hit, critical (9), damage bonus, dodge (8), anti-critical, reduction.
  EXPECT_THAT(rates, ::testing::ElementsAre("0", "2.50%", "0", "30", "0", "0"));
  for (const auto& label : page->awake_property_texts0) EXPECT_NE(LabelOf(label.get()), "<none>");

  // The critical-rate cell's tip opens the hub's bubble with that rate's text.
  hub_->ClosePetBag();  // the bag page lies over the upper cells
  StepWithIo(2);
  ASSERT_TRUE(Tap(page->gameObject()->Find("bg/bg0/0/item4/btn")));
  auto tip = [&] { return dynamic_cast<WinPetPropertyTip*>(manager().GetWindow("WinPetPropertyTip")); };
  ASSERT_TRUE(StepUntil([&] { return tip() != nullptr; }));
  // Index 1 is the critical-rate slot, the same position that showed 2.50% above.
  EXPECT_EQ(tip()->info, hub_->PropertyTipText(1, WinPet::Property_Tip_Type::HIGH_FAMILY_1));
  tip()->Close();
  StepWithIo(5);

  SceneObject* red = page->practice_btns[2]->FindChild("RedPoint");
  ASSERT_NE(red, nullptr);
  // The pet is idle here, so the reward button starts hidden and its later appearance must come
  // from the broadcast.
  EXPECT_FALSE(page->practice_btns[2]->activeSelf());
  p.practiceData.state = 1;  // finished: event 70's check redraws the buttons
  // One second in the past makes the count -1 + 1 = 0, so the practice is finished without moving
  // the clock.
  p.practiceData.endTime = static_cast<int64_t>(now_) - 1;
  Messenger::Broadcast(GlobalEvent_Type::红点_宠物_修行领取奖励);
  StepWithIo(40);
  EXPECT_TRUE(page->practice_btns[2]->activeSelf());
  EXPECT_TRUE(red->activeSelf());
  Config::PetPracticePop::PetPracticePopList.clear();
}

}  // namespace
