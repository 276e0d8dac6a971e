#pragma once
// WinRoleAction: one role-action entry (an emote) of the chat and photo
// windows' action panels, one per row of the action table. Its icon (child
// "Icon") is the sprite named after the row's Action_name in the current
// language's art bundle. A tap asks the map server for the action
// (RoleAction::Send: refused with tip "-300315" while riding; nothing plays
// locally). When any player's animation notice has been applied
// ("OnUnitAnimation"), every entry closes the HUD's "more" panel and its
// action panel and clears the HUD's action-button flag, so the next press
// of the HUD's action button opens it again.
//
// WinSetPanel: a window class without behaviour.
//
// Threads: main thread only.

#include <optional>

#include "engine/core/Ref.h"
#include "net/MessengerListener.h"
#include "tables/DialogueTables.h"
#include "ui/windows/MainWin.h"
#include "ui/windows/WinPlug.h"

namespace engine {
class Image;
class PointerEventData;
}  // namespace engine

class WinRoleAction : public WinPlug {
 public:
  WinRoleAction() = default;
  WinRoleAction(const WinRoleAction& other) : WinPlug(other), MyActionTalkData(other.MyActionTalkData) {}

  std::optional<Config::ActionTalkData> MyActionTalkData;

  void InitData(const Config::ActionTalkData& row);
  void InitActionImage();
  void OnClick(engine::PointerEventData&);
  void PlayAnimation();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Image> _actionIcon;
  MessengerListener _listener;
  bool _listening = false;
};

class WinSetPanel : public MainWin {
 public:
  WinSetPanel() = default;
  WinSetPanel(const WinSetPanel& other) : MainWin(other) {}
};
