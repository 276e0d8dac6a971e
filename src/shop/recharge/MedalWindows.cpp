/*
 * Sells the three security medals through a purchase window and a confirmation tip, with free
 * functions both share for mapping medals, ordering and wording the tip. The medal id 1..3 is the
 * common key: button number, table key and text index, turned into a recharge type for an order or
 * for the tip's parameter. A tap in WinBuyMedal leads either straight to SendTestBuySecurityMedal
 * or to WinBuyTip, which takes the type in OnInit, reads the held medal in Start and orders in
 * Confirm. Both windows leave by sliding out while MedalCloseHalfWay does the actual Close.
 */
#include "shop/recharge/MedalWindows.h"

#include "actors/HomeWindow.h"
#include "boot/sdk/SDKHooks.h"
#include "engine/core/AnyParam.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "model/TaskStates.h"
#include "model/User.h"
#include "protocol/activity/PaymentOrder.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "shop/recharge/RechargeParts.h"
#include "tables/ConstantTables.h"
#include "tables/TaskRingTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using rechargeparts::Child;
using rechargeparts::NodeRef;
using rechargeparts::SetLabel;
using rechargeparts::Show;
using Kind = Config::GameRecharge::RechargeType;

// Length of every slide here, in and out. The 0.5 s wait in MedalCloseHalfWay is half of it, so
// the two values belong together.
constexpr float kMedalSlideSeconds = 1;

// Closes the window 0.5 s into its 1 s slide out. The window may go by another way during the
// wait, so the Ref is asked again afterwards and an empty one ends the routine quietly.
engine::Routine MedalCloseHalfWay(engine::Ref<MainWin> win) {
  co_await engine::WaitForSeconds(0.5f);
  if (MainWin* open = win.get()) open->Close();
}

int32_t MedalNumber(int32_t medal) {
  const auto row = Config::TaskSecurityVip::GetTaskSecurity(medal);
  return row ? row->Number : 0;
}

}  // namespace

namespace medalwindows {

// Counts of 0 are skipped: with {1: 0, 2: 3} the result is (2, 3). Any further medals held are
// ignored, and a player whose medal data has not arrived reads as holding none.
std::pair<int32_t, int32_t> HeldMedal() {
  const Model::User* me = Model::User::Me.get();
  if (!me || !me->m_TaskSecurityStateData) return {0, 0};
  for (const auto& [id, count] : me->m_TaskSecurityStateData->MedalCountDic)
    if (count >= 1) return {id, count};
  return {0, 0};
}

int32_t MedalOfType(int32_t type) {
  switch (type) {
    case Kind::青铜勋章: return 1;
    case Kind::白银勋章: return 2;
    case Kind::黄金勋章: return 3;
    default: return 0;
  }
}

int32_t TypeOfMedal(int32_t medal) {
  switch (medal) {
    case 1: return Kind::青铜勋章;
    case 2: return Kind::白银勋章;
    case 3: return Kind::黄金勋章;
    default: return 0;
  }
}

// The runner is handed on to PlayReChargeOrder, so the caller decides which component carries the
// order's routine.
void SendTestBuySecurityMedal(PaymentOrder& order, int32_t type, engine::Component* runner) {
  const auto row = rechargeparts::FirstRow(type);
  if (!row) {
    Qz::Logger::LogError(Qz::Format("GameRecharge配表没有这个充值类型：{0}", type));
    return;
  }
  order.PlayReChargeOrder(*row, runner);
}

std::string TipText(int32_t heldMedal, int32_t heldCount, int32_t type) {
  // With nothing held the bronze wording is reused, filled with the count and the bronze amount.
  if (heldMedal == 0) return Localization::StrFormat("-100691", heldCount, MedalNumber(1));
  // Keeps the index heldMedal - 1 inside the three-entry text arrays below.
  if (heldMedal < 1 || heldMedal > 3) return {};
  // The medals held turn into diamonds at the table's rate, in whole
  // 32-bit steps as the server counts them.
  const auto constants = Config::GameConstant::GetItemDefault();
  const auto held = Config::TaskSecurityVip::GetTaskSecurity(heldMedal);
  // Stays 0 when a table row is missing or Number is 0, which also keeps the division from
  // dividing by zero. The product is taken unsigned because signed overflow is undefined. With a
  // rate of 10, a price of 30, 2 medals and a Number of 60: 10 * 30 * 2 = 600, and 600 / 60 = 10;
  // a remainder is dropped.
  int32_t conversion = 0;
  if (constants && held && held->Number != 0)
    conversion = static_cast<int32_t>(static_cast<uint32_t>(constants->RMB_Diamonds) *
                                      static_cast<uint32_t>(held->Price) * static_cast<uint32_t>(heldCount)) /
                 held->Number;
  static constexpr const char* kSame[] = {"-100691", "-100693", "-100695"};
  static constexpr const char* kOther[] = {"-100692", "-100694", "-100696"};
  const size_t i = static_cast<size_t>(heldMedal - 1);
  // Buying the kind already held tells the medal's amount; buying another kind tells the
  // conversion instead. Holding silver (2) gives i = 1, so "-100693" for silver and "-100694" for
  // bronze or gold.
  if (MedalOfType(type) == heldMedal) return Localization::StrFormat(kSame[i], heldCount, MedalNumber(heldMedal));
  return Localization::StrFormat(kOther[i], heldCount, conversion);
}

void Register() {
  rechargeparts::RegisterOnce<WinBuyMedal>(WinBuyMedal::kClassName);
  rechargeparts::RegisterOnce<WinBuyTip>(WinBuyTip::kClassName);
}

}  // namespace medalwindows

