/*
 * Polls the on-screen stick and sends its direction to the map scene, and runs the ride and
 * follow-switch buttons beside it. Start resolves the child nodes the other methods work on and
 * subscribes to mount and battle events. ClickRide asks the player to mount or dismount but leaves
 * the display alone; the arrows and camera change when SetRide or SetRideDown receives the event.
 * If a player needed for the camera is not there yet, a routine polls until it is.
 */
#include "net/BattleKeys.h"
#include "world/WinJoyStick.h"

#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/Player.h"
#include "actors/RideMount.h"
#include "actors/ThirdCamera.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "model/MountContainer.h"
#include "net/GlobalEvent.h"
#include "net/Messenger.h"
#include "net/NetDataControllerManager.h"
#include "protocol/common/NDCMounts.h"
#include "qz/Tools.h"
#include "tables/MountTables.h"
#include "ui/localization/Localization.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "model/User.h"
#include "ui/controls/SmallControls.h"
#include "ui/windows/TemplateParts.h"
#include "ui/windows/WindowManager.h"
#include "tables/MapTables.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

constexpr double kReleaseDelay = 0.1;  // a release this short does not stop the player
constexpr double kRideDebounce = 3;

Player* Me() { return CharacterManager::Exists() ? CharacterManager::Singleton().myCharacter.get() : nullptr; }

// Returns 0 while there is no user.
int64_t MyId() { return Model::User::Me ? Model::User::Me->ID : 0; }

}  // namespace

void WinJoyStick::Awake() {
  MainWin::Awake();
  Instance = engine::Ref<WinJoyStick>(this);
}

void WinJoyStick::Start() {
  MainWin::Start();
  engine::SceneObject* root = gameObject();
  if (engine::SceneObject* stick = root->FindChild("Joystick"))
    Joystick = engine::Ref<FixedJoystick>(stick->GetComponent<FixedJoystick>());
  _cameraControl = templateparts::NodeRef(root, "CameraControl");
  HideCameraControl();
  _ride_Btn = templateparts::NodeRef(root, "BT_Ride");
  _up = templateparts::NodeRef(_ride_Btn.get(), "Up");
  _down = templateparts::NodeRef(_ride_Btn.get(), "Down");
  if (engine::SceneObject* handle = root->Find("Joystick/Handle"))
    if (auto* image = handle->GetComponent<engine::Image>())
      ChangeSpriteAsync(Localization::GetLangBundle(), "slider", image, true, false);
  // Must follow the node lookups above, since it sets the visibility of the ride button and its
  // two arrows.
  IsHaveMount();
  const engine::Ref<WinJoyStick> self(this);
  if (_ride_Btn)
    AddEventCallBack(_ride_Btn.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { ClickRide(); }), UIType::CommonButton);
  _listener.AddListener<Player*>(GlobalEvent_Type::坐骑_骑乘, Messenger::Callback<Player*>(this, &WinJoyStick::SetRide));
  _listener.AddListener<Player*>(GlobalEvent_Type::坐骑_下骑,
                                 Messenger::Callback<Player*>(this, &WinJoyStick::SetRideDown));
  _listener.AddListener(battlekeys::kCreatBattle, Messenger::Callback<>(this, &WinJoyStick::BattleStart));
  _listener.AddListener(battlekeys::kBattleFinishNotify,
                                       Messenger::Callback<int32_t, bool>(this, &WinJoyStick::BattleFinished));
  _switch_Btn = templateparts::NodeRef(root, "BT_Switch");
  _single = templateparts::NodeRef(_switch_Btn.get(), "Single");
  _team = templateparts::NodeRef(_switch_Btn.get(), "Team");
  if (_switch_Btn)
    AddEventCallBack(_switch_Btn.get(), engine::EventTriggerType::PointerClick,
                     UIPointerCallback(self, [this](engine::PointerEventData&) { ClickSwitch(); }));
}

