// The HUD's button groups: the fold slide of the lower-right row, the
// collapse of the open panels, the per-group visibility, the boss-map layout,
// the restoration after a battle and the anchor getters.
#include "battle/boss/WinWorldBoss.h"
#include "battle/dungeon/WinCopyBattle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ui/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "home/HomeParts.h"
#include "home/WinApplyChat.h"
#include "home/WinHome.h"
#include "net/Messenger.h"
#include "pets/roster/WinPet.h"
#include "tasks/WinTask.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowHooks.h"
#include "ui/windows/WindowManager.h"
#include "world/MapSceneManager.h"
#include "world/WinMinMap.h"

namespace {

// Target heights for the two states of the row. Folding lifts the chat strip from -73 to 81, which
// is 154 units, and the lower group from -70 to 40, which is 110.
constexpr float kChatFoldedY = 81;
constexpr float kChatOutY = -73;
constexpr float kDownFoldedY = 40;
constexpr float kDownOutY = -70;
constexpr float kAnchorPollSeconds = 0.1f;

// Tests the object's own active flag, not whether its parents are active, so an open panel under a
// hidden parent still counts as shown and gets closed.
bool Shown(engine::SceneObject* object) { return object && object->activeSelf(); }

using templateparts::Show;

engine::RectTransform* Rect(engine::SceneObject* object) {
  return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// Toggles the row. The direction is taken from _isClickSwitchBtn before it is flipped: false means
// fold now, and the flag is true afterwards. Row, icon, chat strip and lower group move over the
// same duration, and each is skipped if absent.
void WinHome::SwitchBtnGroup() {
  const bool fold = !_isClickSwitchBtn;
  if (engine::SceneObject* row = _switchButtonGroup.get())
    _tweenerSwitch_move = engine::DOLocalMoveX(row, fold ? kSwitchFoldedX : 0, kSwitchSeconds)
                              .OnComplete(this, [this] { SwitchMoveCALL(); });
  // The angle is kept as a running sum, so from 0 a fold turns the icon to 180 and the next unfold
  // brings it back to 0.
  _zRotate += fold ? 180 : -180;
  if (engine::SceneObject* icon = _switchImage.get())
    engine::DOLocalRotate(icon, {0, 0, _zRotate}, kSwitchSeconds);
  if (engine::RectTransform* chat = Rect(_chatUIPos.get()))
    engine::DOAnchorPos(chat, {0, fold ? kChatFoldedY : kChatOutY}, kSwitchSeconds);
  if (engine::RectTransform* down = Rect(_downGroup.get()))
    engine::DOAnchorPosY(down, fold ? kDownFoldedY : kDownOutY, kSwitchSeconds);
  _isStartCheckUserHaveOperation = !fold;
  // Must be set before the direct SwitchMoveCALL at the end, which clears it; otherwise a HUD
  // without the row would stay marked as moving.
  _isSwitchBtnIsMoving = true;
  _isClickSwitchBtn = !_isClickSwitchBtn;
  // Without the row there is no slide to wait for.
  if (!_switchButtonGroup) SwitchMoveCALL();
}

// The flag is cleared before the broadcast, so a listener that reads it sees the slide as
// finished.
void WinHome::SwitchMoveCALL() {
  _isSwitchBtnIsMoving = false;
  Messenger::Broadcast(kSwitchMoveFinishEvent);
}

void WinHome::ClickSwitchBtnGroup() {
  HideGroup();
  SwitchBtnGroup();
}

// Each panel is closed together with its toggle flag. If a flag stayed true, the next click on
// that button would compute "hide" for a panel already hidden, and the player would have to click
// twice.
void WinHome::HideGroup() {
  HideActionGroup();
  HideMoreGroup();
  if (Shown(_weatherAndTimeDetailPanel.get())) {
    _weatherAndTimeDetailPanel->SetActive(false);
    _isClickWeatherAndTimeBtn = false;
  }
  HideFunctionPreviewGroup();
  HideTimelimitSaleDwon();
}

// The chat plug is told to close its action button even when the group here is already hidden.
void WinHome::HideActionGroup() {
  if (Shown(_actionButtonGroup.get())) {
    _actionButtonGroup->SetActive(false);
    _isClickActionBtn = false;
  }
  CallPlug("WinChatMain", "CloseActionBtn");
}

void WinHome::HideMoreGroup() {
  if (Shown(_openMoreGroup.get())) {
    _openMoreGroup->SetActive(false);
    _isClickMoreBtn = false;
  }
}

void WinHome::HideTimelimitSaleDwon() {
  if (Shown(_timelimitSaleDwon.get())) _timelimitSaleDwon->SetActive(false);
}

void WinHome::HideFunctionPreviewGroup() {
  if (!WindowHooks::IsBanShuReview()) CallPlug("WinUnlockFunction", WinUnlockFunction::kCloseFunctionPreviewPanel);
}

// Closes the other panels one by one instead of calling HideGroup, because that would also reset
// _isClickMoreBtn, and the toggle could then never close its own panel.
void WinHome::ClickMore() {
  HideActionGroup();
  HideTimelimitSaleDwon();
  HideFunctionPreviewGroup();
  Show(_openMoreGroup.get(), !_isClickMoreBtn);
  Show(_serverCarnivalDown.get(), false);
  Show(_timelimitSaleDwon.get(), false);
  _isClickMoreBtn = !_isClickMoreBtn;
}

void WinHome::ClickWeatherAndTime() {
  Show(_weatherAndTimeDetailPanel.get(), !_isClickWeatherAndTimeBtn);
  _isClickWeatherAndTimeBtn = !_isClickWeatherAndTimeBtn;
}

void WinHome::SetActiveOrHideMap(bool show) {
  if (WinMinMap* map = GetWinPlug<WinMinMap>()) map->SetMiniMapActive(show);
}

void WinHome::SetActiveOrHideLeftTopFunctionBtn(bool show) {
  Show(_leftTopGroup.get(), show);
  if (show) RedrawHiddenPortrait();
}

void WinHome::SetActiveOrHideRightTopFunctionBtn(bool show) {
  HideMoreGroup();
  Show(_rightTop_UpGroup.get(), show);
  Show(_rightTop_RightGroup.get(), show);
  Show(_autoMeetMonster_Btn.get(), show);
}

// Applies the state at once if the unlock anchor is ready, and otherwise keeps trying in a routine
// every 0.1 seconds.
void WinHome::SetActiveOrHideRightTop_RightGroupFunctionBtn(bool show) {
  Show(_rightTop_RightGroup.get(), show);
  Show(_autoMeetMonster_Btn.get(), show);
  // Ends an earlier wait first, so that an outdated show value cannot be applied after a newer
  // one.
  _waitUnlockAnchor.Stop();
  if (ApplyUnlockAnchorChildren(show)) return;
  const engine::Ref<WinHome> self(this);
  _waitUnlockAnchor = StartRoutine([self, show]() -> engine::Routine {
    // The loop's condition does the work: it ends when the children have been set or when the HUD
    // is gone.
    static const engine::WaitForSeconds poll{kAnchorPollSeconds};
    while (self && !self->ApplyUnlockAnchorChildren(show)) co_await poll;
  });
}

// Returns false, changing nothing, until the time-limited button exists and the anchor has
// children; the caller takes this as a reason to retry. The show flag affects only the ordinary
// children. On a Copy map with show true, the shop is visible and the ordinary ones are hidden; on
// the Global map with show false, the shop is visible as well.
bool WinHome::ApplyUnlockAnchorChildren(bool show) {
  engine::SceneObject* anchor = _unlockFunctionUIPos.get();
  if (!_timeLimitAct_Btn || !anchor || anchor->childCount() == 0) return false;
  const MapScene::MapType type = _mapType;
  const bool worldOrCopy = type == MapScene::MapType::Global || type == MapScene::MapType::Copy;
  for (int i = 0; i < anchor->childCount(); ++i) {
    engine::SceneObject* child = anchor->GetChild(i);
    // Matched by name while the shop is matched by object, and decided by ControlTimelimitActivity
    // alone.
    if (child->name() == _timeLimitAct_Btn->name()) child->SetActive(ControlTimelimitActivity());
    else if (child == _shop_Btn.get()) child->SetActive(worldOrCopy);
    else child->SetActive(show && type == MapScene::MapType::Global);
  }
  return true;
}

void WinHome::SetActiveOrHideRightDownFunctionBtn(bool show) { Show(_rightDownGroup.get(), show); }

void WinHome::SetActiveOrHideTask(bool show) { CallPlug("WinTask", WinTask::kSetTaskActive, show); }

void WinHome::SetActiveOrHideChat(bool show) { CallPlug("WinChatMain", "ShowChatMainPage", show); }

void WinHome::SetActiveOrHideMessageQueue(bool show) { CallPlug("WinApplyChat", WinApplyChat::kOpenApplyChat, show); }

void WinHome::SetActiveOrHideCopyBattle(bool show) {
  if (WinCopyBattle* page = GetWinPlug<WinCopyBattle>()) page->ShowCopyBattlePage(show);
}

void WinHome::SetActiveOrHideUnlockFunction(bool show) {
  // The time-limited button takes the unlock plug's place while it shows.
  CallPlug("WinUnlockFunction", WinUnlockFunction::kSetUnlockFunctionActive, show && !isLimitTimeActiOpen);
}

// The flag is cleared first because SetActiveOrHideUnlockFunction reads it: left true from an
// earlier call, it would turn the final request to show the plug into a hide. When an activity is
// due, the plug is hidden and the flag set; in the other cases the plug is asked to show.
void WinHome::SetActiveOrHideTimeLimitedActivity(bool show) {
  isLimitTimeActiOpen = false;
  if (show) {
    const bool limited = ControlTimelimitActivity();
    Show(_timeLimitAct_Btn.get(), limited);
    if (limited) {
      SetActiveOrHideUnlockFunction(false);
      isLimitTimeActiOpen = true;
      return;
    }
  } else {
    Show(_timeLimitAct_Btn.get(), false);
  }
  SetActiveOrHideUnlockFunction(true);
}

// The show flag governs the map and the top groups, while the time-limited entry is re-evaluated
// on each call regardless of it.
void WinHome::SetActive_WorldBossUI(bool show) {
  SetActiveOrHideMap(show);
  SetActiveOrHideTimeLimitedActivity(true);
  SetActiveOrHideLeftTopFunctionBtn(show);
  SetActiveOrHideRightTopFunctionBtn(show);
  SetActiveOrHideRightTop_RightGroupFunctionBtn(show);
}

// The HUD comes back only if no pet window is found. On the two boss maps the boss plug is
// switched on and the HUD's map and top groups are hidden, and on a Copy map the copy page is made
// visible.
void WinHome::BattleEnd() {
  ControlHomeActive(WinPet::Find() == nullptr, false);
  Show(_autoFight.get(), false);
  switch (CurrentMapType()) {
    case MapScene::MapType::RoadHallBoss:
      CallPlug("WinClubBoss", WinClubBoss::kControlCall, true);
      SetActive_WorldBossUI(false);
      break;
    case MapScene::MapType::WorldBoss:
      CallPlug("WinWorldBoss", WinWorldBoss::kControlCall, true);
      SetActive_WorldBossUI(false);
      break;
    case MapScene::MapType::Copy:
      if (WinCopyBattle* page = GetWinPlug<WinCopyBattle>()) page->SetPageVisible(true);
      break;
    default: break;
  }
  // Runs for every map type: a lighthouse window that exists but is inactive is switched on again.
  if (WindowManager* manager = WindowManager::Instance().get())
    if (MainWin* lightHouse = manager->GetWindow("WinLightHouse"))
      if (!lightHouse->gameObject()->activeSelf()) lightHouse->gameObject()->SetActive(true);
}

engine::SceneObject* WinHome::GetHomeMasterControl() {
  if (!_masterControl) return templateparts::Child(gameObject(), "MasterControl");
  return _masterControl.get();
}

// Prefers the stored reference, then a search below the master control, then the full path from
// the HUD's root. A found child is not stored, so the search repeats on each call until the member
// is set.
engine::SceneObject* WinHome::GetCurrencyUIPos() {
  if (_currencyUIPos) return _currencyUIPos.get();
  if (_masterControl) return templateparts::Child(_masterControl.get(), "CurrencyPos");
  return templateparts::Child(gameObject(), "MasterControl/CurrencyPos");
}

engine::SceneObject* WinHome::GetCampTransportationPos() {
  if (_campTransportationPos) return _campTransportationPos.get();
  if (_masterControl) return templateparts::Child(_masterControl.get(), "CampTransportationPos");
  return templateparts::Child(gameObject(), "MasterControl/CampTransportationPos");
}

// Each generated getter runs FindParts first if its field is empty and the parts have not been
// found yet, so it can be called early. A part that is still absent afterwards comes back as null.
#define HOME_GETTER(getter, field)       \
  engine::SceneObject* WinHome::getter() { \
    if (!field && !_partsFound) FindParts(); \
    return field.get();                  \
  }
HOME_GETTER(GetSwitchButtonGroup, _switchButtonGroup)
HOME_GETTER(GetActionButtonGroup, _actionButtonGroup)
HOME_GETTER(GetAutoFight, _autoFight)
HOME_GETTER(GetMeetMonster, _meetMonster)
HOME_GETTER(GetBackpackButton, _backpack_Btn)
HOME_GETTER(GetPropsPrefab, _propsPrefab)
HOME_GETTER(GetTipPos, _tipPos)
HOME_GETTER(GetPropPos, _propPos)
HOME_GETTER(GetTimeLimitActButton, _timeLimitAct_Btn)
#undef HOME_GETTER
