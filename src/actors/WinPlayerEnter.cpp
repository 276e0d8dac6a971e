/*
 * Keeps a robbing prompt beside another player's head and turns taps on it into broadcasts. The
 * player to show arrives through OnInit or ResetPlayerData, and InitPlayerEnter fills in the name
 * and decides the buttons once Start has run. From then on LateUpdate calls Place, which closes
 * the window when the player is gone and otherwise hides or moves the prompt. Hiding switches the
 * "template" child, not the window's own object, so Place goes on running and can bring the prompt
 * back.
 */
#include "actors/WinPlayerEnter.h"

#include "actors/CharacterManager.h"
#include "actors/FirstControl.h"
#include "actors/Player.h"
#include "actors/ThirdCamera.h"
#include "engine/core/AnyParam.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "net/Messenger.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "qz/Tools.h"
#include "tables/ConstantTables.h"
#include "ui/windows/WindowManager.h"

namespace {
// The unlock-preview entry of the air-drop robbery.
constexpr int32_t kAirDropUnlock = 21;

// Null without a follow camera, and also when the follow camera's object carries no camera
// component; Place hides the prompt in both cases.
engine::Camera* WorldCamera() {
  ThirdCamera* follow = ThirdCamera::Instance.get();
  return follow ? follow->camera() : nullptr;
}

engine::Camera* UiCamera() {
  WindowManager* windows = WindowManager::Instance().get();
  return windows ? windows->UICamera.get() : nullptr;
}

bool NpcDialogOpen() {
  WindowManager* windows = WindowManager::Instance().get();
  return windows && windows->GetWindow("WinNpcDialog") != nullptr;
}

}  // namespace

bool WinPlayerEnter::CheckShowTransportBtn(const Player& other) {
  const Player* me = CharacterManager::Singleton().myCharacter.get();
  return me && me->CampID != 0 && !me->IsCampTrans() && other.IsCampTrans();
}

// A missing unlock row counts as locked, and a level equal to the limit is enough: with a limit of
// 30, level 30 passes and 29 does not.
bool WinPlayerEnter::CheckShowAirPortBtn(const Player& other) {
  const Player* me = CharacterManager::Singleton().myCharacter.get();
  if (!me || other.MapAirDropItemDic.empty()) return false;
  auto unlock = Config::UnlockPreviewData::GetUnlockPreview(kAirDropUnlock);
  return unlock && me->Level >= unlock->unlock_limt;
}

// A parameter of another type leaves `player` as it was. Nothing is drawn here; Start does the
// first fill.
void WinPlayerEnter::OnInit(std::any param) {
  MainWin::OnInit(param);
  if (auto* shown = engine::ParamCast<engine::Ref<Player>>(&param)) player = *shown;
}

engine::SceneObject* WinPlayerEnter::enterTran() const { return gameObject()->Find("template"); }

// Before Start this just stores the player, since Start fills the prompt itself; afterwards the
// name and buttons are redone at once.
void WinPlayerEnter::ResetPlayerData(Player* p) {
  player = p;
  if (started_) InitPlayerEnter();
}

void WinPlayerEnter::Start() {
  MainWin::Start();
  gameObject()->SetAsFirstSibling();
  started_ = true;
  InitPlayerEnter();
  engine::SceneObject* tran = enterTran();
  if (!tran) return;
  const engine::Ref<WinPlayerEnter> self(this);
  // A button absent from the template is skipped, so a layout may leave either one out.
  auto bind = [&](const char* name, void (WinPlayerEnter::*handler)()) {
    if (engine::SceneObject* button = tran->Find(name))
      AddEventCallBack(button, engine::EventTriggerType::PointerClick,
                       UIPointerCallback(self, [this, handler](engine::PointerEventData&) { (this->*handler)(); }),
                       UIType::Other);
  };
  bind("transport", &WinPlayerEnter::ClickTransport);
  bind("airdrop", &WinPlayerEnter::ClickAirdrop);
}

void WinPlayerEnter::InitPlayerEnter() {
  engine::SceneObject* tran = enterTran();
  if (!tran) return;
  // Buttons left on for a previous player go off first, so the early returns below leave nothing
  // but the name visible.
  for (size_t i = 0; i < static_cast<size_t>(tran->childCount()); ++i) {
    engine::SceneObject* child = tran->GetChild(i);
    child->SetActive(child->name() == "name");
  }
  Player* other = player.get();
  // Escaping makes markup characters in a nickname show as plain text instead of styling the
  // label.
  if (engine::SceneObject* name = tran->Find("name/Text"))
    if (auto* text = name->GetComponent<engine::Text>())
      text->SetText(other ? engine::RichText::Escape(other->nickName) : std::string());
  if (!CharacterManager::Singleton().myCharacter) {
    Close();
    return;
  }
  if (!other) return;
  // Kept apart from the reference because Place still needs the id for its log line when the
  // player no longer exists.
  shownId_ = other->id;
  if (engine::SceneObject* transport = tran->Find("transport")) transport->SetActive(CheckShowTransportBtn(*other));
  if (engine::SceneObject* airdrop = tran->Find("airdrop")) airdrop->SetActive(CheckShowAirPortBtn(*other));
}

