// Mount cultivation on the mount window: the manual foster kinds and their
// refusals, automatic fostering every half second, stopped by the material
// and by the full-level and refusal answers, crit texts, the top level, the
// material counts and the level snapshot across role logins.

#include <gtest/gtest.h>

#include "MountsFixture.h"
#include "engine/ui/Toggle.h"
#include "qz/Tools.h"
#include "tables/LocalizationData.h"
#include "ui/localization/Localization.h"

namespace looktest {
namespace {

// Starts the role with one mount at level 2 and scripts the server to answer a foster with level 3
// and experience 7, so a panel that reads 3 can only have got it from an answer.
class FosterTest : public MountsFixture {
 protected:
  void SetUp() override {
    MountsFixture::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it has to be asked
    // for here before its objects are used.
    if (HasFatalFailure()) return;
    Give({kDiamondMount}, 0, 2, 1);
    Pb::MountContainer after;
    after.add_mounts()->set_id(kDiamondMount);
    after.set_curlv(3);
    after.set_curexp(7);
    mounts_->SetFosterContainer(after);
  }
  // Top fostering travels as its own message, so Sent(kFoster) never includes it and a test that
  // covers both modes has to add the two counts.
  size_t Tops() const { return server_->ReceivedAs<Pb::MountUpLvFoster>(ClientType::Game, kTopFoster).size(); }
  engine::SceneObject* Crits(WinMounts* win) { return win->gameObject()->Find("Right/CriticalHit"); }
  // Automatic fostering on, then the mode of `button`.
  void Automatic(WinMounts* win, const char* button) {
    // The order matters: with the toggle off, the mode button would send a single manual request
    // instead of starting the repetition.
    ASSERT_TRUE(Tap(win, "Right/BT_AutoLevelUP_OFF"));
    ASSERT_TRUE(win->IsAutoLevelUp());
    ASSERT_TRUE(Tap(win, button));
  }
};

TEST_F(FosterTest, ManualFosteringRefusesWithoutMaterialAndTopAsksFirst) {
  // Nine diamonds are one short of the price of ten. The advanced kind is refused at the tap,
  // while the top kind still opens its hint panel, and its request leaves only from the start
  // button there.
  Model::User::Me->Diamond = 9;
  WinMounts* win = OpenMounts();
  ASSERT_TRUE(Tap(win, "Right/Foster/BT_Common"));
  EXPECT_TRUE(TipShown("-300393"));
  ASSERT_TRUE(Tap(win, "Right/Foster/BT_Advanced"));
  EXPECT_EQ(Boxes().size(), 1u);  // the recharge offer
  manager().CloseAllDialog();
  StepFor(0.5);
  ASSERT_TRUE(Tap(win, "Right/Foster/BT_Top"));
  EXPECT_TRUE(ActiveAt(win->gameObject(), "HintPanel"));
  // Gives a request sent by mistake time to reach the server before both counters are expected to
  // be zero.
  StepFor(0.3);
  EXPECT_EQ(Sent(kFoster), 0u);
  EXPECT_EQ(Tops(), 0u);
  Model::User::Me->Diamond = 10;
  ASSERT_TRUE(Tap(win, "HintPanel/BT_Start"));
  EXPECT_FALSE(ActiveAt(win->gameObject(), "HintPanel"));
  ASSERT_TRUE(Pump([&] { return Tops() == 1; }));
  GiveFosterItems(1);
  ASSERT_TRUE(Tap(win, "Right/Foster/BT_Common"));
  // The top request before this one is counted under its own id, so the first kFoster message is
  // the common one whose type is read below.
  ASSERT_TRUE(Pump([&] { return Sent(kFoster) == 1; }));
  EXPECT_EQ(server_->ReceivedAs<Pb::MountFoster>(ClientType::Game, kFoster)[0].type(), 1);
  // The answer's level and experience reach the panel.
  ASSERT_TRUE(Pump([&] { return TextAt(win->gameObject(), "Right/Level/Text") == "3"; }));
  EXPECT_EQ(TextAt(win->gameObject(), "Right/Exp/Text"), "7/80");
  EXPECT_TRUE(Pump([&] { return WinMounts::SaveMountData::Instance().AddExp == 10; }));
}

TEST_F(FosterTest, AutomaticCommonFosteringSendsEveryHalfSecondAndStopsWhenTheItemsRunOut) {
  GiveFosterItems(3);
  WinMounts* win = OpenMounts();
  // With the answers held back nothing updates the item count, so three items stay three until the
  // test itself takes them away.
  mounts_->Hold(true);  // no answer comes: the requests do not wait for one
  Automatic(win, "Right/Foster/BT_Common");
  // The steps add up to 0.3, 0.6, 1.1 and 1.6 seconds, which puts the sends due at 0.5, 1.0 and
  // 1.5 each between two checks. The short pumps only cover the way to the server.
  StepFor(0.3);
  EXPECT_EQ(Sent(kFoster), 0u);  // the first leaves after half a second
  StepFor(0.3);
  EXPECT_TRUE(Pump([&] { return Sent(kFoster) == 1; }, 2));
  StepFor(0.5);
  EXPECT_TRUE(Pump([&] { return Sent(kFoster) == 2; }, 2));
  StepFor(0.5);
  EXPECT_TRUE(Pump([&] { return Sent(kFoster) == 3; }, 2));
  // The next half-second tick finds no item, shows the tip and ends the mode. The 1.5 seconds
  // after it would have held three more sends.
  GiveFosterItems(0);
  StepFor(0.7);
  EXPECT_TRUE(TipShown("-300385"));
  StepFor(1.5);
  EXPECT_EQ(Sent(kFoster), 3u);
  mounts_->Hold(false);
}

// The full level and the refusal end automatic fostering at once; any other
// error answer is only its tip, and the mode goes on sending.
TEST_F(FosterTest, OnlyTheFullLevelAndTheRefusalSwitchAutomaticFosteringOff) {
  struct Case {
    const char* what;
    const char* button;  // the mode
    uint32_t error;
    const char* tip;
    bool stops;  // the answer ends the mode
  };
  const std::vector<Case> cases = {
      {"top at the top level", "Right/Foster/BT_Top", 40100, "-300390", true},
      {"refused", "Right/Foster/BT_Advanced", 10002, "-300394", true},
      {"another error", "Right/Foster/BT_Advanced", 12345, "12345", false},
  };
  // Enough diamonds that running out cannot end the mode, which leaves the error answer as the
  // only possible cause.
  Model::User::Me->Diamond = 1000;
  WinMounts* win = OpenMounts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The error has to be in place before the mode starts, since the first request already takes
    // it as its answer. Clearing the received messages lets each case count from zero.
    mounts_->SetFosterError(c.error);
    server_->ClearReceived();
    ASSERT_TRUE(Tap(win, "Right/BT_AutoLevelUP_OFF"));
    ASSERT_TRUE(win->IsAutoLevelUp());
    if (std::string(c.button) == "Right/Foster/BT_Top") {
      ASSERT_TRUE(Tap(win, c.button));
      ASSERT_TRUE(Tap(win, "HintPanel/BT_Start"));
    } else {
      ASSERT_TRUE(Tap(win, c.button));
    }
    // One case sends the top message and the others the common one, so the sum serves both. It is
    // polled because half a second later a mode that goes on would already have sent a second
    // request.
    ASSERT_TRUE(Pump([&] { return Sent(kFoster) + Tops() == 1; }));
    ASSERT_TRUE(Pump([&] { return TipShown(c.tip); }));
    if (c.stops) {
      EXPECT_FALSE(win->IsAutoLevelUp());
      // Counted after the tip, when the answer has been handled; 1.5 seconds without a further
      // request are three missed ticks.
      const size_t sent = Sent(kFoster) + Tops();
      StepFor(1.5);
      EXPECT_EQ(Sent(kFoster) + Tops(), sent);
    } else {
      EXPECT_TRUE(win->IsAutoLevelUp());
      // After the first request, ticks half a second and one second later bring the count to three
      // within 1.2 seconds, although each answer is the same error.
      StepFor(1.2);
      EXPECT_TRUE(Pump([&] { return Sent(kFoster) >= 3; }, 2));
      EXPECT_TRUE(win->IsAutoLevelUp());
      // A tap flips the toggle, so every case has to leave it off; otherwise the opening tap of a
      // following case would switch the mode off instead of on.
      ASSERT_TRUE(Tap(win, "Right/BT_AutoLevelUP_OFF"));  // the toggle ends it
      EXPECT_FALSE(win->IsAutoLevelUp());
    }
    // The flag and the tips outlive a case. They are reset so that the next case does not start at
    // the full level and TipShown cannot match an older tip.
    Mounts().IsMountFullLv = false;
    manager().CloseAllTips();
  }
  mounts_->Hold(false);
  if (auto* bar = win->gameObject()->Find("Right/BT_AutoLevelUP_OFF")) {
    EXPECT_FALSE(bar->GetComponent<engine::Toggle>()->isOn());
  }
}

TEST_F(FosterTest, TwoCritEntriesShowTwoTextsFourTenthsOfASecondApart) {
  Model::User::Me->Diamond = 100;
  // In each pair the first number names the text's node and the second is the other value in its
  // words: {3, 2} gives a node "3" whose text is formatted with 3 and 2.
  mounts_->SetCrits({{2, 1}, {3, 2}});
  WinMounts* win = OpenMounts();
  ASSERT_TRUE(Tap(win, "Right/Foster/BT_Top"));
  ASSERT_TRUE(Tap(win, "HintPanel/BT_Start"));
  ASSERT_TRUE(Pump([&] { return Crits(win)->childCount() == 1; }));
  EXPECT_EQ(Crits(win)->GetChild(0)->name(), "2");
  // At 0.3 seconds the second text is still due; at 0.45 the gap of 0.4 has passed and both are
  // up. Another 1.2 seconds later both have removed themselves.
  StepFor(0.3);
  EXPECT_EQ(Crits(win)->childCount(), 1);
  StepFor(0.15);
  ASSERT_EQ(Crits(win)->childCount(), 2);
  EXPECT_EQ(Crits(win)->GetChild(1)->name(), "3");
  EXPECT_EQ(TextAt(Crits(win), "3"), Localization::StrFormat("-1004970", 3, 2));
  StepFor(1.2);
  EXPECT_EQ(Crits(win)->childCount(), 0);
}

TEST_F(FosterTest, TheTopLevelReadsMaxOverMaxAndLargeCountsShortenToTenThousands) {
  // The row count serves as the highest level, which holds only while the level table is numbered
  // from 1 without gaps. The assertion on the row catches a table where it is not.
  const int top = static_cast<int>(Config::MountsLevelData::MountsLevelDataConfigDic.Count());
  const auto topRow = Config::MountsLevelData::GetPetData(top);
  ASSERT_TRUE(topRow);
  // The role has 3 experience, yet the panel is expected to show the row's full amount on both
  // sides. With no level above, the "Up" column repeats the present value.
  Give({kDiamondMount}, 0, top, 3);
  GiveFosterItems(1234567);
  Model::User::Me->Diamond = 999999;
  WinMounts* win = OpenMounts();
  const std::string most = std::to_string(topRow->pet_exp);
  EXPECT_EQ(TextAt(win->gameObject(), "Right/Exp/Text"), most + "/" + most);
  EXPECT_EQ(TextAt(win->gameObject(), "Right/Props/HP/Now"), std::to_string(topRow->add_hp));
  EXPECT_EQ(TextAt(win->gameObject(), "Right/Props/HP/Up"), "<color=#FF44A5FF>" + std::to_string(topRow->add_hp) + "</color>");
  // The template is set here so that the expected text does not depend on the language table:
  // 1234567 / 10000 gives 123 with the rest dropped. It must precede the two handlers below, which
  // draw the counts again with it.
  LocalizationData::LangData["-300159"] = "{0}万";
  EXPECT_EQ(Qz::Tools::GetSpecialName(1234567), "123万");
  win->NDC_DiamondsChange();
  win->RecBagItemChangeNotify();
  EXPECT_EQ(TextAt(win->gameObject(), "Right/Materials/BT_Apple/Text"),
            "<color=#262b4bFF>123万/</color><color=#008F6FFF>1</color>");
  // 999999 is still written in full, so shortening begins somewhere above it.
  EXPECT_EQ(TextAt(win->gameObject(), "Right/Materials/BT_Diamond/Text"),
            "<color=#262b4bFF>999999/</color><color=#008F6FFF>10</color>");
}

TEST_F(FosterTest, AfterAnotherRoleLogsInThePanelShowsThatRolesLevel) {
  Give({kDiamondMount}, 0, 6, 2);
  WinMounts* win = OpenMounts();
  EXPECT_EQ(TextAt(win->gameObject(), "Right/Level/Text"), "6");
  // The first window has to be gone before the role changes, so that the next OpenMounts builds
  // its panel from the new record.
  win->Close();
  StepFrames(2);
  // The second role: a new player record, whose container is read anew.
  auto previous = Model::User::Me;
  Model::User::Me = std::make_shared<Model::User>(maptest::kRoleId + 1);
  Give({kGoldMount}, 0, 2, 0);
  // The snapshot is a single shared instance. It must read 0 for the new role, or the first role's
  // level 6 could show up in the second role's panel.
  EXPECT_EQ(WinMounts::SaveMountData::Instance().CurLv, 0);
  win = OpenMounts();
  EXPECT_EQ(TextAt(win->gameObject(), "Right/Level/Text"), "2");
  win->Close();
  StepFrames(2);
  // Model::User::Me is global, so the first role's record is put back once the second window is
  // closed.
  Model::User::Me = previous;
}

}  // namespace
}  // namespace looktest
