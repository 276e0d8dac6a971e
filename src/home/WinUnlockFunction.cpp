/*
 * Announces the next feature the player's level will open and, when a level-up opens one, flies
 * the new button's icon out over the HUD and back into its button. CheckFunctionUnlock shifts the
 * announced type from the "next" record to the "current" one and picks a new next. After it,
 * entering a map sets which buttons show, while a level-up compares the two records and may start
 * the flight. MoveIn and MoveBack share the icon, its home position and the click flags. Tick, run
 * every frame once a flight has started, brings the icon back by itself and takes the mask down.
 */
#include "home/WinUnlockFunction.h"

#include "boot/loader/BundleLoader.h"
#include "boot/main/Main.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "home/WinHome.h"
#include "model/User.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "ui/models/UICharacterModel.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"
#include "world/MapDramas.h"

namespace {

using Row = Config::UnlockPreviewData;

constexpr const char* kHomeClass = "WinHome";
constexpr const char* kMasterControl = "MasterControl";
constexpr const char* kSwitchGroup = "RightDown/Mask/ButtonGroup";
constexpr const char* kNoHome = "未找到主UI！！！";
constexpr const char* kNoMasterControl = "未找到主UIWinHome.MasterControl！！！";
constexpr const char* kNoSwitchGroup = "未找到主UI切换组_switchButtonGroup！！！";
constexpr int kWorldMap = 1;
constexpr float kStepSeconds = 0.2f;
constexpr float kBackSeconds = 0.5f;
constexpr float kLandWait = 1.0f;
constexpr float kMaskResetAfter = 4.0f;

WinHome* Home() {
  WindowManager* manager = WindowManager::Instance().get();
  return manager ? dynamic_cast<WinHome*>(manager->GetWindow(kHomeClass)) : nullptr;
}

// The flight and its timers run on Main, or on the window manager when there is no Main, and not
// on the plug, whose own node gets switched off. They therefore hold a Ref to the plug and test it
// after each wait.
engine::Component* RoutineHost() {
  if (Main* main = Main::Existing()) return main;
  return WindowManager::Instance().get();
}

int32_t PlayerLv() { return Model::User::Me ? Model::User::Me->Lv() : 0; }

// The list's last row stands for the final feature; its level limit decides whether everything is
// open.
Config::Ptr<Row> LastRow() {
  const auto& rows = Row::UnlockPreviewDataList_BySort;
  return rows.empty() ? nullptr : rows.back();
}

const char* TypeName(int type) {
  switch (type) {
    case 2: return "活动";
    case 3: return "坐骑";
    case 4: return "家族";
    case 12: return "头衔";
    case 20: return "阵营开启等级";
    default: return "UPT_None";
  }
}

void SetTextOf(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* live = text.get()) live->SetText(value);
}

}  // namespace

// The HUD reaches its plugs by name, also before the plug first becomes
// active (on a boss map the HUD hides it at once): the receivers exist from
// the start.
WinUnlockFunction::WinUnlockFunction() {
  Receive(kAddUnlockFunctionBtn, &WinUnlockFunction::AddUnlockFunctionBtnCall);
  Receive(kInitCheckUnlockFunction, &WinUnlockFunction::InitCheckUnlockFunction);
  Receive(kLevelUpCheckUnlockFunction, &WinUnlockFunction::LevelUpCheckUnlockFunction);
  Receive(kSetUnlockFunctionActive, &WinUnlockFunction::SetUnlockFunctionActive);
  Receive(kCloseFunctionPreviewPanel, &WinUnlockFunction::CloseFunctionPreviewPanel);
}

void WinUnlockFunction::Awake() {
  WinPlug::Awake();
  FindChildren();
}

void WinUnlockFunction::AddUnlockFunctionBtnCall(const std::pair<int, engine::SceneObject*>& entry) {
  AddUnlockFunctionBtn(entry.first, entry.second);
}

