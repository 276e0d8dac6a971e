// The monthly sign-in page on a pinned clock (UTC): the week shown and its
// paging, the day cells' states against the opening day, the make-up signs
// and their prices, the signed-day boxes and the bar.

#include <gtest/gtest.h>

#include "WelfareFixture.h"
#include "activity/welfare/WinDailyRegistration.h"
#include "engine/ui/Slider.h"
#include "ui/windows/tips/MessageBox.h"

namespace welfaretest {
namespace {

using Type = WinWelfare::WelfareType;
using fixtures::WelfareScript;

class SignInTest : public WelfareFixture {
 protected:
  // Enters on the given day with a record whose sign state is `sign`.
  WinDailyRegistration* OpenOn(double when, const Pb::SignInData& sign, int64_t diamonds = 100) {
    now_ = when;
    Pb::WelFareData record = WelfareScript::SandboxRecord();
    *record.mutable_signindata() = sign;
    Enter(record, diamonds);
    if (HasFatalFailure()) return nullptr;
    hub_ = OpenHub(std::vector<std::any>{Type::Registration});
    StepFrames(3);
    return PageOf<WinDailyRegistration>(hub_, Type::Registration);
  }
  static Pb::SignInData Sign(std::vector<int32_t> onTime, int32_t free = 0, int32_t paid = 0) {
    Pb::SignInData sign;
    for (int32_t id : onTime) (*sign.mutable_signindays())[id] = true;
    sign.set_freetimes(free);
    sign.set_paytimes(paid);
    return sign;
  }
  // "month.day" of the seven cells.
  static std::vector<std::string> Week(WinDailyRegistration* page) {
    std::vector<std::string> days;
    for (const auto& cell : page->signDays) days.push_back(TextAt(cell->gameObject(), "Bord/Image/Text"));
    return days;
  }
  static std::vector<std::string> Days(int month, int from, int to) {
    std::vector<std::string> days;
    for (int d = from; d <= to; ++d) days.push_back(std::to_string(month) + "." + std::to_string(d));
    return days;
  }
  static SignDay* Cell(WinDailyRegistration* page, int32_t signId) {
    for (const auto& cell : page->signDays)
      if (cell && cell->activity && cell->activity->sign_id == signId) return cell.get();
    return nullptr;
  }
  static MessageBox* Box() {
    const auto& boxes = WindowManager::Instance()->_winMsgBoxs;
    return boxes.empty() ? nullptr : boxes.back().get();
  }
  WinWelfare* hub_ = nullptr;
};

TEST_F(SignInTest, AWednesdayTheTenthPagesToTheWeekOfTheLastDayThenStops) {
  // 2024-01-10 is a Wednesday; January has 31 days.
  WinDailyRegistration* page = OpenOn(At(2024, 1, 10), Sign({}));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Week(page), Days(1, 7, 13));
  ASSERT_TRUE(Tap(page->rightBtn.get()));
  EXPECT_EQ(Week(page), Days(1, 14, 20));
  ASSERT_TRUE(Tap(page->rightBtn.get()));
  ASSERT_TRUE(Tap(page->rightBtn.get()));
  std::vector<std::string> last = Days(1, 28, 31);
  for (const auto& d : Days(2, 1, 3)) last.push_back(d);
  EXPECT_EQ(Week(page), last);
  ClearTips();
  ASSERT_TRUE(Tap(page->rightBtn.get()));
  EXPECT_EQ(Week(page), last);
  EXPECT_TRUE(HasTip(WinDailyRegistration::kEndOfCalendar));
  // Back to the first week: the 31st of December leads it.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(Tap(page->leftBtn.get()));
  std::vector<std::string> first = {"12.31"};
  for (const auto& d : Days(1, 1, 6)) first.push_back(d);
  EXPECT_EQ(Week(page), first);
}

TEST_F(SignInTest, TheWeeksAroundAMonthsFirstDay) {
  struct Case {
    const char* name;
    double when;
    std::vector<std::string> week;
    int lefts;  // pages left before the tip
  };
  auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      // March 2029 starts on a Thursday: February's last four days lead,
      // never its 29th row.
      {"March of a common year from a Thursday", At(2029, 3, 2), join(Days(2, 25, 28), Days(3, 1, 3)), 0},
      {"March of a leap year", At(2024, 3, 1), join(Days(2, 25, 29), Days(3, 1, 2)), 0},
      // September 2024 starts on a Sunday: one more page left shows
      // August's last seven days.
      {"a month from a Sunday", At(2024, 9, 3), Days(9, 1, 7), 1},
  };
  ASSERT_NO_FATAL_FAILURE(Enter());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    now_ = c.when;
    hub_ = OpenHub(std::vector<std::any>{Type::Registration});
    StepFrames(3);
    WinDailyRegistration* page = PageOf<WinDailyRegistration>(hub_, Type::Registration);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Week(page), c.week);
    for (int i = 0; i < c.lefts; ++i) ASSERT_TRUE(Tap(page->leftBtn.get()));
    if (c.lefts) {
      EXPECT_EQ(Week(page), Days(8, 25, 31));
    }
    ClearTips();
    const auto before = Week(page);
    ASSERT_TRUE(Tap(page->leftBtn.get()));
    EXPECT_EQ(Week(page), before);
    EXPECT_TRUE(HasTip(WinDailyRegistration::kEndOfCalendar));
    // The other month's cells are masked.
    EXPECT_TRUE(Active(page->signDays[0]->gameObject(), "Mask"));
    hub_->CloseWelfare();
    Pump([] { return WindowManager::Instance()->GetWindow("WinWelfare") == nullptr; });
  }
}

