/*
 * Offers one item at a time in a HUD prompt and sends the use request when its button is clicked.
 * Bag announcements enter through AddBoxDic into _boxDic, a waiting list with one entry per
 * ConfigID, while the hooks hand items straight to UpdateShow. UpdateShow draws through ShowNow if
 * the HUD has focus and otherwise leaves the item to a polling routine. UseItem ends in Check,
 * which drops the used kind and offers the next one waiting. These steps share _currItem, the item
 * on offer, and isShow, which tells the loops over the list whether the prompt is taken.
 */
#include "home/WinHomeUseItem.h"

#include <algorithm>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/HomeParts.h"
#include "home/WinHome.h"
#include "model/ItemBase.h"
#include "model/User.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCBag.h"
#include "protocol/common/item.pb.h"
#include "protocol/map/map_feature.pb.h"
#include "protocol/pyrats/NDCPyrats.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ItemTables.h"
#include "ui/localization/Localization.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"

namespace {

using templateparts::NodeRef;

// Gives 0 for a null item or one without config data, so ShowNow can pass _currItem before
// anything has been offered.
int32_t CategoryOf(const Model::ItemPtr& item) {
  return item && item->configData ? item->configData->prop_type2 : 0;
}

std::string UseCaption() {
  return Localization::GetString(WinHomeUseItem::kUseText).value_or(WinHomeUseItem::kUseText);
}

// The deferred show: waits until the HUD is on top, then offers the item;
// ends with the plug.
engine::Routine WaitHomeShow(engine::Ref<WinHomeUseItem> plug, Model::ItemPtr item) {
  static const engine::WaitForSeconds poll{WinHomeUseItem::kFocusPoll};
  for (;;) {
    // Looked up again after each wait, because the plug may be destroyed while the routine is
    // suspended.
    WinHomeUseItem* live = plug.get();
    if (!live) co_return;
    WindowManager* manager = WindowManager::Instance().get();
    if (manager && live->winHome && manager->FocusNormalWin() == live->winHome.get()) break;
    co_await poll;
  }
  if (WinHomeUseItem* live = plug.get()) live->UpdateShow(item);
}

// The chest count-down: ten captions 1.25 s apart, then the prompt closes
// unused; ends with the plug.
engine::Routine CountDown(engine::Ref<WinHomeUseItem> plug, std::shared_ptr<float> endTime) {
  static const engine::WaitForSeconds step{WinHomeUseItem::kCountdownStep};
  const std::string caption = UseCaption();
  // The value drops by 1 per step while a step lasts 1.25 s, so ten captions put the close 12.5 s
  // after the first one.
  while (*endTime > 0) {
    WinHomeUseItem* live = plug.get();
    if (!live) co_return;
    templateparts::SetLabel(live->enter_tip.get(), Qz::Format("{0}({1}s)", caption, static_cast<int>(*endTime)));
    *endTime -= 1;
    co_await step;
  }
  // WinClose stops this same routine through Times_Coroutine, so it stays the last step. The kind
  // remains in _boxDic and can be offered again.
  if (WinHomeUseItem* live = plug.get()) live->WinClose();
}

}  // namespace

// The HUD hands itself over by name as the plug is added, before the plug
// first becomes active: the receivers exist from the start.
WinHomeUseItem::WinHomeUseItem() {
  Receive(NDCPyrats::kSendPyratsOpen, &WinHomeUseItem::SendPyratsOpen);
  Receive(kSetWinHome, &WinHomeUseItem::SetWinHome);
}

// Copies the base part only; the waiting list, the node references and the routines of the new
// plug start from their defaults.
WinHomeUseItem::WinHomeUseItem(const WinHomeUseItem& other) : WinPlug(other) {}

WinHomeUseItem::~WinHomeUseItem() {
  Times_Coroutine.Stop();
  waitHomeShowCoroutine.Stop();
}

WinHomeUseItem* WinHomeUseItem::OfOpenHome() {
  WinHome* home = WinHome::OpenedHome.get();
  return home ? home->GetWinPlug<WinHomeUseItem>() : nullptr;
}

// Both hooks return false when no HUD with this plug is open, which tells the caller that nothing
// was done.
void WinHomeUseItem::InstallHooks() {
  NDCPyrats::Hooks::showHomeUseItem = [](const Model::ItemPtr& item) {
    WinHomeUseItem* plug = OfOpenHome();
    if (!plug) return false;
    plug->UpdateShow(item);
    return true;
  };
  NDCPyrats::Hooks::closeHomeUseItem = [] {
    WinHomeUseItem* plug = OfOpenHome();
    if (!plug) return false;
    plug->WinClose();
    return true;
  };
}

void WinHomeUseItem::Awake() {
  WinPlug::Awake();
  FindParts();
}