// Called again before each check, since the HUD may call before Awake, so repeated lookups must do
// no harm. The cameras are looked up only while their Ref is empty: the model preview moves them
// out of this tree, and a second lookup by path would lose them.
void WinUnlockFunction::FindChildren() {
  engine::SceneObject* root = gameObject();
  _toUnlock_Btn = templateparts::NodeRef(root, "BT_ToUnlock");
  _unlockText = templateparts::PartRef<engine::Text>(root, "BT_ToUnlock/LevelUnlockText");
  _unlockFunctionNameText = templateparts::PartRef<engine::Text>(root, "BT_ToUnlock/NameText");
  _unlockIcon = templateparts::PartRef<engine::Image>(root, "BT_ToUnlock/Icon");
  _displayUnlockMount = templateparts::NodeRef(root, "BT_ToUnlock/DisplayUnlockMountImage");
  if (!_unlockMountModelCamera) _unlockMountModelCamera = templateparts::NodeRef(root, "BT_ToUnlock/DisplayUnlockMountImage/Camera");
  _functionPreviewPanel = templateparts::NodeRef(root, "FunctionPreviewPanel");
  _unlockText_Panel = templateparts::PartRef<engine::Text>(root, "FunctionPreviewPanel/BG/Content/LevelUnlockText");
  _unlockContentText_Panel = templateparts::PartRef<engine::Text>(root, "FunctionPreviewPanel/BG/Content/ContentText");
  _unlockIcon_Panel = templateparts::PartRef<engine::Image>(root, "FunctionPreviewPanel/BG/Content/Icon");
  _displayUnlockMount_Panel = templateparts::NodeRef(root, "FunctionPreviewPanel/BG/Content/DisplayUnlockMountImage");
  if (!_unlockMountModelCamera_Panel)
    _unlockMountModelCamera_Panel = templateparts::NodeRef(root, "FunctionPreviewPanel/BG/Content/DisplayUnlockMountImage/Camera");
  if (!_unlockFunctionPanel) _unlockFunctionPanel = templateparts::NodeRef(root, "UnlockFunctionPanel");
}

void WinUnlockFunction::Start() {
  WinPlug::Start();
  const engine::Ref<WinUnlockFunction> self(this);
  AddEventCallBack(_toUnlock_Btn.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, &WinUnlockFunction::ClickToUnlock), UIType::CommonButton);
  AddEventCallBack(_unlockFunctionPanel.get(), engine::EventTriggerType::PointerClick,
                   UIPointerCallback(self, &WinUnlockFunction::ClickCloseUnlockFunctionPanel), UIType::CommonButton);
}

// The first button of a type wins and later ones are ignored. The click flag is created along with
// it, so both maps hold the same types.
void WinUnlockFunction::AddUnlockFunctionBtn(int type, engine::SceneObject* button) {
  if (_unlockBtnDic.contains(type)) return;
  _unlockBtnDic[type] = engine::Ref<engine::SceneObject>(button);
  _isCanClickUnlockFunctionBtnDic[type] = false;
}

// Null both for a type that was never added and for a button destroyed since.
engine::SceneObject* WinUnlockFunction::GetUnlockBtn(int type) const {
  auto it = _unlockBtnDic.find(type);
  return it == _unlockBtnDic.end() ? nullptr : it->second.get();
}

bool WinUnlockFunction::GetIsCanClickUnlockFunctionBtn(int type) const {
  auto it = _isCanClickUnlockFunctionBtnDic.find(type);
  return it != _isCanClickUnlockFunctionBtnDic.end() && it->second;
}

// Changes known types only. An unknown one is not added and goes on reading as false.
void WinUnlockFunction::SetIsCanClickUnlockFunctionBtn(int type, bool value) {
  if (auto it = _isCanClickUnlockFunctionBtnDic.find(type); it != _isCanClickUnlockFunctionBtnDic.end())
    it->second = value;
}

// Map type 1 shows the announcement; types 2 to 4 hide it and its preview; any other value changes
// nothing. As first sibling the plug is drawn behind the rest of the HUD.
void WinUnlockFunction::ApplyPlacement(int mapType) {
  // The HUD may ask before the plug has found its parts.
  FindChildren();
  if (mapType == kWorldMap) {
    templateparts::Show(_toUnlock_Btn, true);
    gameObject()->SetAsFirstSibling();
  } else if (mapType >= 2 && mapType <= 4) {
    gameObject()->SetAsFirstSibling();
    templateparts::Show(_toUnlock_Btn, false);
    templateparts::Show(_functionPreviewPanel, false);
  }
}

void WinUnlockFunction::InitCheckUnlockFunction(int mapType) {
  ApplyPlacement(mapType);
  CheckFunctionUnlock();
  InitUnlockButton();
}

// The check has to come before the move, because MoveUnlockBtn decides by the two records the
// check has just written.
void WinUnlockFunction::LevelUpCheckUnlockFunction(int mapType) {
  ApplyPlacement(mapType);
  CheckFunctionUnlock();
  MoveUnlockBtn();
}

