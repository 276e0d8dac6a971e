/*
 * Runs a currency bar that sits in the HUD and is lent to other windows. Awake finds buttons and
 * labels by name and registers handlers; Start writes the counts, maps each currency to its child
 * object, binds the clicks and adds the bar as a view on the account and bag controllers. From
 * then on a change notice rewrites its labels through WriteCount, which reads the current user
 * model. MoveCurrency hangs the bar under a borrower's anchor and picks the currency to show, and
 * MoveOut returns it to the HUD. Both rely on _isMoveOut, which is set only after a completed
 * loan.
 */
#include "home/WinCurrency.h"

#include <any>

#include "engine/core/AnyParam.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "model/User.h"
#include "net/NetDataController.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCAccount.h"
#include "protocol/common/NDCBag.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"

namespace {

using CurrencyType = WinCurrency::CurrencyType;

// Entry i names the child for the type with value i + 1, so the order has to follow CurrencyType.
// The click handlers in AddBtnEvent use the same order.
constexpr const char* kChildNames[WinCurrency::kTypes] = {
    "Gold",          "Diamond",     "ArenaCoin",       "ChangeBadge",  "AchieveCoin",
    "GashaponVoucher", "HuntingCoin", "MysteryGashapon", "IntegralCoin", "DiamondCoin",
};

// The views the bar registers: on the bag or on the account controller.
struct CurrencyView {
  // True registers on _NDCBag, false on _NDCAccount.
  bool bag;
  std::string_view name;
};
// Each name here also has a Receive in Awake. A new notice needs both entries.
constexpr CurrencyView kViews[] = {
    {false, NDCAccount::kNDC_GoldChange.name},         {false, NDCAccount::kNDC_DiamondsChange.name},
    {false, NDCAccount::kNDC_ArenaCoinChange.name},    {false, NDCAccount::kNDC_BadgeChange.name},
    {false, NDCAccount::kNDC_AchieveCoinChange.name},  {false, NDCAccount::kNDC_HuntingCoinChange.name},
    {false, NDCAccount::kNDC_IntegralCoinChange.name}, {true, NDCBag::kRecBagItemChangeNotify.name},
    {true, NDCBag::kNDC_DiamondCoinChange.name},
};

// The HUD's currency anchor.
constexpr const char* kHomeCurrencyAnchor = "MasterControl/CurrencyPos";
constexpr const char* kClubEmblemWindow = "WinClubEmblem";
constexpr const char* kShopCenterWindow = "WinShopCenter";
constexpr const char* kGetWayWindow = "WinGetWay";
constexpr const char* kRechargeWindow = "WinReCharge";
// The recharge window's recharge page.
constexpr int kRechargePage = 1;

// Type values start at 1 and arrays at 0, so value 1 lands in slot 0. CT_None would give -1, which
// is why callers test Valid before using the slot.
int Index(CurrencyType type) { return static_cast<int>(type) - 1; }
bool Valid(CurrencyType type) { return type > CurrencyType::CT_None && type < CurrencyType::CT_Count; }

// Three currencies are not fields of the user but item piles counted in the bag: the two gashapon
// kinds and the diamond coin.
int64_t CountOf(const Model::User& me, CurrencyType type) {
  switch (type) {
    case CurrencyType::CT_Gold: return me.Gold;
    case CurrencyType::CT_Diamond: return me.Diamond;
    case CurrencyType::CT_ArenaCoin: return me.ArenaCoin;
    case CurrencyType::CT_ChangeBadge: return me.CulbCoin;
    case CurrencyType::CT_AchieveCoin: return me.AchieveCoin;
    case CurrencyType::CT_GashaponVoucher: return me.GetPileItemsCount(WinCurrency::kGashaponVoucherItem);
    case CurrencyType::CT_HuntingCoin: return me.HuntingCoin;
    case CurrencyType::CT_MysteryGashapon: return me.GetPileItemsCount(WinCurrency::kMysteryGashaponItem);
    case CurrencyType::CT_IntegralCoin: return me.Points;
    case CurrencyType::CT_DiamondCoin: return me.GetPileItemsCount(WinCurrency::kDiamondCoinItem);
    default: return 0;
  }
}

MainWin* Home() {
  WindowManager* manager = WindowManager::Instance().get();
  return manager ? manager->GetWindow("WinHome") : nullptr;
}

}  // namespace

const char* WinCurrency::ChildName(CurrencyType type) { return Valid(type) ? kChildNames[Index(type)] : ""; }

