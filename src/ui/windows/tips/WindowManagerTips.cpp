// WindowManager's tips, message boxes and the reconnect window.

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tables/TableHooks.h"
#include "ui/localization/Localization.h"
#include "ui/windows/WindowFiles.h"
#include "ui/windows/WindowInfo.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/MessageBox.h"
#include "ui/windows/tips/NetConnectWindow.h"
#include "ui/windows/tips/TipHooks.h"
#include "ui/windows/tips/WindowTip.h"
#include "ui/windows/tips/WindowTipEnterCity.h"
#include "ui/windows/tips/WindowTipEnterMeetEnemy.h"
#include "ui/windows/tips/WindowTipGetNewReward.h"

namespace {

constexpr float kTipRise = 200;
constexpr const char* kDiamondShortageTextId = "-400415";

// Reuses a component the template already carries, so a copy does not end up with two of the same
// type.
template <class T>
T* GetOrAdd(engine::SceneObject* object) {
  if (T* found = object->GetComponent<T>()) return found;
  return object->AddComponent<T>();
}

// Takes `item` off `list`, and whatever else on it is already gone.
template <class T>
void RemoveFrom(std::vector<engine::Ref<T>>& list, const T* item) {
  if (!item) return;
  // Entries are matched by id, not by pointer, because tips call this from OnDestroy; the match
  // then does not rest on whether the entry still resolves to a live object.
  std::erase_if(list, [&](const engine::Ref<T>& entry) { return entry.id() == item->id() || !entry; });
}

template <class T>
void DestroyAll(const std::vector<engine::Ref<T>>& list) {
  // Walks a copy of the list, because a destroyed tip takes itself off the original through
  // RemoveWinTips, and erasing there would invalidate the loop. Each entry is checked again when
  // its turn comes.
  for (const engine::Ref<T>& entry : std::vector<engine::Ref<T>>(list))
    if (T* live = entry.get()) engine::Destroy(live->gameObject());
}

}  // namespace

void WindowManager::InstallTableHooks() {
  // The manager is looked up when the hook runs, not captured here, so a call without a manager
  // does nothing.
  Config::TableHooks::showTip = [](const std::string& textId, float seconds) {
    if (WindowManager* manager = Instance().get()) manager->ShowTip(textId, seconds);
  };
}

// CreateWindow and its like attach components by these names, so a name here must match the string
// passed there. NetConnectingShowNetConnectWin calls this again before it opens its window, so
// registering a name twice has to be harmless.
void WindowManager::RegisterTipTypes() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<NetConnectWindow>("NetConnectWindow");
  ComponentRegistry::Register<MessageBox>("MessageBox");
  ComponentRegistry::Register<WindowTip>("WindowTip");
  ComponentRegistry::Register<WindowTipGetNewReward>("WindowTipGetNewReward");
  ComponentRegistry::Register<WindowTipEnterCity>("WindowTipEnterCity");
  ComponentRegistry::Register<WindowTipEnterMeetEnemy>("WindowTipEnterMeetEnemy");
}

// --- Text tips ---

WindowTip* WindowManager::ShowTip(std::string content, float delaydestroy, bool loadLang, bool moveDot) {
  // A missing or empty table entry leaves `content` as it came, so plain text passes through and
  // an unknown id is shown as itself.
  if (loadLang)
    if (std::optional<std::string> text = Localization::GetString(content); text && !text->empty())
      content = std::move(*text);
  if (!TipTemplate) {
    // Guard: the common templates are not loaded yet.
    engine::Log::Warning("WindowManager: no \"Tip\" template, tip not shown: " + content);
    return nullptr;
  }
  engine::SceneObject* copy = engine::Instantiate(*TipTemplate, LayerRoot(WindowLayer::IndependentUI));
  if (!copy) return nullptr;
  copy->SetName("TipPanel");
  engine::CanvasGroup* group = GetOrAdd<engine::CanvasGroup>(copy);
  SetWindowLayer(copy, WindowLayer::IndependentUI, false);
  // With zero or a negative time the tip neither rises nor fades and stays until something else
  // destroys it.
  if (delaydestroy > 0) engine::Destroy(copy, delaydestroy);
  WindowTip* tip = GetOrAdd<WindowTip>(copy);
  if (!tip) return nullptr;
  // Listing the tip lets CloseAllTips reach it; WindowTip::OnDestroy takes it off again.
  _winTips.emplace_back(tip);
  if (delaydestroy > 0) {
    // Move and fade last as long as the tip does: with 2 seconds it is fully transparent just when
    // its object is due to be destroyed.
    engine::DOLocalMoveY(copy, kTipRise, delaydestroy);
    engine::DOFade(group, 0, delaydestroy);
  }
  if (moveDot)
    StartRoutine(DotText(tip->text, content));
  else
    tip->SetText(content);
  return tip;
}