void WinUnlockFunction::CheckFunctionUnlock() {
  FindChildren();
  const int32_t lv = PlayerLv();
  const Config::Ptr<Row> last = LastRow();
  // At or past the final limit, or with an empty table, nothing is left to announce: the node goes
  // off and both records return to 0.
  if (!last || lv >= last->unlock_limt) {
    _isAllUnlock = true;
    templateparts::Show(_toUnlock_Btn, false);
    templateparts::Show(_functionPreviewPanel, false);
    gameObject()->SetActive(false);
    _recordNextUnlockPreviewType = 0;
    _recordCurrentUnlockPreviewType = 0;
    return;
  }
  const auto& rows = Row::UnlockPreviewDataList_BySort;
  for (const auto& row : rows) {
    // Only the exact level counts here, not every level past it. Rows with id 0 are passed over,
    // as in the search below.
    if (row->id != 0 && row->mode == 1 && row->unlock_limt == lv) {
      // The level where a mount-model feature opens: its previews vanish.
      if (engine::SceneObject* camera = _unlockMountModelCamera.get()) engine::DestroyImmediate(camera);
      if (engine::SceneObject* camera = _unlockMountModelCamera_Panel.get()) engine::DestroyImmediate(camera);
      break;
    }
  }
  gameObject()->SetAsFirstSibling();
  templateparts::Show(_functionPreviewPanel, false);
  // Has to run before the search overwrites "next". With limits 10 (type 2) and 15 (type 3), a
  // check at level 8 records next 2; at 9 both records are 2; at 10 current is 2 and next becomes
  // 3. That difference is what starts the flight of button 2.
  _recordCurrentUnlockPreviewType = _recordNextUnlockPreviewType;
  // Takes the first row whose limit is above the level, so the list's order decides. With limits
  // 10, 15 and 20, level 12 announces the row of 15. If no row fits, the previous one stays and is
  // drawn again.
  for (const auto& row : rows) {
    if (row->id == 0 || lv >= row->unlock_limt) continue;
    _my_UnlockPreviewData = row;
    _recordNextUnlockPreviewType = row->type;
    _recordUnlockLevleLimitType = row->type;
    break;
  }
  const Config::Ptr<Row> next = _my_UnlockPreviewData;
  if (!next) return;
  SetTextOf(_unlockText, next->unlock_Des);
  SetTextOf(_unlockFunctionNameText, next->name);
  // Mode 0 is announced by a sprite and mode 1 by a live mount model. They share one button, so
  // each branch switches the other's node off.
  if (next->mode == 0) {
    if (engine::Image* icon = _unlockIcon.get()) icon->gameObject()->SetActive(true);
    templateparts::Show(_displayUnlockMount, false);
    // Captured as a Ref because the sprite may arrive after the image is gone. If the load yields
    // no sprite, the old icon stays.
    const engine::Ref<engine::Image> icon = _unlockIcon;
    BundleLoader::VoidLoadAssetAsync(
        "unlock_icon", Qz::Format("{0}_Wordless", next->Icon_id),
        [icon](std::shared_ptr<engine::Asset> asset) {
          engine::Image* image = icon.get();
          auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset);
          if (!image || !sprite) return;
          image->SetSprite(sprite);
          image->SetColor(engine::Color(1, 1, 1, 1));
        },
        engine::AssetKind::Sprite);
  } else if (next->mode == 1) {
    if (engine::Image* icon = _unlockIcon.get()) icon->gameObject()->SetActive(false);
    templateparts::Show(_displayUnlockMount, true);
    if (!next->Model_id.empty())
      CreateMountModel(next->Model_id, _unlockMountModelCamera.get(), _unlockMountModel, {100, 0, 0});
  }
}

// Loads the model in front of `camera`. The button and the preview panel pass different places (x
// 100 and x 150), which keeps the two model scenes apart. Without a camera nothing is loaded.
void WinUnlockFunction::CreateMountModel(const std::string& modelId, engine::SceneObject* camera, const char* name,
                                         engine::Vector3 cameraAt) {
  if (!camera) return;
  const engine::Ref<engine::SceneObject> cameraRef(camera);
  UICharacterModel::CreateUIModel(
      "mount_model", modelId, name, camera, {0, -0.1f, 0.25f}, {0, -135, 0}, {0.1f, 0.1f, 0.1f}, false,
      [cameraRef, cameraAt](UICharacterModel* model) {
        engine::SceneObject* cam = cameraRef.get();
        if (!cam || !model) return;
        // The preview has taken the camera out of the window; only the
        // newest model stays under it.
        cam->SetLocalPosition(cameraAt);
        // Counts down, so a child leaving the list cannot shift those still to be visited.
        for (int i = cam->childCount(); i-- > 0;)
          if (engine::SceneObject* child = cam->GetChild(i); child && child != model->gameObject())
            engine::Destroy(child);
      },
      0, false);
}