// --- WinBuyMedal ---

WinBuyMedal::WinBuyMedal() : waitPayCreate(std::make_unique<PaymentOrder>(PaymentOrder::Style::Window)) {}
// A copy gets a payment order of its own, since a unique_ptr can't be shared, and starts with
// empty node references and no held medal.
WinBuyMedal::WinBuyMedal(const WinBuyMedal& other)
    : MainWin(other), waitPayCreate(std::make_unique<PaymentOrder>(PaymentOrder::Style::Window)) {}
// Defined here because the header only forward-declares PaymentOrder, and deleting the
// unique_ptr's object needs the full type.
WinBuyMedal::~WinBuyMedal() = default;

void WinBuyMedal::Awake() {
  MainWin::Awake();
  bgRect = NodeRef(gameObject(), "bg");
  if (bgRect) DoMoveUI({0, -kSlide}, bgRect.get(), true, kMedalSlideSeconds);
}

void WinBuyMedal::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  if (auto* image = root->GetComponent<engine::Image>()) SetCaptureScreenBg(image);
  exitBtn = NodeRef(root, "bg/top/exitBtn");
  bronzeTran = NodeRef(root, "bg/mid/bronzeTran");
  silverTran = NodeRef(root, "bg/mid/silverTran");
  GoldTran = NodeRef(root, "bg/mid/GoldTran");
  bronzeBtn = NodeRef(bronzeTran.get(), "bronzeBtn");
  silverBtn = NodeRef(silverTran.get(), "silverBtn");
  GoldBtn = NodeRef(GoldTran.get(), "GoldBtn");
  // Read once per window, so ClickBtn goes by what was held when Start ran.
  haveMedalType = medalwindows::HeldMedal().first;
  // The order must match Btn_type: the loop casts the array index straight to the enum.
  const engine::Ref<engine::SceneObject> buttons[] = {exitBtn, bronzeBtn, silverBtn, GoldBtn};
  for (int i = 0; i < static_cast<int>(Btn_type::COUNT); ++i)
    rechargeparts::OnTap(
        this, buttons[i].get(), [this, i] { ClickBtn(static_cast<Btn_type>(i)); }, UIType::Other,
        rechargeparts::EarlierTaps::Replace);
  const std::pair<engine::SceneObject*, int32_t> blocks[] = {
      {bronzeTran.get(), 1}, {silverTran.get(), 2}, {GoldTran.get(), 3}};
  // Runs parallel to blocks: entry i is the price button of the medal in blocks[i].
  const engine::SceneObject* prices[] = {bronzeBtn.get(), silverBtn.get(), GoldBtn.get()};
  for (size_t i = 0; i < 3; ++i) {
    const auto [block, medal] = blocks[i];
    // Without a recharge row the price keeps the text the layout gave it, while a missing medal
    // row below shows as "x0".
    if (const auto row = rechargeparts::FirstRow(medalwindows::TypeOfMedal(medal)))
      SetLabel(Child(const_cast<engine::SceneObject*>(prices[i]), "Text"),
               Qz::Format("{0}{1}", rechargeparts::Price(*row), rechargeparts::CurrencyName(*row)));
    const auto vip = Config::TaskSecurityVip::GetTaskSecurity(medal);
    SetLabel(Child(block, "Text (1)"), Qz::Format("x{0}", vip ? vip->Number : 0));
    SetLabel(Child(block, "Text (3)/Text (4)"), Localization::StrFormat("-100712", vip ? vip->Multiple : 0));
  }
}

