/*
 * Runs the sign-in page: it works out which seven days to show, hands each day cell its table row
 * and turns taps into sign-in requests. Control begins in the page's Start, which adds the cell
 * and box components, fills the week around the server's today and gives the boxes their threshold
 * rows. Cells and boxes send requests through the controller and do not change the model
 * themselves. The answer comes back as a message, on which they redraw from the shared welfare
 * model. A cell needs a row from ReUseCell before it can show or sign a day.
 */
#include "activity/welfare/WinDailyRegistration.h"

#include <vector>

#include "activity/welfare/WelfareParts.h"
#include "engine/core/SceneObject.h"
#include "engine/system/DateTime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "model/User.h"
#include "model/Welfare.h"
#include "net/GlobalEvent.h"
#include "protocol/activity/NDCWelfare.h"
#include "protocol/activity/welfare.pb.h"
#include "qz/Format.h"
#include "qz/Tools.h"
#include "tables/ItemTables.h"
#include "tables/RewardTables.h"
#include "tables/TableHooks.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "ui/windows/TemplateParts.h"

namespace {

constexpr float kSignTipSeconds = 5;
constexpr int32_t kSignConstantRow = 1;
constexpr int32_t kDaysInWeek = 7;

// Every date decision on the page goes through this server date, so the week shown, today's cell
// and late signing do not follow the device's clock.
engine::DateTime SignToday() { return Config::TableHooks::ServerDateTime(); }

Config::Rows<Config::ActivitySign> SignRows(int32_t month) { return Config::ActivitySign::GetActivitySignByMonth(month); }

std::string SignText(const char* id) { return Localization::GetString(id).value_or(""); }

engine::Image* SignImage(engine::SceneObject* node) { return node ? node->GetComponent<engine::Image>() : nullptr; }

}  // namespace

// --- the calendar's months ---

namespace signin {

int32_t MonthSize(int32_t month, int32_t year) {
  // The table holds 29 rows for February whatever the year, so its row count cannot serve as that
  // month's length.
  if (month == 2) return engine::DateTime::IsLeapYear(year) ? 29 : 28;
  return static_cast<int32_t>(SignRows(month).size());
}

int32_t PreviousMonth(int32_t month) { return month == 1 ? 12 : month - 1; }
int32_t NextMonth(int32_t month) { return month == 12 ? 1 : month + 1; }

int32_t PreviousMonthSize(int32_t month, int32_t year) { return MonthSize(PreviousMonth(month), year); }

// The page's bar and the box thresholds both use this sum, so a late day counts as much as one
// signed in time.
int32_t SignedDays() {
  const Model::Welfare* welfare = welfareparts::Welfare();
  if (!welfare) return 0;
  return static_cast<int32_t>(welfare->signInData.SignIndays.size() + welfare->signInData.RetroActive.size());
}

}  // namespace signin

// --- WinDailyRegistration ---

WinDailyRegistration::WinDailyRegistration() {
  // Receive names the handler; Start enters the page's node with the controller for the same
  // message, and OnDestroy takes it out again.
  Receive(NDCWelfare::kRecWeFareSignIn, &WinDailyRegistration::RecWeFareSignIn);
}