TEST_F(SignInTest, DaysBeforeTheOpeningDayCannotBeMadeUp) {
  // Opened on 2024-01-10 at noon; today the 12th.
  SetOpening(At(2024, 1, 10, 12));
  WinDailyRegistration* page = OpenOn(At(2024, 1, 12), Sign({101}, 1));
  ASSERT_NE(page, nullptr);
  SignDay* before = Cell(page, 109);
  SignDay* opening = Cell(page, 110);
  SignDay* today = Cell(page, 112);
  SignDay* later = Cell(page, 113);
  SignDay* lastMonth = Cell(page, 1231);
  ASSERT_TRUE(before && opening && today && later);
  EXPECT_EQ(before->NoteText(), "-300200");
  EXPECT_TRUE(Active(before->gameObject(), "Mask"));
  EXPECT_FALSE(before->Buqian->activeSelf());
  EXPECT_TRUE(opening->Buqian->activeSelf()) << "the opening day itself can be made up";
  EXPECT_EQ(opening->NoteText(), "");
  EXPECT_TRUE(today->Signin->activeSelf());
  EXPECT_EQ(later->NoteText(), "-300201");
  EXPECT_EQ(lastMonth, nullptr) << "the week of the 12th holds only January";
  ASSERT_TRUE(Tap(page->leftBtn.get()));
  lastMonth = Cell(page, 1231);
  ASSERT_NE(lastMonth, nullptr);
  EXPECT_EQ(lastMonth->NoteText(), "-300200") << "December before the opening";
}