// Everything but bg is looked up below bg, and the caption below the button. A missing node leaves
// its reference empty, and later code tests for that.
void WinHomeUseItem::FindParts() {
  _partsFound = true;
  bg = NodeRef(gameObject(), "bg");
  engine::SceneObject* panel = bg.get();
  exit = NodeRef(panel, "exit");
  quality = NodeRef(panel, "quality");
  icon = NodeRef(panel, "icon");
  num = NodeRef(panel, "num");
  enterBtn = NodeRef(panel, "Button");
  item_name = NodeRef(panel, "name");
  engine::SceneObject* caption = enterBtn ? enterBtn->Find("Text") : nullptr;
  enter_tip = engine::Ref<engine::Text>(caption ? caption->GetComponent<engine::Text>() : nullptr);
}

void WinHomeUseItem::Start() {
  WinPlug::Start();
  NetDataControllerManager& controllers = NetDataControllerManager::Singleton();
  _NDCBag = engine::Ref<NetDataController>(controllers.GetModel(NDCType::NDCBag));
  _NDCPyrats = engine::Ref<NetDataController>(controllers.GetModel(NDCType::NDCPyrats));
  // Paired with the RemoveView in OnDestroy, which must use the same key and object.
  if (NetDataController* pyrats = _NDCPyrats.get()) pyrats->AddView(NDCPyrats::kSendPyratsOpen, gameObject());
  const engine::Ref<WinHomeUseItem> self(this);
  auto bind = [&](engine::SceneObject* button, void (WinHomeUseItem::*click)()) {
    if (!button) return;
    AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this, click](engine::PointerEventData&) { (this->*click)(); }),
                     UIType::CommonButton);
  };
  bind(exit.get(), &WinHomeUseItem::OnClickExitBtn);
  bind(enterBtn.get(), &WinHomeUseItem::OnClickEnterBtn);
  // A hook can show an item after Awake has found the parts but before Start runs, so the panel is
  // hidden only when there is nothing to offer.
  if (!_currItem || _currItem->Num < 1) templateparts::Show(bg.get(), false);
  listener.AddListener<Model::ItemPtr>(NDCBag::kBagUseBoxItem,
                                       Messenger::Callback<Model::ItemPtr>(this, &WinHomeUseItem::AddBoxDic));
}

void WinHomeUseItem::OnDestroy() {
  listener.RemoveAllListener();
  if (NetDataController* pyrats = _NDCPyrats.get()) pyrats->RemoveView(NDCPyrats::kSendPyratsOpen, gameObject());
  StopCountdown();
  waitHomeShowCoroutine.Stop();
  WinPlug::OnDestroy();
}

void WinHomeUseItem::SetWinHome(WinHome* home) { winHome = engine::Ref<WinHome>(home); }

// Falls back to the window manager when SetWinHome has not supplied a HUD, and keeps the result
// for later calls.
WinHome* WinHomeUseItem::Home() {
  if (!winHome)
    if (WindowManager* manager = WindowManager::Instance().get())
      winHome = engine::Ref<WinHome>(manager->GetWindow<WinHome>());
  return winHome.get();
}

bool WinHomeUseItem::HomeFocused() {
  WindowManager* manager = WindowManager::Instance().get();
  WinHome* home = Home();
  return manager && home && manager->FocusNormalWin() == home;
}

std::vector<int32_t> WinHomeUseItem::WaitingKinds() const {
  std::vector<int32_t> kinds;
  for (const auto& [kind, item] : _boxDic) kinds.push_back(kind);
  return kinds;
}

bool WinHomeUseItem::DeferredShowRunning() const { return waitHomeShowCoroutine.IsRunning(); }

// Replaces an entry of the same kind in place, so it keeps its turn: with kinds 5 and 8 waiting, a
// new 5 leaves the order 5, 8. The item must not be null.
void WinHomeUseItem::Store(Model::ItemPtr item) {
  const int32_t kind = item->ConfigID;
  for (auto& entry : _boxDic)
    if (entry.first == kind) {
      entry.second = std::move(item);
      return;
    }
  _boxDic.emplace_back(kind, std::move(item));
}

void WinHomeUseItem::Erase(int32_t kind) {
  std::erase_if(_boxDic, [kind](const auto& entry) { return entry.first == kind; });
}

void WinHomeUseItem::AddBoxDic(Model::ItemPtr item) {
  if (!item) return;
  if (!Model::User::Me || Model::User::Me->Lv() < kMinLevel) {
    WinClose();
    return;
  }
  Store(item);
  // A copy: showing an item may close the prompt, which keeps the list.
  const auto waiting = _boxDic;
  for (const auto& [kind, waitingItem] : waiting) {
    // Once one item is shown, isShow blocks the other kinds; the kind on offer still passes, so
    // its count is redrawn.
    if (!isShow || (_currItem && _currItem->ConfigID == kind)) UpdateShow(waitingItem);
  }
}

void WinHomeUseItem::UpdateShow(Model::ItemPtr item) {
  // Without the parts found in Awake there is nothing to draw on, and the request is dropped.
  if (!gameObject() || !quality) return;
  if (!HomeFocused()) {
    // At most one deferred show is pending: a newer request replaces the older one. isShow is not
    // set until the item is really drawn.
    waitHomeShowCoroutine.Stop();
    waitHomeShowCoroutine = WindowManager::StartOnMain(WaitHomeShow(engine::Ref<WinHomeUseItem>(this), item));
    return;
  }
  ShowNow(item);
}