void WinDailyRegistration::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  registrationbg = templateparts::NodeRef(root, "bg/Registrationbg");
  registration = templateparts::NodeRef(root, "bg/Image/Registration");
  retroactive = templateparts::NodeRef(root, "bg/Image/Retroactive");
  dayList = templateparts::NodeRef(registrationbg.get(), "Top/DayList");
  calendarContent = templateparts::NodeRef(dayList.get(), "Calendar/ViewPort/Content");
  leftBtn = templateparts::NodeRef(dayList.get(), "Left");
  rightBtn = templateparts::NodeRef(dayList.get(), "Right");
  dayItem = templateparts::NodeRef(calendarContent.get(), "1");
  registedDays = templateparts::NodeRef(registrationbg.get(), "Bottom/Days");
  registProcessBar = templateparts::NodeRef(registrationbg.get(), "Bottom/Award/ProcessBar");
  awardList = templateparts::NodeRef(registrationbg.get(), "Bottom/Award/AwardList");
  // Child order is weekday order, because AdapterCell addresses cells by weekday. The runner is
  // set before the first ReUseCell, as that call already starts the picture loads.
  for (int i = 0; calendarContent && i < calendarContent->childCount(); ++i) {
    auto* cell = calendarContent->GetChild(i)->AddComponent<SignDay>();
    cell->runner = engine::Ref<engine::Component>(this);
    signDays.emplace_back(cell);
  }
  for (int i = 0; awardList && i < awardList->childCount(); ++i)
    totalSignRewards.emplace_back(awardList->GetChild(i)->AddComponent<TotalSignReward>());
  welfareparts::OnTap(
      this, leftBtn.get(), [this] { OnLeftBtn(); }, UIType::Other);
  welfareparts::OnTap(
      this, rightBtn.get(), [this] { OnRightBtn(); }, UIType::Other);
  const engine::DateTime today = SignToday();
  // Has to come after the cells are collected, or there would be no cell to fill.
  AdapterCell(today.Day(), static_cast<int32_t>(today.GetDayOfWeek()), today.Month());
  UpdatePanle();
  if (NDCWelfare* controller = welfareparts::Controller()) controller->AddView(NDCWelfare::kRecWeFareSignIn, root);
}

