/*
 * Queues reward tips and shows them one after another on the scene UI layer, item gains in one
 * queue and plain texts in another. Install binds the hooks through which other code adds records
 * and reports a finished tip. Each queue is drained by its own routine, and the two take turns
 * through the shared IsShow flag, which must be lowered before the next panel can come. When a
 * routine runs dry or a tip is done, HandOver starts whichever queue still waits, items first.
 * Long queues shorten the life of each panel.
 */
#include "home/ControlTipGetNewRewardData.h"

#include "boot/main/Main.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneObjectTemplate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/CanvasGroup.h"
#include "home/ShowGetItem.h"
#include "tables/ItemTables.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WindowManager.h"
#include "ui/windows/tips/WindowTipGetNewReward.h"
#include "world/DropOutProp.h"

namespace {

constexpr const char* kPanelName = "TipGetNewRewardPanel";
constexpr const char* kTipAnchor = "TipPos";
constexpr const char* kPropAnchor = "PropPos";
constexpr const char* kHomeTipAnchor = "MasterControl/TipPos";
constexpr const char* kHomePropAnchor = "MasterControl/PropPos";
constexpr const char* kHomeItemIcon = "MasterControl/Props";

MainWin* Home() {
  WindowManager* manager = WindowManager::Instance().get();
  return manager ? manager->GetWindow("WinHome") : nullptr;
}

// Main hosts the long-lived routines; before it exists, the window manager.
engine::Component* RoutineHost() {
  if (Main* main = Main::Existing()) return main;
  return WindowManager::Instance().get();
}

// The factor shrinks as the queue grows: 6 queued gives about 0.83, 10 gives 0.5. Below the
// threshold it is 0, which means no shortening and must not be used as a multiplier.
float ShorteningOf(size_t queued) {
  return queued >= ControlTipGetNewRewardData::kShortenFrom ? 5.0f / static_cast<float>(queued) : 0.0f;
}

// The seconds a panel lives: shortened while 6 or more records still wait.
float PanelLife(float time, float shortening, size_t left) {
  // `shortening` is worked out before the record is popped and `left` is counted after. With 6
  // queued, 5 are left and the full time stays; with 7 queued, 6 are left and the time is
  // multiplied by 5/7. A shortened panel therefore always has a factor above 0.
  const float stay = left >= ControlTipGetNewRewardData::kShortenFrom ? time * shortening : time;
  return stay + ControlTipGetNewRewardData::kExtraLife;
}

// An id without a table row gives 0, which CreateProps treats like any type other than 1.
int32_t PropTypeOf(int64_t id) {
  auto row = Config::PropData::GetItem(static_cast<int32_t>(id));
  return row ? row->prop_type : 0;
}

// The chat line of a gain (the dropped item's own wording and bonuses).
void PostChatLine(const RewardTipEntry& item, int battleType) {
  // The object exists only to run the component's message code. Its fields must be set before
  // AddSystemMessage, and it is destroyed at once so that nothing stays in the scene.
  engine::SceneObject* holder = engine::SceneObject::Create("DropOutProp");
  auto* line = holder->AddComponent<DropOutProp>();
  line->TipData = item;
  line->BattleType = battleType;
  line->AddSystemMessage();
  engine::DestroyImmediate(holder);
}

}  // namespace

std::mutex ControlTipGetNewRewardData::_lock;
ControlTipGetNewRewardData* ControlTipGetNewRewardData::_instance = nullptr;

// Made on first use. After a Reset the next call builds a new instance with empty queues.
ControlTipGetNewRewardData* ControlTipGetNewRewardData::Instance() {
  if (!_instance) {
    std::lock_guard<std::mutex> hold(_lock);
    if (!_instance) _instance = new ControlTipGetNewRewardData();
  }
  return _instance;
}

void ControlTipGetNewRewardData::Reset() {
  std::lock_guard<std::mutex> hold(_lock);
  if (_instance)
    if (engine::Component* host = RoutineHost()) {
      // Both routines run on the instance's members, so they have to stop before it is deleted.
      host->StopRoutine(_instance->_itemRoutine);
      host->StopRoutine(_instance->_textRoutine);
    }
  delete _instance;
  _instance = nullptr;
}

