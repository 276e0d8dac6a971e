#pragma once
// WinPlayerEnter: the robbing prompt ("commonui"/"playerAttack", layer
// SceneUI), opened and handed on by the player actors for the nearest other
// player within 8 units who qualifies (CheckShowEnter). It floats beside
// that player's head with the name and up to two buttons: "transport" (rob
// the escort) and "airdrop" (rob the air-drop goods).
//
// Placement, every frame after the others: the prompt follows the point
// 1.75 units above the other player, 120 UI units to its right; it hides
// while `ishide` is set (photo mode, a battle's hidden buttons), while an
// NPC dialogue is open, while the player stands behind the camera (90° to
// 270° off its forward direction) or has no body; a player gone closes it.
//
// The robberies run their checks where they live, above the actors: a tap
// broadcasts kRobCampTransEvent (the escort's actor) or kRobAirDropEvent
// (the player's id), which the camps' registration answers with the escort
// robbery's checks and request (CampTransRobbery::TryRob) and the air-drop
// robbery's (NDCSocial::TryRob).
//
// Threads: main thread only.

#include <any>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"
#include "ui/windows/HideFlag.h"
#include "ui/windows/MainWin.h"

class Player;
namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

class WinPlayerEnter : public MainWin {
 public:
  static constexpr EventKey<engine::Ref<Player>> kRobCampTransEvent{"PlayerEnterRobCampTrans"};
  static constexpr EventKey<int64_t> kRobAirDropEvent{"PlayerEnterRobAirDrop"};
  static constexpr float kHeadHeight = 1.75f;
  static constexpr float kOffsetX = 120;

  // The own character has a camp and is not escorting, and `other` escorts.
  static bool CheckShowTransportBtn(const Player& other);
  // The own character's level reaches the air-drop unlock (unlock-preview
  // entry 21) and `other` carries air-drop goods.
  static bool CheckShowAirPortBtn(const Player& other);
  // Either robbery is offered.
  static bool CheckShowEnter(const Player& other) { return CheckShowTransportBtn(other) || CheckShowAirPortBtn(other); }
  void OnInit(std::any param) override;
  void ResetPlayerData(Player* p);
  void ShowOrHideUI(bool show);
  void PlayerStopMove();
  void ClickTransport();
  void ClickAirdrop();
  // The placement of one frame (LateUpdate).
  void Place();
  bool shown() const;

  // While set, the prompt stays hidden (photo mode sets it).
  static inline HideFlag ishide;

  engine::Ref<Player> player;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void InitPlayerEnter();
  engine::Routine Visibility();
  engine::SceneObject* enterTran() const;
  int64_t shownId_ = 0;
  bool started_ = false;
  bool visibilityRunning_ = false;
};