void WinDailyRegistration::OnDestroy() {
  if (NDCWelfare* controller = welfareparts::Controller()) controller->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// Boxes and threshold rows are paired by position, and a box beyond the last threshold gets null,
// so it draws and requests nothing. A box reads its row in its own Start to set up its red point
// and pictures, so the row must be in place by then.
void WinDailyRegistration::UpdatePanle() {
  UpdateDisplay();
  const auto thresholds = Config::ActivitySign::GetActivitySignsWithRewardByMonth(SignToday().Month());
  for (size_t i = 0; i < totalSignRewards.size(); ++i)
    if (TotalSignReward* cell = totalSignRewards[i].get())
      cell->activitySign = i < thresholds.size() ? thresholds[i] : nullptr;
}

void WinDailyRegistration::UpdateDisplay() {
  const Model::Welfare* welfare = welfareparts::Welfare();
  const int32_t n = signin::SignedDays();
  const int32_t lateLeft = welfare ? welfare->signInData.FreeTimes + welfare->signInData.PayTimes : 0;
  welfareparts::SetLabel(registration.get(), Localization::StrFormat("-300206", n));
  welfareparts::SetLabel(retroactive.get(), Localization::StrFormat("-300207", lateLeft));
  welfareparts::SetLabel(registedDays.get(), Localization::StrFormat("-300208", n));
  // The bar divides by the month's rows: February always has 29.
  const int32_t days = static_cast<int32_t>(SignRows(SignToday().Month()).size());
  // With 12 signed days in a month of 30 rows the bar stands at 0.4. A month without rows gives 0
  // instead of a division by zero.
  if (auto* bar = registProcessBar ? registProcessBar->GetComponent<engine::Slider>() : nullptr)
    bar->SetValue(days > 0 ? static_cast<float>(n) / static_cast<float>(days) : 0.0f);
}

// The cell index is the weekday, and `day` sits in cell `week`. Days borrowed from one
// neighbouring month are placed first, then the days from `day` back to Sunday, then those after
// it up to Saturday.
void WinDailyRegistration::AdapterCell(int32_t day, int32_t week, int32_t month) {
  const int32_t year = SignToday().Year();
  const auto rows = SignRows(month);
  // Bounds each index into rows by both the calendar and the table; in a common year it cuts
  // February's 29 rows to 28.
  const int32_t size = std::min<int32_t>(signin::MonthSize(month, year), static_cast<int32_t>(rows.size()));
  const int32_t cells = static_cast<int32_t>(signDays.size());
  auto put = [&](int32_t cell, const Config::Ptr<Config::ActivitySign>& row) {
    if (cell < 0 || cell >= cells) return;
    if (SignDay* target = signDays[static_cast<size_t>(cell)].get()) target->ReUseCell(row);
  };
  // The week starts in the previous month. Day 2 on a Thursday (week 4) gives lead = 4 + 1 - 2 =
  // 3, so cells 0 to 2 take that month's last three days: with 31 days these are indexes 28 to 30,
  // the 29th to the 31st.
  if (day <= week) {
    const int32_t lead = week + 1 - day;
    const auto previous = SignRows(signin::PreviousMonth(month));
    const int32_t previousSize =
        std::min<int32_t>(signin::MonthSize(signin::PreviousMonth(month), year), static_cast<int32_t>(previous.size()));
    for (int32_t i = 0; i < lead; ++i) {
      const int32_t index = previousSize - lead + i;
      if (index >= 0 && index < previousSize) put(i, previous[static_cast<size_t>(index)]);
    }
  } else if (size - day < 6 - week) {
    // The week ends in the next month. Day 29 of 30 on a Monday (week 1) gives tail = 29 - 1 - 30
    // + 6 = 4, so cells 3 to 6 take the next month's first four days.
    const int32_t tail = day - week - size + 6;
    const auto next = SignRows(signin::NextMonth(month));
    for (int32_t i = 0; i < tail; ++i)
      if (static_cast<size_t>(i) < next.size()) put(kDaysInWeek - tail + i, next[static_cast<size_t>(i)]);
  }
  // Row indexes are one below the day number, so `day` itself is at day - 1. This loop stops at
  // Sunday or the 1st, whichever comes first; the next one starts with the following day, at index
  // `day`.
  for (int32_t cell = week, index = day - 1; cell >= 0 && index >= 0; --cell, --index)
    if (index < size) put(cell, rows[static_cast<size_t>(index)]);
  for (int32_t cell = week + 1, index = day; cell < kDaysInWeek && index < size; ++cell, ++index)
    if (index >= 0) put(cell, rows[static_cast<size_t>(index)]);
}

void WinDailyRegistration::OnRightBtn() {
  const engine::DateTime today = SignToday();
  const int32_t D = today.Day(), W = static_cast<int32_t>(today.GetDayOfWeek()), M = today.Month();
  const int32_t size = signin::MonthSize(M, today.Year());
  // The left side is the day number of the next week's Sunday. With today the 18th, a Wednesday (W
  // = 3), in a month of 30 days, the first turn gives 22 and the second 29; the third gives 36, so
  // the tip appears and WeekIndex stays at 2.
  if (D + 7 * (WeekIndex + 1) - W > size) {
    welfareparts::Tip(kEndOfCalendar, kSignTipSeconds);
    return;
  }
  ++WeekIndex;
  // Tells how far today's weekday in the new week lies past the month's end. In the same example
  // the second turn gives 18 + 14 - 30 = 2, so the week is built around the next month's 2nd, and
  // AdapterCell puts this month's 29th and 30th in front.
  const int32_t a = D + 7 * WeekIndex - size;
  if (a <= 0)
    AdapterCell(D + 7 * WeekIndex, W, M);
  else
    AdapterCell(a, W, signin::NextMonth(M));
}

void WinDailyRegistration::OnLeftBtn() {
  const engine::DateTime today = SignToday();
  const int32_t D = today.Day(), W = static_cast<int32_t>(today.GetDayOfWeek()), M = today.Month();
  // Stops when the earlier week's Saturday would fall before day 0, the previous month's last day.
  // With today the 10th, a Tuesday (W = 2), two turns pass, since 3 and -4 are not below -4; the
  // third gives -11 and shows the tip.
  if (D + 7 * (WeekIndex - 1) < W - 6) {
    welfareparts::Tip(kEndOfCalendar, kSignTipSeconds);
    return;
  }
  --WeekIndex;
  // A value below 1 lies in the previous month, whose length is then added: -4 with a month of 31
  // days becomes the 27th.
  const int32_t a = D + 7 * WeekIndex;
  if (a >= 1)
    AdapterCell(a, W, M);
  else
    AdapterCell(a + signin::PreviousMonthSize(M, today.Year()), W, signin::PreviousMonth(M));
}

// The day cells receive the same message and redraw themselves, so only the page's own labels and
// bar are refreshed and the shown week stays.
void WinDailyRegistration::RecWeFareSignIn(const std::shared_ptr<Pb::ResponseSignData>&) { UpdateDisplay(); }

std::vector<int32_t> WinDailyRegistration::ShownIds() const {
  std::vector<int32_t> ids;
  for (const auto& cell : signDays) ids.push_back(cell && cell->activity ? cell->activity->sign_id : 0);
  return ids;
}

// --- SignDay ---

SignDay::SignDay() { Receive(NDCWelfare::kRecWeFareSignIn, &SignDay::RecWeFareSignIn); }

// Runs once, from the first ReUseCell rather than from a Start, because the row is drawn right
// after it and needs the nodes. IsInitialize keeps later week turns from wiring the taps and the
// controller entry again.
void SignDay::Initialize() {
  IsInitialize = true;
  engine::SceneObject* root = gameObject();
  mMask = templateparts::NodeRef(root, "Mask");
  Bord = templateparts::NodeRef(root, "Bord");
  DayValue = templateparts::NodeRef(Bord.get(), "Image/Text");
  IconBox = templateparts::NodeRef(Bord.get(), "Icon");
  Count = templateparts::NodeRef(Bord.get(), "Icon/Count");
  Icon = templateparts::NodeRef(Bord.get(), "Icon/Unknown");
  Buqian = templateparts::NodeRef(Bord.get(), "Buqian");
  Signin = templateparts::NodeRef(Bord.get(), "Signin");
  Signed = templateparts::NodeRef(Bord.get(), "Signed");
  NotSign = templateparts::NodeRef(Bord.get(), "NotSign");
  welfareparts::OnTap(
      this, Buqian.get(), [this] { OnBuqian(); }, UIType::Other);
  welfareparts::OnTap(
      this, Signin.get(), [this] { OnSignin(); }, UIType::Other);
  welfareparts::OnTap(
      this, Bord.get(), [this] { OnRewardInfo(); }, UIType::Other);
  if (NDCWelfare* controller = welfareparts::Controller()) controller->AddView(NDCWelfare::kRecWeFareSignIn, root);
}

void SignDay::OnDestroy() {
  if (NDCWelfare* controller = welfareparts::Controller()) controller->RemoveView(gameObject());
  MainWin::OnDestroy();
}

void SignDay::ReUseCell(Config::Ptr<Config::ActivitySign> row) {
  if (!IsInitialize) Initialize();
  activity = std::move(row);
  UpdatePanel();
}

void SignDay::UpdatePanel() {
  if (!activity) return;
  welfareparts::SetLabel(DayValue.get(), Qz::Format("{0}.{1}", activity->sign_month, activity->sign_day));
  // Keeps the row's entries as they stand, as kind, id and amount, without expanding nested
  // rewards. The cell shows only the first entry.
  reward.clear();
  if (const auto row = Config::Game_Reward::GetGameReward(activity->reward_id))
    for (const auto& entry : row->props_id) reward.emplace_back(entry.begin(), entry.end());
  if (!reward.empty() && reward[0].size() >= 3) welfareparts::SetLabel(Count.get(), Qz::Format("{0}", reward[0][2]));
  // Comes before the checks below, so a cell whose first entry has no picture to show still gets
  // its sign state.
  UpdateDisplay();
  if (reward.empty() || reward[0].size() < 3 || reward[0][0] == welfareparts::kNestedRewardKind) return;
  const auto prop = Config::PropData::GetItem(reward[0][1]);
  if (!prop) return;
  type = prop->prop_type;
  engine::Component* host = runner ? runner.get() : this;
  ChangeSpriteAsync("prop_icon", std::to_string(reward[0][1]), SignImage(Icon.get()), host, false, false);
  ChangeSpriteAsync("prop_quality", "p_" + std::to_string(prop->prop_quality), SignImage(IconBox.get()), host, false,
                    false);
}

std::string SignDay::NoteText() const { return NotSign && NotSign->activeSelf() ? note_ : std::string(); }

// The first matching state wins: signed, another month, today, later this month, earlier this
// month. Signed is tested first, as a signed day of a neighbouring month would otherwise get the
// mask. Each outcome sets the mask, both buttons, the signed mark and the note, because the cell
// is reused and would keep what its last day showed.
void SignDay::UpdateDisplay() {
  if (!activity) return;
  const Model::Welfare* welfare = welfareparts::Welfare();
  const engine::DateTime today = SignToday();
  const engine::DateTime opening = Qz::Tools::TimeFromUnixstamp(
      Config::TableHooks::openServerTime ? Config::TableHooks::openServerTime() : 0);
  auto note = [this](const char* id) {
    note_ = id ? id : "";
    templateparts::Show(NotSign, id != nullptr);
    if (id && NotSign) welfareparts::SetLabel(NotSign->Find("Text"), SignText(id));
  };
  const int32_t id = activity->sign_id;
  const bool signedDay =
      welfare && (welfare->signInData.SignIndays.count(id) > 0 || welfare->signInData.RetroActive.count(id) > 0);
  if (signedDay) {
    templateparts::Show(Signed, true);
    templateparts::Show(Buqian, false);
    templateparts::Show(Signin, false);
    note(nullptr);
    templateparts::Show(mMask, false);
    return;
  }
  const int32_t month = today.Month(), rowMonth = activity->sign_month;
  if (rowMonth != month) {
    templateparts::Show(mMask, true);
    templateparts::Show(Buqian, false);
    templateparts::Show(Signin, false);
    templateparts::Show(Signed, false);
    // A plain comparison fails across the turn of the year: in January only a December row lies
    // behind, and in December a January row lies ahead although 1 < 12.
    const bool previous = month == 1 ? rowMonth == 12 : month == 12 ? rowMonth == 11 : rowMonth < month;
    if (!previous) {
      note("-300203");
      return;
    }
    // A December row seen in January belongs to last year. If building the date throws
    // out_of_range, beforeOpening stays false and the day gets the note "-300202".
    const int32_t year = month == 1 && rowMonth == 12 ? today.Year() - 1 : today.Year();
    bool beforeOpening = false;
    try {
      beforeOpening = engine::DateTime(year, rowMonth, activity->sign_day) < opening;
    } catch (const std::out_of_range&) {
    }
    note(beforeOpening ? "-300200" : "-300202");
    return;
  }
  const int32_t day = today.Day();
  if (activity->sign_day == day) {
    templateparts::Show(mMask, false);
    templateparts::Show(Signin, true);
    templateparts::Show(Buqian, false);
    templateparts::Show(Signed, false);
    note(nullptr);
    return;
  }
  if (activity->sign_day > day) {
    templateparts::Show(mMask, false);
    templateparts::Show(Buqian, false);
    templateparts::Show(Signin, false);
    templateparts::Show(Signed, false);
    note("-300201");
    return;
  }
  // With the opening on the 10th of this month, a missed 10th still offers the late-sign button,
  // while the 9th falls through to the mask and "-300200". When the opening month is another one,
  // all earlier days of this month pass.
  if (opening.Month() != month || activity->sign_day >= opening.Day()) {
    templateparts::Show(mMask, false);
    templateparts::Show(Buqian, true);
    templateparts::Show(Signin, false);
    templateparts::Show(Signed, false);
    note(nullptr);
    return;
  }
  templateparts::Show(mMask, true);
  templateparts::Show(Buqian, false);
  templateparts::Show(Signin, false);
  templateparts::Show(Signed, false);
  note("-300200");
}

void SignDay::OnSignin() {
  if (!activity) return;
  Pb::RequestSignIn request;
  // Type 1 signs today, type 2 signs a missed day and type 3 takes a signed-day box. The day field
  // carries the row's sign_id, not the day of the month.
  request.set_nsignintype(1);
  request.set_nsigninday(activity->sign_id);
  if (NDCWelfare* controller = welfareparts::Controller()) controller->SendSignIn(request);
}

void SignDay::OnBuqian() {
  const Model::Welfare* welfare = welfareparts::Welfare();
  WindowManager* manager = WindowManager::Instance().get();
  if (!welfare || !activity || !manager) return;
  // The cell may be gone by the time the message box is confirmed, so the callback holds a Ref and
  // tests it before the call.
  const engine::Ref<SignDay> self(this);
  if (welfare->signInData.FreeTimes > 0) {
    MessageBox* box = manager->ShowMessageBox(SignText("-300196"), Localization::StrFormat("-300197"),
                                              MessageBox::ButtonType::MB_OKCANCEL);
    if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([self] {
                                     if (self) self->RequestBuqian();
                                   }));
    return;
  }
  if (welfare->signInData.PayTimes < 1) {
    welfareparts::Tip("-300199", kSignTipSeconds);
    return;
  }
  const Config::Ptr<Config::ActivityConstant>* constant =
      Config::ActivityConstant::ActivityConstantDic.Find(kSignConstantRow);
  // The price is a pair of currency kind and amount. Without the row or with a shorter list no box
  // appears, so a paid late sign is never offered without a price.
  if (!constant || !*constant || (*constant)->sign_consume.size() < 2) return;
  const int32_t kind = (*constant)->sign_consume[0];
  const int32_t amount = (*constant)->sign_consume[1];
  const std::string name = SignText(kind == 1 ? "-300092" : "-300093");
  // Stored before the box can be confirmed, because RequestBuqian compares the player's Diamond
  // with this value and does not read the table again.
  _need = amount;
  MessageBox* box = manager->ShowMessageBox(SignText("-300196"), Localization::StrFormat("-300198", amount, name),
                                            MessageBox::ButtonType::MB_OKCANCEL);
  if (box) box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback([self] {
                                   if (self) self->RequestBuqian();
                                 }));
}