void WinJoyStick::OnDestroy() {
  _cameraControl = {};
  Joystick = {};
  _listener.RemoveAllListener();
  // Another window may have registered itself in Awake by now; its reference must survive this
  // one's destruction.
  if (Instance.get() == this) Instance = {};
}

void WinJoyStick::Update() {
  Player* me = Me();
  FixedJoystick* stick = Joystick.get();
  const float h = stick ? stick->Horizontal() : 0;
  const float v = stick ? stick->Vertical() : 0;
  onControl = stick && stick->IsUnderControl;
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (h != 0 || v != 0) {
    _lastmove = engine::Time::time();
    _isMoveing = true;
    _moveVec = {h, 0, v};
    // Only the direction is sent: a stick at (0.3, 0.4) has length 0.5 and becomes (0.6, 0, 0.8),
    // so a half push gives the same vector as a full one.
    if (scene) scene->OnUnitMoveControl(_moveVec.normalized());
  } else {
    // Adds up the time of frames without stick input. Once it exceeds 1 second, a set IsFollowing
    // is cleared and the count restarts.
    _followTitleCDTime += engine::Time::deltaTime();
    if (_followTitleCDTime > 1 && IsFollowing) {
      IsFollowing = false;
      _followTitleCDTime = 0;
    }
    // With the last input at 5.00 s, a resting stick at 5.05 still counts as moving, and at 5.12
    // the stop is sent. _isMoveing then turns false, so the stop goes out once per movement.
    if (engine::Time::time() > _lastmove + kReleaseDelay && _isMoveing) {
      _isMoveing = false;
      _controlMoveClickHomeSwitchBtn = false;
      if (scene) scene->OnUintMoveStop();
    }
  }
  // The mount's speed effect follows the stick.
  if (me && me->IsRideMount() && me->m_RideMount) {
    // Follows _isMoveing and not the raw stick, so the effect also bridges the short release
    // delay.
    if (_isMoveing)
      me->m_RideMount->OnMoving();
    else
      me->m_RideMount->OnStop();
  }
}

// --- Buttons and the camera-control area ---

void WinJoyStick::ShowOrHideUI(bool show) {
  gameObject()->SetActive(show);
  if (!show) {
    templateparts::Show(_ride_Btn.get(), false);
    templateparts::Show(_switch_Btn.get(), false);
    return;
  }
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (scene && scene->IsInBattle()) {
    templateparts::Show(_ride_Btn.get(), false);
    templateparts::Show(_switch_Btn.get(), true);
    // Reads the choice ClickSwitch stored, so the icon matches it when the bar is shown again.
    // With nothing stored, the single icon appears.
    const bool team = engine::PlayerPrefs::GetInt(FightPetControlKey(), 0) != 0;
    templateparts::Show(_team.get(), team);
    templateparts::Show(_single.get(), !team);
  } else {
    templateparts::Show(_ride_Btn.get(), true);
    templateparts::Show(_switch_Btn.get(), false);
  }
}

void WinJoyStick::ShowOrHideRide(bool show) { templateparts::Show(_ride_Btn.get(), show); }

void WinJoyStick::IsHaveMount() {
  const auto& user = Model::User::Me;
  if (!user) return;
  // The button needs a mount container with at least one mount id in it.
  templateparts::Show(_ride_Btn.get(), user->m_MountContainerData && !user->m_MountContainerData->MountsIDList.empty());
  Player* me = Me();
  // Without an own character the state counts as not riding, which shows the Up arrow.
  CheckRideState(me && me->IsRideMount());
}

void WinJoyStick::CheckRideState(bool riding) {
  templateparts::Show(_up.get(), !riding);
  templateparts::Show(_down.get(), riding);
}

void WinJoyStick::ShowCameraControl() { templateparts::Show(_cameraControl.get(), true); }
void WinJoyStick::HideCameraControl() { templateparts::Show(_cameraControl.get(), false); }