void WinPlayerEnter::OnEnable() {
  MainWin::OnEnable();
  // Old routines are stopped before the flag is set again, so re-enabling the window never leaves
  // two visibility loops running.
  visibilityRunning_ = false;
  StopAllRoutines();
  visibilityRunning_ = true;
  StartRoutine(Visibility());
}

void WinPlayerEnter::OnDisable() {
  visibilityRunning_ = false;
  MainWin::OnDisable();
}

// Waits before it looks, so the first check comes a second after enabling. A player without a body
// changes nothing here.
engine::Routine WinPlayerEnter::Visibility() {
  static const engine::WaitForSeconds second{1.0f};
  while (visibilityRunning_) {
    co_await second;
    Player* other = player.get();
    engine::SceneObject* body = other ? other->mainBody.get() : nullptr;
    if (body) ShowOrHideUI(body->activeInHierarchy());
  }
}

void WinPlayerEnter::ShowOrHideUI(bool show) {
  if (engine::SceneObject* tran = enterTran(); tran && tran->activeSelf() != show) tran->SetActive(show);
}

// Also false when the template is switched on but a parent of it is inactive.
bool WinPlayerEnter::shown() const {
  engine::SceneObject* tran = enterTran();
  return tran && tran->activeInHierarchy();
}

void WinPlayerEnter::PlayerStopMove() {
  Player* me = CharacterManager::Singleton().myCharacter.get();
  if (FirstControl* control = me ? me->m_ftControl.get() : nullptr) control->StopMove(true);
}

void WinPlayerEnter::LateUpdate() {
  MainWin::LateUpdate();
  Place();
}

void WinPlayerEnter::Place() {
  Player* other = player.get();
  // Tested before `ishide`, so a vanished player closes the window even while the prompt is
  // hidden.
  if (!other) {
    Qz::Logger::Log(Qz::Format("npc已经被删除：{0}", shownId_));
    player = {};
    Close();
    return;
  }
  if (ishide) return ShowOrHideUI(false);
  engine::Camera* world = WorldCamera();
  engine::SceneObject* body = other->mainBody.get();
  // Guard: without the follow camera there is no place on screen to take.
  if (!world || !body || NpcDialogOpen()) return ShowOrHideUI(false);
  const engine::Vector3 eye = world->gameObject()->position();
  const engine::Vector3 forward = world->gameObject()->rotation() * engine::Vector3::forward();
  const float angle = Qz::Tools::Angle_360(forward, other->position() - eye);
  // Both bounds hide: 180 is straight behind, while 89 and 271 still show. Without this test a
  // point behind the camera could also project onto the screen.
  if (angle >= 90 && angle <= 270) return ShowOrHideUI(false);
  ShowOrHideUI(true);
  engine::SceneObject* tran = enterTran();
  auto* rect = tran ? tran->GetComponent<engine::RectTransform>() : nullptr;
  auto* canvas = gameObject()->GetComponent<engine::RectTransform>();
  if (!rect || !canvas) return;
  const engine::Vector3 head = other->position() + engine::Vector3{0, kHeadHeight, 0};
  const engine::Vector3 viewport = world->WorldToViewportPoint(head);
  engine::Camera* ui = UiCamera();
  // The viewport point is relative to the view, so it can pass from the world camera to the UI
  // camera. The screen point must come from the camera handed to the rectangle conversion below;
  // without a UI camera, the world camera's pixels and a null camera are used.
  const engine::Vector3 screen = ui ? ui->ViewportToScreenPoint(viewport) : world->ViewportToScreenPoint(viewport);
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas, {screen.x, screen.y}, ui, &local)) return;
  // The shift is in the canvas's local units, not pixels: a local x of -200 becomes -80.
  rect->SetAnchoredPosition({local.x + kOffsetX, local.y});
}

void WinPlayerEnter::ClickTransport() {
  if (Player* other = player.get()) Messenger::Broadcast(kRobCampTransEvent, engine::Ref<Player>(other));
}

void WinPlayerEnter::ClickAirdrop() {
  // The cast makes the argument match the event key's int64_t. Listeners get an id, not a
  // reference, so they look the player up themselves.
  if (Player* other = player.get()) Messenger::Broadcast(kRobAirDropEvent, static_cast<int64_t>(other->id));
}
