#pragma once
// WinNpcEnter: the NPC function menu ("commonui"/"npcentrance"). A small
// group of buttons floats beside the NPC the player stands near; each opens
// what the NPC offers (a shop, the duel centre, a camp store, the ring-task
// talk, a challenge, ...). The NPC's dialog plug-in opens it, hands it to a
// nearer NPC (ResetNpcData) and closes it when the player leaves.
//
// Buttons: the children of "template", named after the NPC's function codes
// ("shop", "arena", ...), plus "talk" (the NPC has tasks) and "battle" (a
// battle NPC, code 100 or more). Which show follows the codes, the player's
// level, camp, family, the review mode and the air drop; the player's
// experience changing ("RecUserExpChanged_Notify") checks them again.
//
// Placement, after every frame's updates: "template" stands at the NPC's
// head (height x the row's y scale x 0.7) seen through the follow camera,
// plus (120, 0) on the UI canvas. It hides behind the camera (90 to 270
// degrees off its forward direction), while an NPC dialogue is open and
// while `ishide` is set; a destroyed NPC closes the menu. While the menu is
// active a routine also hides it, once a second, while the NPC's model is
// hidden.
//
// Threads: main thread only.

#include <string>
#include <vector>

#include "actors/NpcEnterMenu.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineFwd.h"

namespace engine {
class PointerEventData;
class SceneObject;
}  // namespace engine
namespace Pb {
class UserExpChanged_Notify;
}
class NetDataController;

class WinNpcEnter : public NpcEnterMenu {
 public:
  static constexpr float kOffsetX = 120;
  static constexpr const char* kDestroyedNpc = "npc已经被删除：";

  // Registers the menu and the world map's NPC rows (WinNPCInforSingle),
  // and points the handbook's announcement at the menu's self check.
  static void Register();

  void ResetNpcData(NPC* npc) override;
  void RecUserExpChanged_Notify(const Pb::UserExpChanged_Notify& notice);
  // Which buttons show.
  void InitNpcEnter();
  void ShowOrHideUI(bool isShow);
  // Restarts the visibility routine.
  void ControlSelf1();
  void PlayerStopMove();
  // The action of the button named `name`.
  void OnClick(const std::string& name);

  // The member name of a function code ("" for codes without one).
  static std::string CodeName(int32_t code);

  engine::Ref<engine::SceneObject> mytran;
  engine::Ref<engine::SceneObject> enterTran;
  std::vector<engine::Ref<engine::SceneObject>> buttons;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Show(const std::string& name, bool show);
  void OpenDialog(std::string text, bool ringChoice, bool challenge);
  engine::Routine ControlSelf();

  engine::Ref<NetDataController> _NDCAccount;
  engine::RoutineHandle controlSelf;
  bool started_ = false;
};