void SignDay::RequestBuqian() {
  const Model::User* me = welfareparts::Me();
  if (!me || !activity) return;
  // The last paid confirmation this cell showed set the price; a free one
  // leaves it as it was.
  if (me->Diamond < _need) {
    if (WindowManager* manager = WindowManager::Instance().get()) manager->DiamondShortageJumpRecharge();
    return;
  }
  Pb::RequestSignIn request;
  request.set_nsignintype(2);
  request.set_nsigninday(activity->sign_id);
  if (NDCWelfare* controller = welfareparts::Controller()) controller->SendSignIn(request);
}

void SignDay::OnRewardInfo() {
  if (reward.empty() || reward[0].size() < 2) return;
  if (WindowManager* manager = WindowManager::Instance().get())
    if (auto info = manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, "WinGetWay")) {
      info->SetParam(std::vector<int32_t>{reward[0][1]}).SetShowCoverBack(true);
      info->Open();
    }
}

void SignDay::RecWeFareSignIn(const std::shared_ptr<Pb::ResponseSignData>&) { UpdateDisplay(); }

// --- TotalSignReward ---

TotalSignReward::TotalSignReward() {
  Receive(NDCWelfare::kRecTotalSignInReward, &TotalSignReward::RecTotalSignInReward);
}

void TotalSignReward::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  Desc = engine::Ref<engine::SceneObject>(root->Find("Text"));
  Image = engine::Ref<engine::SceneObject>(root->Find("Image"));
  Open = engine::Ref<engine::SceneObject>(root->Find("Open"));
  Off = engine::Ref<engine::SceneObject>(root->Find("Off"));
  welfareparts::OnTap(
      this, root, [this] { OnDetail(); }, UIType::Other);
  if (NDCWelfare* controller = welfareparts::Controller()) controller->AddView(NDCWelfare::kRecTotalSignInReward, root);
  // Without a row the box has its tap and message wired but no text, red point or pictures.
  // UpdatePanel does not make up for the last two if a row arrives later.
  if (!activitySign) return;
  if (engine::SceneObject* off = Off.get()) {
    // The id is captured by value, so the red-point check does not reach back into this box. The
    // update call after registration sets the point at once instead of at the next event.
    const int32_t id = activitySign->sign_id;
    auto* listener = off->AddComponent<RPP::RPPListener>();
    listener->RegRPPEvents({GlobalEvent_Type::福利_签到_奖励}, [id] { return Model::Welfare::IsSignRewardCanTake(id); });
    listener->OnUpdateEvent();
  }
  UpdatePanel();
  ShowBoxIcon();
}

