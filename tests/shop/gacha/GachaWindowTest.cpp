// The gacha window and its draws on a real game connection: the free draw
// and its countdown, the paid draws' wire form and cost checks, the draw
// lock, the mystery slots, the power bar and the give-up; the new-pet hold
// while the window is open; nothing left running after it closes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/PlayerPrefs.h"
#include "model/Gashapon.h"
#include "model/Pet.h"
#include "protocol/pet/NDCPet.h"
#include "qz/Tools.h"
#include "shop/gacha/GachaParts.h"
#include "shop/gacha/GachaFixture.h"
#include "ui/localization/Localization.h"

namespace gachatest {
namespace {

std::string Text(const char* id) { return gachaparts::TextOf(id); }

class GachaWindowTest : public GachaFixture {
 protected:
  // A state with `open` mystery pools (ids 101, 102, 103 in slot order),
  // each with `count` draws left.
  Pb::GashaponData WithPools(int open, int32_t power = 40, int32_t count = 30, int32_t freeUsed = 3) {
    std::vector<Pb::GashaponLotInfo> pools;
    for (int i = 0; i < open; ++i)
      pools.push_back(GashaponScript::OpenPool(kMysteryA + i, count, static_cast<int64_t>(ClientNow()) + 2 * 86400));
    return GashaponScript::State(freeUsed, 0, power, pools);
  }
  // Closes the result show of the last draw (the skip preference is set).
  void CloseResult() {
    ASSERT_TRUE(Pump([] { return Show() != nullptr; }));
    StepFrames(2);
    ASSERT_TRUE(Tap(Show(), "RewardSummary/bg/Bottom/Sure"));
    ASSERT_TRUE(Pump([] { return Show() == nullptr; }));
  }
  std::vector<uint8_t> Body(size_t i) const { return gacha_->answers().Log().at(i).body; }
  // Slot buttons take their pool's id as name; they are reached by slot.
  bool TapSlot(WinGashapon* win, int slot, const char* child = nullptr) {
    engine::SceneObject* node = win ? win->Slot(slot) : nullptr;
    if (node && child) node = node->Find(child);
    EXPECT_NE(node, nullptr) << slot;
    return node && ui().Tap(node);
  }
  static bool SlotShown(WinGashapon* win, int slot, const char* child = nullptr) {
    engine::SceneObject* node = win ? win->Slot(slot) : nullptr;
    if (node && child) node = node->Find(child);
    return node && node->activeInHierarchy();
  }
};

// The kinds decide the sounds: no control of the gacha window carries a
// click kind, so none makes a click sound of its own.
TEST_F(GachaWindowTest, TheControlsCarryNoClickKind) {
  SetState(GashaponScript::State(3, 0, 40,
                                 {GashaponScript::OpenPool(kMysteryA, 1, static_cast<int64_t>(ClientNow()) + 86400)}));
  WinGashapon* win = OpenGacha();
  ASSERT_NE(win, nullptr);
  std::vector<engine::SceneObject*> controls;
  for (const char* path : {"Back", "Single", "Ten", "Describe", "SkipAnimation", "GashaponsGroup/Content/1",
                           "GashaponsGroup/Content/Power", "GashaponsGroup/Content/OpenGashapons"})
    controls.push_back(Node(win, path));
  controls.push_back(win->Slot(0));
  controls.push_back(win->Slot(0) ? win->Slot(0)->Find("Close") : nullptr);
  for (size_t i = 0; i < controls.size(); ++i)
    EXPECT_EQ(engine::testing::ClickKinds(controls[i]),
              std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other})
        << "control " << i;
}

TEST_F(GachaWindowTest, TheOrdinaryPoolOffersItsFreeDrawsAndAFreeDrawWritesOnlyItsKindCountAndFreeFlag) {
  struct Case {
    int32_t used;
    bool free;
    const char* label;
  };
  for (const Case& c : {Case{0, true, "3/3"}, Case{1, true, "2/3"}, Case{3, false, ""}}) {
    SCOPED_TRACE(c.used);
    SetState(GashaponScript::State(c.used, 0, 40));
    WinGashapon* win = OpenGacha();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(Shown(win, "Single/Free"), c.free);
    EXPECT_EQ(Shown(win, "Single/Pay"), !c.free);
    EXPECT_FALSE(Shown(win, "Single/CD"));
    if (c.free) { EXPECT_EQ(Label(win, "Single/Free"), Text("-300096") + c.label); }
    EXPECT_EQ(win->IsCanFreeExtraction, c.free);
    win->Close();
    ASSERT_TRUE(Pump([] { return Gacha() == nullptr; }));
  }
  SetState(GashaponScript::State(1, 0, 40));
  engine::PlayerPrefs::SetInt("SkipGashaponAnimation", 1);
  WinGashapon* win = OpenGacha();
  ASSERT_TRUE(Tap(win, "Single"));
  ASSERT_TRUE(WaitDraws(1));
  EXPECT_EQ(Draws()[0].first, PbID::ToUInt(M::GashaponLot));
  EXPECT_EQ(Body(0), (std::vector<uint8_t>{0x08, 0x01, 0x20, 0x01, 0x28, 0x01}));
  ASSERT_NO_FATAL_FAILURE(CloseResult());
  // The answer counted the free draw; the window cools down to the next.
  EXPECT_EQ(Model::User::Me->m_GashaponData->gashaponLotInfo->AlreadyFreeLotCnt, 2);
  EXPECT_TRUE(Shown(win, "Single/CD"));
  EXPECT_FALSE(win->IsCanFreeExtraction);
}

TEST_F(GachaWindowTest, TheCountdownFreesTheDrawAtItsTimeAndAnotherPoolLeavesTheSingleButtonAsItWas) {
  for (bool mysteryMeanwhile : {false, true}) {
    SCOPED_TRACE(mysteryMeanwhile);
    Pb::GashaponData state = WithPools(1, 40, 30, 1);
    state.mutable_lotinfo()->set_lastfreelottime(static_cast<int64_t>(ClientNow()));
    SetState(state);
    WinGashapon* win = OpenGacha();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(Shown(win, "Single/CD"));
    EXPECT_FALSE(Shown(win, "Single/Free"));
    if (mysteryMeanwhile) { ASSERT_TRUE(TapSlot(win, 0)); }
    for (int i = 0; i < 620 && !Shown(win, "Single/Free"); ++i) Step(1.0);
    // A mystery pool selected meanwhile redraws as itself: the single
    // button keeps its cooling look and its draw stays a paid one.
    EXPECT_EQ(Shown(win, "Single/Free"), !mysteryMeanwhile);
    EXPECT_EQ(Shown(win, "Single/CD"), mysteryMeanwhile);
    EXPECT_EQ(win->IsCanFreeExtraction, !mysteryMeanwhile);
    if (mysteryMeanwhile) { ASSERT_TRUE(Tap(win, "GashaponsGroup/Content/1")); }
    EXPECT_EQ(Label(win, "Single/Free"), Text("-300096") + "2/3");
    EXPECT_TRUE(win->IsCanFreeExtraction);
    win->Close();
    ASSERT_TRUE(Pump([] { return Gacha() == nullptr; }));
  }
}

TEST_F(GachaWindowTest, TheCountdownNamesItsLargestUnitAndRoundsTheSecondsDown) {
  // A still server clock a quarter second past a whole second; the free draw
  // comes every 600 s.
  const double now = std::floor(ClientNow()) + 0.25;
  Qz::Tools::SetServerTimeSource([now] { return now; });
  struct ClockBack {
    ~ClockBack() { Qz::Tools::SetServerTimeSource(nullptr); }
  } clockBack;
  struct Case {
    double left;
    std::string text;
  };
  const Case cases[] = {
      {2 * 86400 + 3 * 3600 + 0.75, Localization::StrFormat("-300097", 2)},
      {5 * 3600 + 10 * 60 + 0.75, Localization::StrFormat("-300098", 5)},
      {9 * 60 + 59.75, Localization::StrFormat("-300099", 9, 59)},
      {42.75, Localization::StrFormat("-300100", 42)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    Pb::GashaponData state = GashaponScript::State(1, 0, 40);
    state.mutable_lotinfo()->set_lastfreelottime(static_cast<int64_t>(now + c.left) - 600);
    SetState(state);
    WinGashapon* win = OpenGacha();
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(Shown(win, "Single/CD"));
    EXPECT_EQ(Label(win, "Single/CD"), c.text);
    win->Close();
    ASSERT_TRUE(Pump([] { return Gacha() == nullptr; }));
  }
}

// The free draw's numbers at the ends of their range: a last free draw at
// the end of time makes the next one never due (the countdown runs), a
// negative count of used draws is taken as it comes, without wrapping.
TEST_F(GachaWindowTest, TheFreeDrawsNumbersAtTheirEndsNeitherWrapNorShowBelowZero) {
  struct Case {
    const char* name;
    int32_t used;
    int64_t last;
    bool free;
    const char* label;
  };
  const Case cases[] = {
      {"the last free draw at the end of time", 1, std::numeric_limits<int64_t>::max(), false, ""},
      {"the last free draw at the start of time", 1, std::numeric_limits<int64_t>::min(), true, "2/3"},
      {"used draws below zero", std::numeric_limits<int32_t>::min(), 0, true, "2147483651/3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pb::GashaponData state = GashaponScript::State(c.used, 0, 40);
    state.mutable_lotinfo()->set_lastfreelottime(c.last);
    SetState(state);
    WinGashapon* win = OpenGacha();
    ASSERT_NE(win, nullptr);
    StepFrames(3);
    EXPECT_EQ(Shown(win, "Single/Free"), c.free);
    EXPECT_EQ(Shown(win, "Single/CD"), !c.free);
    if (c.free) { EXPECT_EQ(Label(win, "Single/Free"), Text("-300096") + c.label); }
    EXPECT_EQ(win->IsCanFreeExtraction, c.free);
    win->Close();
    ASSERT_TRUE(Pump([] { return Gacha() == nullptr; }));
  }
}

TEST_F(GachaWindowTest, PaidDrawsNameTheirPoolAndTheLastMysterySlotAndHoldUntilTheAnswerOrTwoSeconds) {
  SetState(WithPools(2));
  GiveTickets(30, 30);
  engine::PlayerPrefs::SetInt("SkipGashaponAnimation", 1);
  WinGashapon* win = OpenGacha();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(Tap(win, "Single"));
  ASSERT_TRUE(WaitDraws(1));
  // lotType 1, poolId 1, lotNum 1; slot 0 and isFree false unwritten.
  EXPECT_EQ(Body(0), (std::vector<uint8_t>{0x08, 0x01, 0x10, 0x01, 0x20, 0x01}));
  ASSERT_NO_FATAL_FAILURE(CloseResult());
  ASSERT_TRUE(TapSlot(win, 1));
  EXPECT_EQ(win->CurrentGashponType, WinGashapon::GashponType::Mystery);
  EXPECT_EQ(win->CurrentGashaponID, kMysteryA + 1);
  ASSERT_TRUE(Tap(win, "GashaponsGroup/Content/1"));
  ASSERT_TRUE(Tap(win, "Ten"));
  ASSERT_TRUE(WaitDraws(2));
  EXPECT_EQ(Draws()[1].second.poolid(), kOrdinary);
  EXPECT_EQ(Draws()[1].second.slot(), 1);
  EXPECT_EQ(Draws()[1].second.lotnum(), 10);
  ASSERT_NO_FATAL_FAILURE(CloseResult());

  // Held answers: two presses in one frame send one draw; one more goes
  // only after 2 s of frames.
  gacha_->answers().SetHold(PbID::ToUInt(M::GashaponLot), true);
  win->OnSingle();
  win->OnSingle();
  StepFrames(3, 0.1);
  ASSERT_TRUE(WaitDraws(3));
  StepFrames(15, 0.1);
  win->OnSingle();
  StepWithIo(3, 0.0);
  EXPECT_EQ(Draws().size(), 3u);
  StepFrames(5, 0.1);
  win->OnSingle();
  ASSERT_TRUE(WaitDraws(4));
  // A late answer still shows its results.
  gacha_->answers().Release(PbID::ToUInt(M::GashaponLot));
  EXPECT_TRUE(Pump([] { return Show() != nullptr; }));
}

TEST_F(GachaWindowTest, ShortOfTicketsOrCurrencyTheWindowAsksAndSendsNothingItCannotPay) {
  SetState(WithPools(3));
  WinGashapon* win = OpenGacha();
  ASSERT_NE(win, nullptr);
  // Pool 102 (slot 1) takes 5 mystery tickets a draw; 47 held for ten.
  GiveTickets(0, 47);
  Model::User::Me->Diamond = 100;
  ASSERT_TRUE(TapSlot(win, 1));
  ASSERT_EQ(win->CurrentGashaponID, kMysteryFive);
  win->OnTen();
  MessageBox* box = LastBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message(), Localization::StrFormat("-300095", Text("-1005395"), 150, Text("-300093")));
  ASSERT_TRUE(TapBox(box, true));
  StepFrames(2);
  box = LastBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message(), Localization::StrFormat("-300094", Text("-300093")));
  ASSERT_TRUE(TapBox(box, false));
  // With the diamonds the same offer sends the draw.
  Model::User::Me->Diamond = 150;
  win->OnTen();
  ASSERT_TRUE(TapBox(LastBox(), true));
  ASSERT_TRUE(WaitDraws(1));
  EXPECT_EQ(Draws()[0].second.poolid(), kMysteryFive);
  EXPECT_EQ(Draws()[0].second.lottype(), 3);
  EXPECT_EQ(Draws()[0].second.slot(), 1);
  EXPECT_EQ(Draws()[0].second.lotnum(), 10);
  ASSERT_TRUE(Pump([] { return Show() != nullptr; }));
  Show()->Close();
  ASSERT_TRUE(Pump([] { return Show() == nullptr; }));
  StepFrames(25, 0.1);

  // Pool 103 (slot 2) takes 200 gold a draw.
  Model::User::Me->Gold = 199;
  ASSERT_TRUE(TapSlot(win, 2));
  win->OnSingle();
  box = LastBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->message(), Localization::StrFormat("-300094", Text("-300092")));
  StepWithIo(5);
  EXPECT_EQ(Draws().size(), 1u);
}