// Both parameters are taken by value because the routine outlives the call that started it;
// references could dangle after the first wait.
engine::Routine WindowManager::DotText(engine::Ref<engine::Text> text, std::string content) {
  static const engine::WaitForSeconds step(0.4f);
  size_t n = 0;
  for (;;) {
    // The label is resolved anew on each step, since it can be destroyed during the wait. Its loss
    // is what ends this otherwise endless loop.
    engine::Text* label = text.get();
    if (!label) co_return;
    // n runs from 1 to the number of entries and then wraps: with three entries it goes 1, 2, 3, 1
    // and so reads indexes 0, 1, 2, 0. _dots needs at least one entry for the modulo.
    n = n % _dots.size() + 1;
    label->SetText(content + _dots[n - 1]);
    co_await step;
  }
}

// --- City and wild-area tips ---

WindowTipEnterCity* WindowManager::ShowTip_FadeEffect(int cityId, float delaydestroy) {
  // Comes before the template check, so older tips are closed even when no new one can be made.
  CloseAllTips();
  if (!TipEnterCity) return nullptr;
  engine::SceneObject* copy = engine::Instantiate(*TipEnterCity, LayerRoot(WindowLayer::IndependentUI));
  if (!copy) return nullptr;
  copy->SetName("TipEnterCityPanel");
  SetWindowLayer(copy, WindowLayer::IndependentUI, false);
  engine::CanvasGroup* group = GetOrAdd<engine::CanvasGroup>(copy);
  group->SetAlpha(0);
  // The fade-in takes the first half of the time; WindowTipEnterCity::Update starts the fade-out
  // when alpha reaches 1. With 4 seconds that is 2 in and 2 out, ending as the object is
  // destroyed.
  engine::DOFade(group, 1, delaydestroy * 0.5f);
  if (delaydestroy > 0) engine::Destroy(copy, delaydestroy);
  WindowTipEnterCity* tip = GetOrAdd<WindowTipEnterCity>(copy);
  if (!tip) return nullptr;
  _windowTipEnterCityList.emplace_back(tip);
  // Must follow the adding of the CanvasGroup, because SetTip looks that component up on the
  // object and keeps it for the fade-out.
  return tip->SetTip(cityId, delaydestroy);
}

WindowTipEnterMeetEnemy* WindowManager::ShowTip_EnterMeetEnemy(int enemyID, float delaydestroy) {
  CloseAllTips();
  if (!TipEnterMeetEnemy) return nullptr;
  engine::SceneObject* copy = engine::Instantiate(*TipEnterMeetEnemy, LayerRoot(WindowLayer::IndependentUI));
  if (!copy) return nullptr;
  copy->SetName("TipEnterMeetEnemyPanel");
  SetWindowLayer(copy, WindowLayer::IndependentUI, false);
  engine::CanvasGroup* group = GetOrAdd<engine::CanvasGroup>(copy);
  group->SetAlpha(0);
  // A sixth of the time goes to the fade-in, 0.5 of 3 seconds, against half for the city tip.
  engine::DOFade(group, 1, delaydestroy / 6);
  if (delaydestroy > 0) engine::Destroy(copy, delaydestroy);
  WindowTipEnterMeetEnemy* tip = GetOrAdd<WindowTipEnterMeetEnemy>(copy);
  if (!tip) return nullptr;
  _windowTipEnterMeetEnemyList.emplace_back(tip);
  return tip->SetTip(enemyID, delaydestroy);
}

// --- Reward tips ---

void WindowManager::ShowTip_GetNewReward(int battleType, std::string name, int64_t id, int64_t num,
                                         float delaydestroy, std::string text, bool isHaveProp) {
  // Without an item just the text and the time go to the queue; name, id, count and battle type
  // are ignored. No tip object is made here, and an unset hook drops the request silently.
  if (!isHaveProp) {
    if (TipHooks::queueRewardText) TipHooks::queueRewardText(text, delaydestroy);
    return;
  }
  if (TipHooks::queueRewardItem) TipHooks::queueRewardItem({std::move(name), id, num, delaydestroy}, battleType);
}

void WindowManager::ShowTip_GetNewReward_3DMove(int battleType, std::string name, int64_t id, int64_t num,
                                                float delaydestroy, std::string text, bool isHaveProp) {
  // Text takes the same queue path as in ShowTip_GetNewReward; the item path alone differs, going
  // to the map scene's hook.
  if (!isHaveProp) {
    if (TipHooks::queueRewardText) TipHooks::queueRewardText(text, delaydestroy);
    return;
  }
  if (TipHooks::dropRewardItem) TipHooks::dropRewardItem({std::move(name), id, num, delaydestroy}, battleType);
}

// --- Lists ---

void WindowManager::RemoveWinTips(WindowTip* tip) { RemoveFrom(_winTips, tip); }
// The overloads choose the list by the tip's type, so each tip class can pass `this` from its
// OnDestroy.
void WindowManager::RemoveWinTips(WindowTipGetNewReward* tip) { RemoveFrom(WinTipsGetNewRewardList, tip); }
void WindowManager::RemoveWinTips(WindowTipEnterCity* tip) { RemoveFrom(_windowTipEnterCityList, tip); }
void WindowManager::RemoveWinTips(WindowTipEnterMeetEnemy* tip) { RemoveFrom(_windowTipEnterMeetEnemyList, tip); }