TEST_F(SignInTest, MakeUpSignsGoFreeThenPaidThenNoneAndAreCheckedAgainstDiamonds) {
  // Saturday 2023-11-18; one free and one paid make-up sign; 60 diamonds, a
  // 50-diamond price.
  WinDailyRegistration* page = OpenOn(At(2023, 11, 18), Sign({1101}, 1, 1), 60);
  ASSERT_NE(page, nullptr);
  SignDay* missed = Cell(page, 1112);
  SignDay* other = Cell(page, 1113);
  ASSERT_TRUE(missed && other && missed->Buqian->activeSelf());

  // Free: the box names no price and nothing is tested against currency.
  ASSERT_TRUE(Tap(missed->Buqian.get()));
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(Box()->message(), Text("-300197"));
  ASSERT_TRUE(Tap(Box()->btn_ok->gameObject()));
  ASSERT_TRUE(WaitSent(WelfareScript::kSignIn, 1));
  ASSERT_TRUE(Pump([&] { return missed->Signed->activeSelf(); }));
  EXPECT_EQ(Sent<Pb::RequestSignIn>(WelfareScript::kSignIn)[0].nsignintype(), 2);
  CloseAnswerRewards();

  // Paid: the price in diamonds, checked against the role's diamonds.
  ASSERT_TRUE(Tap(other->Buqian.get()));
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(Box()->message(), Localization::StrFormat("-300198", 50, Text("-300093")));
  Model::User::Me->Diamond = 49;
  ASSERT_TRUE(Tap(Box()->btn_ok->gameObject()));
  Settle();
  EXPECT_EQ(SentCount(WelfareScript::kSignIn), 1u) << "too few diamonds sends nothing";
  ASSERT_NE(Box(), nullptr) << "the diamond shortage prompt";
  EXPECT_EQ(Box()->message(), Text("-400415"));
  WindowManager::Instance()->CloseAllDialog();
  StepFrames(2);
  Model::User::Me->Diamond = 60;
  other->RequestBuqian();
  ASSERT_TRUE(WaitSent(WelfareScript::kSignIn, 2));
  ASSERT_TRUE(Pump([&] { return Welfare().signInData.PayTimes == 0; }));
  CloseAnswerRewards();

  // None left.
  ClearTips();
  SignDay* third = Cell(page, 1114);
  ASSERT_NE(third, nullptr);
  ASSERT_TRUE(Tap(third->Buqian.get()));
  EXPECT_TRUE(HasTip("-300199"));

  // A free make-up on a cell that never showed a price needs no diamonds.
  Welfare().signInData.FreeTimes = 1;
  Model::User::Me->Diamond = 0;
  ASSERT_TRUE(Tap(third->Buqian.get()));
  ASSERT_NE(Box(), nullptr);
  ASSERT_TRUE(Tap(Box()->btn_ok->gameObject()));
  ASSERT_TRUE(WaitSent(WelfareScript::kSignIn, 3));
  ASSERT_TRUE(Pump([&] { return Welfare().signInData.RetroActive.count(1114) > 0; }));
  CloseAnswerRewards();

  // A cell that showed a paid box keeps that price: its free make-up still
  // asks for the diamonds.
  SignDay* priced = Cell(page, 1115);
  ASSERT_TRUE(priced && priced->Buqian->activeSelf());
  Welfare().signInData.FreeTimes = 0;
  Welfare().signInData.PayTimes = 1;
  ASSERT_TRUE(Tap(priced->Buqian.get()));
  WindowManager::Instance()->CloseAllDialog();
  StepFrames(2);
  Welfare().signInData.FreeTimes = 1;
  ASSERT_TRUE(Tap(priced->Buqian.get()));
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(Box()->message(), Text("-300197"));
  ASSERT_TRUE(Tap(Box()->btn_ok->gameObject()));
  Settle();
  EXPECT_EQ(SentCount(WelfareScript::kSignIn), 3u);
  ASSERT_NE(Box(), nullptr) << "the diamond shortage prompt";
  EXPECT_EQ(Box()->message(), Text("-400415"));
  WindowManager::Instance()->CloseAllDialog();
  StepFrames(2);

  // A price of currency kind 1 names that currency and is still checked
  // against diamonds.
  auto constant = Config::ActivityConstant::ActivityConstantDic.Find(1);
  ASSERT_TRUE(constant && *constant);
  (*constant)->sign_consume = Config::Array<int32_t>({1, 500});
  Model::User::Me->Gold = 1000;
  Model::User::Me->Diamond = 400;
  Welfare().signInData.FreeTimes = 0;
  ASSERT_TRUE(Tap(priced->Buqian.get()));
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(Box()->message(), Localization::StrFormat("-300198", 500, Text("-300092")));
  ASSERT_TRUE(Tap(Box()->btn_ok->gameObject()));
  Settle();
  EXPECT_EQ(SentCount(WelfareScript::kSignIn), 3u);
  ASSERT_NE(Box(), nullptr) << "the diamond shortage prompt";
  EXPECT_EQ(Box()->message(), Text("-400415"));
}