// Sets the buttons for the current level without a flight: a limit of 15 hides the button at 14
// and shows it at 15. A type without a table row is shown at any level. The click flags go back to
// false, as no icon is out.
void WinUnlockFunction::InitUnlockButton() {
  const int32_t lv = PlayerLv();
  for (auto& [type, flag] : _isCanClickUnlockFunctionBtnDic) flag = false;
  for (const auto& [type, button] : _unlockBtnDic) {
    engine::SceneObject* live = button.get();
    if (!live) continue;
    const Config::Ptr<Row> row = Row::GetUnlockPreview(type);
    live->SetActive(!row || lv >= row->unlock_limt);
  }
}

// Looks the mask up on first use and again once the cached node is gone. The result may be null,
// so callers test it.
engine::SceneObject* WinUnlockFunction::FindMask() {
  if (_mask) return _mask.get();
  WinHome* home = Home();
  if (!home) {
    Qz::Logger::LogError(kNoHome);
    return nullptr;
  }
  engine::SceneObject* master = home->gameObject()->FindChild(kMasterControl);
  if (!master) {
    Qz::Logger::LogError(kNoMasterControl);
    return nullptr;
  }
  _mask = engine::Ref<engine::SceneObject>(master->FindChild("Mask"));
  return _mask.get();
}

void WinUnlockFunction::HideMask() {
  if (engine::SceneObject* mask = FindMask()) mask->SetActive(false);
}

void WinUnlockFunction::MoveUnlockBtn() {
  const Config::Ptr<Row> last = LastRow();
  if (_isAllUnlock && last && PlayerLv() > last->unlock_limt) return;
  // Equal records mean that the level passed no limit, so there is nothing to fly.
  if (_recordCurrentUnlockPreviewType != 0 && _recordCurrentUnlockPreviewType == _recordNextUnlockPreviewType) return;
  if (GetUnlockBtn(_recordCurrentUnlockPreviewType)) {
    StartFlightIn(_recordCurrentUnlockPreviewType);
    return;
  }
  Qz::Logger::LogErrorFormat("功能解锁 {0} 类型映射按钮未找到！", TypeName(_recordCurrentUnlockPreviewType));
  // No flight will run that could take the mask down later, so it is hidden here.
  HideMask();
}

void WinUnlockFunction::StartFlightIn(int type) {
  engine::Component* host = RoutineHost();
  if (!host) return;
  // The timers have to be running for the icon to return without a tap.
  StartTimers();
  // Two runs at once would move the same icon, so a running one is stopped first.
  if (_moveIn.IsRunning()) host->StopRoutine(_moveIn);
  _moveIn = host->StartRoutine(MoveIn(engine::Ref<WinUnlockFunction>(this), type));
}

void WinUnlockFunction::StartFlightBack() {
  engine::Component* host = RoutineHost();
  if (!host) return;
  StartTimers();
  if (_moveBack.IsRunning()) host->StopRoutine(_moveBack);
  _moveBack = host->StartRoutine(MoveBack(engine::Ref<WinUnlockFunction>(this)));
}