// Destroys the tips' objects but leaves the lists alone; the entries go when the tips unlist
// themselves.
void WindowManager::CloseAllTips() {
  // List by list; the first empty list ends the walk, so the lists after it
  // keep their tips.
  if (_winTips.empty()) return;
  DestroyAll(_winTips);
  if (WinTipsGetNewRewardList.empty()) return;
  DestroyAll(WinTipsGetNewRewardList);
  if (_windowTipEnterCityList.empty()) return;
  DestroyAll(_windowTipEnterCityList);
  DestroyAll(_windowTipEnterMeetEnemyList);
}

void WindowManager::CleanLevelUp() {
  engine::SceneObject* top = TopUI.get();
  if (!top || top->childCount() == 0) return;
  // Compares direct children only; a "LevelUp" deeper in the tree is left alone.
  for (int i = 0; i < top->childCount(); ++i)
    if (engine::SceneObject* child = top->GetChild(i); child->name() == "LevelUp") engine::Destroy(child);
}

// --- The reconnect window ---

void WindowManager::NetConnectingShowNetConnectWin(int client_type) {
  // The connection record decides from the client type whether the window is to appear; on false
  // nothing is touched.
  if (!_netConnecting.NetConnectingShowNetConnectWin(client_type)) return;
  if (NetConnectWindow* win = _netConnectWin.get()) {
    win->gameObject()->SetActive(true);
    return;
  }
  // The record attaches the class by name: make sure it is known even when
  // start-up did not register the tip classes.
  RegisterTipTypes();
  // The callback holds a Ref instead of `this`, because the window may report back after the
  // manager is gone. It fills _netConnectWin, and later calls then take the branch above that just
  // reactivates the window.
  engine::Ref<WindowManager> self(this);
  Winopencallback opened(self, [self](MainWin* win) {
    if (WindowManager* manager = self.get()) manager->_netConnectWin = dynamic_cast<NetConnectWindow*>(win);
  });
  CreateWindow(BundlePath::commonui, MainWinFile::Waitting, "NetConnectWindow")
      ->SetLayer(WindowLayer::Top)
      .SetShowCoverBack(false)
      .SetOpenWindowCallBack(std::move(opened))
      .Open();
}

void WindowManager::HideNetConnectWin(int client_type) {
  // Called before the window is looked at, so the record is updated even when no window exists
  // yet.
  const bool noneLeft = _netConnecting.HideNetConnectWin(client_type);
  if (NetConnectWindow* win = _netConnectWin.get(); win && noneLeft) win->gameObject()->SetActive(false);
}

// --- Message boxes ---

MessageBox* WindowManager::ShowMessageBox(std::optional<std::string> title, std::optional<std::string> message,
                                          MessageBox::ButtonType type) {
  if (!MessageBoxTemplate) return nullptr;
  engine::SceneObject* copy = engine::Instantiate(*MessageBoxTemplate, LayerRoot(WindowLayer::Top));
  if (!copy) return nullptr;
  MessageBox* box = copy->AddComponent<MessageBox>();
  if (!box) {
    // Removes the copy at once, so that no box without its logic is left on the Top layer.
    engine::DestroyImmediate(copy);
    return nullptr;
  }
  _winMsgBoxs.emplace_back(box);
  SetWindowLayer(copy, WindowLayer::Top, false);
  // Runs after AddComponent, which binds the texts and buttons that this call fills. An absent
  // title or message keeps the template's text.
  box->InitMessageBox(std::move(title), std::move(message), type);
  return box;
}

void WindowManager::DiamondShortageJumpRecharge() {
  CloseAllTips();
  // The empty title selects the box's default heading. If the table has no such text, the message
  // is absent and the template's own stays.
  MessageBox* box = ShowMessageBox(std::string(), Localization::GetString(kDiamondShortageTextId),
                                   MessageBox::ButtonType::MB_OKCANCEL);
  if (!box) return;
  engine::Ref<WindowManager> self(this);
  // Only OK gets a reaction; Cancel just closes the box. The manager is held by Ref because the
  // click comes long after this call returns.
  box->SetButtonMessage(MessageBox::IDOK, Dialog::ClickCallback(self, [self] {
                          if (WindowManager* manager = self.get())
                            manager->CreateWindow(BundlePath::recharge_ui, MainWinFile::recharge, "WinReCharge")
                                ->SetShowCoverBack(true)
                                .Open();
                        }));
}

void WindowManager::RemoveMessageBox(MessageBox* box) { RemoveFrom(_winMsgBoxs, box); }

void WindowManager::CloseAllDialog() {
  // Iterates over a copy, since a closing box leaves _winMsgBoxs through RemoveMessageBox, and
  // checks each entry again in case an earlier close took it along.
  for (const engine::Ref<MessageBox>& entry : std::vector<engine::Ref<MessageBox>>(_winMsgBoxs))
    if (MessageBox* box = entry.get()) box->CloseDialog();
}