TEST_F(SignInTest, SignedDayBoxesAndTheBar) {
  // Ten days signed (one of them false and one late), the 3-day box taken.
  WinDailyRegistration* page = OpenOn(kSandboxNow, WelfareScript::SandboxRecord().signindata());
  ASSERT_NE(page, nullptr);
  CheckRedPoints();
  ASSERT_GE(page->totalSignRewards.size(), 2u);
  TotalSignReward* taken = page->totalSignRewards[0].get();
  TotalSignReward* ready = page->totalSignRewards[1].get();
  TotalSignReward* locked = page->totalSignRewards[2].get();
  EXPECT_TRUE(taken->Open->activeSelf());
  EXPECT_FALSE(ready->Open->activeSelf());
  EXPECT_TRUE(ready->Shaking());
  EXPECT_TRUE(Active(ready->gameObject(), "Off/RedPoint"));
  EXPECT_FALSE(locked->Shaking());
  EXPECT_EQ(page->registration->GetComponent<engine::Text>()->text(), Localization::StrFormat("-300206", 10));
  ClearTips();
  ASSERT_TRUE(Tap(taken->gameObject()));
  EXPECT_TRUE(HasTip(TotalSignReward::kTakenTip));
  ASSERT_TRUE(Tap(ready->gameObject()));
  ASSERT_TRUE(WaitSent(WelfareScript::kSignIn, 1));
  CloseAnswerRewards();
  ASSERT_TRUE(Pump([&] { return ready->Open->activeSelf(); }));
  EXPECT_FALSE(ready->Shaking());
  EXPECT_EQ(Sent<Pb::RequestSignIn>(WelfareScript::kSignIn)[0].nsigninday(), 1107);

  // November: 10 of 30 days.
  auto* bar = page->registProcessBar->GetComponent<engine::Slider>();
  EXPECT_NEAR(bar->value(), 10.0 / 30.0, 1e-4);
  // February divides by its 29 rows, in a common year too.
  now_ = At(2023, 2, 10);
  page->UpdateDisplay();
  EXPECT_NEAR(bar->value(), 10.0 / 29.0, 1e-4);
  now_ = At(2024, 2, 10);
  page->UpdateDisplay();
  EXPECT_NEAR(bar->value(), 10.0 / 29.0, 1e-4);
}

// The kinds decide the sounds: the sign-in page's paging buttons, its day
// cells' buttons and its cumulative boxes carry no click kind, so none of
// them makes a click sound of its own.
TEST_F(SignInTest, ThePagesControlsCarryNoClickKind) {
  WinDailyRegistration* page = OpenOn(kSandboxNow, WelfareScript::SandboxRecord().signindata());
  ASSERT_NE(page, nullptr);
  ASSERT_FALSE(page->signDays.empty());
  ASSERT_FALSE(page->totalSignRewards.empty());
  SignDay* day = page->signDays[0].get();
  const std::vector<engine::SceneObject*> controls = {page->leftBtn.get(), page->rightBtn.get(),
                                                      day->Buqian.get(),   day->Signin.get(),
                                                      day->Bord.get(),     page->totalSignRewards[0]->gameObject()};
  for (size_t i = 0; i < controls.size(); ++i)
    EXPECT_EQ(engine::testing::ClickKinds(controls[i]),
              std::vector<UIPointerEventTrigger::UIType>{UIPointerEventTrigger::UIType::Other})
        << "control " << i;
}

}  // namespace
}  // namespace welfaretest