// Lifts the icon out of its button, shows it at the origin of the HUD's parent node with the panel
// open, and leaves it there for MoveBack. The pauses between the steps let the HUD settle. The
// plug, the HUD node and the button may vanish during a pause, so they are fetched or tested again
// after it.
engine::Routine WinUnlockFunction::MoveIn(engine::Ref<WinUnlockFunction> self, int type) {
  static const engine::WaitForSeconds step{kStepSeconds};
  WinUnlockFunction* plug = self.get();
  if (!plug) co_return;
  // While a drama plays, the button just appears, without a flight.
  if (MapDramas::MyDrama()) {
    if (engine::SceneObject* button = plug->GetUnlockBtn(type)) button->SetActive(true);
    plug->_moveIn = {};
    co_return;
  }
  WinHome* home = Home();
  if (!home) {
    Qz::Logger::LogError(kNoHome);
    co_return;
  }
  engine::SceneObject* master = home->gameObject()->FindChild(kMasterControl);
  if (!master) {
    Qz::Logger::LogError(kNoMasterControl);
    co_return;
  }
  plug->_mask = engine::Ref<engine::SceneObject>(master->FindChild("Mask"));
  if (!master->Find(kSwitchGroup)) {
    Qz::Logger::LogError(kNoSwitchGroup);
    co_return;
  }
  // A folded lower-right row slides back out first.
  if (home->IsClickSwitchBtn()) home->SwitchBtnGroup();
  // The mask stays up until MoveBack or Tick hides it.
  if (engine::SceneObject* mask = plug->_mask.get()) mask->SetActive(true);
  const engine::Ref<engine::SceneObject> masterRef(master);
  co_await step;

  plug = self.get();
  engine::SceneObject* button = plug ? plug->GetUnlockBtn(type) : nullptr;
  if (!plug || !masterRef || !button) co_return;
  engine::SceneObject* icon = button->FindChild("Icon");
  if (!icon) co_return;
  plug->_recordUnlockBtnOriginalTran = engine::Ref<engine::SceneObject>(icon);
  // Hidden while it changes parent and place, so the jump to the origin is not seen.
  icon->SetActive(false);
  // Keeping the world position makes the local position read next the button's place as seen from
  // the new parent, and MoveBack flies to that point. Read before the move, it would be relative
  // to the button and send the icon elsewhere.
  icon->SetParent(masterRef->parent(), true);
  plug->_recordUnlockBtnOriginalPos = icon->localPosition();
  co_await step;

  plug = self.get();
  if (!plug || !masterRef) co_return;
  if (engine::SceneObject* flying = plug->_recordUnlockBtnOriginalTran.get()) flying->SetLocalPosition({0, 0, 0});
  if (engine::SceneObject* panel = plug->_unlockFunctionPanel.get()) {
    // Under the HUD node, zero offsets make the panel fill its anchors there. It then returns to
    // the plug with its world position kept, so it still covers that area.
    panel->SetParent(masterRef.get(), false);
    if (auto* rect = panel->GetComponent<engine::RectTransform>()) {
      rect->SetOffsetMin({0, 0});
      rect->SetOffsetMax({0, 0});
    }
    panel->SetActive(true);
    panel->SetParent(plug->gameObject(), true);
  }
  if (engine::SceneObject* flying = plug->_recordUnlockBtnOriginalTran.get()) flying->SetActive(true);
  // Set last, once the icon and panel are in place: _isCanShowMove starts Tick's clock and
  // _isClick allows the automatic return.
  plug->SetIsCanClickUnlockFunctionBtn(type, true);
  plug->_isClick = true;
  plug->_isCanShowMove = true;
}

void WinUnlockFunction::StartTimers() {
  // One loop is enough. A second would advance the clocks twice per frame and halve the waits.
  if (_timers.IsRunning()) return;
  if (engine::Component* host = RoutineHost())
    _timers = host->StartRoutine(Timers(engine::Ref<WinUnlockFunction>(this)));
}

engine::Routine WinUnlockFunction::Timers(engine::Ref<WinUnlockFunction> self) {
  while (self) {
    co_await engine::NextFrame{};
    if (WinUnlockFunction* plug = self.get()) plug->Tick();
  }
}

// Runs two clocks: one for an icon that is out, one for the mask after a return by hand.
void WinUnlockFunction::Tick() {
  const float dt = engine::Time::deltaTime();
  if (_isCanShowMove) _nextTime += dt;
  // Past 4 seconds the clock and its once-only flag start over, and the mask comes down in any
  // case.
  if (_nextTime > kMaskResetAfter) {
    _nextTime = 0;
    _isHideMask = false;
    HideMask();
    return;
  }
  // _isHideMask makes this happen once instead of on every later frame. _isAutoMove tells MoveBack
  // that the timer, not a tap, started the return; _isClick is already false if a tap came first.
  if (_nextTime >= CDTime && !_isHideMask) {
    _isHideMask = true;
    _isAutoMove = true;
    if (_isClick) StartFlightBack();
  }
  if (_isHandClcikMoveHideMask) {
    _nextTime1 += dt;
    if (_nextTime1 >= CDTime1) {
      _nextTime1 = 0;
      _isHandClcikMoveHideMask = false;
      HideMask();
    }
  }
}

void WinUnlockFunction::ClickCloseUnlockFunctionPanel(engine::PointerEventData&) { StartFlightBack(); }

