#pragma once
// WinOnlineRuleTip: the rules of the online-time reward (welfare_ui /
// OnLineRuleTips, no parameter). It shows the rule text of the activity
// constants' row 1 ("Bg/RuleDesc") and one row per reward rule of that row,
// each a copy of the row template "PropItem" under "Bg/Center/ViewPort/
// Content" whose "Text" reads "<name>:" and the value in their colours.
// The template row stays in the list as it is. A click on "Mask" closes the
// window.
//
// Threads: main thread only.

#include <string>

#include "engine/core/Ref.h"
#include "ui/windows/MainWin.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class WinOnlineRuleTip : public MainWin {
 public:
  static constexpr const char* kRowFormat = "<color=#1a2a54>{0}:</color>\u3000<color=#ff0096>{1}</color>";

  WinOnlineRuleTip() = default;
  WinOnlineRuleTip(const WinOnlineRuleTip& other) : MainWin(other) {}

  engine::Ref<engine::SceneObject> BG;
  engine::Ref<engine::SceneObject> mMask;
  engine::Ref<engine::SceneObject> Content;
  engine::Ref<engine::SceneObject> RowTemplate;
  engine::Ref<engine::Text> RuleDesc;

 protected:
  void Start() override;

 private:
  void OnClickMask(engine::PointerEventData& data);
};