void WinCurrency::Awake() {
  WinPlug::Awake();
  NetDataControllerManager& controllers = NetDataControllerManager::Singleton();
  _NDCAccount = engine::Ref<NetDataController>(controllers.GetModel<NDCAccount>());
  _NDCBag = engine::Ref<NetDataController>(controllers.GetModel<NDCBag>());
  engine::SceneObject* root = gameObject();
  // For Gold this finds the child Gold, then BT_Gold and Text below it. A missing child leaves its
  // slots null, and WriteCount skips a null label.
  for (int i = 0; i < kTypes; ++i) {
    engine::SceneObject* child = root->FindChild(kChildNames[i]);
    if (!child) continue;
    _buttons[i] = engine::Ref<engine::SceneObject>(child->FindChild(std::string("BT_") + kChildNames[i]));
    engine::SceneObject* text = child->FindChild("Text");
    _texts[i] = engine::Ref<engine::Text>(text ? text->GetComponent<engine::Text>() : nullptr);
  }
  // What the window framework and the borrowing windows call by name.
  Receive(MainWin::kMoveCurrencyCall, &WinCurrency::MoveCurrencyCall);
  Receive(MainWin::kMoveOutCall, &WinCurrency::MoveOut);
  Receive(MainWin::kAddBtnEventCall, &WinCurrency::AddBtnEvent);
  Receive(MainWin::kChangeCurrencyCall, &WinCurrency::ChangeCurrencyActiveCall);
  Receive(NDCAccount::kNDC_GoldChange, &WinCurrency::NDC_GoldChange);
  Receive(NDCAccount::kNDC_DiamondsChange, &WinCurrency::NDC_DiamondsChange);
  Receive(NDCAccount::kNDC_ArenaCoinChange, &WinCurrency::NDC_ArenaCoinChange);
  Receive(NDCAccount::kNDC_BadgeChange, &WinCurrency::NDC_BadgeChange);
  Receive(NDCAccount::kNDC_AchieveCoinChange, &WinCurrency::NDC_AchieveCoinChange);
  Receive(NDCAccount::kNDC_HuntingCoinChange, &WinCurrency::NDC_HuntingCoinChange);
  Receive(NDCAccount::kNDC_IntegralCoinChange, &WinCurrency::NDC_IntegralCoinChange);
  Receive(NDCBag::kRecBagItemChangeNotify, &WinCurrency::RecBagItemChangeNotify);
  Receive(NDCBag::kNDC_DiamondCoinChange, &WinCurrency::NDC_DiamondCoinChange);
}

void WinCurrency::NDC_GoldChange() { WriteCount(CurrencyType::CT_Gold); }
void WinCurrency::NDC_DiamondsChange() { WriteCount(CurrencyType::CT_Diamond); }
void WinCurrency::NDC_ArenaCoinChange() { WriteCount(CurrencyType::CT_ArenaCoin); }
void WinCurrency::NDC_BadgeChange() {
  WriteCount(CurrencyType::CT_ChangeBadge);
  // The club emblem window shows the badge count too.
  WindowManager* manager = WindowManager::Instance().get();
  if (MainWin* emblem = manager ? manager->GetWindow(kClubEmblemWindow) : nullptr)
    emblem->Invoke("RefreshEmblemNumber", 1);
}
void WinCurrency::NDC_AchieveCoinChange() { WriteCount(CurrencyType::CT_AchieveCoin); }
void WinCurrency::NDC_HuntingCoinChange() { WriteCount(CurrencyType::CT_HuntingCoin); }
void WinCurrency::NDC_IntegralCoinChange() { WriteCount(CurrencyType::CT_IntegralCoin); }
// The changed item is not examined; both gashapon piles are simply counted again. The diamond coin
// is also a bag item but has its own notice.
void WinCurrency::RecBagItemChangeNotify(std::any) {
  WriteCount(CurrencyType::CT_GashaponVoucher);
  WriteCount(CurrencyType::CT_MysteryGashapon);
}
void WinCurrency::NDC_DiamondCoinChange() { WriteCount(CurrencyType::CT_DiamondCoin); }

// The mapping loop must precede SetCurrencyActiveByType, which works on the list it fills. A type
// chosen by a loan before Start is kept in _currentCurrencyType and takes effect here.
void WinCurrency::Start() {
  WinPlug::Start();
  RefreshCurrencyCount();
  for (int t = 1; t <= kTypes; ++t) AddCurrencyObjByType(static_cast<CurrencyType>(t));
  SetCurrencyActiveByType();
  AddBtnEvent();
  for (const CurrencyView& view : kViews)
    if (NetDataController* controller = (view.bag ? _NDCBag : _NDCAccount).get())
      controller->AddView(std::string(view.name), gameObject());
}

void WinCurrency::OnDestroy() {
  RemoveViews();
  WinPlug::OnDestroy();
}

// Reached from both Close and OnDestroy, so it can run twice for one bar. A controller that is
// gone is skipped.
void WinCurrency::RemoveViews() {
  if (NetDataController* account = _NDCAccount.get()) account->RemoveView(gameObject());
  if (NetDataController* bag = _NDCBag.get()) bag->RemoveView(gameObject());
}