// Flies the icon home, after a tap on the panel or when Tick's wait is over, and puts it back into
// its button.
engine::Routine WinUnlockFunction::MoveBack(engine::Ref<WinUnlockFunction> self) {
  static const engine::WaitForSeconds land{kLandWait};
  WinUnlockFunction* plug = self.get();
  if (!plug) co_return;
  // After a tap, Tick's second clock also takes the mask down, once CDTime1 has passed.
  if (!plug->_isAutoMove) plug->_isHandClcikMoveHideMask = true;
  plug->_isAutoMove = false;
  plug->_isClick = false;
  plug->_isCanShowMove = false;
  // Kept in a local because another level-up during the wait below may change the record, and the
  // icon must return to the button it came from.
  const int type = plug->_recordCurrentUnlockPreviewType;
  if (engine::SceneObject* button = plug->GetUnlockBtn(type)) button->SetActive(true);
  if (engine::SceneObject* icon = plug->_recordUnlockBtnOriginalTran.get())
    engine::DOLocalMove(icon, plug->_recordUnlockBtnOriginalPos, kBackSeconds);
  templateparts::Show(plug->_unlockFunctionPanel, false);
  // The flight takes 0.5 seconds and this wait 1, so the icon has landed before it changes parent.
  co_await land;

  plug = self.get();
  if (!plug) co_return;
  engine::SceneObject* button = plug->GetUnlockBtn(type);
  if (engine::SceneObject* icon = plug->_recordUnlockBtnOriginalTran.get(); icon && button) {
    // Drops the world placement and sets the local one by hand, as the icon has moved since it
    // left. Types 12 and 2 sit at the button's origin, the others 10 units higher. As first
    // sibling it is drawn behind the button's other parts.
    icon->SetParent(button, false);
    icon->SetLocalPosition(type == 12 || type == 2 ? engine::Vector3{0, 0, 0} : engine::Vector3{0, 10, 0});
    icon->SetLocalRotation(engine::Quaternion::identity());
    icon->SetLocalScale({1, 1, 1});
    icon->SetAsFirstSibling();
  }
  plug->SetIsCanClickUnlockFunctionBtn(type, false);
  plug->HideMask();
}

// Above the last limit a request to show is turned into a hide, so the HUD cannot bring the
// finished plug back.
void WinUnlockFunction::SetUnlockFunctionActive(bool show) {
  const Config::Ptr<Row> last = LastRow();
  if (_isAllUnlock && last && PlayerLv() > last->unlock_limt) show = false;
  gameObject()->SetActive(show);
}

void WinUnlockFunction::CloseFunctionPreviewPanel() {
  engine::SceneObject* panel = _functionPreviewPanel.get();
  if (!panel || !panel->activeSelf()) return;
  panel->SetActive(false);
  // Cleared along with the panel; otherwise the next tap would count as closing and open nothing.
  _isClickUnlockBtn = false;
}

// Opens or closes the preview panel, with _isClickUnlockBtn recording which comes next. The HUD's
// own open groups are folded first in either case.
void WinUnlockFunction::ClickToUnlock(engine::PointerEventData&) {
  if (WinHome* home = Home()) {
    home->HideMoreGroup();
    home->HideActionGroup();
  }
  if (_isClickUnlockBtn) {
    templateparts::Show(_functionPreviewPanel, false);
  } else {
    templateparts::Show(_functionPreviewPanel, true);
    const Config::Ptr<Row> row = Row::GetUnlockPreview(_recordUnlockLevleLimitType);
    if (row && row->mode == 1) {
      if (engine::Image* icon = _unlockIcon_Panel.get()) icon->gameObject()->SetActive(false);
      templateparts::Show(_displayUnlockMount_Panel, true);
      if (!row->Model_id.empty())
        CreateMountModel(row->Model_id, _unlockMountModelCamera_Panel.get(), _unlockMountModel_Panel, {150, 0, 0});
    } else if (row && row->mode == 0) {
      if (engine::Image* icon = _unlockIcon_Panel.get()) {
        icon->gameObject()->SetActive(true);
        // Reuses the sprite already loaded for the button, so no second load is needed.
        if (engine::Image* source = _unlockIcon.get()) icon->SetSprite(source->sprite());
      }
      templateparts::Show(_displayUnlockMount_Panel, false);
    }
    if (row) SetTextOf(_unlockContentText_Panel, row->function_Des);
    if (engine::Text* source = _unlockText.get()) SetTextOf(_unlockText_Panel, source->text());
  }
  _isClickUnlockBtn = !_isClickUnlockBtn;
}
