/*
 * Runs the recharge centre as a switch between pages that share one static page type. Parameters,
 * the named call and menu taps all write rechargeType, and initData then lights the menu and
 * either redraws the page or creates it. Server notices come back through the same initData, so a
 * refresh and a page change take one path. Start subscribes the window to its controllers and the
 * messenger, and OnDestroy must undo both.
 */
#include "engine/core/AnyParam.h"
#include "net/WindowEventKeys.h"
#include "shop/recharge/WinReCharge.h"

#include <vector>

#include "boot/sdk/SDKInterface.h"
#include "engine/core/SceneObject.h"
#include "model/ReRecharge.h"
#include "model/User.h"
#include "net/GlobalEvent.h"
#include "net/NetDataControllerManager.h"
#include "protocol/activity/NDCRechargesRecord.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/task/NDCTask.h"
#include "protocol/task/task.pb.h"
#include "shop/recharge/RechargeCards.h"
#include "shop/recharge/RechargeParts.h"
#include "shop/recharge/WinReChargeCZ.h"
#include "shop/recharge/WinReChargeTZ.h"
#include "shop/recharge/WinReChargeXG.h"
#include "ui/hyperlink/HyperLinkManager.h"
#include "ui/localization/Localization.h"
#include "ui/redpoint/RPPListener.h"
#include "ui/windows/WindowFiles.h"

namespace {

using rechargeparts::Child;
using rechargeparts::NodeRef;
using rechargeparts::SetLabel;
using rechargeparts::Show;
using Kind = Config::GameRecharge::RechargeType;

// The menu index a page type shows under; -1 for a type without a page.
int CentrePageIndex(int32_t type) {
  // Indexes 1 and 5 are menu slots that no type maps to, so they never receive a page.
  switch (type) {
    case Kind::充值: return 0;
    case Kind::月卡: return 2;
    case Kind::周卡: return 3;
    case Kind::基金: return 4;
    case Kind::每日限购: return 6;
    default: return -1;
  }
}

}  // namespace

void WinReCharge::Register() { rechargeparts::RegisterOnce<WinReCharge>(kClassName); }

// The receivers are set up here, ahead of Start, so that a SetRechargeType call made right after
// opening is already in rechargeType when Start draws the first page.
void WinReCharge::Awake() {
  MainWin::Awake();
  Receive(kSetRechargeType, &WinReCharge::SetRechargeType);
  Receive(NDCRechargesRecord::kRechargeView, &WinReCharge::RevRechargeResponse);
  Receive(NDCAccount::kRevCurrencyChangeNotify, &WinReCharge::RevCurrencyChangeNotify);
}

// A plain int and the enum are different types to std::any, so each is tried by itself, both bare
// and as the first element of a list. A parameter of another shape, or an empty list, leaves
// rechargeType as it was, and the centre opens on the last page used.
void WinReCharge::OnInit(std::any param) {
  if (const int* type = engine::ParamCast<int>(&param)) {
    rechargeType = *type;
  } else if (const auto* list = engine::ParamCast<std::vector<std::any>>(&param); list && !list->empty()) {
    if (const int* first = engine::ParamCast<int>(&list->front()))
      rechargeType = *first;
    else if (const auto* kind = engine::ParamCast<Config::GameRecharge::RechargeType>(&list->front()))
      rechargeType = *kind;
  } else if (const auto* kind = engine::ParamCast<Config::GameRecharge::RechargeType>(&param)) {
    rechargeType = *kind;
  }
  // The parameter is moved only now, since the pointers tested above point into it.
  MainWin::OnInit(std::move(param));
}