void WinCurrency::Close() {
  WinPlug::Close();
  RemoveViews();
}

// Without a user, a valid type or a label, the old text stays.
void WinCurrency::WriteCount(CurrencyType type) {
  const Model::User* me = Model::User::Me.get();
  if (!me || !Valid(type)) return;
  if (engine::Text* text = _texts[Index(type)].get()) text->SetText(GetNumToString(CountOf(*me, type)));
}

void WinCurrency::WriteAllCounts() {
  for (int t = 1; t <= kTypes; ++t) WriteCount(static_cast<CurrencyType>(t));
}

// Writes at once if the user exists, else waits for it. An inactive bar starts no wait, so its
// labels stay until a later refresh or notice.
void WinCurrency::RefreshCurrencyCount() {
  if (Model::User::Me) return WriteAllCounts();
  if (!gameObject()->activeInHierarchy()) return;
  // Stopping the earlier wait keeps at most one running, however often a refresh is asked for.
  if (_waitPlayer.IsRunning()) StopRoutine(_waitPlayer);
  _waitPlayer = StartRoutine(WaitForPlayer());
}

// Looks for the user every 0.1 s, then writes all labels once and ends.
engine::Routine WinCurrency::WaitForPlayer() {
  static const engine::WaitForSeconds step{0.1f};
  while (!Model::User::Me) co_await step;
  WriteAllCounts();
}

// The first call collects all children. Types are then matched by position, not by name as in
// Awake: value 3 takes the third child, so the order of children in the scene must follow
// CurrencyType.
void WinCurrency::AddCurrencyObjByType(CurrencyType type) {
  if (_currencyObjList.empty()) {
    engine::SceneObject* root = gameObject();
    for (int i = 0; i < root->childCount(); ++i) _currencyObjList.emplace_back(root->GetChild(i));
  }
  const int index = Index(type);
  if (Valid(type) && index < static_cast<int>(_currencyObjList.size()))
    _currencyTypeObjDic[index] = _currencyObjList[index];
}

engine::SceneObject* WinCurrency::GetObjByCurrencyType(CurrencyType type) const {
  return Valid(type) ? _currencyTypeObjDic[Index(type)].get() : nullptr;
}

// Hides first and shows second, so just the current currency and the diamond remain. An invalid
// current type leaves the diamond alone.
void WinCurrency::SetCurrencyActiveByType() {
  // The diamond (the second child) never hides.
  for (size_t i = 0; i < _currencyObjList.size(); ++i)
    if (i != 1)
      if (engine::SceneObject* child = _currencyObjList[i].get()) child->SetActive(false);
  if (engine::SceneObject* current = GetObjByCurrencyType(_currentCurrencyType)) current->SetActive(true);
}

void WinCurrency::ChangeCurrencyActiveByType(CurrencyType type) {
  _currentCurrencyType = type;
  SetCurrencyActiveByType();
  RefreshCurrencyCount();
}

// A number outside the known types is harmless to the lookups, since Valid turns it away; the bar
// then shows only the diamond.
void WinCurrency::ChangeCurrencyActiveCall(int type) { ChangeCurrencyActiveByType(static_cast<CurrencyType>(type)); }

// A parameter of another type than CurrencyLoan is ignored.
void WinCurrency::MoveCurrencyCall(std::any loan) {
  if (const auto* asked = engine::ParamCast<MainWin::CurrencyLoan>(&loan))
    MoveCurrency(asked->anchor.get(), static_cast<CurrencyType>(asked->type));
}

void WinCurrency::MoveCurrency(engine::SceneObject* anchor, CurrencyType type) {
  // Cleared first, so that a loan refused by the checks below leaves nothing for MoveOut to give
  // back.
  _isMoveOut = false;
  engine::SceneObject* self = gameObject();
  if (!self || close_flag || self->isBeingDestroyed() || (anchor && anchor->isBeingDestroyed())) return;
  if (MainWin* home = Home(); home && home->gameObject()->parent()) {
    self->SetParent(home->gameObject()->parent(), true);
    self->SetAsLastSibling();
  }
  // A borrower that names no currency gets gold beside the diamond.
  _currentCurrencyType = type == CurrencyType::CT_None ? CurrencyType::CT_Gold : type;
  SetCurrencyActiveByType();
  self->SetParent(anchor, true);
  // Position and scale are reset after the new parent is set, because both are relative to it; the
  // bar then sits exactly on the anchor.
  self->SetLocalPosition({0, 0, 0});
  self->SetLocalScale({1, 1, 1});
  _isMoveOut = true;
  // Comes after the move because the refresh tests activeInHierarchy, which depends on the new
  // parent.
  RefreshCurrencyCount();
}