// The hooks ask for Instance() on each call and don't keep the pointer, so they go on working
// after a Reset has replaced the queue.
void ControlTipGetNewRewardData::Install() {
  TipHooks::queueRewardText = [](const std::string& text, float time) {
    ControlTipGetNewRewardData* queue = Instance();
    queue->myTipTextData = {text, time};
    queue->UpdateTextData(text, time);
  };
  TipHooks::queueRewardItem = [](const RewardTipEntry& item, int battleType) {
    ControlTipGetNewRewardData* queue = Instance();
    queue->myTipData = {item.name, item.id, item.num, item.time};
    queue->UpdatePropData(queue->myTipData, battleType);
  };
  TipHooks::rewardTipAnchor = []() -> engine::SceneObject* { return Instance()->TipPos.get(); };
  // A finished tip frees the display and lets the next waiting queue start.
  TipHooks::rewardTipDone = [] {
    ControlTipGetNewRewardData* queue = Instance();
    queue->IsShow = false;
    queue->HandOver();
  };
  // The queue of reward tips goes with the hooks that reach it.
  engine::RegisterStaticReset("ControlTipGetNewRewardData", &Reset, [] { return _instance == nullptr; });
}

void ControlTipGetNewRewardData::CreateTransform() {
  MainWin* home = Home();
  WindowManager* manager = WindowManager::Instance().get();
  engine::SceneObject* layer = manager ? manager->SceneUI.get() : nullptr;
  // Without the HUD or the layer no anchors are made. StartItems and StartTexts call this each
  // time, so it is tried again with the next start.
  if (!home || !layer) return;
  if (layer->FindChild(kTipAnchor) || layer->FindChild(kPropAnchor)) {
    // Made before (by an earlier instance): reuse them.
    if (!TipPos) TipPos = engine::Ref<engine::SceneObject>(layer->FindChild(kTipAnchor));
    if (!PropPos) PropPos = engine::Ref<engine::SceneObject>(layer->FindChild(kPropAnchor));
    return;
  }
  // Copies the HUD's anchor, or makes an empty object if the HUD has none. Either way the name,
  // position, rotation and scale are set here, so the original's own placement has no effect.
  auto copyAt = [layer](engine::SceneObject* original, const char* name, engine::Vector3 at) {
    engine::SceneObject* copy = original ? engine::Instantiate(original, layer) : engine::SceneObject::Create(name, layer);
    copy->SetName(name);
    copy->SetLocalPosition(at);
    copy->SetLocalRotation(engine::Quaternion::identity());
    copy->SetLocalScale({1, 1, 1});
    return engine::Ref<engine::SceneObject>(copy);
  };
  engine::SceneObject* root = home->gameObject();
  TipPos = copyAt(root->Find(kHomeTipAnchor), kTipAnchor, {0, 0, 0});
  PropPos = copyAt(root->Find(kHomePropAnchor), kPropAnchor, {420, -120, 0});
}

// The two queues run in parallel: entry n of one belongs to entry n of the other, so they must be
// pushed and popped together. While a panel shows, the record only waits its turn.
void ControlTipGetNewRewardData::UpdatePropData(const TipData& tipData, int battleType) {
  _tipDatasQue.push_back(tipData);
  _tipBattleTypes.push_back(battleType);
  if (!_tipDatasQue.empty() && !IsShow) StartItems();
}

void ControlTipGetNewRewardData::UpdateTextData(const std::string& text, float time) {
  _tipTextDatasQue.push_back({text, time});
  if (!_tipTextDatasQue.empty() && !IsShow) StartTexts();
}

// With no host the records stay queued until a later record or HandOver tries again.
void ControlTipGetNewRewardData::StartItems() {
  engine::Component* host = RoutineHost();
  if (!host) return;
  CreateTransform();
  // A routine can still be alive between two panels, when IsShow is down. It is replaced so that
  // two never drain the same queue; each record is popped before the routine waits, so none is
  // shown twice.
  if (_itemRoutine.IsRunning()) host->StopRoutine(_itemRoutine);
  _itemRoutine = host->StartRoutine(ShowGetNewReward());
}

void ControlTipGetNewRewardData::StartTexts() {
  engine::Component* host = RoutineHost();
  if (!host) return;
  CreateTransform();
  if (_textRoutine.IsRunning()) host->StopRoutine(_textRoutine);
  _textRoutine = host->StartRoutine(ShowText());
}

// A routine that is already running is left alone, as it will see the lowered flag by itself.
// IsShow is tested again before the texts because starting the items may have raised it.
void ControlTipGetNewRewardData::HandOver() {
  if (IsShow) return;
  if (!_tipDatasQue.empty() && !_itemRoutine.IsRunning()) StartItems();
  if (!IsShow && !_tipTextDatasQue.empty() && !_textRoutine.IsRunning()) StartTexts();
}