void WinReCharge::Start() {
  MainWin::Start();
  // The centre is open again, so the request to bring it back is used up.
  ReopenCharge = false;
  auto& controllers = NetDataControllerManager::Singleton();
  modelAccount = engine::Ref<NDCAccount>(dynamic_cast<NDCAccount*>(controllers.GetModel(NDCType::NDCAccount)));
  modelRechargesRecord = engine::Ref<NDCRechargesRecord>(NDCRechargesRecord::Instance());
  modelTask = engine::Ref<NDCTask>(dynamic_cast<NDCTask*>(controllers.GetModel(NDCType::NDCTask)));

  engine::SceneObject* root = gameObject();
  engine::SceneObject* menu = Child(root, "bg/right/menu");
  for (int i = 0; i < kMenuCount; ++i) recharge_menu_btn[i] = NodeRef(menu, kMenuNames[i]);
  // Only the buttons for daily gifts (6) and the fund (4) are hidden; their slots stay in the
  // array, so the other indexes keep their meaning.
  if (SDKInterface::IsBanShuReview()) {
    Show(recharge_menu_btn[6].get(), false);
    Show(recharge_menu_btn[4].get(), false);
  }

  using E = GlobalEvent_Type;
  // Each check fetches the record when it runs, not when it is registered, and answers false while
  // there is no player or record.
  AddRedPoint(4, static_cast<int32_t>(E::充值_钻石基金_领取奖励), [] {
    const Model::ReRecharge* record = rechargeparts::Record();
    return record && record->RPPCheckReChargeJJCanSubmit();
  });
  AddRedPoint(2, static_cast<int32_t>(E::充值_月卡_领取奖励), [] {
    const Model::ReRecharge* record = rechargeparts::Record();
    return record && record->RPPCheckMonthCardGetState();
  });
  AddRedPoint(3, static_cast<int32_t>(E::充值_周卡_领取奖励), [] {
    const Model::ReRecharge* record = rechargeparts::Record();
    return record && record->RPPCheckWeeklyCardGetState();
  });
  AddRedPoint(6, static_cast<int32_t>(E::充值_每日限购_领取奖励), [] {
    const Model::ReRecharge* record = rechargeparts::Record();
    return record && record->IsReceiveXGReward();
  });

  // Listed by menu index, not by icon number: index 4 uses icon1 and index 6 uses icon4. Indexes 1
  // and 5 have no tip and get an empty reference.
  static constexpr const char* kTips[kMenuCount] = {"bg/top/bg1/icon0", nullptr, "bg/top/bg1/icon2",
                                                     "bg/top/bg1/icon3", "bg/top/bg1/icon1", nullptr,
                                                     "bg/top/bg1/icon4"};
  for (int i = 0; i < kMenuCount; ++i) {
    recharge_pages[i] = {};
    recharge_top_tips[i] = kTips[i] ? NodeRef(root, kTips[i]) : engine::Ref<engine::SceneObject>();
  }
  recharge_cz_gem_text = NodeRef(root, "bg/right/gem/text");
  ShowDiamonds();

  // Has to follow the button, page and tip setup above, because SetMenuBtn reads all three arrays.
  initData(rechargeType);

  rechargeparts::OnTap(
      this, Child(root, "bg/top/close"), [this] { Close(); }, UIType::Other, rechargeparts::EarlierTaps::Replace);
  for (int i = 0; i < kMenuCount; ++i)
    rechargeparts::OnTap(this, recharge_menu_btn[i].get(), [this, i] { ClickMenu(i); }, UIType::Other,
                         rechargeparts::EarlierTaps::Replace);

  // Views are registered under the root object, the same key OnDestroy passes to RemoveView.
  if (NDCRechargesRecord* recharge = modelRechargesRecord.get())
    recharge->AddView(NDCRechargesRecord::kRechargeView, root);
  if (NDCAccount* account = modelAccount.get()) account->AddView(NDCAccount::kRevCurrencyChangeNotify, root);
  listener.AddListener<>(NDCAccount::kEnterGameEvent, MessengerListener::Callback<>(this, &WinReCharge::RevUserOnEnterGame));
  listener.AddListener(windowkeys::kPetEvoEffectHideUi,
                             MessengerListener::Callback<bool>(this, &WinReCharge::RevOnPlayPetEvoEffectHideUi));

  Pb::Task_TasksState_request request;
  request.set_tasktype(kRechargeTaskType);
  NDCTask::SendGetTasksState(request);
}

// The subscriptions are dropped before the base class tears the window down, so no notice is
// delivered to a window that is half gone.
void WinReCharge::OnDestroy() {
  listener.RemoveAllListener();
  if (NDCRechargesRecord* recharge = modelRechargesRecord.get()) recharge->RemoveView(gameObject());
  if (NDCAccount* account = modelAccount.get()) account->RemoveView(gameObject());
  MainWin::OnDestroy();
}

// A button has two faces, and each one that exists gets its own listener with a copy of the check.
// OnUpdateEvent is called straight after registering so the point need not wait for the next event
// to show its state.
void WinReCharge::AddRedPoint(int index, int32_t event, std::function<bool()> check) {
  engine::SceneObject* button = recharge_menu_btn[index].get();
  if (!button) return;
  for (const char* face : {"yes", "no"}) {
    engine::SceneObject* child = Child(button, face);
    if (!child) continue;
    auto* rp = child->AddComponent<RPP::RPPListener>();
    rp->RegRPPEvents({static_cast<GlobalEvent_Type>(event)}, check);
    rp->OnUpdateEvent();
  }
}

void WinReCharge::ShowDiamonds() {
  SetLabel(recharge_cz_gem_text.get(), std::to_string(Model::User::Me ? Model::User::Me->Diamond : 0));
}

