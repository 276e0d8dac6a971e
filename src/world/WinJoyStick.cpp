#include "world/WinJoyStick.h"

#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/Player.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "model/User.h"
#include "ui/controls/SmallControls.h"
#include "ui/windows/WindowManager.h"
#include "tables/MapTables.h"
#include "world/MapScene.h"
#include "world/MapSceneManager.h"

namespace {

constexpr double kReleaseDelay = 0.1;  // a release this short does not stop the player
constexpr double kRideDebounce = 3;

void Tip(const std::string& text, float seconds) {
  if (auto manager = WindowManager::Instance()) manager->ShowTip(text, seconds);
}

}  // namespace

void WinJoyStick::Awake() {
  MainWin::Awake();
  Instance = engine::Ref<WinJoyStick>(this);
}

void WinJoyStick::Start() {
  MainWin::Start();
  if (engine::SceneObject* stick = gameObject()->FindChild("Joystick"))
    Joystick = engine::Ref<FixedJoystick>(stick->GetComponent<FixedJoystick>());
}

void WinJoyStick::Update() {
  FixedJoystick* stick = Joystick.get();
  const float h = stick ? stick->Horizontal() : 0;
  const float v = stick ? stick->Vertical() : 0;
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (h != 0 || v != 0) {
    _lastmove = engine::Time::time();
    _isMoveing = true;
    _moveVec = {h, 0, v};
    if (scene) scene->OnUnitMoveControl(_moveVec.normalized());
    return;
  }
  _followTitleCDTime += engine::Time::deltaTime();
  if (_followTitleCDTime > 1 && IsFollowing) {
    IsFollowing = false;
    _followTitleCDTime = 0;
  }
  if (engine::Time::time() > _lastmove + kReleaseDelay && _isMoveing) {
    _isMoveing = false;
    if (scene) scene->OnUintMoveStop();
  }
}

std::string WinJoyStick::ClickRide() {
  Player* me = CharacterManager::Singleton().myCharacter.get();
  if (!me) return {};
  auto refuse = [](const char* text, float seconds) {
    Tip(text, seconds);
    return std::string(text);
  };
  if (me->IsCampTrans()) return refuse("-300345", 5);
  if (!me->MapAirDropItemDic.empty()) return refuse("-300325", 5);
  const double now = engine::Time::time();
  if (now - _lastClickTime < kRideDebounce) return refuse("-300346", 2);
  _lastClickTime = now;
  MapScene* scene = MapSceneManager::Sington().nowMapScene.get();
  if (scene && scene->IsInBattle()) return refuse("-300244", 2);
  const int32_t type = scene && scene->mapConfig ? scene->mapConfig->map_type : 0;
  if (type == 2 || type == 3 || type == 4) return refuse("-300135", 2);
  if (me->MountTeamOwnerID != 0) {
    if (me->Horse >= 1) me->RideOff();
    return {};
  }
  if (me->Horse < 1) return refuse("-300347", 2);
  // Mounting belongs to the mount code, not built yet.
  return {};
}

std::string WinJoyStick::FightPetControlKey() {
  return "FightPetControl" + std::to_string(Model::User::Me ? Model::User::Me->ID : 0);
}

int32_t WinJoyStick::ClickSwitch() {
  const int32_t next = engine::PlayerPrefs::GetInt(FightPetControlKey(), 0) != 0 ? 0 : 1;
  engine::PlayerPrefs::SetInt(FightPetControlKey(), next);
  return next;
}