// Returns null without a manager, a template or a copy. The panel starts fully transparent, and
// the tip component is reused if the template has one.
engine::SceneObject* ControlTipGetNewRewardData::MakePanel(float life) {
  WindowManager* manager = WindowManager::Instance().get();
  if (!manager || !manager->TipGetNewReward) return nullptr;
  engine::SceneObject* panel = engine::Instantiate(manager->TipGetNewReward, manager->SceneUI.get());
  if (!panel) return nullptr;
  panel->SetName(kPanelName);
  auto* group = panel->GetComponent<engine::CanvasGroup>();
  if (!group) group = panel->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0);
  manager->SetWindowLayer(panel, WindowManager::WindowLayer::SceneUI, false);
  // A life of 0 sets no timed removal; the callers pass it for records whose time is not above 0.
  if (life > 0) engine::Destroy(panel, life);
  auto* tip = panel->GetComponent<WindowTipGetNewReward>();
  if (!tip) tip = panel->AddComponent<WindowTipGetNewReward>();
  manager->WinTipsGetNewRewardList.emplace_back(tip);
  return panel;
}

void ControlTipGetNewRewardData::CreateProps(const TipData& tipData, int battleType) {
  const RewardTipEntry item{tipData.Name, tipData.ID, tipData.Num, tipData.Time};
  // Type 1 gets only the chat line, with no flying icon.
  if (PropTypeOf(tipData.ID) == 1) return PostChatLine(item, battleType);
  MainWin* home = Home();
  engine::SceneObject* icon = home ? home->gameObject()->Find(kHomeItemIcon) : nullptr;
  // The icon is copied from the HUD and hung under PropPos, so both must exist.
  if (!icon || !PropPos) return;
  engine::SceneObject* copy = engine::Instantiate(icon, PropPos.get());
  copy->SetName(std::to_string(tipData.ID));
  copy->SetActive(true);
  copy->SetLocalPosition({0, 0, 0});
  copy->SetLocalRotation(engine::Quaternion::identity());
  copy->SetLocalScale({1, 1, 1});
  // The icon flies the item to the bag button and writes its line.
  copy->AddComponent<ShowGetItem>()->Init(item, battleType);
}

engine::Routine ControlTipGetNewRewardData::ShowGetNewReward() {
  static const engine::WaitForSeconds spacing{kItemSpacing};
  while (true) {
    if (_tipDatasQue.empty()) {
      IsShow = false;
      // The handle is cleared before handing over, so that later checks don't take this ending
      // routine for a running one.
      _itemRoutine = {};
      HandOver();
      co_return;
    }
    // A text panel has the display; look again next frame.
    if (IsShow) {
      co_await engine::Yield;
      continue;
    }
    // Taken before the pop, so the record about to be shown counts as well.
    _time = ShorteningOf(_tipDatasQue.size());
    IsShow = true;
    const TipData record = _tipDatasQue.front();
    const int battleType = _tipBattleTypes.empty() ? 0 : _tipBattleTypes.front();
    _tipDatasQue.pop_front();
    if (!_tipBattleTypes.empty()) _tipBattleTypes.pop_front();
    const float life = record.Time > 0 ? PanelLife(record.Time, _time, _tipDatasQue.size()) : 0;
    MakePanel(life);
    CreateProps(record, battleType);
    co_await spacing;
    // The display is freed after the fixed spacing, not when the panel goes, so item panels can
    // overlap if they live longer. The two frames that follow with the flag down give ShowText,
    // which looks at each frame's end, the chance to slip in a text.
    IsShow = false;
    co_await engine::Yield;
    co_await engine::Yield;
  }
}

engine::Routine ControlTipGetNewRewardData::ShowText() {
  // Waiting for the frame's end lets texts queued in the same frame gather before the factor is
  // worked out. Ten texts give 0.5, so the first, with 9 left, stays for half its time plus
  // kExtraLife.
  co_await engine::WaitForEndOfFrame{};
  while (true) {
    if (_tipTextDatasQue.empty()) {
      IsShow = false;
      _textRoutine = {};
      HandOver();
      co_return;
    }
    // While the flag is up the record stays queued and is tried again at the next frame's end;
    // rewardTipDone is one of the paths that lower it.
    if (!IsShow) {
      _time = ShorteningOf(_tipTextDatasQue.size());
      IsShow = true;
      const TipTextData record = _tipTextDatasQue.front();
      _tipTextDatasQue.pop_front();
      const float life = record.Time > 0 ? PanelLife(record.Time, _time, _tipTextDatasQue.size()) : 0;
      if (engine::SceneObject* panel = MakePanel(life)) {
        auto* tip = panel->GetComponent<WindowTipGetNewReward>();
        tip->SetTip_Text(record.Text);
        // Receives the shortening factor, not seconds; it is 0 when fewer than 6 were queued.
        tip->MoveEffect_Text(_time);
      } else {
        // No panel means no finished tip will be reported for it, so the flag is taken back here
        // to keep the queue moving. The record is already popped and is not tried again.
        IsShow = false;
      }
    }
    co_await engine::WaitForEndOfFrame{};
  }
}