// Does nothing unless a loan was completed. The currency chosen by the borrower stays selected.
void WinCurrency::MoveOut() {
  if (!_isMoveOut || close_flag) return;
  MainWin* home = Home();
  engine::SceneObject* self = gameObject();
  // Dying with the window that borrowed it (its anchor's tree is going):
  // nothing to give back; the HUD makes a new bar.
  if (!home || self->isBeingDestroyed() || home->gameObject()->isBeingDestroyed()) return;
  if (engine::SceneObject* layer = home->gameObject()->parent()) {
    self->SetParent(layer, true);
    self->SetAsLastSibling();
  }
  // If the HUD has no such anchor, the bar stays on the layer it was put on just before.
  if (engine::SceneObject* anchor = home->gameObject()->Find(kHomeCurrencyAnchor)) self->SetParent(anchor, true);
  self->SetLocalPosition({0, 0, 0});
  self->SetLocalScale({1, 1, 1});
}

// Reads the label back, so the result is the formatted text on screen, not the raw count. It is
// empty for an invalid type or a missing label.
std::string WinCurrency::CountText(CurrencyType type) const {
  const engine::Text* text = Valid(type) ? _texts[Index(type)].get() : nullptr;
  return text ? text->text() : std::string();
}

// Runs from Start and again whenever a window sends kAddBtnEventCall. Handler i belongs to button
// i, so this table must keep the order of kChildNames.
void WinCurrency::AddBtnEvent() {
  using Handler = void (WinCurrency::*)(engine::PointerEventData&);
  static constexpr Handler kHandlers[kTypes] = {
      &WinCurrency::ClickGold,         &WinCurrency::ClickDiamond,         &WinCurrency::ClickArenaCoin,
      &WinCurrency::ClickChangeBadge,  &WinCurrency::ClickAchieveCoin,     &WinCurrency::ClickGashaponVoucher,
      &WinCurrency::ClickHuntingCoin,  &WinCurrency::ClickMysteryGashapon, &WinCurrency::ClickIntegralCoin,
      &WinCurrency::ClickDiamondCoin,
  };
  const engine::Ref<WinCurrency> self(this);
  // The same member delegates each time: a second binding is not added.
  for (int i = 0; i < kTypes; ++i)
    AddEventCallBack(_buttons[i].get(), engine::EventTriggerType::PointerClick, UIPointerCallback(self, kHandlers[i]),
                     UIType::Other);
}

// The id is narrowed to int and sent in a std::vector<int>, so it has to fit in an int.
void WinCurrency::OpenGetWay(int64_t itemId) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  manager->CreateWindow(BundlePath::getway_ui, MainWinFile::GetWay, kGetWayWindow)
      ->SetParam(std::any(std::vector<int>{static_cast<int>(itemId)}))
      .SetShowCoverBack(true)
      .Open();
}

void WinCurrency::OpenRecharge() {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  manager->CreateWindow(BundlePath::recharge_ui, MainWinFile::recharge, kRechargeWindow)
      ->SetParam(std::any(kRechargePage))
      .SetShowCoverBack(true)
      .Open();
}

// The numbers passed by these handlers are item ids, not CurrencyType values: the hunting coin is
// seventh in the list of names but asks for item 6.
void WinCurrency::ClickGold(engine::PointerEventData&) { OpenGetWay(1); }
void WinCurrency::ClickDiamond(engine::PointerEventData&) { OpenRecharge(); }
void WinCurrency::ClickArenaCoin(engine::PointerEventData&) { OpenGetWay(3); }
void WinCurrency::ClickChangeBadge(engine::PointerEventData&) { OpenGetWay(4); }
void WinCurrency::ClickAchieveCoin(engine::PointerEventData&) { OpenGetWay(5); }
void WinCurrency::ClickGashaponVoucher(engine::PointerEventData&) { OpenGetWay(kGashaponVoucherItem); }
void WinCurrency::ClickHuntingCoin(engine::PointerEventData&) { OpenGetWay(6); }
void WinCurrency::ClickMysteryGashapon(engine::PointerEventData&) { OpenGetWay(kMysteryGashaponItem); }
void WinCurrency::ClickIntegralCoin(engine::PointerEventData&) { OpenRecharge(); }
// If the shop centre window exists, it is told to go to the item and no second window opens.
// Otherwise the tap ends in OpenGetWay like most of the others.
void WinCurrency::ClickDiamondCoin(engine::PointerEventData&) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager) return;
  if (MainWin* shop = manager->GetWindow(kShopCenterWindow)) {
    shop->Invoke("GoSelectPropPanel", kDiamondCoinItem);
    return;
  }
  OpenGetWay(kDiamondCoinItem);
}