void TotalSignReward::OnDestroy() {
  // The shake loops without end on the Off node, so it is stopped before the box goes away.
  StopShake();
  if (NDCWelfare* controller = welfareparts::Controller()) controller->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// shaking_ records whether shake_ holds a running tween, so a call while nothing shakes does
// nothing.
void TotalSignReward::StopShake() {
  if (shaking_) shake_.Kill();
  shaking_ = false;
}

// Below the threshold Open is hidden; once the reward is taken Open shows and the shake ends; in
// between Open stays hidden and the box shakes. Reaching the threshold is enough: 7 signed days
// unlock a box whose sign_day is 7.
void TotalSignReward::UpdatePanel() {
  if (!activitySign) return;
  welfareparts::SetLabel(Desc.get(), Localization::StrFormat("-300204", activitySign->sign_day));
  const Model::Welfare* welfare = welfareparts::Welfare();
  if (signin::SignedDays() < activitySign->sign_day) {
    templateparts::Show(Open, false);
    return;
  }
  if (welfare && welfare->signInData.TotalSignInReward.count(activitySign->sign_id) > 0) {
    templateparts::Show(Open, true);
    StopShake();
    return;
  }
  templateparts::Show(Open, false);
  // A redraw while the box already shakes must not start a second tween, or shake_ would lose its
  // hold on the first and StopShake could not end it.
  if (shaking_ || !Off) return;
  shake_ = engine::DOShakePosition(Off.get(), 3, engine::Vector3{15, 0, 0}, 10, 90, false, true).SetLoops(-1);
  shaking_ = true;
}

void TotalSignReward::ShowBoxIcon() {
  if (!activitySign) return;
  const auto item = welfareparts::FirstRealItem(activitySign->total_reward);
  if (!item) return;
  const auto prop = Config::PropData::GetItem((*item)[1]);
  if (!prop) return;
  ChangeSpriteAsync("prop_quality", "p_" + std::to_string(prop->prop_quality), SignImage(Off.get()));
  // The picture name comes from the prop row's prop_icon, whereas a day cell builds it from the
  // item id.
  ChangeSpriteAsync("prop_icon", prop->prop_icon, SignImage(Off ? Off->Find("Icon") : nullptr));
}

// Repeats UpdatePanel's two tests at the moment of the tap instead of relying on what is drawn.
// Short of the threshold it opens a preview of the reward, a taken reward gives a tip, and
// otherwise the claim is sent.
void TotalSignReward::OnDetail() {
  if (!activitySign) return;
  const Model::Welfare* welfare = welfareparts::Welfare();
  if (signin::SignedDays() < activitySign->sign_day) {
    if (WindowManager* manager = WindowManager::Instance().get())
      if (auto info = manager->CreateWindow(BundlePath::explore_ui, MainWinFile::BaoxiangDetail, "WinRewardDetail")) {
        info->SetParam(Config::Game_Reward::GetGameReward(activitySign->total_reward)).SetShowCoverBack(true);
        info->Open();
      }
    return;
  }
  if (welfare && welfare->signInData.TotalSignInReward.count(activitySign->sign_id) > 0) {
    welfareparts::Tip(kTakenTip, kSignTipSeconds);
    return;
  }
  Pb::RequestSignIn request;
  request.set_nsignintype(3);
  request.set_nsigninday(activitySign->sign_id);
  if (NDCWelfare* controller = welfareparts::Controller()) controller->SendSignIn(request);
}

void TotalSignReward::RecTotalSignInReward(const std::shared_ptr<Pb::ResponseSignData>&) { UpdatePanel(); }