bool WinJoyStick::IsPosInCameraControlArea(engine::Vector2 pos) {
  engine::SceneObject* area = _cameraControl.get();
  if (!area) return false;
  auto* rect = area->GetComponent<engine::RectTransform>();
  if (!rect) return false;
  auto manager = WindowManager::Instance();
  // Stays null without a window manager; the rectangle test then treats the position as being on a
  // canvas without a camera.
  const engine::Camera* camera = manager ? manager->UICamera.get() : nullptr;
  return engine::RectTransformUtility::RectangleContainsScreenPoint(rect, pos, camera);
}

bool WinJoyStick::IsPosInJoyStickArea(engine::Vector2 pos) const {
  return Joystick && Joystick->IsInArea(pos);
}

// Returns the text of the tip shown when it refuses, and an empty string otherwise, which covers
// both a request sent and a click with nothing to do.
std::string WinJoyStick::ClickRide() {
  Player* me = Me();
  if (!me) return {};
  auto refuse = [](const char* text, float seconds) {
    templateparts::Tip(text, seconds);
    return std::string(text);
  };
  if (me->IsCampTrans()) return refuse("-300345", 5);
  if (!me->MapAirDropItemDic.empty()) return refuse("-300325", 5);
  const double now = engine::Time::time();
  if (now - _lastClickTime < kRideDebounce) return refuse("-300346", 2);
  // Stored before the battle and map checks, so a click they refuse still starts the 3 second
  // pause, while one refused by the pause does not extend it. After a click at 10 s refused for
  // battle, one at 12 gets the pause tip and one at 13 goes through to the checks.
  _lastClickTime = now;
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (scene && scene->IsInBattle()) return refuse("-300244", 2);
  // Without a scene or its config the type is 0, which the next line lets pass.
  const int32_t type = scene && scene->mapConfig ? scene->mapConfig->map_type : 0;
  if (type == 2 || type == 3 || type == 4) return refuse("-300135", 2);
  if (Hooks::hideHomeGroup) Hooks::hideHomeGroup();
  // A nonzero owner means the player already sits on a mount, its own or another's, so the click
  // is taken as a dismount.
  if (me->MountTeamOwnerID != 0) {
    // A passenger without a mount of its own gets neither a dismount nor a tip.
    if (me->Horse >= 1) me->RideOff();
    return {};
  }
  if (me->Horse < 1) return refuse("-300347", 2);
  me->RideOn();
  return {};
}

// The user id is part of the key, so accounts on one device keep separate choices: id 42 uses
// "FightPetControl42".
std::string WinJoyStick::FightPetControlKey() { return "FightPetControl" + std::to_string(MyId()); }

int32_t WinJoyStick::ClickSwitch() {
  // Flips the stored choice. A missing entry reads as 0, so the first click gives 1, the team
  // mode; the new value is also returned.
  const int32_t next = engine::PlayerPrefs::GetInt(FightPetControlKey(), 0) != 0 ? 0 : 1;
  templateparts::Show(_team.get(), next == 1);
  templateparts::Show(_single.get(), next == 0);
  engine::PlayerPrefs::SetInt(FightPetControlKey(), next);
  if (Hooks::setOthersFollow) Hooks::setOthersFollow(next == 1);
  return next;
}

// --- Riding and the mount camera ---

void WinJoyStick::SetRide(Player* player) {
  // The event can concern other players; only the own character may change this button and camera.
  if (!player || player->id != MyId()) return;
  NetDataControllerManager::Singleton()._UpdateView_(static_cast<int32_t>(NDCType::NDCMounts),
                                                     NDCMounts::kOnMountRideChange.name);
  SetRideState(true, player->MountTeamOwnerID);
}