// Turns a menu index into a page type and redraws. Indexes 1 and 5 have no case, so a tap there
// leaves the type alone and redraws the current page.
void WinReCharge::ClickMenu(int index) {
  switch (index) {
    case 0: rechargeType = Kind::充值; break;
    case 2: rechargeType = Kind::月卡; break;
    case 3: rechargeType = Kind::周卡; break;
    case 6: rechargeType = Kind::每日限购; break;
    case 4:
      // The fund lives in the welfare window; it brings the centre back.
      rechargeType = Kind::基金;
      // Set before Close because the flag and the type are static and survive this window. The
      // return below keeps initData from drawing into a window that is closing.
      ReopenCharge = true;
      Close();
      HyperLinkManager::Instance().OpenWindow(kFundLink, 0, {});
      return;
    default: break;
  }
  initData(rechargeType);
}

// Shows the page of a type. The menu is updated first, even for a type without a page, which then
// stops at the index test. A page that already exists is redrawn and the function returns;
// otherwise execution falls through to the table below, which creates it, and the new page starts
// its own first draw.
void WinReCharge::initData(int32_t type) {
  rechargeType = type;
  SetMenuBtn(type);
  const int index = CentrePageIndex(type);
  if (index < 0) return;
  switch (type) {
    case Kind::充值:
      if (auto* page = GetWinPlug<WinReChargeCZ>()) return page->initCZData();
      break;
    case Kind::月卡:
      if (auto* page = GetWinPlug<WinReChargeYK>()) return page->InitYKData();
      break;
    case Kind::周卡:
      if (auto* page = GetWinPlug<WinReChargeZK>()) return page->InitZKData();
      break;
    case Kind::基金:
      if (auto* page = GetWinPlug<WinReChargeTZ>()) return page->InitJJData();
      break;
    case Kind::每日限购:
      if (auto* page = GetWinPlug<WinReChargeXG>()) return page->InitXGData();
      break;
    default: break;
  }
  static constexpr struct {
    int32_t type;
    PlugWinFile file;
    const char* cls;
  } kPages[] = {{Kind::充值, PlugWinFile::recharge_cz, WinReChargeCZ::kClassName},
                {Kind::月卡, PlugWinFile::recharge_yk, WinReChargeYK::kClassName},
                {Kind::周卡, PlugWinFile::recharge_zk, WinReChargeZK::kClassName},
                {Kind::基金, PlugWinFile::recharge_tz, WinReChargeTZ::kClassName},
                {Kind::每日限购, PlugWinFile::recharge_xg, WinReChargeXG::kClassName}};
  for (const auto& page : kPages) {
    if (page.type != type) continue;
    // Creation ends in a callback, so it holds a reference to the centre and its own copy of the
    // index. The page is stored in the slot it was made for, where SetMenuBtn can show or hide it
    // later.
    const engine::Ref<WinReCharge> self(this);
    AddWinPlug(BundlePath::recharge_ui, page.file, page.cls, Child(gameObject(), "bg/center"),
               WinplugCompleted(self, [this, index](WinPlug* plug) {
                 if (plug) recharge_pages[index] = engine::Ref<engine::SceneObject>(plug->gameObject());
               }));
  }
}

void WinReCharge::SetMenuBtn(int32_t type) {
  for (int i = 0; i < kMenuCount; ++i) {
    // Most types sit one above their index: month card 3 lights index 2 and fund 5 lights index 4.
    // Daily gifts are type 10, which would give 9, outside the seven slots, so they are matched to
    // index 6 by name.
    const bool on = i == type - 1 || (type == Kind::每日限购 && i == 6);
    Show(Child(recharge_menu_btn[i].get(), "yes"), on);
    Show(recharge_pages[i].get(), on);
    Show(recharge_top_tips[i].get(), on);
  }
}

// The notice carries no data here; the page reads the updated record again while it redraws.
void WinReCharge::RevRechargeResponse() { initData(rechargeType); }

void WinReCharge::RevUserOnEnterGame() { initData(rechargeType); }

void WinReCharge::RevCurrencyChangeNotify() { ShowDiamonds(); }

void WinReCharge::RevOnPlayPetEvoEffectHideUi(bool isShow) { Show(Child(gameObject(), "bg"), isShow); }

// Either part can be left out: a null text skips the days, and the buttons are skipped only when
// both are null. The claim button and the claimed mark are always set to opposite states.
void WinReCharge::TestExceedBeforeSaveDay(int64_t days, engine::SceneObject* text, engine::SceneObject* claim,
                                          engine::SceneObject* claimed, bool taken) {
  if (text) SetLabel(text, Localization::StrFormat("-1000072", days));
  if (claim || claimed) {
    Show(claim, !taken);
    Show(claimed, taken);
  }
}