void WinHomeUseItem::ShowNow(const Model::ItemPtr& item) {
  isShow = true;
  if (!item) {
    Qz::Logger::Log("传入道具为空");
    return;
  }
  // WinClose resets isShow here, which lets the loop in Check move on to the next kind.
  if (item->Num <= 0) {
    WinClose();
    return;
  }
  const int32_t category = CategoryOf(item);
  // A treasure map with uses left is displaced only by another map. isShow is already true, so
  // callers treat the prompt as taken.
  if (CategoryOf(_currItem) == TreasureMap && _currItem->Num > 0 && category != TreasureMap) return;
  _currItem = item;
  // The request sends this count, not the live Num: an item shown with 3 is used with 3.
  curr_num = item->Num;
  Config::PropData* row = item->configData.get();
  if (auto* frame = quality->GetComponent<engine::Image>())
    ChangeSpriteSync("prop_quality", Qz::Format("p_{0}", row ? row->prop_quality : 0), frame);
  if (engine::SceneObject* picture = icon.get())
    if (auto* image = picture->GetComponent<engine::Image>(); image && row)
      ChangeSpriteSync("prop_icon", row->prop_icon, image);
  templateparts::SetLabel(num.get(), Qz::Format("{0}", curr_num));
  templateparts::SetLabel(item_name.get(), Qz::Format("{0}", row ? row->prop_name() : std::string()));
  templateparts::Show(bg.get(), true);
  if (category == Chest || category == Card) {
    StopCountdown();
    // A fresh value for each countdown, so a new offer starts from the full time.
    EndTime = std::make_shared<float>(kCountdownStart);
    Times_Coroutine = WindowManager::StartOnMain(CountDown(engine::Ref<WinHomeUseItem>(this), EndTime));
  } else {
    StopCountdown();
    // Clears a leftover such as "(4s)" from the previous item's countdown.
    templateparts::SetLabel(enter_tip.get(), UseCaption());
  }
}

void WinHomeUseItem::StopCountdown() {
  Times_Coroutine.Stop();
  Times_Coroutine = {};
}

void WinHomeUseItem::OnClickEnterBtn() {
  if (_currItem && _currItem->Num > 0) {
    UseItem();
  } else {
    WinClose();
  }
}

// Needs a non-null _currItem, which OnClickEnterBtn has checked. It moves on to Check without
// waiting for a reply, and does so even for a category that sends nothing.
void WinHomeUseItem::UseItem() {
  auto* bag = dynamic_cast<NDCBag*>(_NDCBag.get());
  const int32_t kind = _currItem->ConfigID;
  auto fill = [&](auto& request) {
    request.set_itemprotoid(kind);
    request.set_num(curr_num);
  };
  switch (CategoryOf(_currItem)) {
    case Chest:
    case Card: {
      Pb::ItemOpenChest request;
      fill(request);
      if (bag) bag->SendItemOpenChest(request);
      break;
    }
    case FashionItem: {
      Pb::UseDressItem request;
      fill(request);
      if (bag) bag->SendUseDressItem(request);
      break;
    }
    case MountItem: {
      Pb::UseMountItem request;
      fill(request);
      if (bag) bag->SendUseMountItem(request);
      break;
    }
    case DecorateItem: {
      Pb::UseDecorateItem request;
      fill(request);
      if (bag) bag->SendUseDecorateItem(request);
      break;
    }
    case TreasureMap:
      if (auto* pyrats = dynamic_cast<NDCPyrats*>(_NDCPyrats.get())) pyrats->GotoWabao(_currItem);
      break;
    default: break;
  }
  Check();
}

void WinHomeUseItem::Check() {
  if (!_currItem) {
    WinClose();
    return;
  }
  // Reset before the loop, so that isShow afterwards reports whether UpdateShow drew something.
  isShow = false;
  // With kinds 5 and 8 waiting, using 5 leaves 8 to be offered next.
  Erase(_currItem->ConfigID);
  if (_boxDic.empty()) {
    WinClose();
    return;
  }
  const auto waiting = _boxDic;
  for (const auto& [kind, item] : waiting) {
    UpdateShow(item);
    if (isShow) return;
  }
}

// Leaves _boxDic alone, so waiting items survive a close; it can be called repeatedly.
void WinHomeUseItem::WinClose() {
  StopCountdown();
  templateparts::Show(bg.get(), false);
  isShow = false;
  _currItem = nullptr;
}

void WinHomeUseItem::OnClickExitBtn() {
  WinClose();
  // Dismissing by hand also drops the items still waiting, unlike the other ways of closing.
  _boxDic.clear();
}

void WinHomeUseItem::SendPyratsOpen(const Pb::PyratsOpen& record) {
  if (!_currItem || _currItem->Num <= 0) {
    WinClose();
    return;
  }
  // Matches the single item by InstanceID, since several items can share a ConfigID.
  if (record.pyratsid() == _currItem->InstanceID) {
    _currItem->Num -= 1;
    // If Num falls from 1 to 0 while the HUD has focus, this closes the prompt and clears
    // _currItem, and Check then takes its null branch.
    UpdateShow(_currItem);
  }
  Check();
}