void WinJoyStick::SetRideDown(Player* player) {
  if (!player || player->id != MyId()) return;
  NetDataControllerManager::Singleton()._UpdateView_(static_cast<int32_t>(NDCType::NDCMounts),
                                                     NDCMounts::kOnMountRideChange.name);
  SetRideState(false, player->MountTeamOwnerID);
}

void WinJoyStick::SetRideState(bool riding, int64_t mountOwnerID) {
  if (Hooks::setMountRideActive) Hooks::setMountRideActive(riding);
  CheckRideState(riding);
  SetCameraParam(riding, mountOwnerID);
}

void WinJoyStick::ApplyMountCamera(bool riding, int64_t mountOwnerID, Player& owner, Player& me, ThirdCamera* camera) {
  // On the player's own mount its own Horse counts; as a passenger, the owner's does, because the
  // camera must suit the mount actually ridden.
  const int32_t mount = mountOwnerID == MyId() ? me.Horse : owner.Horse;
  const Config::MountsMainData* row = nullptr;
  // Searches by Fly_Type from 1 to 4, so the lowest type wins if a mount has several rows: with
  // types 3 and 2, the row of type 2 is used. The break leaves the inner loop and the !row test
  // ends the outer one. Rows of other types are not considered.
  for (int32_t flyType = 1; flyType <= 4 && !row; ++flyType)
    for (const auto& [id, data] : Config::MountsMainData::MountsMainDataConfigDic)
      if (data && data->Fly_Type == flyType && data->Mounts_id == mount) {
        row = data.get();
        break;
      }
  // Without a matching row the camera keeps its present settings.
  if (row && camera) camera->SetCameraParam(riding, row);
}

void WinJoyStick::SetCameraParam(bool riding, int64_t mountOwnerID) {
  // Owner 0 means no mount, so the normal camera returns whatever `riding` says.
  if (mountOwnerID == 0 && ThirdCamera::Instance) {
    ThirdCamera::Instance->SetNormalCameraParam();
    return;
  }
  Player* owner = CharacterManager::Exists() ? CharacterManager::Singleton().GetPlayer(mountOwnerID) : nullptr;
  Player* me = Me();
  if (owner && me) {
    ApplyMountCamera(riding, mountOwnerID, *owner, *me, FirstControl::thirdCamera.get());
    return;
  }
  // Replaces a wait still pending; otherwise the older one could finish later and apply its
  // outdated mount over this request.
  if (_waitMeCreateDone.IsRunning()) StopRoutine(_waitMeCreateDone);
  _waitMeCreateDone = StartRoutine(WaitMeCreateDone(riding, mountOwnerID));
}

engine::Routine WinJoyStick::WaitMeCreateDone(bool riding, int64_t mountOwnerID) {
  for (;;) {
    // Both players are looked up anew after each wait, so no player pointer is held across the
    // suspension.
    Player* owner = CharacterManager::Exists() ? CharacterManager::Singleton().GetPlayer(mountOwnerID) : nullptr;
    Player* me = Me();
    if (owner && me) {
      // Empties the handle before finishing, so a later SetCameraParam does not try to stop this
      // completed routine.
      _waitMeCreateDone = {};
      // The wait reaches the camera through its own instance, not the
      // movement controller's handle.
      ApplyMountCamera(riding, mountOwnerID, *owner, *me, ThirdCamera::Instance.get());
      co_return;
    }
    co_await Qz::Tools::wait01s;
  }
}

// Hides just the ride button; the switch button appears through ShowOrHideUI when the scene is in
// battle.
void WinJoyStick::BattleStart() { templateparts::Show(_ride_Btn.get(), false); }

void WinJoyStick::BattleFinished(int32_t, bool) {
  // Applies the mount's camera settings again for a player still riding after the battle; on foot
  // the camera is not touched here.
  if (Player* me = Me(); me && me->IsRideMount()) SetCameraParam(true, me->MountTeamOwnerID);
  templateparts::Show(_ride_Btn.get(), true);
  templateparts::Show(_switch_Btn.get(), false);
}