void WinBuyMedal::ClickBtn(Btn_type type) {
  if (type == Btn_type::exitBtn) return WinClose();
  // The button values double as medal ids: silverBtn is 2, medal 2, which TypeOfMedal turns into
  // the silver recharge type. exitBtn (0) has to be dealt with before this.
  const int32_t medal = static_cast<int32_t>(type);
  const int32_t rechargeType = medalwindows::TypeOfMedal(medal);
  if (haveMedalType == 0) {
    medalwindows::SendTestBuySecurityMedal(*waitPayCreate, rechargeType, this);
    return;
  }
  if (WindowManager* windows = rechargeparts::Windows())
    windows->CreateWindow(BundlePath::bag_ui, MainWinFile::BuyTip, WinBuyTip::kClassName)
        ->SetParam(std::any(rechargeType))
        .SetShowCoverBack(true)
        .Open();
}

void WinBuyMedal::WinClose() {
  if (bgRect) DoMoveUI({0, kSlide}, bgRect.get(), false, kMedalSlideSeconds);
  HomeWindow::ControlHomeActive(true, false);
  StartRoutine(MedalCloseHalfWay(engine::Ref<MainWin>(this)));
}

// --- WinBuyTip ---

WinBuyTip::WinBuyTip() : waitPayCreate(std::make_unique<PaymentOrder>(PaymentOrder::Style::Window)) {}
WinBuyTip::WinBuyTip(const WinBuyTip& other)
    : MainWin(other), waitPayCreate(std::make_unique<PaymentOrder>(PaymentOrder::Style::Window)) {}
WinBuyTip::~WinBuyTip() = default;

// Accepts the type as a plain integer, as ClickBtn sends it, or as the enum. Anything else leaves
// currMedalType at 0, which MedalOfType maps to no medal. The cast must come before the base call,
// which takes the parameter by move.
void WinBuyTip::OnInit(std::any param) {
  if (const int* type = engine::ParamCast<int>(&param))
    currMedalType = *type;
  else if (const auto* kind = engine::ParamCast<Config::GameRecharge::RechargeType>(&param))
    currMedalType = *kind;
  else if (const auto* value = engine::ParamCast<int32_t>(&param))
    currMedalType = *value;
  MainWin::OnInit(std::move(param));
}

void WinBuyTip::Awake() {
  MainWin::Awake();
  useTip = NodeRef(gameObject(), "showTip");
  if (useTip) DoMoveUI({0, -kSlide}, useTip.get(), true, kMedalSlideSeconds);
}

void WinBuyTip::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  EixtBtn = NodeRef(root, "showTip/top/exitBtn");
  enterBtn = NodeRef(root, "showTip/downBtns/EnterBtn");
  desc = NodeRef(root, "showTip/downBtns/Text");
  rechargeparts::OnTap(
      this, EixtBtn.get(), [this] { WinClose(); }, UIType::Other, rechargeparts::EarlierTaps::Replace);
  const auto [held, count] = medalwindows::HeldMedal();
  medalType = held;
  medalNum = count;
  const std::string text = medalwindows::TipText(medalType, medalNum, currMedalType);
  // An empty text means a held id without wording; the label then keeps its layout text.
  if (!text.empty()) SetLabel(desc.get(), text);
  rechargeparts::OnTap(this, enterBtn.get(), [this] { Confirm(); }, UIType::Other, rechargeparts::EarlierTaps::Replace);
}

void WinBuyTip::Confirm() {
  // The window closes at once; the order's answer is awaited on Main.
  engine::Component* main = SDKHooks::Main();
  // Falls back to this window as runner when there is no Main. WinClose only starts the slide and
  // the timer, so the order is placed while the window is still whole.
  medalwindows::SendTestBuySecurityMedal(*waitPayCreate, currMedalType, main ? main : static_cast<engine::Component*>(this));
  WinClose();
}

void WinBuyTip::WinClose() {
  if (useTip) DoMoveUI({0, kSlide}, useTip.get(), false, kMedalSlideSeconds);
  StartRoutine(MedalCloseHalfWay(engine::Ref<MainWin>(this)));
}