TEST_F(GachaWindowTest, SlotsPowerBarAndGiveUpFollowTheOpenPools) {
  struct Case {
    int open;
    int32_t power;
    bool bar, button;
  };
  for (const Case& c : {Case{0, 40, true, false}, Case{2, 100, false, true}, Case{3, 100, false, false},
                        Case{3, 0, false, false}}) {
    SCOPED_TRACE(c.open * 1000 + c.power);
    SetState(WithPools(c.open, c.power));
    WinGashapon* win = OpenGacha();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(Shown(win, "GashaponsGroup/Content/Power"), c.bar);
    EXPECT_EQ(Shown(win, "GashaponsGroup/Content/OpenGashapons"), c.button);
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(SlotShown(win, slot), slot < c.open);
    if (c.open > 0) {
      ASSERT_TRUE(TapSlot(win, 0));
      EXPECT_EQ(SlotShown(win, 0, "Close"), c.open == 3);
      EXPECT_EQ(win->Slot(0)->name(), "101");
      StepFrames(2);
      EXPECT_EQ(Label(win, "GashaponsGroup/Content/101/Time"), "1天");
    }
    win->Close();
    ASSERT_TRUE(Pump([] { return Gacha() == nullptr; }));
  }
  // Giving up slot 1 sends its pool after OK; the next state (one pool
  // fewer) puts the window back on the ordinary pool.
  SetState(WithPools(3, 100));
  WinGashapon* win = OpenGacha();
  ASSERT_TRUE(TapSlot(win, 1));
  ASSERT_TRUE(TapSlot(win, 1, "Close"));
  EXPECT_TRUE(server_->ReceivedAs<Pb::AbandonMysteryPool>(ClientType::Game, M::AbandonMysteryPool).empty());
  ASSERT_TRUE(TapBox(LastBox(), true));
  ASSERT_TRUE(Pump([&] { return ShownSlots(win) == 2; }));
  const auto abandons = server_->ReceivedAs<Pb::AbandonMysteryPool>(ClientType::Game, M::AbandonMysteryPool);
  ASSERT_EQ(abandons.size(), 1u);
  EXPECT_EQ(abandons[0].slot(), 1);
  EXPECT_EQ(abandons[0].poolid(), kMysteryFive);
  EXPECT_TRUE(abandons[0].isselect());
  EXPECT_EQ(win->CurrentGashponType, WinGashapon::GashponType::Putong);
  EXPECT_FALSE(SlotShown(win, 2));
}

TEST_F(GachaWindowTest, ANewPetWaitsWhileTheGachaIsOpenAndNothingRunsAfterItCloses) {
  SetState(WithPools(2, 40, 30, 1));
  WinGashapon* win = OpenGacha();
  ASSERT_NE(win, nullptr);
  EXPECT_NE(manager().GetWindow(NDCPet::kGashaponClass), nullptr);
  EXPECT_GT(win->routineCount(), 0u);
  const engine::Ref<WinGashapon> ref(win);
  ASSERT_TRUE(Tap(win, "Back"));
  ASSERT_TRUE(Pump([] { return Gacha() == nullptr; }));
  EXPECT_FALSE(ref);
  EXPECT_EQ(manager().GetWindow(NDCPet::kGashaponClass), nullptr);
}

}  // namespace
}  // namespace gachatest
